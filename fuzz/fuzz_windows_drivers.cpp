// The Windows drivers on outside input. First byte even: the rest is the
// profile's "device" entry of section "windows": the entry is either
// refused or gives a device without commas and a driver and port without
// commas or blanks, and the printer opens (status 0) exactly when the
// entry names all three, else gives the plain error 233. First byte odd:
// the rest is clipboard text pasted with Ctrl+V into a graphics window; the
// pick returns its characters one by one, at most a thousand, in order, and
// then ends (no hang, no crash, a pasted Ctrl+V pastes nothing).

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "graphics/kernel/protocol/protocol.h"
#include "graphics/drivers/winprinter/winprinter.h"
#include "graphics/drivers/winscreen/layer.h"
#include "platform/win/win.h"

namespace win = platform::win;

namespace {

void profile_entry(std::string_view entry) {
  std::string device, driver, port;
  const bool ok = gdrivers::parse_printer_entry(entry, device, driver, port);
  if (ok) {
    if (device.empty() || driver.empty() || port.empty()) std::abort();
    if (device.find(',') != std::string::npos) std::abort();
    if (driver.find_first_of(", ") != std::string::npos || port.find_first_of(", ") != std::string::npos) std::abort();
  }
  // The profile keeps one line per entry: a line end ends the value.
  const std::string value(entry.substr(0, entry.find_first_of("\r\n")));
  win::SetProfileFile("");
  win::WriteProfileString("windows", "device", value);
  std::string d2, r2, p2;
  const bool named = gdrivers::parse_printer_entry(value, d2, r2, p2);
  gkernel::DEVREQ().words.fill(0);
  gkernel::DEVREQ().op() = (16 << 8) | '@';
  gdrivers::WPDRIV(gkernel::kControlRequest);
  gkernel::DEVREQ().op() = (1 << 8) | 'C';
  gdrivers::WPDRIV(gkernel::kControlRequest);
  if (gkernel::DEVREQ().p(1) != (named ? 0 : 233)) std::abort();
  gdrivers::WPDRIV(gkernel::kControlRelease);
}

void clipboard(std::string_view text) {
  static bool opened = false;
  if (!opened) {
    gdrivers::GwSetHandles(0, 0);
    std::array<int32_t, 5> results{};
    int32_t status = 0;
    gdrivers::GwOpen(0, 0, results, status);
    gdrivers::GwWindowDesc d{};
    d[4] = 100, d[5] = 80, d[7] = -1;
    gdrivers::GwCreateWindow(1, 1, 0, d, "fuzz", "");
    opened = true;
  }
  const win::HWND h = gdrivers::gw_slot(1).hwnd;
  if (!h) std::abort();
  win::MSG m;
  while (win::PeekMessage(&m, 0, 0, 0, win::PM_REMOVE)) {
  }
  win::SetClipboardText(text);
  win::PostMessage(h, win::WM_MOUSEMOVE, 0, win::MAKELPARAM(5, 5));
  win::PostMessage(h, win::WM_CHAR, 22, 1);
  const std::array<int32_t, 1> list{1};
  std::size_t got = 0;
  // The clipboard's text up to its first NUL is what the window system holds.
  const std::string held = win::GetClipboardText().value_or("");
  for (;;) {
    int32_t x, y, sx, sy, w;
    gdrivers::GwPickResult r;
    gdrivers::GwPick(0, {}, {0, 0}, list, 1, x, y, sx, sy, r, w);
    if (r.kind != 2) break;
    if (got >= gdrivers::kGwPasteLimit || got >= held.size()) std::abort();
    if (r.value != static_cast<unsigned char>(held[got])) std::abort();
    ++got;
  }
  if (got != std::min(held.size(), gdrivers::kGwPasteLimit)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] % 2 == 0) {
    profile_entry(rest.substr(0, 400));
  } else {
    clipboard(rest);
  }
  return 0;
}
