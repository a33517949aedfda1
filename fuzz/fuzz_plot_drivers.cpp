// Arbitrary picture-code blocks (any group, kind, parameter, length up to
// 120) and device-control requests to each of the plot-file drivers in
// turn (the pen plotters in each of their five models): never
// a crash, a hang or a read past the block. The output goes to /dev/null.
//
// An input whose first byte is 0xFF is instead a live pen plotter's
// replies: the rest of the input, line by line, answers every question the
// driver asks while each model opens, draws, changes sheets, digitises and
// releases, and then goes through the reply parser whole.
//
// Input: a sequence of records. Byte 0: bit 7 set = a request (bits 0-5 the
// request number), else a block of group = bits 0-3; byte 1: the kind (low
// 4 bits); bytes 2-4: the parameter (24 bits, signed); byte 5: the length
// word (0 to 255, beyond the block area as well); then operand words of 4
// bytes each, as many as the input holds up to the length.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/msg/message.h"
#include "graphics/drivers/cgm/cgm.h"
#include "graphics/drivers/cmdfile/cmdfile.h"
#include "graphics/drivers/hpgl/hpgl.h"
#include "graphics/drivers/hpgl2/hpgl2.h"
#include "graphics/drivers/neutral/neutral.h"
#include "graphics/drivers/postscript/postscript.h"
#include "graphics/drivers/svg/svg.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/protocol/protocol.h"
#include "platform/fortio/units.h"

namespace {

using gkernel::DEVREQ;
using gkernel::PICBLK;

constexpr int32_t kUnit = 31;

int null_fd() {
  static int fd = ::open("/dev/null", O_WRONLY);
  return fd;
}

void open_driver(gkernel::DriverEntry entry, int32_t option1, int32_t option3 = 0) {
  entry(gkernel::kControlInit);
  DEVREQ().words.fill(0);
  DEVREQ().op() = (16 << 8) | '@';
  DEVREQ().p(7) = option1;
  DEVREQ().p(9) = option3;
  entry(gkernel::kControlRequest);
}

void run(gkernel::DriverEntry entry, const uint8_t* data, size_t size) {
  size_t at = 0;
  while (at + 6 <= size) {
    const uint8_t head = data[at];
    const int32_t kind = data[at + 1] & 15;
    int32_t param = data[at + 2] | (data[at + 3] << 8) | (data[at + 4] << 16);
    if (param & 0x800000) param -= 0x1000000;
    const int32_t length = data[at + 5];
    at += 6;
    PICBLK().words.fill(0);
    const int32_t room = gkernel::PictureCodeArea::kWords - 3;
    int32_t k = 1;
    for (; k < length && k <= room && at + 4 <= size; ++k, at += 4) {
      int32_t w;
      std::memcpy(&w, data + at, 4);
      PICBLK().operand(k) = w;
    }
    if (head & 0x80) {
      const int32_t request = head & 63;
      if (request == 0) continue;  // no second open on top of the first
      DEVREQ().op() = (5 << 8) | (64 + request);
      DEVREQ().p(1) = param;
      DEVREQ().p(2) = kind * 17;
      DEVREQ().p(3) = length;
      DEVREQ().p(4) = length / 3;
      entry(gkernel::kControlRequest);
    } else {
      PICBLK().answer() = 0;
      PICBLK().count() = length;
      PICBLK().op() = (head & 15) | (kind << 4) | static_cast<int32_t>(static_cast<uint32_t>(param) << 8);
      entry(gkernel::kControlBlock);
    }
  }
  PICBLK().count() = 1;
  PICBLK().op() = 8 | (4 << 4) | (255 << 8);
  entry(gkernel::kControlBlock);
  entry(gkernel::kControlRelease);
}

// The pen plotters: device code and entry.
struct Plotter {
  int32_t code;
  gkernel::DriverEntry entry;
};
constexpr Plotter kPlotters[] = {{4, &gdrivers::HPDR04}, {9, &gdrivers::HPDR09}, {18, &gdrivers::HPDR18},
                                 {80, &gdrivers::HPDR80}, {83, &gdrivers::HPDR83}};

void open_plotter(const Plotter& p, bool file_output) {
  p.entry(gkernel::kControlInit);
  DEVREQ().words.fill(0);
  DEVREQ().op() = (16 << 8) | '@';
  DEVREQ().p(3) = p.code * 256 + 2;
  DEVREQ().p(7) = null_fd();
  DEVREQ().p(9) = file_output ? 1 : 0;
  p.entry(gkernel::kControlRequest);
}

// The replies of a scripted plotter: the input's lines in turn, read as
// FDREAD reads (at most maxn stored, the rest of the line dropped); at the
// end, no reply in time.
struct Replies {
  const uint8_t* data = nullptr;
  size_t size = 0, at = 0;
};
Replies& replies() {
  static Replies r;
  return r;
}
int32_t reply_line(int32_t, std::span<int32_t> chars, int32_t maxn) {
  Replies& r = replies();
  if (r.at >= r.size) return -1;
  int32_t n = 0;
  while (r.at < r.size && r.data[r.at] != '\n') {
    if (n < maxn && n < static_cast<int32_t>(chars.size())) chars[static_cast<std::size_t>(n++)] = static_cast<int8_t>(r.data[r.at]);
    ++r.at;
  }
  ++r.at;
  return n;
}
void no_wait(int32_t) {}

void request(const Plotter& p, int32_t code, int32_t status, int32_t arg1) {
  DEVREQ().op() = (5 << 8) | code;
  DEVREQ().p(1) = status;
  DEVREQ().p(2) = arg1;
  DEVREQ().p(4) = 2;
  p.entry(gkernel::kControlRequest);
}

void block(const Plotter& p, int32_t op, float x = 0.0f, float y = 0.0f) {
  PICBLK().answer() = 0;
  PICBLK().count() = 4;
  PICBLK().op() = op;
  PICBLK().operand(1) = gkernel::real_word(x);
  PICBLK().operand(2) = gkernel::real_word(y);
  PICBLK().operand(3) = 0;
  p.entry(gkernel::kControlBlock);
}

void plotter_replies(const uint8_t* data, size_t size) {
  for (const Plotter& p : kPlotters) {
    replies() = {data, size, 0};
    open_plotter(p, false);
    block(p, 10 | (1 << 4));
    PICBLK().count() = 2;
    PICBLK().op() = 11;
    PICBLK().operand(1) = 5;
    p.entry(gkernel::kControlBlock);
    block(p, 5 | (1 << 4), 0.1f, 0.1f);
    block(p, 5 | (3 << 4), 0.5f, 0.2f);
    block(p, 8 | (4 << 4));
    block(p, 5 | (3 << 4), 0.3f, 0.7f);
    PICBLK().integer(1) = 513;
    request(p, 'F', 0, 1);
    request(p, 'H', 513, 1);
    request(p, 'H', 2325, 200);
    request(p, 'A', 24, 0);
    block(p, 10);
    block(p, 8 | (4 << 4) | (255 << 8));
    p.entry(gkernel::kControlRelease);
  }
  // The 7470 asks nothing at its open; then every line through the parser
  // (each call takes at least one byte).
  replies() = {data, size, 0};
  open_plotter(kPlotters[1], false);
  for (size_t i = 0; i <= size && replies().at < size; ++i) gdrivers::HPRPLY();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    // Messages of a plotter that stopped answering; no real waits.
    int32_t nstars = 5, mstaru = 5;
    base::MESSAG(0, nstars, mstaru);
    gdrivers::set_plotter_line({&reply_line, &no_wait});
    return true;
  }();
  (void)ready;
  if (size > 0 && data[0] == 0xFF) {
    plotter_replies(data + 1, size - 1);
    return 0;
  }
  namespace fio = platform::fortio;
  fio::OpenOptions o;
  o.form = fio::Form::kUnformatted;
  // Command file on unit 8, named through the kernel.
  gkernel::NITTTY(8, "/dev/null");
  open_driver(&gdrivers::CFDRIV, 0);
  run(&gdrivers::CFDRIV, data, size);
  // Neutral plot file on a unit of its own.
  if (fio::open_unit(kUnit, "/dev/null", o) == 0) {
    open_driver(&gdrivers::NPDRIV, kUnit);
    run(&gdrivers::NPDRIV, data, size);
    fio::close_unit(kUnit);
  }
  // PostScript and HP-GL/2 on a descriptor.
  open_driver(&gdrivers::PSDRIV, null_fd());
  run(&gdrivers::PSDRIV, data, size);
  open_driver(&gdrivers::H2DRIV, null_fd());
  run(&gdrivers::H2DRIV, data, size);
  open_driver(&gdrivers::SVDRIV, null_fd());
  run(&gdrivers::SVDRIV, data, size);
  // The pen plotters' plot files; a live line would ask and wait.
  for (const Plotter& p : kPlotters) {
    open_plotter(p, true);
    run(p.entry, data, size);
  }
  // CGM in the character, binary and clear-text encodings.
  for (int32_t encoding : {2, 3, 4}) {
    open_driver(&gdrivers::CGDRIV, null_fd(), encoding);
    run(&gdrivers::CGDRIV, data, size);
  }
  return 0;
}
