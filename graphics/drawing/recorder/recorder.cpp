#include "graphics/drawing/recorder/recorder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "graphics/drawing/core/state.h"
#include "graphics/kernel/protocol/protocol.h"

namespace gdrawing {

namespace {

// The kernel never hands picture code to its dummy device, so the recording
// device is opened in the kernel under a code that has no driver of its own.
constexpr int32_t kStandIn = 2;

struct Recorder {
  std::string path;
  std::FILE* file = nullptr;
  bool env_read = false;
};

Recorder& recorder() {
  static Recorder r;
  if (!r.env_read) {
    r.env_read = true;
    if (const char* p = std::getenv("KELDAR_GRAPHICS_RECORD"); p != nullptr && *p != '\0') r.path = p;
  }
  return r;
}

void write_line(const std::string& line) {
  Recorder& r = recorder();
  if (r.path.empty()) return;
  if (r.file == nullptr) {
    r.file = std::fopen(r.path.c_str(), "w");
    if (r.file == nullptr) {
      // A record file that cannot be written ends recording; drawing goes on.
      r.path.clear();
      return;
    }
  }
  std::fputs(line.c_str(), r.file);
  std::fputc('\n', r.file);
  std::fflush(r.file);
}

std::string real_text(int32_t word) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.5g", static_cast<double>(gkernel::word_real(word)));
  return buf;
}

void record_block() {
  gkernel::PictureCodeArea& a = gkernel::PICBLK();
  a.answer() = 0;
  const int32_t op = a.op();
  if (op == 0) return;  // the availability probe
  const int32_t group = op & 15, kind = (op >> 4) & 15, param = op >> 8;
  const int32_t operands = std::clamp(a.count() - 1, 0, gkernel::PictureCodeArea::kWords - 3);
  std::string line;
  if (group == 3 || group == 9 || group == 10 || group == 14) {
    line = std::to_string(group) + ".0 " + std::to_string(op >> 4);
  } else {
    line = std::to_string(group) + "." + std::to_string(kind) + " " + std::to_string(param);
  }
  if (group == 7) {
    // Two characters to a word, the first in the high byte.
    line += " \"";
    const int32_t n = std::clamp(param, 0, 2 * operands);
    for (int k = 0; k < n; ++k) {
      const int32_t w = a.operand(1 + k / 2);
      const int32_t c = k % 2 == 0 ? (w >> 8) & 255 : w & 255;
      line += c >= 32 && c < 127 ? static_cast<char>(c) : '?';
    }
    line += '"';
  } else {
    for (int k = 1; k <= operands; ++k)
      line += " " + (group == 4 || group == 5 ? real_text(a.operand(k)) : std::to_string(a.operand(k)));
  }
  write_line(line);
}

void record_request() {
  gkernel::DeviceControlBlock& req = gkernel::DEVREQ();
  switch (req.op() & 255) {
    case gkernel::kReqOpen:
      req.p(4) = 0;
      req.p(5) = 0;
      req.p(6) = 1;
      break;
    case gkernel::kReqStatus: req.p(1) = 0; break;
    default: break;
  }
}

void record_entry(int32_t control) {
  if (control == gkernel::kControlBlock) record_block();
  else if (control == gkernel::kControlRequest) record_request();
}

}  // namespace

void set_record_file(const std::string& path) {
  Recorder& r = recorder();
  if (r.file != nullptr) std::fclose(r.file);
  r.file = nullptr;
  r.path = path;
}

void install_recorder() { gkernel::install_driver(kStandIn, &record_entry); }

int32_t kernel_device(int32_t code) {
  return code % 100 == 1 && !recorder().path.empty() ? kStandIn : code;
}

void record_note(std::string_view line) {
  if (detail::drawingSettings().device % 100 != 1) return;
  write_line(std::string(line));
}

}  // namespace gdrawing
