// A small program on the window system alone, for its end-to-end tests: a
// main window with a menu bar, the fixture dialog with every control kind,
// a message box, a file chooser and a printed page. It reports on standard
// output what its callbacks see. Run headless from an event script (named
// by KELDAR_EVENT_SCRIPT) or on the X server that DISPLAY names.
//
//   winsys_fixture [--snap FILE] [--print-dir DIR]
//     --snap FILE       OK writes the dialog's screenshot to FILE
//     --print-dir DIR   where printed pages are written

#include <cstdio>
#include <string>

#include "platform/win/drive.h"
#include "platform/win/test_fixture.h"
#include "platform/win/win.h"

using namespace platform::win;
namespace fx = platform::win::fixture;

namespace {

// Builds a main window and a dialog, then runs one message loop until a quit message arrives.
// MainProc acts on the menu commands numbered here, and DialogProc acts on the dialog's control
// notifications. The two meet in g_dialog: the menu shows it and print_page reads its fields, so
// main creates it before the loop starts. Cancelling or closing the dialog only hides it, which
// keeps its contents for a later showing or printout, while destroying the main window ends the
// loop.
enum : int { kOpenDialog = 201, kMessage = 202, kChooseFile = 203, kPrint = 204, kExit = 209, kVerboseMenu = 211 };

HWND g_main = 0, g_dialog = 0;
// Empty means that OK takes no screenshot.
std::string g_snap;

// Standard output is normally buffered in blocks when it goes to a pipe, so without the flush a
// test waiting for a line might not see it until the program ends.
void say(const std::string& s) {
  std::printf("%s\n", s.c_str());
  std::fflush(stdout);
}

void print_page() {
  std::string device;
  GetProfileString("windows", "device", "Fixture,fixdrv,fixture", &device, 80);
  // The device entry reads "device,driver,port". With the default, the commas are at 7 and 14,
  // which gives "Fixture", "fixdrv" and "fixture"; CreateDC takes the driver before the device.
  const std::size_t a = device.find(','), b = device.find(',', a + 1);
  const HDC dc = CreateDC(device.substr(a + 1, b - a - 1), device.substr(0, a), device.substr(b + 1), nullptr);
  if (!dc) return say("print failed: no printer");
  DOCINFO di;
  di.lpszDocName = "FixturePage";
  // The comma operator reports the failure first and then deletes the context, all within one
  // return from a void function.
  if (StartDoc(dc, &di) <= 0) return say("print failed: document"), void(DeleteDC(dc));
  StartPage(dc);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  TextOut(dc, 0, 0, "Name: " + GetDlgItemText(g_dialog, fx::kName));
  // One text height down, so that the second line clears the first.
  TextOut(dc, 0, tm.tmHeight, "Kind: " + GetDlgItemText(g_dialog, fx::kKind));
  EndPage(dc);
  EndDoc(dc);
  DeleteDC(dc);
  say("printed pages=" + std::to_string(PrintedDocuments().back().pages.size()));
}


INT_PTR DialogProc(HWND dlg, UINT msg, WPARAM w, LPARAM l) {
  switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_DRAWITEM: {
      const auto* di = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
      // Green while the item is selected, red otherwise.
      const HBRUSH b = CreateSolidBrush(di->itemState & ODS_SELECTED ? RGB(0, 128, 0) : RGB(200, 0, 0));
      FillRect(di->hDC, &di->rcItem, b);
      // A new brush is made at each draw, so it has to be deleted here or every repaint would leak
      // one.
      DeleteObject(b);
      return TRUE;
    }
    case WM_COMMAND: {
      // The low word of w names the control and the high word says what happened to it; the tests
      // below need both, since one control sends several kinds of notification.
      const int id = static_cast<int>(LOWORD(w));
      const unsigned code = HIWORD(w);
      if (id == IDOK && code == BN_CLICKED) {
        say("ok name=" + GetDlgItemText(dlg, fx::kName) +
            " verbose=" + std::to_string(IsDlgButtonChecked(dlg, fx::kVerbose)) +
            " kind=" + GetDlgItemText(dlg, fx::kKind));
        // The picture is taken after the "ok" line, so a test should wait for "snapped" before it
        // opens the file. OK leaves the dialog showing.
        if (!g_snap.empty()) say(Screenshot(dlg, g_snap) ? "snapped" : "snap failed");
        return TRUE;
      }
      if (id == IDCANCEL && code == BN_CLICKED) {
        say("cancel");
        // Hidden, not destroyed, so g_dialog stays valid for the menu's Open command and for
        // print_page.
        ShowWindow(dlg, SW_HIDE);
        return TRUE;
      }
      if (id == fx::kItems && code == LBN_SELCHANGE) {
        std::string sel;
        // The notification does not say which items changed, so every item is asked. With alpha
        // and gamma selected the line is "items 0 2"; with none it is just "items".
        const int n = static_cast<int>(SendDlgItemMessage(dlg, id, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i)
          if (SendDlgItemMessage(dlg, id, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) sel += " " + std::to_string(i);
        say("items" + sel);
      }
      // The name field's focus and text, so that a test on an X server can
      // wait for a click or typing to arrive before it goes on.
      if (id == fx::kName && code == EN_SETFOCUS) say("name focus");
      if (id == fx::kName && code == EN_CHANGE) say("name " + GetDlgItemText(dlg, fx::kName));
      if (id == fx::kKind && code == CBN_SELENDOK) say("kind " + GetDlgItemText(dlg, fx::kKind));
      if (id == fx::kVerbose && code == BN_CLICKED) say("verbose " + std::to_string(IsDlgButtonChecked(dlg, id)));
      if (id == fx::kSwatch && code == BN_CLICKED) say("swatch");
      return FALSE;
    }
    case WM_CLOSE: ShowWindow(dlg, SW_HIDE); return TRUE;
    default: return FALSE;
  }
}

LRESULT MainProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  switch (msg) {
    case WM_COMMAND:
      // Menu commands carry 0 in l, whereas a control's notification carries its window handle and
      // goes on to DefWindowProc.
      if (l == 0) {
        switch (LOWORD(w)) {
          case kOpenDialog: ShowWindow(g_dialog, SW_SHOW); break;
          case kMessage:
            // MessageBox returns only once the box is answered, so this line also tells a test
            // that the box has gone.
            say("box answer=" + std::to_string(MessageBox(h, "Saved.", "Information", MB_OKCANCEL | MB_ICONINFORMATION)));
            break;
          case kChooseFile: {
            OPENFILENAME ofn;
            ofn.hwndOwner = h;
            ofn.lpstrTitle = "Command Input File";
            // Pairs of description and pattern, separated by bars.
            ofn.lpstrFilter = "Journal file (*.JNL)|*.jnl|All files (*.*)|*.*";
            ofn.lpstrDefExt = "jnl";
            say(GetOpenFileName(&ofn) ? "file " + ofn.lpstrFile : std::string("file cancelled"));
            break;
          }
          case kPrint: print_page(); break;
          case kVerboseMenu: {
            const HMENU m = GetMenu(h);
            // The state before the toggle: on the first choice the item is unchecked, so it
            // becomes checked and "menu verbose on" is printed.
            const bool on = (GetMenuState(m, kVerboseMenu, MF_BYCOMMAND) & MF_CHECKED) != 0;
            CheckMenuItem(m, kVerboseMenu, MF_BYCOMMAND | (on ? MF_UNCHECKED : MF_CHECKED));
            say(std::string("menu verbose ") + (on ? "off" : "on"));
            break;
          }
          // Goes straight to WM_DESTROY, so Exit ends the program without the "close" line that
          // WM_CLOSE prints.
          case kExit: DestroyWindow(h); break;
          default: break;
        }
        return 0;
      }
      break;
    // The low word of l is the popup's position in its parent: 0 for File and 1 for Options.
    case WM_INITMENUPOPUP: say("popup " + std::to_string(LOWORD(static_cast<std::uintptr_t>(l)))); return 0;
    case WM_CLOSE: say("close"); DestroyWindow(h); return 0;
    // Makes GetMessage return 0, which ends the loop in main.
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
  }
  return DefWindowProc(h, msg, w, l);
}

}  // namespace

int main(int argc, char** argv) {
  std::string print_dir;
  // Options are read in pairs, so a last option without a value is ignored, and an unknown option
  // is skipped together with its value.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string opt = argv[i];
    if (opt == "--snap") g_snap = argv[i + 1];
    else if (opt == "--print-dir") print_dir = argv[i + 1];
  }
  if (!print_dir.empty()) SetPrinterOutputDirectory(print_dir);
  SetPrinterPage(600, 400, 72);
  std::string error;
  // If loading the script fails, the window system is not started, and error holds the message
  // from whichever step failed.
  if (drive::LoadEventScriptFromEnvironment(&error) < 0 || !drive::StartWindowSystem(&error)) {
    std::fprintf(stderr, "winsys_fixture: %s\n", error.c_str());
    return 1;
  }
  WNDCLASS wc;
  wc.lpfnWndProc = MainProc;
  wc.lpszClassName = "FixtureMain";
  wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  if (!RegisterClass(wc)) return 1;
  const HMENU bar = CreateMenu(), file = CreatePopupMenu(), options = CreatePopupMenu();
  AppendMenu(file, MF_STRING, kOpenDialog, "&Open dialog");
  AppendMenu(file, MF_STRING, kMessage, "&Message");
  AppendMenu(file, MF_STRING, kChooseFile, "&Choose file");
  AppendMenu(file, MF_STRING, kPrint, "&Print");
  AppendMenu(file, MF_SEPARATOR, 0, "");
  AppendMenu(file, MF_STRING, kExit, "E&xit");
  AppendMenu(options, MF_STRING, kVerboseMenu, "&Verbose");
  // With MF_POPUP the id argument carries the submenu's handle instead of a command number.
  AppendMenu(bar, MF_POPUP, static_cast<std::uintptr_t>(file), "&File");
  AppendMenu(bar, MF_POPUP, static_cast<std::uintptr_t>(options), "&Options");
  g_main = CreateWindowEx(0, "FixtureMain", "Window system fixture", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                          400, 0, 500, 300, 0, bar);
  ShowWindow(g_main, SW_SHOWNORMAL);
  g_dialog = CreateDialogIndirectParam(0, fx::Dialog(), 0, DialogProc, 0);
  for (const char* t : {"alpha", "beta", "gamma", "delta"})
    SendDlgItemMessage(g_dialog, fx::kItems, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  for (const char* t : {"Plain", "Welded", "Bolted"})
    SendDlgItemMessage(g_dialog, fx::kKind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  // Selects "Plain", so the kind has a value even if the user never picks one.
  SendDlgItemMessage(g_dialog, fx::kKind, CB_SETCURSEL, 0, 0);
  ShowWindow(g_dialog, SW_SHOW);
  // where the controls are, for a driver from outside
  for (int id : {static_cast<int>(fx::kName), static_cast<int>(fx::kVerbose), IDOK}) {
    // Screen coordinates, printed as left, top, width and height: corners (10,20) and (60,40) give
    // "10 20 50 20".
    RECT r;
    GetWindowRect(GetDlgItem(g_dialog, id), &r);
    say("control " + std::to_string(id) + " at " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
        std::to_string(r.right - r.left) + " " + std::to_string(r.bottom - r.top));
  }
  for (UINT pos : {0u, 1u}) {
    RECT bar_item;
    GetMenuItemRect(g_main, bar, pos, &bar_item);
    say("menu " + std::to_string(pos) + " at " + std::to_string(bar_item.left) + " " + std::to_string(bar_item.top) +
        " " + std::to_string(bar_item.right - bar_item.left) + " " + std::to_string(bar_item.bottom - bar_item.top));
  }
  MSG m;
  // The dialog is offered each message first, for its keyboard handling; what it does not take is
  // dispatched as usual.
  while (GetMessage(&m, 0, 0, 0))
    if (!IsWindow(g_dialog) || !IsDialogMessage(g_dialog, &m)) {
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
  say("end");
  // The code given to PostQuitMessage, here 0.
  return static_cast<int>(m.wParam);
}
