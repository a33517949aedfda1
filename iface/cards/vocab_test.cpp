// Packed strings, status texts, type codes and the lookups of card names.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "iface/cards/cards.h"
#include "iface/cards/cards_internal.h"

namespace iface {
namespace {

std::string item(int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

TEST(PackedStrings, Packing) {
  struct Case {
    std::string text;
    int64_t nchar, k;
    int32_t first;
  } cases[] = {{"GNODE", 5, 3, 1283}, {"", 0, 2, 2}, {std::string(100, 'x'), 80, 21, 20501}};
  for (const auto& c : cases) {
    std::string t = c.text;
    std::vector<int32_t> items(40, -1);
    int64_t nchar = 0, k = 0;
    HOLC00(t, nchar, items, k, 1);
    EXPECT_EQ(nchar, c.nchar);
    EXPECT_EQ(k, c.k);
    EXPECT_EQ(items[0], c.first);
  }
  std::string t = "GNODE";
  std::vector<int32_t> items(4);
  int64_t nchar = 0, k = 0;
  HOLC00(t, nchar, items, k, 1);
  EXPECT_EQ(item(items[1]), "GNOD");
  EXPECT_EQ(item(items[2]), "E   ");
  std::string e;
  std::vector<int32_t> blank(3);
  HOLC00(e, nchar, blank, k, 1);
  EXPECT_EQ(item(blank[1]), "    ");
}

TEST(PackedStrings, UnpackingValidAndInvalidStrings) {
  std::vector<int32_t> items = {1283, 0, 0};
  std::memcpy(&items[1], "GNOD", 4);
  std::memcpy(&items[2], "E   ", 4);
  std::string t(8, '?');
  int64_t nchar = 0, k = 0;
  HOLC00(t, nchar, items, k, 2);
  EXPECT_EQ(t, "GNODE   ");
  EXPECT_EQ(nchar, 5);
  for (int32_t bad : {1281, 2, 5 * 256 + 30}) {
    items[0] = bad;
    t = std::string(8, '?');
    HOLC00(t, nchar, items, k, 2);
    EXPECT_EQ(t, std::string(8, ' ')) << bad;
    EXPECT_EQ(nchar, 0) << bad;
  }
}

TEST(StatusTexts, DefinedAndUndefinedCodes) {
  std::string t;
  EMSG73(7301, t);
  EXPECT_EQ(t.substr(0, 19), "End of result file.");
  EXPECT_EQ(t.size(), 60u);
  std::string u;
  EMSG73(-7301, u);
  EXPECT_EQ(u, t);
  EMSG73(-7356, t);
  EXPECT_EQ(t.substr(0, 29), "Record is empty or destroyed.");
  for (int32_t c : {7320, 7357, 7300, 0, 7399}) {
    EMSG73(c, t);
    char want[16];
    std::snprintf(want, sizeof want, "%9d", c);
    EXPECT_EQ(t.substr(0, 27), "ERROR MESSAGE NOT DEFINED, ") << c;
    EXPECT_EQ(t.substr(27, 9), want) << c;
  }
}

TEST(CardNames, PredefinedTypesAndLookupsWithoutFiles) {
  EXPECT_EQ(predefined_type("GNODE"), 31);
  EXPECT_EQ(predefined_type("BNDISPL"), 52);
  EXPECT_EQ(predefined_type("XYZ"), -1);
  int32_t ind = -1, nref = -1, irec = -1, st = 0;
  LKDG73("GNODE", ind, nref, irec, st);
  EXPECT_EQ(ind, 0);
  EXPECT_EQ(nref, 1);
  EXPECT_EQ(irec, 3);
  EXPECT_EQ(st, 7309);
  LKDG73("XYZ", ind, nref, irec, st);
  EXPECT_EQ(st, 7331);
  EXPECT_EQ(nref, 0);
  LKDG73("        ", ind, nref, irec, st);
  EXPECT_EQ(st, 7309);
  EXPECT_EQ(nref + irec, 0);
}

TEST(CardNames, NearestIntegerRoundsHalvesAwayFromZero) {
  EXPECT_EQ(nint(2.5), 3);
  EXPECT_EQ(nint(-2.5), -3);
  EXPECT_EQ(nint(2.49), 2);
  EXPECT_EQ(nint(std::nan("")), 0);
  EXPECT_GT(nint(1e30), 0);
}

TEST(ArraySlots, TakingFreeingAndFinding) {
  for (int32_t i = 1; i <= 5; ++i) set_slot(i, 0, "<NONE>", "FREE");
  set_slot(3, 2, "KVFTOL", "INTERNAL GRENDOK ARRAY");
  int32_t s = 0, st = 0;
  ASAL73("PTAB73", "POINTER TABLE GNODE", s, st);
  EXPECT_EQ(s, 1);
  ASAL73("PTAB73", "POINTER TABLE GCOORD", s, st);
  EXPECT_EQ(s, 2);
  ASAL73("PTAB73", "POINTER TABLE X", s, st);
  EXPECT_EQ(s, 4);
  std::string name = "POINTER TABLE GC";
  int32_t f = 0;
  ASFN73("PTAB73", name, f, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(f, 2);
  EXPECT_EQ(name.substr(0, 20), "POINTER TABLE GCOORD");
  ASFR73(3, st);
  EXPECT_EQ(st, -2);
  ASFR73(5, st);
  EXPECT_EQ(st, 1);
  ASFR73(100, st);
  EXPECT_EQ(st, -1);
  ASFR73(-1, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(slot_status(1), 0);
  EXPECT_EQ(slot_status(3), 2);
  for (int32_t i = 1; i <= 5; ++i) ASAL73("K", "N", s, st);
  EXPECT_EQ(st, -1);
}

// Pointer-table headers read from a file: positions and extents that no
// file's table can have are refused, and no entry address overflows.
TEST(PointerTableHeaders, ImplausibleExtentsAreRefusedAndAddressesDoNotOverflow) {
  auto header = [](int64_t iptab, int64_t nwall, int64_t nwall2, int64_t nwall3) {
    Header h{};
    h[kIPTAB] = iptab;
    h[kNWTAB] = nwall;
    h[kNWALL] = nwall;
    h[kNWTAB2] = nwall2;
    h[kNWALL2] = nwall2;
    h[kNWTAB3] = nwall3;
    h[kNWALL3] = nwall3;
    return h;
  };
  constexpr int64_t kBig = INT64_C(1) << 40;
  struct Case {
    const char* name;
    Header h;
    int nref;
    bool plausible;
  } cases[] = {
      {"one reference", header(1000, 500, 0, 0), 1, true},
      {"two references", header(1000, 3000, 400, 0), 2, true},
      {"three references", header(1000, 100, 100, 100), 3, true},
      {"at the end of 2^40 words", header(kBig, 1, 0, 0), 1, true},
      {"position past 2^40 words", header(kBig + 1, 1, 0, 0), 1, false},
      {"position near the largest integer", header(INT64_MAX - 1, 1, 0, 0), 1, false},
      {"negative position", header(-5, 1, 0, 0), 1, false},
      {"negative extent", header(1000, -1, 0, 0), 1, false},
      {"extent of 2^31", header(1000, INT64_C(1) << 31, 0, 0), 1, false},
      {"table larger than 2^40 words", header(1000, 1 << 20, 1 << 20, 2), 3, false},
      {"three extents just below 2^31", header(1000, (INT64_C(1) << 31) - 1, (INT64_C(1) << 31) - 1, 4), 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plausibleExtents(c.h, c.nref), c.plausible);
  }
  const Header h = header(1000, 100, 100, 100);
  EXPECT_EQ(entryAddress(h, 1, 7, 0, 0), 1007);
  EXPECT_EQ(entryAddress(h, 2, 3, 5, 0), 1000 + 2 * 100 + 5);
  EXPECT_EQ(entryAddress(h, 3, 2, 3, 4), 1000 + (1 * 100 + 2) * 100 + 4);
  // Positions from a damaged file: an address no table holds.
  EXPECT_EQ(entryAddress(header(INT64_MAX - 1, 1, 0, 0), 1, 4, 0, 0), -1);
  EXPECT_EQ(entryAddress(h, 3, INT64_MAX, 2, 1), -1);
}

}  // namespace
}  // namespace iface
