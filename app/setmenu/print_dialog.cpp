// SET PRINT: the print settings dialog and the switch of the print device.

#include "app/setmenu/print_dialog.h"
#include "app/setmenu/item_transfer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "base/msg/message.h"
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
constexpr int32_t kFileWidth = 256;

constexpr SetBinding kUpdate[] = {
    {"Dest", "PRINT DESTIN", SetItemKind::Alternative, kDestinations},
    {"Page", "PRINT ORIENT", SetItemKind::Alternative, kOrientations},
    {"Pline", "PRINT PAG-HE", SetItemKind::Integer},
    {"Nline", "PRINT SCR-HE", SetItemKind::Integer},
    {"Prfx", "FIL PRT PRFX", SetItemKind::Text},
    {"Name", "FIL PRT NAME", SetItemKind::Text},
};

int32_t stored(std::string_view key, int32_t fallback = 0) {
  int32_t v = fallback;
  tabledb::DAGEIC(key, v);
  return v;
}

std::string storedText(std::string_view key) {
  std::string v(tabledb::kTextValueWidth, ' ');
  tabledb::DAGETC(key, v);
  return v;
}

// The text as stored: blank-padded to the setting's width.
std::string asStored(std::string t) {
  t.resize(std::max<std::size_t>(t.size(), tabledb::kTextValueWidth), ' ');
  while (t.size() > static_cast<std::size_t>(tabledb::kTextValueWidth) && t.back() == ' ') t.pop_back();
  return t;
}

// The dialog stays open.
void fail(int32_t& status) { status = 1; }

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

void update(int32_t& status) { set_update_all(kUpdate, status); }

void accept(int32_t& status) {
  PrintSetupState& state = printSetupState();
  // 1. The dialog's values; an item the dialog lacks keeps the stored one.
  const int32_t old = stored("PRINT DESTIN", 1);
  int32_t d = old, o = stored("PRINT ORIENT", 1);
  int32_t h = stored("PRINT SCR-HE", 24), p = stored("PRINT PAG-HE", 60);
  int32_t st = 0;
  DAGALT("Dest", "PRINT DESTIN", 0, kDestinations, d, st);
  if (st > 0) return fail(status);
  DAGALT("Page", "PRINT ORIENT", 0, kOrientations, o, st);
  if (st > 0) return fail(status);
  DAACIC("Nline", "PRINT SCR-HE", h, st);
  if (st > 0) return fail(status);
  DAACIC("Pline", "PRINT PAG-HE", p, st);
  if (st > 0) return fail(status);
  if (d < 1 || d > 3) d = 1;
  if (o < 1 || o > 3) o = 1;
  // 2. The semicolon file is defined on the print file's unit when new.
  if (d == 3) {
    int32_t dev = 0;
    base::PTDDEV("CSVFILE", stored("FIL PRT UNIT"), base::kDeviceSemicolonFile, dev, st);
  }
  if (d >= 2 && d == old) state.setup = d;
  // 3. The screen's page.
  sizeDevice("SCREEN", base::kDeviceScreen, h, lineWidth(o));
  // 4. The print file's prefix and name, before and after.
  const std::string keptPrefix = storedText("FIL PRT PRFX"), keptName = storedText("FIL PRT NAME");
  // The names are read whole (256 characters); one longer than its
  // setting is refused, never cut.
  // A refused file leaves destination, prefix and name as they were.
  const auto refuse = [&] {
    tabledb::DACHIC("PRINT DESTIN", old);
    tabledb::DACHTC("FIL PRT PRFX", keptPrefix);
    tabledb::DACHTC("FIL PRT NAME", keptName);
    status = 1;
  };
  std::string prefix(kFileWidth, ' '), name(kFileWidth, ' ');
  DAACTC("Prfx", "FIL PRT PRFX", prefix, st);
  if (st > 0) return refuse();
  if (st < 0) prefix = keptPrefix;
  DAACTC("Name", "FIL PRT NAME", name, st);
  if (st > 0) return refuse();
  if (st < 0) name = keptName;
  prefix = asStored(prefix);
  name = asStored(name);
  // A print file that cannot be made is refused before anything is
  // switched.
  if (d >= 2) {
    const std::string path = base::print_file_path(prefix, name, d == 3 ? ".csv" : ".LIS");
    if (const std::string why = base::print_file_refusal(path); !why.empty()) {
      base::MSGPUT("The print file " + path + " cannot be opened.");
      base::MSGPUT("It cannot be made or written:");
      base::MSGATX(1, why + ".");
      base::MSGUSE(2);
      return refuse();
    }
  }
  st = 0;
  int32_t s = stored("FIL PRT STAT");
  const std::string_view device = kDevices[d - 1];
  int32_t number = 0;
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
    // The names compare exactly: on this system names that differ in case
    // are two files.
    const bool same = keptPrefix == prefix && keptName == name && state.setup == d;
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

void restore_print_file() {
  const int32_t d = stored("PRINT DESTIN", 1);
  if (d < 2 || d > 3) return;
  const std::string prefix = asStored(storedText("FIL PRT PRFX")), name = asStored(storedText("FIL PRT NAME"));
  const std::string path = base::print_file_path(prefix, name, d == 3 ? ".csv" : ".LIS");
  int32_t st = 0;
  const std::string why = base::print_file_refusal(path);
  if (why.empty()) {
    if (d == 3) {
      int32_t dev = 0;
      base::PTDDEV("CSVFILE", stored("FIL PRT UNIT"), base::kDeviceSemicolonFile, dev, st);
    }
    base::PTFDFN(kDevices[d - 1], prefix, name, st);
  } else {
    st = 1;
  }
  if (st != 0) {
    base::MSGPUT("The print file " + path + " of the last session cannot be opened:");
    base::MSGPUT("prints go to the screen (SET PRINT chooses another file).");
    if (!why.empty()) {
      base::MSGPUT("It cannot be made or written:");
      base::MSGATX(1, why + ".");
    }
    base::MSGUSE(1);
    tabledb::DACHIC("PRINT DESTIN", 1);
    return;
  }
  int32_t o = stored("PRINT ORIENT", 1);
  if (o < 1 || o > 3) o = 1;
  sizeDevice(kDevices[d - 1], kKinds[d - 1], d == 2 ? stored("PRINT PAG-HE", 60) : 100000, lineWidth(o));
  printSetupState().setup = d;
}

PrintSetupState& printSetupState() {
  static PrintSetupState s;
  return s;
}

void DACSPR(std::string& action, int32_t& status) {
  static const SetRowHandler rows[] = {
      &update,
      &accept};
  set_dispatch(DACSPR_table(), action, rows, status);
}

}  // namespace app
