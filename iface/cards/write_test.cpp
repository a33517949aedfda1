// Writing cards in the three forms and reading them back; pointer tables,
// record extension, chunked allocation and the small array helpers.
#include <limits>

#include "festore/store/store.h"
#include "iface/cards/cards_test_support.h"

namespace iface {
namespace {

using test::CardTest;

struct WriteTest : CardTest {
  iface_gen::Sample smp = iface_gen::sample(test::fourNodeType());

  void openNew(int64_t f = 2, const std::string& name = "w") {
    std::string st = "NEW";
    OPEN73(f, dir + "/", name, ".kvn", st);
    ASSERT_EQ(st, "EMPTY") << out.text();
    ASSERT_EQ(write_kind(), "KALMIR     ");
  }
  int32_t put(const std::string& name, const std::vector<float>& r) {
    int32_t len = static_cast<int32_t>(r.size()), st = 0;
    PRES73(name, static_cast<int32_t>(r.size()), r, len, st);
    return st;
  }
  void readBack(int64_t f) {
    int64_t in = f, zero = 0;
    int32_t st = 0;
    CURF73(in, "KALMIR", zero, "DEFAULT", 0, st);
  }
  struct Got {
    std::vector<float> words;
    int32_t status = 0;
  };
  Got get(const std::string& name, std::vector<int32_t> ref, int32_t length = 100) {
    Got g;
    std::vector<float> b(static_cast<std::size_t>(length), -99.0f);
    int32_t nw = 0;
    GRES73(name, nw, ref, static_cast<int32_t>(ref.size()), b, length, g.status);
    if (nw > 0) g.words.assign(b.begin(), b.begin() + std::min(nw, length));
    return g;
  }
  int32_t ptab(const std::string& name, std::array<int32_t, 3> itab, int32_t type) {
    int32_t st = 0;
    PTAB73(name, itab, type, st);
    return st;
  }
};

TEST_F(WriteTest, DirectAccessRoundTrip) {
  openNew();
  ASSERT_EQ(ptab("RDPOINTS", {1, 2, 0}, 2), 0) << out.text();
  struct Item {
    const char* name;
    int table;
    std::vector<int32_t> ref;
  } items[] = {{"HIERARCH", 0, {1}}, {"HIERARCH", 0, {2}}, {"GNODE", 1, {3}},      {"GCOORD", 2, {2}},
               {"GELMNT1", 3, {1}},  {"RDPOINTS", 5, {1, 2}}, {"AMDSTIFF", 10, {2, 3, 4}}, {"TDNODE", 8, {2}},
               {"TEXT", 9, {1}}};
  auto key = [](const std::vector<int32_t>& r) {
    std::array<int64_t, 3> k{0, 0, 0};
    for (std::size_t i = 0; i < r.size(); ++i) k[i] = r[i];
    return k;
  };
  for (const auto& it : items) {
    SCOPED_TRACE(it.name);
    EXPECT_EQ(put(it.name, smp.file.tables[static_cast<std::size_t>(it.table)].records.at(key(it.ref))[0]), 0)
        << out.text();
  }
  for (const auto& r : smp.file.tables[7].records.at({1, 1, 0})) EXPECT_EQ(put("BNDISPL", r), 0) << out.text();
  // A second card with the same references is refused.
  EXPECT_EQ(put("RDPOINTS", smp.file.tables[5].records.at({1, 2, 0})[0]), 7307);
  readBack(2);
  for (const auto& it : items) {
    SCOPED_TRACE(it.name);
    auto g = get(it.name, it.ref);
    EXPECT_EQ(g.status, 0) << out.text();
    EXPECT_EQ(g.words, smp.file.tables[static_cast<std::size_t>(it.table)].records.at(key(it.ref))[0]);
  }
  auto a = get("BNDISPL", {1, 1});
  EXPECT_EQ(a.status, 7351);
  EXPECT_EQ(a.words, smp.file.tables[7].records.at({1, 1, 0})[0]);
  int32_t nrec = 0, nref = 0, st = 0;
  std::array<int32_t, 3> iref{};
  GNRC73("BNDISPL", nrec, iref, nref, st);
  EXPECT_EQ(nrec, 2);
  int32_t cst = 0;
  CLOS73(0, cst);
  EXPECT_EQ(cst, 0) << out.text();
}

TEST_F(WriteTest, SequentialRoundTripInBothForms) {
  auto cards = iface_gen::sequentialSample();
  // The largest single-precision values, on a first line and on continuations.
  const float big = std::numeric_limits<float>::max();
  cards.insert(cards.begin(), iface_gen::counted("RDSTRESS", {big, -big, 1, 2, big, -big, 3}));
  cards.insert(cards.begin() + 1, iface_gen::freeLength("GCOORD", {1, big, 2, -big, 3, big, 4, 5}));
  for (bool formatted : {true, false}) {
    SCOPED_TRACE(formatted ? "formatted" : "unformatted");
    const std::string name = formatted ? "rt.kvf" : "rt.kvu";
    const int32_t unit = formatted ? 40 : 41;
    platform::fortio::OpenOptions o;
    o.status = platform::fortio::OpenStatus::kReplace;
    o.form = formatted ? platform::fortio::Form::kFormatted : platform::fortio::Form::kUnformatted;
    ASSERT_EQ(platform::fortio::open_unit(unit, path(name), o), 0);
    int64_t zero = 0, w = unit;
    int32_t st = 0;
    CURF73(zero, "DEFAULT", w, formatted ? "FORMATTED" : "UNFORMATTED", 0, st);
    for (const auto& c : cards) EXPECT_EQ(put(c.name, iface_gen::record(c)), 0) << out.text();
    platform::fortio::close_unit(unit);
    zero = 0;
    int64_t none = -unit;
    CURF73(zero, "DEFAULT", none, formatted ? "FORMATTED" : "UNFORMATTED", 0, st);
    openSequential(name, formatted, unit + 10);
    for (const auto& c : cards) {
      SCOPED_TRACE(c.name);
      auto r = next();
      EXPECT_EQ(r.status, 0) << out.text();
      EXPECT_EQ(r.name, iface_gen::name8(c.name));
      EXPECT_EQ(r.words, iface_gen::record(c));
    }
    EXPECT_EQ(next().status, -7301);
  }
}

TEST_F(WriteTest, CutCardsInTheFormattedForm) {
  platform::fortio::OpenOptions o;
  o.status = platform::fortio::OpenStatus::kReplace;
  ASSERT_EQ(platform::fortio::open_unit(40, path("c.kvf"), o), 0);
  int64_t zero = 0, w = 40;
  int32_t st = 0;
  CURF73(zero, "DEFAULT", w, "FORMATTED", 0, st);
  std::vector<float> r = {10, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  int32_t len = 10;
  PRES73("RDSTRESS", 10, r, len, st);
  EXPECT_EQ(st, 0);
  len = 6;
  PRES73("RDSTRESS", 10, r, len, st);
  EXPECT_EQ(st, 7304);
  EXPECT_EQ(len, 4);
  platform::fortio::close_unit(40);
  std::ifstream in(path("c.kvf"));
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2].size(), 8u + 2 * 16);
  EXPECT_EQ(lines[3].substr(0, 8), "RDSTRESS");
}

TEST_F(WriteTest, PointerTableOfKnownSizeIsExtendedKeepingItsEntries) {
  openNew();
  EXPECT_EQ(ptab("RDPOINTS", {3, 4, 0}, 2), 0) << out.text();
  int32_t ind = 0, nref = 0, irec = 0, st = 0;
  LKDW73("RDPOINTS", ind, nref, irec, st);
  EXPECT_EQ(header_word(ind, 3), 3);
  EXPECT_EQ(header_word(ind, 14), 4);
  EXPECT_EQ(ptab("RDPOINTS", {3, 4, 0}, 2), 7310);
  const std::vector<float> card = {4, 3, 2, 7.5f};
  EXPECT_EQ(put("RDPOINTS", card), 0) << out.text();
  EXPECT_EQ(ptab("RDPOINTS", {2, 4, 0}, 2), 7333);
  EXPECT_EQ(ptab("RDPOINTS", {5, 4, 0}, 2), 0) << out.text();
  LKDW73("RDPOINTS", ind, nref, irec, st);
  EXPECT_EQ(header_word(ind, 3), 5);
  // A card beyond the extents extends the table itself.
  EXPECT_EQ(put("RDPOINTS", {4, 6, 6, 1.0f}), 7305) << out.text();
  readBack(2);
  EXPECT_EQ(get("RDPOINTS", {3, 2}).words, card);
  EXPECT_EQ(get("RDPOINTS", {6, 6}).status, 0);
  EXPECT_EQ(get("RDPOINTS", {1, 1}).status, 7306);
}

TEST_F(WriteTest, LimitsOfPointerTables) {
  openNew();
  EXPECT_EQ(ptab("RDPOINTS", {21473, 100001, 0}, 2), -7335);
  for (int i = 1; i <= 200; ++i) {
    char n[9];
    std::snprintf(n, sizeof n, "N%07d", i);
    ASSERT_EQ(ptab(n, {1, 0, 0}, 1), 0) << i << out.text();
  }
  EXPECT_EQ(header_count(), 200);
  EXPECT_EQ(ptab("N0000201", {1, 0, 0}, 1), -7334);
  EXPECT_EQ(header_count(), 200);
}

TEST_F(WriteTest, OpenSizeTableLivesInAScratchSlotUntilCompleted) {
  openNew();
  EXPECT_EQ(ptab("GNODE", {-1, 0, 0}, 31), 0);
  int32_t ind = 0, nref = 0, irec = 0, st = 0;
  LKDW73("GNODE", ind, nref, irec, st);
  const int32_t slot = static_cast<int32_t>(header_word(ind, 0));
  ASSERT_GT(slot, 0);
  EXPECT_EQ(header_word(ind, 3), -1);
  EXPECT_EQ(slot_kind(slot), "PTAB73");
  EXPECT_EQ(slot_name(slot).substr(0, 22), "POINTER TABLE GNODE   ");
  EXPECT_EQ(put("GNODE", {5, 104, 4, 6, 0}), 0);
  PTCL73("GNODE", st);
  EXPECT_EQ(st, 0) << out.text();
  EXPECT_EQ(header_word(ind, 3), 4);
  EXPECT_EQ(header_word(ind, 0), 0);
  EXPECT_EQ(slot_status(slot), 0);
  // A table of known size is left alone.
  PTCL73("GNODE", st);
  EXPECT_EQ(st, 0);
  readBack(2);
  EXPECT_EQ(get("GNODE", {4}).words, (std::vector<float>{5, 104, 4, 6, 0}));
}

TEST_F(WriteTest, CompletingKeepsTheFirstOfTwoEqualReferences) {
  openNew();
  EXPECT_EQ(put("AME", {5, 1, 2, 10, 0, 0, 0, 0, 0}), 0) << out.text();
  EXPECT_EQ(put("AME", {5, 1, 2, 20, 0, 0, 0, 0, 0}), 0);
  int32_t st = 0;
  PTCL73("AME", st);
  EXPECT_EQ(st, 7307);
  readBack(2);
  EXPECT_EQ(get("AME", {1, 2}).words[3], 10);
}

TEST_F(WriteTest, ExtendingARecord) {
  openNew();
  ASSERT_EQ(ptab("RDSTRESS", {3, 0, 0}, 1), 0);
  std::vector<float> r = {10, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  ASSERT_EQ(put("RDSTRESS", r), 0);
  const int32_t ref[1] = {2};
  const std::vector<float> v = {90, 91, 92, 93, 94};
  int32_t nrec = 5, st = 0;
  PREM73("RDSTRESS", 10, ref, 1, 9, v, nrec, st);
  EXPECT_EQ(st, 7304);  // three values had no room
  EXPECT_EQ(nrec, 2);
  nrec = 1;
  PREM73("RDSTRESS", 10, ref, 1, 9, v, nrec, st);
  EXPECT_EQ(st, 0);  // all given values were written
  PREM73("RDSTRESS", 20, ref, 1, 11, v, nrec = 5, st);
  EXPECT_EQ(st, 0) << out.text();
  readBack(2);
  auto g = get("RDSTRESS", {2});
  EXPECT_EQ(g.status, 0) << out.text();
  ASSERT_EQ(g.words.size(), 20u);
  EXPECT_EQ(g.words[0], 20);
  EXPECT_EQ(g.words[7], 8);
  EXPECT_EQ(g.words[8], 90);
  EXPECT_EQ(g.words[9], 91);
  EXPECT_EQ(g.words[10], 90);
  EXPECT_EQ(g.words[14], 94);
  PREM73("RDSTRESS", 5, ref, 1, 21, v, nrec = 1, st);
  EXPECT_EQ(st, 7332);
  const int32_t far[1] = {3};
  PREM73("RDSTRESS", 5, far, 1, 1, v, nrec = 1, st);
  EXPECT_EQ(st, 7305);  // beyond the used extent: nothing written
}

TEST_F(WriteTest, ChunksHandOutRoundedAreasAndFlushCleanly) {
  openNew();
  int64_t a = 0, b = 0;
  int32_t st = 0;
  CHNK73("RDPOINTS", 1, 0, 2, a, 3, st);
  EXPECT_EQ(st, 0);
  CHNK73("RDPOINTS", 1, 0, 2, b, 3, st);
  EXPECT_EQ(b - a, 4);  // 3 values rounded to whole words of 2 values
  int64_t c = 0;
  CHNK73("RDPOINTS", 2, 0, 2, c, 2, st);
  EXPECT_NE(c, a + 8);  // another class takes another chunk
  CHNK73("        ", 0, 0, 0, c, 0, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(festore::dhsParameters().IERR, 0);
  int32_t cst = 0;
  CLOS73(0, cst);
  EXPECT_EQ(cst, 0) << out.text();
}

TEST_F(WriteTest, SubMatrixCopyAndClearing) {
  const std::vector<double> a = {1, 2, 3, 4, 5, 6};  // 3 x 2, column-major
  std::vector<double> b(4, 0);
  int64_t ierr = 0;
  EXTM11(a, b, 3, 2, 2, 2, 2, 1, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(b, (std::vector<double>{2, 3, 5, 6}));
  EXTM11(a, b, 3, 2, 3, 2, 2, 1, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(printed("*** ERROR RETURN FROM KALMIR ROUTINE EXTM11 ***"));
  CLRD73(b, 3, 0);
  EXPECT_EQ(b, (std::vector<double>{2, 3, 5, 6}));
  CLRD73(b, 1, 3);
  EXPECT_EQ(b, (std::vector<double>{0, 0, 0, 6}));
}

}  // namespace
}  // namespace iface
