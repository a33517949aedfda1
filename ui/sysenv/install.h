#pragma once
// Ini-file values, paths, file access, the working directory, the
// installation's program directory, companion programs and the status-list
// program. Paths accept "/" and "\" as separators.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

// The value of KEY in [SECTION] of the ini file FILE (named without a
// directory: looked for in the ini directory); none when absent or when it
// reads "notfound". At most 255 characters are kept.
std::optional<std::string> LuIniGetString(std::string_view section, std::string_view key,
                                          std::string_view file);
// Position of the first "." of the file-name part, -1 when none.
int32_t LuPathExtPos(std::optional<std::string_view> path);
// The path up to and including its last separator; none without one.
std::optional<std::string> LuPathDir(std::optional<std::string_view> path);
// The file-name part without its extension; none when it begins with ".".
std::optional<std::string> LuPathBase(std::optional<std::string_view> path);
// 1 when the file can be accessed as the letters ask (R and X reading, W
// writing; none: it exists), else 0.
int32_t LuFileAccess(std::optional<std::string_view> path, std::string_view letters);
std::optional<std::string> LuWorkDir();
// The installation's program directory from belstane.ini [General]
// BELSTANE_HOME or orvel.ini [Orvel] ORVEL_HOME, with "/bin/" or "\bin\".
std::optional<std::string> LuOrvelBinDir();
// A companion program: looked for beside the running program, then in the
// installation's program directory; never in the working directory.
std::optional<std::string> LuFindProgram(std::string_view name);
// Starts the status-list program without waiting: status 0 started, 1 none
// found (or it could not be started).
void LuStatusListStart(int32_t& status);
// The directory of the running program's file (replaceable in tests).
void set_program_directory(std::optional<std::string> directory);

}  // namespace ui
