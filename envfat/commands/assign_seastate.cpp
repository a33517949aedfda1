// ASSIGN of a spectrum shape (EFAWSS) or a spreading function (EFAWSF) to
// all or some sea states of a wave statistics.

#include <cstdlib>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "envfat/access/access.h"
#include "envfat/access/fieldio.h"
#include "envfat/commands/command_support.h"
#include "envfat/commands/shapes.h"
#include "envfat/frame/frame.h"
#include "tabledb/core/ds.h"
#include "ui/core/exchange.h"

namespace envfat {

namespace {

using cmd::trim;

// The order matters: assign_shape takes the position of a name here, counted from 1, as the kind
// that shape_for switches on, so "Jonswap" is kind 2 and "Torsethaugen" kind 5.
constexpr std::string_view kSpectra[] = {"Pierson Moskowitz", "Jonswap", "General Gamma", "ISSC", "Torsethaugen"};

// Ids of the wave statistics table and its fields. The fields hsi, tzi, spc and spr hold one entry
// per sea state, and the same position in each belongs to the same sea state.
struct Wst {
  int32_t tab, nam, typ, hsi, tzi, spc, spr;
};
// Looks the ids up by name at each call, so nothing is held between commands. The values are
// listed in the member order of Wst; a changed order would mix up fields without a compile error.
Wst wst() {
  return {table_id("WST"),     field_id("WST.NAM"), field_id("WST.TYP"), field_id("WST.HSI"),
          field_id("WST.TZI"), field_id("WST.SPC"), field_id("WST.SPR")};
}

// Writes NAME into the sea-state entries of FLD chosen.
// Writes NAME into field FLD of the chosen sea states; returns how many.
int32_t write_sea_states(const Wst& w, int32_t rec, int32_t fld, std::string_view name,
                         const cmd::SeaStateChoice& choice) {
  // The length of the target field sets how many sea states are visited. A statistics with no
  // entries there is left alone and counts as 0.
  const int32_t n = dynamic_count(w.tab, rec, fld);
  if (n <= 0) return 0;
  int32_t written = 0;
  std::vector<float> hs, tz;
  // Heights and periods are needed only to test the limits, so they are read only when a part of
  // the sea states is chosen.
  if (choice.part) {
    hs.assign(static_cast<std::size_t>(n), 0.f);
    tz.assign(static_cast<std::size_t>(n), 0.f);
    int32_t m = n;
    tabledb::DEDYAR(tabledb::JGET, w.tab, rec, w.hsi, 1, m, hs);
    // The count is set again so that the second read asks for n values whatever the first call
    // left in m.
    m = n;
    tabledb::DEDYAR(tabledb::JGET, w.tab, rec, w.tzi, 1, m, tz);
  }
  for (int32_t i = 1; i <= n; ++i) {
    // Entries in the table are counted from 1, those in the vectors from 0.
    const std::size_t k = static_cast<std::size_t>(i - 1);
    if (choice.part && !choice.takes(hs[k], tz[k])) continue;
    std::string t = padded(name, 8);
    int32_t one = 1;
    tabledb::DEDYAC(tabledb::JPUT, w.tab, rec, fld, i, one, std::span<std::string>(&t, 1), 8);
    ++written;
  }
  // Zero is a normal result: no sea state of the part lay within the limits.
  return written;
}

// Builds one message from the statistics' name and the pieces and sets the status itself, so
// shape_for has only to return an empty name afterwards.
bool type_refused(std::string_view name, std::initializer_list<std::string_view> pieces, int32_t& status) {
  base::MSGPUT("Wave statistics");
  base::MSGATX(1, trim(name));
  for (std::string_view p : pieces) base::MSGATX(1, p);
  base::MSGUSE(1);
  status = 1;
  return true;
}

// The shape function's name for the spectrum type, made when absent; empty
// when the statistics' type refuses the spectrum.
std::string shape_for(int32_t kind, std::string_view stat, std::string_view type, const float (&p)[5],
                      int32_t& status) {
  // Kinds 1 to 3 refuse this type and kind 4 demands it. A Jonswap spectrum (2) on ISSC-SCATTER is
  // thus refused, while ISSC (4) is accepted there and nowhere else.
  const bool issc = type == "ISSC-SCATTER";
  switch (kind) {
    case 5:
      if (type != "HSTP-SCATTER") {
        type_refused(stat, {"is not of type HSTP-SCATTER. Assign wave", "statistics of correct type for the ",
                            "Torsethaugen spectrum."},
                     status);
        return {};
      }
      // An empty name also results when the shape cannot be made; assign_shape turns it into
      // status 1 and writes nothing.
      return ensure_shape("PDTS", "WAV-SHA-TORS") ? "PDTS" : "";
    case 4:
      if (type != "ISSC-SCATTER") {
        type_refused(stat, {"is not of type ISSC-SCATTER. Assign wave", "statistics of correct type for the ISSC",
                            "spectrum."},
                     status);
        return {};
      }
      return ensure_shape("PDIS", "WAV-SHA-ISSC") ? "PDIS" : "";
    case 3:
      if (issc) {
        type_refused(stat, {"is of type ISSC-SCATTER and can not be", "assiged to General Gamma spectrum."}, status);
        return {};
      }
      // p[3] and p[4] are the values of "LFac" and "NFac". The shape depends on parameters, so its
      // name is numbered under the prefix, unlike the fixed names of kinds 1, 4 and 5.
      return numbered_shape("PDGM", "WAV-SHA-GAMMA", {p[3], p[4]});
    case 2:
      if (issc) {
        type_refused(stat, {"is of type ISSC-SCATTER and can not be", "assiged to Jonswap spectrum."}, status);
        return {};
      }
      // p[0] to p[2] are the values of "Gamma", "SigmaA" and "SigmaB".
      return numbered_shape("PDJO", "WAV-SHA-JONSWAP", {p[0], p[1], p[2]});
    default:
      if (issc) {
        type_refused(stat, {"is of type ISSC-SCATTER and can not be", "assiged to Pierson Moskowitz spectrum."},
                     status);
        return {};
      }
      // Reached for kind 1 only, since assign_shape turns away kinds below 1 before calling.
      return ensure_shape("PDPM1", "WAV-SHA-PM") ? "PDPM1" : "";
  }
}

// Reads the whole command, checks the parameters, then the statistics and its type, and writes to
// the sea states last. A refusal at any step therefore leaves their shapes as they were.
void assign_shape(int32_t& status) {
  std::string stat, spec;
  if (!cmd::get_text("StaNam", 8, stat, status) || !cmd::get_alt("SpcTyp", 20, spec, status)) return;
  const int32_t kind = base::TXFIND(spec, std::span<const std::string_view>(kSpectra), 5);
  cmd::SeaStateChoice choice;
  std::string sea;
  if (!cmd::get_alt("SeaSta", 20, sea, status)) return;
  // 1 is all sea states, 2 a part of them; any other result is refused below together with an
  // unknown spectrum.
  const int32_t k = base::TXFIND(sea, {"All", "Part"});
  if (kind < 1 || (k != 1 && k != 2)) {
    status = 1;
    return;
  }
  // The order of the keys fixes the meaning of p for the checks below and for shape_for. All five
  // are read whatever the spectrum is, so each must be present even where the chosen shape ignores
  // it.
  float p[5] = {};
  const char* keys[5] = {"Gamma", "SigmaA", "SigmaB", "LFac", "NFac"};
  for (int i = 0; i < 5; ++i)
    if (!cmd::get_real(keys[i], p[i], status)) return;
  // The four limits are read only for a part. The first one that cannot be read ends the command
  // with the status of that read.
  choice.part = k == 2;
  if (choice.part && (!cmd::get_real("LowHs", choice.low_hs, status) || !cmd::get_real("UppHs", choice.upp_hs, status) ||
                      !cmd::get_real("LowTz", choice.low_tz, status) || !cmd::get_real("UppTz", choice.upp_tz, status)))
    return;
  // A general gamma shape whose spectral moments are undefined, or cannot
  // be computed, would make the run environment impossible: it is not stored.
  if (kind == 3 && !general_gamma_taken(p[3], p[4], "The spectrum shape is NOT assigned.")) {
    status = 1;
    return;
  }
  // Checked for Jonswap only: the other spectra do not use these three values, so whatever stands
  // in the dialog must not stop them.
  if (kind == 2 && !jonswap_taken(p[0], p[1], p[2], "The spectrum shape is NOT assigned.", "The shape is assigned")) {
    status = 1;
    return;
  }
  const Wst w = wst();
  const int32_t rec = find_row(w.tab, w.nam, stat);
  if (rec == 0) return cmd::statistics_missing(stat, status);
  // The field is read as 16 characters, so the 17 characters of ALL-PARAM-SCATTER arrive without
  // the last one. The comparison below needs the shortened spelling, while the message gives the
  // full name.
  const std::string type = trim(get_text(w.tab, rec, w.typ, 16));
  if (type == "ALL-PARAM-SCATTE") {
    base::MSGPUT("Wave statistics $$$$$$$$ is of type ALL-PARAM-SCATTER,");
    base::MSGFTX(trim(stat));
    base::MSGPUT("hence a spectrum shape cannot be assigned.");
    base::MSGUSE(1);
    status = 1;
    return;
  }
  // Comes after the other checks because it may create a shape function in the database.
  const std::string shape = shape_for(kind, stat, type, p, status);
  if (shape.empty()) {
    status = 1;
    return;
  }
  write_sea_states(w, rec, w.spc, shape, choice);
}

// Shows the spreading function of the first sea state only; the others may have a different one
// after an assignment to a part.
void show_spreading(int32_t& status) {
  std::string stat;
  if (!cmd::get_text("StaNam", 8, stat, status)) return;
  const Wst w = wst();
  const int32_t rec = find_row(w.tab, w.nam, stat);
  if (rec == 0) return cmd::statistics_missing(stat, status);
  // Eight blanks are shown when the statistics has no sea states.
  std::string first(8, ' ');
  if (dynamic_count(w.tab, rec, w.spr) > 0) {
    int32_t one = 1;
    tabledb::DEDYAC(tabledb::JGET, w.tab, rec, w.spr, 1, one, std::span<std::string>(&first, 1), 8);
  }
  cmd::put_text("SprNam", blank_nuls(first), status);
}

// Checks the statistics, the choice of sea states and the function before the first write, then
// reports how many sea states were changed.
void assign_spreading(int32_t& status) {
  std::string stat, spread;
  if (!cmd::get_text("StaNam", 8, stat, status) || !cmd::get_text("SprNam", 8, spread, status)) return;
  const Wst w = wst();
  const int32_t rec = find_row(w.tab, w.nam, stat);
  if (rec == 0) return cmd::statistics_missing(stat, status);
  cmd::SeaStateChoice choice;
  if (!cmd::get_sea_state_choice(choice, status)) return;
  // A command file can name anything: only spreading functions and NONE.
  if (trim(spread) != "NONE" && EFEXIS("FUN.NAM", "WAV-SPR", spread) == 0) {
    cmd::message({"Wave spreading function", trim(spread), "does not exist. Nothing is assigned."}, 2);
    status = 1;
    return;
  }
  // NONE is written like a function name. It replaces an earlier assignment in the chosen sea
  // states.
  const int32_t written = write_sea_states(w, rec, w.spr, spread, choice);
  cmd::message({"Wave spreading function", trim(spread), "assigned to", std::to_string(written),
                written == 1 ? "sea state of" : "sea states of", trim(stat)},
               0);
}

}  // namespace

// The position of an entry is the case number in EFAWSS, so the two must be changed together. The
// limits of Hs and Tz are not among the listed keys, as assign_shape reads them only for a part.
const HandlerTable& EFAWSS_table() {
  static const HandlerTable t{"EFAWSS",
                              {{"Ass+WSS+Nam+Fil"},
                               {"Ass+WSS+Upd"},
                               {"Ass+WSS+Acc",
                                {"StaNam", "SpcTyp", "SeaSta", "Gamma", "SigmaA", "SigmaB", "LFac", "NFac"}}}};
  return t;
}
// Entry positions are the case numbers in EFAWSF. The two lists of the dialog, statistics and
// spreading functions, are filled by separate actions.
const HandlerTable& EFAWSF_table() {
  static const HandlerTable t{"EFAWSF",
                              {{"Ass+WSF+Sta+Fil"},
                               {"Ass+WSF+Spr+Fil"},
                               {"Ass+WSF+Sta+Upd", {"StaNam"}},
                               {"Ass+WSF+Acc", {"StaNam", "SprNam", "SeaSta"}}}};
  return t;
}

void EFAWSS(std::string_view action, int32_t& status) {
  status = 0;
  switch (cmd::action_index(EFAWSS_table(), action)) {
    case 0: cmd::put_texts("StaNam", cmd::names("WST.NAM", "", 8), status); break;
    case 1:
      // Starting values of the dialog. The chain of && stops at the first field that cannot be
      // set, and its status is returned.
      cmd::put_alt("SpcTyp", padded("Pierson Moskowitz", 20), status) && cmd::put_alt("SeaSta", padded("All", 20), status) &&
          cmd::put_real("Gamma", 3.3f, status) && cmd::put_real("SigmaA", 0.07f, status) &&
          cmd::put_real("SigmaB", 0.09f, status) && cmd::put_real("LFac", 5.0f, status) &&
          cmd::put_real("NFac", 4.0f, status);
      break;
    case 2: assign_shape(status); break;
    default: cmd::illegal("EFAWSS", action, status);
  }
}

void EFAWSF(std::string_view action, int32_t& status) {
  status = 0;
  switch (cmd::action_index(EFAWSF_table(), action)) {
    case 0: cmd::put_texts("StaNam", cmd::names("WST.NAM", "", 8), status); break;
    case 1: {
      std::vector<std::string> l = cmd::names("FUN.NAM", "WAV-SPR", 8, 999);
      // NONE is no function in the table, so it is added to the list by hand; assign_spreading
      // accepts it without looking for a function.
      l.push_back(padded("NONE", 8));
      cmd::put_texts("SprNam", l, status);
      break;
    }
    case 2: show_spreading(status); break;
    case 3: assign_spreading(status); break;
    default: cmd::illegal("EFAWSF", action, status);
  }
}

}  // namespace envfat
