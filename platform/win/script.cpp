// The event script: reading it (every line checked before the run starts)
// and carrying it out line by line whenever the message queue is empty.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/sys/stop.h"
#include "platform/win/drive.h"
#include "platform/win/internal.h"

namespace platform::win::drive {

using namespace detail;

namespace {

// The messages in ParseEventScript spell these two limits out as 4096 characters and 1 MiB, so a
// changed value needs its message changed as well. Both limits are inclusive.
constexpr std::size_t kMaxLine = 4096;
constexpr std::size_t kMaxScript = 1 << 20;

// The one script of the process and how far it has got. SetEventScript fills it, script_step moves
// next forward, a "wait" action sets handed_over, and the script_ functions at the end of the file
// answer from these fields.
struct Runner {
  bool given = false;
  std::vector<ScriptLine> lines;
  std::size_t next = 0;
  ScriptErrorHandler on_error;
  // After a "wait" line: the session takes what comes from outside.
  bool handed_over = false, wait_over = false;
  // Milliseconds; -1 stands until a "wait" line names a number of seconds, and a "wait" without
  // one sets -1 again.
  int wait_bound_ms = -1;
};

Runner& runner() {
  static Runner r;
  return r;
}

// A quoted word keeps its opening quote as a mark but not its closing one: "Save" in the script is
// stored as "Save with five characters. This keeps a quoted "focus" or "cancel" apart from the
// bare keyword.
bool is_quoted(const std::string& a) { return !a.empty() && a[0] == '"'; }
std::string unq(const std::string& a) { return is_quoted(a) ? a.substr(1) : a; }

std::string lowerw(std::string s) { return lower(s); }

// Splits a line into actions of words; quoted words start with '"'.
bool split(std::string_view line, std::vector<ScriptAction>* out, std::string* why) {
  // Words gather here until a ";" or the end of the line turns them into one action.
  std::vector<std::string> words;
  auto flush_action = [&]() {
    if (words.empty()) return;
    ScriptAction a;
    // Only the verb is lowered here. The arguments keep their case because they may be texts or
    // paths, so code that compares them with keywords lowers them itself where case is not to
    // matter.
    a.verb = lowerw(words[0]);
    a.args.assign(words.begin() + 1, words.end());
    out->push_back(std::move(a));
    words.clear();
  };
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t') {
      ++i;
      continue;
    }
    // "#" begins a comment unless a digit follows it (a control number)
    if (c == '#' && (i + 1 >= line.size() || line[i + 1] < '0' || line[i + 1] > '9')) break;
    if (c == ';') {
      // An action must stand before each ";", so "; pump" and "pump ;; pump" fail, while "pump ;"
      // passes because the last flush_action does nothing without words.
      if (words.empty()) {
        *why = "an empty action before \";\"";
        return false;
      }
      flush_action();
      ++i;
      continue;
    }
    if (c == '"') {
      std::string w = "\"";
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\') {
          // A backslash as the last character leaves closed false, so the line fails for its
          // missing quote.
          if (i >= line.size()) break;
          const char e = line[i++];
          if (e == 'n') w += '\n';
          else if (e == 't') w += '\t';
          else if (e == '"' || e == '\\') w += e;
          else {
            *why = std::string("an unknown escape \\") + e;
            return false;
          }
          continue;
        }
        w += d;
      }
      if (!closed) {
        *why = "a text without its closing quote";
        return false;
      }
      words.push_back(std::move(w));
      continue;
    }
    std::string w;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != ';') {
      // The quoted part is copied whole, both quotes included, so blanks and ";" inside it do not
      // end the word. Escapes are not read here, unlike in a word that starts with a quote.
      if (line[i] == '"') {
        // label:"Name" and window words carry a quoted part
        std::size_t j = i + 1;
        while (j < line.size() && line[j] != '"') ++j;
        if (j >= line.size()) {
          *why = "a text without its closing quote";
          return false;
        }
        w.append(line.substr(i, j - i + 1));
        i = j + 1;
        continue;
      }
      w += line[i++];
    }
    words.push_back(std::move(w));
  }
  flush_action();
  return true;
}

// Checks only the form of a target; whether such a window exists is found out by target_of when
// the action runs.
bool valid_target(const std::string& t) {
  if (is_quoted(t)) return true;
  if (t == "focus") return true;
  if (t.size() > 1 && t[0] == '#') {
    for (std::size_t k = 1; k < t.size(); ++k)
      if (t[k] < '0' || t[k] > '9') return false;
    // The "#" and at most nine digits: the largest, 999999999, still fits the int that target_of
    // gets from atoi.
    return t.size() <= 10;
  }
  // Eight characters is the length of label:"" and makes sure that the opening and the closing
  // quote are two different characters.
  if (t.rfind("label:\"", 0) == 0 && t.size() >= 8 && t.back() == '"') return true;
  return false;
}

bool valid_window(const std::string& w) { return is_quoted(w) || w == "active" || w == "first"; }

// Takes modifiers off the front one by one, then looks the rest up as a named key, a function key,
// or a single letter or digit. "Ctrl+Shift+F5" gives MK_CONTROL | MK_SHIFT in keys and VK_F1 + 4
// in vk. Both outputs are written only when the result is true.
bool key_code(const std::string& word, UINT* vk, UINT* keys) {
  std::string k = word;
  UINT mods = 0;
  for (;;) {
    const std::size_t plus = k.find('+');
    // A "+" at the very end has no key after it; it stays in k, matches nothing below and the word
    // is refused.
    if (plus == std::string::npos || plus + 1 >= k.size()) break;
    const std::string m = lowerw(k.substr(0, plus));
    if (m == "shift") mods |= MK_SHIFT;
    else if (m == "ctrl" || m == "control") mods |= MK_CONTROL;
    else if (m == "alt") mods |= kKeyAlt;
    else return false;
    k = k.substr(plus + 1);
  }
  static const std::pair<const char*, UINT> names[] = {
      {"return", VK_RETURN}, {"enter", VK_RETURN}, {"tab", VK_TAB}, {"escape", VK_ESCAPE},
      {"esc", VK_ESCAPE}, {"space", VK_SPACE}, {"back", VK_BACK}, {"backspace", VK_BACK},
      {"delete", VK_DELETE}, {"home", VK_HOME}, {"end", VK_END}, {"left", VK_LEFT},
      {"right", VK_RIGHT}, {"up", VK_UP}, {"down", VK_DOWN}, {"pageup", VK_PRIOR},
      {"pagedown", VK_NEXT}};
  const std::string lk = lowerw(k);
  for (const auto& [n, v] : names)
    if (lk == n) {
      *vk = v;
      *keys = mods;
      return true;
    }
  if (lk.size() >= 2 && lk.size() <= 3 && lk[0] == 'f') {
    // atoi stops at the first non-digit and skips leading zeros, so the number is turned back into
    // text and compared: "f05" and "f1x" are refused, "f12" passes.
    const int n = std::atoi(lk.c_str() + 1);
    if (n >= 1 && n <= 12 && std::to_string(n) == lk.substr(1)) {
      *vk = VK_F1 + static_cast<UINT>(n - 1);
      *keys = mods;
      return true;
    }
  }
  // Virtual key codes of letters and digits equal their upper-case ASCII codes, so "c" becomes 67.
  // "C" gives the same code and does not add Shift; that takes "shift+c".
  if (k.size() == 1 && ((k[0] >= 'a' && k[0] <= 'z') || (k[0] >= 'A' && k[0] <= 'Z') || (k[0] >= '0' && k[0] <= '9'))) {
    *vk = static_cast<UINT>(k[0] >= 'a' && k[0] <= 'z' ? k[0] - 'a' + 'A' : k[0]);
    *keys = mods;
    return true;
  }
  return false;
}

// Decides whether run_action may carry the action out. run_action indexes the arguments without
// counting them again, so a new verb or a new form of an argument needs its rule here and its
// branch there.
bool check_action(const ScriptAction& a, std::string* why) {
  const auto& v = a.verb;
  const auto& x = a.args;
  auto need = [&](std::size_t lo, std::size_t hi) {
    if (x.size() < lo || x.size() > hi) {
      *why = "\"" + v + "\" takes " + (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
             " argument" + (hi == 1 ? "" : "s") + ", not " + std::to_string(x.size());
      return false;
    }
    return true;
  };
  auto target = [&](const std::string& t) {
    if (!valid_target(t)) {
      *why = "\"" + t + "\" is no target (#number, \"text\", label:\"Label\" or focus)";
      return false;
    }
    return true;
  };
  if (v == "click") {
    // Two arguments lie within need's range of 1 to 3 but would be an X without a Y, so they are
    // caught first with a message of their own.
    if (x.size() == 2 || !need(1, 3)) {
      if (x.size() == 2) *why = "\"click\" takes a target and either no point or both X and Y";
      return false;
    }
    if (!target(x[0])) return false;
    for (std::size_t i = 1; i < x.size(); ++i)
      if (x[i].empty() || x[i].size() > 5 || x[i].find_first_not_of("0123456789") != std::string::npos)
        return *why = "\"" + x[i] + "\" is no pixel position", false;
    return true;
  }
  if (v == "dblclick") return need(1, 1) && target(x[0]);
  if (v == "wheel") {
    if (!need(2, 2) || !target(x[0])) return false;
    const std::string& n = x[1];
    // digits is where the digits begin, 1 after a sign and else 0. A lone "-" fails because its
    // size is not above 1; "-3" and "+120" pass, as four characters are allowed with the sign.
    const std::size_t digits = (n.empty() || (n[0] != '-' && n[0] != '+')) ? 0 : 1;
    if (n.size() <= digits || n.size() > 4 || n.find_first_not_of("0123456789", digits) != std::string::npos)
      return *why = "\"" + n + "\" is no number of notches", false;
    return true;
  }
  if (v == "type") {
    if (!need(2, 2) || !target(x[0])) return false;
    if (!is_quoted(x[1])) return *why = "the text to type is to be quoted", false;
    return true;
  }
  if (v == "key") {
    if (!need(1, 1)) return false;
    UINT vk, keys;
    if (!key_code(x[0], &vk, &keys)) return *why = "\"" + x[0] + "\" is no key", false;
    return true;
  }
  if (v == "select") {
    if (x.size() < 2) return *why = "\"select\" takes a target and at least one line", false;
    if (!target(x[0])) return false;
    for (std::size_t i = 1; i < x.size(); ++i) {
      if (is_quoted(x[i])) {
        // Either one text or a list of numbers: run_action looks only at x[1] to choose between
        // them, so a mix must not get through.
        if (x.size() != 2) return *why = "a line named by its text is selected alone", false;
        continue;
      }
      if (x[i].empty() || x[i].size() > 9 || x[i].find_first_not_of("0123456789") != std::string::npos)
        return *why = "\"" + x[i] + "\" is no line number", false;
    }
    return true;
  }
  if (v == "menu") {
    if (!need(1, 2)) return false;
    if (x.size() == 2 && !valid_window(x[0])) return *why = "\"" + x[0] + "\" is no window", false;
    // The path is the last argument whether or not a window comes before it, hence x.back() here
    // and in run_action.
    if (!is_quoted(x.back())) return *why = "the menu path is to be quoted (\"File>Open\")", false;
    return true;
  }
  if (v == "close") {
    if (!need(0, 1)) return false;
    if (x.size() == 1 && !valid_window(x[0])) return *why = "\"" + x[0] + "\" is no window", false;
    return true;
  }
  if (v == "size") {
    if (!need(3, 3)) return false;
    if (!valid_window(x[0])) return *why = "\"" + x[0] + "\" is no window", false;
    for (std::size_t k = 1; k < 3; ++k)
      if (x[k].empty() || x[k].find_first_not_of("0123456789") != std::string::npos)
        return *why = "the size is given in whole pixels", false;
    return true;
  }
  if (v == "screenshot") {
    if (!need(2, 2)) return false;
    if (!valid_window(x[0]) && !valid_target(x[0])) return *why = "\"" + x[0] + "\" is no window", false;
    // A size below 2 means that only the quote mark is there, which is an empty file name.
    if (!is_quoted(x[1]) || x[1].size() < 2) return *why = "the file name is to be quoted", false;
    return true;
  }
  if (v == "dump") {
    if (!need(1, 1)) return false;
    if (!is_quoted(x[0]) || x[0].size() < 2) return *why = "the file name is to be quoted", false;
    return true;
  }
  if (v == "answer") {
    if (!need(2, 2)) return false;
    const std::string kind = lowerw(x[0]);
    if (kind == "box") {
      static const char* ok[] = {"ok", "cancel", "yes", "no", "abort", "retry", "ignore"};
      for (const char* o : ok)
        if (lowerw(x[1]) == o) return true;
      return *why = "\"" + x[1] + "\" is no box button", false;
    }
    // Has to come before the general chooser test, which would refuse the bare word "dialog". A
    // quoted "dialog" still carries its mark, does not match here and counts as a path.
    if (kind == "file" && lowerw(x[1]) == "dialog") return true;
    if (kind == "file" || kind == "folder" || kind == "printer") {
      if (lowerw(x[1]) == "cancel" || is_quoted(x[1])) return true;
      return *why = "a chooser is answered with a quoted path or cancel", false;
    }
    return *why = "\"" + x[0] + "\" is not box, file, folder or printer", false;
  }
  if (v == "expect") {
    // The count is tested first so that x[0] exists, and the message is set only for a wrong
    // count, since target has already written its own.
    if (x.size() < 2 || !target(x[0])) return x.size() < 2 ? (*why = "\"expect\" takes a target and a state", false) : false;
    const std::string what = lowerw(x[1]);
    if (what == "text") {
      if (x.size() != 3 || !is_quoted(x[2])) return *why = "\"expect TARGET text\" takes a quoted text", false;
      return true;
    }
    static const char* states[] = {"checked", "unchecked", "enabled", "disabled", "visible", "hidden"};
    for (const char* s : states)
      if (what == s) return x.size() == 2 || (*why = "\"" + what + "\" takes nothing more", false);
    return *why = "\"" + x[1] + "\" is no state", false;
  }
  if (v == "pump") return need(0, 0);
  if (v == "wait") {
    if (!need(0, 1)) return false;
    // Five digits at most, so the longest wait is 99999 seconds; times 1000 that is 99999000
    // milliseconds, which fits an int.
    if (x.size() == 1 && (x[0].empty() || x[0].size() > 5 || x[0].find_first_not_of("0123456789") != std::string::npos))
      return *why = "\"" + x[0] + "\" is no number of seconds", false;
    return true;
  }
  *why = "\"" + v + "\" is no action";
  return false;
}

// ---- carrying out

struct Fail {
  // Thrown by window_of, target_of and run_action, and caught in script_step, which adds the line
  // number and hands both to the error handler.
  std::string why;
};

HWND window_of(const std::string& w) {
  if (w == "active") {
    if (HWND a = GetActiveWindow(); a && IsWindowVisible(a)) return a;
    // If the active window is missing or not visible, the last visible entry of top_levels stands
    // in for it.
    for (auto it = state().top_levels.rbegin(); it != state().top_levels.rend(); ++it)
      if (IsWindowVisible(*it)) return *it;
    throw Fail{"no window is shown"};
  }
  if (w == "first") {
    // Sorted in a copy, because other code here relies on the order of top_levels itself. "first"
    // is thus the visible window with the lowest handle, not the one at the front of the list.
    std::vector<HWND> t = state().top_levels;
    std::sort(t.begin(), t.end());
    for (HWND h : t)
      if (IsWindowVisible(h)) return h;
    throw Fail{"no window is shown"};
  }
  const HWND h = FindWindowByCaption(unq(w));
  if (!h) throw Fail{"no window \"" + unq(w) + "\" is shown"};
  return h;
}

HWND target_of(const std::string& t) {
  HWND h = 0;
  if (t == "focus") {
    h = GetFocus();
    if (!h) throw Fail{"no window has the focus"};
    return h;
  }
  // Relies on valid_target having passed. For label:"Name", 12 characters long, substr(7, 4)
  // leaves Name without its quotes.
  if (t[0] == '#') h = FindById(std::atoi(t.c_str() + 1));
  else if (t.rfind("label:", 0) == 0) h = FindByLabel(t.substr(7, t.size() - 8));
  else h = FindByText(unq(t));
  if (!h) {
    h = 0;
    // A quoted text is looked up as a window caption only after FindByText found nothing, so a
    // match by text wins over a window with that caption.
    if (is_quoted(t))
      if (HWND top = FindWindowByCaption(unq(t))) h = top;
  }
  if (!h) throw Fail{"no shown window is " + t};
  return h;
}

void run_action(const ScriptAction& a) {
  const auto& x = a.args;
  if (a.verb == "click" || a.verb == "dblclick") {
    const HWND h = target_of(x[0]);
    if (!IsWindowEnabled(h)) throw Fail{x[0] + " is disabled"};
    // Only "click" can have three arguments, so "dblclick" takes the other branch, where the verb
    // decides which call is made.
    if (x.size() == 3) {
      const int px = std::atoi(x[1].c_str()), py = std::atoi(x[2].c_str());
      if (!ClickAt(h, px, py))
        throw Fail{"the point " + x[1] + " " + x[2] + " of " + x[0] + " cannot be reached by the mouse"};
    } else if (!(a.verb == "click" ? Click(h) : DoubleClick(h))) {
      throw Fail{x[0] + " cannot be reached by the mouse"};
    }
  } else if (a.verb == "wheel") {
    const HWND h = target_of(x[0]);
    RECT r;
    GetWindowRect(h, &r);
    // The wheel turns over the middle of the window: a left edge of 100 and a right edge of 300
    // give x = 200. Unlike "click" and "type", a disabled window is not refused here.
    InjectWheel({(r.left + r.right) / 2, (r.top + r.bottom) / 2}, std::atoi(x[1].c_str()), 0);
  } else if (a.verb == "type") {
    const HWND h = target_of(x[0]);
    if (!IsWindowEnabled(h)) throw Fail{x[0] + " is disabled"};
    if (!Type(h, unq(x[1]))) throw Fail{x[0] + " cannot be reached by the mouse"};
  } else if (a.verb == "key") {
    UINT vk = 0, keys = 0;
    // The result needs no test, since check_action accepted the word through this same function.
    key_code(x[0], &vk, &keys);
    PressKey(vk, keys);
  } else if (a.verb == "select") {
    const HWND h = target_of(x[0]);
    bool ok;
    if (is_quoted(x[1])) {
      ok = SelectLineText(h, unq(x[1]));
    } else {
      std::vector<int> lines;
      for (std::size_t i = 1; i < x.size(); ++i) lines.push_back(std::atoi(x[i].c_str()));
      ok = SelectLines(h, lines);
    }
    if (!ok) throw Fail{"the lines cannot be selected in " + x[0]};
  } else if (a.verb == "menu") {
    HWND top = 0;
    if (x.size() == 2) {
      top = window_of(x[0]);
    } else {
      // Without a named window the search runs from the end of top_levels and stops at the first
      // visible window that has a menu bar, passing over those without one.
      for (auto it = state().top_levels.rbegin(); it != state().top_levels.rend() && !top; ++it)
        if (IsWindowVisible(*it) && GetMenu(*it)) top = *it;
      if (!top) throw Fail{"no shown window has a menu bar"};
    }
    std::string why;
    if (!ChooseMenu(top, unq(x.back()), &why)) throw Fail{why};
  } else if (a.verb == "close") {
    Close(window_of(x.empty() ? "active" : x[0]));
  } else if (a.verb == "size") {
    // the window's frame sized as the user drags its corner: its place kept
    const HWND h = window_of(x[0]);
    RECT r;
    if (!h || !GetWindowRect(h, &r)) throw Fail{"there is no window " + x[0] + " to size"};
    MoveWindow(h, r.left, r.top, std::stoi(x[1]), std::stoi(x[2]), TRUE);
  } else if (a.verb == "screenshot") {
    // a top-level window by its caption, else a shown child window (a
    // graphics window docked in the main window) as a target
    HWND h = 0;
    // The caption is tried before the text here, the reverse of target_of, so a top-level window
    // is captured even when a control shows the same text.
    if (is_quoted(x[0])) h = FindWindowByCaption(unq(x[0]));
    if (!h) h = valid_target(x[0]) ? target_of(x[0]) : window_of(x[0]);
    if (!Screenshot(h, unq(x[1]))) throw Fail{"the screenshot " + unq(x[1]) + " cannot be written"};
  } else if (a.verb == "wait") {
    Runner& r = runner();
    // Only sets flags and returns. Actions after "wait" on the same line still run, but
    // script_step takes no further line, because handed_over stays set until SetEventScript clears
    // it.
    r.handed_over = true;
    r.wait_bound_ms = x.empty() ? -1 : std::stoi(x[0]) * 1000;
  } else if (a.verb == "dump") {
    std::ofstream out(unq(x[0]), std::ios::trunc);
    out << DumpTree();
    // The flush comes before the test so that an error in writing buffered text shows. A file that
    // could not be opened ends up here too.
    if (!out.flush()) throw Fail{"the dump " + unq(x[0]) + " cannot be written"};
  } else if (a.verb == "answer") {
    const std::string kind = lowerw(x[0]);
    const std::string val = lowerw(x[1]);
    if (kind == "box") {
      static const std::pair<const char*, int> ids[] = {{"ok", IDOK}, {"cancel", IDCANCEL}, {"yes", IDYES},
                                                        {"no", IDNO}, {"abort", IDABORT}, {"retry", IDRETRY},
                                                        {"ignore", IDIGNORE}};
      for (const auto& [n, id] : ids)
        if (val == n) QueueMessageBoxAnswer(id);
    } else {
      // Left without a value for "cancel". A quoted empty text gives an empty string instead, so
      // the two stay different for the Queue calls.
      std::optional<std::string> ans;
      if (is_quoted(x[1])) ans = unq(x[1]);
      if (kind == "file" && val == "dialog") QueueFileChooserShown();
      else if (kind == "file") QueueFileAnswer(ans);
      else if (kind == "folder") QueueFolderAnswer(ans);
      else QueuePrinterAnswer(ans);
    }
  } else if (a.verb == "expect") {
    const HWND h = target_of(x[0]);
    const std::string what = lowerw(x[1]);
    const States s = StateOf(h);
    // "checked" and "unchecked" compare with 1 and 0, so any other value of s.checked fails both.
    bool ok = true;
    std::string seen;
    if (what == "text") ok = TextOf(h) == unq(x[2]), seen = "\"" + TextOf(h) + "\"";
    else if (what == "checked") ok = s.checked == 1;
    else if (what == "unchecked") ok = s.checked == 0;
    else if (what == "enabled") ok = s.enabled;
    else if (what == "disabled") ok = !s.enabled;
    else if (what == "visible") ok = s.visible;
    else if (what == "hidden") ok = !s.visible;
    // seen holds quotes even around an empty text, so a failed text test always tells what was
    // found. Expecting "Done" of #5 while it shows Busy gives: #5 is not text Done; it is "Busy".
    if (!ok) throw Fail{x[0] + " is not " + what + (seen.empty() ? "" : " " + unq(x.size() > 2 ? x[2] : "") + "; it is " + seen)};
  }
}

void default_error(int line, const std::string& message) {
  std::fprintf(stderr, "event script line %d: %s\n", line, message.c_str());
  platform::sys::stop(2);
}

}  // namespace

bool ParseEventScript(std::string_view text, std::vector<ScriptLine>* out, ScriptError* error) {
  std::vector<ScriptLine> lines;
  auto fail = [&](int n, std::string why) {
    if (error) *error = ScriptError{n, std::move(why)};
    return false;
  };
  if (text.size() > kMaxScript) return fail(0, "the script is larger than 1 MiB");
  int number = 0;
  std::size_t from = 0;
  while (from < text.size()) {
    // Blank and comment lines are counted as well, although they are not stored, so a reported
    // number is the line's place in the file.
    ++number;
    std::size_t nl = text.find('\n', from);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(from, nl - from);
    // For a last line without a newline this goes one past the end, which ends the loop; a newline
    // at the very end adds no empty line.
    from = nl + 1;
    // Has to happen before the check for control characters, which would otherwise refuse each
    // line of a file with CR LF endings.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kMaxLine) return fail(number, "the line is longer than 4096 characters");
    // The cast matters where char is signed: a byte such as 0xC3 would be negative, count as below
    // 0x20 and be refused, and with it text in UTF-8.
    for (char c : line)
      if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F)
        return fail(number, "the line holds a control character");
    ScriptLine sl;
    sl.number = number;
    std::string why;
    if (!split(line, &sl.actions, &why)) return fail(number, why);
    for (const ScriptAction& a : sl.actions)
      if (!check_action(a, &why)) return fail(number, why);
    if (!sl.actions.empty()) lines.push_back(std::move(sl));
  }
  if (out) *out = std::move(lines);
  return true;
}

// Starts the new script from its first line and undoes an earlier "wait", but keeps the error
// handler. The lines are not checked here; run_action counts on their having passed
// ParseEventScript. An empty list still counts as a given script.
void SetEventScript(std::vector<ScriptLine> lines) {
  Runner& r = runner();
  r.lines = std::move(lines);
  r.next = 0;
  r.given = true;
  r.handed_over = r.wait_over = false;
  r.wait_bound_ms = -1;
}

// A script set earlier stays in force when this one cannot be read or fails its check, because
// SetEventScript is called last. An empty file loads as a script without lines.
bool LoadEventScript(const std::string& path, ScriptError* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = ScriptError{0, "the file cannot be read"};
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  std::vector<ScriptLine> lines;
  if (!ParseEventScript(ss.str(), &lines, error)) return false;
  SetEventScript(std::move(lines));
  return true;
}

// Returns 0 when the variable is unset or empty, 1 when the script was loaded and -1 when it
// failed; error is written only in the last case.
int LoadEventScriptFromEnvironment(std::string* error) {
  const char* v = std::getenv(kEventScriptVariable);
  if (!v || !*v) return 0;
  ScriptError e;
  if (LoadEventScript(v, &e)) return 1;
  if (error)
    *error = "event script " + std::string(v) + (e.line ? " line " + std::to_string(e.line) : std::string()) +
             ": " + e.message;
  return -1;
}

bool EventScriptGiven() { return runner().given; }

// Gives back the handler it replaces, so a caller can put that one back later. With an empty
// handler script_step falls back to default_error.
ScriptErrorHandler SetScriptErrorHandler(ScriptErrorHandler handler) {
  ScriptErrorHandler old = runner().on_error;
  runner().on_error = std::move(handler);
  return old;
}

namespace {
bool& started() {
  static bool s = false;
  return s;
}
}  // namespace

bool WindowSystemStarted() { return started(); }

// A reachable display is used even when a script is given, and the result of StartScreen then
// decides. Without a display a given script is enough, so it has to be set before this call.
bool StartWindowSystem(std::string* error) {
  std::string why;
  if (DisplayReachable(&why)) return started() = StartScreen("", error);
  if (EventScriptGiven()) return started() = true;
  if (error) *error = "no display is available (" + why + ") and no event script is given";
  return false;
}

}  // namespace platform::win::drive

namespace platform::win::detail {

// Does not look at next, so it stays true after the last line has been carried out, until a "wait"
// hands over.
bool script_active() { return drive::runner().given && !drive::runner().handed_over; }

// True from the "wait" action until script_wait_over is called; script_active does not become true
// again after that.
bool script_handed_over() { return drive::runner().handed_over && !drive::runner().wait_over; }

int script_wait_bound_ms() { return drive::runner().wait_bound_ms; }

void script_wait_over() { drive::runner().wait_over = true; }

// Carries out one stored line per call. The result says whether a line was taken, not whether it
// succeeded: a failed line also gives true, and false means no script, handed over, or no lines
// left.
bool script_step() {
  drive::Runner& r = drive::runner();
  if (!r.given || r.handed_over || r.next >= r.lines.size()) return false;
  // next moves on before the actions run, so a call that came back here from within an action
  // would take the following line, not this one again. line refers into r.lines, which must stay
  // in place while the loop runs.
  const drive::ScriptLine& line = r.lines[r.next++];
  for (const drive::ScriptAction& a : line.actions) {
    try {
      drive::run_action(a);
    } catch (const drive::Fail& f) {
      (r.on_error ? r.on_error : drive::ScriptErrorHandler(drive::default_error))(line.number, f.why);
      // The remaining actions of a failed line are dropped. If the handler returns, the next call
      // goes on with the following line.
      return true;
    }
  }
  return true;
}

}  // namespace platform::win::detail
