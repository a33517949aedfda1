// The event script: what the reader accepts and refuses (with the line),
// and how a run carries it out.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sys/stop.h"
#include "platform/sys/test_dir.h"
#include "platform/win/drive.h"
#include "platform/win/win.h"

using namespace platform::win;

// One row of the table for ParseEventScript. An accepted text leaves error_part unused, and a
// refused one leaves lines unused, since the test checks only the branch that error_line picks.
struct ParseCase {
  const char* name;
  const char* text;
  int error_line;  // 0: accepted
  // A piece of the expected message, not the whole, so the wording around it can change without
  // breaking the case.
  const char* error_part;
  std::size_t lines;  // lines with actions when accepted
};
class ScriptParse : public ::testing::TestWithParam<ParseCase> {};

// The reader must return true and yield the expected number of lines, or return false and fill in
// the error. The ASSERT in each branch comes first because the checks after it read results that
// only that outcome fills in.
TEST_P(ScriptParse, AcceptsOrNamesTheBadLine) {
  const ParseCase& c = GetParam();
  std::vector<drive::ScriptLine> lines;
  drive::ScriptError e;
  const bool ok = drive::ParseEventScript(c.text, &lines, &e);
  if (c.error_line == 0) {
    ASSERT_TRUE(ok) << e.line << ": " << e.message;
    // Actions joined by semicolons share one entry: "click #1; click #2 ; key Return # done"
    // counts as 1, not 3.
    EXPECT_EQ(lines.size(), c.lines);
  } else {
    ASSERT_FALSE(ok);
    EXPECT_EQ(e.line, c.error_line);
    EXPECT_NE(e.message.find(c.error_part), std::string::npos) << e.message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptParse,
    ::testing::Values(
        ParseCase{"every_action",
                  "# a comment\n\nclick #1001\ndblclick \"OK\"\ntype label:\"Name\" \"Deck \\\"A\\\"\"\n"
                  "key Shift+Tab\nkey F1\nselect #105 0 2\nselect #106 \"Welded\"\nmenu \"File>Open\"\n"
                  "menu \"Main\" \"File>Exit\"\nclose active\nanswer box Yes\nanswer file \"/tmp/a.jnl\"\n"
                  "answer folder cancel\nanswer printer \"P,drv,LPT1:\"\nscreenshot first \"a.png\"\n"
                  "dump \"t.txt\"\nexpect #107 checked\nexpect \"Name\" text \"x\"\npump\r\n",
                  0, "", 19},
        ParseCase{"click_at_client_point", "click \"Graphics\" 120 45\nclick #3 0 0\n", 0, "", 2},
        ParseCase{"size_a_window", "size \"Main\" 900 700\nsize active 400 300\n", 0, "", 2},
        ParseCase{"size_without_height", "size \"Main\" 900\n", 1, "takes", 0},
        ParseCase{"size_in_words", "size \"Main\" wide 700\n", 1, "whole pixels", 0},
        ParseCase{"click_with_x_alone", "click \"Graphics\" 120\n", 1, "both X and Y", 0},
        ParseCase{"click_with_negative_x", "click #3 -4 10\n", 1, "no pixel position", 0},
        ParseCase{"click_with_word_y", "click #3 4 top\n", 1, "no pixel position", 0},
        ParseCase{"click_with_four_args", "click #3 4 5 6\n", 1, "takes 1 to 3", 0},
        ParseCase{"several_actions_one_line", "click #1; click #2 ; key Return # done\n", 0, "", 1},
        ParseCase{"unknown_verb", "click #1\nwiggle #2\n", 2, "no action", 0},
        ParseCase{"bad_target", "click 1001\n", 1, "no target", 0},
        ParseCase{"bad_key", "\n\nkey Hyper+Q\n", 3, "no key", 0},
        ParseCase{"open_quote", "type #1 \"abc\n", 1, "closing quote", 0},
        ParseCase{"unquoted_text", "type #1 abc\n", 1, "quoted", 0},
        ParseCase{"empty_action", "click #1 ;; click #2\n", 1, "empty action", 0},
        ParseCase{"too_many_args", "close \"A\" \"B\"\n", 1, "takes 0 to 1", 0},
        ParseCase{"bad_line_number", "select #5 x\n", 1, "no line number", 0},
        ParseCase{"bad_answer", "answer box Maybe\n", 1, "no box button", 0},
        ParseCase{"control_character", "click #1\x01\n", 1, "control character", 0},
        ParseCase{"bad_escape", "type #1 \"\\q\"\n", 1, "unknown escape", 0},
        ParseCase{"wait", "wait\nwait 30\n", 0, "", 2},
        ParseCase{"wait_for_a_word", "wait long\n", 1, "no number of seconds", 0},
        ParseCase{"wait_twice_bounded", "wait 1 2\n", 1, "takes 0 to 1", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The quoted text is well formed, so only its length can be at fault: 9 characters before the 5000
// letters and a closing quote make 5010. No output list is passed, as only the error matters.
TEST(ScriptParseLimits, AnOverlongLineIsRefused) {
  const std::string text = "type #1 \"" + std::string(5000, 'a') + "\"\n";
  drive::ScriptError e;
  EXPECT_FALSE(drive::ParseEventScript(text, nullptr, &e));
  EXPECT_EQ(e.line, 1);
}

namespace {

std::vector<std::string> g_log;
// Records button clicks and the close in the order they are handled. The close still goes on to
// DefWindowProc, which destroys the window; WM_DESTROY then posts the quit message that ends the
// loop in RunScript.
LRESULT RunnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_COMMAND && HIWORD(w) == BN_CLICKED) {
    const int id = static_cast<int>(LOWORD(w));
    if (id == 1) {
      // a long command looks for a press on Abort without removing it
      MSG msg;
      const HWND abort = GetDlgItem(h, 2);
      // The filter lets through only a left press queued for Abort. PM_NOREMOVE leaves that press
      // in the queue, so Abort is still clicked afterwards and logs "clicked 2".
      g_log.push_back(PeekMessage(&msg, abort, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE) ? "run sees abort"
                                                                                           : "run alone");
    } else {
      g_log.push_back("clicked " + std::to_string(id));
    }
  }
  if (m == WM_CLOSE) g_log.push_back("close");
  if (m == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProc(h, m, w, l);
}

// The top window is created without a menu. The children have the ids 1, 2 and 3, which RunnerProc
// tests for and scripts can address as #3.
HWND RunnerWindow() {
  WNDCLASS wc;
  wc.lpfnWndProc = RunnerProc;
  wc.lpszClassName = "Runner";
  RegisterClass(wc);
  const HWND top = CreateWindowEx(0, "Runner", "Runner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0, 0);
  CreateWindowEx(0, "button", "Run", WS_CHILD | WS_VISIBLE, 10, 10, 80, 24, top, 1);
  CreateWindowEx(0, "button", "Abort", WS_CHILD | WS_VISIBLE, 100, 10, 80, 24, top, 2);
  CreateWindowEx(0, "edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 50, 150, 24, top, 3);
  return top;
}

// Parses the script, installs it and handles messages until the quit message. The function returns
// void because the ASSERT macros need it; a failed one leaves only this function, and the calling
// test goes on.
void RunScript(const char* text) {
  std::vector<drive::ScriptLine> lines;
  drive::ScriptError e;
  ASSERT_TRUE(drive::ParseEventScript(text, &lines, &e)) << e.message;
  drive::SetEventScript(lines);
  MSG m;
  // Bounds a run that never quits: the loop stops once guard reaches 10000, and the check below
  // turns that into a failure instead of a hang.
  int guard = 0;
  while (GetMessage(&m, 0, 0, 0) && ++guard < 10000) ProcessMessage(m);
  ASSERT_LT(guard, 10000);
}

}  // namespace

// The first Run click stands alone on its line, so its command finds no press waiting. On the
// second line the press on Abort is already queued when Run's command is handled. The final
// "close" comes from the end of the script.
TEST(ScriptRun, OneLinePostsAllItsEventsBeforeAnyIsHandled) {
  RunnerWindow();
  RunScript("click \"Run\"\nclick \"Run\"; click \"Abort\"\n");
  EXPECT_EQ(g_log, (std::vector<std::string>{"run alone", "run sees abort", "clicked 2", "close"}));
}

TEST(ScriptRun, TypedTextAndExpectationsAndTheEndRule) {
  const HWND top = RunnerWindow();
  platform::sys::testing::TestDir tmp;
  const std::string dir = tmp.path();
  // The expectation has its own line because the events of one line are all posted before any is
  // handled; on the line of the typing it would look too early.
  const std::string script = "type #3 \"hello\"\nexpect #3 text \"hello\"\nscreenshot \"Runner\" \"" + dir +
                             "/runner.png\"\nscreenshot #3 \"" + dir + "/edit.png\"\ndump \"" + dir + "/tree.txt\"\n";
  RunScript(script.c_str());
  // the exhausted script closed the first window once, which ended the loop
  EXPECT_EQ(g_log, std::vector<std::string>{"close"});
  EXPECT_FALSE(IsWindow(top));
  std::ifstream png(dir + "/runner.png", std::ios::binary);
  char sig[4] = {};
  png.read(sig, 4);
  // The first byte of a PNG signature is not a letter, so the comparison starts at the second.
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  // a child window's screenshot is its own rectangle of the picture
  std::ifstream part(dir + "/edit.png", std::ios::binary);
  // Enough for the 8-byte signature, the first chunk's length and type (4 bytes each), then the
  // width at byte 16 and the height at byte 20.
  unsigned char head[24] = {};
  part.read(reinterpret_cast<char*>(head), 24);
  ASSERT_TRUE(part) << "no screenshot of the edit control";
  // PNG stores its numbers with the highest byte first, so the value is put together by hand,
  // whatever the byte order of the machine.
  auto word = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
  EXPECT_EQ(word(16), 150);  // the edit's width
  EXPECT_EQ(word(20), 24);   // and height
  std::ifstream tree(dir + "/tree.txt");
  std::string first;
  std::getline(tree, first);
  EXPECT_NE(first.find("\"Runner\""), std::string::npos);
  // Reads what is left after the first line. The extra parentheses around the first argument keep
  // the line from being parsed as a function declaration.
  std::string all((std::istreambuf_iterator<char>(tree)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("edit #3 \"hello\""), std::string::npos);
}

TEST(ScriptRun, ALineThatCannotBeCarriedOutStopsTheRunWithItsNumber) {
  RunnerWindow();
  // Makes a stop arrive here as an exception, so the test can look at its code and at the captured
  // error output.
  platform::sys::set_stop_handler(platform::sys::throw_stop_requested);
  testing::internal::CaptureStderr();
  try {
    RunScript("click \"Run\"\nexpect #3 text \"never\"\n");
    FAIL() << "the run went on";
  } catch (const platform::sys::StopRequested& s) {
    EXPECT_EQ(s.code, 2);
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("event script line 2:"), std::string::npos) << err;
}

namespace {

// A window that notes where its client area is pressed and released.
std::vector<std::string> g_presses;
// The coordinates in LPARAM are relative to the client area, which is what the script's X and Y
// are compared with.
LRESULT PressProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_LBUTTONDOWN || m == WM_LBUTTONUP)
    g_presses.push_back(std::string(m == WM_LBUTTONDOWN ? "down " : "up ") + std::to_string(GET_X_LPARAM(l)) + "," +
                        std::to_string(GET_Y_LPARAM(l)));
  if (m == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProc(h, m, w, l);
}

}  // namespace

TEST(ScriptRun, AClickAtAPointPressesThatClientPixelOrIsRefused) {
  WNDCLASS wc;
  wc.lpfnWndProc = PressProc;
  wc.lpszClassName = "Presses";
  RegisterClass(wc);
  // Placed away from the screen's origin, so that screen and client coordinates differ and a
  // mix-up of the two would show in the log.
  const HWND top = CreateWindowEx(0, "Presses", "Presses", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30, 300, 200, 0, 0);
  RECT client;
  GetClientRect(top, &client);
  // The points clicked below need a client area wider than 200 pixels; otherwise the second click
  // would be refused as well.
  ASSERT_GT(client.right, 200);
  ASSERT_GT(client.bottom, 100);
  g_presses.clear();
  std::vector<std::pair<int, std::string>> errors;
  drive::SetScriptErrorHandler([&](int line, const std::string& why) { errors.push_back({line, why}); });
  // A RECT's bottom edge lies outside it, so bottom - 1 is the last row that can be pressed and
  // bottom is the first that cannot.
  const std::string script = "click \"Presses\" 17 9\nclick \"Presses\" 200 " + std::to_string(client.bottom - 1) +
                             "\nclick \"Presses\" 5 " + std::to_string(client.bottom) + "\n";
  RunScript(script.c_str());
  // The handler refers to the local errors vector, so it is removed once the run is over.
  drive::SetScriptErrorHandler(nullptr);
  // both points in client pixels, whatever the frame and caption; the
  // point below the client area is refused with its line
  EXPECT_EQ(g_presses, (std::vector<std::string>{"down 17,9", "up 17,9", "down 200," + std::to_string(client.bottom - 1),
                                                 "up 200," + std::to_string(client.bottom - 1)}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].first, 3);
  EXPECT_NE(errors[0].second.find("cannot be reached"), std::string::npos) << errors[0].second;
}

TEST(ScriptRun, MissingTargetsAndGreyEntriesReachTheHandler) {
  RunnerWindow();
  std::vector<std::pair<int, std::string>> errors;
  drive::SetScriptErrorHandler([&](int line, const std::string& why) { errors.push_back({line, why}); });
  // With a handler set, a line that fails does not end the run: all three lines are tried and
  // reported in order.
  RunScript("click #77\nmenu \"File>Open\"\nclose \"Nowhere\"\n");
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0].first, 1);
  EXPECT_NE(errors[0].second.find("#77"), std::string::npos);
  // Runner has no menu, so the message is about the missing menu bar rather than the entry.
  EXPECT_NE(errors[1].second.find("menu bar"), std::string::npos);
  EXPECT_EQ(errors[2].first, 3);
}

TEST(ScriptRun, TheVariableNamesTheScript) {
  platform::sys::testing::TestDir tmp;
  const std::string dir = tmp.path();
  std::string error;
  unsetenv(drive::kEventScriptVariable);
  // The result has three values: 0 when the variable is unset, -1 with a message when the script
  // cannot be read or parsed, and 1 when it is loaded.
  EXPECT_EQ(drive::LoadEventScriptFromEnvironment(&error), 0);
  // The temporary stream is closed at the end of the statement, so the text is in the file before
  // the loader opens it.
  std::ofstream(dir + "/bad.txt") << "click #1\nclick nowhere\n";
  setenv(drive::kEventScriptVariable, (dir + "/bad.txt").c_str(), 1);
  EXPECT_EQ(drive::LoadEventScriptFromEnvironment(&error), -1);
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  // A refused script is not installed in part, although its first line was valid.
  EXPECT_FALSE(drive::EventScriptGiven());
  setenv(drive::kEventScriptVariable, (dir + "/none.txt").c_str(), 1);
  EXPECT_EQ(drive::LoadEventScriptFromEnvironment(&error), -1);
  std::ofstream(dir + "/good.txt") << "pump\n";
  setenv(drive::kEventScriptVariable, (dir + "/good.txt").c_str(), 1);
  EXPECT_EQ(drive::LoadEventScriptFromEnvironment(&error), 1);
  EXPECT_TRUE(drive::EventScriptGiven());
  // with no display, the script makes the run headless
  unsetenv("DISPLAY");
  EXPECT_TRUE(drive::StartWindowSystem(&error));
  EXPECT_EQ(CurrentFace(), Face::Headless);
}

// The counterpart of the headless start above: this test loads no script, so without a display the
// start must fail and say why.
TEST(ScriptRun, NoDisplayAndNoScriptIsRefusedWithItsReason) {
  unsetenv("DISPLAY");
  std::string error;
  EXPECT_FALSE(drive::StartWindowSystem(&error));
  EXPECT_NE(error.find("no display"), std::string::npos);
}
