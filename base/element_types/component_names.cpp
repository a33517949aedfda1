// Names of result components by result type.

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "base/element_types/element_types.h"
#include "base/msg/message.h"

namespace base {

namespace {

constexpr std::string_view kDisplacement[] = {"X", "Y", "Z", "RX", "RY", "RZ"};
constexpr std::string_view kStress[] = {
    "SIGXX",  "SIGYY",  "SIGZZ",  "TAUXY",  "TAUXZ",  "TAUYZ",  "SIGMX",  "SIGMY",  "SIGBYX",
    "SIGBZX", "SIGBXY", "SIGBZY", "SIGBXZ", "SIGBYZ", "TAUBXY", "TAUBXZ", "TAUBYX", "TAUBYZ",
    "TAUBZX", "TAUBZY", "TAUTXY", "TAUTXZ", "TAUTZY", "SIGRR",  "TAURZ",  "HOOP",   "COMP27",
    "COMP28", "COMP29", "SIGEQU", "SIGP1",  "SIGP2",  "SIGP3"};
constexpr std::string_view kStrain[] = {
    "EPSXX",  "EPSYY",  "EPSZZ",  "GAMXY",  "GAMXZ",  "GAMYZ",  "EPSMX",  "EPSMY",  "EPSBYX",
    "EPSBZX", "EPSBXY", "EPSBZY", "EPSBXZ", "EPSBYZ", "GAMBXY", "GAMBXZ", "GAMBYX", "GAMBYZ",
    "GAMBZX", "GAMBZY", "GAMTXY", "GAMTXZ", "GAMTZY", "EPSRR",  "GAMRZ",  "HOOP"};
constexpr std::string_view kSectionForce[] = {"NXX", "NXY", "NXZ", "NYX", "NYY", "NYZ", "NZX",
                                              "NZY", "NZZ", "MXX", "MXY", "MXZ", "MYX", "MYY",
                                              "MYZ", "MZX", "MZY", "MZZ", "NXXE"};
constexpr std::string_view kForce[] = {"FX", "FY", "FZ", "MX", "MY", "MZ"};

constexpr int32_t kResultTypes = 7;

// Component names of result types 1 to 7 (index 0 unused).
constexpr std::array<std::span<const std::string_view>, kResultTypes + 1> kNames = {
    std::span<const std::string_view>{}, kDisplacement, kDisplacement, kDisplacement,
    kStress,                             kStrain,       kSectionForce, kForce};

void set_name(std::string& name, std::string_view text) {
  name.assign(kComponentNameWidth, ' ');
  name.replace(0, std::min(text.size(), kComponentNameWidth), text.substr(0, kComponentNameWidth));
}

}  // namespace

void CMPNAM(int32_t irtype, std::span<const int32_t> icomp, std::span<std::string> names,
            int32_t& status) {
  if (names.size() < icomp.size()) {
    status = kEltArrayTooSmall;
    return;
  }
  status = kEltOk;
  if (irtype < 1 || irtype > kResultTypes) {
    MSGPUT("SPECIFIED RESULT TYPE: $$$$$$$$ IS UNKNOWN,");
    MSGFIN(irtype);
    MSGPUT("IT SHOULD BE IN THE REGION [1,$].");
    MSGFIN(kResultTypes);
    MSGPUT("REPORTED BY ROUTINE \"CMPNAM\".");
    MSGUSE(3);
    status = kEltUndefined;
    return;
  }
  const std::span<const std::string_view> list = kNames[static_cast<std::size_t>(irtype)];
  const int32_t count = static_cast<int32_t>(list.size());
  for (std::size_t i = 0; i < icomp.size(); ++i) {
    const int32_t c = icomp[i];
    if (c >= 1 && c <= count) {
      set_name(names[i], list[static_cast<std::size_t>(c - 1)]);
      continue;
    }
    // An unknown component gets a made-up name that still tells which it
    // was; a number that does not fit the name's four places shows as "*".
    std::string digits = std::to_string(c);
    if (digits.size() > kComponentNameWidth - 4) digits.assign(kComponentNameWidth - 4, '*');
    set_name(names[i], "COMP" + digits);
    MSGPUT("ZEMDAL::CMPNAM WARNING: Comp. ");
    MSGAIN(1, c);
    MSGATX(0, ", result type");
    MSGAIN(1, irtype);
    MSGATX(1, "is out of range [1,");
    MSGAIN(0, count);
    MSGATX(0, "].");
    MSGPUT("Dummy component name generated:");
    MSGATX(1, names[i]);
    MSGUSE(1);
    status = kEltNoData;
    return;
  }
}

}  // namespace base
