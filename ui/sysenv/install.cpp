#include "ui/sysenv/install.h"

#include <unistd.h>

#include <cctype>
#include <vector>

#include "platform/sys/ini.h"
#include "platform/sys/path.h"
#include "platform/sys/process.h"
#include "ui/core/startup.h"
#include "ui/core/textutil.h"

namespace ui {

namespace {

struct InstallLookup {
  bool program_directory_set = false;
  std::optional<std::string> program_directory;
};

InstallLookup& installLookup() {
  static InstallLookup l;
  return l;
}

std::size_t last_separator(std::string_view p) { return p.find_last_of("/\\"); }

std::string_view file_part(std::string_view p) {
  const std::size_t s = last_separator(p);
  return s == std::string_view::npos ? p : p.substr(s + 1);
}

std::optional<std::string> own_directory() {
  InstallLookup& l = installLookup();
  if (l.program_directory_set) return l.program_directory;
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return std::nullopt;
  const std::string exe(buf, static_cast<std::size_t>(n));
  return LuPathDir(exe);
}

// A program file in DIR: the name itself, then with ".exe".
std::optional<std::string> in_directory(const std::string& dir, const std::string& name) {
  for (const std::string& candidate : {dir + name, dir + name + ".exe"})
    if (LuFileAccess(candidate, "x")) return candidate;
  return std::nullopt;
}

}  // namespace

void set_program_directory(std::optional<std::string> directory) {
  installLookup().program_directory_set = true;
  installLookup().program_directory = std::move(directory);
}

std::optional<std::string> LuIniGetString(std::string_view section, std::string_view key,
                                          std::string_view file) {
  std::string v = platform::sys::ini_get_string(file, section, key, "notfound");
  if (v.size() > 255) v.resize(255);
  if (v == "notfound") return std::nullopt;
  return v;
}

int32_t LuPathExtPos(std::optional<std::string_view> path) {
  if (!path) return -1;
  const std::string_view f = file_part(*path);
  const std::size_t dot = f.find('.');
  if (dot == std::string_view::npos) return -1;
  return static_cast<int32_t>(path->size() - f.size() + dot);
}

std::optional<std::string> LuPathDir(std::optional<std::string_view> path) {
  if (!path) return std::nullopt;
  const std::size_t s = last_separator(*path);
  if (s == std::string_view::npos) return std::nullopt;
  return std::string(path->substr(0, s + 1));
}

std::optional<std::string> LuPathBase(std::optional<std::string_view> path) {
  if (!path) return std::nullopt;
  const std::string_view f = file_part(*path);
  if (!f.empty() && f.front() == '.') return std::nullopt;
  return std::string(f.substr(0, f.find('.')));
}

int32_t LuFileAccess(std::optional<std::string_view> path, std::string_view letters) {
  if (!path) return 0;
  int mode = F_OK;
  for (char c : letters) {
    const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (u == 'R') mode |= R_OK;
    if (u == 'X') mode |= X_OK;  // a program is read to be run
    if (u == 'W') mode |= W_OK;
  }
  const std::string p = platform::sys::slash_path(*path);
  return ::access(p.c_str(), mode) == 0 ? 1 : 0;
}

std::optional<std::string> LuWorkDir() {
  for (std::size_t room = 50; room <= 950; room += 50) {
    std::vector<char> buf(room);
    if (::getcwd(buf.data(), room)) return std::string(buf.data());
  }
  return std::nullopt;
}

std::optional<std::string> LuOrvelBinDir() {
  std::optional<std::string> home = LuIniGetString("General", "BELSTANE_HOME", "belstane.ini");
  if (!home) home = LuIniGetString("Orvel", "ORVEL_HOME", "orvel.ini");
  if (!home) return std::nullopt;
  return *home + (home->find('/') != std::string::npos ? "/bin/" : "\\bin\\");
}

std::optional<std::string> LuFindProgram(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.empty() || lower.find_first_of("/\\") != std::string::npos) return std::nullopt;
  if (const std::optional<std::string> own = own_directory())
    if (std::optional<std::string> p = in_directory(*own, lower)) return p;
  // Without an installation directory there is no second place: a program
  // is never taken from the working directory.
  if (const std::optional<std::string> bin = LuOrvelBinDir())
    if (std::optional<std::string> p = in_directory(*bin, lower)) return p;
  return std::nullopt;
}

void LuStatusListStart(int32_t& status) {
  const LuText program = LuVersionField("PROGRAM", "Version_0");
  std::vector<std::string> argv;
  std::optional<std::string> path = LuFindProgram("STATUS_MOTIF");
  if (!path) path = LuFindProgram("status");
  status = 1;
  if (!path) return;
  argv.push_back(platform::sys::slash_path(*path));
  if (program && !LuStrEqualNoCase(*program, "ORVEL MANAGER")) {
    std::string text = "/program=" + *program;
    std::string version = LuVersionField("VERSION", "Version_0").value_or("");
    version = version.substr(0, version.find(' '));
    if (!version.empty() && version.front() == 'V') version.erase(0, 1);
    if (!version.empty() && version.front() != 'D' && version.front() != 'M') text += "/version=" + version;
    argv.push_back(text);
  }
  if (platform::sys::start_program(argv) > 0) status = 0;
}

}  // namespace ui
