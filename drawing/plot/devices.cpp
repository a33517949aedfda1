// The lists of usable screen and hardcopy devices (GRDVCE).

#include <algorithm>
#include <vector>

#include "drawing/core/state.h"
#include "drawing/plot/plot.h"
#include "graphics/kernel/device/device.h"

namespace gdrawing {

using namespace detail;

namespace {

// Answers queries about which graphics devices can be used and which one is the default of its
// kind. The first query starts the kernel and passes two fixed tables, screen and hardcopy,
// through the kernel's driver check. The result stays in one shared static object that later
// queries read, and a query that sets a default changes that object, so the choice lasts into
// later calls.
struct Candidate {
  std::string_view name;
  int32_t code;
};

constexpr std::array<Candidate, 2> kScreen = {{{"WINDOWS", 72}, {"DUMMY", 1}}};
constexpr std::array<Candidate, 10> kHardcopy = {{{"ORVEL-NEUTRAL", 13},
                                                  {"POSTSCRIPT", 90},
                                                  {"HPGL-7550", 80},
                                                  {"WINDOWS-PRINTER", 6},
                                                  {"HPGL-2", 93},
                                                  {"LN03-PLUS", 87},
                                                  {"", 235},
                                                  {"CGM-BINARY", 335},
                                                  {"CGM-CLEAR-TEXT", 435},
                                                  {"SVG", 95}}};

struct DeviceNames {
  bool built = false;
  std::vector<Candidate> screen, hardcopy;
  int32_t screen_default = 0, hardcopy_default = 0;
};

DeviceNames& deviceNames() {
  static DeviceNames d;
  if (!d.built) {
    start_kernel_once();
    auto keep = [](std::span<const Candidate> from, std::vector<Candidate>& to) {
      for (const Candidate& c : from) {
        if (c.name.empty()) continue;
        int32_t answer = 0;
        // The kernel is asked by the code's last two digits, so 335 and 435 both ask about driver
        // 35 and are kept or dropped together.
        gkernel::INQDRV(c.code % 100, answer);
        if (answer == 1) to.push_back(c);
      }
    };
    keep(kScreen, d.screen);
    keep(kHardcopy, d.hardcopy);
    // Table order decides the initial default: 72 if its driver answers, otherwise 1 if that one
    // does. An empty list leaves the default at 0.
    if (!d.screen.empty()) d.screen_default = d.screen.front().code;
    if (!d.hardcopy.empty()) d.hardcopy_default = d.hardcopy.front().code;
    d.built = true;
  }
  return d;
}

void put_name(std::span<std::string> names, std::size_t k, std::string_view name) {
  if (k >= names.size()) return;
  // The string's present length serves as the field width, so a caller sizes its strings
  // beforehand; an empty one gets 20.
  names[k] = padded(name, names[k].empty() ? 20 : names[k].size());
}

// Positions count from 1, which leaves 0 free to mean that the code is not in the list.
int32_t position(const std::vector<Candidate>& list, int32_t code) {
  for (std::size_t k = 0; k < list.size(); ++k)
    if (list[k].code == code) return static_cast<int32_t>(k) + 1;
  return 0;
}

}  // namespace

void GRDVCE(std::string_view option, std::span<std::string> names, std::span<int32_t> codes, int32_t maximum,
            int32_t& count, int32_t& status) {
  DeviceNames& d = deviceNames();
  const std::string_view o = trimmed(option);
  const bool screen = o.substr(0, 7) == "DISPLAY";
  const std::vector<Candidate>& list = screen ? d.screen : d.hardcopy;
  int32_t& deflt = screen ? d.screen_default : d.hardcopy_default;
  if (o == "DISPLAY-LIST" || o == "HARDCOPY-LIST") {
    const int32_t kept = static_cast<int32_t>(list.size());
    // A negative maximum gives a count of 0, and the shorter of the two spans also limits it, so
    // neither is overrun.
    count = std::max(0, std::min({maximum, kept, static_cast<int32_t>(std::min(names.size(), codes.size()))}));
    for (int32_t k = 0; k < count; ++k) {
      put_name(names, static_cast<std::size_t>(k), list[static_cast<std::size_t>(k)].name);
      codes[static_cast<std::size_t>(k)] = list[static_cast<std::size_t>(k)].code;
    }
    const int32_t p = position(list, deflt);
    // With maximum 3 and 5 devices kept, status is -1 although the first entries are delivered.
    status = maximum < kept ? -1 : (p > 0 ? p : 1);
  } else if (o == "DISPLAY-DEFAULT" || o == "HARDCOPY-DEFAULT") {
    // A positive code replaces the stored default through the reference; zero or less only asks
    // for the present one.
    if (!codes.empty() && codes[0] > 0) deflt = codes[0];
    const int32_t p = position(list, deflt);
    if (p > 0) {
      put_name(names, 0, list[static_cast<std::size_t>(p - 1)].name);
      if (!codes.empty()) codes[0] = deflt;
      status = 0;
    } else {
      put_name(names, 0, "UNKNOWN");
      status = -2;
    }
  } else if (o == "DEVICE-NAME") {
    const int32_t code = codes.empty() ? 0 : codes[0];
    if (const int32_t p = position(d.screen, code); p > 0) {
      put_name(names, 0, d.screen[static_cast<std::size_t>(p - 1)].name);
      status = 1;
    } else if (const int32_t q = position(d.hardcopy, code); q > 0) {
      put_name(names, 0, d.hardcopy[static_cast<std::size_t>(q - 1)].name);
      status = 2;
    } else {
      put_name(names, 0, "UNKNOWN");
      status = -3;
    }
  } else {
    status = -99;
  }
}

}  // namespace gdrawing
