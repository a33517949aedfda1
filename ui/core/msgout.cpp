#include "ui/core/msgout.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/sys/alloc.h"
#include "platform/sys/progress.h"

namespace ui {
namespace {

struct MessageOutputState {
  InterfaceMode mode = InterfaceMode::Windows;
  std::deque<std::string> pending;  // the pending message, first in first out
  std::string title;                // stored by LuMsgInit
  bool display_active = false;      // Windows mode after LuMsgInit
  int journal_level = -1;
  MessageOwner current_owner = kOwnerNone;
  JournalHook journal_hook;
  // Print window: stopped by the user during the command, any line shown,
  // restore the window at the next line.
  bool print_stopped = false;
  bool print_has_text = false;
  bool print_restore = true;
  bool print_in_use = false;  // marked by the start-up
  bool interrupt = false;
  FrontEndMessageHooks front_end;
  MessageLogHook log_hook = nullptr;
  bool log_stream_text = true;  // log copy also of texts written to a stream
  StatusHook status_hook = nullptr;
  MessageLineObserver line_observer;
};

MessageOutputState& messageOutput() {
  static MessageOutputState state;
  return state;
}

bool is_white_or_nul(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == '\0';
}

// `text` without trailing white space and NUL characters.
std::string_view cut_trailing_white(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && is_white_or_nul(text[n - 1])) --n;
  return text.substr(0, n);
}

// One queued line: the text without trailing white space, and a line feed.
void queue_line(std::string_view text) {
  std::string line;
  try {
    std::string_view cut = cut_trailing_white(text);
    line.reserve(cut.size() + 1);
    line.append(cut);
    line.push_back('\n');
  } catch (const std::bad_alloc&) {
    return;  // the line is lost, as any fragment that finds no memory
  }
  LuMsgAdd(line);
}

// The class stream of line mode: standard output for 100, 101, 110 and 200,
// standard error for 102; no stream for any other class.
std::FILE* class_stream(int cls) {
  switch (cls) {
    case kClassInformation:
    case kClassWarning:
    case kClassQuestion:
    case kClassPrint:
      return stdout;
    case kClassError:
      return stderr;
    default:
      return nullptr;
  }
}

void write_stream(std::FILE* stream, std::string_view text) {
  // Flush the other stream first so that output of both streams keeps its
  // order where they meet (a terminal, or one file for both).
  std::fflush(stream == stdout ? stderr : stdout);
  platform::sys::progress_wipe();
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

template <class Text>
void add_list(std::span<const Text> texts) {
  for (const Text& t : texts) {
    std::string_view s;
    if constexpr (std::is_same_v<Text, std::string>) {
      s = t;
    } else {
      if (!t) continue;
      s = *t;
    }
    std::string line;
    try {
      line.reserve(s.size() + 6);
      line.append(5, ' ');
      line.append(s);
      line.push_back('\n');
    } catch (const std::bad_alloc&) {
      continue;
    }
    LuMsgAdd(line);
  }
}

template <class Text>
std::string_view text_of(const Text& t) {
  if constexpr (std::is_same_v<Text, std::string>) {
    return t;
  } else {
    return t ? std::string_view(*t) : std::string_view();
  }
}

template <class Text>
void add_columns(std::span<const Text> texts) {
  std::size_t w = 0;
  for (const Text& t : texts) w = std::max(w, text_of(t).size());
  if (w == 0) return;  // no list, or only empty texts
  constexpr std::size_t kLine = 79, kSeparator = 3, kIndent = 5;
  std::size_t n = (kLine - kSeparator - kIndent) / (w + kSeparator);
  if (n < 1) n = 1;
  std::string out;
  try {
    std::size_t c = 0;
    for (const Text& t : texts) {
      std::string_view s = text_of(t);
      ++c;
      if (c == 1) out.append(kIndent, ' ');
      out.append(s);
      out.append(w - s.size(), ' ');
      if (c == n) {
        out.push_back('\n');
        c = 0;
      } else {
        out.append(kSeparator, ' ');
      }
    }
    if (c != 0) out.push_back('\n');  // the last row keeps its separator
  } catch (const std::bad_alloc&) {
    return;
  }
  LuMsgAdd(out);
}

}  // namespace

InterfaceMode interface_mode() { return messageOutput().mode; }
void set_interface_mode(InterfaceMode mode) { messageOutput().mode = mode; }

int LuMsgAdd(std::optional<std::string_view> text) {
  if (!text) return 1;
  if (platform::sys::alloc_fails("LuMsgAdd")) return 0;
  try {
    messageOutput().pending.emplace_back(*text);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

void LuMsgNewlines(int n) {
  if (n <= 0) return;
  try {
    LuMsgAdd(std::string(static_cast<std::size_t>(n), '\n'));
  } catch (const std::bad_alloc&) {
  }
}

void LuMsgDiscard() { messageOutput().pending.clear(); }

void LuMsgFlush(int cls, MessageOwner owner) {
  MessageOutputState& s = messageOutput();
  std::string text;
  try {
    std::size_t total = 0;
    for (const std::string& f : s.pending) total += f.size();
    text.reserve(total);
    for (const std::string& f : s.pending) text += f;
  } catch (const std::bad_alloc&) {
    text.clear();
  }
  s.pending.clear();
  if (text.empty()) return;

  // The front end's message display, while it is active; until the front
  // end installs its display (or when it reports the display unused) the
  // text goes to the class stream as in line mode.
  bool shown = false;
  if (s.display_active && s.front_end.message_show) {
    shown = s.front_end.message_show(cls, owner, text) != 0;
  }
  bool streamed = false;
  if (!shown) {
    if (std::FILE* stream = class_stream(cls)) {
      write_stream(stream, text);
      streamed = true;
    }
  }
  if (s.log_hook && (!streamed || s.log_stream_text)) s.log_hook(text);
  if (s.journal_level >= 0 && s.journal_hook) s.journal_hook(s.journal_level, text);
}

void LuMsgFlushCode(int code) {
  switch (code) {
    case 0: LuMsgFlush(kClassInformation, kOwnerNone); break;
    case 1: LuMsgFlush(kClassWarning, kOwnerNone); break;
    case 2: LuMsgFlush(kClassError, kOwnerNone); break;
    case kClassInformation:
    case kClassWarning:
    case kClassError:
    case kClassQuestion:
      LuMsgFlush(code, messageOutput().current_owner);
      break;
    default:
      break;  // the pending message waits for the next flush
  }
}

void LuMsgList(std::span<const std::optional<std::string>> texts) { add_list(texts); }
void LuMsgList(std::span<const std::string> texts) { add_list(texts); }
void LuMsgColumns(std::span<const std::optional<std::string>> texts) { add_columns(texts); }
void LuMsgColumns(std::span<const std::string> texts) { add_columns(texts); }

void LuMsgInit(std::string_view name) {
  MessageOutputState& s = messageOutput();
  s.title.assign(name);
  if (s.mode == InterfaceMode::Windows) s.display_active = true;
}

const std::string& LuMsgTitle() { return messageOutput().title; }

void set_current_message_owner(MessageOwner owner) { messageOutput().current_owner = owner; }
MessageOwner current_message_owner() { return messageOutput().current_owner; }

void set_journal_hook(JournalHook hook) { messageOutput().journal_hook = std::move(hook); }

void AIMSGL(int32_t code, int32_t level, std::string_view text) {
  MessageOutputState& s = messageOutput();
  if (s.line_observer) s.line_observer(code, level, text);
  if (code == -1) {
    queue_line(text);
  } else if (code >= 0) {
    int previous = s.journal_level;
    s.journal_level = level;
    LuMsgFlushCode(code);
    s.journal_level = previous;
  }
}

void AIMSGO(int32_t status, std::string_view text) {
  if (status == 0) {
    queue_line(text);
  } else if (status > 0) {
    LuMsgFlush(kClassInformation, kOwnerNone);
  }
}

void AIPRWN(std::string_view text) {
  MessageOutputState& s = messageOutput();
  std::string_view cut = cut_trailing_white(text);
  const FrontEndMessageHooks& fe = s.front_end;
  if (fe.print_stop_pending && fe.print_stop_pending()) {
    s.print_stopped = true;
    return;
  }
  if (s.print_stopped) return;

  // In Windows mode the front end's print window takes the line. Line mode
  // has no print window: once the start-up has marked the print window in
  // use, printed lines go to standard output (the stream of printed output);
  // so does Windows mode until the front end provides its window.
  const bool window = s.mode == InterfaceMode::Windows && fe.print_window_exists && fe.print_window_show;
  if (window ? !fe.print_window_exists() : !s.print_in_use) return;
  s.print_has_text = true;
  if (window) {
    std::string line;
    try {
      line.reserve(cut.size() + 2);
      line.append(cut);
      line.append("\r\n");
    } catch (const std::bad_alloc&) {
      return;
    }
    fe.print_window_show(line);
    if (s.print_restore && fe.print_window_restore) fe.print_window_restore();
  } else {
    std::fflush(stderr);
    platform::sys::progress_wipe();
    std::fwrite(cut.data(), 1, cut.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  s.print_restore = false;
}

int32_t AIPAGE() {
  MessageOutputState& s = messageOutput();
  if (!s.interrupt && s.front_end.interrupt_pending && s.front_end.interrupt_pending()) {
    s.interrupt = true;
  }
  return s.interrupt ? 2 : 1;
}

void LuPrintViewInit() {}

void print_window_command_start() {
  MessageOutputState& s = messageOutput();
  s.print_stopped = false;
  s.print_restore = true;
}
void set_print_window_in_use(bool on) { messageOutput().print_in_use = on; }
bool print_window_in_use() { return messageOutput().print_in_use; }
bool print_window_stopped() { return messageOutput().print_stopped; }
bool print_window_has_text() { return messageOutput().print_has_text; }

void set_interrupt_flag(bool on) { messageOutput().interrupt = on; }
bool interrupt_flag() { return messageOutput().interrupt; }

void set_front_end_message_hooks(FrontEndMessageHooks hooks) {
  messageOutput().front_end = std::move(hooks);
}

void set_message_log_hook(MessageLogHook hook) { messageOutput().log_hook = hook; }
void set_log_copy_of_stream_text(bool on) { messageOutput().log_stream_text = on; }
void set_status_hook(StatusHook hook) { messageOutput().status_hook = hook; }

void LuSetStatus(std::string_view module, std::string_view routine, int32_t code) {
  if (StatusHook hook = messageOutput().status_hook) hook(module, routine, code);
}

void set_message_line_observer(MessageLineObserver observer) {
  messageOutput().line_observer = std::move(observer);
}

}  // namespace ui
