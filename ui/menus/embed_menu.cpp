// Writes the menu-description files given after the output name, in order,
// into a C++ source that holds their lines for LuBuiltinMenu, and the help
// entries written in them for LuBuiltinHelp: a comment line "%?" holds one
// line of the built-in help file (the text after "%?" and one blank). The
// files after "--help-only" give their help entries alone: descriptions
// shipped beside the program whose help the program holds.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// One line as an element of a C++ array of texts.
std::string quoted(const std::string& line) {
  std::string out = "    \"";
  for (unsigned char c : line) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 32 || c > 126) {
      char b[8];
      std::snprintf(b, sizeof b, "\\%03o", c);
      out += b;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\",\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: embed_menu OUTPUT.cpp FILE.mnu... [--help-only FILE.mnu...]\n";
    return 2;
  }
  std::string menu, help;
  bool help_only = false;
  for (int k = 2; k < argc; ++k) {
    if (std::string(argv[k]) == "--help-only") {
      help_only = true;
      continue;
    }
    std::ifstream in(argv[k], std::ios::binary);
    if (!in) {
      std::cerr << "embed_menu: cannot read " << argv[k] << "\n";
      return 1;
    }
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!help_only) menu += quoted(line);
      const std::size_t first = line.find_first_not_of(" \t");
      if (first != std::string::npos && line.compare(first, 2, "%?") == 0) {
        std::size_t from = first + 2;
        if (from < line.size() && line[from] == ' ') ++from;
        help += quoted(line.substr(from));
      }
    }
  }
  const std::string out =
      "// Generated at build time from the menu-description files; edit those.\n"
      "namespace ui {\nnamespace {\nconst char* const kBuiltinMenuLines[] = {\n" +
      menu + "    nullptr};\nconst char* const kBuiltinHelpLines[] = {\n" + help +
      "    nullptr};\n}  // namespace\n"
      "const char* const* LuBuiltinMenu() { return kBuiltinMenuLines; }\n"
      "const char* const* LuBuiltinHelp() { return kBuiltinHelpLines; }\n}  // namespace ui\n";
  std::ofstream o(argv[1], std::ios::binary);
  o << out;
  return o ? 0 : 1;
}

