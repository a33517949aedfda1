#include "graphics/drawing/recorder/recorder.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "graphics/drawing/core/state.h"
#include "graphics/kernel/protocol/protocol.h"

namespace gdrawing {

namespace {

// The kernel never hands picture code to its dummy device, so the recording
// device is always opened in the kernel under a code that has no driver of
// its own; it writes lines only while a record file is named. Keeping one
// kernel code whatever the record file is lets recording stop and start
// again while the device stays open.
constexpr int32_t kStandIn = 2;

// The device class the recording device answers at its open: a device that
// keeps its picture segments itself, as the screen it stands in for does,
// so that the kernel neither copies them into its store nor looks for them
// there when a segment is made pickable.
constexpr int32_t kOwnSegments = 2;

// Lines gather in memory and go to the file in large pieces: at the end of
// each picture, drawing and display, on the device's flush and input
// requests, and when the record file changes.
constexpr std::size_t kFlushSize = std::size_t{1} << 16;

struct Recorder {
  std::string path;
  std::FILE* file = nullptr;
  bool env_read = false;
  std::string pending;

  // Writes the pending lines to the record file, opening it (anew) first.
  void flush() {
    if (pending.empty()) return;
    if (path.empty()) {
      pending.clear();
      return;
    }
    if (file == nullptr) {
      file = std::fopen(path.c_str(), "w");
      if (file == nullptr) {
        // A record file that cannot be written ends recording; drawing goes on.
        path.clear();
        pending.clear();
        return;
      }
    }
    std::fwrite(pending.data(), 1, pending.size(), file);
    std::fflush(file);
    pending.clear();
  }
  // A program that ends without closing the record keeps its last lines.
  ~Recorder() { flush(); }
};

Recorder& recorder() {
  static Recorder r;
  if (!r.env_read) {
    r.env_read = true;
    if (const char* p = std::getenv("KELDAR_GRAPHICS_RECORD"); p != nullptr && *p != '\0') r.path = p;
  }
  return r;
}

bool recording() { return !recorder().path.empty(); }

void flush_pending() { recorder().flush(); }

// Ends the line that is being built in the pending text.
void end_line() {
  Recorder& r = recorder();
  r.pending += '\n';
  if (r.pending.size() >= kFlushSize) flush_pending();
}

void append_int(std::string& out, int32_t v) {
  char buf[16];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}

// A real with 5 significant digits, the text of printf's "%.5g".
void append_real(std::string& out, int32_t word) {
  char buf[32];
  const auto res =
      std::to_chars(buf, buf + sizeof buf, static_cast<double>(gkernel::word_real(word)), std::chars_format::general, 5);
  out.append(buf, res.ptr);
}

void record_block() {
  gkernel::PictureCodeArea& a = gkernel::PICBLK();
  a.answer() = 0;
  const int32_t op = a.op();
  if (op == 0) return;  // the availability probe
  if (!recording()) return;
  const int32_t group = op & 15, kind = (op >> 4) & 15, param = op >> 8;
  const int32_t operands = std::clamp(a.count() - 1, 0, gkernel::PictureCodeArea::kWords - 3);
  std::string& line = recorder().pending;
  append_int(line, group);
  if (group == 3 || group == 9 || group == 10 || group == 14) {
    line += ".0 ";
    append_int(line, op >> 4);
  } else {
    line += '.';
    append_int(line, kind);
    line += ' ';
    append_int(line, param);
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
    const bool reals = group == 4 || group == 5;
    for (int k = 1; k <= operands; ++k) {
      line += ' ';
      if (reals)
        append_real(line, a.operand(k));
      else
        append_int(line, a.operand(k));
    }
  }
  end_line();
  if (group == 10 && (op >> 4) == 0) flush_pending();  // the end of a picture
}

void record_request() {
  gkernel::DeviceControlBlock& req = gkernel::DEVREQ();
  switch (req.op() & 255) {
    case gkernel::kReqOpen:
      req.p(4) = kOwnSegments;
      req.p(5) = 0;
      req.p(6) = 1;
      break;
    case gkernel::kReqStatus: req.p(1) = 0; break;
    case gkernel::kReqFlush:
    case gkernel::kReqWait: flush_pending(); break;
    default: break;
  }
}

void record_entry(int32_t control) {
  if (control == gkernel::kControlBlock) record_block();
  else if (control == gkernel::kControlRequest) record_request();
  else if (control == gkernel::kControlRelease) flush_pending();
}

}  // namespace

void set_record_file(const std::string& path) {
  Recorder& r = recorder();
  flush_pending();
  if (r.file != nullptr) std::fclose(r.file);
  r.file = nullptr;
  r.path = path;
}

void install_recorder() { gkernel::install_driver(kStandIn, &record_entry); }

int32_t kernel_device(int32_t code) { return code % 100 == 1 ? kStandIn : code; }

void record_note(std::string_view line) {
  if (detail::drawingSettings().device % 100 != 1 || !recording()) return;
  recorder().pending += line;
  end_line();
  flush_pending();
}

}  // namespace gdrawing
