// Process talk: the trace file, the argument list, the password that is
// never kept, and the send and receive paths with and without a connection.

#include "ui/proctalk/proctalk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sys/test_dir.h"
#include "ui/core/basehooks.h"
#include "ui/core/buffers.h"
#include "ui/core/msgout.h"

namespace {

using platform::sys::testing::TestDir;

// The message lines and status words that the layer records.
struct Recorded {
  // Tests compare these lists whole, so they count on a process in which no earlier test has added
  // to them.
  std::vector<std::string> lines;
  std::vector<std::string> statuses;
};

// The hooks capture nothing and reach the lists through this function, so they do not depend on a
// fixture that is gone.
Recorded& recorded() {
  static Recorded r;
  return r;
}

// Gives each test the recording hooks, a directory for trace files and the selected "Parent"
// record. No connection is attached here; tests that need one attach a Wire.
class ProcTalk : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::BaseServiceHooks h;
    h.message_line = [](std::string_view t) { recorded().lines.emplace_back(t); };
    ui::set_base_service_hooks(h);
    // Module, routine and code are joined into one text, such as "DATABUF PROCESS/PrTlkClose/-3",
    // so a single comparison checks all three.
    ui::set_status_hook([](std::string_view m, std::string_view r, int32_t code) {
      recorded().statuses.push_back(std::string(m) + "/" + std::string(r) + "/" +
                                    std::to_string(code));
    });
    // Selected after the hooks are set, so a failure while selecting would be recorded too.
    ui::PrTlkSelect();
  }
  // The trace file's lines with the time column blanked.
  std::string trace() const {
    const std::string text = dir.read("talk.dbg");
    std::string out;
    for (std::size_t from = 0; from < text.size();) {
      std::size_t lf = text.find('\n', from);
      // A last line without a line feed is taken up to the last character; the next start is then
      // the text's size and the loop ends.
      if (lf == std::string::npos) lf = text.size() - 1;
      std::string line = text.substr(from, lf + 1 - from);
      const std::size_t digits = line.find_first_not_of(' ');
      const std::size_t end = line.find_first_not_of("0123456789", digits);
      // A stamped line has digits that end just before column 10 and a blank there. "1700000000
      // Sending:" gives end 10 and becomes "T Sending:", while "PrTlkSendEvent start" has no
      // leading digits and is copied as it is.
      if (digits != std::string::npos && end != digits && end == 10 && line[end] == ' ')
        line = "T " + line.substr(11);
      out += line;
      from = lf + 1;
    }
    return out;
  }
  // trace() reads talk.dbg from here, so a test that calls it must give its trace file that name.
  TestDir dir;
};

TEST_F(ProcTalk, WithoutConnectionEventsDumpTheBufferAndTraceNotOpened) {
  // The lower-case short form "debug" also shows that DEBUG-FILE is found by abbreviation.
  ui::PrTlkSetText(dir.file("talk.dbg"), "debug");
  ui::BfPutTxt("Prompt", "# ");
  testing::internal::CaptureStdout();
  EXPECT_EQ(ui::PrTlkSendEvent(0, true), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find(" TXT Prompt \"# \"\n"), std::string::npos) << out;
  testing::internal::CaptureStdout();
  EXPECT_EQ(ui::PrTlkSendEvent(-1, false), 0);
  EXPECT_EQ(ui::PrTlkReceiveEvent(), ui::kPrTlkNoEvent);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // without data nothing is written
  // The file can be read while the trace is still open because each line is flushed as it is
  // written.
  EXPECT_EQ(dir.read("talk.dbg"),
            "PrTlkSendEvent start\nPrTlkSendEvent exit, process not opened\n"
            "PrTlkSendEvent start\nPrTlkSendEvent exit, process not opened\n"
            "PrTlkReceiveEvent start\nPrTlkReceiveEvent exit, process not opened\n");
  // Sending and receiving without a connection give 0 and kPrTlkNoEvent but count as no failure,
  // so no message appears.
  EXPECT_TRUE(recorded().lines.empty());
  // A new trace file replaces the old one, which is closed.
  ui::PrTlkSetText(dir.file("second.dbg"), "DEBUG-FILE");
  ui::PrTlkSendEvent(2, false);
  EXPECT_EQ(dir.read("second.dbg"), "PrTlkSendEvent start\nPrTlkSendEvent exit, process not opened\n");
}

TEST_F(ProcTalk, PasswordIsNeverKeptTracedOrDumped) {
  const std::string secret = "Zq9-secret-pw";
  ui::PrTlkSetText(dir.file("talk.dbg"), "DEBUG-FILE");
  // The blanks and the short name take the value through trimming and abbreviation before it is
  // dropped.
  ui::PrTlkSetText("  " + secret + "  ", "passw");
  const ui::PrTlkProcess* r = ui::PrTlkSelected();
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->password_given);
  // These are the nine text fields that PrTlkSetText can write; the argument list, its other
  // target, is searched next.
  for (const std::string* f : {&r->program, &r->node, &r->parent_node, &r->user, &r->model_prefix,
                               &r->model_name, &r->model_status, &r->command_input_file,
                               &r->debug_file})
    EXPECT_EQ(f->find(secret), std::string::npos);
  for (const std::string& a : r->args) EXPECT_EQ(a.find(secret), std::string::npos);
  ui::BfPutTxt("Prompt", "# ");
  testing::internal::CaptureStdout();
  // The event with data and the dump both print the buffer, so the captured output covers both
  // ways.
  ui::PrTlkSendEvent(0, true);
  ui::BfBufDump();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find(secret), std::string::npos);
  EXPECT_EQ(dir.read("talk.dbg").find(secret), std::string::npos);
  for (const std::string& l : recorded().lines) EXPECT_EQ(l.find(secret), std::string::npos);
}

TEST_F(ProcTalk, ArgumentListStartsWithTheProgram) {
  ui::PrTlkSetText("a1", "ARG-ADD");
  ui::PrTlkSetText("prog", "PROGRAM");  // replaces the first text
  ui::PrTlkSetText(" b2 ", "arg-a");
  ui::PrTlkSetText("b2", "ARG-ADD");  // an equal text is there already
  ui::PrTlkSetText("c3", "ARG-ADD");
  // "prog" took the place of "a1", and " b2 " was trimmed before it was stored, so the second "b2"
  // was found equal and left out.
  EXPECT_EQ(ui::PrTlkSelected()->args, (std::vector<std::string>{"prog", "b2", "c3"}));
  ui::PrTlkSetText("b2", "ARG-DELETE");
  ui::PrTlkSetText("zz", "ARG-DELETE");  // absent: nothing happens
  ui::PrTlkSetText("other", "program");
  // The new program replaces only the front text; "c3" moved up when "b2" was deleted.
  EXPECT_EQ(ui::PrTlkSelected()->args, (std::vector<std::string>{"other", "c3"}));
  ui::PrTlkSetText("x", "ARG");  // ARG-ADD comes first in the order
  EXPECT_EQ(ui::PrTlkSelected()->args.back(), "x");
  ui::PrTlkSetText("x", "nosuch");
  // One line in all: the repeated add and the delete of an absent text before it were silent.
  EXPECT_EQ(recorded().lines, (std::vector<std::string>{"There is no text attribute named: nosuch"}));
  EXPECT_EQ(recorded().statuses, (std::vector<std::string>{"DATABUF PROCESS/PrTlkSetText/-11"}));
}

// The calls take the record through its states: closing it unopened fails with -3, the first
// delete succeeds silently, the second finds no record (-1), and the last close finds none
// selected (-4). Four calls therefore leave three lines.
TEST_F(ProcTalk, CloseAndDeleteFailures) {
  ui::PrTlkClose();
  ui::PrTlkDelete();
  ui::PrTlkDelete();
  ui::PrTlkClose();
  EXPECT_EQ(recorded().lines,
            (std::vector<std::string>{"Cannot close Parent, process is not open",
                                      "Cannot delete process Parent, it does not exist",
                                      "Cannot close process, no process is selected"}));
  EXPECT_EQ(recorded().statuses,
            (std::vector<std::string>{"DATABUF PROCESS/PrTlkClose/-3", "DATABUF PROCESS/PrTlkDelete/-1",
                                      "DATABUF PROCESS/PrTlkClose/-4"}));
  EXPECT_EQ(ui::PrTlkSendEvent(5, false), 0);
  EXPECT_EQ(recorded().lines.back(), "Cannot send event: 5, no process is selected");
  // Unlike the send, a receive with nothing selected returns without a message.
  EXPECT_EQ(ui::PrTlkReceiveEvent(), ui::kPrTlkNoEvent);
}

// A connection attached in the test: what goes out is recorded, what comes
// in is scripted.
struct Wire {
  // Headers are kept as "H code count key" and value blocks as "V kind count bytes", in one list,
  // so that their order is checked too.
  std::vector<std::string> sent;
  std::vector<ui::PrTlkHeader> incoming;
  bool refuse = false;
  // The functions hold a pointer to this Wire, so it must stay alive and in place while the
  // transport is used.
  ui::PrTlkTransport transport() {
    ui::PrTlkTransport t;
    t.send_header = [this](const ui::PrTlkHeader& h) {
      // A refused header leaves no entry in the list.
      if (refuse) return false;
      sent.push_back("H " + std::to_string(h.code) + " " + std::to_string(h.count) + " " + h.key);
      return true;
    };
    t.send_values = [this](char kind, int32_t count, std::span<const unsigned char> bytes) {
      sent.push_back(std::string("V ") + kind + " " + std::to_string(count) + " " +
                     std::to_string(bytes.size()));
      return true;
    };
    t.receive_header = [this]() -> std::optional<ui::PrTlkHeader> {
      // An empty script answers like a parent from which nothing can be received.
      if (incoming.empty()) return std::nullopt;
      ui::PrTlkHeader h = incoming.front();
      incoming.erase(incoming.begin());
      // Puts the command into the current buffer, where PrTlkReceiveCommand looks for it once the
      // event has come.
      ui::BfPutTxt("Commandtext", "PRINT MODEL\n");
      return h;
    };
    return t;
  }
};

TEST_F(ProcTalk, WithAConnectionEveryEntryIsSentThenTheEvent) {
  Wire wire;
  ui::PrTlkAttachTransport(wire.transport());
  ui::PrTlkSetText(dir.file("talk.dbg"), "DEBUG-FILE");
  ui::BfPutInt("Status", 7);
  ui::BfPutDvc("Values", 2, std::vector<double>{1.5, 2.5});
  ui::BfPutTxt("Prompt", "# ");
  ui::BfPutTvc("Lines", 2, {std::string("ab"), std::string("c")});
  testing::internal::CaptureStdout();
  EXPECT_EQ(ui::PrTlkSendEvent(1, true), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // nothing on standard output
  // Entries go out in the order they were put, and the event's own header comes last. "# " is two
  // characters and a NUL, hence 3 bytes; the header of a text block ends in a blank because its
  // key is empty.
  EXPECT_EQ(wire.sent, (std::vector<std::string>{"H 101 1 Status", "V i 1 4", "H 106 2 Values",
                                                 "V d 2 16", "H 107 1 Prompt", "H 109 3 ",
                                                 "V b 3 3", "H 108 2 Lines", "H 109 3 ", "V b 3 3",
                                                 "H 109 2 ", "V b 2 2", "H 1 0 "}));
  const std::string t = trace();
  // Cut at the first exit line, so only the trace of the first entry is compared here.
  EXPECT_EQ(t.substr(0, t.find("PrBufSendData exit")),
            "PrTlkSendEvent start\nPrBufSendData start\n"
            "T Sending:       101 with        1 values and key \"Status\"\n"
            "T Sending:         1 values of type i\n");
  EXPECT_NE(t.find("T Sending:       109 with        3 values and no key\n"
                   "T Sending:         3 values of type b\n"),
            std::string::npos);
  EXPECT_NE(t.find("PrTlkSendEvent continued\nT Sending:         1 with        0 values and no key\n"
                   "PrTlkSendEvent exit\n"),
            std::string::npos);
  // An entry without values and an unknown key send nothing.
  wire.sent.clear();
  // An entry just appended has no values yet, so the send returns before any header.
  ui::BfAppendEntry("Empty", ui::kBfIvc);
  ui::PrBufSendData("Empty", 102);
  ui::PrBufSendData("Nosuch", 101);
  EXPECT_TRUE(wire.sent.empty());
}

TEST_F(ProcTalk, WithAConnectionFailuresAreReported) {
  Wire wire;
  ui::PrTlkAttachTransport(wire.transport());
  ui::PrTlkSetText(dir.file("talk.dbg"), "DEBUG-FILE");
  // With headers refused, the event and the data entry each fail; the receive fails because
  // nothing is scripted.
  wire.refuse = true;
  EXPECT_EQ(ui::PrTlkSendEvent(3, false), 0);
  ui::BfPutInt("Status", 7);
  ui::PrBufSendData("Status", 101);
  EXPECT_EQ(ui::PrTlkReceiveEvent(), ui::kPrTlkNoEvent);
  EXPECT_EQ(recorded().lines, (std::vector<std::string>{"Failed to send event: 3 to Parent",
                                                        "Failed to send INT data with key: Status to Parent",
                                                        "Failed to receive event from Parent"}));
  EXPECT_EQ(recorded().statuses,
            (std::vector<std::string>{"DATABUF PROCESS/PrTlkSendEvent/-9",
                                      "DATABUF PROCESS/PrBufSendData/-9",
                                      "DATABUF PROCESS/PrTlkReceiveEvent/-10"}));
  // The failed receive is traced as an undefined header, not left out.
  EXPECT_NE(trace().find("PrTlkReceiveEvent start\nT Received: Undefined header\n"), std::string::npos);
  // An open connection is neither deleted nor left open by a close.
  ui::PrTlkDelete();
  // The refused delete keeps the record, so the close after it still has something to work on.
  EXPECT_EQ(recorded().lines.back(), "Cannot delete process Parent, it has an open connection");
  ui::PrTlkClose();
  EXPECT_FALSE(ui::PrTlkSelected()->open);
}

TEST_F(ProcTalk, WithAConnectionTheCommandComesFromTheParent) {
  Wire wire;
  // The event number 4 is only traced; the command text comes from the buffer.
  wire.incoming.push_back({4, 0, ""});
  ui::PrTlkAttachTransport(wire.transport());
  ui::PrTlkSetText(dir.file("talk.dbg"), "DEBUG-FILE");
  testing::internal::CaptureStdout();
  EXPECT_EQ(ui::PrTlkReceiveCommand("# "), "PRINT MODEL\n");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // no prompt on standard output
  // The empty line in the trace comes from two line feeds: the command's own and the one the trace
  // line adds.
  EXPECT_EQ(trace(),
            "PrTlkReceiveCommand start\nPrTlkReceiveEvent start\n"
            "T Received:        4 with        0 values and no key\n"
            "PrTlkReceiveCommand cmd: PRINT MODEL\n\nPrTlkReceiveCommand exit\n");
}

}  // namespace
