// SET PRINT: the print settings dialog and the switch of the print device.

#include "app/shell/dacspr.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "base/msg/messag.h"
#include "base/text/text.h"
#include "base/xprint/xprint.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace app {

const ui::LuCbkTable& DACSPR_table() {
  static const ui::LuCbkTable t{"DACSPR",
                                {{"Set+Pri+Upd"},
                                 {"Set+Pri+Acc", {"Dest", "Page", "Nline", "Pline", "Prfx", "Name"}}}};
  return t;
}

namespace {

constexpr std::array<std::string_view, 3> kDestinations = {"Screen", "File", "Csv File"};
constexpr std::array<std::string_view, 3> kOrientations = {"Landscape", "Portrait", "WideAndLong"};
constexpr std::array<std::string_view, 3> kDevices = {"SCREEN", "FILE", "CSVFILE"};
constexpr std::array<int32_t, 3> kKinds = {base::kDeviceScreen, base::kDevicePrintFile,
                                           base::kDeviceSemicolonFile};
constexpr std::size_t kAltWidth = 20, kFileWidth = 256;

bool present(std::string_view ident) { return ui::XSTEST("IDENT", ident); }

int32_t stored(std::string_view key, int32_t fallback = 0) {
  int32_t v = fallback;
  tabledb::DAGEIC(key, v);
  return v;
}

std::string storedText(std::string_view key) {
  std::string v(kFileWidth, ' ');
  tabledb::DAGETC(key, v);
  return v;
}

std::string padded(std::string_view t, std::size_t w) {
  std::string s(t.substr(0, std::min(t.size(), w)));
  s.resize(w, ' ');
  return s;
}

// An accepted item's exchange status as a transfer status: the failure of
// the operation itself passes through, any other error is 2.
int32_t accStatus(int32_t st) { return st == 0 ? 0 : (st == 1 ? 1 : 2); }

// Dialog item <- integer setting.
int32_t upInt(std::string_view ident, std::string_view key) {
  if (!present(ident)) return -1;
  int32_t st = 0;
  ui::XSPINT(ident, stored(key), st);
  return st == 0 ? 0 : 2;
}

// Dialog item <- text setting.
int32_t upText(std::string_view ident, std::string_view key) {
  if (!present(ident)) return -1;
  std::string v(tabledb::kTextValueWidth, ' ');
  tabledb::DAGETC(key, v);
  int32_t st = 0;
  ui::XSPTXT(ident, v, st);
  return st == 0 ? 0 : 2;
}

// Option menu <- the alternative of the stored code (shift 0).
int32_t upAlt(std::string_view ident, std::string_view key, std::span<const std::string_view> alts) {
  if (!present(ident)) return -1;
  const int32_t v = stored(key);
  const int32_t n = static_cast<int32_t>(alts.size());
  if (v >= 1 && v <= n) {
    int32_t st = 0;
    ui::XSPALT(ident, padded(alts[v - 1], kAltWidth), st);
    return st == 0 ? 0 : 2;
  }
  base::MSGPUT("Alternative index out of range in DAPALT");
  base::MSGPUT(" KEY: " + std::string(key) + "     IALT: " + std::to_string(v) + "     Stored index: " +
               std::to_string(v) + "     Shift: 0");
  base::MSGPUT("Alternatives:");
  base::MSGUSE(2);
  for (std::string_view a : alts) {
    base::MSGPUT("     " + std::string(a));
    base::MSGUSE(0);
  }
  return 3;
}

// Integer item -> setting.
int32_t accInt(std::string_view ident, std::string_view key, int32_t& value) {
  if (!present(ident)) return -1;
  value = 0;
  int32_t st = 0;
  ui::XSGINT(ident, value, st);
  if (st == 0) tabledb::DACHIC(key, value);
  return accStatus(st);
}

// Text item -> setting (blank when the item is empty).
int32_t accText(std::string_view ident, std::string_view key, std::string& value) {
  if (!present(ident)) return -1;
  value.assign(kFileWidth, ' ');
  int32_t st = 0;
  ui::XSGTXT(ident, value, st);
  if (st == 0) tabledb::DACHTC(key, value);
  return accStatus(st);
}

// Option menu -> the code of the chosen alternative; 3 when the text is
// none of them.
int32_t accAlt(std::string_view ident, std::string_view key, std::span<const std::string_view> alts,
               int32_t& position) {
  if (!present(ident)) return -1;
  std::string text(80, ' ');
  int32_t st = 0;
  ui::XSGALT(ident, text, st);
  if (st != 0) return accStatus(st);
  position = base::TXFIND(text, alts, static_cast<int32_t>(alts.size()));
  if (position <= 0) return 3;
  tabledb::DACHIC(key, position);
  return 0;
}

std::string upper(std::string_view t) {
  std::string s(t);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

int32_t lineWidth(int32_t orientation) {
  if (orientation == 3) return 1310;
  if (orientation == 2) return 79;
  return 131;
}

// Looks up (or defines) DEVICE and sets its page size; statuses not kept.
void sizeDevice(std::string_view device, int32_t kind, int32_t length, int32_t width) {
  int32_t d = 0, st = 0;
  base::PTDDEV(device, 0, kind, d, st);
  if (d > 0) base::PTDSIZ(d, length, width, st);
}

void update(int32_t& status) {
  const auto pos = [&](int32_t t) {
    if (t > 0) status = 1;
    return t > 0;
  };
  if (pos(upAlt("Dest", "PRINT DESTIN", kDestinations))) return;
  if (pos(upAlt("Page", "PRINT ORIENT", kOrientations))) return;
  if (pos(upInt("Pline", "PRINT PAG-HE"))) return;
  if (pos(upInt("Nline", "PRINT SCR-HE"))) return;
  if (pos(upText("Prfx", "FIL PRT PRFX"))) return;
  if (pos(upText("Name", "FIL PRT NAME"))) return;
}

void accept(int32_t& status) {
  PrintSetupState& state = printSetupState();
  // 1. The dialog's values; an item the dialog lacks keeps the stored one.
  const int32_t old = stored("PRINT DESTIN", 1);
  int32_t d = old, o = stored("PRINT ORIENT", 1);
  int32_t h = stored("PRINT SCR-HE", 24), p = stored("PRINT PAG-HE", 60);
  if (accAlt("Dest", "PRINT DESTIN", kDestinations, d) > 0 || accAlt("Page", "PRINT ORIENT", kOrientations, o) > 0 ||
      accInt("Nline", "PRINT SCR-HE", h) > 0 || accInt("Pline", "PRINT PAG-HE", p) > 0) {
    status = 1;
    return;
  }
  if (d < 1 || d > 3) d = 1;
  if (o < 1 || o > 3) o = 1;
  // 2. The semicolon file is defined on the print file's unit when new.
  if (d == 3) {
    int32_t dev = 0, st = 0;
    base::PTDDEV("CSVFILE", stored("FIL PRT UNIT"), base::kDeviceSemicolonFile, dev, st);
  }
  if (d >= 2 && d == old) state.setup = d;
  // 3. The screen's page.
  sizeDevice("SCREEN", base::kDeviceScreen, h, lineWidth(o));
  // 4. The print file's prefix and name, before and after.
  const std::string keptPrefix = storedText("FIL PRT PRFX"), keptName = storedText("FIL PRT NAME");
  std::string prefix = keptPrefix, name = keptName;
  if (accText("Prfx", "FIL PRT PRFX", prefix) > 0 || accText("Name", "FIL PRT NAME", name) > 0) {
    status = 1;
    return;
  }
  // A print file that cannot be made is refused before anything is
  // switched: destination, prefix and name stay as they were.
  if (d >= 2) {
    const std::string path = base::print_file_path(prefix, name, d == 3 ? ".csv" : ".LIS");
    if (!base::print_file_can_open(path)) {
      tabledb::DACHIC("PRINT DESTIN", old);
      tabledb::DACHTC("FIL PRT PRFX", keptPrefix);
      tabledb::DACHTC("FIL PRT NAME", keptName);
      base::MSGPUT("The print file " + path + " cannot be opened.");
      base::MSGUSE(2);
      status = 1;
      return;
    }
  }
  int32_t s = stored("FIL PRT STAT");
  const std::string_view device = kDevices[d - 1];
  int32_t number = 0, st = 0;
  if (d == 1) {
    // 5. The screen: an open print file stays open.
    base::PTSDEV(device, number, st);
    if (st != 0) {
      status = 1;
      return;
    }
    tabledb::DACHIC("PRINT DESTIN", 1);
  } else {
    // 6. A print file: kept open while destination, prefix and name stay.
    const bool same = upper(keptPrefix) == upper(prefix) && upper(keptName) == upper(name) && state.setup == d;
    if (same) {
      if (s == 0) base::PTFDFN(device, prefix, name, st);
    } else {
      if (s > 0) {
        base::PTCDEV(0, s, st);
        if (st == 0) s = 0;
      }
      if (st == 0) base::PTFDFN(device, prefix, name, st);
    }
    if (st == 0) base::PTSDEV(device, number, st);
    if (st != 0) {
      status = 1;
      return;
    }
    tabledb::DACHIC("FIL PRT STAT", number);
    tabledb::DACHIC("PRINT DESTIN", d);
  }
  // 7. The page of the chosen device.
  const int32_t length = d == 1 ? h : (d == 2 ? p : 100000);
  sizeDevice(device, kKinds[d - 1], length, lineWidth(o));
  // 8. The destination the print file is now set up for.
  if (d >= 2 && d == stored("PRINT DESTIN")) state.setup = d;
}

}  // namespace

PrintSetupState& printSetupState() {
  static PrintSetupState s;
  return s;
}

void DACSPR(std::string& action, int32_t& status) {
  status = 0;
  std::string act = action;
  while (!act.empty() && act.back() == ' ') act.pop_back();
  if (act == "Set+Pri+Upd") return update(status);
  if (act == "Set+Pri+Acc") return accept(status);
  base::MSGPUT("Callback to S/R DACSPR is illegal. Action code:");
  base::MSGPUT(act);
  base::MSGUSE(5);
}

}  // namespace app
