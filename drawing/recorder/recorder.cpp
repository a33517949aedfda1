#include "drawing/recorder/recorder.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/msg/message.h"
#include "drawing/core/state.h"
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

// Runs WRITE with the broken-pipe signal held back: a record file whose
// reader has gone (a pipe, a terminal closed) makes the write fail instead
// of ending the program. A signal raised here is taken back unless one was
// already pending before.
template <class Write>
bool without_broken_pipe_signal(Write write) {
  sigset_t pipe_signal, old;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &old);
  sigset_t pending;
  sigpending(&pending);
  const bool was_pending = sigismember(&pending, SIGPIPE) == 1;
  const bool ok = write();
  if (!was_pending) {
    sigpending(&pending);
    if (sigismember(&pending, SIGPIPE) == 1) {
      const timespec none{0, 0};
      sigtimedwait(&pipe_signal, nullptr, &none);
    }
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return ok;
}

struct Recorder {
  std::string path;
  std::FILE* file = nullptr;
  bool env_read = false;
  std::string pending;

  // Writes the pending lines to the record file, opening it (anew) first;
  // a failed write is reported when REPORT is set.
  void flush(bool report = true) {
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
    const bool written = without_broken_pipe_signal([&] {
      return std::fwrite(pending.data(), 1, pending.size(), file) == pending.size() && std::fflush(file) == 0;
    });
    pending.clear();
    if (!written) {
      // Recording ends with a word; the session and its drawing go on.
      without_broken_pipe_signal([&] { return std::fclose(file) == 0; });
      file = nullptr;
      if (report) {
        base::MSGPUT("The graphics record file cannot be written any more; recording stops:");
        base::MSGPUT(path);
        base::MSGUSE(1);
      }
      path.clear();
    }
  }
  // A program that ends without closing the record keeps its last lines.
  ~Recorder() { flush(false); }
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

// The text of one block line is built in a fixed buffer: an operation word
// and at most 125 operands of up to 14 characters each.
constexpr std::size_t kLineSize = 2048;

char* put_int(char* at, int32_t v) { return std::to_chars(at, at + 12, v).ptr; }

// The five significant digits of a positive normal real V = M x 2^E (M
// below 2^24) rounded half to even from its exact value, as printf rounds:
// N from 10000 to 99999 and the decimal exponent X of its first digit.
// False when V lies outside the range the 64-bit arithmetic holds exactly.
bool five_digits(float v, uint32_t& n, int& x) {
  const uint32_t bits = std::bit_cast<uint32_t>(v);
  const uint64_t m = (bits & 0x7fffffu) | 0x800000u;  // a normal real's 24 bits
  const int e = static_cast<int>((bits >> 23) & 255u) - 150;
  // log10(2) x the binary exponent of the first bit, rounded down: the
  // decimal exponent or one less (the loop corrects it).
  x = ((e + 23) * 78913) >> 18;
  static constexpr uint64_t kTen[] = {1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull,
                                      10000000ull, 100000000ull, 1000000000ull, 10000000000ull,
                                      100000000000ull, 1000000000000ull, 10000000000000ull,
                                      100000000000000ull, 1000000000000000ull};
  for (int pass = 0; pass < 3; ++pass) {
    // N = round(M x 2^E x 10^K) with K = 4 - X, as NUM / DEN exactly.
    const int k = 4 - x;
    if (k > 9 || k < -15 || e < -63 || e > 20) return false;
    uint64_t num = k >= 0 ? m * kTen[k] : m, den = k >= 0 ? 1 : kTen[-k];
    if (e >= 0) {
      if (num > (~uint64_t{0} >> e)) return false;
      num <<= e;
    } else {
      const int s = -e;
      if (den > (~uint64_t{0} >> s)) return false;
      den <<= s;
    }
    const uint64_t q = num / den, r = num % den;
    if (q >= 100000) {
      ++x;  // the first guess of the exponent was one too small
      continue;
    }
    if (q < 10000) {
      --x;
      continue;
    }
    uint64_t rounded = q;
    if (r > den - r || (r == den - r && (q & 1) != 0)) ++rounded;
    if (rounded == 100000) {
      rounded = 10000;
      ++x;
    }
    n = static_cast<uint32_t>(rounded);
    return true;
  }
  return false;
}

// A real with 5 significant digits, the text of printf's "%.5g".
char* put_real(char* at, int32_t word) {
  const float v = gkernel::word_real(word);
  uint32_t n = 0;
  int x = 0;
  if (!std::isfinite(v) || v == 0.0f || !std::isnormal(v) || !five_digits(std::fabs(v), n, x))
    return std::to_chars(at, at + 32, static_cast<double>(v), std::chars_format::general, 5).ptr;
  if (v < 0) *at++ = '-';
  char d[5];
  for (int k = 4; k >= 0; --k) {
    d[k] = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  int last = 4;  // trailing zeros are not written
  while (last > 0 && d[last] == '0') --last;
  if (x < -4 || x >= 5) {
    *at++ = d[0];
    if (last > 0) {
      *at++ = '.';
      for (int k = 1; k <= last; ++k) *at++ = d[k];
    }
    *at++ = 'e';
    *at++ = x < 0 ? '-' : '+';
    const int ax = x < 0 ? -x : x;
    if (ax >= 10) {
      *at++ = static_cast<char>('0' + ax / 10);
      *at++ = static_cast<char>('0' + ax % 10);
    } else {
      *at++ = '0';
      *at++ = static_cast<char>('0' + ax);
    }
    return at;
  }
  if (x >= 0) {
    for (int k = 0; k <= x; ++k) *at++ = d[k];
    if (last > x) {
      *at++ = '.';
      for (int k = x + 1; k <= last; ++k) *at++ = d[k];
    }
    return at;
  }
  *at++ = '0';
  *at++ = '.';
  for (int k = 1; k < -x; ++k) *at++ = '0';
  for (int k = 0; k <= last; ++k) *at++ = d[k];
  return at;
}

char* put_text(char* at, std::string_view s) {
  std::memcpy(at, s.data(), s.size());
  return at + s.size();
}

// Adds one line to the pending text.
void add_line(std::string_view line) {
  Recorder& r = recorder();
  r.pending.append(line.data(), line.size());
  r.pending.push_back('\n');
  if (r.pending.size() >= kFlushSize) r.flush();
}

void record_block() {
  gkernel::PictureCodeArea& a = gkernel::PICBLK();
  a.answer() = 0;
  const int32_t op = a.op();
  if (op == 0) return;  // the availability probe
  if (!recording()) return;
  const int32_t group = op & 15, kind = (op >> 4) & 15, param = op >> 8;
  const int32_t operands = std::clamp(a.count() - 1, 0, gkernel::PictureCodeArea::kWords - 3);
  char line[kLineSize];
  char* at = put_int(line, group);
  if (group == 3 || group == 9 || group == 10 || group == 14) {
    at = put_text(at, ".0 ");
    at = put_int(at, op >> 4);
  } else {
    *at++ = '.';
    at = put_int(at, kind);
    *at++ = ' ';
    at = put_int(at, param);
  }
  if (group == 7) {
    // Two characters to a word, the first in the high byte.
    at = put_text(at, " \"");
    const int32_t n = std::clamp(param, 0, 2 * operands);
    for (int k = 0; k < n; ++k) {
      const int32_t w = a.operand(1 + k / 2);
      const int32_t c = k % 2 == 0 ? (w >> 8) & 255 : w & 255;
      *at++ = c >= 32 && c < 127 ? static_cast<char>(c) : '?';
    }
    *at++ = '"';
  } else {
    const bool reals = group == 4 || group == 5;
    for (int k = 1; k <= operands; ++k) {
      *at++ = ' ';
      at = reals ? put_real(at, a.operand(k)) : put_int(at, a.operand(k));
    }
  }
  add_line(std::string_view(line, static_cast<std::size_t>(at - line)));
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
  if (r.file != nullptr) without_broken_pipe_signal([&] { return std::fclose(r.file) == 0; });
  r.file = nullptr;
  r.path = path;
}

void install_recorder() { gkernel::install_driver(kStandIn, &record_entry); }

int32_t kernel_device(int32_t code) { return code % 100 == 1 ? kStandIn : code; }

void record_note(std::string_view line) {
  if (detail::drawingSettings().device % 100 != 1 || !recording()) return;
  add_line(line);
  flush_pending();
}

}  // namespace gdrawing
