// CREATE and CHANGE of wave spreading functions (EFCWSF): a cosine power or
// weights tabulated over directions (degrees in the dialog, radians stored).
// A change takes only spreading functions, and a change to a cosine power
// removes the points stored before.

#include <cmath>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "envfat/access/access.h"
#include "envfat/access/fieldio.h"
#include "envfat/commands/command_support.h"
#include "envfat/commands/shapes.h"
#include "envfat/frame/frame.h"
#include "numerics/spectra/spectra.h"
#include "tabledb/core/ds.h"
#include "ui/menu/protocol.h"

namespace envfat {

namespace {

using cmd::kPi;
using cmd::trim;

constexpr int32_t kReplace = 5;  // empties a dynamic array, then appends

void missing(std::string_view name, int32_t& status) {
  base::MSGPUT("Wave spreading function $$$$$$$$ does not exist");
  base::MSGFTX(trim(name));
  base::MSGUSE(2);
  status = 1;
}

void show(int32_t& status) {
  std::string name;
  if (!cmd::get_text("Name", 8, name, status)) return;
  const int32_t tab = table_id("FUN");
  const int32_t rec = find_row(tab, field_id("FUN.NAM"), name);
  if (rec == 0) return missing(name, status);
  const std::string type = trim(get_text(tab, rec, field_id("FUN.TYP"), 16));
  float par = 0.f;
  {
    std::vector<float> p(1, 0.f);
    int32_t n = 1;
    tabledb::DSXS(tabledb::JGET, tab, rec, field_id("FUN.PAR"), p, 1, n);
    par = p[0];
  }
  if (type == "WAV-SPR-COS") {
    if (!cmd::put_alt("Type", padded("Cosine Power", 20), status) ||
        !cmd::put_int("Power", static_cast<int32_t>(std::lround(par)), status) || !cmd::undefine("Dir", status) ||
        !cmd::undefine("Weight", status))
      return;
  } else if (type == "WAV-SPR-USER") {
    if (!cmd::put_alt("Type", padded("User Defined", 20), status) || !cmd::undefine("Power", status)) return;
    int32_t n = 0, st = 0;
    std::vector<float> x(kMaxFunctionPoints), y(kMaxFunctionPoints);
    EFGFUV(name, n, x, y, st);
    n = std::clamp<int32_t>(std::min<int32_t>(n, static_cast<int32_t>(std::lround(par))), 0, kMaxFunctionPoints);
    x.resize(static_cast<std::size_t>(n));
    y.resize(static_cast<std::size_t>(n));
    for (float& d : x) d = d * 180.f / kPi;
    if (!cmd::put_reals("Dir", x, status) || !cmd::put_reals("Weight", y, status)) return;
  } else {
    function_in_use(name, true);
    status = 1;
    return;
  }
  std::vector<std::string> texts(3, std::string(72, ' '));
  int32_t used = 3, nchar = 0;
  tabledb::DSXT(tabledb::JGET, tab, rec, field_id("FUN.TXT"), texts, 72, used, used, nchar);
  cmd::put_text("Descr", blank_nuls(texts[0]), status);
}

// A table of weights at relative angles DIR (radians) that the runs can
// discretise on the model's wave directions: it holds weight, and its
// angles fall on directions relative to the main direction (one angle must
// be the main direction itself). Refused, reported, when it holds no
// weight or fits no main direction of the model; when it fits only some, a
// warning names the first it does not fit (a run that uses it there is
// refused). A model without wave directions is checked by the run.
bool fits_model_directions(std::string_view name, const std::vector<float>& dir, const std::vector<float>& weight) {
  float total = 0.f;
  for (float w : weight) total += w;
  if (!(total > 0.f)) {
    base::MSGPUT("The weights of wave spreading function");
    base::MSGATX(1, trim(name));
    base::MSGATX(1, "sum to 0: the sea would carry no energy and every usage factor would be 0.");
    base::MSGPUT("The wave spreading function is not stored");
    base::MSGUSE(2);
    return false;
  }
  const std::vector<float> theta = waveDirectionRadians();
  if (theta.empty()) return true;
  const int32_t n = static_cast<int32_t>(dir.size()), ndir = static_cast<int32_t>(theta.size());
  int32_t fit = 0, miss = -1, angle = -1;
  for (int32_t m = 0; m < ndir; ++m) {
    int32_t unmatched = -1;
    if (numerics::spreading_table_fits(dir.data(), n, theta.data(), ndir, theta[static_cast<std::size_t>(m)],
                                       numerics::kDirectionTolerance, unmatched))
      ++fit;
    else if (miss < 0)
      miss = m, angle = unmatched;
  }
  if (fit == ndir) return true;
  base::MSGPUT("The angle");
  base::MSGARE(1, dir[static_cast<std::size_t>(angle)] * 180.f / kPi, "Pretty", 5);
  base::MSGATX(1, "of wave spreading function");
  base::MSGATX(1, trim(name));
  base::MSGATX(1, n == 1 ? "is not the main wave direction 0 (a single angle is long-crested sea):"
                         : "is no wave direction of the model relative to the main direction");
  if (n > 1) {
    base::MSGARE(1, theta[static_cast<std::size_t>(miss)] * 180.f / kPi, "Pretty", 5);
    base::MSGATX(0, ":");
  }
  if (fit == 0) {
    base::MSGATX(1, "it cannot be discretised on the model's wave directions.");
    base::MSGPUT("The wave spreading function is not stored");
    base::MSGUSE(2);
    return false;
  }
  base::MSGATX(1, "a run that spreads the sea about that direction with it is refused.");
  base::MSGUSE(1);
  return true;
}

void store(bool create, int32_t& status) {
  std::string name, descr, type;
  if (!cmd::get_text("Name", 8, name, status) || !cmd::get_text("Descr", 72, descr, status) ||
      !cmd::get_alt("Type", 20, type, status))
    return;
  const int32_t kind = base::TXFIND(type, {"Cosine Power", "User Defined"});
  if (kind != 1 && kind != 2) {
    status = 1;
    return;
  }
  const int32_t tab = table_id("FUN"), nam = field_id("FUN.NAM"), typ = field_id("FUN.TYP");
  int32_t rec = find_row(tab, nam, name);
  if (create && rec != 0) {
    status = 1;
    return;
  }
  if (!create && rec == 0) return missing(name, status);
  // A change keeps the kind of function: never a spectrum or an earthquake
  // function turned into a spreading function.
  if (!create && !has_prefix(get_text(tab, rec, typ, 16), "WAV-SPR")) {
    function_in_use(name, true);
    status = 1;
    return;
  }
  float par = 0.f;
  std::vector<float> dir, weight;
  if (kind == 1) {
    int32_t power = 0;
    if (!cmd::get_int("Power", power, status)) return;
    par = static_cast<float>(power);
  } else {
    if (!cmd::get_reals("Dir", 360, dir, status) || !cmd::get_reals("Weight", 360, weight, status)) return;
    dir.resize(std::min(dir.size(), weight.size()));
    if (weight.empty()) {
      base::MSGPUT("No wave directions specified");
      base::MSGPUT("The wave spreading function is not stored");
      base::MSGUSE(2);
      status = 1;
      return;
    }
    if (!sorted_points(dir, weight)) {
      status = 1;
      return;
    }
    for (float& d : dir) d = d * kPi / 180.f;
    if (!fits_model_directions(name, dir, weight)) {
      status = 1;
      return;
    }
    par = static_cast<float>(weight.size());
  }
  if (create) {
    rec = new_function(name, kind == 1 ? "WAV-SPR-COS" : "WAV-SPR-USER", {}, 1);
    if (rec == 0) {
      status = 1;
      return;
    }
  }
  const std::string texts[3] = {descr, "Wave direction", "Density"};
  put_texts(tab, rec, field_id("FUN.TXT"), texts, 72);
  int32_t scl[2] = {1, 1}, two = 2;
  tabledb::DSXJ(tabledb::JPUT, tab, rec, field_id("FUN.SCL"), scl, 2, two);
  if (kind == 2) {
    int32_t st = 0;
    EFPFUV(name, static_cast<int32_t>(weight.size()), dir, weight, st);
    if (st != 0) {
      status = 1;
      return;
    }
  } else {
    // A cosine power has no points: those of a former user-defined function go.
    std::vector<float> none;
    for (std::string_view key : {"FUN.FRQ", "FUN.AMP"}) {
      const int32_t f = field_id(key);
      int32_t zero = 0;
      if (f != 0 && dynamic_count(tab, rec, f) > 0) tabledb::DEDYAR(kReplace, tab, rec, f, 1, zero, none);
    }
  }
  put_text(tab, rec, typ, kind == 1 ? "WAV-SPR-COS" : "WAV-SPR-USER", 16);
  std::vector<float> p{par};
  int32_t one = 1;
  tabledb::DSXS(tabledb::JPUT, tab, rec, field_id("FUN.PAR"), p, 1, one);
}

}  // namespace

const HandlerTable& EFCWSF_table() {
  static const HandlerTable t{"EFCWSF",
                              {{"Cre+WSF+Upd"},
                               {"Cha+WSF+Upd"},
                               {"Cha+WSF+Nam+Fil"},
                               {"Cha+WSF+Nam+Upd", {"Name"}},
                               {"Cre+WSF+Nam+Acc", {"Name"}},
                               {"Cre+WSF+Acc", {"Name", "Descr", "Type"}},
                               {"Cha+WSF+Acc", {"Name", "Descr", "Type"}}}};
  return t;
}

void EFCWSF(std::string_view action, int32_t& status) {
  status = 0;
  switch (cmd::action_index(EFCWSF_table(), action)) {
    case 0:
    case 1:
      cmd::put_alt("Type", padded("Cosine Power", 20), status) && cmd::put_int("Power", 2, status) &&
          cmd::undefine("Descr", status) && cmd::undefine("Dir", status) && cmd::undefine("Weight", status);
      break;
    case 2: cmd::put_texts("Name", cmd::names("FUN.NAM", "WAV-SPR", 8), status); break;
    case 3: show(status); break;
    case 4: {
      std::string name;
      if (cmd::get_text("Name", 8, name, status) && function_in_use(name, true)) status = 1;
      break;
    }
    case 5: store(true, status); break;
    case 6: store(false, status); break;
    default: cmd::illegal("EFCWSF", action, status);
  }
}

}  // namespace envfat
