// Every dialog of the built-in menu description on the headless window
// system: opened as the menus open it and again after each radio choice,
// no two of its shown controls overlap and none reaches past the dialog's
// client area.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/line/line_test_support.h"
#include "frontend/line/linemode.h"
#include "frontend/win/wifields.h"
#include "frontend/win/winfront.h"
#include "frontend/win/wiwidgets.h"
#include "platform/sys/stop.h"
#include "platform/win/drive.h"
#include "ui/core/msgout.h"
#include "ui/dialog/dialogstack.h"
#include "ui/items/items.h"
#include "ui/menu/dispatch.h"
#include "ui/menulang/menuread.h"

namespace {

using namespace platform::win;
using ui::LuItemType;
using ui::LuMenuItem;

struct Shown {
  HWND window;
  RECT rect;  // in the dialog's client area
  std::string what;
};

std::vector<Shown> shown_controls(HWND dialog) {
  std::vector<Shown> out;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!IsWindowVisible(c)) continue;
    RECT r;
    GetWindowRect(c, &r);
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ScreenToClient(dialog, &a);
    ScreenToClient(dialog, &b);
    char text[128] = {};
    GetWindowText(c, text, sizeof text);
    std::ostringstream what;
    what << '"' << text << "\" (" << a.x << ',' << a.y << ' ' << b.x - a.x << 'x' << b.y - a.y << ')';
    out.push_back({c, RECT{a.x, a.y, b.x, b.y}, what.str()});
  }
  return out;
}

// The faults of the dialog's present state, one a line.
std::string layout_faults(HWND dialog) {
  std::ostringstream out;
  RECT client;
  GetClientRect(dialog, &client);
  const std::vector<Shown> shown = shown_controls(dialog);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const RECT& a = shown[i].rect;
    if (a.left < 0 || a.top < 0 || a.right > client.right || a.bottom > client.bottom)
      out << "  clipped: " << shown[i].what << " in " << client.right << 'x' << client.bottom << '\n';
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const RECT& b = shown[j].rect;
      if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
        out << "  overlap: " << shown[i].what << " / " << shown[j].what << '\n';
    }
  }
  return out.str();
}

void collect(LuMenuItem* item, LuItemType type, std::vector<LuMenuItem*>& out, bool into_dialogs) {
  for (LuMenuItem* c = item ? item->first_child : nullptr; c; c = c->next) {
    if (c->type == type) out.push_back(c);
    if (into_dialogs || c->type != LuItemType::DialogBox) collect(c, type, out, into_dialogs);
  }
}

// The radio buttons and option buttons of a dialog, each before the choices
// inside it, without those that open a dialog of their own.
void collect_choices(LuMenuItem* item, std::vector<LuMenuItem*>& out) {
  for (LuMenuItem* c = item ? item->first_child : nullptr; c; c = c->next) {
    if (c->type == LuItemType::DialogBox || c->type == LuItemType::AttDialogBox) continue;
    const bool opens = c->first_child && (c->first_child->type == LuItemType::DialogBox ||
                                          c->first_child->type == LuItemType::AttDialogBox);
    if (c->type == LuItemType::RadioButton || (c->type == LuItemType::OptionButton && !opens && !c->delete_flag))
      out.push_back(c);
    collect_choices(c, out);
  }
}

// Chooses a radio button or an option button as a click would.
void choose(LuMenuItem* b) {
  if (b->type == LuItemType::RadioButton)
    frontend::WiRadioChoose(b);
  else
    frontend::WiOptionChoose(b);
  drive::Pump();
}

// Whether a choice is shown for the user to take: a radio button shown, or
// an option button of a shown option menu.
bool offered(const LuMenuItem* b) {
  const LuMenuItem* at = b->type == LuItemType::RadioButton ? b : b->parent;
  return at && at->window && IsWindowVisible(static_cast<HWND>(at->window));
}

class BuiltinDialogs : public ::testing::Test {
 protected:
  LuMenuItem* root = nullptr;
  LuMenuItem* bar = nullptr;

  void SetUp() override {
    ui::set_interface_mode(ui::InterfaceMode::Windows);
    platform::sys::set_stop_handler(platform::sys::throw_stop_requested);
    frontend::testing_support::set_fixed_clock();
    frontend::install_front_ends();
    root = ui::LuMenuItemNew(LuItemType::Root, nullptr);
    LuMenuItem* main = ui::LuMenuItemNew(LuItemType::MainWindow, root);
    ::testing::internal::CaptureStdout();
    bar = ui::LuMenuReadSource(main, ui::LuMenuSource{}).menubar;
    ::testing::internal::GetCapturedStdout();
    ASSERT_NE(bar, nullptr);
    ui::LuItemTypesInstall(root);
    ui::LuDialogStackReset(bar);
    ui::LuCommandPrompt();
    frontend::wiMainState().root = root;
    SetDesktopSize(1280, 1024);
    frontend::WiAddToolbarPictures();
    frontend::WiStart({"KELDAR"});
    ui::LuMsgInit("KELDAR");
    frontend::WiWidgetSlotsInstall(root);
    if (frontend::wiMainState().main) ShowWindow(frontend::wiMainState().main, SW_SHOWNORMAL);
  }
  void TearDown() override { platform::sys::set_local_time_source({}); }

  // Opens every dialog of the description and calls check(window, label,
  // state) as it opens and after each choice offered in it is taken as a
  // click takes it: the enabled radio buttons, or with `every_choice` every
  // radio button and option button (the dialog shown again after it).
  void each_dialog_state(bool every_choice,
                         const std::function<void(HWND, const std::string&, const std::string&)>& check) {
    std::vector<LuMenuItem*> dialogs;
    collect(bar, LuItemType::DialogBox, dialogs, true);
    ASSERT_GT(dialogs.size(), 50u);
    int states = 0;
    for (LuMenuItem* d : dialogs) {
      frontend::WiDialogCreate(d);
      frontend::WiDialogShow(d);
      const HWND w = static_cast<HWND>(d->window);
      ASSERT_NE(w, HWND{0});
      const std::string title = ui::LuItemLabel(d).value_or("?");
      ++states;
      check(w, title, "as opened");
      std::vector<LuMenuItem*> choices;
      if (every_choice)
        collect_choices(d, choices);
      else
        collect(d, LuItemType::RadioButton, choices, false);
      for (LuMenuItem* b : choices) {
        if (every_choice ? !offered(b)
                         : !b->window || !IsWindowVisible(static_cast<HWND>(b->window)) ||
                               !IsWindowEnabled(static_cast<HWND>(b->window)))
          continue;
        choose(b);
        if (!IsWindowVisible(w)) continue;
        if (every_choice) frontend::WiDialogShow(d);
        ++states;
        check(w, title, "after \"" + ui::LuItemLabel(b).value_or("?") + "\"");
      }
      frontend::WiDialogHide(d);
    }
    EXPECT_GT(states, static_cast<int>(dialogs.size()));
  }
};

TEST_F(BuiltinDialogs, NoShownControlsOverlapOrAreClippedInAnyState) {
  std::string faults;
  each_dialog_state(false, [&](HWND w, const std::string& title, const std::string& state) {
    const std::string f = layout_faults(w);
    if (!f.empty()) faults += "dialog \"" + title + "\" " + state + ":\n" + f;
  });
  EXPECT_EQ(faults, "");
}

// The faults of what a dialog shows that no overlap reveals, one a line:
// a control too small to be used (a list box with no room for its lines
// beside its scroll bar), a label that stands for a choice or follows the
// last control of a choice's items and so labels nothing, and one group
// of inputs shown twice (two shown inputs under the same label).
std::string usability_faults(LuMenuItem* dialog) {
  std::ostringstream out;
  const int W = frontend::wiMainState().W;
  std::vector<LuMenuItem*> items;
  std::function<void(LuMenuItem*)> walk = [&](LuMenuItem* i) {
    for (LuMenuItem* c = i->first_child; c; c = c->next) {
      if (c->type == LuItemType::DialogBox || c->type == LuItemType::AttDialogBox) continue;
      items.push_back(c);
      walk(c);
    }
  };
  walk(dialog);
  auto shown = [](int64_t w) { return w && IsWindowVisible(static_cast<HWND>(w)); };
  auto size_of = [](int64_t w) {
    RECT r;
    GetWindowRect(static_cast<HWND>(w), &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
  };
  std::map<std::string, int> inputs_under;
  for (LuMenuItem* i : items) {
    const std::string label = ui::LuItemLabel(i).value_or("");
    if (shown(i->window)) {
      const SIZE z = size_of(i->window);
      const bool list = i->type == LuItemType::ListBox || i->type == LuItemType::MListBox;
      const int least = list ? GetSystemMetrics(SM_CXVSCROLL) + 3 * W : 4;
      if (z.cx < least || z.cy < 4)
        out << "  no room: \"" << label << "\" " << z.cx << "x" << z.cy << " (needs " << least << " wide)\n";
    }
    if (i->type == LuItemType::Label && shown(i->window) && i->parent &&
        (i->parent->type == LuItemType::RadioButton || i->parent->type == LuItemType::OptionButton)) {
      bool last = true;
      for (LuMenuItem* n = i->next; n; n = n->next)
        if (n->window || n->label_window) last = false;
      if (last) out << "  label of no control: \"" << label << "\" after the items of \""
                    << ui::LuItemLabel(i->parent).value_or("?") << "\"\n";
    }
    const bool input = i->type == LuItemType::ListBox || i->type == LuItemType::MListBox ||
                       i->type == LuItemType::InputField || i->type == LuItemType::OptionMenu;
    // The same input under the same headings (one of each point of a
    // hotspot is a field of its own under its point's heading).
    std::string path = label;
    for (const LuMenuItem* p = i->parent; p && p != dialog; p = p->parent)
      path = ui::LuItemLabel(p).value_or("") + " > " + path;
    if (input && shown(i->window) && !label.empty() && ++inputs_under[path] == 2)
      out << "  shown twice: the input \"" << path << "\"\n";
  }
  return out.str();
}

// On both screen sizes every dialog of the description, as it opens and in
// every branch of its choices, shows controls that can be used, labels that
// label a control, each group of inputs once, and no two controls one over
// the other.
TEST_F(BuiltinDialogs, EveryDialogShowsUsableControlsOnceAtBothScreenSizes) {
  struct Screen {
    int width, height;
  } screens[] = {{1280, 1024}, {1024, 768}};
  for (const Screen& screen : screens) {
    SetDesktopSize(screen.width, screen.height);
    std::vector<LuMenuItem*> dialogs;
    collect(bar, LuItemType::DialogBox, dialogs, true);
    std::string faults;
    each_dialog_state(true, [&](HWND w, const std::string& title, const std::string& state) {
      LuMenuItem* d = nullptr;
      for (LuMenuItem* c : dialogs)
        if (c->window && static_cast<HWND>(c->window) == w) d = c;
      const std::string f = (d ? usability_faults(d) : std::string("  not found\n")) + layout_faults(w);
      if (!f.empty()) faults += "dialog \"" + title + "\" " + state + ":\n" + f;
    });
    EXPECT_EQ(faults, "") << screen.width << "x" << screen.height;
  }
}

// On a 1024 by 768 screen every dialog of the description fits the screen
// as it opens and in every branch of its choices, and is at least as wide
// as its title.
TEST_F(BuiltinDialogs, EveryDialogFitsTheSmallScreenAndItsTitleInEveryBranch) {
  SetDesktopSize(1024, 768);
  std::string faults;
  each_dialog_state(true, [&](HWND w, const std::string&, const std::string& state) {
    RECT r;
    GetWindowRect(w, &r);
    const HDC dc = GetDC(w);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE t{};
    GetTextExtentPoint32(dc, GetWindowText(w), &t);
    ReleaseDC(w, dc);
    const bool too_wide = r.left < 0 || r.right > 1024;
    if (too_wide || r.top < 0 || r.bottom > 768 || r.right - r.left < t.cx) {
      std::ostringstream o;
      o << "dialog \"" << GetWindowText(w) << "\" " << state << ": " << r.right - r.left << "x" << r.bottom - r.top
        << " at " << r.left << "," << r.top << " (title " << t.cx << " wide)\n";
      faults += o.str();
    }
  });
  EXPECT_EQ(faults, "");
}

}  // namespace

namespace {

// The main window of the built-in description takes its whole menu bar in
// one row where the screen is wide enough, every title inside the window.
TEST_F(BuiltinDialogs, TheMainWindowFitsItsMenuBarInOneRow) {
  const HWND main = frontend::wiMainState().main;
  ASSERT_NE(main, HWND{0});
  frontend::WiToolbarCreate();
  frontend::WiFitMenuBar();
  const HMENU bar = GetMenu(main);
  const int n = GetMenuItemCount(bar);
  ASSERT_GT(n, 10);
  RECT window, first;
  GetWindowRect(main, &window);
  ASSERT_TRUE(GetMenuItemRect(main, bar, 0, &first));
  for (int k = 0; k < n; ++k) {
    RECT r;
    ASSERT_TRUE(GetMenuItemRect(main, bar, static_cast<UINT>(k), &r));
    EXPECT_EQ(r.top, first.top) << k;
    EXPECT_LE(r.right, window.right) << k;
  }
  EXPECT_LE(window.right, 1280);
}

}  // namespace

namespace {

bool meets(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The View dialog, which turns and zooms the graphics, opens clear of the
// docked graphics, under the menu bar and above the command input; where
// the user moves it, it stays when it opens again.
TEST_F(BuiltinDialogs, TheViewDialogOpensClearOfTheGraphicsAndStaysWhereTheUserMovesIt) {
  const HWND main = frontend::wiMainState().main;
  ASSERT_NE(main, HWND{0});
  frontend::WiToolbarCreate();
  // the command window shown, as its toolbar button shows it
  const HWND toggle = frontend::wiMainState().toggle;
  ASSERT_NE(toggle, HWND{0});
  SendMessage(main, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(toggle), BN_CLICKED), static_cast<LPARAM>(toggle));
  ASSERT_TRUE(frontend::wiMainState().input && IsWindowVisible(frontend::wiMainState().input));
  const HWND g = CreateWindowEx(0, "static", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, main, 0);
  SendMessage(main, WM_USER, static_cast<WPARAM>(g), 0);
  ASSERT_EQ(frontend::wiMainState().docked, g);
  std::vector<LuMenuItem*> dialogs;
  collect(bar, LuItemType::DialogBox, dialogs, true);
  LuMenuItem* view = nullptr;
  for (LuMenuItem* d : dialogs)
    if (d->graphics && d->top_label && *d->top_label == "View") view = d;
  ASSERT_NE(view, nullptr);
  // Laid out for the small screen, as the program lays it out there.
  SetDesktopSize(1024, 768);
  frontend::WiDialogCreate(view);
  const HWND w = static_cast<HWND>(view->window);
  auto check = [&](const char* where) {
    SCOPED_TRACE(where);
    frontend::WiDialogShow(view);
    RECT r, graphics, input, client_top, screen, m;
    GetWindowRect(w, &r);
    GetWindowRect(main, &m);
    GetWindowRect(g, &graphics);
    GetWindowRect(frontend::wiMainState().input, &input);
    GetWindowRect(GetDesktopWindow(), &screen);
    POINT top{0, 0};
    ClientToScreen(main, &top);
    client_top = RECT{m.left, m.top, m.right, top.y};  // the title and the menu bar
    EXPECT_FALSE(meets(r, graphics)) << r.left << ',' << r.top << ' ' << r.right << ',' << r.bottom;
    EXPECT_FALSE(meets(r, input)) << r.left << ',' << r.top << ' ' << r.right << ',' << r.bottom << " input at "
                                  << input.top;
    EXPECT_FALSE(meets(r, client_top));
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= screen.right && r.bottom <= screen.bottom);
    frontend::WiDialogHide(view);
  };
  for (const SIZE screen : {SIZE{1024, 768}, SIZE{1280, 1024}}) {
    SetDesktopSize(screen.cx, screen.cy);
    MoveWindow(main, 0, 0, screen.cx, screen.cy - 24, TRUE);
    check(screen.cx == 1280 ? "1280x1024, the main window as large as the screen" : "1024x768, the same");
  }
  MoveWindow(main, 0, 0, 760, 900, TRUE);
  check("1280x1024, room beside the main window");
  RECT r;
  GetWindowRect(w, &r);
  frontend::WiDialogHide(view);
  MoveWindow(w, 100, 120, r.right - r.left, r.bottom - r.top, TRUE);  // the user's place
  frontend::WiDialogShow(view);
  RECT again;
  GetWindowRect(w, &again);
  EXPECT_EQ(again.left, 100);
  EXPECT_EQ(again.top, 120);
  frontend::WiDialogHide(view);
}

// Where a dialog that works the graphics goes on the two screen sizes:
// beside the main window when there is room, else over the alternatives
// list right of the graphics (below the Print window shown there when the
// band has room, else at the band's bottom), else right of the graphics out
// onto the free screen, else over the output area below them, else at the
// band's top right.
TEST(GraphicsDialogSpot, BesideElseRightOfTheGraphicsElseBelowThemElseTheBandsTopRight) {
  struct Case {
    const char* name;
    RECT screen, main, graphics;
    int band_top, band_bottom;
    SIZE dialog;
    RECT want;
    RECT shown = {};  // the Print window
  } cases[] = {
      // The whole screen's main window, its Print window at the top of the
      // column right of the graphics.
      {"1280: in the column below the Print window", {0, 0, 1280, 1024}, {0, 0, 1280, 1024}, {12, 78, 819, 885}, 78,
       975, {327, 400}, {953, 456, 1280, 856}, {828, 78, 1280, 456}},
      {"1280: at the column's bottom, over the Print window's least", {0, 0, 1280, 1024}, {0, 0, 1280, 1024},
       {12, 78, 819, 885}, 78, 975, {327, 565}, {953, 410, 1280, 975}, {828, 78, 1280, 456}},
      {"1024: the Print window elsewhere", {0, 0, 1024, 768}, {0, 0, 1024, 768}, {12, 78, 563, 629}, 78, 720,
       {327, 565}, {697, 78, 1024, 643}, {0, 390, 584, 768}},
      {"1280: beside at the right", {0, 0, 1280, 1024}, {0, 0, 800, 700}, {7, 60, 507, 560}, 60, 650, {300, 500},
       {800, 0, 1100, 500}},
      {"1280: beside at the left", {0, 0, 1280, 1024}, {400, 10, 1200, 700}, {407, 60, 907, 560}, 60, 650, {300, 500},
       {100, 10, 400, 510}},
      {"1280: over the list", {0, 0, 1280, 1024}, {5, 0, 1275, 1000}, {12, 78, 812, 878}, 78, 950, {330, 640},
       {945, 78, 1275, 718}},
      {"1024: over the list", {0, 0, 1024, 768}, {0, 0, 1024, 744}, {7, 78, 567, 638}, 78, 700, {330, 600},
       {694, 78, 1024, 678}},
      {"1024: over the output area", {0, 0, 1024, 768}, {0, 0, 1024, 744}, {7, 78, 807, 400}, 78, 700, {330, 250},
       {694, 400, 1024, 650}},
      // A main window at the small screen's left edge: right of the
      // graphics, out onto the free screen beside the window.
      {"1024: right of the graphics, past the window", {0, 0, 1024, 768}, {0, 0, 740, 695}, {12, 78, 498, 565}, 78,
       640, {327, 567}, {498, 78, 825, 645}},
      {"1024: the band's top right", {0, 0, 1024, 768}, {0, 0, 1024, 744}, {7, 78, 807, 600}, 78, 700, {330, 600},
       {694, 78, 1024, 678}},
  };
  for (const Case& c : cases) {
    const RECT r =
        frontend::WiGraphicsDialogSpot(c.screen, c.main, c.graphics, c.band_top, c.band_bottom, c.dialog, c.shown);
    EXPECT_EQ(r.left, c.want.left) << c.name;
    EXPECT_EQ(r.top, c.want.top) << c.name;
    EXPECT_EQ(r.right, c.want.right) << c.name;
    EXPECT_EQ(r.bottom, c.want.bottom) << c.name;
  }
}

}  // namespace
