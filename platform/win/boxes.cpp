// Message boxes, the file, folder and printer choosers, the clipboard and
// the profile store. Headless, a box is recorded, written to standard error
// and answered at once from a queue (an unattended run never waits); a
// chooser is answered from its queue, Cancel when that is empty. On screen
// they are modal dialogs of this window system.

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>
#include <map>
#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <sstream>

#include "platform/win/internal.h"

namespace platform::win {

using namespace detail;

namespace {

struct Boxes {
  std::vector<MessageBoxRecord> boxes;
  std::deque<int> answers;
  std::deque<std::optional<std::string>> files, folders, printers;
  std::vector<ChooserRecord> choosers;
  std::string profile_file;
  bool profile_loaded = false;
  // section -> [(key, value)] in file order
  std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> profile;
};

Boxes& boxes() {
  static Boxes b;
  return b;
}

int first_button(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return IDOK;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNOCANCEL: case MB_YESNO: return IDYES;
    case MB_RETRYCANCEL: return IDRETRY;
    default: return IDOK;
  }
}

std::vector<std::pair<int, const char*>> buttons_of(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "Abort"}, {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "Yes"}, {IDNO, "No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "Yes"}, {IDNO, "No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
  }
}

bool valid_answer(UINT type, int answer) {
  for (const auto& b : buttons_of(type))
    if (b.first == answer) return true;
  return false;
}

const char* icon_word(UINT icon) {
  switch (icon & MB_ICONMASK) {
    case MB_ICONERROR: return "error";
    case MB_ICONQUESTION: return "question";
    case MB_ICONWARNING: return "warning";
    case MB_ICONINFORMATION: return "information";
    default: return "none";
  }
}

// The picture beside a box's text: information and question a blue disc
// with a white "i" or "?", warning a yellow triangle with a black "!",
// error a red disc with a white "x".
constexpr int kIconId = 0x7FF0;
std::map<HWND, UINT>& box_icons() {
  static std::map<HWND, UINT> m;
  return m;
}

}  // namespace

void detail::draw_box_icon(const DRAWITEMSTRUCT& di, UINT icon) {
  const HDC dc = di.hDC;
  const RECT r = di.rcItem;
  const HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  FillRect(dc, &r, face);
  const int size = std::min(r.right - r.left, r.bottom - r.top);
  const int cx = r.left + size / 2, cy = r.top + size / 2;
  COLORREF body = RGB(0, 0, 255), mark = RGB(255, 255, 255);
  std::string sign = icon == MB_ICONQUESTION ? "?" : "i";
  std::vector<POINT> shape;
  if (icon == MB_ICONWARNING) {
    body = RGB(255, 255, 0), mark = RGB(0, 0, 0), sign = "!";
    shape = {{cx, r.top}, {r.left + size - 1, r.top + size - 1}, {r.left, r.top + size - 1}};
  } else {
    if (icon == MB_ICONERROR) body = RGB(255, 0, 0), sign = "x";
    for (int k = 0; k < 32; ++k) {
      const double a = k * 2 * 3.14159265358979 / 32;
      shape.push_back({cx + static_cast<int>(std::lround((size / 2 - 1) * std::cos(a))),
                       cy + static_cast<int>(std::lround((size / 2 - 1) * std::sin(a)))});
    }
  }
  const HBRUSH brush = CreateSolidBrush(body);
  const HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  const HGDIOBJ old_brush = SelectObject(dc, brush), old_pen = SelectObject(dc, pen);
  Polygon(dc, shape.data(), static_cast<int>(shape.size()));
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  DeleteObject(brush);
  DeleteObject(pen);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, mark);
  SIZE ts{};
  GetTextExtentPoint32(dc, sign, &ts);
  TextOut(dc, cx - ts.cx / 2, cy - ts.cy / 2 + (icon == MB_ICONWARNING ? 3 : 0), sign);
}

namespace {

INT_PTR CALLBACK_box(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    box_icons()[dlg] = static_cast<UINT>(lp);
    return TRUE;
  }
  if (msg == WM_DESTROY) box_icons().erase(dlg);
  if (msg == WM_DRAWITEM && wp == kIconId) {
    if (const auto* di = reinterpret_cast<const DRAWITEMSTRUCT*>(lp)) draw_box_icon(*di, box_icons()[dlg]);
    return TRUE;
  }
  if (msg == WM_COMMAND && LOWORD(wp) == kIconId) return TRUE;
  if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
    EndDialog(dlg, static_cast<INT_PTR>(LOWORD(wp)));
    return TRUE;
  }
  return FALSE;
}

// ---- the choosers on screen: a list of the folder's entries and a name
struct ChooserRun {
  bool folders_only = false;
  bool must_exist = false;
  std::string dir;
  std::string result;
  std::vector<FileFilter> filters;
  std::size_t filter = 0;
};
ChooserRun* g_run = nullptr;
constexpr int kList = 100, kName = 101, kPath = 102, kType = 103;

bool accept_file(HWND dlg);
// In the queue of headless file answers: show the chooser instead.
constexpr char kShownMark[] = "\x01shown";

void fill_dir(HWND dlg) {
  const HWND list = GetDlgItem(dlg, kList);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  std::vector<std::string> dirs, files;
  if (DIR* d = opendir(g_run->dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string n = e->d_name;
      if (n == ".") continue;
      struct stat st{};
      const bool is_dir = stat((g_run->dir + "/" + n).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
      (is_dir ? dirs : files).push_back(is_dir ? n + "/" : n);
    }
    closedir(d);
  }
  std::sort(dirs.begin(), dirs.end());
  std::sort(files.begin(), files.end());
  for (const auto& n : dirs) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n.c_str()));
  const std::string patterns = g_run->filter < g_run->filters.size() ? g_run->filters[g_run->filter].patterns : "*";
  if (!g_run->folders_only)
    for (const auto& n : files)
      if (FileFilterMatches(patterns, n)) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n.c_str()));
  SetDlgItemText(dlg, kPath, g_run->dir);
}

std::string join(const std::string& dir, const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  return dir == "/" ? "/" + name : dir + "/" + name;
}

INT_PTR chooser_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) {
    if (const HWND types = GetDlgItem(dlg, kType)) {
      for (const FileFilter& f : g_run->filters)
        SendMessage(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.description.c_str()));
      SendMessage(types, CB_SETCURSEL, g_run->filter, 0);
    }
    fill_dir(dlg);
    // a file chooser starts in its name field, a folder chooser in its list
    if (HWND name = GetDlgItem(dlg, kName)) {
      SetFocus(name);
      SendMessage(name, EM_SETSEL, 0, -1);
      return FALSE;
    }
    return TRUE;
  }
  if (msg != WM_COMMAND) return FALSE;
  const int id = static_cast<int>(LOWORD(wp));
  const unsigned code = HIWORD(wp);
  if (id == kList && code == LBN_DBLCLK) {
    const HWND list = GetDlgItem(dlg, kList);
    const LRESULT i = SendMessage(list, LB_GETCURSEL, 0, 0);
    if (i < 0) return TRUE;
    std::string t(static_cast<std::size_t>(SendMessage(list, LB_GETTEXTLEN, i, 0)) + 1, '\0');
    SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(t.data()));
    t.resize(t.size() - 1);
    if (!t.empty() && t.back() == '/') {
      t.pop_back();
      if (t == "..") {
        const std::size_t cut = g_run->dir.find_last_of('/');
        g_run->dir = cut == 0 || cut == std::string::npos ? "/" : g_run->dir.substr(0, cut);
      } else {
        g_run->dir = join(g_run->dir, t);
      }
      fill_dir(dlg);
    } else {
      // A double click on a file chooses it.
      SetDlgItemText(dlg, kName, t);
      accept_file(dlg);
    }
    return TRUE;
  }
  if (id == kType && code == CBN_SELENDOK) {
    const LRESULT i = SendMessage(GetDlgItem(dlg, kType), CB_GETCURSEL, 0, 0);
    if (i >= 0 && static_cast<std::size_t>(i) < g_run->filters.size()) {
      g_run->filter = static_cast<std::size_t>(i);
      fill_dir(dlg);
    }
    return TRUE;
  }
  if (id == kList && code == LBN_SELCHANGE && !g_run->folders_only) {
    const HWND list = GetDlgItem(dlg, kList);
    const LRESULT i = SendMessage(list, LB_GETCURSEL, 0, 0);
    if (i >= 0) {
      std::string t(static_cast<std::size_t>(SendMessage(list, LB_GETTEXTLEN, i, 0)) + 1, '\0');
      SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(t.data()));
      t.resize(t.size() - 1);
      if (t.empty() || t.back() != '/') SetDlgItemText(dlg, kName, t);
    }
    return TRUE;
  }
  if (id == IDOK && code == BN_CLICKED) {
    if (g_run->folders_only) {
      g_run->result = g_run->dir;
      EndDialog(dlg, IDOK);
      return TRUE;
    }
    accept_file(dlg);
    return TRUE;
  }
  if (id == IDCANCEL && code == BN_CLICKED) {
    EndDialog(dlg, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

bool accept_file(HWND dlg) {
  const std::string name = GetDlgItemText(dlg, kName);
  if (name.empty()) return false;
  const std::string path = join(g_run->dir, name);
  if (g_run->must_exist && access(path.c_str(), F_OK) != 0) {
    MessageBox(dlg, "The file does not exist:\n" + path, "Open", MB_OK | MB_ICONWARNING);
    return false;
  }
  g_run->result = path;
  EndDialog(dlg, IDOK);
  return true;
}

std::optional<std::string> chooser_on_screen(HWND owner, const std::string& title, std::string start,
                                             const std::string& name, bool folders, bool must_exist,
                                             const std::vector<FileFilter>& filters = {}, std::size_t first = 0) {
  ChooserRun run;
  run.folders_only = folders;
  run.must_exist = must_exist;
  run.filters = filters;
  run.filter = first < filters.size() ? first : 0;
  if (start.empty()) {
    char buf[4096];
    start = getcwd(buf, sizeof buf) ? buf : "/";
  }
  while (start.size() > 1 && start.back() == '/') start.pop_back();
  run.dir = start;
  ChooserRun* saved = g_run;
  g_run = &run;
  DLGTEMPLATE t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_CENTER | DS_MODALFRAME;
  t.cx = 220;
  t.cy = 160;
  t.caption = title.empty() ? (folders ? "Browse for Folder" : "Open") : title;
  t.items.push_back({"static", "", kPath, 7, 5, 206, 9, WS_VISIBLE | SS_NOPREFIX, 0});
  t.items.push_back({"listbox", "", kList, 7, 16, 206, 100,
                     WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, 0});
  if (!folders) {
    t.items.push_back({"edit", name, kName, 7, 120, 206, 12,
                       WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0});
    // The file types of the filter, one of them chosen.
    t.cy += 16;
    t.items.push_back({"combobox", "", kType, 7, 136, 206, 60, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 0});
  }
  const int buttons_y = folders ? 139 : 155;
  t.items.push_back({"button", "OK", IDOK, 108, buttons_y, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0});
  t.items.push_back({"button", "Cancel", IDCANCEL, 163, buttons_y, 50, 14, WS_VISIBLE | WS_TABSTOP, 0});
  const INT_PTR r = DialogBoxIndirectParam(0, t, owner, chooser_proc, 0);
  g_run = saved;
  if (r != IDOK) return std::nullopt;
  return run.result;
}

// ---- profile
void load_profile() {
  Boxes& b = boxes();
  if (b.profile_loaded) return;
  b.profile_loaded = true;
  b.profile.clear();
  if (b.profile_file.empty()) return;
  std::ifstream in(b.profile_file);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t a = line.find_first_not_of(" \t");
    if (a == std::string::npos || line[a] == ';') continue;
    if (line[a] == '[') {
      const std::size_t e = line.find(']', a);
      if (e != std::string::npos) b.profile.push_back({line.substr(a + 1, e - a - 1), {}});
      continue;
    }
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos || b.profile.empty()) continue;
    auto trim = [](std::string s) {
      const std::size_t x = s.find_first_not_of(" \t"), y = s.find_last_not_of(" \t");
      return x == std::string::npos ? std::string() : s.substr(x, y - x + 1);
    };
    b.profile.back().second.push_back({trim(line.substr(0, eq)), trim(line.substr(eq + 1))});
  }
}

bool save_profile() {
  Boxes& b = boxes();
  if (b.profile_file.empty()) return true;
  const std::string tmp = b.profile_file + ".new";
  {
    std::ofstream out(tmp, std::ios::trunc);
    if (!out) return false;
    for (const auto& [sec, keys] : b.profile) {
      out << '[' << sec << "]\n";
      for (const auto& [k, v] : keys) out << k << '=' << v << '\n';
    }
    if (!out.flush()) return false;
  }
  return std::rename(tmp.c_str(), b.profile_file.c_str()) == 0;
}

}  // namespace

// ---------------------------------------------------------------- boxes

int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type) {
  MessageBoxRecord r;
  r.owner = owner;
  r.caption = std::string(caption);
  r.text = std::string(text);
  r.icon = type & MB_ICONMASK;
  r.modality = type & MB_MODEMASK;
  r.buttons = type & MB_TYPEMASK;
  if (state().face == Face::Screen && !script_active()) {
    r.answer = run_message_box_on_screen(owner, text, caption, type);
  } else {
    Boxes& b = boxes();
    r.answer = first_button(type);
    if (!b.answers.empty()) {
      const int a = b.answers.front();
      b.answers.pop_front();
      if (valid_answer(type, a)) r.answer = a;
    }
    std::fprintf(stderr, "[message box \"%s\" (%s)] %s\n", r.caption.c_str(), icon_word(r.icon),
                 r.text.c_str());
  }
  boxes().boxes.push_back(r);
  return r.answer;
}

const std::vector<MessageBoxRecord>& MessageBoxes() { return boxes().boxes; }
void QueueMessageBoxAnswer(int answer) { boxes().answers.push_back(answer); }

namespace detail {
int run_message_box_on_screen(HWND owner, std::string_view text, std::string_view caption, UINT type) {
  const HFONT font = default_gui_font();
  int tw = 0, lines = 0;
  std::string t(text);
  std::size_t from = 0;
  while (from <= t.size()) {
    const std::size_t nl = t.find('\n', from);
    tw = std::max(tw, measure_text(font, t.substr(from, nl == std::string::npos ? std::string::npos : nl - from)).cx);
    ++lines;
    if (nl == std::string::npos) break;
    from = nl + 1;
  }
  const auto buttons = buttons_of(type);
  const UINT icon = type & MB_ICONMASK;
  const int text_x = icon ? 36 : 10;  // the icon's 20 dialog units and a gap
  const int du_w = std::max<int>(tw * 4 / 6 + 14 + text_x, static_cast<int>(buttons.size()) * 55 + 10);
  const int du_h = std::max(lines * 9, icon ? 20 : 0) + 40;
  DLGTEMPLATE tm;
  tm.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_CENTER | DS_MODALFRAME;
  tm.cx = du_w;
  tm.cy = du_h;
  tm.caption = std::string(caption);
  if (icon) tm.items.push_back({"button", "", kIconId, 8, 8, 20, 20, WS_VISIBLE | BS_OWNERDRAW, 0});
  tm.items.push_back({"static", std::string(text), -1, text_x, 8, du_w - text_x - 10, lines * 9,
                      WS_VISIBLE | SS_NOPREFIX, 0});
  int x = du_w - static_cast<int>(buttons.size()) * 55;
  bool first = true;
  for (const auto& [id, label] : buttons) {
    tm.items.push_back({"button", label, id, x, du_h - 20, 50, 14,
                        WS_VISIBLE | WS_TABSTOP | (first ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0});
    first = false;
    x += 55;
  }
  const INT_PTR r = DialogBoxIndirectParam(0, tm, owner, CALLBACK_box, static_cast<LPARAM>(icon));
  return r > 0 ? static_cast<int>(r) : (valid_answer(type, IDCANCEL) ? IDCANCEL : first_button(type));
}
}  // namespace detail

// ---------------------------------------------------------------- choosers

std::vector<FileFilter> ParseFileFilter(std::string_view filter) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : filter) {
    if (c == '|' || c == '\0') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  std::vector<FileFilter> out;
  bool all = false;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty() && parts[i + 1].empty()) break;
    out.push_back({parts[i], parts[i + 1]});
    for (std::string_view p : {"*", "*.*"})
      if (parts[i + 1] == p) all = true;
  }
  if (!all) out.push_back({"All files (*.*)", "*"});
  return out;
}

bool FileFilterMatches(std::string_view patterns, std::string_view name) {
  std::string p;
  auto one = [&](const std::string& pattern) {
    // "*.*" takes every name, also one without a point.
    if (pattern == "*" || pattern == "*.*") return true;
    return fnmatch(pattern.c_str(), std::string(name).c_str(), FNM_CASEFOLD) == 0;
  };
  for (std::size_t i = 0; i <= patterns.size(); ++i) {
    if (i == patterns.size() || patterns[i] == ';') {
      const std::size_t a = p.find_first_not_of(' '), b = p.find_last_not_of(' ');
      if (a != std::string::npos && one(p.substr(a, b - a + 1))) return true;
      p.clear();
    } else {
      p += patterns[i];
    }
  }
  return false;
}

void QueueFileAnswer(std::optional<std::string> path) { boxes().files.push_back(std::move(path)); }
void QueueFileChooserShown() { boxes().files.push_back(std::string(kShownMark)); }
void QueueFolderAnswer(std::optional<std::string> path) { boxes().folders.push_back(std::move(path)); }
void QueuePrinterAnswer(std::optional<std::string> p) { boxes().printers.push_back(std::move(p)); }
const std::vector<ChooserRecord>& Choosers() { return boxes().choosers; }

static std::optional<std::string> take(std::deque<std::optional<std::string>>& q) {
  if (q.empty()) return std::nullopt;
  auto a = std::move(q.front());
  q.pop_front();
  return a;
}

static bool headless_answers() { return state().face == Face::Headless || script_active(); }

static BOOL file_chooser(OPENFILENAME* ofn) {
  if (!ofn) return FALSE;
  ChooserRecord rec{'F', ofn->hwndOwner, ofn->lpstrTitle, ofn->lpstrInitialDir, std::nullopt, {}, 0};
  rec.filters = ParseFileFilter(ofn->lpstrFilter);
  rec.filter = ofn->nFilterIndex > 0 ? static_cast<std::size_t>(ofn->nFilterIndex - 1) : 0;
  std::optional<std::string> a;
  const bool shown = headless_answers() && !boxes().files.empty() && boxes().files.front() == kShownMark;
  if (shown) boxes().files.pop_front();
  if (headless_answers() && !shown)
    a = take(boxes().files);
  else
    a = chooser_on_screen(ofn->hwndOwner, ofn->lpstrTitle, ofn->lpstrInitialDir, ofn->lpstrFile, false,
                          (ofn->Flags & OFN_FILEMUSTEXIST) != 0, rec.filters, rec.filter);
  if (a && (ofn->Flags & OFN_FILEMUSTEXIST) && access(a->c_str(), F_OK) != 0) a.reset();
  if (a && a->empty()) a.reset();
  rec.answer = a;
  boxes().choosers.push_back(rec);
  ofn->nFileOffset = ofn->nFileExtension = 0;
  if (!a) return FALSE;
  std::string path = *a;
  const std::size_t slash = path.find_last_of('/');
  const std::size_t name_at = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = path.find_last_of('.');
  if ((dot == std::string::npos || dot < name_at) && !ofn->lpstrDefExt.empty()) {
    path += "." + ofn->lpstrDefExt;
    dot = path.find_last_of('.');
  }
  ofn->lpstrFile = path;
  ofn->nFileOffset = static_cast<int>(name_at);
  ofn->nFileExtension = dot == std::string::npos || dot < name_at ? 0 : static_cast<int>(dot + 1);
  return TRUE;
}

BOOL GetOpenFileName(OPENFILENAME* ofn) { return file_chooser(ofn); }
BOOL GetSaveFileName(OPENFILENAME* ofn) {
  if (ofn) ofn->Flags &= ~OFN_FILEMUSTEXIST;
  return file_chooser(ofn);
}

std::optional<std::string> SHBrowseForFolder(const BROWSEINFO& info) {
  ChooserRecord rec{'D', info.hwndOwner, info.lpszTitle, info.startFolder, std::nullopt, {}, 0};
  std::optional<std::string> a;
  if (headless_answers())
    a = take(boxes().folders);
  else
    a = chooser_on_screen(info.hwndOwner, info.lpszTitle, info.startFolder, "", true, true);
  rec.answer = a;
  boxes().choosers.push_back(rec);
  return a;
}

BOOL PrintDlg(PRINTDLG* pd) {
  if (!pd) return FALSE;
  std::string current;
  GetProfileString("windows", "device", "", &current, 256);
  ChooserRecord rec{'P', pd->hwndOwner, "Print Setup", current, std::nullopt, {}, 0};
  std::optional<std::string> a;
  if (headless_answers()) {
    a = take(boxes().printers);
  } else {
    // On screen: the device entry is typed as "device,driver,port".
    DLGTEMPLATE t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_CENTER | DS_MODALFRAME;
    t.cx = 200;
    t.cy = 60;
    t.caption = "Print Setup";
    t.items.push_back({"static", "Printer (device,driver,port):", -1, 7, 7, 186, 9, WS_VISIBLE, 0});
    t.items.push_back({"edit", current, kName, 7, 18, 186, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0});
    t.items.push_back({"button", "OK", IDOK, 88, 40, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0});
    t.items.push_back({"button", "Cancel", IDCANCEL, 143, 40, 50, 14, WS_VISIBLE | WS_TABSTOP, 0});
    static std::string typed;
    auto proc = [](HWND dlg, UINT msg, WPARAM wp, LPARAM) -> INT_PTR {
      if (msg == WM_INITDIALOG) return TRUE;
      if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) {
        typed = GetDlgItemText(dlg, kName);
        EndDialog(dlg, static_cast<INT_PTR>(LOWORD(wp)));
        return TRUE;
      }
      return FALSE;
    };
    if (DialogBoxIndirectParam(0, t, pd->hwndOwner, proc, 0) == IDOK) a = typed;
  }
  rec.answer = a;
  boxes().choosers.push_back(rec);
  if (!a) return FALSE;
  // "device,driver,port"
  std::vector<std::string> parts;
  std::stringstream ss(*a);
  std::string part;
  while (std::getline(ss, part, ',')) parts.push_back(part);
  if (parts.size() < 3 || parts[0].empty() || parts[1].empty() || parts[2].empty()) return FALSE;
  pd->device = parts[0];
  pd->driver = parts[1];
  pd->port = parts[2];
  return TRUE;
}

// ---------------------------------------------------------------- clipboard

BOOL IsClipboardFormatAvailable(UINT format) {
  return format == CF_TEXT && state().clipboard.has_value() ? TRUE : FALSE;
}
void SetClipboardText(std::string_view text) { state().clipboard = std::string(text); }
std::optional<std::string> GetClipboardText() { return state().clipboard; }

// ---------------------------------------------------------------- profile

void SetProfileFile(std::string path) {
  boxes().profile_file = std::move(path);
  boxes().profile_loaded = false;
}

int GetProfileString(std::string_view section, std::string_view key, std::string_view def,
                     std::string* out, int size) {
  load_profile();
  std::string value(def);
  for (const auto& [sec, keys] : boxes().profile) {
    if (lower(sec) != lower(section)) continue;
    for (const auto& [k, v] : keys)
      if (lower(k) == lower(key)) {
        value = v;
        goto found;
      }
  }
found:
  if (size > 0 && static_cast<int>(value.size()) > size - 1) value.resize(static_cast<std::size_t>(size - 1));
  if (out) *out = value;
  return static_cast<int>(value.size());
}

BOOL WriteProfileString(std::string_view section, std::string_view key, std::string_view value) {
  load_profile();
  auto& prof = boxes().profile;
  auto sec = std::find_if(prof.begin(), prof.end(),
                          [&](const auto& s) { return lower(s.first) == lower(section); });
  if (sec == prof.end()) {
    prof.push_back({std::string(section), {}});
    sec = prof.end() - 1;
  }
  auto k = std::find_if(sec->second.begin(), sec->second.end(),
                        [&](const auto& kv) { return lower(kv.first) == lower(key); });
  if (k == sec->second.end())
    sec->second.push_back({std::string(key), std::string(value)});
  else
    k->second = std::string(value);
  return save_profile() ? TRUE : FALSE;
}

}  // namespace platform::win
