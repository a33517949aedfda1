// Arbitrary picture-code blocks (any group, kind, parameter, length up to
// 120) and device-control requests to each of the plot-file drivers in
// turn: never
// a crash, a hang or a read past the block. The output goes to /dev/null.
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

#include "graphics/drivers/cgm/cgm.h"
#include "graphics/drivers/cmdfile/cmdfile.h"
#include "graphics/drivers/hpgl2/hpgl2.h"
#include "graphics/drivers/neutral/neutral.h"
#include "graphics/drivers/postscript/postscript.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
  // CGM in the character, binary and clear-text encodings.
  for (int32_t encoding : {2, 3, 4}) {
    open_driver(&gdrivers::CGDRIV, null_fd(), encoding);
    run(&gdrivers::CGDRIV, data, size);
  }
  return 0;
}
