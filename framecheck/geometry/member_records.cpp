// The geometry of a member read from the model database: end
// eccentricities, segment and element lists, the member standing for an
// element, and the section and material data of a record.

#include <algorithm>
#include <cmath>

#include "base/msg/message.h"
#include "framecheck/geometry/geometry.h"
#include "framecheck/geometry/member_fields.h"
#include "iface/cards/cards.h"
#include "respdata/access/rowio.h"
#include "respdata/directory_switch/directory_switch.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace framecheck {

using detail::kMaxEntries;

namespace {

// The programming-error report of FGTMRM called with a mode it does not
// know, ending in the controlled fatal wind-up (whose walkback is the
// traceback the report speaks of).
[[noreturn]] void unknown_record_mode(std::string_view mode) {
  base::MSGPUT("Programming error. Sorry!");
  base::MSGPUT("Routine FGTMRM with a $$$ argument.");
  // Fills the $$$ of the line just put, which is three characters wide, so a longer mode is cut.
  base::MSGFTX(mode.substr(0, std::min<std::size_t>(mode.size(), 3)));
  base::MSGPUT("Program deliberetly crashed for traceback");
  base::MSGPUT("Please contact your ORVEL representative");
  base::MSGUSE(0);
  base::MSGSYS("FGTMRM");
}

// Element numbers and lengths of a member, as many of each as both hold.
void member_lists(int32_t member, std::vector<int32_t>& con, std::vector<float>& len) {
  // Each list is read on its own and handed on as read; neither is cut to the other's length here.
  con = detail::field_ints("MEM.CON", member, kMaxEntries);
  len = detail::field_reals("MEM.LEN", member, kMaxEntries);
}

}  // namespace

void FGMECC(int32_t member, std::array<float, 6>& ends, int32_t& status) {
  status = 0;
  ends.fill(0.0f);
  int32_t used = 0;
  tabledb::DAGEIC("ECCENTRICITY USED", used);
  // The switch is tested before the address, so address -1 gives status 0 while eccentricities are
  // off.
  if (used != 1) return;
  if (member == tabledb::JNOADR) {
    status = -1;
    return;
  }
  // MEM.ECC holds eccentricity numbers, not record addresses, so each is looked up through ECC.NUM
  // below.
  const std::vector<int32_t> numbers = detail::field_ints("MEM.ECC", member, 2);
  int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
  tabledb::DSNMID("ECC.NUM", tab, fld, jdyn, st);
  if (st != 0 || tab <= 0) return;
  for (std::size_t end = 0; end < std::min<std::size_t>(numbers.size(), 2); ++end) {
    if (numbers[end] <= 0) continue;
    int32_t rank = 0, rec = tabledb::JNOADR;
    tabledb::DSFNDI(tab, fld, numbers[end], rank, rec);
    if (rec <= 0) continue;
    const std::vector<float> v = detail::field_reals("ECC.VEC", rec, 3);
    // Index 0 (end 1) fills ends[0] to ends[2] and index 1 fills ends[3] to ends[5]; a shorter
    // vector leaves its remaining components zero.
    for (std::size_t k = 0; k < std::min<std::size_t>(v.size(), 3); ++k) ends[3 * end + k] = v[k];
  }
}

void FGMSEG(int32_t member, MemberPieces& pieces) {
  std::vector<int32_t> con;
  std::vector<float> len;
  member_lists(member, con, len);
  pieces = FGMSEG(con, len);
}

int32_t member_of_element(int32_t external) {
  int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
  tabledb::DSNMID("MEM.NAM", tab, fld, jdyn, st);
  if (st != 0 || tab <= 0) return tabledb::JNOADR;
  const std::string number = std::to_string(external);
  // The underscore form is tried first, so for element 107 a member "_107" wins over a member
  // "107". With an eight-digit number the underscore form has nine characters and is skipped,
  // leaving the number alone.
  for (const std::string& name : {"_" + number, number}) {
    if (name.size() > 8) continue;
    const int32_t rec = respdata::find_named(tab, fld, detail::right_adjusted(name, 8), 8);
    if (rec > 0) return rec;
  }
  return tabledb::JNOADR;
}

void GTELEN(int32_t member, std::string_view mode, MemberPieces& pieces) {
  PieceMode m = PieceMode::kBySegment;
  const bool by_address = mode == "BY-ADR";
  if (mode == "BY-ELE" || by_address) m = PieceMode::kByElement;
  else if (mode != "BY-SEG") base::MSGSYS("GTELEN");
  std::vector<int32_t> con;
  std::vector<float> len;
  member_lists(member, con, len);
  pieces = GTELEN(con, len, m);
  if (!by_address) return;
  // Only the element items are replaced; lengths, entries and starts stay as joined by element.
  // The sign is dropped for the lookup, so the result no longer tells the orientation, and a -1
  // here means no member was found rather than a reversed element.
  for (int32_t& item : pieces.elements) {
    int32_t external = 0, st = 0;
    GTEEXT(std::abs(item), external, st);
    item = st == 0 ? member_of_element(external) : tabledb::JNOADR;
  }
}

void GTEEXT(int32_t internal, int32_t& external, int32_t& status) {
  external = -1;
  status = -1;
  std::vector<float> w(55);
  int32_t nw = 0, st = 0;
  const std::array<int32_t, 1> key{internal};
  if (internal > 0) iface::GRES73("GELMNT1", nw, key, 1, w, static_cast<int32_t>(w.size()), st);
  // The card's values are floats, so the numbers are rounded before use. Comparing w[2] with the
  // requested number accepts the card only if it belongs to that element.
  if (internal > 0 && st == 0 && nw >= 3 && iface::nint(w[2]) == internal) {
    external = static_cast<int32_t>(iface::nint(w[1]));
    status = 0;
    return;
  }
  base::MSGPUT("GTEEXT: Error from GRENDOK:");
  // Shows the read status if the read failed, otherwise the internal number, as for 0, which is
  // never looked up.
  base::MSGAIN(1, st != 0 ? st : internal);
  base::MSGUSE(1);
}

void FGTMRM(std::string_view mode, int32_t record, int32_t directory, std::string& type, std::vector<float>& values,
            int32_t& count) {
  // Checked before the directory is switched, so the fatal exit leaves the caller's directory
  // current.
  if (mode != "GEO" && mode != "PRO" && mode != "MAT") unknown_record_mode(mode);
  int32_t saved = 0, st = 0;
  respdata::RSGDIR(saved);
  if (directory != saved) respdata::RSSDIR(directory, st);
  if (mode == "MAT") {
    // The incoming size of type sets the width of the result, 8 if it is empty: eight blanks
    // passed in come back as "ELASTIC ".
    type = respdata::fit("ELASTIC", type.empty() ? 8 : type.size());
    values = detail::field_reals("MAT.PRO", record, 20);
  } else {
    const std::size_t width = type.empty() ? 8 : type.size();
    type = respdata::fit(detail::field_text("SEC.TYP", record, 8), width);
    const bool general = respdata::same_name(type, "GBEAMG", 8);
    // A GBEAMG section returns its properties even for "GEO", so callers must look at type before
    // interpreting values.
    if (mode == "PRO" || general) values = detail::field_reals("SEC.PRO", record, 20);
    else values = detail::field_reals("SEC.GEO", record, 1000);
  }
  count = static_cast<int32_t>(values.size());
  // Restored only after the last read, because the field readers look keys up in the current
  // directory. A return added above this line would leave the caller in the wrong one.
  if (directory != saved) respdata::RSSDIR(saved, st);
}

}  // namespace framecheck
