/*
 * Drives the message output through its public calls and checks where each text ends up: standard
 * output, standard error, the front end's display, the print window, the log copy or the journal.
 * A typical case picks the interface mode, queues fragments, flushes them inside a stream capture,
 * and compares the captured text with what the recording hooks collected. The code under test
 * keeps one process-wide state, and the fixture's set-up renews only the log hook, the journal
 * hook and the collected log. Mode, display, title, owner, flags and the remaining hooks stay as
 * they were last set, so each case sets those it depends on or expects their initial values.
 */
#include "ui/core/msgout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/sys/alloc.h"
#include "platform/sys/progress.h"

namespace ui {
namespace {

// Captures both standard streams around one piece of work.
struct Streams {
  std::string out;
  std::string err;
};

template <class F>
Streams capture(F&& work) {
  // Text still buffered from earlier work is pushed out before the redirection starts; otherwise
  // it would be counted as output of `work`.
  std::fflush(stdout);
  std::fflush(stderr);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  work();
  std::fflush(stdout);
  std::fflush(stderr);
  Streams s;
  s.out = testing::internal::GetCapturedStdout();
  s.err = testing::internal::GetCapturedStderr();
  return s;
}

// What reached the message library's log copy and the journal.
std::vector<std::string> g_log;
// A plain function with a global vector behind it, because MessageLogHook is a bare function
// pointer and cannot carry a fixture pointer. The journal hook is a std::function, so it can write
// to a fixture member instead.
void record_log(std::string_view text) { g_log.emplace_back(text); }

struct Shown {
  int cls;
  MessageOwner owner;
  // An owned copy: the view handed to the display refers to a string local to LuMsgFlush and is
  // gone once the flush returns.
  std::string text;
};

class MessageOutput : public testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    set_message_log_hook(&record_log);
    // Entries read "level:text", so one string comparison checks both values, as in "2:bad
    // input\n".
    set_journal_hook([this](int level, std::string_view text) {
      journal.push_back(std::to_string(level) + ":" + std::string(text));
    });
  }
  // Windows mode with the message display started and a front end that
  // records what it is shown.
  void start_display(int answer = 1) {
    // The mode has to be set before LuMsgInit below, which activates the display only when it
    // finds Windows mode. `answer` is what the display reports back: nonzero means it took the
    // text, 0 sends the flush on to the class stream.
    set_interface_mode(InterfaceMode::Windows);
    FrontEndMessageHooks hooks;
    hooks.message_show = [this, answer](int cls, MessageOwner owner, std::string_view text) {
      shown.push_back({cls, owner, std::string(text)});
      return answer;
    };
    set_front_end_message_hooks(std::move(hooks));
    LuMsgInit("KELDAR");
  }
  std::vector<std::string> journal;
  std::vector<Shown> shown;
};

TEST_F(MessageOutput, AllBlankLineQueuesAnEmptyLine) {
  set_interface_mode(InterfaceMode::Line);
  Streams s = capture([] {
    AIMSGL(-1, -1, "      ");
    // The length is given because the literal holds NUL characters; built from the pointer alone,
    // the view would end at the first one. Of the six characters the blank, the tab and both NULs
    // are cut, which leaves "ab".
    AIMSGL(-1, -1, std::string_view("ab \t\0\0", 6));
    // The text of a flushing call is not queued, so the blank passed here does not show up in the
    // expected output.
    AIMSGL(0, -1, " ");
  });
  EXPECT_EQ(s.out, "\nab\n");
  EXPECT_EQ(s.err, "");
  ASSERT_EQ(g_log.size(), 1u);
  EXPECT_EQ(g_log[0], "\nab\n");
}

TEST_F(MessageOutput, UnknownCodeLeavesTheMessagePendingForTheNextFlush) {
  set_interface_mode(InterfaceMode::Line);
  Streams first = capture([] {
    AIMSGL(-1, -1, "first");
    // Code 5 is no flush code, so "first" stays in the queue and comes out ahead of "second" when
    // code 1 flushes both as one message.
    AIMSGL(5, -1, " ");
    AIMSGL(-2, -1, "ignored");  // below -1: nothing at all
  });
  EXPECT_EQ(first.out, "");
  EXPECT_TRUE(g_log.empty());
  Streams second = capture([] {
    AIMSGL(-1, -1, "second");
    AIMSGL(1, -1, " ");
  });
  EXPECT_EQ(second.out, "first\nsecond\n");
}

TEST_F(MessageOutput, ErrorWithJournalLevelGoesToStandardErrorAndTheJournalOnce) {
  set_interface_mode(InterfaceMode::Line);
  Streams s = capture([] {
    AIMSGL(-1, -1, "bad input");
    // Code 2 selects the error class, and level 2 holds just while this flush runs. AIMSGL then
    // puts back the previous level, -1, and the flush of "later" makes no journal entry.
    AIMSGL(2, 2, " ");
    AIMSGL(-1, -1, "later");
    AIMSGL(0, -1, " ");
  });
  EXPECT_EQ(s.err, "bad input\n");
  EXPECT_EQ(s.out, "later\n");
  // The journal level was 2 for the first flush only.
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_EQ(journal[0], "2:bad input\n");
}

TEST_F(MessageOutput, LineModeClassStreams) {
  struct Case {
    int cls;
    bool out;
    bool err;
  };
  // 150 and 0 stand for classes without a stream. Their flush still empties the queue and hands
  // the text to the log, so nothing is carried over into the next round.
  const Case cases[] = {
      {kClassInformation, true, false}, {kClassWarning, true, false}, {kClassQuestion, true, false},
      {kClassPrint, true, false},       {kClassError, false, true},   {150, false, false},
      {0, false, false},
  };
  set_interface_mode(InterfaceMode::Line);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    g_log.clear();
    journal.clear();
    Streams s = capture([&] {
      LuMsgAdd("text\n");
      LuMsgFlush(c.cls, kOwnerNone);
    });
    EXPECT_EQ(s.out, c.out ? "text\n" : "");
    EXPECT_EQ(s.err, c.err ? "text\n" : "");
    // Every class reaches the log, streams or not.
    ASSERT_EQ(g_log.size(), 1u);
    EXPECT_EQ(g_log[0], "text\n");
    EXPECT_TRUE(journal.empty());
  }
}

// A message written to a terminal stream first wipes the progress line, so
// that it starts on a clean line.
TEST_F(MessageOutput, StreamOutputWipesTheProgressLineFirst) {
  set_interface_mode(InterfaceMode::Line);
  std::string screen;
  // The sink receives the progress text in place of the terminal, which keeps it apart from the
  // captured streams. It refers to the local `screen` and is therefore removed at the end of the
  // test.
  platform::sys::ProgressLine::set_sink([&](const std::string& t) { screen += t; });
  for (const int cls : {kClassInformation, kClassError}) {
    SCOPED_TRACE(cls);
    platform::sys::ProgressLine line("points", 10, 0.0, 0.0);
    line.update(1);
    ASSERT_NE(screen.find(" of 10 points"), std::string::npos);
    // Drops the drawn progress line, so that what the sink collects next comes from the flush.
    screen.clear();
    Streams s = capture([&] {
      LuMsgAdd("text\n");
      LuMsgFlush(cls, kOwnerNone);
    });
    EXPECT_EQ(s.out + s.err, "text\n");
    ASSERT_FALSE(screen.empty()) << "the line was not wiped";
    // The wipe is a carriage return, blanks over the old line and another carriage return, which
    // leaves the cursor at the line start.
    EXPECT_EQ(screen.front(), '\r');
    EXPECT_EQ(screen.back(), '\r');
    EXPECT_EQ(screen.find_first_not_of(" \r"), std::string::npos) << screen;
    screen.clear();
  }
  platform::sys::ProgressLine::set_sink({});
}

// With the log on the standard output, a text already written to a stream
// is not logged again; a text no stream took, or that the message display
// showed, still reaches the log.
TEST_F(MessageOutput, StreamTextIsNotLoggedTwiceWhenTheLogIsTheConsole) {
  set_log_copy_of_stream_text(false);
  set_interface_mode(InterfaceMode::Line);
  struct Case {
    int cls;
    bool logged;
  };
  // The log copy is skipped only if a stream took the text while the switch is off. Class 150 has
  // no stream, so its text is logged even now.
  const Case cases[] = {
      {kClassInformation, false}, {kClassWarning, false}, {kClassError, false}, {150, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    g_log.clear();
    capture([&] {
      LuMsgAdd("text\n");
      LuMsgFlush(c.cls, kOwnerNone);
    });
    EXPECT_EQ(g_log.size(), c.logged ? 1u : 0u);
  }
  g_log.clear();
  // The display answers 1, so no stream is written and the text counts as not streamed; the log
  // gets it although the switch is still off.
  start_display();
  Streams s = capture([] {
    LuMsgAdd("shown\n");
    LuMsgFlush(kClassInformation, kOwnerNone);
  });
  EXPECT_EQ(s.out, "");
  ASSERT_EQ(g_log.size(), 1u);
  EXPECT_EQ(g_log[0], "shown\n");
}

TEST_F(MessageOutput, FlushCodesGiveClassAndOwner) {
  struct Case {
    int code;
    bool flushed;
    int cls;
    bool current_owner;
  };
  // Codes 0 to 2 flush without owner, while 100, 101, 102 and 110 pass on the current owner. 200
  // is a valid class for LuMsgFlush but not a code of LuMsgFlushCode, so it leaves the message
  // waiting like 3 and 99.
  const Case cases[] = {
      {0, true, 100, false},  {1, true, 101, false},  {2, true, 102, false},
      {100, true, 100, true}, {101, true, 101, true}, {102, true, 102, true},
      {110, true, 110, true}, {3, false, 0, false},   {200, false, 0, false},
      {99, false, 0, false},
  };
  start_display();
  // Any value other than kOwnerNone and kOwnerBox would serve; it has to differ from both to show
  // that the current owner was passed through.
  const MessageOwner dialog = 0x5150;
  set_current_message_owner(dialog);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    shown.clear();
    // A round whose code does not flush leaves "msg" queued; without the discard it would be
    // joined to the text of the next round.
    LuMsgDiscard();
    AIMSGL(-1, -1, "msg");
    AIMSGL(c.code, -1, " ");
    if (!c.flushed) {
      EXPECT_TRUE(shown.empty());
      continue;
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].cls, c.cls);
    EXPECT_EQ(shown[0].owner, c.current_owner ? dialog : kOwnerNone);
    EXPECT_EQ(shown[0].text, "msg\n");
  }
}

TEST_F(MessageOutput, DisplayTakesTheTextInsteadOfTheStreams) {
  start_display();
  Streams s = capture([] {
    LuMsgAdd("shown in the window\n");
    LuMsgFlush(kClassError, kOwnerBox);
  });
  EXPECT_EQ(s.out + s.err, "");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].owner, kOwnerBox);
  // The log copy is made whatever displays the text.
  EXPECT_EQ(g_log.size(), 1u);
}

TEST_F(MessageOutput, DisplayNotInUseFallsBackToTheStreams) {
  start_display(/*answer=*/0);
  Streams s = capture([] {
    LuMsgAdd("x\n");
    LuMsgFlush(kClassError, kOwnerNone);
  });
  // The display was asked first and did receive the text. Its answer 0 is what makes the flush
  // write to standard error as well.
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(s.err, "x\n");
}

// Relies on a state in which LuMsgInit has not yet run in Windows mode, since nothing turns the
// display off again once it is active.
TEST_F(MessageOutput, BeforeInitAndWithoutAFrontEndTheStreamsAreUsed) {
  // Windows mode (the initial mode) before LuMsgInit: the display is not active.
  FrontEndMessageHooks hooks;
  hooks.message_show = [this](int cls, MessageOwner owner, std::string_view text) {
    shown.push_back({cls, owner, std::string(text)});
    return 1;
  };
  set_front_end_message_hooks(hooks);
  Streams before = capture([] {
    LuMsgAdd("early\n");
    LuMsgFlush(kClassInformation, kOwnerNone);
  });
  EXPECT_EQ(before.out, "early\n");
  EXPECT_TRUE(shown.empty());
  // Display active but no front end installed yet: the console stands in.
  set_front_end_message_hooks({});
  // The display is now active but `message_show` is empty, the second condition under which a
  // flush falls back to the stream.
  LuMsgInit("KELDAR");
  EXPECT_EQ(LuMsgTitle(), "KELDAR");
  Streams after = capture([] {
    LuMsgAdd("late\n");
    LuMsgFlush(kClassWarning, kOwnerNone);
  });
  EXPECT_EQ(after.out, "late\n");
}

TEST_F(MessageOutput, LineModeNeverActivatesTheDisplay) {
  set_interface_mode(InterfaceMode::Line);
  FrontEndMessageHooks hooks;
  hooks.message_show = [this](int cls, MessageOwner owner, std::string_view text) {
    shown.push_back({cls, owner, std::string(text)});
    return 1;
  };
  set_front_end_message_hooks(hooks);
  // In line mode LuMsgInit stores the title and leaves the display inactive, so the installed hook
  // is not consulted.
  LuMsgInit("KELDAR");
  Streams s = capture([] {
    LuMsgAdd("console\n");
    LuMsgFlush(kClassInformation, kOwnerNone);
  });
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(s.out, "console\n");
}

TEST_F(MessageOutput, EmptyQueueFlushesNothingAndEmptyFragmentsAreDropped) {
  set_interface_mode(InterfaceMode::Line);
  Streams s = capture([] {
    LuMsgFlush(kClassInformation, kOwnerNone);
    // An empty text is queued as a fragment, whereas an absent one is not queued at all. The
    // joined text is empty in either case, and the flush returns before it reaches a stream or the
    // log.
    LuMsgAdd("");
    LuMsgAdd(std::nullopt);
    LuMsgFlush(kClassInformation, kOwnerNone);
  });
  EXPECT_EQ(s.out, "");
  EXPECT_TRUE(g_log.empty());
}

TEST_F(MessageOutput, FragmentsJoinInOrderAndDiscardDropsThem) {
  set_interface_mode(InterfaceMode::Line);
  EXPECT_EQ(LuMsgAdd(std::nullopt), 1);
  EXPECT_EQ(LuMsgAdd("a"), 1);
  LuMsgNewlines(2);
  LuMsgNewlines(0);
  LuMsgNewlines(-3);
  LuMsgAdd(std::string("b"));
  Streams s = capture([] { LuMsgFlush(kClassInformation, kOwnerNone); });
  // Fragments are joined exactly as given; the flush adds no line feed after "b".
  EXPECT_EQ(s.out, "a\n\nb");
  LuMsgAdd("dropped");
  LuMsgDiscard();
  Streams none = capture([] { LuMsgFlush(kClassInformation, kOwnerNone); });
  EXPECT_EQ(none.out, "");
}

TEST_F(MessageOutput, FragmentWithoutMemoryIsLost) {
  set_interface_mode(InterfaceMode::Line);
  // With these arguments the first LuMsgAdd succeeds, the second fails and the third succeeds
  // again. A failed add leaves the fragments already queued untouched.
  platform::sys::inject_alloc_failure("LuMsgAdd", 1, 1);
  EXPECT_EQ(LuMsgAdd("kept "), 1);
  EXPECT_EQ(LuMsgAdd("lost "), 0);
  EXPECT_EQ(LuMsgAdd("kept"), 1);
  Streams s = capture([] { LuMsgFlush(kClassInformation, kOwnerNone); });
  EXPECT_EQ(s.out, "kept kept");
}

TEST_F(MessageOutput, ListAddsIndentedLinesForPresentTexts) {
  set_interface_mode(InterfaceMode::Line);
  // The absent entry is skipped, while the empty one still yields a line of five blanks.
  const std::vector<std::optional<std::string>> list = {"one", std::nullopt, "", "three"};
  LuMsgList(list);
  Streams s = capture([] { LuMsgFlush(kClassInformation, kOwnerNone); });
  EXPECT_EQ(s.out, "     one\n     \n     three\n");
}

TEST_F(MessageOutput, ColumnsTable) {
  struct Case {
    std::vector<std::string> texts;
    std::string expected;
  };
  const std::string ten_short =
      "     a      bb     ccc    dddd   e      f      g      h      i      j   \n";
  // The column count is (79 - 3 - 5) / (w + 3), with w the widest text. Width 4 gives 71 / 7 = 10,
  // width 68 gives 71 / 71 = 1, and width 90 gives 71 / 93 = 0, which is raised to 1. Each text is
  // padded to w, also the last of a row; a full row ends in a line feed in place of the separator.
  const Case cases[] = {
      // Texts of at most 4 characters: 10 columns of 4 + 3 in a row.
      {{"a", "bb", "ccc", "dddd", "e", "f", "g", "h", "i", "j"}, ten_short},
      // An eleventh text starts a second row, which ends after its separator.
      {{"a", "bb", "ccc", "dddd", "e", "f", "g", "h", "i", "j", "k"}, ten_short + "     k      \n"},
      // A 68-character text: one column.
      {{std::string(68, 'x'), "y"},
       "     " + std::string(68, 'x') + "\n     y" + std::string(67, ' ') + "\n"},
      // Width 20: (79 - 3 - 5) / 23 = 3 columns.
      {{std::string(20, 'p'), "q", "r"},
       "     " + std::string(20, 'p') + "   q" + std::string(19, ' ') + "   r" +
           std::string(19, ' ') + "\n"},
      // A text wider than the line still gets one column.
      {{std::string(90, 'z')}, "     " + std::string(90, 'z') + "\n"},
      // No list, or only empty texts: nothing.
      {{}, ""},
      {{"", ""}, ""},
  };
  set_interface_mode(InterfaceMode::Line);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    LuMsgColumns(c.texts);
    Streams s = capture([] { LuMsgFlush(kClassInformation, kOwnerNone); });
    EXPECT_EQ(s.out, c.expected);
  }
}

TEST_F(MessageOutput, AimsgoQueuesFlushesOrIgnores) {
  set_interface_mode(InterfaceMode::Line);
  start_display();  // the flush of AIMSGO is information without owner
  // Set so that the check below can tell that AIMSGO ignores the current owner.
  set_current_message_owner(0x77);
  AIMSGO(0, "line one   ");
  AIMSGO(-1, "ignored");
  AIMSGO(0, "");
  EXPECT_TRUE(shown.empty());
  // Any positive status flushes; its text is dropped, so the message holds just the two lines
  // queued with status 0, the second of them empty.
  AIMSGO(3, "not queued");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].cls, kClassInformation);
  EXPECT_EQ(shown[0].owner, kOwnerNone);
  EXPECT_EQ(shown[0].text, "line one\n\n");
}

TEST_F(MessageOutput, PrintedLinesBeforeTheStartUpHaveNoEffect) {
  // As at the application's registration, before the interface start-up.
  Streams s = capture([] { AIPRWN(" "); });
  EXPECT_EQ(s.out, "");
  EXPECT_FALSE(print_window_has_text());
  set_interface_mode(InterfaceMode::Line);
  Streams line = capture([] { AIPRWN("table"); });
  EXPECT_EQ(line.out, "");
}

TEST_F(MessageOutput, PrintedLinesInLineModeGoToStandardOutput) {
  set_interface_mode(InterfaceMode::Line);
  set_print_window_in_use(true);
  EXPECT_FALSE(print_window_has_text());
  Streams s = capture([] {
    // Leading blanks are layout and stay; only trailing white space is cut. The empty line after
    // it prints as a bare line feed.
    AIPRWN("  TABLE 1   ");
    AIPRWN("");
  });
  EXPECT_EQ(s.out, "  TABLE 1\n\n");
  EXPECT_TRUE(print_window_has_text());
  // Printed lines are not messages: nothing reaches the log.
  EXPECT_TRUE(g_log.empty());
}

TEST_F(MessageOutput, StopDropsPrintedLinesUntilTheNextCommand) {
  set_interface_mode(InterfaceMode::Line);
  set_print_window_in_use(true);
  bool press_waiting = false;
  FrontEndMessageHooks hooks;
  // AIPRWN asks this hook before it looks at the mode, so a stop works for console output too.
  hooks.print_stop_pending = [&] { return press_waiting; };
  set_front_end_message_hooks(hooks);
  Streams s = capture([&] {
    AIPRWN("before");
    press_waiting = true;
    // This call notices the press, sets the stopped flag and drops its own line. The next line is
    // dropped because of the flag alone, as the hook then answers false again.
    AIPRWN("at the press");
    press_waiting = false;
    AIPRWN("after the press");
  });
  EXPECT_EQ(s.out, "before\n");
  EXPECT_TRUE(print_window_stopped());
  print_window_command_start();
  EXPECT_FALSE(print_window_stopped());
  Streams next = capture([] { AIPRWN("next command"); });
  EXPECT_EQ(next.out, "next command\n");
}

TEST_F(MessageOutput, PrintWindowGetsLinesWithLineEndsAndIsRestoredOncePerCommand) {
  set_interface_mode(InterfaceMode::Windows);
  std::vector<std::string> window;
  int restores = 0;
  bool exists = true;
  FrontEndMessageHooks hooks;
  // AIPRWN uses the window only in Windows mode and with both the exists and the show hook
  // installed; the restore hook is optional.
  hooks.print_window_exists = [&] { return exists; };
  hooks.print_window_show = [&](std::string_view line) { window.emplace_back(line); };
  hooks.print_window_restore = [&] { ++restores; };
  set_front_end_message_hooks(hooks);
  Streams s = capture([] {
    AIPRWN("one  ");
    AIPRWN("two");
  });
  EXPECT_EQ(s.out, "");
  EXPECT_EQ(window, (std::vector<std::string>{"one\r\n", "two\r\n"}));
  // The first shown line restores the window and clears the restore flag, so the second line
  // leaves the window alone. print_window_command_start sets the flag again, which gives the
  // second restore for "three".
  EXPECT_EQ(restores, 1);
  print_window_command_start();
  AIPRWN("three");
  EXPECT_EQ(restores, 2);
  // Without a print window the line is dropped.
  exists = false;
  // Because the window hooks are installed, the line does not fall back to standard output when
  // the window is absent.
  AIPRWN("four");
  EXPECT_EQ(window.size(), 3u);
}

TEST_F(MessageOutput, PageAsksForInterrupt) {
  EXPECT_EQ(AIPAGE(), 1);
  bool pending = false;
  FrontEndMessageHooks hooks;
  hooks.interrupt_pending = [&] { return pending; };
  set_front_end_message_hooks(hooks);
  EXPECT_EQ(AIPAGE(), 1);
  // The first answer of true is stored in the interrupt flag. From then on AIPAGE returns 2
  // without asking the hook, until the flag is cleared.
  pending = true;
  EXPECT_EQ(AIPAGE(), 2);
  // The press set the front end's flag, which holds until a new command.
  pending = false;
  EXPECT_TRUE(interrupt_flag());
  EXPECT_EQ(AIPAGE(), 2);
  set_interrupt_flag(false);
  EXPECT_EQ(AIPAGE(), 1);
}

TEST_F(MessageOutput, ObserverSeesEveryLineCallAsPassed) {
  std::vector<std::string> calls;
  set_message_line_observer([&](int32_t code, int32_t level, std::string_view text) {
    calls.push_back(std::to_string(code) + "/" + std::to_string(level) + "/" + std::string(text));
  });
  set_interface_mode(InterfaceMode::Line);
  capture([] {
    AIMSGL(-1, -1, "x  ");
    AIMSGL(1, -1, " ");
    // The observer runs before the code is examined, so it sees even a call that has no other
    // effect. It also gets the text uncut, since trailing blanks are removed only when the line is
    // queued.
    AIMSGL(-100, 3, "y");
  });
  EXPECT_EQ(calls, (std::vector<std::string>{"-1/-1/x  ", "1/-1/ ", "-100/3/y"}));
}

TEST_F(MessageOutput, StatusGoesToTheInstalledRecorderOnly) {
  LuSetStatus("DATABUF", "BfBufGet", -3);  // nothing installed: no effect
  // Static because StatusHook is a plain function pointer: a lambda converts to one only without
  // captures, and it can use a static variable without capturing it.
  static std::string seen;
  set_status_hook([](std::string_view m, std::string_view r, int32_t code) {
    seen = std::string(m) + "|" + std::string(r) + "|" + std::to_string(code);
  });
  LuSetStatus("DATABUF", "BfBufGet", -3);
  EXPECT_EQ(seen, "DATABUF|BfBufGet|-3");
}

}  // namespace
}  // namespace ui
