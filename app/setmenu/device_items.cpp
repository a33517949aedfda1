// The device items of the Set menu's Display and Plot dialogs.

#include "app/setmenu/device_items.h"

#include <cctype>
#include <string>
#include <vector>

#include "app/setmenu/item_transfer.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace app {

namespace {

constexpr std::size_t kNameWidth = 20;

struct DeviceList {
  std::vector<std::string> names;
  std::vector<int32_t> codes;
  int32_t count = 0, status = 0;
};

// The drawing library's devices of the item's kind, at most its capacity.
DeviceList devices(const SetDeviceItem& d) {
  DeviceList l;
  const std::size_t n = static_cast<std::size_t>(d.capacity);
  l.names.assign(n, std::string(kNameWidth, ' '));
  l.codes.assign(n, 0);
  tabledb::GRDVCE(d.list_mode, l.names, l.codes, d.capacity, l.count, l.status);
  if (l.count < 0 || l.count > d.capacity) l.count = 0;
  return l;
}

bool blank_or_unknown(const std::string& name) {
  std::string t = set_action_text(name);
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return t.find_first_not_of(' ') == std::string::npos || t == "UNKNOWN";
}

}  // namespace

int32_t set_device_update(const SetDeviceItem& d) {
  if (!ui::XSTEST("IDENT", d.ident)) return 0;
  // The item is offered only when the drawing library has devices of its
  // kind; without them there is nothing to choose.
  const DeviceList l = devices(d);
  int32_t st = 0;
  if (ui::AIVALF(d.ident, l.count > 0 || l.status < 0 ? -1 : 0, st) != 0) return 1;
  int32_t code = 0;
  // A missing setting is reported by the dictionary; the item keeps what
  // it showed.
  if (!tabledb::DAGEIC(d.key, code)) return 0;
  std::vector<std::string> names(1, std::string(kNameWidth, ' '));
  std::vector<int32_t> codes(1, code);
  int32_t count = 0;
  tabledb::GRDVCE("DEVICE-NAME", names, codes, 1, count, st);
  ui::XSPTXT(d.ident, names[0], st);
  return st == 0 ? 0 : 1;
}

int32_t set_device_fill(const SetDeviceItem& d) {
  const DeviceList l = devices(d);
  if (l.status < 0) return 1;
  int32_t nstored = 0, st = 0;
  ui::XSPTVC(d.ident, l.names, l.count, nstored, st);
  if (st == -3) {
    base::MSGPUT(d.available);
    base::MSGFIN(l.count);
    base::MSGPUT(d.transferred);
    base::MSGFIN(nstored);
    base::MSGUSE(2);
    return 0;
  }
  return st == 0 ? 0 : 1;
}

int32_t set_device_accept(const SetDeviceItem& d) {
  if (!ui::XSTEST("IDENT", d.ident)) return 0;
  const DeviceList l = devices(d);
  if (l.status < 0) return 1;
  std::string name(static_cast<std::size_t>(d.width), ' ');
  int32_t st = 0;
  ui::XSGTXT(d.ident, name, st);
  // Without devices of the kind the item is not offered: the stored
  // device stays, unless a name was given, which no list has.
  if (l.count == 0 && (st != 0 || blank_or_unknown(name))) return 0;
  if (st != 0) return 1;
  const int32_t k = base::TXFIND(name, std::span<const std::string>(l.names), l.count);
  if (k <= 0) {
    base::MSGPUT("The device " + set_action_text(name) + " is not available.");
    base::MSGUSE(2);
    return 1;
  }
  const int32_t code = l.codes[static_cast<std::size_t>(k - 1)];
  if (!tabledb::DACHIC(d.key, code)) return 1;
  std::vector<std::string> names(1, std::string(kNameWidth, ' '));
  std::vector<int32_t> codes(1, code);
  int32_t count = 0;
  tabledb::GRDVCE(d.default_mode, names, codes, 1, count, st);
  return 0;
}

void set_device_dialog(int32_t row, std::span<const SetBinding> before, const SetDeviceItem& d,
                       std::span<const SetBinding> after, int32_t& status) {
  if (row == 2) {
    status = set_device_fill(d);
    return;
  }
  const bool accept = row == 1;
  if (!(accept ? set_accept_all(before, status) : set_update_all(before, status))) return;
  if ((accept ? set_device_accept(d) : set_device_update(d)) != 0) {
    status = 1;
    return;
  }
  if (accept)
    set_accept_all(after, status);
  else
    set_update_all(after, status);
}

}  // namespace app
