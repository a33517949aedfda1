// Writes the menu-description files given after the output name, in order,
// into a C++ source that holds their lines for LuBuiltinMenu.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: embed_menu OUTPUT.cpp FILE.mnu...\n";
    return 2;
  }
  std::string out =
      "// Generated at build time from the menu-description files; edit those.\n"
      "namespace ui {\nnamespace {\nconst char* const kBuiltinMenuLines[] = {\n";
  for (int k = 2; k < argc; ++k) {
    std::ifstream in(argv[k], std::ios::binary);
    if (!in) {
      std::cerr << "embed_menu: cannot read " << argv[k] << "\n";
      return 1;
    }
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      out += "    \"";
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
      out += "\",\n";
    }
  }
  out += "    nullptr};\n}  // namespace\n"
         "const char* const* LuBuiltinMenu() { return kBuiltinMenuLines; }\n}  // namespace ui\n";
  std::ofstream o(argv[1], std::ios::binary);
  o << out;
  return o ? 0 : 1;
}
