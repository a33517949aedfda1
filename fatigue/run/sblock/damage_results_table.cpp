// The damage results table DMR of the stress-block method: its definition
// and the routines that put and get one whole record.

#include <algorithm>
#include <string>
#include <vector>

#include "fatigue/run/sblock/sblock.h"
#include "envfat/access/fieldio.h"
#include "tabledb/core/ds.h"

namespace run {

namespace {

constexpr int32_t kNameWidth = 12;
constexpr int32_t kTextWidth = 72;

// Ids of DMR and its fields (table, NAM, TXT, FLO, BAC, BSR, BDA): those of
// the last definition, resolved again by name when the records are reached
// in another directory.
struct DmrTable {
  envfat::FieldIdCache ids;
};

DmrTable& dmrTable() {
  static DmrTable t;
  return t;
}

// The table id comes first, so [1] is NAM and [6] is BDA. DefineTable_DMR fills its vector in the
// same order, and the record routines index by it.
const std::vector<int32_t>& dmrIds() {
  return envfat::resolve_ids(dmrTable().ids, "DMR", {"DMR.NAM", "DMR.TXT", "DMR.FLO", "DMR.BAC", "DMR.BSR", "DMR.BDA"});
}

// Cuts or fills with blanks to exactly width characters: "DMR.NAM" at 16 gets nine blanks, a text
// of 80 at 72 loses its last eight.
std::string padded(std::string_view s, int32_t width) {
  std::string out(s.substr(0, std::min<std::size_t>(s.size(), static_cast<std::size_t>(width))));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

void defineText(int32_t& id, std::string_view key, int32_t width, std::string_view description) {
  id = 0;
  int32_t iktab = tabledb::JNONE;
  tabledb::DSFLD(id, padded(key, 16), tabledb::JCVAF, iktab, tabledb::JNONE, tabledb::JNONE, width,
                 padded(description, kTextWidth));
}

void defineArray(int32_t& id, std::string_view key, std::string_view description) {
  id = 0;
  tabledb::DEDYFD(id, padded(key, 16), tabledb::JRARD, padded(description, kTextWidth));
}

// Values of one dynamic real array, elements 1..n.
void putArray(int32_t tab, int32_t rec, int32_t fld, int32_t n, std::span<const float> values) {
  // n must not exceed values.size(), which PutRecord_DMR ensures by taking the shortest length.
  // The copy gives DEDYAR storage it may write to.
  std::vector<float> v(values.begin(), values.begin() + n);
  int32_t count = n;
  tabledb::DEDYAR(tabledb::JPUT, tab, rec, fld, 1, count, v);
}

// Reads straight into the caller's span. Elements past n are left alone, and n must fit the span.
void getArray(int32_t tab, int32_t rec, int32_t fld, int32_t n, std::span<float> values) {
  int32_t count = n;
  tabledb::DEDYAR(tabledb::JGET, tab, rec, fld, 1, count, values.first(static_cast<std::size_t>(n)));
}

}  // namespace

void DefineTable_DMR() {
  std::vector<int32_t> ids(7, 0);
  tabledb::DSTAB(ids[0], "DMR", tabledb::JINIT, padded("SBM Damage results Table name is DMR", kTextWidth));
  defineText(ids[1], "DMR.NAM", kNameWidth, "SBM Damage results Name (JCVAF)");
  defineText(ids[2], "DMR.TXT", kTextWidth, "SBM Damage results Description (JCVAF)");
  ids[3] = 0;
  int32_t iktab = tabledb::JNONE;
  tabledb::DSFLD(ids[3], padded("DMR.FLO", 16), tabledb::JIVAR, iktab, tabledb::JNONE, tabledb::JNONE,
                 tabledb::JNONE, padded("DS Address of Fatigue Load (JIVAR)", kTextWidth));
  defineArray(ids[4], "DMR.BAC", "Acceleration for stress block (JRARD)");
  defineArray(ids[5], "DMR.BSR", "Stress range for stress block (JRARD)");
  defineArray(ids[6], "DMR.BDA", "Damage for stress block (JRARD)");
  DmrTable& t = dmrTable();
  t.ids.ids = ids;
  // The stamp ties the ids to the directory they were defined in, so that a move to another
  // directory can be noticed and the ids looked up again.
  t.ids.stamp = respdata::current_directory_stamp();
}

// iarec must be an existing DMR record, as it isn't tested here. The texts come back blank-filled
// at 12 and 72 characters, with the stored lengths in nname and ntext.
void GetRecord_DMR(int32_t iarec, std::string& name, int32_t& nname, std::string& text, int32_t& ntext,
                   int32_t& flo, int32_t nsb, std::span<float> bac, std::span<float> bsr, std::span<float> bda) {
  const std::vector<int32_t>& id = dmrIds();
  name.assign(kNameWidth, ' ');
  text.assign(kTextWidth, ' ');
  tabledb::DSX2C(tabledb::JGET, id[0], iarec, tabledb::GC{id[1], name, nname}, tabledb::GC{id[2], text, ntext});
  name = envfat::blank_nuls(std::move(name));
  text = envfat::blank_nuls(std::move(text));
  tabledb::DSXI(tabledb::JGET, id[0], iarec, id[3], flo);
  // The shortest of nsb and the three spans decides: nsb 3 with spans of 5, 5 and 2 reads two
  // elements of each. With 0 the spans stay as they were.
  const int32_t n = std::min<int32_t>({nsb, static_cast<int32_t>(bac.size()), static_cast<int32_t>(bsr.size()),
                                       static_cast<int32_t>(bda.size())});
  if (n < 1) return;
  getArray(id[0], iarec, id[4], n, bac);
  getArray(id[0], iarec, id[5], n, bsr);
  getArray(id[0], iarec, id[6], n, bda);
}

// Makes a new record on each call and returns its address in iarec; it doesn't look for one with
// the same name.
void PutRecord_DMR(int32_t& iarec, std::string_view name, int32_t nname, std::string_view text, int32_t ntext,
                   int32_t flo, int32_t nsb, std::span<const float> bac, std::span<const float> bsr,
                   std::span<const float> bda, int32_t& status) {
  const std::vector<int32_t>& id = dmrIds();
  tabledb::DERECN(id[0], iarec, status);
  // A record that was not made takes no values.
  if (status != 0 || iarec <= 0) {
    // A creation that reports no error but gives no address is turned into -1, so callers need to
    // test status alone.
    if (status == 0) status = -1;
    return;
  }
  // The fields hold 1..width characters.
  std::string n = padded(name, kNameWidth), t = padded(text, kTextWidth);
  // A length of 0 goes in as 1 and a length of 15 for the name as 12. The texts were padded first,
  // so the characters counted exist even for an empty name.
  int32_t nn = std::clamp(nname, 1, kNameWidth), nt = std::clamp(ntext, 1, kTextWidth);
  tabledb::DSX2C(tabledb::JPUT, id[0], iarec, tabledb::GC{id[1], n, nn}, tabledb::GC{id[2], t, nt});
  tabledb::DSXI(tabledb::JPUT, id[0], iarec, id[3], flo);
  const int32_t count = std::min<int32_t>({nsb, static_cast<int32_t>(bac.size()), static_cast<int32_t>(bsr.size()),
                                           static_cast<int32_t>(bda.size())});
  // Without stress blocks the record keeps its texts and load, and the three arrays are not
  // written.
  if (count < 1) return;
  putArray(id[0], iarec, id[4], count, bac);
  putArray(id[0], iarec, id[5], count, bsr);
  putArray(id[0], iarec, id[6], count, bda);
}

}  // namespace run
