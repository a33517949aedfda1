// Texts through the kernel's scanner and software characters: the first
// byte chooses the font (0 to 7), software or device characters, clipping
// and justification, the second the escape character; the rest is the
// text, drawn to a driver that takes every block. Nothing may crash, hang
// or end the program; an illegal escape command or three NULs in a row must
// give error 17, and nothing else may.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/clip/clip.h"
#include "graphics/kernel/core/core.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/text/text.h"
#include "graphics/kernel/transform/transform.h"
#include "platform/sys/stop.h"

namespace {

int64_t blocks = 0;
void sink(int32_t control) {
  if (control == gkernel::kControlBlock) ++blocks;
}

int32_t errors17 = 0, other_errors = 0;

// Whether the scanner must stop with error 17 on this text.
bool expect_error(std::string_view t, int32_t escape) {
  bool plus = false;
  int nuls = 0;
  for (std::size_t i = 0; i < t.size();) {
    const auto c = static_cast<unsigned char>(t[i++]);
    if (plus) {
      plus = false;
      continue;
    }
    nuls = c == 0 ? nuls + 1 : 0;
    if (nuls >= 3) return true;
    if (c != escape) continue;
    if (i >= t.size()) return false;
    const auto cmd = static_cast<unsigned char>(t[i++]);
    switch (cmd) {
      case '.':
        return false;
      case 'C':
      case 'N':
      case 'L':
      case 'U':
      case 'P':
        break;
      case 'S':
        plus = true;
        break;
      default:
        if (cmd != escape) return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
  platform::sys::set_stop_handler(platform::sys::throw_stop_requested);
  gkernel::install_driver(90, &sink);
  gkernel::set_error_hook([](const gkernel::KernelError& e) {
    if (e.error == 17 && e.severity == 2)
      ++errors17;
    else
      ++other_errors;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int32_t options = data[0];
  const int32_t escape = 32 + data[1] % 96;
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  errors17 = other_errors = 0;
  try {
    gkernel::QELM();
    gkernel::NITDEV(90);
    const float w[4] = {0, 10, 0, 10};
    gkernel::WINDW(w);
    gkernel::CSIZES(0.2f, 0.4f);
    gkernel::BGNPIC(1);
    gkernel::CFONT(options & 7);
    gkernel::SOFCHA((options >> 3) & 1);
    gkernel::CLICTL((options >> 4) & 1);
    gkernel::CESCAP(escape);
    if (options & 32) gkernel::CJUST(0.5f, 0.5f);
    if (options & 64) gkernel::CROTAD(30.0f);
    gkernel::LINE(5, 5, 0);
    gkernel::CHARC(text);
    float length = 0;
    int32_t lines = 0;
    gkernel::DATCXC(text, length, lines);
    gkernel::ENDPIC();
  } catch (const platform::sys::StopRequested&) {
    std::abort();  // nothing here may end the program
  }
  const bool want = expect_error(text, escape);
  // CHARC and DATCXC each raise it once
  if (other_errors != 0 || (want ? errors17 != 2 : errors17 != 0)) std::abort();
  return 0;
}
