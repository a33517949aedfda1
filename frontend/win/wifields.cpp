// The widgets of labels, one-line input fields (numbers, names, file and
// directory names, free text, with the "..." browse button of file and
// directory fields) and multi-line text boxes.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "frontend/win/winfront.h"
#include "frontend/win/wifields.h"
#include "ui/core/msgout.h"
#include "ui/core/textutil.h"
#include "ui/help/help.h"
#include "ui/items/items.h"
#include "ui/menu/dispatch.h"
#include "ui/menulang/menuread.h"
#include "ui/sysenv/install.h"

namespace frontend {

using namespace platform::win;
using T = ui::LuItemType;

namespace {

// A null item and an item whose control was not created both give a null handle, so one test of
// the result covers both cases.
HWND hwnd(const LuMenuItem* i) { return i ? static_cast<HWND>(i->window) : HWND{0}; }
HWND label_hwnd(const LuMenuItem* i) { return i ? static_cast<HWND>(i->label_window) : HWND{0}; }
// Null when the item has no dialog above it or that dialog has no window yet. Both create
// functions below stop on it, since a child control needs a parent window.
HWND dialog_window(LuMenuItem* i) {
  LuMenuItem* d = ui::LuItemDialog(i);
  return d ? static_cast<HWND>(d->window) : HWND{0};
}

bool parent_is(const LuMenuItem* i, std::initializer_list<T> types) {
  return i && i->parent && std::find(types.begin(), types.end(), i->parent->type) != types.end();
}

// A window text that can't be read counts as empty, so callers need not tell a failed read from an
// emptied field.
std::string control_text(HWND w) { return wiwindowtext(w).value_or(""); }

// A text without its leading and trailing blanks.
std::string strip(std::string_view t) {
  // Only the space character counts: "  a b " has its first other character at 2 and its last at
  // 4, giving "a b". A text of spaces alone must return early, as there is no position to cut
  // from.
  const std::size_t a = t.find_first_not_of(' ');
  if (a == std::string_view::npos) return std::string();
  return std::string(t.substr(a, t.find_last_not_of(' ') - a + 1));
}

// Per-field state of the Windows side: the last text seen, the browse
// button and the linked directory field.
struct FieldState {
  LuMenuItem* field = nullptr;
  // Kept without leading and trailing blanks, so that typing a space at either end is no change.
  std::string last_seen;
  LuMenuItem* browse = nullptr;
  // The field that holds the folder of a file field; null when none is linked, and then the file
  // field holds folder and name together.
  LuMenuItem* directory = nullptr;
  // The text whose refusal the user has been told in a box, until the text
  // changes: the accept that reads it again refuses it without a second box.
  std::optional<std::string> told;
};
std::vector<FieldState>& field_states() {
  static std::vector<FieldState> s;
  return s;
}
// Finds the entry by the field's address and adds an empty one on the first call. The reference
// points into a vector, so it holds only until a call for a new field, which may move the entries;
// don't keep one over code that can reach another field.
FieldState& state_of(LuMenuItem* f) {
  for (FieldState& s : field_states())
    if (s.field == f) return s;
  field_states().push_back(FieldState{f, {}, nullptr, nullptr, std::nullopt});
  return field_states().back();
}

void show_pair(LuMenuItem* item) {
  const bool on = ui::LuItemSensitive(item) != 0;
  WiShowControl(label_hwnd(item), on);
  WiShowControl(hwnd(item), on);
}

void hide_pair(LuMenuItem* item) {
  if (item->window) ShowWindow(hwnd(item), SW_HIDE);
  if (item->label_window) ShowWindow(label_hwnd(item), SW_HIDE);
}

ui::LuPair pos_lab(const LuMenuItem* item) { return item->has_pos_lab ? item->pos_lab : ui::LuPair{1, 1}; }

// The text of a field as commit and read take it: a text field's whole
// text, else without leading and trailing blanks.
std::string field_text(LuMenuItem* f) {
  std::string t = control_text(hwnd(f));
  if (f->value_type != ui::kValueText) t = strip(t);
  return t;
}

bool blank(std::string_view t) { return ui::trimmed(t).empty(); }

// Visible widths in columns when the description gives none.
constexpr int kFieldWidth = 20, kTextEditWidth = 40;
int width_of(const LuMenuItem* i, int fallback) { return i->width > 0 ? i->width : fallback; }

// The flush at the end is what puts the message out, with the field's window as its owner. The box
// can take the focus and so bring a focus loss of the same field before this returns; callers must
// have cleared modified by then.
void report_error(LuMenuItem* f, const std::string& text, int32_t result) {
  ui::LuFieldTtyError(f, text, result);
  ui::LuMsgFlush(ui::kClassError, static_cast<ui::MessageOwner>(f->window));
}

}  // namespace

// ---------------------------------------------------------------------------
// Label

void WiLabelItemCreate(LuMenuItem* item) {
  // A label has no second control, so its handle goes into window and not into label_window as for
  // a field. The test lets create run again without a second window, while the children are gone
  // through each time.
  if (!item->window) {
    if (const HWND l = WiLabelCreate(item)) item->window = l;
  }
  ui::LuItemCreateChildren(item);
}

void WiLabelItemShow(LuMenuItem* item) {
  if (!ui::LuItemToShow(item)) {
    WiLabelItemHide(item);
    return;
  }
  ui::LuItemShowChildren(item);
  WiShowControl(hwnd(item), ui::LuItemSensitive(item) != 0);
}

void WiLabelItemHide(LuMenuItem* item) {
  ui::LuItemHideChildren(item);
  if (item->window) ShowWindow(hwnd(item), SW_HIDE);
}

void WiLabelItemRefresh(LuMenuItem* item) {
  const HWND w = hwnd(item);
  if (!w) return;
  const ui::LuText text = ui::LuItemLabel(item);
  // Emptied first and filled last: the move in between asks for no repaint, so the old text
  // doesn't stand at the new place or width.
  SetWindowText(w, "");
  const WiMainState& s = wiMainState();
  const ui::LuPair at = pos_lab(item);
  const std::string t = text.value_or("");
  // The larger of the measured width and one full cell for each character. With s.W = 8, a text of
  // 6 characters gets at least 48 pixels even if its proportional letters measure 35.
  const int width = std::max(witextwidth(t, w), static_cast<int>(t.size()) * s.W);
  MoveWindow(w, WiPixel(at.x, s.W), WiPixel(at.y, s.H), width, s.H, FALSE);
  SetWindowText(w, t);
}

// ---------------------------------------------------------------------------
// TextEdit

DWORD WiEditStyle(int width, int length, bool upper) {
  DWORD style = 0;
  // Equal width and length give no scrolling: 80 columns for 80 characters have room for all of
  // them, 10 columns for 80 don't.
  if (width < length) style |= ES_AUTOHSCROLL;
  if (upper) style |= ES_UPPERCASE;
  return style;
}

int WiTextEditHeight(int rows) {
  const WiMainState& s = wiMainState();
  // The fraction is cut off after the 6 extra pixels are added. With s.H = 16 and s.r = 1.25, five
  // rows give 5 * 16 * 1.25 + 6 = 106.
  return static_cast<int>(rows * s.H * s.r + 6);
}

void WiTextEditCreate(LuMenuItem* item) {
  if (item->window) return;
  const HWND d = dialog_window(item);
  if (!d) return;
  WiLabelCreate(item);
  // Without a position of its own the box goes 0.85 of a row below its label: a label at row 1
  // puts it at 1.85. The result is stored in the item, so that later users of pos_inp find the
  // same place.
  if (!item->has_pos_inp) {
    const ui::LuPair at = pos_lab(item);
    item->has_pos_inp = true;
    item->pos_inp = {at.x, at.y + 0.85f};
  }
  const WiMainState& s = wiMainState();
  const int rows = item->height > 0 ? item->height : 5;
  const int length = ui::LuTextEditLength(item);
  const int columns = width_of(item, kTextEditWidth);
  // The vertical scroll bar is added to the text width, so that it takes no columns away. With 40
  // columns, s.W = 8 and a bar of 17 pixels: 17 + 320 + 6 = 343.
  const int width = GetSystemMetrics(SM_CXVSCROLL) + columns * s.W + 6;
  // ES_WANTRETURN makes Return a line break in the box instead of a press of the dialog's default
  // button. WS_TABSTOP is left out, so Tab passes the box by.
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                      ES_AUTOVSCROLL | ES_WANTRETURN | WiEditStyle(columns, length, item->upper_case != 0);
  const HWND e = CreateWindowEx(0, "edit", "", style, WiPixel(item->pos_inp.x, s.W), WiPixel(item->pos_inp.y, s.H),
                                width, WiTextEditHeight(rows), d, static_cast<HMENU>(WiNextControlNumber()));
  if (!e) return;
  item->window = e;
  wisetsansfont(e);
  LuMenuItem* dialog = ui::LuItemDialog(item);
  WiEventRegister(dialog, kEvFocusGained, item, &WiTextEditFocusCbk);
  WiEventRegister(dialog, kEvF1, item, &WiHelpCbk);
  // Only F1 is taken from the control. Return must stay with it, or no new line could be typed.
  const UINT keys[] = {VK_F1};
  WiSubclassKeys(1, item, keys);
  ui::LuTextEditRec& r = ui::LuTextEditOf(item);
  // Defaults fill the box only while it has no lines; lines set before the dialog opened win. This
  // must come before the refresh, which writes these lines into the new control.
  if (r.lines.empty() && !item->defaults.empty()) r.lines = item->defaults;
  WiTextEditRefresh(item);
}

void WiTextEditFocusCbk(LuMenuItem* item) {
  if (WiCurrentEvent().kind != kEvFocusGained) return;
  WiChooseTransparentParent(item);
  WiClipboardTargetSet(item);
}

ui::LuTextVec WiTextEditLines(std::string_view text) {
  ui::LuTextVec lines;
  std::size_t at = 0;
  while (at < text.size()) {
    // "a\r\n\r\nb" runs so: a break at 1 gives "a" and the LF at 2 is stepped over; a break at 3
    // gives an absent line and the LF at 4 is stepped over; no further break, so "b" is the rest
    // and the loop ends.
    const std::size_t end = text.find_first_of("\r\n", at);
    const std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    lines.push_back(line.empty() ? ui::LuText{} : ui::LuText{std::string(line)});
    if (end == std::string_view::npos) break;
    at = end + 1;
    if (text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
  }
  // A break that ends the text closes its last line; it starts none.
  return lines;
}

std::string WiTextEditJoin(const ui::LuTextVec& lines) {
  std::string t;
  // Each line gets a break, the last one too. That keeps an absent last line: {"a", absent}
  // becomes "a" and two breaks, which WiTextEditLines splits into the same two lines. A present
  // but empty line is written like an absent one and reads back as absent.
  for (const ui::LuText& l : lines) {
    if (l) t += *l;
    t += "\r\n";
  }
  return t;
}

void WiTextEditRead(LuMenuItem* item) {
  // Without a control the stored lines stay as they are; reading an empty text here would wipe
  // them.
  if (!item->window) return;
  ui::LuTextEditOf(item).lines = WiTextEditLines(control_text(hwnd(item)));
}

void WiTextEditRefresh(LuMenuItem* item) {
  if (!item->window) return;
  SetWindowText(hwnd(item), WiTextEditJoin(ui::LuTextEditOf(item).lines));
}

void WiTextEditShow(LuMenuItem* item) {
  if (!ui::LuItemToShow(item)) {
    WiTextEditHide(item);
    return;
  }
  show_pair(item);
}

void WiTextEditHide(LuMenuItem* item) { hide_pair(item); }

// ---------------------------------------------------------------------------
// InputField

std::string WiFieldInitialText(const LuMenuItem* f) {
  // The value wins over the default when either flag is 1. Otherwise the first default is taken if
  // app_def is 0, and the value is the last resort. With value "kept" and default "given", both
  // flags 0 give "given". Only a default is put in upper case here; a value is returned as stored.
  if (f->status && (f->app_def == 1 || f->last_as_def == 1)) return *f->status;
  if (!f->defaults.empty() && f->app_def == 0) {
    std::string t = f->defaults.front().value_or("");
    if (f->upper_case) t = ui::LuStrUpper(t).value_or(t);
    return t;
  }
  return f->status.value_or("");
}

void WiFieldCreate(LuMenuItem* f) {
  if (f->window) return;
  LuMenuItem* dialog = ui::LuItemDialog(f);
  const HWND d = dialog_window(f);
  if (!d) return;
  // The second name in ident is the pattern by which the directory field is looked up in the
  // dialog.
  FieldState& st = state_of(f);
  if (f->value_type == ui::kValueFilename && f->ident.size() > 1 && f->ident[1])
    st.directory = ui::LuItemFindByPattern(*f->ident[1], dialog);
  // A field linked to itself would have its text joined twice in the browse handler and then be
  // overwritten by the folder, so such a link is dropped.
  if (st.directory == f) st.directory = nullptr;
  WiLabelCreate(f);
  const WiMainState& s = wiMainState();
  if (!f->has_pos_inp) {
    // The input starts three columns after the label's last character: a label of 5 characters at
    // column 1 puts it at 1 + 5 + 3 = 9, in the label's row.
    const ui::LuPair at = pos_lab(f);
    const ui::LuText l = ui::LuItemLabel(f);
    f->has_pos_inp = true;
    f->pos_inp = {at.x + static_cast<float>(l ? l->size() : 0) + 3.0f, at.y};
  }
  const int length = ui::LuFieldLength(f);
  const int columns = width_of(f, kFieldWidth);
  // WS_VISIBLE is left out, so the field stays unseen until WiFieldShow.
  const DWORD style = WS_CHILD | WS_BORDER | WS_GROUP | WS_TABSTOP | WiEditStyle(columns, length, f->upper_case != 0);
  const HWND e = CreateWindowEx(0, "edit", "", style, WiPixel(f->pos_inp.x, s.W), WiPixel(f->pos_inp.y, s.H),
                                columns * s.W + 6, static_cast<int>(s.H * s.r + 6), d,
                                static_cast<HMENU>(WiNextControlNumber()));
  if (!e) return;
  f->window = e;
  wisetfixedfont(e);
  // The first text and last_seen are set before the handlers are registered. In the other order
  // the change raised by SetWindowText would reach WiFieldEventCbk with an empty last_seen and
  // could mark an untouched field as modified.
  const std::string initial = WiFieldInitialText(f);
  SetWindowText(e, initial);
  st.last_seen = strip(initial);
  for (const int32_t kind : {kEvFocusGained, kEvTextChanged, kEvFocusLost, kEvReturn})
    WiEventRegister(dialog, kind, f, &WiFieldEventCbk);
  WiEventRegister(dialog, kEvF1, f, &WiHelpCbk);
  const UINT keys[] = {VK_RETURN, VK_F1};
  WiSubclassKeys(2, f, keys);
  if ((f->value_type == ui::kValueFilename || f->value_type == ui::kValueDirname) && f->select) {
    // The button is made under the field, and WiFieldBrowseCbk gets back to the field through the
    // button's parent. It stands two columns after the input: one at column 9 with 20 columns puts
    // it at 31.
    LuMenuItem* b = ui::LuMenuItemNewInherit(0, static_cast<int32_t>(T::PushButton), f);
    if (b) {
      b->has_pos_lab = true;
      b->pos_lab = {f->pos_inp.x + static_cast<float>(columns) + 2.0f, f->pos_inp.y};
      b->ident = {"FILS"};
      b->label = {"..."};
      b->tip = f->value_type == ui::kValueDirname ? "Browse for directory" : "Browse for file";
      b->no_log = 1;
      st.browse = b;
      WiItemSlotsInstall(b);
      if (b->ops.create) b->ops.create(b);
      WiEventRegister(dialog, kEvClick, b, &WiFieldBrowseCbk);
    }
  }
}

namespace {

// In the start-up dialog the status follows the typed prefix and name as it
// follows a chosen file: Old while the file is there (with the extension of
// the dialog's file type, in either case), else New.
void startup_status_follows(const LuMenuItem* f) {
  // Runs at each text change of each field, so it leaves early unless the start-up dialog is up
  // and f is one of the two fields that make up the file name.
  const ui::LuJnlDbsModel& m = ui::jnlDbsModel();
  if (!wiMainState().startup_dialog || !m.dialog || !m.dialog->window || !m.name || !m.prefix) return;
  if (f != m.name && f != m.prefix) return;
  const std::string name = strip(control_text(hwnd(m.name)));
  // With no name typed or no pattern to take the extension from, the status stays as it was.
  if (name.empty() || m.name->type_patterns.empty() || !m.name->type_patterns.front()) return;
  std::string ext = *m.name->type_patterns.front();  // "*.mod"
  if (ext.rfind("*", 0) == 0) ext.erase(0, 1);
  // Prefix and name are joined with nothing between them, so the prefix must end in its own
  // separator: "/work/" and "deck" with ".mod" look for "/work/deck.mod" and "/work/deck.MOD".
  const std::string file = strip(control_text(hwnd(m.prefix))) + name;
  std::string upper = ext, lower = ext;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool there = ui::LuFileAccess(file + lower, "r") || ui::LuFileAccess(file + upper, "r");
  ui::LuJnlDbsSetStatus(there ? "Old" : "New");
}

}  // namespace

void WiStartupStatusFollowsName() { startup_status_follows(ui::jnlDbsModel().name); }

void WiFieldEventCbk(LuMenuItem* f) {
  FieldState& st = state_of(f);
  switch (WiCurrentEvent().kind) {
    case kEvReturn: WiFieldCommit(f, false); break;
    case kEvTextChanged: {
      startup_status_follows(f);
      const std::string t = strip(control_text(hwnd(f)));
      // An upper-case field shows typed letters as capitals, so its text may differ from a stored
      // value in case alone; that is no change.
      auto same = [&](std::string_view a, std::string_view b) {
        return f->upper_case ? ui::LuStrEqualNoCase(a, b) : a == b;
      };
      // Only a text that differs from both the last one seen and the stored value marks the field.
      // With the value "12", deleting the 2 sets modified; typing it again doesn't clear the mark,
      // so the next commit still parses "12".
      if (!same(t, st.last_seen) && !(f->status && same(t, *f->status))) f->modified = 1;
      if (!same(t, st.last_seen)) st.told.reset();
      // Must follow both comparisons above, which need the text from before this change.
      st.last_seen = t;
      WiInputErrorFlag() = false;
      break;
    }
    case kEvFocusGained:
      WiChooseTransparentParent(f);
      WiInputErrorFlag() = false;
      if (f->cbk_pck) ui::LuPickArm(f);
      WiClipboardTargetSet(f);
      break;
    case kEvFocusLost: WiFieldCommit(f, true); break;
    default: break;
  }
}

void WiFieldCommit(LuMenuItem* f, bool focus_lost) {
  // The mark is set only by a text change, so a second focus loss, or a Return after a commit,
  // does nothing until the user types again.
  if (!f->modified) return;
  // Taken as committed before anything is said: the box of a refusal takes
  // the focus from the field, and that loss must not commit it again.
  f->modified = 0;
  const std::string t = field_text(f);
  const int32_t result = ui::LuFieldParse(f, t);
  if (result != 1) {
    // Emptying a field and leaving it is silent, whatever the parse says; Return on the same blank
    // text is an explicit entry and gets the message.
    if (!(focus_lost && blank(t))) {
      report_error(f, t, result);
      state_of(f).told = t;
    }
    // A result of -3 is reported like the others, yet the field is activated as if the text had
    // been taken, and no error flag is set.
    if (result == -3) {
      ui::LuItemActivate(0, f);
    } else if (!parent_is(f, {T::Matrix, T::PFListBox})) {
      // The field keeps the focus with its error, its text kept and selected
      // for the correction; the next accept is refused.
      if (!(focus_lost && blank(t))) {
        WiInputErrorFlag() = true;
        // The focus is fetched back only if it went to another control under the same top-level
        // window; gone to another window, it is left alone. GetKeyState is negative while the
        // mouse button is down, so a value of 0 or more means the focus didn't move by a press.
        const HWND field = hwnd(f);
        const HWND dialog = field ? GetAncestor(field, GA_ROOT) : HWND{0};
        // Moved away by the keyboard, the focus comes back; a field the
        // user pressed with the mouse keeps it, so that what is typed
        // there goes where the user put it.
        if (focus_lost && dialog && IsWindowVisible(dialog) && IsChild(dialog, GetFocus()) &&
            GetKeyState(static_cast<int>(VK_LBUTTON)) >= 0) {
          SetFocus(field);
          SendMessage(field, EM_SETSEL, 0, -1);
        }
      }
    }
  } else if (!t.empty()) {
    ui::LuItemActivate(0, f);
  }
}

void WiFieldRead(LuMenuItem* f) {
  if (!f->window) return;
  std::string t = field_text(f);
  if (t.size() >= 2 && t.compare(t.size() - 2, 2, "\r\n") == 0) t.resize(t.size() - 2);
  // A blank entry becomes an empty name for file and directory fields and an absent value for
  // numbers and names. A free text field keeps its blanks as its value.
  ui::LuText value{t};
  if (blank(t) && f->value_type != ui::kValueText) {
    if (f->value_type == ui::kValueFilename || f->value_type == ui::kValueDirname)
      value = std::string();
    else
      value = std::nullopt;
  }
  // An absent value that fails the parse is no refusal here: nothing is said and the status simply
  // becomes absent. A present text is reported only if the item lies on the chosen path; elsewhere
  // it is dropped in silence.
  const int32_t result = ui::LuFieldParse(f, value);
  if (result != 1 && value) {
    if (ui::LuItemOnChosenPath(f)) {
      // Refused here once: the Return whose press accepted the dialog
      // commits the field on its release, and says nothing again.
      f->modified = 0;
      // Told already (the focus loss of a press on OK, or Tab, committed it):
      // the same refusal, no second box; a beep says the accept is refused
      // (a text only cut to its length is taken).
      FieldState& st = state_of(f);
      if (st.told && *st.told == t) {
        if (result != -3) {
          MessageBeep(MB_ICONHAND);
          WiRefusalToldFlag() = true;
        }
      } else {
        report_error(f, t, result);
        st.told = t;
      }
      if (result != -3) {
        // The focus back on the field (after the box) first: its gain
        // would clear the refusal. The refused text is selected for the
        // correction, as a refusal on the focus loss leaves it.
        SetFocus(hwnd(f));
        SendMessage(hwnd(f), EM_SETSEL, 0, -1);
        WiInputErrorFlag() = true;
      }
    }
    // A refused text never reaches the status, which becomes absent; the control still shows what
    // was typed. With -3 the value is kept.
    if (result != -3) value = std::nullopt;
  }
  f->status = value;
}

void WiFieldRefresh(LuMenuItem* f) {
  if (!f->window) return;
  SetWindowText(hwnd(f), f->status && !blank(*f->status) ? *f->status : std::string());
}

void WiFieldShow(LuMenuItem* f) {
  if (!ui::LuItemToShow(f)) {
    WiFieldHide(f);
    return;
  }
  show_pair(f);
  // The button follows the field: it takes over the field's sensitivity before it is shown, so the
  // two can't differ.
  if (LuMenuItem* b = state_of(f).browse) {
    ui::LuItemCopySensitivity(b, f);
    if (b->ops.show) b->ops.show(b);
  }
}

void WiFieldHide(LuMenuItem* f) {
  hide_pair(f);
  if (LuMenuItem* b = state_of(f).browse; b && b->ops.hide) b->ops.hide(b);
}

LuMenuItem* WiFieldBrowseButton(LuMenuItem* f) { return state_of(f).browse; }
LuMenuItem* WiFieldDirectoryField(LuMenuItem* f) { return state_of(f).directory; }

// ---------------------------------------------------------------------------
// Browse button

WiPathParts WiSplitPath(std::string_view path) {
  // The last separator of either kind cuts the path, so "C:\work/mixed\deck" gives the folder
  // "C:\work/mixed\" and the name "deck".
  const std::size_t cut = path.find_last_of("/\\");
  WiPathParts p;
  if (cut != std::string_view::npos) {
    p.folder = std::string(path.substr(0, cut + 1));
    path.remove_prefix(cut + 1);
  }
  // Looked for after the folder is cut off, so the dot in "/a.b/deck" starts no extension. Only
  // the last dot counts: "a.b.mod" has the stem "a.b".
  const std::size_t dot = path.rfind('.');
  p.stem = std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
  p.name = std::string(path);
  return p;
}

WiBrowseFilter WiFieldBrowseFilter(const ui::LuTextVec& type, bool upper) {
  WiBrowseFilter f;
  std::size_t i = 0;
  if (!type.empty() && type[0] && ui::LuStrEqualNoCase(*type[0], "OLD")) {
    f.must_exist = true;
    i = 1;
  }
  bool first = true;
  // Traced with OLD, "*.jnl", "Journal files": i starts at 1 and the one pair adds "Journal
  // files|*.jnl|". A pattern without a description describes itself, in the case it was given, as
  // the upper case is applied only afterwards.
  for (; i < type.size(); i += 2) {
    std::string pattern = type[i].value_or("");
    const std::string description = i + 1 < type.size() && type[i + 1] ? *type[i + 1] : pattern;
    if (upper) pattern = ui::LuStrUpper(pattern).value_or(pattern);
    f.filter += description + "|" + pattern + "|";
    // Three to five characters leave one to three after "*."; the search for a second star keeps
    // "*.*" from giving "*" as the extension. Later pairs are not looked at, even if the first
    // gives none.
    if (first && pattern.size() >= 3 && pattern.size() <= 5 && pattern.compare(0, 2, "*.") == 0 &&
        pattern.find('*', 2) == std::string::npos)
      f.extension = pattern.substr(2);
    first = false;
  }
  return f;
}

std::string WiBareInWorkingDirectory(std::string_view chosen, const std::string& working) {
  const WiPathParts p = WiSplitPath(chosen);
  if (p.folder.empty()) return std::string(chosen);
  std::error_code ec;
  // Both folders are brought to one form before they are compared, so "/work/./" matches "/work".
  // The weak form also takes folders that don't exist. On an error the chosen path is returned
  // whole.
  const auto a = std::filesystem::weakly_canonical(std::filesystem::path(WiSlashes(p.folder)), ec);
  const auto b = std::filesystem::weakly_canonical(std::filesystem::path(working), ec);
  if (!ec && a == b) return p.name;
  return std::string(chosen);
}

void WiFieldBrowseCbk(LuMenuItem* button) {
  LuMenuItem* f = button ? button->parent : nullptr;
  if (!f || f->type != T::InputField) return;
  FieldState& st = state_of(f);
  LuMenuItem* d = st.directory;
  const std::string own = strip(control_text(hwnd(f)));
  // With a linked directory field the two texts make one path: "/work/" and "deck" start the
  // chooser in "/work/" with "deck" proposed. Without any folder it starts in the working
  // directory.
  const std::string joined = d ? strip(control_text(hwnd(d))) + own : own;
  const WiPathParts parts = WiSplitPath(joined);
  std::error_code ec;
  const std::string working = std::filesystem::current_path(ec).string();
  const std::string folder = parts.folder.empty() ? working : parts.folder;
  const ui::LuText title = f->top_label ? f->top_label : ui::LuItemLabel(f);
  const HWND owner = dialog_window(f);
  if (f->value_type == ui::kValueDirname) {
    SetWindowText(hwnd(f), wifolderchoose(title.value_or(""), folder, owner));
    return;
  }
  const WiBrowseFilter filter = WiFieldBrowseFilter(f->type_patterns, f->upper_case != 0);
  const WiFileChoice c =
      wifilechoose(title.value_or(""), folder, owner,
                   filter.filter.empty() ? std::nullopt : std::optional<std::string_view>(filter.filter), parts.stem,
                   filter.extension.empty() ? std::nullopt : std::optional<std::string_view>(filter.extension),
                   filter.must_exist);
  if (!c.path) {
    // No choice empties a field that stands alone, while a field with a linked directory keeps
    // both texts.
    if (!d) SetWindowText(hwnd(f), "");
    return;
  }
  const std::string chosen = WiBareInWorkingDirectory(*c.path, working);
  if (!d) {
    SetWindowText(hwnd(f), chosen);
    return;
  }
  // A file in the working directory comes here as a bare name, so its folder is empty and the
  // directory field is cleared. The name field gets the stem alone: "deck..mod" has the stem
  // "deck.", whose last dot is dropped too.
  const WiPathParts p = WiSplitPath(chosen);
  std::string stem = p.stem;
  if (!stem.empty() && stem.back() == '.') stem.pop_back();
  SetWindowText(hwnd(f), stem);
  SetWindowText(hwnd(d), p.folder);
  // Set after both texts: between the two writes the new name stands beside the old folder, and a
  // status taken then could be that of another file. Here the whole chosen path decides.
  if (ui::jnlDbsModel().dialog && ui::jnlDbsModel().dialog->window && wiMainState().startup_dialog)
    ui::LuJnlDbsSetStatus(ui::LuFileAccess(chosen, "rw") ? "Old" : "New");
}

// ---------------------------------------------------------------------------
// Help

void WiFieldHelp(LuMenuItem* f) {
  const bool in_pflist = parent_is(f, {T::PFListBox});
  ui::LuFieldTtyHelp(f, !in_pflist, false);
  for (const char* line : {"Click on the field to activate it, or navigate through the dialog box",
                           "using the UpArrow, DownArrow, Tab and ShiftTab. When inside the field,",
                           "edit the field using the keyboard and/or the mouse. "})
    ui::LuMsgAdd(std::string("\n     ") + line);
  ui::LuMsgAdd("\n");
  // Inside a Matrix or PFListBox the sentence on Return is left out, and in a PFListBox a plain
  // line break takes the place of the closing banner. The text is only gathered here; nothing in
  // this function flushes it.
  if (!in_pflist && !parent_is(f, {T::Matrix})) {
    ui::LuMsgAdd("     If you type <Return>, you will activate the default pushbutton.");
    ui::LuMsgAdd("\n");
  }
  if (in_pflist)
    ui::LuMsgAdd("\n");
  else
    ui::LuMsgBanner(std::nullopt);
}

// False means that no text was added and the caller has to find the help elsewhere, as for a field
// inside a ListBox or MListBox.
bool WiFieldHelpText(LuMenuItem* item) {
  if (!item || item->type != T::InputField || parent_is(item, {T::ListBox, T::MListBox})) return false;
  WiFieldHelp(item);
  return true;
}

// ---------------------------------------------------------------------------
// Slots

bool WiFieldWidgetsInstall(LuMenuItem* item) {
  ui::LuItemOps& o = item->ops;
  switch (item->type) {
    case T::Label:
      // A label has nothing the user can change, so there is nothing to read back.
      o.read_control = nullptr;
      o.write_control = &WiLabelItemRefresh;
      o.create = &WiLabelItemCreate;
      o.show = &WiLabelItemShow;
      o.hide = &WiLabelItemHide;
      return true;
    case T::InputField:
      o.read_control = &WiFieldRead;
      o.write_control = &WiFieldRefresh;
      o.create = &WiFieldCreate;
      o.show = &WiFieldShow;
      o.hide = &WiFieldHide;
      return true;
    case T::TextEdit:
      o.read_control = &WiTextEditRead;
      o.write_control = &WiTextEditRefresh;
      o.create = &WiTextEditCreate;
      o.show = &WiTextEditShow;
      o.hide = &WiTextEditHide;
      return true;
    // Other types keep the operations they have, and false tells the caller that none were set.
    default: return false;
  }
}

}  // namespace frontend
