// The event-script reader on arbitrary bytes: it either accepts the text or
// names a line of it with a reason; what it accepts holds only actions whose
// arguments it checked, and reading the accepted lines back as text gives
// the same script again.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/drive.h"

namespace drive = platform::win::drive;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  std::vector<drive::ScriptLine> lines;
  drive::ScriptError e;
  if (!drive::ParseEventScript(in, &lines, &e)) {
    if (e.message.empty()) std::abort();
    if (e.line < 0) std::abort();
    return 0;
  }
  int last = 0;
  for (const drive::ScriptLine& l : lines) {
    if (l.number <= last || l.actions.empty()) std::abort();
    last = l.number;
    for (const drive::ScriptAction& a : l.actions)
      if (a.verb.empty()) std::abort();
  }
  // The accepted script written back (quoted words re-quoted) reads the same.
  // Written back, a line may grow past the reader's 4096 characters (a tab
  // written as \t, ";" as " ; "): such a script is not compared.
  constexpr std::size_t kMaxLine = 4096;
  std::string text;
  for (const drive::ScriptLine& l : lines) {
    const std::size_t start = text.size();
    for (std::size_t k = 0; k < l.actions.size(); ++k) {
      if (k) text += " ; ";
      text += l.actions[k].verb;
      for (const std::string& arg : l.actions[k].args) {
        text += ' ';
        if (!arg.empty() && arg[0] == '"') {
          text += '"';
          for (char c : arg.substr(1)) {
            if (c == '"' || c == '\\') text += '\\';
            if (c == '\n') { text += "\\n"; continue; }
            if (c == '\t') { text += "\\t"; continue; }
            text += c;
          }
          text += '"';
        } else {
          text += arg;
        }
      }
    }
    if (text.size() - start > kMaxLine) return 0;
    text += '\n';
  }
  std::vector<drive::ScriptLine> again;
  if (!drive::ParseEventScript(text, &again, &e)) std::abort();
  if (again.size() != lines.size()) std::abort();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (again[i].actions.size() != lines[i].actions.size()) std::abort();
    for (std::size_t k = 0; k < lines[i].actions.size(); ++k)
      if (again[i].actions[k].verb != lines[i].actions[k].verb || again[i].actions[k].args != lines[i].actions[k].args)
        std::abort();
  }
  return 0;
}
