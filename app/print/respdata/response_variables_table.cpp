// The general-response table of first-order response variables.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "app/print/respdata/respdata.h"
#include "base/msg/message.h"
#include "base/xprint/xprint.h"
#include "numerics/grids/grids.h"
#include "numerics/libframe/libframe.h"
#include "respdata/access/access.h"
#include "tabledb/settings/settings.h"

namespace print {

namespace {

// Prints first-order response variables as the table RESVAR, one row per frequency. KDPRRV is
// called with mode 1 to define the table and write its head, with mode 2 for a variable at one
// direction and Froude number, and with mode 3 to release the table. begin keeps the table number
// and two layout settings in a static state that item reads, so the rows follow the columns
// defined at the start even if the settings change meanwhile. An Abscissa pairs a column heading
// with its description, which lets frequency, period and wave length trade places.
struct Abscissa {
  const char* heading;
  const char* text;
};
// Angular frequency, period, wave length; the frequency of encounter
// shares the heading of the angular frequency.
const Abscissa kFrequency{"Frequency", "Angular frequency, in radians"};
const Abscissa kEncounter{"Frequency", "Angular frequency of encounter, in radians"};
const Abscissa kPeriod{"Period", "Wave period, in seconds"};
const Abscissa kLength{"WaveLen", "Wave length"};

// When the read reports false the fallback is returned, whatever v holds by then.
int32_t intSetting(std::string_view key, int32_t fallback) {
  int32_t v = fallback;
  if (!tabledb::DAGEIC(key, v)) return fallback;
  return v;
}

struct TableState {
  int32_t table = 0;
  bool landscape = false;
  // Abscissa of field 4: 2 is the period, 3 the wave length, 4 the frequency of encounter; other
  // values act as 1, the angular frequency.
  int32_t axis = 1;
};
TableState& tableState() {
  static TableState s;
  return s;
}

void field(int32_t t, int32_t seq, const char* name, const char* text, const char* type, int32_t w, int32_t d,
           int32_t& st) {
  // An earlier failure turns the remaining calls into no-ops, so begin can list its fields without
  // a test after each.
  if (st != 0) return;
  base::PTDFLD(t, 1, seq, name, text, type, st);
  if (st == 0) base::PTFATT(t, 1, seq, w, d, st);
}

// Writes status only when a stop is requested; -1 is the code for that.
bool stopRequested(int32_t& status) {
  if (!base::PTUSTP()) return false;
  status = -1;
  return true;
}

void begin(int32_t& status) {
  TableState& s = tableState();
  s.axis = intSetting("ABSCISSA AXIS", 1);
  s.landscape = intSetting("PRINT ORIENT", 2) == 1;
  base::PTPREP();
  int32_t st = 0, t = 0;
  bool existed = false;
  // A RESVAR table can still be defined, for example after a print without rows, where the caller
  // does not reach mode 3. It is released and the definition is tried a second time.
  for (int guard = 0; guard < 2; ++guard) {
    base::PTDTAB("RESVAR", 3, t, existed, st);
    if (!existed) break;
    int32_t rst = 0;
    base::PTRTAB("RESVAR", rst);
  }
  if (st != 0) return;
  base::PTTNAM(t, "Response Variable", st);
  if (st == 0) base::PTBREC(t, st);
  const Abscissa a4 = s.axis == 2 ? kPeriod : s.axis == 3 ? kLength : s.axis == 4 ? kEncounter : kFrequency;
  field(t, 1, "Name", "Name of the response variable", "A", 8, 0, st);
  field(t, 2, "WaveDir", "Global wave direction, in degrees", "F", 7, 2, st);
  field(t, 3, "Froude", "Froude number", "F", 7, 3, st);
  field(t, 4, a4.heading, a4.text, "F", 8, 3, st);
  field(t, 5, "RealVal", "Real value of the response variable", "E", 10, 3, st);
  field(t, 6, "ImagVal", "Imaginary value of the response variable", "E", 10, 3, st);
  field(t, 7, "Amplitude", "Absolute amplitude of the response variable", "E", 10, 3, st);
  field(t, 8, "Phase", "Phase angle in degrees", "F", 8, 3, st);
  // Landscape adds the two abscissas not chosen for field 4. With axis 2 these are wave length and
  // frequency, with axis 3 frequency and period. item must fill fields 9 and 10 in the same order,
  // or values would stand under the wrong heading.
  if (s.landscape) {
    Abscissa a9 = kPeriod, a10 = kLength;
    if (s.axis == 2) {
      a9 = kLength;
      a10 = kFrequency;
    } else if (s.axis == 3) {
      a9 = kFrequency;
      a10 = kPeriod;
    }
    field(t, 9, a9.heading, a9.text, "F", 8, 3, st);
    field(t, 10, a10.heading, a10.text, "F", 8, 3, st);
    field(t, 11, "Description", "Descriptive text of the variable (first 35 characters)", "A", 35, 0, st);
  }
  if (st == 0) base::PTEREC(t, st);
  if (st == 0) base::PTETAB(t, st);
  if (st == 0) base::PTSTAB("RESVAR", t, st);
  if (st != 0) return;
  s.table = t;
  base::PTNOMN(t, st);
  for (int i = 0; i < 2 && st == 0; ++i) {
    if (stopRequested(status)) return;
    base::PTWLIN(t, " ", st);
  }
  if (st == 0 && intSetting("MULTIPLE BODY", 0) > 0) {
    std::string body(8, ' ');
    tabledb::DAGETC("BODY NAME", body);
    if (stopRequested(status)) return;
    base::PTWLIN(t, "Current body: " + body, st);
    if (st == 0) base::PTWLIN(t, " ", st);
  }
  int32_t pmode = 2;
  if (st == 0) base::PTPAGE(t, pmode, st);
}

void item(std::string_view name, float direction, float froude, int32_t& status) {
  const TableState& s = tableState();
  const int32_t t = s.table;
  std::string type(16, ' ');
  std::vector<std::string> text(3, std::string(72, ' '));
  int32_t cpx = 0, st = 0;
  float depth = 0;
  respdata::RSGTRC(respdata::Access::kGet, name, type, text, cpx, depth, st);
  if (st != 0) return;
  std::vector<float> freq(respdata::kMaxFrequencies), re(respdata::kMaxFrequencies), im(respdata::kMaxFrequencies);
  int32_t n = 0;
  respdata::RSGTRD(name, direction, froude, n, freq, re, im, st);
  if (st != 0) return;
  // The count bounds the index into three buffers of kMaxFrequencies entries, so it is limited
  // before the loop.
  n = std::clamp<int32_t>(n, 0, respdata::kMaxFrequencies);
  float g = 9.81f;
  tabledb::DAGERC("GRAVITY", g);
  const bool general = type.compare(0, 16, "GENERAL-RESPONSE") == 0;
  const float tiny = numerics::SMCONS(1);
  int32_t pst = 0;
  // Name, direction and Froude number are put once, ahead of the loop, and not again for the later
  // frequencies.
  base::PTPCVA(t, 1, 1, name, pst);
  base::PTPRVA(t, 1, 2, direction, pst);
  base::PTPRVA(t, 1, 3, froude, pst);
  bool blanked = false;
  for (int32_t i = 0; i < n; ++i) {
    float omega = freq[static_cast<std::size_t>(i)];
    const float r = re[static_cast<std::size_t>(i)], m = im[static_cast<std::size_t>(i)];
    float amplitude = r, phase = 0;
    if (cpx != 0) {
      // Real 3 and imaginary 4 give amplitude 5 and phase 53.13 degrees; atan2 keeps the quadrant,
      // so the phase lies between -180 and 180. At an amplitude of practically nothing the angle
      // has no meaning and is set to 0.
      amplitude = std::sqrt(r * r + m * m);
      phase = amplitude > tiny ? std::atan2(m, r) * 180.0f / 3.1415927f : 0.0f;
    }
    // Zero frequency is a value of the data, but its period and wave length
    // are infinite: those fields stay blank.
    const bool finite = omega > 0.0f;
    if (!finite && !blanked) {
      blanked = true;
      base::MSGPUT("Response variable $$$$$$$$ at zero frequency has no finite period");
      base::MSGFTX(name);
      base::MSGPUT("or wave length; those fields are left blank");
      base::MSGUSE(0);
    }
    // Period and wave length come from the wave frequency, so they must be computed before omega
    // is replaced by the frequency of encounter below.
    const float period = finite ? numerics::EFFCNV(2, omega, depth, g) : 0.0f;
    const float length = finite ? numerics::EFFCNV(3, omega, depth, g) : 0.0f;
    if (s.axis == 4) {
      float one[1] = {omega};
      // Converts in place through a one-element array and wants the direction in radians: 90
      // degrees is passed as 1.5708.
      respdata::RSGGCL(1, froude, direction * 3.1415927f / 180.0f, one);
      omega = one[0];
    }
    // Each abscissa with whether it has a value to print.
    std::pair<float, bool> f4{omega, true}, f9{period, finite}, f10{length, finite};
    if (s.axis == 2) {
      f4 = {period, finite};
      f9 = {length, finite};
      f10 = {omega, true};
    } else if (s.axis == 3) {
      f4 = {length, finite};
      f9 = {omega, true};
      f10 = {period, finite};
    }
    // A general response keeps its frequency in field 4 whatever the axis, and its fields 9 and 10
    // are not filled.
    if (general) f4 = {omega, true};
    if (f4.second) base::PTPRVA(t, 1, 4, f4.first, pst);
    if (s.landscape && !general) {
      if (f9.second) base::PTPRVA(t, 1, 9, f9.first, pst);
      if (f10.second) base::PTPRVA(t, 1, 10, f10.first, pst);
    }
    if (cpx != 0) {
      base::PTPRVA(t, 1, 5, r, pst);
      base::PTPRVA(t, 1, 6, m, pst);
      base::PTPRVA(t, 1, 7, amplitude, pst);
      base::PTPRVA(t, 1, 8, phase, pst);
    } else {
      // A real variable has a single value, put in field 7; the real, imaginary and phase fields
      // are not filled.
      base::PTPRVA(t, 1, 7, amplitude, pst);
    }
    // The description goes with the first frequency only, cut to the 35 characters of its field.
    if (s.landscape && i == 0) base::PTPCVA(t, 1, 11, text[0].substr(0, 35), pst);
    // Tested before the row is ended, so a stop leaves the current row unwritten.
    if (stopRequested(status)) return;
    base::PTPEND(t, pst);
  }
  if (stopRequested(status)) return;
  base::PTWLIN(t, " ", pst);
}

}  // namespace

void KDPRRV(int32_t mode, std::string_view name, float direction, float froude, int32_t& status) {
  if (mode == 1) {
    begin(status);
  } else if (mode == 2) {
    item(name, direction, froude, status);
  } else if (mode == 3) {
    int32_t st = 0;
    base::PTRTAB("RESVAR", st);
    // Forgets the released number, so the state no longer points to a table that is gone.
    tableState().table = 0;
  } else {
    status = -1;
  }
}

}  // namespace print
