#pragma once
// The Windows front end: the main window with its toolbar, output area and
// command window, the message loop, the dialog frames of the DialogBox
// items and the busy-message window, the text windows (the print window)
// with their hardcopy, and the small shared services (choosers, printer
// set-up, fonts, screen, message boxes). It runs on our own window system
// (platform/win), on an X11 screen or headless from an event script.
//
// It uses ui/, base/msg, platform/ (sys/, win/) and line mode's exit
// routines (frontend/line).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/win.h"
#include "ui/core/startup.h"
#include "ui/menu/menuitem.h"

namespace frontend {

using ui::LuMenuItem;
namespace pw = platform::win;

// ---------------------------------------------------------------------------
// Main window state, layout units and control numbers

struct WiGraphicsWindow {
  pw::HWND window = 0;
  pw::WNDPROC previous = nullptr;
  pw::HWND tooltip = 0;
  pw::POINT down{};
  int down_code = 0;
};

struct WiMainState {
  LuMenuItem* root = nullptr;  // the menu tree's Root item
  pw::HWND main = 0;
  int W = 7, H = 21;  // column width, row height
  double r = 0.6;     // line ratio
  int frame_w = 10, frame_h = 24;
  int control_counter = 10000;
  pw::HWND output = 0;
  pw::HWND docked = 0;
  // The main window's rectangle as the program last set it: another one is
  // the user's, which the docking keeps.
  pw::RECT placed{0, 0, 0, 0};
  pw::HWND clip_target = 0;
  LuMenuItem* clip_item = nullptr;
  bool command_window = false;
  bool startup_dialog = false;
  std::string command_folder;
  pw::HCURSOR arrow = 0, wait = 0;
  pw::HICON icon = 0;
  bool class_registered = false;
  std::string title;  // the program title
  std::optional<std::string> module;  // the module name of the start-up information
  // Toolbar.
  pw::HWND toggle = 0, status = 0, read = 0, close = 0, cut = 0, copy = 0, paste = 0;
  int bw = 0, bh = 0;
  bool bitmap_size_known = false;
  pw::HWND tooltip = 0;
  // Command window.
  pw::HWND prompt = 0, input = 0, list = 0;
  pw::HWND buttons[8] = {};
  std::vector<std::string> alternatives;
  int LW = 0, LH = 0, BW = 0, BH = 0, E = 0, P = 0;
  pw::RECT output_rect{}, input_rect{};
  bool file_open_at_layout = false;
  // Printed output written to the print window during the command.
  bool keep_focus = false;
  // A line of the command window (or its list or buttons) is being run.
  bool command_running = false;
  std::vector<WiGraphicsWindow> graphics;
};
WiMainState& wiMainState();

// The MainWindow item (the Root item's first child) and its MenuBar.
LuMenuItem* WiMainWindowItem();
LuMenuItem* WiMenuBarItem();

// Fixed control numbers of the main window.
enum : int {
  kIdToggle = 979, kIdStatus = 980, kIdReadFile = 981, kIdCloseFile = 982,
  kIdFirstButton = 983, kIdPrompt = 991, kIdInput = 992, kIdCut = 993, kIdCopy = 994, kIdPaste = 995,
};
// The alternatives list has no fixed number; it takes one from the counter.

// The next control number of the run (10001 first).
int WiNextControlNumber();
// A position in layout units as pixels: truncate(unit × value), at least 1.
int WiPixel(double value, int unit);
pw::POINT WiPixelPoint(double x, double y);

// ---------------------------------------------------------------------------
// Event registry and dispatch, key hooks, showing and sizing

enum WiEventKind : int32_t {
  kEvClick = 1, kEvDoubleClick = 2, kEvF1 = 3, kEvReturn = 4, kEvTextChanged = 5,
  kEvSelChanged = 6, kEvFocusGained = 7, kEvFocusLost = 8, kEvOwnerDraw = 9,
};
using WiEventHandler = void (*)(LuMenuItem* item);
struct WiEventContext {
  pw::UINT message = 0;
  pw::HWND dialog = 0;
  pw::WPARAM wparam = 0;
  pw::LPARAM lparam = 0;
  int32_t kind = 0;
  int result = 1;
};
const WiEventContext& WiCurrentEvent();
void WiSetEventResult(int result);
// Adds, replaces or (no handler) removes the entry of (dialog's window, kind, item).
void WiEventRegister(LuMenuItem* dialog, int32_t kind, LuMenuItem* item, WiEventHandler handler);
// The first matching entry's handler runs; its result word, 0 when none matched.
int WiEventDispatch(pw::LPARAM control, pw::HWND dialog, pw::UINT message, pw::WPARAM wparam);
// Hooks the listed keys of an item's control (F1, Return).
void WiSubclassKeys(int count, LuMenuItem* item, const pw::UINT* keys);
void WiShowControl(pw::HWND window, bool enabled);
// The answer to a control-colour message: light grey behind the system's
// window-text colour; returns the light-grey brush.
pw::LRESULT WiControlColours(pw::WPARAM dc);
void WiResetShownExtent();
pw::RECT WiShownExtent();
void WiFitDialog(LuMenuItem* dialog);
pw::RECT WiItemRect(LuMenuItem* item);
void WiOpenDialogListSet(LuMenuItem* item, bool on);
const std::vector<LuMenuItem*>& WiOpenDialogList();

// ---------------------------------------------------------------------------
// Widget slots: the Windows operations of each item type

// A family's installer puts the Windows operations of its item types into
// an item's slots (read_control, write_control, redisplay_list, create,
// show, hide) and answers whether the type was one of its own. A slot the
// type does not use is left as it is.
using WiSlotInstaller = bool (*)(LuMenuItem* item);
// A family's built-in help text: appends the text for the item's widget
// kind to the pending message and answers whether the item was its own.
using WiHelpText = bool (*)(LuMenuItem* item);
// A family's opener: opens the item (an AttDialogBox) and answers whether
// it was its own.
using WiOpener = bool (*)(LuMenuItem* item);
struct WiWidgetFamily {
  WiSlotInstaller install = nullptr;
  WiHelpText help = nullptr;
  WiOpener open = nullptr;
};
// The families of the front end, in the order they are asked.
const std::vector<WiWidgetFamily>& WiWidgetFamilies();
// Fills one item's slots through the first family that knows its type;
// false when none does.
bool WiItemSlotsInstall(LuMenuItem* item);
// The same for every item of the tree below `root`, `root` included.
void WiWidgetSlotsInstall(LuMenuItem* root);
// The families of this part of the front end: the dialog frame (DialogBox),
// the fields (Label, InputField, TextEdit) and the choices (OptionMenu,
// OptionButton, RadioBox, RadioButton, ToggleButton).
bool WiDialogSlotsInstall(LuMenuItem* item);
bool WiFieldWidgetsInstall(LuMenuItem* item);
bool WiFieldHelpText(LuMenuItem* item);
bool WiChoiceWidgetsInstall(LuMenuItem* item);

// The create operation of the items whose controls are their children's.
void WiCreateChildren(LuMenuItem* item);

// The input-error flag: a field that refused its value sets it; the next
// accept of the dialog is refused once and clears it; a field that gains
// the focus or changes clears it.
bool& WiInputErrorFlag();
// Set by a field's read that refused again a value whose refusal the user
// was already told in a box: the accept then says nothing more.
bool& WiRefusalToldFlag();

// The default push button of a dialog or attached dialog box.
void WiButtonMakeDefault(LuMenuItem* button);
void WiDefaultButtonEnable(LuMenuItem* item, bool on);
void WiPressDefaultButton(LuMenuItem* item);
// The AttDialogBox family keeps its remembered default button here.
void WiAttDefaultButtonSet(LuMenuItem* att, LuMenuItem* button);
LuMenuItem* WiAttDefaultButton(LuMenuItem* att);

// The clipboard target: the edit control that last gained the focus in a
// dialog (the main window's cut, copy and paste act on it).
void WiClipboardTargetSet(LuMenuItem* item);
// A control inside a Transparent RadioButton that gains the focus or is
// used makes that button the chosen one of its RadioBox.
void WiChooseTransparentParent(LuMenuItem* item);
// Chooses a radio button (defined with the choices).
void WiRadioChoose(LuMenuItem* button);
// The tooltip of an item's control, in its dialog or on the toolbar.
void WiItemToolTip(LuMenuItem* item);

// The point-and-click help: F1 on a hooked control, the Help buttons of
// Selections and Matrices. WiHelpCbk runs the item's help and then, unless
// it answered -1, WiItemHelp, which issues the built-in text of the item's
// widget kind as a "Help" box owned by the item's control.
void WiHelpCbk(LuMenuItem* item);
void WiItemHelp(LuMenuItem* item);

// The start-up dialog (LUSTARTUP): its procedure, and the start that runs
// it (1 when the menu description has a start-up dialog, else 0).
pw::INT_PTR WiStartupDlgProc(pw::HWND hwnd, pw::UINT msg, pw::WPARAM w, pw::LPARAM l);
int32_t LuCreateJnlDbs();
// Whether the message library's last recorded status word is an ERROR.
bool LuLastStatusIsError();
void LuJnlDbsButtonCbk(LuMenuItem* button);

// ---------------------------------------------------------------------------
// Main window and message loop

// Window size and place for a screen width (-1: the desktop unreadable).
pw::RECT WiMainWindowPlace(int screen_width);
// The icon resource of a Root item's name ("MANAGER" gives "AAAMANAGER").
std::string WiIconResourceName(std::string_view name);
void WiStart(const std::vector<std::string>& argv);
void WiMeasureFonts();
// Runs the start-up, the start commands and the message loop; returns on WM_QUIT.
void WiMainLoop();
// Closing the main window and the end of the messages end the session as
// File > Exit does: the database saved, FILE EXIT journalled, exit code 0.
[[noreturn]] void WiEndSession();
// Widens the main window until its menu bar takes one row, as far as the
// screen allows (the bar wraps to more rows otherwise).
void WiFitMenuBar();
void WiRunStartCommands();
int WiMessageShow(int cls, std::uintptr_t owner, std::string_view text);
// What the message display was given since the last take: the texts that
// went to the output area alone, the worst class among them (a warning or
// an error; 0 for neither), and whether any message came with a box.
struct WiToldMessages {
  std::string text;
  int worst = 0;
  bool boxed = false;
};
WiToldMessages WiToldTake();
void WiSetTitle(std::optional<std::string_view> main_title);
void WiArrowCursor();
void WiWaitCursor();
pw::LRESULT WiMainWindowProc(pw::HWND hwnd, pw::UINT msg, pw::WPARAM w, pw::LPARAM l);
// Main window place after docking a graphics window into a main window of
// client width `client_width` (the side width S and extra height T given).
pw::RECT WiDockPlace(pw::RECT screen, int client_width, int S, int T);
// The main window's rectangle at the docking: CURRENT grown to WANTED's
// width and height where it is smaller (never shrunk, no larger than
// SCREEN), at CURRENT's place moved only as far as needed to stay on SCREEN.
pw::RECT WiDockGrow(pw::RECT current, pw::RECT wanted, pw::RECT screen);
// The button code of a press: 2 shift, else 3 control, else 1.
int WiPickButtonCode(pw::UINT keys);
bool WiIsPick(pw::POINT down, int down_code, pw::POINT up, int up_code);

// ---------------------------------------------------------------------------
// Toolbar and command window

void WiToolbarCreate();
// The main window's messages of the toolbar and the command window
// (owner drawing, commands of their controls); -1 when not theirs.
pw::LRESULT WiToolbarMessage(pw::HWND hwnd, pw::UINT msg, pw::WPARAM w, pw::LPARAM l);
void WiLayoutToolbar();
// Whether the docked graphics leave a column at the main window's right for
// the text windows and the dialogs that work the graphics: when the text
// windows have no room outside the main window.
bool WiTextColumnKept();
// The graphics width in that layout, from the client width A (less the
// margins), the width GW that the layout leaves the graphics and the text
// windows' width: what a column of the text windows at their full width
// leaves (a whole print line shows), unless that leaves the graphics less
// than kGraphicsLeast, where the column narrows down to kTextSpotNarrowest.
// The output area stands below the graphics only, at their width, and a
// height that the graphics do not take (they are at most as high as wide)
// is the output area's.
int WiGraphicsWidthBesideColumn(int A, int GW, int text_width);
inline constexpr int kGraphicsLeast = 400;
// `typed`: the line is the user's own input (the command window), which may
// run operating-system commands; the start command file's line is not.
void WiCommandInput(std::string_view line, bool refresh, bool typed = true);
void WiCommandWindowUpdate(std::string_view prompt);
void WiOutputAppend(std::string_view text);
// How many texts have come to the output area so far (its length stops
// growing once it holds as much as it keeps).
long WiOutputAppends();
void WiToolTipAdd(std::string_view text, pw::HWND control);
void WiClipboardCommand(int kind);
// The alternatives as the list shows them: a first one beginning with
// "EXIT" moves to the end behind a separator; `selected` follows the default.
std::vector<std::string> WiAlternativesLines(std::vector<std::string> alts, int default_index,
                                             int* selected);
inline constexpr std::string_view kSeparatorLine = "- - - - - -";
// The 23 by 23 pictures of the toolbar, by resource name.
void WiAddToolbarPictures();
// The status-list tooltip for a module name.
std::string WiStatusTooltip(std::optional<std::string_view> module);

// ---------------------------------------------------------------------------
// Dialog frames and busy-message window

pw::DLGTEMPLATE WiDialogTemplate();   // LUDIALOG
pw::DLGTEMPLATE WiStartupTemplate();  // LUSTARTUP
void WiDialogCreate(LuMenuItem* item);
// Notes the controls that each item of the dialog makes while it is
// created (from construction on); apply() then lays out the items that
// have no place from the description, one below the other.
class WiDialogLayoutRecorder {
 public:
  explicit WiDialogLayoutRecorder(LuMenuItem* dialog);
  ~WiDialogLayoutRecorder();
  WiDialogLayoutRecorder(const WiDialogLayoutRecorder&) = delete;
  WiDialogLayoutRecorder& operator=(const WiDialogLayoutRecorder&) = delete;
  void apply();

 private:
  LuMenuItem* dialog_;
  std::shared_ptr<void> made_;
  ui::LuCreateObserver previous_;
  bool restored_ = false;
};
void WiDialogShow(LuMenuItem* item);
void WiDialogHide(LuMenuItem* item);
// Moves the dialog's FinalButtons row just below its tallest branch, shown
// or not, so that a choice in it never moves them.
void WiButtonsBelowShown(LuMenuItem* dialog);
// A control's rectangle in its dialog's client area.
pw::RECT WiClientRectOf(pw::HWND dialog, pw::HWND control);
// The dialog window the user works in: the active window when it is a shown
// dialog of the description, else the last shown of them; 0 for none.
pw::HWND WiWorkingDialog();
// Blocks the main window while a dialog of the description is shown (a
// dialog is modal to its owner) and frees it when the last one is hidden.
void WiBlockMainWindow();
void WiOpenDialog(LuMenuItem* item);
pw::INT_PTR WiDialogProc(pw::HWND hwnd, pw::UINT msg, pw::WPARAM w, pw::LPARAM l);
void WiDialogGrow(int right, LuMenuItem* item, int bottom);
void WiDialogSetDefaultButton(LuMenuItem* button);
void WiDialogRestoreDefaultButton(LuMenuItem* item, bool on);
void WiDialogPressDefault(LuMenuItem* item);
void widefbutton(pw::HWND dialog, pw::HWND button);
pw::HWND WiLabelCreate(LuMenuItem* item);
void WiDisableChildren(LuMenuItem* item);
void WiEnableChildren(LuMenuItem* item);
// Busy messages (off at start).
void WiSetBusyMessages(bool on);
// The busy-message window, which is also the interrupt window (Windows
// mode, busy messages on, a text given): made on first use, its text set,
// shown. The dispatch offers it through WiInterruptOffer while a callback
// runs and hides it afterwards with WiInterruptClose.
void WiBusyMessageShow(std::optional<std::string_view> text);
void WiInterruptOffer(std::optional<std::string_view> text);
void WiInterruptClose();
bool WiBusyShown();
LuMenuItem* WiBusyDialog();
int WiInterruptPending();

// ---------------------------------------------------------------------------
// Text windows and hardcopy

using WiTextHandler = void (*)(struct WiTextWindow* record);
struct WiTextButton {
  pw::HWND window = 0;
  std::string text;
  std::optional<std::string> tip;
  int id = 0;
  WiTextHandler handler = nullptr;
};
struct WiTextWindow {
  std::optional<std::string> name;
  std::string title;
  std::optional<std::string> icon;
  pw::HWND owner = 0;
  pw::HWND frame = 0, text = 0, tooltip = 0;
  std::vector<WiTextButton> buttons;
  int limit = 10000;
  bool trim = false;
  // Where the running command's text begins in the text area: trimming
  // never drops it, so that the whole of the last print can be read back.
  int command_start = 0;
  int rows = 24, columns = 80;
  bool shown = false;
  pw::RECT remembered{10, 10, 10, 10};
  pw::RECT placed{0, 0, 0, 0};  // where witextplace last put it (none yet: empty)
};
inline constexpr int kTextAreaId = 900;
WiTextWindow* witextnew();
WiTextWindow* witextnewbuttons(std::optional<std::string_view> name, pw::HWND owner,
                               std::string_view title, std::optional<std::string_view> icon, int rows);
void witextaddbutton(std::string_view text, std::optional<std::string_view> tip, WiTextHandler handler);
void witextcreate(WiTextWindow* record);
void witextlayout(WiTextWindow* record);
WiTextWindow* witextfind(pw::HWND frame);
pw::LRESULT witextproc(pw::HWND hwnd, pw::UINT msg, pw::WPARAM w, pw::LPARAM l);
int witextbuttons(std::string_view title, pw::HWND owner);
WiTextWindow* wiprintwindow();
const std::string& print_window_title();
void witextshow(WiTextWindow* record, std::string_view text);
int witextpoll();
pw::HWND witextstop();
bool witextstoprequested();
void witextcommandstart();  // a command starts: the stop request is cleared
// Places the text windows: stacked from the screen's bottom-left corner,
// or beside or below the main window where they would cover it.
void witextplace();
// The place of the POSITION-th text window (from 1) of frame size FRAME,
// STACKED the height of those placed before it: the screen's bottom-left
// corner, stacked upwards, where the main window MAIN is not there; else
// beside or below it; else right of the docked graphics GRAPHICS (when
// given) to the screen's right edge, in the band from BAND_TOP to
// BAND_BOTTOM (under the toolbar, above the output area and the command
// input), no narrower than kTextSpotNarrowest; else over its lower right
// part in that band, no higher than the band.
pw::RECT WiTextSpot(pw::RECT screen, pw::RECT main, int band_top, int band_bottom, pw::SIZE frame, int position,
                    int stacked, pw::RECT graphics = {});
// Whether the first text window (of frame size FRAME) has its place outside
// the main window MAIN on SCREEN (WiTextSpot's corner, beside or below).
bool WiTextRoomOutside(pw::RECT screen, pw::RECT main, pw::SIZE frame);
// The place of a dialog that works the graphics (of size DIALOG) clear of
// the graphics area GRAPHICS of the main window MAIN: beside the main
// window where the screen has room (right, else left); else over the main
// window right of the graphics (the command alternatives list), else below
// it (the output area), in the band from BAND_TOP (under the menu bar and
// the toolbar) to BAND_BOTTOM (above the command input); else at the
// band's top right, on the screen. Over the main window right of the
// graphics it keeps clear of SHOWN (the Print window, when shown there)
// where the band has room below it, else stands at the band's bottom.
pw::RECT WiGraphicsDialogSpot(pw::RECT screen, pw::RECT main, pw::RECT graphics, int band_top, int band_bottom,
                              pw::SIZE dialog, pw::RECT shown = {});
// The height that a text window SHOWN in the column right of the GRAPHICS
// takes so that a dialog of DIALOG_HEIGHT fits below it above BAND_BOTTOM:
// 0 where it fits already, where the window is not in that column, or where
// less than kTextSpotLeast would be left.
int WiTextHeightAboveDialog(pw::RECT shown, pw::RECT graphics, int band_bottom, int dialog_height);
// Places a dialog that works the graphics where WiGraphicsDialogSpot says,
// unless the user has moved it since it was last placed.
void WiPlaceGraphicsDialog(LuMenuItem* dialog);
// The least height of a text window placed in that band.
inline constexpr int kTextSpotLeast = 120;
// The least width of a text window placed right of the graphics.
inline constexpr int kTextSpotNarrowest = 400;
// The room the text windows take stacked: the widest, the heights summed.
pw::SIZE witextframesize();
// With `keep_from`, the text from that position on is never dropped (the
// limit is passed instead) and the position follows what is dropped before it.
void wiappendtext(std::string_view text, pw::HWND edit, int limit, int* keep_from = nullptr);
// Scrolls a text control so that its last line is the lowest one shown.
void wishowlastline(pw::HWND edit);
void wihardcopy(std::string_view text, const WiTextWindow* record);
std::string wicrlf(std::string_view text);
std::optional<std::string> wiwindowtext(pw::HWND hwnd);
std::optional<std::string> wiselectedtext(pw::HWND edit);
int wivisiblelines(pw::HWND hwnd);
pw::HDC wiprinterdc();

// ---------------------------------------------------------------------------
// Choosers, printer set-up, fonts, screen, message boxes

struct WiFileChoice {
  std::optional<std::string> path;
  int file_offset = 0, ext_offset = 0;
};
// Chooser paths use "/" and accept "\".
std::string WiSlashes(std::string_view path);
WiFileChoice wifilechoose(std::string_view title, std::optional<std::string_view> folder, pw::HWND owner,
                          std::optional<std::string_view> filter, std::optional<std::string_view> file,
                          std::optional<std::string_view> ext, bool must_exist);
// The folder with a trailing separator, empty when cancelled.
std::string wifolderchoose(std::string_view title, std::optional<std::string_view> folder, pw::HWND owner);
// The chosen printer goes to the program's own profile; nobody else is told.
void wiprintsetup();
// Font sizes in points for a screen height and display resolution.
int WiFixedFontPoints(int screen_height, bool high_dpi);
int WiSansFontPoints(int screen_height);
pw::HFONT wifixedfont(pw::HWND hwnd);
pw::HFONT wisansfont(pw::HWND hwnd);
void wisetfixedfont(pw::HWND hwnd);
void wisetsansfont(pw::HWND hwnd);
pw::SIZE wicharcell(pw::HWND hwnd);
int witextwidth(std::optional<std::string_view> text, pw::HWND hwnd);
bool wihighdpi(pw::HWND hwnd);
pw::RECT wiscreenrect();
void wikeeponscreen(pw::RECT& rect);
std::optional<std::string> wilistitem(int index, pw::HWND list);
int wilistcursel(pw::HWND list);
void witooltip(pw::HWND owner, pw::HWND control, std::string_view text, pw::HWND tooltip);
// The box of a message of the computational code.
void wimsgbox(int32_t cls, std::string_view text);
// The caption of a message box of a message class: "Information",
// "Warning", "Error" or "Help" (empty for other classes).
std::string_view wimsgcaption(int32_t cls);

// Installs the Windows front end's entries beside line mode's.
void install_windows_front_end(ui::FrontEndStartHooks& hooks);

}  // namespace frontend
