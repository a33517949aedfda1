#pragma once
// Test fixture of the graphics kernel: a recording fake driver that can be
// put in any slot of the device table, and a runner that captures the
// standard output and turns a stop of the program into a code.
//
// The fake records every call in order: control words, device-control
// requests (operation word and p1 to p16 as received) and picture-code
// blocks (count, operation word, operands). Its answers are set per test:
// the device class, feature and capability words of the open, the status
// after the open and afterwards, the answer word of blocks.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "graphics/kernel/core/core.h"
#include "graphics/kernel/protocol/protocol.h"
#include "platform/sys/stop.h"

namespace gkernel::testing {

struct Block {
  int32_t count = 0;
  int32_t op = 0;
  std::vector<int32_t> operands;
  int32_t group() const { return op & 15; }
  int32_t kind() const { return (op >> 4) & 15; }
  int32_t n() const { return op >> 8; }
  float real(int k) const { return word_real(operands[static_cast<std::size_t>(k - 1)]); }
};

struct Request {
  int32_t op = 0;
  std::array<int32_t, 16> p{};
  int32_t code() const { return op & 255; }
  int32_t count() const { return op >> 8; }
  int32_t param(int k) const { return p[static_cast<std::size_t>(k - 1)]; }
};

struct Event {
  enum Kind { kControl, kBlock, kRequest } kind = kControl;
  int32_t control = 0;
  Block block;
  Request request;
};

struct FakeDriver {
  int32_t device_class = 0;
  int32_t features = 0;
  int32_t capability = 1;
  int32_t open_status = 0;    // answer to the status request right after '@'
  int32_t status = 0;         // answer to later status requests
  int32_t block_answer = 0;   // answer word set for every block
  int32_t words_used = 0;     // answer to 'E' (below 0: p1 left as it came)
  bool unusable = false;      // marks the availability probe
  std::function<void(DeviceControlBlock&, PictureCodeArea&)> on_request;  // extra answers
  std::vector<Event> trace;
  bool opened = false;

  std::vector<Block> blocks() const {
    std::vector<Block> b;
    for (const Event& e : trace)
      if (e.kind == Event::kBlock) b.push_back(e.block);
    return b;
  }
  std::vector<Request> requests() const {
    std::vector<Request> r;
    for (const Event& e : trace)
      if (e.kind == Event::kRequest) r.push_back(e.request);
    return r;
  }
  std::vector<int32_t> controls() const {
    std::vector<int32_t> c;
    for (const Event& e : trace) c.push_back(e.kind == Event::kControl ? e.control : e.kind == Event::kBlock ? 2 : 4);
    return c;
  }
  // Blocks of one group (and kind, when kind >= 0).
  std::vector<Block> blocks_of(int32_t group, int32_t kind = -1) const {
    std::vector<Block> b;
    for (const Block& x : blocks())
      if (x.group() == group && (kind < 0 || x.kind() == kind)) b.push_back(x);
    return b;
  }
  void clear() { trace.clear(); }
};

inline FakeDriver& fake() {
  static FakeDriver f;
  return f;
}

inline void fake_entry(int32_t control) {
  FakeDriver& f = fake();
  Event ev;
  if (control == kControlBlock) {
    PictureCodeArea& a = PICBLK();
    ev.kind = Event::kBlock;
    ev.block.op = a.op();
    if (a.op() == 0) {
      ev.block.count = 0;
      f.trace.push_back(ev);
      if (f.unusable) a.op() = -1;
      return;
    }
    ev.block.count = a.count();
    for (int k = 1; k < a.count() && k < PictureCodeArea::kWords - 2; ++k) ev.block.operands.push_back(a.operand(k));
    f.trace.push_back(ev);
    a.answer() = f.block_answer;
    return;
  }
  if (control == kControlRequest) {
    DeviceControlBlock& req = DEVREQ();
    ev.kind = Event::kRequest;
    ev.request.op = req.op();
    for (int k = 1; k <= 16; ++k) ev.request.p[static_cast<std::size_t>(k - 1)] = req.p(k);
    f.trace.push_back(ev);
    switch (req.op() & 255) {
      case kReqOpen:
        req.p(4) = f.device_class;
        req.p(5) = f.features;
        req.p(6) = f.capability;
        f.opened = true;
        break;
      case kReqStatus:
        req.p(1) = f.opened ? f.open_status : f.status;
        f.opened = false;
        break;
      case kReqEnd:
        if (f.words_used >= 0) req.p(1) = f.words_used;
        break;
      default:
        break;
    }
    if (f.on_request) f.on_request(req, PICBLK());
    return;
  }
  ev.kind = Event::kControl;
  ev.control = control;
  f.trace.push_back(ev);
}

// Installs the fake at device codes for the lifetime of the object.
class FakeAt {
 public:
  explicit FakeAt(std::initializer_list<int32_t> codes) : codes_(codes) {
    for (int32_t c : codes_) install_driver(c, &fake_entry);
  }
  ~FakeAt() {
    for (int32_t c : codes_) install_driver(c, nullptr);
  }

 private:
  std::vector<int32_t> codes_;
};

struct Outcome {
  std::string out;   // what reached the standard output
  int stop = -1;     // exit code of a stop, -1 when none
};

// Runs `work` with the stop handler throwing and the standard output
// captured.
template <class F>
Outcome run(F&& work) {
  platform::sys::set_stop_handler(platform::sys::throw_stop_requested);
  std::fflush(stdout);
  ::testing::internal::CaptureStdout();
  Outcome o;
  try {
    work();
  } catch (const platform::sys::StopRequested& s) {
    o.stop = s.code;
  }
  std::fflush(stdout);
  o.out = ::testing::internal::GetCapturedStdout();
  return o;
}

// The seven report lines of one error, as G1ERRP writes them.
inline std::string report(int32_t error, int32_t severity, int32_t call, int32_t routine, int32_t argument,
                          int32_t value) {
  auto line = [](const char* label, int32_t v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, " %s %10d\n", label, v);
    return std::string(buf);
  };
  return line("**QELM ERROR   ", error) + line("* SEVERITY     ", severity) + line("* CALL NO.     ", call) +
         line("* ROUTINE NO.  ", routine) + line("* ARGUMENT NO. ", argument) + line("* VALUE        ", value) +
         line("**QELM VERSION ", 9408);
}

}  // namespace gkernel::testing
