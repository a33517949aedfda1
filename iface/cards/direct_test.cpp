// Direct-access interface files: opening, selecting a data base, reading by
// name and reference, counting, walking, text cards and the rest of a card.
#include <cstring>

#include "iface/cards/cards_test_support.h"
#include "tools/festore_gen.h"

namespace iface {
namespace {

using test::CardTest;

struct DirectTest : CardTest {
  iface_gen::Sample smp = iface_gen::sample(test::fourNodeType());
  std::vector<float> rec(int table, std::array<int64_t, 3> key, std::size_t k = 0) {
    return smp.file.tables[static_cast<std::size_t>(table)].records.at(key)[k];
  }
  struct Got {
    std::vector<float> words;
    int32_t nwords = 0, status = 0;
  };
  Got get(const std::string& name, std::vector<int32_t> ref, int32_t length = 100, int32_t niref = -1) {
    Got g;
    std::vector<float> b(static_cast<std::size_t>(std::max(length, 1)), -99.0f);
    GRES73(name, g.nwords, ref, niref < 0 ? static_cast<int32_t>(ref.size()) : niref, b, length, g.status);
    if (g.nwords > 0) g.words.assign(b.begin(), b.begin() + std::min<int32_t>(g.nwords, length));
    return g;
  }
};

TEST_F(DirectTest, OpenAnswersResultsOnlyForAFileWithResults) {
  openSample();
  EXPECT_EQ(read_kind(), "KALMIR     ");
  EXPECT_EQ(read_file(), 1);
  // A file written here has no result data base: the open keeps its answer.
  std::string st = "NEW";
  OPEN73(2, dir + "/", "new", ".kvn", st);
  EXPECT_EQ(st, "EMPTY");
  int32_t cst = 0;
  CLOS73(0, cst);
  EXPECT_EQ(cst, 0) << out.text();
  st = "READ";
  OPEN73(2, dir + "/", "new", ".kvn", st);
  EXPECT_NE(st, "RESULTS");
  EXPECT_NE(st, "ERROR");
}

TEST_F(DirectTest, OpenRejectsABadFileNumberAndAMissingFile) {
  for (int64_t f : {0, 4}) {
    std::string st = "READ";
    OPEN73(f, dir + "/", "x", ".kvn", st);
    EXPECT_EQ(st, "ERROR");
  }
  EXPECT_TRUE(printed(" Illegal MD-file number="));
  std::string st = "READ";
  OPEN73(1, dir + "/", "missing", ".kvn", st);
  EXPECT_EQ(st, "ERROR");
  EXPECT_TRUE(printed(" Error from OPEN73: Could not open file."));
}

TEST_F(DirectTest, SelectingDataBases) {
  ASSERT_EQ(openKvn(iface_gen::buildKvn(smp.file)), "RESULTS");
  int32_t ref = 0, st = 0;
  CSEL73(ref, st);
  EXPECT_EQ(st, 0) << out.text();
  EXPECT_EQ(ref, 3);
  ref = 7;
  CSEL73(ref, st);
  EXPECT_EQ(st, 7345);
  // Only the hierarchy survives a failed selection.
  EXPECT_EQ(get("HIERARCH", {2}).status, 0);
  EXPECT_EQ(get("GCOORD", {1}).status, 7309);
  // Data base 5: a zero directory entry is skipped, an entry at an empty
  // copy reported; its own node card replaces that of data base 3.
  ref = 5;
  CSEL73(ref, st);
  EXPECT_EQ(st, 7337);
  EXPECT_TRUE(printed(" *** Pointer table header is empty or destroyed."));
  auto g = get("GNODE", {1});
  EXPECT_EQ(g.status, 0);
  EXPECT_EQ(g.words, rec(11, {1, 0, 0}));
  EXPECT_EQ(get("HIERARCH", {4}).words, rec(0, {4, 0, 0}));
}

TEST_F(DirectTest, CardsByReference) {
  openSample();
  struct Case {
    const char* name;
    std::vector<int32_t> ref;
    int table;
    std::array<int64_t, 3> key;
  } cases[] = {{"GNODE", {3}, 1, {3, 0, 0}},       {"GCOORD", {2}, 2, {2, 0, 0}},
               {"GELMNT1", {2}, 3, {2, 0, 0}},     {"RDPOINTS", {1, 2}, 5, {1, 2, 0}},
               {"AMDSTIFF", {2, 3, 4}, 10, {2, 3, 4}}, {"RDSTRESS", {3}, 6, {3, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto g = get(c.name, c.ref);
    EXPECT_EQ(g.status, 0) << out.text();
    EXPECT_EQ(g.words, rec(c.table, c.key));
  }
}

TEST_F(DirectTest, ConditionsOfReadingByReference) {
  openSample();
  auto cut = get("GELMNT1", {1}, 3);
  EXPECT_EQ(cut.status, 7304);
  EXPECT_EQ(cut.nwords, 3);
  const auto whole = rec(3, {1, 0, 0});
  EXPECT_EQ(cut.words, std::vector<float>(whole.begin(), whole.begin() + 3));
  EXPECT_EQ(get("GNODE", {0}).status, 7305);
  EXPECT_EQ(get("GNODE", {7}).status, 7305);
  EXPECT_EQ(get("GNODE", {6}).status, 7305);  // beyond the used extent
  EXPECT_EQ(get("RDSTRESS", {1}).status, 7306);
  EXPECT_EQ(get("XYZ", {1}).status, 7309);
  // A record that does not carry the asked reference.
  EXPECT_EQ(get("GNODE", {5}).status, -7356);
  EXPECT_TRUE(printed("     Record is empty or destroyed. IDGR:GNODE"));
  // References that were not given are never used.
  EXPECT_EQ(get("RDPOINTS", {1}).status, -7338);
  EXPECT_EQ(get("RDPOINTS", {1, 2}, 100, 3).status, -7338);
  EXPECT_TRUE(printed("Wrong number of Reference values."));
}

TEST_F(DirectTest, NumberOfReferenceValuesGiven) {
  openSample();
  struct Case {
    const char* name;
    std::vector<int32_t> ref;
    int32_t niref, status;
    int table;  // -1: no record delivered
    std::array<int64_t, 3> key;
    bool wrongCount;  // the "Wrong number" line is printed
  } cases[] = {
      // More values than references: the name's own count is used.
      {"GNODE", {3, 99}, 2, 0, 1, {3, 0, 0}, true},
      {"RDPOINTS", {1, 2, 7}, 3, 0, 5, {1, 2, 0}, true},
      {"AMDSTIFF", {2, 3, 4, 1}, 4, 0, 10, {2, 3, 4}, true},
      // Fewer: the missing ones are not there to read, so the card is refused.
      {"RDPOINTS", {1, 2}, 1, -7338, -1, {}, true},
      {"AMDSTIFF", {2, 3, 4}, 2, -7338, -1, {}, true},
      // A name without references is read by its card's position, the
      // first value, with or without a count.
      {"TEXT", {1}, 0, 0, 9, {1, 0, 0}, false},
      {"TEXT", {1}, 1, 0, 9, {1, 0, 0}, false},
      {"TEXT", {1, 5}, 2, 0, 9, {1, 0, 0}, false},
      {"TEXT", {2}, 0, 7305, -1, {}, false},
      {"TEXT", {}, 0, 7305, -1, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " NIREF " << c.niref);
    const std::size_t from = out.text().size();
    auto g = get(c.name, c.ref, 100, c.niref);
    const std::string said = out.text().substr(from);
    EXPECT_EQ(g.status, c.status) << said;
    if (c.table >= 0) {
      EXPECT_EQ(g.words, rec(c.table, c.key));
    }
    EXPECT_EQ(said.find("     Wrong number of Reference values. IDGR:") != std::string::npos, c.wrongCount) << said;
    EXPECT_EQ(said.find("ERROR RETURN FROM GRES73") != std::string::npos, c.status < 0) << said;
  }
}

TEST_F(DirectTest, TextCardWithoutACountOfReferences) {
  openSample();
  std::string tname(8, '?');
  std::vector<std::string> lines(3, std::string(72, '?'));
  int32_t nname = 0, nlines = 0, st = 0;
  const int32_t one[1] = {1};
  GTXT73("TEXT", one, 0, tname, nname, 3, lines, nlines, st);
  EXPECT_EQ(st, 0) << out.text();
  EXPECT_EQ(nlines, 2);
  EXPECT_EQ(lines[0].substr(0, 15), "FIRST TEXT LINE");
}

TEST_F(DirectTest, SelectionKeepsTheHierarchyWhereverItsHeaderStands) {
  iface_gen::File f = smp.file;
  // Data base 3 lists the hierarchy last, with one card; data base 5 has none.
  f.tables[0].records.erase({2, 0, 0});
  f.tables[0].records.erase({3, 0, 0});
  f.tables[0].records.erase({4, 0, 0});
  f.bases[0].tables = {1, 2, 0};
  f.bases[1].tables = {11};
  f.bases[1].zeroEntry = f.bases[1].entryAtZeroCopy = false;
  ASSERT_EQ(openKvn(iface_gen::buildKvn(f)), "RESULTS") << out.text();
  int32_t ref = 3, st = -1;
  CSEL73(ref, st);
  ASSERT_EQ(st, 0) << out.text();
  EXPECT_EQ(get("HIERARCH", {1}).words, rec(0, {1, 0, 0}));
  ref = 5;
  CSEL73(ref, st);
  ASSERT_EQ(st, 0) << out.text();
  auto h = get("HIERARCH", {1});
  EXPECT_EQ(h.status, 0) << out.text();
  EXPECT_EQ(h.words, rec(0, {1, 0, 0}));
  EXPECT_EQ(get("GNODE", {1}).words, rec(11, {1, 0, 0}));
  EXPECT_EQ(get("GCOORD", {1}).status, 7309);
  // Back to data base 3: the hierarchy is still there once.
  ref = 3;
  CSEL73(ref, st);
  ASSERT_EQ(st, 0) << out.text();
  EXPECT_EQ(get("HIERARCH", {1}).words, rec(0, {1, 0, 0}));
  EXPECT_EQ(get("GCOORD", {2}).words, rec(2, {2, 0, 0}));
}

TEST_F(DirectTest, ChainedRecordsOfOneReferencePair) {
  openSample();
  auto first = get("BNDISPL", {1, 1});
  EXPECT_EQ(first.status, 7351);
  EXPECT_EQ(first.words, rec(7, {1, 1, 0}, 0));
  // Walking the name delivers the chain, then the next position.
  int32_t st = 0;
  GPOS73("BNDISPL", 1, st);
  EXPECT_EQ(st, 0);
  auto a = next(100, "BNDISPL");
  auto b = next(100, "BNDISPL");
  auto c = next(100, "BNDISPL");
  auto d = next(100, "BNDISPL");
  EXPECT_EQ(a.status, 7351);
  EXPECT_EQ(a.words, rec(7, {1, 1, 0}, 0));
  EXPECT_EQ(b.status, 7352);
  EXPECT_EQ(b.words, rec(7, {1, 1, 0}, 1));
  EXPECT_EQ(c.words, rec(7, {2, 1, 0}));
  EXPECT_EQ(d.status, 7303);
  int32_t nrec = 0, nref = 0;
  std::array<int32_t, 3> iref{};
  GNRC73("BNDISPL", nrec, iref, nref, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(nrec, 3);
  EXPECT_EQ(nref, 2);
}

TEST_F(DirectTest, CountingAndWalkingOneReference) {
  openSample();
  int32_t nrec = 0, nref = 0, st = 0;
  std::array<int32_t, 3> iref{};
  GNRC73("GNODE", nrec, iref, nref, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(nrec, 5);
  EXPECT_EQ(iref[0], 5);
  EXPECT_EQ(nref, 1);
  GNRC73("RDSTRESS", nrec, iref, nref, st);
  EXPECT_EQ(nrec, 2);  // position 1 is empty
  GPOS73("RDSTRESS", 0, st);
  auto a = next(100, "RDSTRESS");
  auto b = next(100, "RDSTRESS");
  auto c = next(100, "RDSTRESS");
  auto d = next(100, "RDSTRESS");
  EXPECT_EQ(a.words, rec(6, {2, 0, 0}));
  EXPECT_EQ(b.words, rec(6, {3, 0, 0}));
  EXPECT_EQ(c.status, 7303);
  EXPECT_EQ(d.words, rec(6, {2, 0, 0}));  // starts again
  // Reading by reference positions the walk after that card.
  EXPECT_EQ(get("GCOORD", {2}).status, 0);
  EXPECT_EQ(next(100, "GCOORD").words, rec(2, {3, 0, 0}));
}

TEST_F(DirectTest, WalkingOrdersOfThreeReferences) {
  openSample();
  int32_t st = 0;
  GPOS73("AMDSTIFF", 1, st);
  auto a = next(100, "AMDSTIFF");
  auto b = next(100, "AMDSTIFF");
  EXPECT_EQ(a.words, rec(10, {1, 1, 1}));
  EXPECT_EQ(b.words, rec(10, {2, 3, 4}));
  EXPECT_EQ(next(100, "AMDSTIFF").status, 7303);
  int32_t nrec = 0, nref = 0;
  std::array<int32_t, 3> iref{};
  GNRC73("AMDSTIFF", nrec, iref, nref, st);
  EXPECT_EQ(nrec, 2);
  EXPECT_EQ(iref, (std::array<int32_t, 3>{2, 3, 4}));
}

TEST_F(DirectTest, TextCardsUnpacked) {
  openSample();
  std::string tname(8, '?');
  std::vector<std::string> lines(3, std::string(72, '?'));
  int32_t nname = 0, nlines = 0, st = 0;
  const int32_t ref[1] = {2};
  GTXT73("TDNODE", ref, 1, tname, nname, 3, lines, nlines, st);
  EXPECT_EQ(st, 0) << out.text();
  EXPECT_EQ(nname, 1);
  EXPECT_EQ(nlines, 2);
  EXPECT_EQ(tname, "NODE-TWO");
  EXPECT_EQ(lines[0].substr(0, 22), "first description line");
  EXPECT_EQ(lines[1].substr(0, 11), "second line");
  // One line of room: one line, status 0.
  GTXT73("TDNODE", ref, 1, tname, nname, 1, lines, nlines, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(nlines, 1);
  const int32_t one[1] = {1};
  GTXT73("TEXT", one, 1, tname, nname, 3, lines, nlines, st);
  EXPECT_EQ(st, 0) << out.text();
  EXPECT_EQ(nlines, 2);
  EXPECT_EQ(lines[1].substr(0, 16), "SECOND TEXT LINE");
  // Not a text card.
  GTXT73("GNODE", one, 1, tname, nname, 3, lines, nlines, st);
  EXPECT_EQ(st, -7301);
}

TEST_F(DirectTest, RestOfACard) {
  openSample();
  std::vector<float> b(10, -1);
  int32_t nw = 0, len = 2, st = 0;
  const int32_t ref[1] = {2};
  GREM73("GELREF1", nw, ref, 1, 14, b, len, st);
  EXPECT_EQ(st, 7304);
  EXPECT_EQ(nw, 2);
  EXPECT_EQ(b[0], 201);
  EXPECT_EQ(b[1], 202);
  len = 10;
  GREM73("GELREF1", nw, ref, 1, 22, b, len, st);
  EXPECT_EQ(st, 7332);
  GREM73("GELREF1", nw, ref, 1, 21, b, len, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(nw, 1);
  EXPECT_EQ(b[0], 304);
}

TEST_F(DirectTest, ReopeningAFileNumberForgetsTheOldFile) {
  openSample();
  EXPECT_EQ(get("HIERARCH", {1}).status, 0);
  // The same number on a file without "HIERARCH" shows no hierarchy.
  iface_gen::File other;
  other.tables.push_back(iface_gen::table("GCOORD", 21, {1, 0, 0}));
  other.tables[0].records[{1, 0, 0}] = {{5, 1, 0, 0, 0}};
  other.bases.push_back({3, {0}, false, false, -1});
  ASSERT_EQ(openKvn(iface_gen::buildKvn(other), "o.kvn"), "RESULTS");
  int32_t ref = 3, st = 0;
  CSEL73(ref, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(get("HIERARCH", {1}).status, 7309);
  EXPECT_EQ(get("GCOORD", {1}).status, 0);
}

TEST_F(DirectTest, DirectoryCountThatWouldWrapIsAnError) {
  iface_gen::File f;
  f.tables.push_back(iface_gen::table("GCOORD", 21, {1, 0, 0}));
  f.tables[0].records[{1, 0, 0}] = {{5, 1, 0, 0, 0}};
  f.bases.push_back({3, {0}, false, false, 8193});
  ASSERT_EQ(openKvn(iface_gen::buildKvn(f)), "RESULTS");
  int32_t ref = 3, st = 0;
  CSEL73(ref, st);
  EXPECT_EQ(st, -7337);
  EXPECT_TRUE(printed("at most 8191 can be read"));
}

TEST_F(DirectTest, WalksStopAtTheEndOfTheFileWhateverTheHeadClaims) {
  iface_gen::File f;
  auto t = iface_gen::table("GNODE", 31, {2, 0, 0});
  t.records[{1, 0, 0}] = {{5, 101, 1, 6, 0}};
  t.usedOverride = {200000000, -1, -1};
  f.tables.push_back(t);
  f.bases.push_back({3, {0}, false, false, -1});
  f.endOverride = INT64_C(1) << 24;
  ASSERT_EQ(openKvn(iface_gen::buildKvn(f)), "RESULTS");
  int32_t ref = 3, st = 0;
  CSEL73(ref, st);
  ASSERT_EQ(st, 0) << out.text();
  int32_t nrec = 0, nref = 0;
  std::array<int32_t, 3> iref{};
  GNRC73("GNODE", nrec, iref, nref, st);
  EXPECT_EQ(st, -7324);
  EXPECT_EQ(get("GNODE", {150000000}).status, -7324);
}

TEST_F(DirectTest, TypeCodeWithMoreThanThreeReferencesIsDamage) {
  iface_gen::File f;
  auto t = iface_gen::table("GELMNT1", 44, {2, 0, 0});
  t.records[{1, 0, 0}] = {{5, 1, 1, 6, 0}};
  f.tables.push_back(t);
  f.bases.push_back({3, {0}, false, false, -1});
  ASSERT_EQ(openKvn(iface_gen::buildKvn(f)), "RESULTS");
  int32_t ref = 3, st = 0;
  CSEL73(ref, st);
  EXPECT_EQ(st, -7337);
  EXPECT_EQ(get("GELMNT1", {1}).status, 7309);
}

TEST_F(DirectTest, CompatibleAndExpandedExtents) {
  iface_gen::File f;
  auto a = iface_gen::table("RDPOINTS", 2, {12, 5, 0});
  a.records[{12, 5, 0}] = {{3, 12, 5}};
  auto b = iface_gen::table("AMDSTIFF", 3, {2, 3, 4});
  b.expanded = true;
  b.records[{2, 3, 4}] = {{4, 2, 3, 4}};
  f.tables = {a, b};
  f.bases.push_back({3, {0, 1}, false, false, -1});
  ASSERT_EQ(openKvn(iface_gen::buildKvn(f)), "RESULTS");
  int32_t ref = 3, st = 0;
  CSEL73(ref, st);
  ASSERT_EQ(st, 0) << out.text();
  int32_t ind = 0, nref = 0, irec = 0;
  LKDG73("RDPOINTS", ind, nref, irec, st);
  EXPECT_EQ(header_word(ind, 2), 12);
  EXPECT_EQ(header_word(ind, 12), 5);
  LKDG73("AMDSTIFF", ind, nref, irec, st);
  EXPECT_EQ(header_word(ind, 13), 4);
  EXPECT_EQ(get("AMDSTIFF", {2, 3, 4}).status, 0);
  EXPECT_EQ(get("RDPOINTS", {12, 5}).status, 0);
}

TEST_F(DirectTest, SequentialRoutinesRefuseOtherKinds) {
  openSample();
  int64_t none = 0, zero = 0;
  int32_t st = 0;
  CURF73(none, "NOTHING", zero, "DEFAULT", 0, st);
  EXPECT_EQ(read_kind(), std::string(11, ' '));
  auto g = get("GNODE", {1});
  EXPECT_EQ(g.status, -7308);
}

}  // namespace
}  // namespace iface

namespace iface {
namespace {

TEST_F(CardTest, ConnectionTableSelectsAndRunsFull) {
  int64_t in = 0, outf = 0;
  int32_t st = 0;
  CURF73(in, "DEFAULT", outf, "DEFAULT", 3, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(read_kind(), std::string(11, ' '));
  for (int64_t u = 41; u <= 49; ++u) {
    in = u;
    CURF73(in, "FORMATTED", outf, "DEFAULT", 0, st);
    EXPECT_EQ(st, 0) << u;
  }
  // The tenth entry is taken; the write side then finds no free entry.
  in = 50;
  CURF73(in, "FORMATTED", outf, "DEFAULT", 0, st);
  EXPECT_EQ(st, 7399);
  EXPECT_EQ(read_file(), 50);
  in = 51;
  CURF73(in, "FORMATTED", outf, "DEFAULT", 0, st);
  EXPECT_EQ(st, 7399);
  EXPECT_EQ(read_file(), 50);
  // Disconnecting frees an entry.
  in = -45;
  CURF73(in, "FORMATTED", outf, "DEFAULT", 0, st);
  EXPECT_EQ(read_file(), 0);
  in = 0;
  CURF73(in, "CURRENT", outf, "DEFAULT", 0, st);
  EXPECT_EQ(in, 0);
  in = 51;
  CURF73(in, "FORMATTED", outf, "DEFAULT", 0, st);
  EXPECT_EQ(read_file(), 51);
}

TEST_F(CardTest, WindUpWithAStopEndsTheProgram) {
  openSample();
  int32_t st = 0;
  EXPECT_THROW(CLOS73(-1, st), platform::sys::StopRequested);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(read_kind(), std::string(11, ' '));
}

}  // namespace
}  // namespace iface


namespace iface {
namespace {

TEST_F(CardTest, TextOfAFileOfTheOtherByteOrderIsRestored) {
  festore_gen::Spec s;
  s.swapped = true;
  s.results = true;
  ASSERT_TRUE(festore_gen::write_file(path("sw.kvn"), s));
  std::string st = "READ";
  OPEN73(1, dir + "/", "sw.kvn", "", st);
  ASSERT_EQ(st, "RESULTS") << out.text();
  // Character items as the unit layer delivers them from that file: each
  // 4-byte group reversed.
  auto reversed = [](const char* four) {
    int32_t v;
    char b[4] = {four[3], four[2], four[1], four[0]};
    std::memcpy(&v, b, 4);
    return v;
  };
  std::vector<int32_t> items = {1283, reversed("GNOD"), reversed("E   ")};
  EXPECT_EQ(SWPH00(1, items), 3);
  std::string t(8, ' ');
  int64_t nchar = 0, k = 0;
  HOLC00(t, nchar, items, k, 2);
  EXPECT_EQ(t, "GNODE   ");
  // A text card's lines from word 6 on.
  std::vector<float> rec(8, 0);
  const int32_t line[3] = {1283, reversed("LINE"), reversed("S   ")};
  std::memcpy(&rec[5], line, sizeof line);
  RDCH73("TEXT", 1, rec, 8);
  std::vector<int32_t> back(3);
  std::memcpy(back.data(), &rec[5], sizeof line);
  HOLC00(t, nchar, back, k, 2);
  EXPECT_EQ(t, "LINES   ");
  // Files of the native byte order are left alone.
  EXPECT_EQ(SWPH00(2, items), 0);
}

}  // namespace
}  // namespace iface
