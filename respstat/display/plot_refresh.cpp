// Plot and refresh: the last display that succeeded drawn again from the
// settings in which DISPLAY remembered it.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "envfat/frame/frame.h"
#include "respstat/display/display.h"
#include "respstat/display/frame.h"
#include "respstat/display/remembered.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace respstat {

namespace {

using display::ItemKind;
using display::RememberedItem;

// Replays the last display by putting its remembered settings back into the dialog buffer and
// running the display command again. PCPLOT checks the action, passes a display of the environment
// library on to EFCPLO, and otherwise clears the buffer, calls restore for each remembered item
// and hands the remembered action to PCDISF. The items must be in the buffer before PCDISF runs,
// since that call is given nothing but the action text. A DestinationKeeper made at the start puts
// the output destination back however the call ends.
constexpr int32_t kMostValues = 10000;
constexpr std::size_t kListTextWidth = 72;
constexpr std::size_t kTextWidth = 80;
constexpr std::string_view kDestination = "DISP DESTINA";

// "DISP DESTINA" as it was, set again on every return.
class DestinationKeeper {
 public:
  DestinationKeeper() { tabledb::DAGEIC(kDestination, saved_); }
  ~DestinationKeeper() { tabledb::DACHIC(kDestination, saved_); }
  // A copy would write the saved destination a second time, at the end of its own life.
  DestinationKeeper(const DestinationKeeper&) = delete;
  DestinationKeeper& operator=(const DestinationKeeper&) = delete;

 private:
  int32_t saved_ = 1;
};

bool undefine(std::string_view item) {
  int32_t st = 0;
  ui::AIUNDF(item, st);
  return st == 0;
}

// A remembered list: put as such, marked undefined when it holds no value.
// A list that was never stored stays out of the buffer, as an item the
// dialog did not have, so that a display made without it is drawn again.
template <class T, class Get, class Put>
bool putList(const RememberedItem& r, std::string_view type, Get get, Put put) {
  if (!tabledb::DAEXIS(type, r.key)) return true;
  std::vector<T> values(kMostValues);
  int32_t count = 0, st = 0;
  get(values, count, st);
  // The count comes from the settings, and the span below must not reach past the values read into
  // the buffer.
  count = std::clamp(count, 0, kMostValues);
  if (st == -1 || count == 0) return undefine(r.item);
  int32_t stored = 0;
  // Cleared so that the result tells of the put alone and not of a code left by the read.
  st = 0;
  put(std::span<const T>(values.data(), static_cast<std::size_t>(count)), count, stored, st);
  return st == 0;
}

// The value of a single wave direction: under its own key, else under the
// key that all five once shared.
float directionValue(const RememberedItem& r) {
  float v = 0;
  // The own key goes first because the shared one holds only the last direction remembered. After
  // a surface for 0 and 30 it holds 30, and reading it for both would ask for the pair 30 and 30.
  // With neither key stored the value is 0.
  if (tabledb::DAEXIS("RC", r.key)) tabledb::DAGERC(r.key, v);
  else if (tabledb::DAEXIS("RC", display::kSharedDirectionKey)) tabledb::DAGERC(display::kSharedDirectionKey, v);
  return v;
}

bool restore(const RememberedItem& r) {
  int32_t st = 0;
  switch (r.kind) {
    case ItemKind::kTextList:
      return putList<std::string>(
          r, "TA",
          [&](std::vector<std::string>& v, int32_t& n, int32_t& s) {
            // DAGETA is told a width of 72, so the strings, empty when putList makes them, are
            // first filled to that width.
            v.assign(static_cast<std::size_t>(kMostValues), std::string(kListTextWidth, ' '));
            tabledb::DAGETA(r.key, kMostValues, 1, n, v, static_cast<int32_t>(kListTextWidth), s);
          },
          [&](std::span<const std::string> v, int32_t n, int32_t& stored, int32_t& s) {
            ui::XSPTVC(r.item, v, n, stored, s);
          });
    case ItemKind::kIntList:
      return putList<int32_t>(
          r, "IA", [&](std::vector<int32_t>& v, int32_t& n, int32_t& s) { tabledb::DAGEIA(r.key, kMostValues, 1, n, v, s); },
          [&](std::span<const int32_t> v, int32_t n, int32_t& stored, int32_t& s) { ui::XSPIVC(r.item, v, n, stored, s); });
    case ItemKind::kRealList:
      return putList<float>(
          r, "RA", [&](std::vector<float>& v, int32_t& n, int32_t& s) { tabledb::DAGERA(r.key, kMostValues, 1, n, v, s); },
          [&](std::span<const float> v, int32_t n, int32_t& stored, int32_t& s) { ui::XSPRVC(r.item, v, n, stored, s); });
    case ItemKind::kText:
    case ItemKind::kAlternative: {
      std::string text(kTextWidth, ' ');
      tabledb::DAGETC(r.key, text);
      const std::string_view t = display::trimmedName(text);
      if (r.kind == ItemKind::kText) ui::XSPTXT(r.item, t.empty() ? std::string_view(" ") : t, st);
      else ui::XSPALT(r.item, t, st);
      return st == 0;
    }
    case ItemKind::kReal: {
      float v = 0;
      // This prefix fits the keys of the five single directions and no other real item in the
      // table. A new real item whose key began the same way would also fall back on the shared
      // direction.
      if (r.key.starts_with("DISPLAY ID WD")) v = directionValue(r);
      else tabledb::DAGERC(r.key, v);
      ui::XSPREA(r.item, v, st);
      return st == 0;
    }
    case ItemKind::kInt: {
      int32_t v = 0;
      tabledb::DAGEIC(r.key, v);
      ui::XSPINT(r.item, v, st);
      return st == 0;
    }
  }
  // Reached only by a kind outside the enumeration, as each case above returns.
  base::MSGPUT("PROGRAMMING ERROR");
  base::MSGPUT("Cannot transfer value: " + std::string(r.item) + " of type: " +
               std::to_string(static_cast<int>(r.kind)) + " in PCPLOT");
  base::MSGUSE(5);
  return false;
}

}  // namespace

void PCPLOT(std::string& action, int32_t& status) {
  status = 0;
  const DestinationKeeper keep;
  const std::string act(display::trimmedName(action));
  if (act != "Plo+Acc" && act != "Fil+Plo+Acc" && act != "Dis+Ref+Acc") {
    base::MSGPUT("Callback to S/R PCPLOT is illegal. Action code:");
    base::MSGPUT(act);
    base::MSGUSE(5);
    status = 1;
    return;
  }
  std::string origin(display::kOriginWidth, ' ');
  tabledb::DAGETC(display::kOriginKey, origin);
  if (display::trimmedName(origin) == display::kEnvironmentOrigin) {
    envfat::EFCPLO(act, status);
    return;
  }
  std::string remembered(display::kActionWidth, ' ');
  tabledb::DAGETC(display::kActionKey, remembered);
  if (base::TXLEN(remembered) <= 0) {
    base::MSGPUT("No display has been performed");
    base::MSGUSE(2);
    status = 1;
    return;
  }
  // The text is also found in "Fil+Plo+Acc", so both plot actions change the destination, while a
  // refresh keeps the current one.
  if (act.find("Plo+Acc") != std::string::npos) tabledb::DACHIC(kDestination, 2);
  // Must come before the loop: restore leaves out lists that were never stored, and an old
  // selection still in the buffer would then take part in the redraw.
  ui::AISELB();
  for (const RememberedItem& r : display::kRememberedItems) {
    if (!restore(r)) {
      status = 1;
      return;
    }
  }
  std::string again(display::trimmedName(remembered));
  PCDISF(again, status);
}

}  // namespace respstat
