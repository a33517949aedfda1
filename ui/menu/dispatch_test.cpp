// Scripted dispatch over a small menu read from a description file, with a
// recording callback: action texts, statuses, chains, requests, values,
// lists, the journal written through the dispatch and its replay.

#include "ui/menu/dispatch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>

#include "platform/sys/clock.h"
#include "platform/sys/stop.h"
#include "platform/sys/test_dir.h"
#include "ui/core/buffers.h"
#include "ui/core/msgout.h"
#include "ui/core/registry.h"
#include "ui/help/debug.h"
#include "ui/lists/lists.h"
#include "ui/menu/protocol.h"
#include "ui/menu/testcbk.h"
#include "ui/menulang/menuread.h"

namespace {

using ui::LuItemType;
using ui::LuMenuItem;
using platform::sys::testing::TestDir;

std::string data_file(const std::string& name) {
  const char* dir = std::getenv("KELDAR_TEST_DATA");
  return std::string(dir ? dir : "tests/data") + "/" + name;
}

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One call of the recording callback: its action text and the dialog
// values it found in the exchange buffer.
struct Call {
  std::string action;
  std::string values;
  bool operator==(const Call&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Call& c) { return o << c.action << " {" << c.values << "}"; }

struct Recorder {
  std::vector<Call> calls;
  // What the callback does for an action text: puts its requests and
  // gives its status; the default does nothing and gives 0.
  std::map<std::string, std::function<int32_t()>> script;
};
Recorder& recorder() {
  static Recorder r;
  return r;
}

std::string buffer_values() {
  std::string s;
  for (const char* key : {"Name", "Factor", "Keep", "Curve"}) {
    int32_t st = 0;
    const ui::LuText t = ui::LuAiGetValAsText(std::string(key), std::string(key) == "Name" || std::string(key) == "Curve" ? ui::kLuValueText : ui::kLuValueReal, st);
    if (t && ui::BfFindEntry(key)) s += std::string(key) + "=" + *t + ";";
  }
  return s;
}

void Rec(std::optional<std::string>& action, int32_t& status) {
  Recorder& r = recorder();
  const std::string a = action.value_or("");
  r.calls.push_back({a, buffer_values()});
  const auto it = r.script.find(a);
  status = it == r.script.end() ? 0 : it->second();
}

// Value slots for the dialog's items: the item's value text goes to the
// buffer under its Ident and comes back from it.
int32_t kind_of(const LuMenuItem* i) { return i->type == LuItemType::InputField ? i->value_type : ui::kLuValueText; }
void to_ai(LuMenuItem* i) {
  if (i->status)
    ui::LuAiPutValFromText(kind_of(i), i->ident.front(), i->status);
  else
    ui::LuAiSetUndefined(*i->ident.front());
}
void from_ai(LuMenuItem* i) {
  int32_t st = 0;
  const ui::LuText t = ui::LuAiGetValAsText(i->ident.front(), kind_of(i), st);
  if (st == 0) i->status = t;
}
int vec_calls = 0;
void vec_to_item(LuMenuItem*) { ++vec_calls; }

struct Menu {
  LuMenuItem* bar = nullptr;
  LuMenuItem* find(std::initializer_list<const char*> path) const {
    LuMenuItem* at = bar;
    for (const char* p : path) {
      if (at->type == LuItemType::PushButton && at->first_child) at = at->first_child;
      LuMenuItem* c = at->first_child;
      while (c && !(ui::LuItemLabel(c) == std::optional<std::string>(p) ||
                    (c->first_child && ui::LuItemLabel(c->first_child) == std::optional<std::string>(p) &&
                     c->type == LuItemType::PushButton)))
        c = c->next;
      if (!c) return nullptr;
      at = c;
    }
    return at;
  }
};

class Dispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::set_interface_mode(ui::InterfaceMode::Line);
    platform::sys::set_stop_handler(platform::sys::throw_stop_requested);
    platform::sys::set_local_time_source([] {
      platform::sys::DateTime t;
      t.year = 2024; t.month = 3; t.day = 5; t.hour = 9; t.minute = 7; t.second = 3;
      return t;
    });
    ui::LuCbkInstall("Rec", ui::kCbkInterface, &Rec);
    ui::LuCbkInstall("CBKMsgOK", ui::kCbkInterface, &ui::CBKMsgOK);
    ui::LuCbkInstall("CBKMsgErr", ui::kCbkInterface, &ui::CBKMsgErr);
    ui::LuDispatchInstall();
    ui::LuDispatchHooks h;
    h.redraw_menu = [this] { ++redraws; };
    ui::set_dispatch_hooks(h);
    LuMenuItem* root = ui::LuMenuItemNew(LuItemType::Root, nullptr);
    LuMenuItem* main = ui::LuMenuItemNew(LuItemType::MainWindow, root);
    ui::LuMenuSource src;
    src.file = data_file("menu/dispatch.mnu");
    m.bar = ui::LuMenuReadSource(main, src).menubar;
    ASSERT_NE(m.bar, nullptr);
    ui::LuCollectCondNames(main);
    check = m.find({"Fatigue", "Check"})->first_child;
    for (LuMenuItem* c = check->first_child; c; c = c->next) {
      if (c->ident.empty()) continue;
      c->ops.item_to_ai = &to_ai;
      c->ops.ai_to_item = &from_ai;
    }
    curve = m.find({"Fatigue", "Check", "Curve"});
    curve->ops.vec_ai_to_item = &vec_to_item;
  }
  void TearDown() override {
    ui::LuJnlClose();
    platform::sys::set_local_time_source({});
  }
  LuMenuItem* item(std::initializer_list<const char*> path) const {
    LuMenuItem* i = m.find(path);
    EXPECT_NE(i, nullptr);
    return i;
  }
  LuMenuItem* field(const char* label) const { return m.find({"Fatigue", "Check", label}); }
  std::vector<Call>& calls() { return recorder().calls; }
  std::vector<std::string> actions() {
    std::vector<std::string> a;
    for (const Call& c : calls()) a.push_back(c.action);
    return a;
  }
  void on(const std::string& action, std::function<int32_t()> f) { recorder().script[action] = std::move(f); }

  Menu m;
  LuMenuItem* check = nullptr;
  LuMenuItem* curve = nullptr;
  int redraws = 0;
  TestDir dir;
};

TEST_F(Dispatch, ActionTextsOfNestedItems) {
  struct Case {
    std::function<int32_t()> act;
    const char* expected;
  };
  const Case cases[] = {
      {[&] { return ui::LuItemActivate(1, item({"Fatigue", "Run"})); }, "Fat+Run+Acc"},
      {[&] { return ui::LuItemActivate(1, item({"Fatigue", "Bare"})); }, "Fat+Acc"},
      {[&] { return ui::LuItemActivate(1, field("Go")); }, "Fat+Chk+Go+Acc"},
      {[&] { return ui::LuCbkUpdate(1, field("Name")); }, "Fat+Chk+Upd"},
      {[&] { return ui::LuCbkFill(ui::LuListFind(std::string("Curves"))->item); }, "Crv+Fil"},
  };
  for (const Case& c : cases) {
    calls().clear();
    EXPECT_EQ(c.act(), 0) << c.expected;
    ASSERT_EQ(calls().size(), 1u) << c.expected;
    EXPECT_EQ(calls()[0].action, c.expected);
  }
  EXPECT_EQ(ui::LuActionText(item({"Plain", "Ok"}), "+Acc"), "+Acc");
  testing::internal::CaptureStdout();
  EXPECT_EQ(ui::LuItemActivate(1, item({"Plain", "Ok"})), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Action text: +Acc\n");
}

// An item's Interrupt text is offered in the interrupt window while its
// accept callback runs; the window is closed when the callback returns,
// also after a failure. Items without the text offer nothing.
TEST_F(Dispatch, InterruptWindowWhileTheCallbackRuns) {
  std::vector<std::string> seen;
  ui::LuDispatchHooks h;
  h.interrupt_offer = [&](const std::string& text) { seen.push_back("offer " + text); };
  h.interrupt_close = [&] { seen.push_back("close"); };
  ui::set_dispatch_hooks(h);
  LuMenuItem* run = item({"Fatigue", "Run"});
  run->interrupt = "Checking points";
  struct Case {
    int32_t status;
    bool text;
    std::vector<std::string> seen;
  };
  const Case cases[] = {{0, true, {"offer Checking points", "callback", "close"}},
                        {1, true, {"offer Checking points", "callback", "close"}},
                        {0, false, {"callback"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + (c.text ? " with text" : " without"));
    if (!c.text) run->interrupt.reset();
    on("Fat+Run+Acc", [&] {
      seen.push_back("callback");
      return c.status;
    });
    seen.clear();
    EXPECT_EQ(ui::LuItemActivate(1, run), c.status);
    EXPECT_EQ(seen, c.seen);
  }
}

TEST_F(Dispatch, StatusPathsAndTheirMessages) {
  ASSERT_EQ(ui::LuJnlOpenPath(dir.file("s.jnl"), "new"), 1);
  const std::string opening = read_all(dir.file("s.jnl"));
  // Error from a callback: reported by the trace at Error, nothing logged,
  // no request served.
  on("Fat+Run+Acc", [] {
    ui::LuSetAppFlagReq("Ready");
    ui::BfPutTxt("NextCallback", "Rec");
    return 1;
  });
  ui::debugSwitches().header = 1;
  testing::internal::CaptureStderr();
  EXPECT_EQ(ui::LuItemActivate(0, item({"Fatigue", "Run"})), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Call of: Rec(Fat+Run+Acc) returned status = 1\n");
  EXPECT_EQ(actions(), std::vector<std::string>{"Fat+Run+Acc"});
  EXPECT_EQ(ui::LuItemFlagOk(item({"Fatigue", "Flagged"})), 1) << "flags are taken even on error";
  // The test callback that fails shows its action text as a warning.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(ui::LuItemActivate(0, item({"Fatigue", "Fail"})), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Action text: Fat+Fail+Acc\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Call of: CBKMsgErr(Fat+Fail+Acc) returned status = 1\n");
  // A name nobody registered: reported, an error, not journalled.
  ui::debugSwitches().header = 2;
  testing::internal::CaptureStdout();
  EXPECT_EQ(ui::LuItemActivate(0, item({"Fatigue", "Missing"})), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Calling: NOSUCHCBK(Fat+Mis+Acc)\nUnknown: NOSUCHCBK(Fat+Mis+Acc). Not installed.\n");
  testing::internal::CaptureStdout();
  EXPECT_EQ(ui::LuCbkCallByName("x", std::nullopt), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Calling: (NULL)(x)\nUnknown: (NULL)(x). Not installed.\n");
  ui::debugSwitches().header = 0;
  ui::LuJnlFlush(0, 1);
  EXPECT_EQ(read_all(dir.file("s.jnl")), opening);
  // Status -1 ends the program with code 0 after closing the journal.
  on("Fat+Run+Acc", [] { return -1; });
  try {
    ui::LuItemActivate(0, item({"Fatigue", "Run"}));
    ADD_FAILURE() << "the program did not end";
  } catch (const platform::sys::StopRequested& s) {
    EXPECT_EQ(s.code, 0);
  }
  EXPECT_FALSE(ui::LuJnlIsOpen());
  EXPECT_NE(read_all(dir.file("s.jnl")).find("Closed"), std::string::npos);
  // Any other status is done, but serves no chain.
  on("Fat+Bare", [] { return 0; });
  on("Fat+Acc", [] {
    ui::BfPutTxt("NextCallback", "Rec");
    return 7;
  });
  calls().clear();
  EXPECT_EQ(ui::LuItemActivate(0, item({"Fatigue", "Bare"})), 7);
  EXPECT_EQ(actions(), std::vector<std::string>{"Fat+Acc"});
}

TEST_F(Dispatch, NextCallbackChains) {
  ASSERT_EQ(ui::LuJnlOpenPath(dir.file("c.jnl"), "new"), 1);
  on("Fat+Run+Acc", [] {
    ui::BfPutTxt("NextCallback", "Rec");
    return 0;
  });
  // Without NextAction the item's own text; with it exactly that text.
  on("Fat+Bare+x", [] { return 0; });
  int round = 0;
  recorder().script["Fat+Run+Acc"] = [&] {
    if (++round == 1) {
      ui::BfPutTxt("NextCallback", "Rec");
      return 0;
    }
    if (round == 2) {
      ui::BfPutTxt("NextCallback", "Rec");
      ui::BfPutTxt("NextAction", "Y+Acc");
    }
    return 0;
  };
  on("Y+Acc", [] { return 1; });
  EXPECT_EQ(ui::LuItemActivate(0, item({"Fatigue", "Run"})), 1);
  EXPECT_EQ(actions(), (std::vector<std::string>{"Fat+Run+Acc", "Fat+Run+Acc", "Y+Acc"}));
  // The command was journalled after the first callback, before the chain.
  ui::LuJnlClose();
  EXPECT_NE(read_all(dir.file("c.jnl")).find("\nFATIGUE RUN\n"), std::string::npos);
}

TEST_F(Dispatch, StatesAndFlagsAndTheRedisplayTheyCause) {
  LuMenuItem* flagged = item({"Fatigue", "Flagged"});
  EXPECT_EQ(ui::LuItemFlagOk(flagged), 0);
  on("Fat+Run+Acc", [] {
    ui::LuSetAppFlagReq("Ready");
    ui::LuSetAppStateReq("Loaded");
    return 0;
  });
  ui::LuItemActivate(1, item({"Fatigue", "Run"}));
  EXPECT_EQ(ui::LuItemFlagOk(flagged), 1);
  EXPECT_EQ(redraws, 1);
  // The next callback sees them; a name no item tests is no redraw.
  on("Fat+Acc", [] {
    EXPECT_EQ(ui::BfGetTv1("CurAppFlag", 0).value_or("") + ui::BfGetTv1("CurAppState", 0).value_or(""),
              "ReadyLoaded");
    ui::LuSetAppFlagReq("Other");
    return 0;
  });
  ui::LuItemActivate(1, item({"Fatigue", "Bare"}));
  EXPECT_EQ(redraws, 1);
  // Set then cleared in one callback: cleared.
  on("Fat+Run+Acc", [] {
    ui::LuSetAppFlagReq("Ready");
    ui::LuClrAppFlagReq("Ready");
    EXPECT_EQ(ui::LuBufKeyDefined("SetAppFlag"), 0);
    return 0;
  });
  ui::LuItemActivate(1, item({"Fatigue", "Run"}));
  EXPECT_EQ(ui::LuItemFlagOk(flagged), 0);
  EXPECT_EQ(redraws, 2);
  // A callback that puts nothing changes nothing.
  recorder().script.clear();
  ui::LuItemActivate(1, item({"Fatigue", "Run"}));
  EXPECT_EQ(redraws, 2);
}

TEST_F(Dispatch, ValidationAndValuesAfterAnUpdate) {
  LuMenuItem* name = field("Name");
  LuMenuItem* factor = field("Factor");
  LuMenuItem* keep = field("Keep");
  name->status = "first";
  keep->status = "1.5";
  on("Fat+Chk+Upd", [] {
    ui::LuAiPutTxt("Name", "second");
    ui::LuAiPutRea("Keep", 9.0f);
    return 0;
  });
  EXPECT_EQ(ui::LuDialogUpdate(1, check), 0);
  EXPECT_EQ(calls().back(), (Call{"Fat+Chk+Upd", "Name=first;Keep=1.5;"}));
  EXPECT_EQ(name->status, "second");        // AppDef: taken back
  EXPECT_EQ(keep->status, "1.5");           // no AppDef: kept
  // The walk hands the validation state to the callback; what the callback
  // leaves under the validation key, or else under the Ident, decides it.
  EXPECT_EQ(factor->valid_state, -1);
  struct Case {
    std::function<void()> put;
    int32_t state;
  };
  const Case cases[] = {
      {[] { ui::LuValidatePut("Factor", 5); }, 5},
      {[] {}, 5},
      {[] {
         ui::LuBufDelete("LuValidate_Factor");
         ui::LuBufDelete("Factor");
       }, 0},
      {[] { ui::LuValidatePut("Factor", -1); }, -1},
      {[] {
         ui::LuBufDelete("LuValidate_Factor");
         ui::LuAiPutRea("Factor", 2.5f);
       }, -1},
  };
  for (const Case& c : cases) {
    on("Fat+Chk+Upd", [&] {
      c.put();
      return 0;
    });
    EXPECT_EQ(ui::LuDialogUpdate(1, check), 0);
    EXPECT_EQ(factor->valid_state, c.state);
  }
  EXPECT_EQ(factor->status, "2.5");  // valid and AppDef: taken back
  // An update that fails takes nothing back.
  on("Fat+Chk+Upd", [] {
    ui::LuAiPutTxt("Name", "third");
    return 1;
  });
  EXPECT_EQ(ui::LuDialogUpdate(1, check), 1);
  EXPECT_EQ(name->status, "second");
  // The undefined marker: an item without value reaches the callback as UND.
  name->status.reset();
  on("Fat+Chk+Upd", [] {
    EXPECT_EQ(ui::LuBufKeyType("Name"), "UND");
    EXPECT_EQ(ui::LuBufKeyType("Nothing"), std::nullopt);
    return 0;
  });
  ui::LuCbkUpdate(1, name);
}

TEST_F(Dispatch, ListFillOnActivationAndRefillWithUpdates) {
  on("Crv+Fil", [] {
    ui::LuAiPutTvc("Curves", {"B-curve", "A-curve"});
    return 0;
  });
  // Activating the dialog fills its list once and sets the list's flag.
  EXPECT_EQ(ui::LuItemActivate(1, check), 0);
  EXPECT_EQ(actions(), (std::vector<std::string>{"Crv+Fil", "Fat+Chk+Upd"}));
  EXPECT_EQ(ui::LuListFind(std::string("Curves"))->values, (ui::LuTextVec{"B-curve", "A-curve"}));
  EXPECT_EQ(vec_calls, 1);
  EXPECT_NE(std::find(ui::menuTree().app_flags.begin(), ui::menuTree().app_flags.end(), "Curves"),
            ui::menuTree().app_flags.end());
  calls().clear();
  ui::LuItemActivate(1, check);
  EXPECT_EQ(actions(), std::vector<std::string>{"Fat+Chk+Upd"});
  // A callback that makes the list refill and names the dialog to update
  // keeps its update: the requests are taken before the refill.
  check->window = 7;  // shown
  on("Fat+Run+Acc", [] {
    ui::LuAiPutInt("Curves", 1);
    ui::LuAiPutTvc("UpdateDialog", {"Check"});
    return 0;
  });
  on("Crv+Fil", [] { return 0; });  // refilled empty
  calls().clear();
  EXPECT_EQ(ui::LuItemActivate(1, item({"Fatigue", "Run"})), 0);
  EXPECT_EQ(actions(), (std::vector<std::string>{"Fat+Run+Acc", "Crv+Fil", "Fat+Chk+Upd"}));
  EXPECT_TRUE(ui::LuListFind(std::string("Curves"))->values.empty());
  EXPECT_EQ(std::find(ui::menuTree().app_flags.begin(), ui::menuTree().app_flags.end(), "Curves"),
            ui::menuTree().app_flags.end());
  // UpdateList refills after every successful accept; a failing fill is
  // reported with the list's label.
  on("Crv+Fil", [] { return 1; });
  calls().clear();
  testing::internal::CaptureStderr();
  ui::LuItemActivate(1, item({"Fatigue", "Refresh"}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "        LuCbkFill: Error returned from application call back : Curves\n");
  EXPECT_EQ(actions(), (std::vector<std::string>{"Fat+Ref+Acc", "Crv+Fil"}));
}

TEST_F(Dispatch, JournalFilenameAndReplacementText) {
  ASSERT_EQ(ui::LuJnlOpenPath(dir.file("a.jnl"), "new"), 1);
  const std::string second = dir.file("b.jnl");
  on("Fat+Run+Acc", [&] {
    ui::LuAiPutTxt("JnlFilename", second);
    ui::LuAiPutInt("JnlOverwrite", 1);
    return 0;
  });
  ui::LuItemActivate(0, item({"Fatigue", "Run"}));
  EXPECT_EQ(ui::LuJnlPath(), second);
  // The callback's own text replaces the item's command.
  on("Fat+Acc", [] {
    ui::LuAiPutTxt("JnlTextReplace", "RUN 'it''s'");
    return 0;
  });
  ui::LuItemActivate(0, item({"Fatigue", "Bare"}));
  ui::LuItemActivate(0, item({"Fatigue", "Quiet"}));  // Nolog
  ui::LuJnlClose();
  // The new file was opened by the callback, before its command was logged.
  EXPECT_EQ(read_all(dir.file("a.jnl")).find("FATIGUE"), std::string::npos);
  const std::string b = read_all(second);
  EXPECT_NE(b.find("\nFATIGUE RUN\n'RUN ''it''''s'''\n%%"), std::string::npos) << b;
  EXPECT_EQ(b.find("BARE"), std::string::npos) << b;
  EXPECT_EQ(b.find("QUIET"), std::string::npos) << b;
}

TEST_F(Dispatch, PickKeysAndHits) {
  ui::LuCbkInstall("CBKPCK", ui::kCbkInterface, &Rec);
  ui::menuTree().armed = field("Name");
  std::string seen;
  on("Fat+Chk+Pck", [&] {
    for (const char* k : {"PickIdent", "PickButton", "PickKeyboard", "PickMode"})
      seen += ui::BfGetTxt(k).value_or("?") + " ";
    seen += std::to_string(ui::BfGetInt("PickX")) + "," + std::to_string(ui::BfGetInt("PickY")) + ";";
    ui::LuAiPutTvc("PickHitValue", {"101", "102"});
    ui::LuAiPutTvc("PickHitDesc", {"Node 101"});  // not one per value: dropped
    return 0;
  });
  testing::internal::CaptureStdout();
  ui::LuGraPointPicked(3, 7, 20, 10, 1);
  ui::LuGraPointPicked(0, 2, 20, 10, 2);  // no window: ignored
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Picked: 101\n");
  EXPECT_EQ(seen, "Name Left None Graphics 10,20;");
  EXPECT_TRUE(ui::LuPickHitDescs().empty());
  // A pick whose callback gives no hits shows nothing.
  on("Fat+Chk+Pck", [&] {
    seen = ui::BfGetTxt("PickButton").value_or("?") + ui::BfGetTxt("PickKeyboard").value_or("?");
    return 0;
  });
  testing::internal::CaptureStdout();
  ui::LuGraPointPicked(3, 2, 1, 1, 2);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(seen, "MiddleShift");
  EXPECT_TRUE(ui::LuPickHitValues().empty());
  ui::menuTree().armed = nullptr;
  EXPECT_EQ(ui::LuCbkPick(), 1);
}

// The session that the golden journal and the replay test share: menu
// commands, a dialog accepted with awkward values, a Nolog command.
void scripted_session(const Menu& m, LuMenuItem* check) {
  ui::LuItemActivate(0, m.find({"Fatigue", "Run"}));
  ui::LuItemActivate(0, m.find({"Fatigue", "Quiet"}));
  auto set = [&](const char* label, const char* value) {
    LuMenuItem* i = m.find({"Fatigue", "Check", label});
    i->status = value;
  };
  set("Name", "it's a 'name'");
  set("Factor", "2.5");
  set("Keep", "1");
  set("Curve", "DNV C");
  ui::LuItemActivate(0, m.find({"Fatigue", "Check", "Go"}));
  set("Name", "a long name that carries this command past the seventy-eight columns");
  ui::LuItemActivate(0, m.find({"Fatigue", "Check", "Go"}));
  ui::LuItemActivate(0, m.find({"Fatigue", "Bare"}));
  (void)check;
}

TEST_F(Dispatch, JournalGoldenThroughTheDispatch) {
  ASSERT_EQ(ui::LuJnlOpenPath(dir.file("g.jnl"), "new"), 1);
  field("Factor")->valid_state = -1;
  scripted_session(m, check);
  ui::LuJnlClose();
  EXPECT_EQ(read_all(dir.file("g.jnl")), read_all(data_file("journal/dispatch.jnl")));
}

// The least reader a replay needs: comment lines are passed over, an
// indented line continues its command, quoted values keep their doubled
// apostrophes as one; the words walk the menu from the bar, the values go
// to the dialog's value items in order, and the last item is chosen as
// line mode chooses it (by program).
std::vector<std::string> journal_tokens(const std::string& command) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < command.size()) {
    if (command[i] == ' ') {
      ++i;
      continue;
    }
    std::string t;
    if (command[i] == '\'') {
      t = "'";
      for (++i; i < command.size(); ++i) {
        if (command[i] == '\'' && i + 1 < command.size() && command[i + 1] == '\'') {
          t += '\'';
          ++i;
        } else if (command[i] == '\'') {
          ++i;
          break;
        } else {
          t += command[i];
        }
      }
    } else {
      while (i < command.size() && command[i] != ' ') t += command[i++];
    }
    out.push_back(t);
  }
  return out;
}

void replay(const Menu& m, const std::string& journal) {
  std::vector<std::string> commands;
  std::istringstream in(journal);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '%') continue;
    if (line[0] == ' ' && !commands.empty())
      commands.back() += " " + line;
    else
      commands.push_back(line);
  }
  for (const std::string& c : commands) {
    LuMenuItem* at = m.bar;
    LuMenuItem* dialog = nullptr;
    std::vector<LuMenuItem*> inputs;
    std::size_t next = 0;
    for (const std::string& t : journal_tokens(c)) {
      if (dialog && next < inputs.size()) {
        inputs[next++]->status = t[0] == '\'' ? t.substr(1) : t;
        continue;
      }
      LuMenuItem* found = ui::LuItemFindChild(dialog ? dialog : at, t, false);
      ASSERT_NE(found, nullptr) << t << " in " << c;
      at = found;
      if (found->type == LuItemType::DialogBox) {
        dialog = found;
        for (LuMenuItem* i = found->first_child; i; i = i->next)
          if (!i->ident.empty() && ui::LuItemVisible(i)) inputs.push_back(i);
      }
    }
    ui::LuItemActivate(1, at);
  }
}

TEST_F(Dispatch, ReplayOfAJournalGivesTheSameCalls) {
  ASSERT_EQ(ui::LuJnlOpenPath(dir.file("r.jnl"), "new"), 1);
  field("Factor")->valid_state = -1;
  scripted_session(m, check);
  ui::LuJnlClose();
  const std::vector<Call> scripted = calls();
  ASSERT_EQ(scripted.size(), 5u);
  calls().clear();
  for (LuMenuItem* c = check->first_child; c; c = c->next) c->status.reset();
  replay(m, read_all(dir.file("r.jnl")));
  // The Nolog command is not in the journal, so the replay lacks it.
  std::vector<Call> expected = scripted;
  expected.erase(expected.begin() + 1);
  EXPECT_EQ(calls(), expected);
}

// An Exit button the user completes ends the program only after its own
// callback returned 0, with its command in the journal; another Exit button
// ends through the layer's exit item.
TEST_F(Dispatch, ExitButtonsRunTheirCallbackBeforeTheEnd) {
  LuMenuItem* main = ui::LuMenuItemNew(LuItemType::MainWindow, ui::LuMenuItemNew(LuItemType::Root, nullptr));
  ui::LuMenuSource src;
  src.file = data_file("menu/exits.mnu");
  Menu exits{ui::LuMenuReadSource(main, src).menubar};
  ASSERT_NE(exits.bar, nullptr);
  struct Case {
    const char* button;
    int32_t status;
    bool ends;
    std::vector<std::string> actions;
    const char* journal;
  } cases[] = {
      {"Exit", 0, true, {"Fil+Exi+Acc"}, "FILE EXIT\n"},
      {"Quit", 0, true, {"Fil+Qui+Acc", "Fil+Exi+Acc"}, "FILE QUIT\n"},
      {"Exit", 1, false, {"Fil+Exi+Acc"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button + std::string(" status ") + std::to_string(c.status));
    ASSERT_EQ(ui::LuJnlOpenPath(dir.file("x.jnl"), "new"), 1);
    calls().clear();
    recorder().script.clear();
    on(std::string("Fil+") + std::string(c.button).substr(0, 3) + "+Acc", [&] { return c.status; });
    bool ended = false;
    testing::internal::CaptureStderr();
    try {
      EXPECT_EQ(ui::LuItemActivate(0, exits.find({"File", c.button})), c.status);
    } catch (const platform::sys::StopRequested& s) {
      ended = true;
      EXPECT_EQ(s.code, 0);
    }
    testing::internal::GetCapturedStderr();
    ui::LuJnlClose();
    EXPECT_EQ(ended, c.ends);
    EXPECT_EQ(actions(), c.actions);
    std::string commands;
    std::istringstream in(read_all(dir.file("x.jnl")));
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] != '%') commands += line + "\n";
    EXPECT_EQ(commands, c.journal);
  }
  recorder().script.clear();
}

}  // namespace
