// Damaged dynamic-array descriptors: a small model database whose rows hold
// integer, real and text dynamic arrays (short ones in their descriptors,
// longer ones and those of the older form in chains) has words of its
// descriptors changed by the input; then every dynamic array of every table
// is read, and, when the input asks, changed, grown, replaced and deleted.
// Every end is normal or a stop with a DS error report, never a crash, a
// hang or a read outside the data.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "fuzz/tabledb_fuzz_base.h"

using namespace tabledb_fuzz;

namespace {

struct Base {
  std::vector<char> bytes;
  std::vector<size_t> desc_words;  // first word of each descriptor in the file
  std::vector<int32_t> values;     // values worth writing into one: codes, ids, addresses
};

Base& dynBase() {
  static Base b;
  return b;
}

// The database: table DYN with an integer, a real and a text dynamic field,
// 14 rows of arrays of 0 to 8 values; the last three rows were written in
// the older all-chain form.
void buildDynBase(const std::string& file) {
  using namespace tabledb;
  Base& b = dynBase();
  newBaseDirectory(file);
  int32_t e = 0;
  int32_t t = 0, fi = 0, fr = 0, fc = 0;
  DSTAB(t, "DYN", JINIT, "arrays");
  DEDYFD(fi, "DYN.INT", JIARD, " ");
  DEDYFD(fr, "DYN.REA", JRARD, " ");
  DEDYFD(fc, "DYN.CHR", JCARD, " ");
  DSDIRU(kUnit, 1, 0, " ", e);
  DEDCID(e);
  std::vector<std::vector<int32_t>> descs;
  for (int32_t row = 0; row < 14; ++row) {
    ds_short_arrays_inline(row < 11);
    int32_t rec = JNOADR;
    DERECN(t, rec, e);
    if (e != 0) std::abort();
    std::vector<int32_t> iv(static_cast<size_t>(row % 9));
    for (size_t i = 0; i < iv.size(); ++i) iv[i] = 100 * row + static_cast<int32_t>(i);
    std::vector<float> rv(static_cast<size_t>((row * 3) % 8), 0.5f * static_cast<float>(row));
    std::vector<std::string> tv(static_cast<size_t>(row % 3), "T" + std::to_string(row));
    int32_t n = static_cast<int32_t>(iv.size()), moved = 0;
    if (n > 0) DEDYIA(JPUT, t, rec, fi, 1, n, iv, &moved);
    n = static_cast<int32_t>(rv.size());
    if (n > 0) DEDYAR(JPUT, t, rec, fr, 1, n, rv, &moved);
    n = static_cast<int32_t>(tv.size());
    if (n > 0) DEDYAC(JAPP, t, rec, fc, 1, n, tv, 4, &moved);
    for (int32_t f : {fi, fr, fc}) {
      std::vector<int32_t> w(6);
      int32_t got = 0;
      DSXJ(JGET, t, rec, f, w, 6, got);
      descs.push_back(w);
      if (w[1] != JNOADR) b.values.push_back(w[1]);
      if (w[5] != JNOADR) b.values.push_back(w[5]);
    }
    b.values.push_back(rec);
  }
  ds_short_arrays_inline(true);
  const auto& blk = tabledb::detail::dsBlock();
  for (int32_t v : {blk.dyn_var_tab, blk.dyn_var_int, blk.dyn_var_rea, blk.dyn_var_chr, blk.dyn_var_dbl})
    b.values.push_back(v);
  for (int32_t v = -106; v <= -99; ++v) b.values.push_back(v);
  for (int32_t v : {JNOADR, 0, 1, 4, 5, 5001, JIARD, JRARD, JDARD, JCARD, INT_MIN, INT_MAX})
    b.values.push_back(v);
  DSDBFS(kUnit, 1, e);
  if (e != 0) std::abort();
  b.bytes = read_bytes(file);
  // Every place of the file that holds one of the descriptors (the empty
  // ones are alike: each of their places counts).
  std::set<size_t> at;
  const size_t words = b.bytes.size() / 4;
  for (size_t w = 0; w + 6 <= words; ++w)
    for (const auto& d : descs)
      if (std::memcmp(b.bytes.data() + 4 * w, d.data(), 24) == 0) at.insert(w);
  b.desc_words.assign(at.begin(), at.end());
  if (b.desc_words.empty()) std::abort();
}

// Each 5 bytes: a descriptor, a word of it (low 3 bits, 0 to 5) and a value:
// with the high bit of the word byte, one of the base's values chosen by the
// next byte, else the next 3 bytes sign-extended.
void damageDescriptors(std::vector<char>& bytes, const uint8_t* data, size_t size) {
  const Base& b = dynBase();
  for (size_t at = 1; at + 5 <= size; at += 5) {
    const size_t d = b.desc_words[data[at] % b.desc_words.size()];
    const size_t w = d + (data[at + 1] & 7) % 6;
    int32_t value = 0;
    if ((data[at + 1] & 0x80) != 0) {
      value = b.values[data[at + 2] % b.values.size()];
    } else {
      const uint32_t u = static_cast<uint32_t>(data[at + 2]) | static_cast<uint32_t>(data[at + 3]) << 8 |
                         static_cast<uint32_t>(data[at + 4]) << 16;
      value = static_cast<int32_t>(u << 8) >> 8;
    }
    if (4 * w + 4 <= bytes.size()) std::memcpy(bytes.data() + 4 * w, &value, 4);
  }
}

// Reads every dynamic array of every table in several slices; with CHANGE
// also stores into it, grows it, replaces it and deletes every other row.
void useEveryArray(bool change) {
  using namespace tabledb;
  auto& blk = detail::dsBlock();
  detail::dyn_resolve_ids();
  const auto fields = blk.dyn_fields;
  for (size_t t = 1; t < fields.size(); ++t) {
    if (fields[t].empty()) continue;
    const int32_t idtab = static_cast<int32_t>(t);
    int32_t nrec = 0;
    DSNREC(idtab, nrec);
    std::vector<int32_t> recs;
    int32_t a = JNOADR;
    for (int64_t k = 0; k <= static_cast<int64_t>(nrec); ++k) {
      DSADAD(idtab, JALLNX, a);
      if (a == JNOADR) break;
      recs.push_back(a);
    }
    for (size_t r = 0; r < recs.size(); ++r) {
      const int32_t rec = recs[r];
      for (const auto& field : fields[t]) {
        const int32_t f = field.first, kind = field.second;
        int32_t lamax = 0, lacur = 0, lsmax = 0, lscur = 0, addr = 0, moved = 0;
        DEDYLN(idtab, rec, f, lamax, lacur, lsmax, lscur);
        DEDYAD(idtab, rec, f, addr);
        std::vector<int32_t> iv(16, 0);
        std::vector<float> rv(16, 0.0f);
        std::vector<std::string> tv(16);
        const struct {
          int32_t jxxx, ipos, n;
        } slices[] = {{JGET, 0, 0}, {JGET, 2, 3}, {JGET, 5, 0}, {JGET, INT_MAX, 0}, {JGET, INT_MIN, 0}};
        auto access = [&](int32_t jxxx, int32_t ipos, int32_t n) {
          if (kind == JIARD) DEDYIA(jxxx, idtab, rec, f, ipos, n, iv, &moved);
          else if (kind == JRARD) DEDYAR(jxxx, idtab, rec, f, ipos, n, rv, &moved);
          else if (kind == JCARD) DEDYAC(jxxx, idtab, rec, f, ipos, n, tv, 4, &moved);
        };
        for (const auto& s : slices) access(s.jxxx, s.ipos, s.n);
        if (!change) continue;
        access(JPUT, 1, 1);
        access(JAPP, 1, 1);
        access(JAPP, 1, 4);
        if (r % 3 == 0) access(5, 1, 2);
        access(JGET, 0, 0);
      }
      if (change && r % 2 == 1) DERECD(idtab, rec);
    }
  }
}

void readDynChecked(const std::string& file, bool change) {
  using namespace tabledb;
  freshBlock();
  g_lines = 0;
  try {
    int32_t mxdir = 0, ierr = 0;
    DSDBFO(kUnit, JOLD, file, mxdir, ierr);
    if (ierr == 0) {
      std::string name;
      int32_t mxtab = 0, mxfld = 0, msdir = 0;
      DSDIRO(kUnit, 1, change ? JOLDRW : JOLDR, 0, JCOMON, name, mxtab, mxfld, msdir, ierr);
      if (ierr == 0) {
        DEDIDT(ierr);
        DEDYDT(ierr);
        useEveryArray(change);
        // Closed without saving: the file stays as the input made it.
        DSDIRS(kUnit, 1, 3, ierr);
      }
      DSDBFS(kUnit, 0, ierr);
    }
  } catch (const platform::sys::StopRequested&) {
    if (g_lines == 0) std::abort();
  }
  platform::fortio::close_unit(kUnit);
}

}  // namespace

// The first byte's low bit asks for the changes; the rest is a list of
// descriptor damages.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  startOnce();
  const std::string& file = fileName();
  if (dynBase().bytes.empty()) {
    freshBlock();
    buildDynBase(file);
  }
  std::vector<char> bytes = dynBase().bytes;
  damageDescriptors(bytes, data, size);
  write_bytes(file, bytes);
  readDynChecked(file, size > 0 && (data[0] & 1) != 0);
  return 0;
}
