// Process entry of the keldar executable: connect the layers, then start
// through the interface layer's process entry, which never returns.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "app/shell/startup_registration.h"
#include "app/shell/session_safety.h"
#include "app/shell/usage.h"
#include "platform/sys/stop.h"
#include "ui/core/startup.h"

namespace {

// Every end of the run goes through the stop handler. Once the wind-up has
// written its last lines, output that could not be written (standard output
// on a full disk, a closed pipe) is reported on standard error and turns a
// successful end into a failing one, as Unix tools do.
void install_output_check() {
  platform::sys::StopHandler next = platform::sys::set_stop_handler(nullptr);
  platform::sys::set_stop_handler([next](int code) {
    static bool stopping = false;
    if (!stopping) {
      stopping = true;
      platform::sys::run_stop_hooks();
      std::cout.flush();
      errno = 0;
      const bool flushed = std::fflush(stdout) == 0;
      const int error = errno;
      if ((!flushed || std::ferror(stdout) || !std::cout) && code == 0) {
        std::fprintf(stderr, "keldar: error writing standard output%s%s\n", error != 0 ? ": " : "",
                     error != 0 ? std::strerror(error) : "");
        std::fflush(stderr);
        code = 1;
      }
    }
    next(code);
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (app::usage_asked(argc, argv)) {
    std::fputs(app::usage_text().c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  install_output_check();
  app::install_hooks();
  app::install_session_safety();
  ui::LuProcessEntry(&app::KDINST, argc, argv);
}
