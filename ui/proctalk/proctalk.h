#pragma once
// Process talk with a parent process. There is no network transport: the
// parent, when there is one, owns the program's standard input and output,
// so commands are read from standard input after the prompt is written to
// standard output, and the data of an event are written to standard output
// in the written-buffer form. Everything sent and received can be traced
// to a file (DEBUG-FILE).

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The type codes of the data blocks: the data-buffer types 101 INT ... 108
// TVC, and 109 a block of bytes (one text with its terminating NUL).
inline constexpr int32_t kPrTlkBytes = 109;
// What PrTlkReceiveEvent answers when nothing could be received.
inline constexpr int32_t kPrTlkNoEvent = 999;
// The longest key of a message header.
inline constexpr std::size_t kPrTlkKeyLength = 31;

// What an event or a data block begins with.
struct PrTlkHeader {
  int32_t code = 0;   // event number or type code
  int32_t count = 0;  // number of values
  std::string key;    // at most 31 characters; empty for an event
};

// A connection to the parent. The program has none; a transport that is
// attached carries headers and value blocks and marks the process open.
struct PrTlkTransport {
  std::function<bool(const PrTlkHeader&)> send_header;
  // A block of COUNT values of the letter's kind (i, r, d or b) as bytes.
  std::function<bool(char kind, int32_t count, std::span<const unsigned char> bytes)> send_values;
  std::function<std::optional<PrTlkHeader>()> receive_header;
};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// The record of the parent process. The password is never kept: it is
// used by a connection only, and the program has none; whether one was
// given is all that is remembered.
struct PrTlkProcess {
  std::string name = "Parent";
  std::string program, node, parent_node, user, model_prefix, model_name, model_status,
      command_input_file, debug_file;
  bool password_given = false;
  std::vector<std::string> args;  // the program first, then ARG-ADD texts
  std::unique_ptr<std::FILE, FileCloser> trace;
  int32_t net_address = 0, attention_ident = 0, process_ident = 0, call_ident = 0;
  bool open = false;
  std::optional<PrTlkTransport> transport;
};

// Finds or makes the "Parent" record, selects it and makes the data buffer
// "Parent" current.
void PrTlkSelect();
// The selected record, null when none.
PrTlkProcess* PrTlkSelected();
// Sets a text or integer attribute named by abbreviation (case ignored);
// failures go to the message buffer with a status word.
void PrTlkSetText(std::string_view value, std::optional<std::string_view> attribute);
void PrTlkSetInt(int32_t value, std::optional<std::string_view> attribute);
// Sends an event: 1 when it was sent. Without a connection the current
// buffer is written to standard output when WITH_DATA is set, and the
// result is 0.
int32_t PrTlkSendEvent(int32_t event, bool with_data);
// Receives an event: its number, kPrTlkNoEvent when none could be.
int32_t PrTlkReceiveEvent();
// Sends the entry KEY of the current buffer with its type code.
void PrBufSendData(std::string_view key, int32_t type);
// Writes the prompt to standard output (no line feed added) and reads one
// whole line from standard input, its line feed kept; the empty text at
// the end of input or on a read error. A signal that ends the session,
// arriving while it waits, ends it there; a Ctrl-C (SIGINT where it
// interrupts, at a terminal) gives kPrTlkInterrupted, the line typed so far
// dropped.
std::string PrTlkReceiveCommand(std::string_view prompt);
// The text of a read that Ctrl-C interrupted: no line read from the input
// has a line feed before its end.
inline constexpr std::string_view kPrTlkInterrupted = "\n\x03";
// Closes and deletes the record (the exit paths).
void PrTlkClose();
void PrTlkDelete();

// Attaches a connection to the selected process and marks it open (the
// program itself attaches none; tests do).
void PrTlkAttachTransport(PrTlkTransport transport);

}  // namespace ui
