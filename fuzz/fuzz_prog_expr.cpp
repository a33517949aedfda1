// Programming-mode expressions: any text is read and, when it reads, run.
// Reading and running must never crash, overrun or hang; every value a
// statement gives becomes a token whose text reads back as a number, and
// command texts are only collected.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frontend/prog/prog.h"
#include "ui/core/msgout.h"
#include "ui/core/textutil.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The messages are not needed; the fuzzer's own reports go to the
  // standard error, which stays.
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
  ui::set_interface_mode(ui::InterfaceMode::Line);
  frontend::LuProgInitSymbols();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  frontend::LuProgSink sink;
  sink.value = [](ui::LuTtyToken t) {
    double v = 0;
    if (!t.value) std::abort();
    if (t.kind == ui::kTokWhole && !ui::LuParseNumber(*t.value, v)) std::abort();
  };
  sink.command = [](std::string_view c) {
    // A command text is the text between quotes of the input.
    if (c.find('"') != std::string_view::npos) std::abort();
  };
  const int32_t r = frontend::LuProgRun(text, sink);
  if (r != 0 && r != 1) std::abort();
  if (frontend::LuProgRunning()) std::abort();
  return 0;
}
