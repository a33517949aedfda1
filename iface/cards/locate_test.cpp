// Locating the records of one second reference (an element's records of
// every result case) together, against locate_record called one by one.
#include <cstring>

#include "festore/store/store.h"
#include "iface/cards/cards_internal.h"
#include "iface/cards/cards_test_support.h"

namespace iface {
namespace {

using test::CardTest;

constexpr int32_t kCases = 40, kElements = 7;

// Records (case, element) of a 40 x 7 table of two references, some
// missing; the same in double precision, a chained table, and last in the
// file a table whose pointer table ends in the file's last page.
struct LocateTest : CardTest {
  static bool missing(int c, int e) { return (c == 5 && e == 3) || (c == 40 && e == 7) || e == 6 || (c == 23 && e == 2); }
  static std::vector<float> stressRecord(int c, int e) {
    return {9, static_cast<float>(c), static_cast<float>(e), 0, 29, 0.5f * static_cast<float>(c), 1, 2,
            static_cast<float>(e)};
  }
  LocateTest() {
    iface_gen::File f;
    auto twoRefs = [&](const std::string& name, int32_t type, int64_t cases, int64_t elements) {
      iface_gen::Table t = iface_gen::table(name, type, {cases, elements, 0});
      for (int c = 1; c <= cases && name != "LASTTAB"; ++c)
        for (int e = 1; e <= elements; ++e)
          if (!missing(c, e)) t.records[{c, e, 0}] = {stressRecord(c, e)};
      if (name == "LASTTAB") t.records[{1, 1, 0}] = {stressRecord(1, 1)};
      f.tables.push_back(t);
    };
    twoRefs("RVSTRESS", 2, kCases, kElements);
    twoRefs("DBLSTRES", 202, kCases, kElements);
    twoRefs("CHAINED", 52, 4, 2);
    twoRefs("LASTTAB", 2, 600, 2);
    iface_gen::DataBase b;
    b.ref = 3;
    b.tables = {0, 1, 2, 3};
    f.bases = {b};
    EXPECT_EQ(openKvn(iface_gen::buildKvn(f)), "RESULTS") << out.text();
    int32_t ref = 3, st = 0;
    CSEL73(ref, st);
    EXPECT_EQ(st, 0) << out.text();
  }
  // The name's sequence (IDSEQ, IDSEQ2), after GPOS73 put it at the start.
  static std::array<int64_t, 2> sequence(const std::string& name) {
    int32_t ind = 0, nref = 0, irec = 0, st = 0;
    LKDG73(name, ind, nref, irec, st);
    if (ind == 0) return {-1, -1};
    return {header_word(ind, kIDSEQ), header_word(ind, kIDSEQ2)};
  }
  static void restart(const std::string& name) {
    int32_t st = 0;
    GPOS73(name, 0, st);
  }
};

bool samePlace(const RecordPlace& a, const RecordPlace& b) {
  return a.fd == b.fd && a.words == b.words && a.map == b.map && a.mapped == b.mapped && a.pointer == b.pointer &&
         a.limit == b.limit && a.refs[0] == b.refs[0] && a.refs[1] == b.refs[1] && a.expected == b.expected;
}

// Each list gives the places, the count and the name's sequence that
// locate_record gives called one by one until it fails, and the same
// printed lines (none); the places read the records GRES73 reads.
TEST_F(LocateTest, RecordsLocatedTogetherAsOneByOne) {
  std::vector<int32_t> all(kCases);
  for (int32_t c = 1; c <= kCases; ++c) all[static_cast<std::size_t>(c - 1)] = c;
  const std::vector<int32_t> fewer(all.begin(), all.end() - 1);
  struct Case {
    const char* what;
    std::string name;
    std::vector<int32_t> firsts;
    int32_t second;
    int64_t located;
    int64_t printSwitch = 0;      // the interface's print switch meanwhile
    int64_t wordsFromTable = -1;  // the file's readable words end this far into the pointer table
  };
  const Case cases[] = {
      {"every case of the first column", "RVSTRESS", all, 1, kCases},
      {"the last column up to the table's last entry", "RVSTRESS", fewer, kElements, kCases - 1},
      {"the table's last entry missing", "RVSTRESS", all, kElements, kCases - 1},
      {"a missing record in the middle", "RVSTRESS", all, 3, 4},
      {"the first missing", "RVSTRESS", all, 6, 0},
      {"out of order, repeated", "RVSTRESS", {40, 1, 17, 17, 2, 24}, 2, 6},
      {"a first reference past the table", "RVSTRESS", {3, 4, kCases + 1, 5}, 1, 2},
      {"a first reference 0 first", "RVSTRESS", {0, 1}, 1, 0},
      {"a second reference 0", "RVSTRESS", {1, 2}, 0, 0},
      {"a second reference past the table", "RVSTRESS", {1, 2}, kElements + 1, 0},
      {"nothing asked", "RVSTRESS", {}, 1, 0},
      {"records of double precision", "DBLSTRES", {1, 2}, 1, 0},
      {"chained records", "CHAINED", {1, 2}, 1, 0},
      {"a name the file has not", "NOSUCH", {1, 2}, 1, 0},
      {"entries in the file's last page", "LASTTAB", {1, 600, 599}, 1, 1},
      {"entries in the file's last page after those found", "LASTTAB", {1, 1, 1, 600}, 1, 3},
      {"the interface printing its reads", "RVSTRESS", all, 1, 0, 1},
      {"the readable words ending inside the pointer table", "RVSTRESS", all, 1, 20, 0, 19 * kElements + 1},
  };
  auto& ci = cardInterface();
  const std::map<int64_t, int64_t> readable = ci.readOnlyWords;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ci.S = c.printSwitch;
    if (c.wordsFromTable >= 0) {
      int32_t ind = 0, nref = 0, irec = 0, st = 0;
      LKDG73(c.name, ind, nref, irec, st);
      ASSERT_NE(ind, 0);
      ASSERT_EQ(readable.count(1), 1u) << "the file is read only";
      ci.readOnlyWords[1] = header_word(ind, kIPTAB) + c.wordsFromTable;
    }
    restart(c.name);
    std::vector<RecordPlace> one(c.firsts.size());
    std::size_t counted = 0;
    const std::size_t printed = out.text().size();
    while (counted < c.firsts.size()) {
      const int32_t keys[2] = {c.firsts[counted], c.second};
      if (!locate_record(c.name, keys, one[counted])) break;
      ++counted;
    }
    const std::array<int64_t, 2> seqOne = sequence(c.name);
    const std::string linesOne = out.text().substr(printed);
    restart(c.name);
    std::vector<RecordPlace> together(c.firsts.size());
    for (RecordPlace& p : together) p.pointer = -5;  // what the call leaves alone shows
    const int64_t n = locate_records(c.name, c.firsts, c.second, together);
    EXPECT_EQ(n, c.located);
    EXPECT_EQ(static_cast<std::size_t>(n), counted) << "one by one";
    EXPECT_EQ(sequence(c.name), seqOne);
    EXPECT_EQ(out.text().substr(printed + linesOne.size()), linesOne);
    for (std::size_t i = 0; i < counted && i < static_cast<std::size_t>(n); ++i) {
      EXPECT_TRUE(samePlace(together[i], one[i])) << "record " << i;
      // The place reads the record GRES73 reads (the file's readable words
      // left whole).
      if (c.wordsFromTable >= 0) continue;
      std::vector<float> direct(20), read(20);
      int32_t nw = 0, nwg = 0, st = 0;
      ASSERT_TRUE(read_located(together[i], direct, nw)) << "record " << i;
      const int32_t keys[2] = {c.firsts[i], c.second};
      GRES73(c.name, nwg, keys, 2, read, 20, st);
      EXPECT_EQ(st, 0);
      EXPECT_EQ(nw, nwg);
      EXPECT_EQ(std::vector<float>(direct.begin(), direct.begin() + nw), std::vector<float>(read.begin(), read.begin() + nw));
    }
    if (static_cast<std::size_t>(n) < together.size()) {
      EXPECT_TRUE(samePlace(together[static_cast<std::size_t>(n)], RecordPlace())) << "the first not located";
    }
    ci.S = 0;
    ci.readOnlyWords = readable;
  }
  EXPECT_EQ(festore::dhsParameters().IERR, 0) << out.text();
}

// The last table's late entries lie where the file's map is not read (its
// last page): they are read through the store's buffers, as one by one.
TEST_F(LocateTest, EntriesTheMapCannotGiveAreReadThroughTheBuffers) {
  int32_t ind = 0, nref = 0, irec = 0, st = 0;
  LKDG73("LASTTAB", ind, nref, irec, st);
  ASSERT_NE(ind, 0);
  festore::DirectView view;
  ASSERT_TRUE(festore::direct_view(1, view));
  const int64_t base = header_word(ind, kIPTAB), across = header_word(ind, kNWALL2);
  const std::vector<int64_t> early = {base + 1}, late = {base + 599 * across + 1};
  int64_t v = 0;
  EXPECT_TRUE(festore::read_mapped_integers(1, view, early, &v));
  EXPECT_GT(v, 0) << "the record at (1, 1)";
  EXPECT_FALSE(festore::read_mapped_integers(1, view, late, &v)) << "in the last page mapped";
  const int32_t firsts[2] = {600, 1};
  RecordPlace places[2];
  EXPECT_EQ(locate_records("LASTTAB", firsts, 1, places), 0) << "the record at (600, 1) is missing";
  EXPECT_EQ(locate_records("LASTTAB", std::span<const int32_t>(firsts + 1, 1), 1, places), 1);
  EXPECT_EQ(places[0].pointer, v);
}

}  // namespace
}  // namespace iface
