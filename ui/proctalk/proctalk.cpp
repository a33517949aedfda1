/*
 * Keeps one record of a parent process, sets its attributes, and passes events, buffer entries and
 * commands between the program and that parent. PrTlkSelect comes first: the other routines look
 * the record up through PrTlkSelected, and a null there means an error report, a quiet return or,
 * for commands, standard input. With an open transport, an event goes out as its data blocks first
 * and its own header last. Without one, the current data buffer is written out instead. The send
 * path compares the status word before and after a step to see whether that step failed.
 */
#include "ui/proctalk/proctalk.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <memory>

#include "platform/sys/signals.h"
#include "ui/core/basehooks.h"
#include "ui/core/buffers.h"
#include "ui/core/msgout.h"
#include "ui/core/textutil.h"

namespace ui {

namespace {

constexpr std::string_view kModule = "DATABUF PROCESS";

// The pointer and the flag change together: PrTlkSelect sets both and PrTlkDelete clears both.
struct ProcessTalk {
  std::unique_ptr<PrTlkProcess> parent;  // the one process record
  bool selected = false;
};

ProcessTalk& processTalk() {
  static ProcessTalk p;
  return p;
}

void fail(std::string_view routine, std::string_view text, int32_t code) {
  LuMsgLineC(text);
  LuSetStatus(kModule, routine, code);
}

// A result without a value becomes the empty text, so callers always have a string to store or
// compare.
std::string trim(std::string_view v) { return LuStrTrim(v).value_or(std::string()); }

// One line of the trace file, flushed at once; nothing without a trace.
void trace(std::string_view text) {
  PrTlkProcess* r = PrTlkSelected();
  if (!r || !r->trace) return;
  std::fwrite(text.data(), 1, text.size(), r->trace.get());
  std::fflush(r->trace.get());
}

// Ten columns of seconds, a blank, then the direction; 1700000000 gives "1700000000 Sending:  ".
std::string stamp(const char* direction) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%10d %s", static_cast<int32_t>(std::time(nullptr)), direction);
  return buf;
}

// Both labels are ten characters wide, so the numbers after them line up.
constexpr const char* kSending = "Sending:  ";
constexpr const char* kReceived = "Received: ";

// A null header stands for a receive that brought nothing.
void trace_header(const char* direction, const PrTlkHeader* h) {
  std::string line = stamp(direction);
  char buf[96];
  if (!h) {
    line += "Undefined header\n";
  } else if (h->key.empty()) {
    std::snprintf(buf, sizeof buf, "%8d with %8d values and no key\n", h->code, h->count);
    line += buf;
  } else {
    // The key is joined outside the fixed buffer, so a key of any length is traced whole.
    std::snprintf(buf, sizeof buf, "%8d with %8d values and key \"", h->code, h->count);
    line += buf + h->key + "\"\n";
  }
  trace(line);
}

void trace_values(int32_t count, char kind) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%8d values of type %c\n", count, kind);
  trace(stamp(kSending) + buf);
}

// The status word of the message library, to tell a failure recorded by
// the operation under way from one left by an earlier operation.
int32_t status_word() {
  // Stays 0 when no status hook is installed, which the callers read as no failure.
  int32_t istat = 0, isev = 0;
  if (base_service_hooks().status_get) base_service_hooks().status_get(istat, isev);
  return istat;
}

// The span views the vector's own storage and is valid only while the vector lives; a temporary
// passed in a call lasts until that call is done. Two doubles give 16 bytes.
template <typename T>
std::span<const unsigned char> bytes_of(const std::vector<T>& v) {
  return {reinterpret_cast<const unsigned char*>(v.data()), v.size() * sizeof(T)};
}

}  // namespace

void PrTlkSelect() {
  ProcessTalk& p = processTalk();
  if (!p.parent) p.parent = std::make_unique<PrTlkProcess>();
  p.selected = true;
  // The status is read on both sides of the buffer selection, so a code left by earlier work is
  // not recorded again: 5 before and 5 after records nothing, 0 then 5 records 5.
  const int32_t before = status_word();
  BfSelectBuffer("Parent");
  const int32_t after = status_word();
  if (after != 0 && after != before) LuSetStatus(kModule, "PrTlkSelect", after);
}

// The static record stays the owner, and PrTlkDelete destroys it, so callers fetch the pointer
// afresh instead of keeping it.
PrTlkProcess* PrTlkSelected() {
  ProcessTalk& p = processTalk();
  return p.selected ? p.parent.get() : nullptr;
}

// Attaching again replaces the former transport; with nothing selected the call has no effect.
void PrTlkAttachTransport(PrTlkTransport transport) {
  PrTlkProcess* r = PrTlkSelected();
  if (!r) return;
  r->transport = std::move(transport);
  r->open = true;
}

void PrTlkSetText(std::string_view value, std::optional<std::string_view> attribute) {
  if (!attribute) {
    fail("PrTlkSetText", "Illegal attribute type: NULL", -11);
    return;
  }
  PrTlkProcess* r = PrTlkSelected();
  if (!r) {
    fail("PrTlkSetText",
         "Cannot set text attribute: " + std::string(*attribute) + ", no process is selected", -4);
    return;
  }
  // One index serves the enum, the names and the field pointers, so a new attribute needs its
  // entry at the same place in all three.
  enum Name { kProgram, kNode, kParentNode, kUser, kPassword, kPrefix, kModelName, kStatus,
              kCommandFile, kDebugFile, kArgAdd, kArgDelete };
  // The first match wins, so the order settles short forms: "ARG" reaches ARG-ADD, never
  // ARG-DELETE.
  static const char* const names[] = {"PROGRAM",      "NODE",        "PARENT-NODE",
                                      "USER",         "PASSWORD",    "MODEL-PREFIX",
                                      "MODEL-NAME",   "MODEL-STATUS", "COMMAND-INPUT-FILE",
                                      "DEBUG-FILE",   "ARG-ADD",     "ARG-DELETE"};
  // The null slots belong to PASSWORD, ARG-ADD and ARG-DELETE, whose cases return before the
  // pointer is used.
  std::string* fields[] = {&r->program, &r->node, &r->parent_node, &r->user, nullptr,
                           &r->model_prefix, &r->model_name, &r->model_status,
                           &r->command_input_file, &r->debug_file, nullptr, nullptr};
  for (std::size_t i = 0; i < std::size(names); ++i) {
    if (LuStrAbbrevMatch(names[i], *attribute) == 0) continue;
    switch (static_cast<Name>(i)) {
      case kPassword:
        // Never kept: only a connection would use it, and there is none.
        r->password_given = !trim(value).empty();
        return;
      case kArgAdd: {
        const std::string t = trim(value);
        if (std::find(r->args.begin(), r->args.end(), t) == r->args.end()) r->args.push_back(t);
        return;
      }
      case kArgDelete: {
        const auto at = std::find(r->args.begin(), r->args.end(), trim(value));
        // Erasing at end() would be undefined, so an absent text is passed over.
        if (at != r->args.end()) r->args.erase(at);
        return;
      }
      default: break;
    }
    *fields[i] = trim(value);
    // The program takes the front place of the argument list: {a1, b2} becomes {prog, b2} when the
    // program is set to prog.
    if (i == kProgram) {
      if (r->args.empty())
        r->args.push_back(r->program);
      else
        r->args.front() = r->program;
    }
    if (i == kDebugFile) {
      // The old trace is closed before the new file is opened, so naming the same file again does
      // not leave two streams on it. An empty name just ends the tracing.
      r->trace.reset();
      if (!r->debug_file.empty()) {
        r->trace.reset(std::fopen(r->debug_file.c_str(), "w"));
        if (!r->trace) LuMsgLineC("Cannot open trace file: " + r->debug_file);
      }
    }
    return;
  }
  fail("PrTlkSetText", "There is no text attribute named: " + std::string(*attribute), -11);
}

void PrTlkSetInt(int32_t value, std::optional<std::string_view> attribute) {
  PrTlkProcess* r = PrTlkSelected();
  // A missing attribute skips the search below and ends in the same failure as an unknown name.
  const std::string name = attribute ? std::string(*attribute) : std::string("NULL");
  if (!r) {
    fail("PrTlkSetInt", "Cannot set integer attribute: " + name + ", no process is selected", -4);
    return;
  }
  static const char* const names[] = {"NET-ADDRESS", "ATTENTION-IDENT", "PROCESS-IDENT",
                                      "CALL-IDENT"};
  int32_t* fields[] = {&r->net_address, &r->attention_ident, &r->process_ident, &r->call_ident};
  for (std::size_t i = 0; attribute && i < std::size(names); ++i) {
    if (LuStrAbbrevMatch(names[i], *attribute) == 0) continue;
    *fields[i] = value;
    return;
  }
  fail("PrTlkSetInt", "There is no integer attribute named: " + name, -11);
}

int32_t PrTlkSendEvent(int32_t event, bool with_data) {
  PrTlkProcess* r = PrTlkSelected();
  if (!r) {
    fail("PrTlkSendEvent", "Cannot send event: " + std::to_string(event) + ", no process is selected",
         -9);
    return 0;
  }
  trace("PrTlkSendEvent start\n");
  // Taken before any data go out, so that a new code afterwards can be put down to this event.
  const int32_t before = status_word();
  bool failed = false;
  if (with_data) {
    if (r->open) {
      if (BfBuffer* b = BfCurrentBuffer()) {
        for (const BfEntry& e : b->entries) {
          // Adding 100 turns the buffer type into the block code: INT is 1 and goes as 101.
          PrBufSendData(e.key, e.type + 100);
          if (status_word() != 0 && status_word() != before) break;
        }
      }
    } else if (!BfCurrentBuffer()) {
      BfBufWrite();
      // The flag is needed beside the status, since a word that already held -9 would look
      // unchanged below.
      LuSetStatus(kModule, "PrTlkSendEvent", -9);
      failed = true;
    } else {
      BfBufWrite();
    }
  }
  const int32_t now = status_word();
  if (failed || (now != 0 && now != before)) {
    trace("PrTlkSendEvent error exit\n");
    return 0;
  }
  // A process that is not open is no failure here: the result is 0, with no message.
  if (!r->open) {
    trace("PrTlkSendEvent exit, process not opened\n");
    return 0;
  }
  trace("PrTlkSendEvent continued\n");
  const PrTlkHeader h{event, 0, {}};
  trace_header(kSending, &h);
  // A missing transport, a missing function and a refused header all end in the failure below.
  if (r->transport && r->transport->send_header && r->transport->send_header(h)) {
    trace("PrTlkSendEvent exit\n");
    return 1;
  }
  fail("PrTlkSendEvent", "Failed to send event: " + std::to_string(event) + " to " + r->name, -9);
  trace("PrTlkSendEvent error exit\n");
  return 0;
}

int32_t PrTlkReceiveEvent() {
  PrTlkProcess* r = PrTlkSelected();
  if (!r) return kPrTlkNoEvent;
  trace("PrTlkReceiveEvent start\n");
  if (!r->open) {
    trace("PrTlkReceiveEvent exit, process not opened\n");
    return kPrTlkNoEvent;
  }
  std::optional<PrTlkHeader> h;
  if (r->transport && r->transport->receive_header) h = r->transport->receive_header();
  trace_header(kReceived, h ? &*h : nullptr);
  // The caller gets the code alone; count and key are only traced.
  if (h) return h->code;
  fail("PrTlkReceiveEvent", "Failed to receive event from " + r->name, -10);
  return kPrTlkNoEvent;
}

void PrBufSendData(std::string_view key, int32_t type) {
  PrTlkProcess* r = PrTlkSelected();
  BfEntry* e = BfFindEntry(key);
  // These cases return without touching the status, so PrTlkSendEvent goes on to its next entry.
  if (!r || !e || e->count <= 0 || !r->open) return;
  trace("PrBufSendData start\n");
  const std::string k(key.substr(0, std::min(key.size(), kPrTlkKeyLength)));
  const PrTlkHeader h{type, e->count, k};
  trace_header(kSending, &h);
  const PrTlkTransport* t = r->transport ? &*r->transport : nullptr;
  if (!t || !t->send_header || !t->send_header(h)) {
    fail("PrBufSendData",
         "Failed to send " + std::string(BfTypeName(e->type)) + " data with key: " + k + " to " +
             r->name,
         -9);
    trace("PrBufSendData error exit\n");
    return;
  }
  auto send = [t](char kind, int32_t count, std::span<const unsigned char> bytes) {
    if (t->send_values) t->send_values(kind, count, bytes);
    trace_values(count, kind);
  };
  // Each text gets its own header and counts its NUL: "ab" goes as 109 with 3 values, and a text
  // without a value as a single NUL.
  auto send_text = [&](const LuText& text) {
    const std::string s = text.value_or("");
    const PrTlkHeader block{kPrTlkBytes, static_cast<int32_t>(s.size() + 1), {}};
    t->send_header(block);
    trace_header(kSending, &block);
    send('b', block.count,
         {reinterpret_cast<const unsigned char*>(s.c_str()), s.size() + 1});
  };
  // Single values are wrapped in a vector of one, so bytes_of serves them as well as the vector
  // types.
  switch (e->type) {
    case kBfInt: send('i', 1, bytes_of(std::vector<int32_t>{e->ival})); break;
    case kBfIvc: send('i', e->count, bytes_of(e->ivec)); break;
    case kBfRea: send('r', 1, bytes_of(std::vector<float>{e->rval})); break;
    case kBfRvc: send('r', e->count, bytes_of(e->rvec)); break;
    case kBfDbl: send('d', 1, bytes_of(std::vector<double>{e->dval})); break;
    case kBfDvc: send('d', e->count, bytes_of(e->dvec)); break;
    case kBfTxt: send_text(e->tval); break;
    case kBfTvc:
      for (const LuText& text : e->tvec) send_text(text);
      break;
    default: break;
  }
  trace("PrBufSendData exit\n");
}

std::string PrTlkReceiveCommand(std::string_view prompt) {
  PrTlkProcess* r = PrTlkSelected();
  if (r && r->open) {
    trace("PrTlkReceiveCommand start\n");
    std::string text;
    // The event has to be received before the entry is looked up; its number matters only in not
    // being kPrTlkNoEvent.
    const bool got = PrTlkReceiveEvent() != kPrTlkNoEvent && BfFindEntry("Commandtext");
    const LuText cmd = got ? BfGetTxt("Commandtext") : std::nullopt;
    if (cmd) {
      text = *cmd;
      trace("PrTlkReceiveCommand cmd: " + text + "\n");
    } else {
      fail("PrTlkReceiveCommand", "Failed to receive command text from " + r->name, -10);
    }
    trace("PrTlkReceiveCommand exit\n");
    return text;
  }
  // A Ctrl-C that came while no line was awaited (between the commands)
  // is taken as one at this prompt: the read would not see it.
  if (platform::sys::take_interrupt()) return std::string(kPrTlkInterrupted);
  std::fwrite(prompt.data(), 1, prompt.size(), stdout);
  // The prompt has no line feed, so it could stay in the output buffer during the wait without
  // this flush.
  std::fflush(stdout);
  std::string line;
  // A line already buffered (glibc's stdin buffer) is read at once; else
  // the wait for the next one also ends at a signal, however close before
  // the wait it came.
  const bool buffered = stdin->_IO_read_ptr < stdin->_IO_read_end;
  // Buffered input skips the wait, and a wait that fails skips the read.
  if ((!buffered && !platform::sys::wait_for_input(0)) || !std::getline(std::cin, line)) {
    if (platform::sys::end_signal() == 0 && !platform::sys::interrupt_pending()) return std::string();
    // The read was cut by a signal, not by the end of the input.
    std::cin.clear();
    // The end and error marks of both streams stick, and would make the next read fail at once.
    std::clearerr(stdin);
    platform::sys::poll_end_signal();
    platform::sys::take_interrupt();
    return std::string(kPrTlkInterrupted);
  }
  // getline drops the line feed and sets eof when the last line had none, so it is put back only
  // where it was read: an unfinished "quit" stays "quit".
  if (!std::cin.eof()) line.push_back('\n');
  return line.empty() ? std::string("\n") : line;
}

void PrTlkClose() {
  PrTlkProcess* r = PrTlkSelected();
  if (!r) {
    fail("PrTlkClose", "Cannot close process, no process is selected", -4);
    return;
  }
  if (!r->open) {
    fail("PrTlkClose", "Cannot close " + r->name + ", process is not open", -3);
    return;
  }
  // Only the connection ends here; attributes, arguments, trace and selection stay until
  // PrTlkDelete.
  r->call_ident = r->attention_ident = r->process_ident = 0;
  r->open = false;
  r->transport.reset();
}

void PrTlkDelete() {
  ProcessTalk& p = processTalk();
  if (!p.parent) {
    fail("PrTlkDelete", "Cannot delete process Parent, it does not exist", -1);
    return;
  }
  // An open connection has to be closed with PrTlkClose first.
  if (p.parent->open) {
    fail("PrTlkDelete", "Cannot delete process Parent, it has an open connection", -2);
    return;
  }
  // Destroying the record also closes its trace file.
  p.parent.reset();
  p.selected = false;
}

}  // namespace ui
