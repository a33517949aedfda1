// Test support: points TMPDIR at a case's own folder for as long as the
// object lives and then gives back the value it found, so a later case of
// the same process does not make its files under a folder already deleted.
// The scratch prefix, made once per run under TMPDIR, is made anew for the
// case's folder.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "base/util/util_internal.h"

namespace base::testing_support {

class ScopedTmpdir {
 public:
  ScopedTmpdir() = default;
  explicit ScopedTmpdir(const std::string& dir) { set(dir); }
  ScopedTmpdir(const ScopedTmpdir&) = delete;
  ScopedTmpdir& operator=(const ScopedTmpdir&) = delete;
  ~ScopedTmpdir() { restore(); }

  void set(const std::string& dir) {
    if (!active_) {
      const char* old = std::getenv("TMPDIR");
      old_ = old ? std::optional<std::string>(old) : std::nullopt;
      active_ = true;
    }
    ::setenv("TMPDIR", dir.c_str(), 1);
    forget_scratch_prefix();
  }
  void restore() {
    if (!active_) return;
    if (old_)
      ::setenv("TMPDIR", old_->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
    active_ = false;
    forget_scratch_prefix();
  }

 private:
  static void forget_scratch_prefix() {
    auto& st = util_detail::utilityState();
    st.scratch_made = false;
    st.scratch_name.clear();
  }
  bool active_ = false;
  std::optional<std::string> old_;
};

}  // namespace base::testing_support
