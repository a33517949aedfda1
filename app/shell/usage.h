#pragma once
// The text of `keldar --help`: the options that the start reads and the
// exit codes.

#include <string>

namespace app {

// The help text, ending in a line feed.
const std::string& usage_text();

// True when an argument after the program name is "--help" or "-h".
bool usage_asked(int argc, const char* const* argv);

}  // namespace app
