#pragma once
// The scratch folder of a fuzz target: made once under the system's
// temporary folder and removed when the fuzzer ends normally (a crash keeps
// it for a look).

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzzing {

// Makes a new folder named STEM plus six random characters; aborts when it
// cannot be made. The name stays valid for the whole run.
inline const std::string& scratch_folder(const char* stem) {
  static std::string folder;
  if (!folder.empty()) return folder;
  std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(stem) + "XXXXXX")).string();
  if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
  folder = tmpl;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  });
  return folder;
}

}  // namespace fuzzing
