#include "ui/core/exchange.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "platform/sys/sysinfo.h"
#include "ui/core/basehooks.h"
#include "ui/core/buffers.h"
#include "ui/core/msgout.h"
#include "ui/core/textutil.h"
#include "ui/menu/protocol.h"

namespace ui {

namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upper_text(std::string_view t) {
  std::string r(t);
  for (char& c : r) c = upper(c);
  return r;
}

// The key (or a text) as an interface-layer text: without trailing blanks,
// the first character kept. Out of memory: reported, absent.
std::optional<std::string> convert(std::string_view text, std::string_view wrapper,
                                   std::string_view what) {
  std::optional<std::string> t = LuStrFromFixed(static_cast<int32_t>(text.size()), text);
  if (!t) {
    LuMsgLineC("Cannot convert the " + std::string(what) + " to an interface text");
    LuMsgLineC("Out of memory in:");
    LuMsgAppendC(wrapper);
    LuSetStatus("DATABUF", wrapper, -99);
  }
  return t;
}

// Whether the status word now holds a failure.
bool status_failed() {
  int32_t istat = 0, isev = 0;
  if (base_service_hooks().status_get) base_service_hooks().status_get(istat, isev);
  return istat != 0;
}

// A text padded into its field; a longer text is cut with status -4.
void pad_text(std::string_view wrapper, const std::string& key, const LuText& t, std::string& field) {
  const int32_t width = static_cast<int32_t>(field.size());
  if (LuStrToFixed(t ? LuTextArg(*t) : std::nullopt, width, field) == 0) return;
  char buf[64];
  std::snprintf(buf, sizeof buf, "\" truncated to %d characters", width);
  LuMsgLineC((key.empty() ? std::string("\"") : key + ": \"") + *t + buf);
  LuSetStatus("DATABUF", wrapper, -4);
}

// The number of values a vector get may take: at most MAXN (0: all) and
// never more than the caller's array holds.
int32_t room(int32_t maxn, std::size_t capacity) {
  const int32_t cap = static_cast<int32_t>(std::min<std::size_t>(capacity, 0x7fffffff));
  return (maxn <= 0 || maxn > cap) ? cap : maxn;
}

// Selects the exchange buffer, runs `op` on the key without its trailing
// blanks, and gives the computational status; a successful put then
// removes the key's undefined marker.
template <typename Op>
int32_t exchange(std::string_view key, bool put, Op op) {
  LuBufEnsure();
  op();
  const int32_t status = LuBufStatus();
  if (!put && status == 1) LuNoteUndefinedRead(key);
  if (put && status == 0) {
    if (std::optional<std::string> k = LuStrFromFixed(static_cast<int32_t>(key.size()), key))
      LuUndefClear(*k);
  }
  return status;
}

// The truncation report of a vector fetch that did not take every value.
void report_truncation(std::string_view entry, std::string_view kind, std::string_view key,
                       int32_t stored, int32_t fetched) {
  LuMsgLineC("ERROR from " + std::string(entry) + ":");
  LuMsgLineC(std::string(kind) + " vector with key");
  LuMsgAppendC(trimmed(key));
  LuMsgAppendC("truncated from");
  LuMsgAppendC(std::to_string(stored));
  LuMsgAppendC("values (stored) to");
  LuMsgAppendC(std::to_string(fetched));
  LuMsgAppendC("values (fetched).");
  LuSetStatus("LUMBRA", entry, -3);
}

template <typename Get>
void vector_get(std::string_view entry, std::string_view kind, std::string_view key, int32_t& n,
                int32_t& status, Get get) {
  n = 0;
  LuBufEnsure();
  int32_t stored = 0;
  BFGNVL(key, stored);
  if (!status_failed()) {
    get();
    if (!status_failed() && n < stored) report_truncation(entry, kind, key, stored, n);
  }
  status = LuBufStatus();
  if (status == 1) LuNoteUndefinedRead(key);
}

std::string fixed(std::string_view text, std::size_t width) {
  std::string r(text.substr(0, std::min(text.size(), width)));
  r.resize(width, ' ');
  return r;
}

}  // namespace

// ---------------------------------------------------------------------------
// BF wrappers

void BFGNVL(std::string_view key, int32_t& n) {
  n = 0;
  if (auto k = convert(key, "BFGNVL", "key")) n = BfEntryCount(*k);
}

void BFGTLN(std::string_view key, int32_t& len) {
  len = 0;
  if (auto k = convert(key, "BFGTLN", "key")) len = BfTextLen(*k);
}

void BFPTXT(std::string_view key, std::string_view text) {
  auto k = convert(key, "BFPTXT", "key");
  if (!k) return;
  auto t = convert(text, "BFPTXT", "text");
  if (!t) return;
  BfPutTxt(*k, *t);
}

void BFGTXT(std::string_view key, std::string& text) {
  std::fill(text.begin(), text.end(), ' ');
  auto k = convert(key, "BFGTXT", "key");
  if (!k) return;
  const LuText t = BfGetTxt(*k);
  pad_text("BFGTXT", *k, t, text);
}

void BFPTVC(std::string_view key, int32_t n, std::span<const std::string> texts) {
  if (n < 1) return;
  auto k = convert(key, "BFPTVC", "key");
  if (!k) return;
  const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(n), texts.size());
  LuTextVec v;
  for (std::size_t i = 0; i < count; ++i) {
    auto t = convert(texts[i], "BFPTVC", "text");
    if (!t) {
      LuMsgLineC(std::to_string(count - i) + " texts were not converted");
      return;
    }
    v.push_back(std::move(t));
  }
  BfPutTvc(*k, static_cast<int32_t>(v.size()), v);
}

void BFGTVC(std::string_view key, int32_t maxn, int32_t start, int32_t& n,
            std::span<std::string> texts) {
  n = 0;
  auto k = convert(key, "BFGTVC", "key");
  if (!k || texts.empty()) return;
  LuTextVec v;
  int32_t count = 0;
  BfGetTvc(*k, room(maxn, texts.size()), start - 1, count, v);
  int32_t cut = 0;
  for (int32_t i = 0; i < count; ++i) {
    std::string& f = texts[static_cast<std::size_t>(i)];
    const LuText& t = v[static_cast<std::size_t>(i)];
    cut += LuStrToFixed(t ? LuTextArg(*t) : std::nullopt, static_cast<int32_t>(f.size()), f);
  }
  n = count;
  if (cut > 0) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%d entries truncated to %d characters", cut,
                  static_cast<int>(texts[0].size()));
    LuMsgLineC(k->empty() ? std::string(buf) : *k + ": " + buf);
    LuSetStatus("DATABUF", "BFGTVC", -5);
  }
}

void BFGTV1(std::string_view key, int32_t index, std::string& text) {
  std::fill(text.begin(), text.end(), ' ');
  auto k = convert(key, "BFGTV1", "key");
  if (!k) return;
  const LuText t = BfGetTv1(*k, index - 1);
  pad_text("BFGTV1", *k, t, text);
}

void BFPREA(std::string_view key, float value) {
  if (auto k = convert(key, "BFPREA", "key")) BfPutRea(*k, value);
}

void BFGREA(std::string_view key, float& value) {
  value = 0;
  if (auto k = convert(key, "BFGREA", "key")) value = BfGetRea(*k);
}

void BFPRVC(std::string_view key, int32_t n, std::span<const float> values) {
  if (auto k = convert(key, "BFPRVC", "key")) BfPutRvc(*k, n, values);
}

void BFGRVC(std::string_view key, int32_t maxn, int32_t start, int32_t& n, std::span<float> values) {
  n = 0;
  auto k = convert(key, "BFGRVC", "key");
  if (!k || values.empty()) return;
  std::vector<float> v;
  BfGetRvc(*k, room(maxn, values.size()), start - 1, n, v);
  std::copy(v.begin(), v.end(), values.begin());
}

void BFPINT(std::string_view key, int32_t value) {
  if (auto k = convert(key, "BFPINT", "key")) BfPutInt(*k, value);
}

void BFGINT(std::string_view key, int32_t& value) {
  value = 0;
  if (auto k = convert(key, "BFGINT", "key")) value = BfGetInt(*k);
}

void BFPIVC(std::string_view key, int32_t n, std::span<const int32_t> values) {
  if (auto k = convert(key, "BFPIVC", "key")) BfPutIvc(*k, n, values);
}

void BFGIVC(std::string_view key, int32_t maxn, int32_t start, int32_t& n,
            std::span<int32_t> values) {
  n = 0;
  auto k = convert(key, "BFGIVC", "key");
  if (!k || values.empty()) return;
  std::vector<int32_t> v;
  BfGetIvc(*k, room(maxn, values.size()), start - 1, n, v);
  std::copy(v.begin(), v.end(), values.begin());
}

void BFPDBL(std::string_view key, double value) {
  if (auto k = convert(key, "BFPDBL", "key")) BfPutDbl(*k, value);
}

void BFGDBL(std::string_view key, double& value) {
  value = 0;
  if (auto k = convert(key, "BFGDBL", "key")) value = BfGetDbl(*k);
}

// ---------------------------------------------------------------------------
// XS entries

void XSGTXT(std::string_view key, std::string& text, int32_t& status) {
  status = exchange(key, false, [&] { BFGTXT(key, text); });
}
void XSGALT(std::string_view key, std::string& text, int32_t& status) { XSGTXT(key, text, status); }

void XSPTXT(std::string_view key, std::string_view text, int32_t& status) {
  status = exchange(key, true, [&] { BFPTXT(key, text); });
}
void XSPALT(std::string_view key, std::string_view text, int32_t& status) { XSPTXT(key, text, status); }

void XSGINT(std::string_view key, int32_t& value, int32_t& status) {
  status = exchange(key, false, [&] { BFGINT(key, value); });
}
void XSGREA(std::string_view key, float& value, int32_t& status) {
  status = exchange(key, false, [&] { BFGREA(key, value); });
}
void XSGDBL(std::string_view key, double& value, int32_t& status) {
  status = exchange(key, false, [&] { BFGDBL(key, value); });
}
void XSPINT(std::string_view key, int32_t value, int32_t& status) {
  status = exchange(key, true, [&] { BFPINT(key, value); });
}
void XSPREA(std::string_view key, float value, int32_t& status) {
  status = exchange(key, true, [&] { BFPREA(key, value); });
}
void XSPDBL(std::string_view key, double value, int32_t& status) {
  status = exchange(key, true, [&] { BFPDBL(key, value); });
}

void XSGLOG(std::string_view key, int32_t& flag, int32_t& status) {
  int32_t value = 0;
  status = exchange(key, false, [&] { BFGINT(key, value); });
  flag = (status == 0 && value != 0) ? -1 : 0;
}

void XSPLOG(std::string_view key, int32_t flag, int32_t& status) {
  status = exchange(key, true, [&] { BFPINT(key, (flag & 1) ? 1 : 0); });
}

void XSPIVC(std::string_view key, std::span<const int32_t> values, int32_t n, int32_t& nstored,
            int32_t& status) {
  status = exchange(key, true, [&] { BFPIVC(key, n, values); });
  nstored = status == 0 ? n : 0;
}

void XSPRVC(std::string_view key, std::span<const float> values, int32_t n, int32_t& nstored,
            int32_t& status) {
  status = exchange(key, true, [&] { BFPRVC(key, n, values); });
  nstored = status == 0 ? n : 0;
}

void XSGIVC(std::string_view key, std::span<int32_t> values, int32_t maxn, int32_t& n,
            int32_t& status) {
  vector_get("XSGIVC", "INT", key, n, status, [&] { BFGIVC(key, maxn, 1, n, values); });
}

void XSGRVC(std::string_view key, std::span<float> values, int32_t maxn, int32_t& n,
            int32_t& status) {
  vector_get("XSGRVC", "REA", key, n, status, [&] { BFGRVC(key, maxn, 1, n, values); });
}

void XSGTVC(std::string_view key, std::span<std::string> texts, int32_t maxn, int32_t& n,
            int32_t& status) {
  vector_get("XSGTVC", "TXT", key, n, status, [&] { BFGTVC(key, maxn, 1, n, texts); });
}

void XSPTVC(std::string_view key, std::span<const std::string> texts, int32_t n, int32_t& nstored,
            int32_t& status) {
  nstored = n;
  const std::string_view k = trimmed(key);
  void (*request)(std::string_view) = nullptr;
  if (k == "SetAppFlag") request = &LuSetAppFlagF;
  if (k == "ClrAppFlag") request = &LuClrAppFlagF;
  if (k == "SetAppState") request = &LuSetAppStateF;
  if (k == "ClrAppState") request = &LuClrAppStateF;
  if (request) {
    LuBufEnsure();
    const std::size_t count = std::min<std::size_t>(n < 0 ? 0 : static_cast<std::size_t>(n), texts.size());
    for (std::size_t i = 0; i < count; ++i) request(fixed(texts[i], 80));
    status = LuBufStatus();
  } else {
    status = exchange(key, false, [&] { BFPTVC(key, n, texts); });
  }
  if (status != 0) {
    nstored = 0;
  } else if (!request) {
    if (std::optional<std::string> kk = LuStrFromFixed(static_cast<int32_t>(key.size()), key))
      LuUndefClear(*kk);
  }
}

void XSGTV1(std::string_view key, int32_t index, std::string& text, int32_t& status) {
  status = exchange(key, false, [&] { BFGTV1(key, index, text); });
}

void XSGTLN(std::string_view key, int32_t& n, int32_t& length, int32_t& status) {
  BFGNVL(key, n);
  if (n == 0) {
    status = 1;
    return;
  }
  status = LuBufStatus();
  if (status != 0) return;
  BFGTLN(key, length);
  status = LuBufStatus();
}

bool XSTEST(std::string_view request, std::string_view arg) {
  const std::string req = upper_text(trimmed(request.substr(0, std::min<std::size_t>(request.size(), 8))));
  const std::string_view head = std::string_view(req).substr(0, std::min<std::size_t>(req.size(), 3));
  if (head == "ACC" || head == "FIL" || head == "PCK" || head == "UPD") {
    const std::string_view a = trimmed(arg);
    return a.size() >= 3 && upper_text(a.substr(a.size() - 3)) == head;
  }
  if (req == "FLAG" || req == "APPSTATE") {
    const std::string key = req == "FLAG" ? "CurAppFlag" : "CurAppState";
    const std::string want = upper_text(trimmed(fixed(arg, 80)));
    LuBufEnsure();
    const int32_t count = BfEntryCount(key);
    for (int32_t i = 1; i <= count; ++i) {
      std::string element(80, ' ');
      int32_t st = 0;
      XSGTV1(key, i, element, st);
      if (st == 0 && upper_text(trimmed(element)) == want) return true;
    }
    return false;
  }
  LuBufEnsure();
  std::string type(3, ' ');
  LuBufKeyTypeF(arg, type);
  const std::string_view t = trimmed(type);
  if (req == "IDENT") return !t.empty();
  if (req == "TEXT" || req == "TXT" || req == "ALT") return t == "TXT" || t == "ALT";
  if (req == "LOG" || req == "INT") return t == "INT";
  return !t.empty() && req == t;
}

void XSVERS(int32_t flag, CbkRecord routine) {
  if (!routine) return;
  std::string name(20, ' '), descr(255, ' '), version(20, ' '), update(20, ' '), fifth(100, ' '),
      date(20, ' ');
  routine(name, descr, version, update, fifth, date);
  int32_t st = 0;
  XSPTXT("Module", fixed(name, 20), st);
  const std::string subtitle = fixed(descr, 80);
  if (trimmed_length(subtitle) == 0)
    AIUNDF("Subtitle", st);
  else
    XSPTXT("Subtitle", subtitle, st);
  XSPTXT("Version ID", fixed(version, 20), st);
  XSPTXT("Version Date", fixed(date, 20), st);
  const std::string upd = fixed(update, 20);
  if (trimmed_length(upd) == 0)
    AIUNDF("Impl Update", st);
  else
    XSPTXT("Impl Update", upd, st);
  if (flag != 0) return;

  const BaseServiceHooks& h = base_service_hooks();
  std::string installation(25, ' '), computer(25, ' '), os(25, ' '), user(20, ' ');
  int32_t cpu = 0;
  if (h.system_info) {
    h.system_info(installation, computer, os, cpu);
  } else {
    computer = platform::sys::host_name();
    os = platform::sys::os_text();
  }
  if (h.user_name)
    h.user_name(user);
  else
    user = platform::sys::user_name();
  XSPTXT("Access Time", fixed(base_date_text(), 11) + " " + fixed(base_time_text(), 8), st);
  XSPTXT("Computer", fixed(computer, 25), st);
  XSPTXT("Oper System", fixed(os, 25), st);
  XSPTXT("Installation", fixed(installation, 25), st);
  XSPINT("CPU Id", cpu, st);
  XSPTXT("User Name", fixed(user, 20), st);
}

std::string build_date_text(std::string_view compiler_date) {
  // "Mmm dd yyyy": the month in capitals, a day written " 5" gets its zero.
  std::string month = upper_text(compiler_date.substr(0, std::min<std::size_t>(3, compiler_date.size())));
  std::string day = compiler_date.size() >= 6 ? std::string(compiler_date.substr(4, 2)) : "01";
  if (day[0] == ' ') day[0] = '0';
  const std::string year = compiler_date.size() >= 11 ? std::string(compiler_date.substr(7, 4)) : "0000";
  return day + "-" + month + "-" + year;
}

void VERSION_1(std::string& name, std::string& description, std::string& version,
               std::string& update, std::string& fifth, std::string& date) {
  auto put = [](std::string& field, std::string_view text, std::size_t width) {
    const std::size_t w = field.empty() ? width : field.size();
    field = fixed(text, w);
  };
  put(name, "LUMBRAB", 20);
  put(description, "ORVEL User Interface Environment", 255);
  put(version, "3.3-15", 20);
  put(update, "", 20);
  put(fifth, "", 100);
  put(date, build_date_text(__DATE__), 20);
}

}  // namespace ui
