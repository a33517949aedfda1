#include "ui/core/exchange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/core/basehooks.h"
#include "ui/core/buffers.h"
#include "ui/core/buffers_test_support.h"
#include "ui/core/msgout.h"
#include "ui/help/debug.h"
#include "ui/menu/protocol.h"

namespace {

// A message library of the least kind: one status word and a buffer of
// lines that an emit shows or drops.
struct FakeMessages {
  int32_t istat = 0, isev = 0;
  std::string module, routine;
  std::vector<std::string> buffer, shown;
};
FakeMessages fake;

void put_line(std::string_view t) { fake.buffer.emplace_back(t); }
void append(int32_t nblank, std::string_view t) {
  if (fake.buffer.empty()) fake.buffer.emplace_back();
  fake.buffer.back() += std::string(static_cast<std::size_t>(nblank), ' ') + std::string(t);
}
void record(std::string_view module, std::string_view routine, int32_t code) {
  fake.istat = code;
  fake.isev = 2;
  fake.module = module;
  fake.routine = routine;
}
void get(int32_t& istat, int32_t& isev) {
  istat = fake.istat;
  isev = fake.isev;
}
void clear() { fake.istat = fake.isev = 0; }
void emit(int32_t code) {
  if (code == 9) fake.shown.insert(fake.shown.end(), fake.buffer.begin(), fake.buffer.end());
  fake.buffer.clear();
  clear();
}
void date(std::string& t) { t = "31-DEC-2026"; }
void time_of_day(std::string& t) { t = "10:11:12"; }
void sysinfo(std::string& inst, std::string& comp, std::string& os, int32_t& cpu) {
  inst = "Main PC7";
  comp = "keldar-host";
  os = "Linux 6.1";
  cpu = 586;
}
void user(std::string& t) { t = "analyst"; }

class Exchange : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::BaseServiceHooks h;
    h.message_line = &put_line;
    h.message_append = &append;
    h.status_get = &get;
    h.status_clear = &clear;
    h.status_emit = &emit;
    h.date_text = &date;
    h.time_text = &time_of_day;
    h.system_info = &sysinfo;
    h.user_name = &user;
    ui::set_base_service_hooks(h);
    ui::set_status_hook(&record);
    // The fake messages and the buffers live for the run: each case starts
    // with none recorded and every buffer empty.
    fake = FakeMessages{};
    ui::testing_support::empty_buffers();
  }
};

TEST_F(Exchange, ScalarPutGetPairs) {
  int32_t st = 9;
  ui::XSPINT("COUNT   ", 12, st);
  EXPECT_EQ(st, 0);
  ui::XSPREA("REAL", 1.25f, st);
  ui::XSPDBL("DOUBLE", 0.1, st);
  ui::XSPTXT("TEXT", "hello     ", st);
  ui::XSPLOG("FLAG", 3, st);  // lowest bit set: true, stored as 1
  ui::XSPLOG("OFF", 2, st);

  int32_t i = 0, flag = 5;
  float r = 0;
  double d = 0;
  std::string t(8, '?');
  ui::XSGINT("COUNT", i, st);
  EXPECT_EQ(i, 12);
  ui::XSGREA("REAL", r, st);
  EXPECT_EQ(r, 1.25f);
  ui::XSGDBL("DOUBLE", d, st);
  EXPECT_EQ(d, 0.1);
  ui::XSGTXT("TEXT", t, st);
  EXPECT_EQ(t, "hello   ");
  EXPECT_EQ(st, 0);
  ui::BfSelectBuffer("Lumbra");
  EXPECT_EQ(ui::BfGetInt("FLAG"), 1);
  ui::XSGLOG("FLAG", flag, st);
  EXPECT_EQ(flag, -1);
  ui::XSGLOG("OFF", flag, st);
  EXPECT_EQ(flag, 0);
  EXPECT_TRUE(fake.shown.empty());
}

TEST_F(Exchange, AlternativeTextsAndSingleElements) {
  int32_t st = 9;
  ui::XSPALT("CHOICE", "Second  ", st);
  EXPECT_EQ(st, 0);
  std::string t(8, '?');
  ui::XSGALT("choice", t, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(t, "Second  ");
  ui::XSGTXT("CHOICE", t, st);  // an alternative is a text entry
  EXPECT_EQ(t, "Second  ");

  const std::vector<std::string> names = {"ALPHA", "BETA", "GAMMA-RAY"};
  int32_t stored = 0;
  ui::XSPTVC("NAMES", names, 3, stored, st);
  ASSERT_EQ(st, 0);
  struct Case {
    const char* key;
    int32_t index;  // 1-based
    std::size_t width;
    int32_t status;
    const char* text;
  } cases[] = {
      {"NAMES", 1, 8, 0, "ALPHA   "},
      {"NAMES", 3, 9, 0, "GAMMA-RAY"},
      {"NAMES", 3, 5, -4, "GAMMA"},      // cut to the field
      {"NAMES", 0, 5, -3, "     "},      // before the first
      {"NAMES", 4, 5, -3, "     "},      // after the last
      {"CHOICE", 1, 6, 0, "Second"},     // a text has its element 1
      {"CHOICE", 2, 6, -3, "      "},
      {"ABSENT", 1, 4, 1, "    "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.index));
    std::string one(c.width, 'x');
    ui::XSGTV1(c.key, c.index, one, st);
    EXPECT_EQ(st, c.status);
    EXPECT_EQ(one, c.text);
  }
}

TEST_F(Exchange, WrappersFetchFromAStartPosition) {
  ui::BfSelectBuffer("Lumbra");
  const int32_t ints[] = {1, 2, 3};
  ui::BFPIVC("I", 3, ints);
  int32_t got[3] = {0, 0, 0}, n = 9;
  ui::BFGIVC("I", 0, 2, n, got);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(got[0], 2);
  EXPECT_EQ(got[1], 3);
  ui::BFGIVC("I", 1, 2, n, got);  // at most MAXN
  EXPECT_EQ(n, 1);
  ui::BFGIVC("I", 0, 4, n, got);  // past the end: nothing, no error
  EXPECT_EQ(n, 0);
  int32_t istat = 0, isev = 0;
  get(istat, isev);
  EXPECT_EQ(istat, 0);

  const std::string texts[] = {"a", "bb", "ccc"};
  ui::BFPTVC("T", 3, texts);
  std::vector<std::string> out(2, std::string(3, '?'));
  ui::BFGTVC("T", 0, 2, n, out);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(out[0], "bb ");
  EXPECT_EQ(out[1], "ccc");
  int32_t count = 0, len = 0;
  ui::BFGNVL("T", count);
  ui::BFGTLN("T", len);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(len, 3);
}

TEST_F(Exchange, FailuresGiveComputationalStatuses) {
  int32_t st = 0;
  ui::XSPTXT("T", "abc", st);
  int32_t i = 7;
  ui::XSGINT("T", i, st);
  EXPECT_EQ(st, -2);
  EXPECT_EQ(i, 0);  // a failed get leaves 0
  ui::XSGINT("ABSENT", i, st);
  EXPECT_EQ(st, 1);
  ui::XSPINT("T", 1, st);
  EXPECT_EQ(st, -2);
  std::string t(4, 'x');
  ui::XSGTXT("ABSENT", t, st);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(t, "    ");
  ui::XSGLOG("T", i, st);
  EXPECT_EQ(st, -2);
  EXPECT_EQ(i, 0);
}

TEST_F(Exchange, MessagesFollowTheExchangePrintSwitch) {
  int32_t st = 0, i = 0;
  ui::XSGINT("ABSENT", i, st);  // status -1 lines: only at All
  EXPECT_TRUE(fake.shown.empty());
  ui::XSPTXT("T", "abc", st);
  ui::XSGINT("T", i, st);       // an error: always shown
  EXPECT_EQ(fake.shown, (std::vector<std::string>{"Key: T contains TXT data, not INT data"}));
  fake.shown.clear();
  ui::debugSwitches().xspr = 2;
  ui::XSGINT("ABSENT", i, st);
  EXPECT_EQ(fake.shown, (std::vector<std::string>{"Cannot find any data with key: ABSENT"}));
}

TEST_F(Exchange, TextCutToItsField) {
  int32_t st = 0;
  ui::XSPTXT("LONG", "ABCDEFGHIJKL", st);
  std::string t(10, ' ');
  ui::XSGTXT("LONG", t, st);
  EXPECT_EQ(t, "ABCDEFGHIJ");
  EXPECT_EQ(st, -4);
  EXPECT_EQ(fake.shown.back(), "LONG: \"ABCDEFGHIJKL\" truncated to 10 characters");
}

TEST_F(Exchange, TextVectorFetchTruncatedByMaxn) {
  int32_t st = 0, stored = 0;
  const std::vector<std::string> five = {"a", "b", "c", "d", "e"};
  ui::XSPTVC("NAMES", five, 5, stored, st);
  EXPECT_EQ(stored, 5);
  std::vector<std::string> out(5, std::string(4, ' '));
  int32_t n = 0;
  ui::XSGTVC("NAMES", out, 2, n, st);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(st, -3);
  EXPECT_EQ(out[0], "a   ");
  EXPECT_EQ(out[2], "    ");
  ASSERT_EQ(fake.shown.size(), 2u);
  EXPECT_EQ(fake.shown[0], "ERROR from XSGTVC:");
  EXPECT_EQ(fake.shown[1],
            "TXT vector with key NAMES truncated from 5 values (stored) to 2 values (fetched).");
  EXPECT_EQ(fake.module, "LUMBRA");
  fake.shown.clear();
  ui::XSGTVC("NAMES", out, 0, n, st);  // all of them
  EXPECT_EQ(n, 5);
  EXPECT_EQ(st, 0);
  std::vector<std::string> small(3, std::string(4, ' '));
  ui::XSGTVC("NAMES", small, 0, n, st);  // never more than the array holds
  EXPECT_EQ(n, 3);
  EXPECT_EQ(st, -3);
}

TEST_F(Exchange, TextVectorElementsCut) {
  int32_t st = 0, stored = 0;
  ui::XSPTVC("W", std::vector<std::string>{"abcdef", "ab", "xyzxyz"}, 3, stored, st);
  std::vector<std::string> out(3, std::string(3, ' '));
  int32_t n = 0;
  ui::XSGTVC("W", out, 0, n, st);
  EXPECT_EQ(st, -5);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(out, (std::vector<std::string>{"abc", "ab ", "xyz"}));
  EXPECT_EQ(fake.shown.back(), "W: 2 entries truncated to 3 characters");
}

TEST_F(Exchange, NumberVectors) {
  int32_t st = 0, stored = 0, n = 0;
  const int32_t iv[] = {4, 5, 6};
  ui::XSPIVC("IV", iv, 3, stored, st);
  EXPECT_EQ(stored, 3);
  std::vector<int32_t> gi(3);
  ui::XSGIVC("IV", gi, 0, n, st);
  EXPECT_EQ(gi, (std::vector<int32_t>{4, 5, 6}));
  const float rv[] = {1.5f, 2.5f};
  ui::XSPRVC("RV", rv, 2, stored, st);
  std::vector<float> gr(1);
  ui::XSGRVC("RV", gr, 0, n, st);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(st, -3);
  EXPECT_EQ(fake.shown[1], "REA vector with key RV truncated from 2 values (stored) to 1 values (fetched).");
  ui::XSPTXT("T", "x", st);
  ui::XSPIVC("T", iv, 3, stored, st);  // a failed put stores nothing
  EXPECT_EQ(stored, 0);
  EXPECT_EQ(st, -2);
}

TEST_F(Exchange, EmptyTextVectorPutLeavesAnExistingVector) {
  ui::BfSelectBuffer("Lumbra");
  ui::BfPutTvc("V", 2, {"a", "b"});
  ui::BFPTVC("V", 0, std::vector<std::string>{});
  EXPECT_EQ(ui::BfEntryCount("V"), 2);
}

TEST_F(Exchange, RequestKeysGoToTheRequests) {
  int32_t st = 0, stored = 0;
  ui::XSPTVC("SetAppState ", std::vector<std::string>{"Model", "Model", "Run"}, 3, stored, st);
  EXPECT_EQ(stored, 3);
  EXPECT_EQ(st, 0);
  ui::BfSelectBuffer("Lumbra");
  int32_t n = 0;
  ui::LuTextVec v;
  ui::BfGetTvc("SetAppState", 0, 0, n, v);
  EXPECT_EQ(v, (ui::LuTextVec{"Model", "Run"}));
  ui::XSPTVC("ClrAppState", std::vector<std::string>{"Model"}, 1, stored, st);
  ui::BfGetTvc("SetAppState", 0, 0, n, v);
  EXPECT_EQ(v, (ui::LuTextVec{"Run"}));
}

TEST_F(Exchange, LastRequestForANameWins) {
  ui::LuSetAppFlagReq("A");
  ui::LuClrAppFlagReq("A");
  EXPECT_EQ(ui::LuBufKeyDefined("SetAppFlag"), 0);
  ui::LuTextVec v;
  int32_t n = 0;
  ui::BfGetTvc("ClrAppFlag", 0, 0, n, v);
  EXPECT_EQ(v, (ui::LuTextVec{"A"}));
}

TEST_F(Exchange, UndefinedMarkerIsRemovedByAPut) {
  int32_t st = 0;
  ui::XSPTXT("Item", "v", st);
  ui::AIUNDF("Item      ", st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(ui::LuBufKeyType("Item"), "UND");
  EXPECT_EQ(ui::LuBufKeyDefined("Item"), 1);
  EXPECT_TRUE(ui::XSTEST("IDENT", "Item"));
  ui::XSPINT("Item", 3, st);
  EXPECT_EQ(ui::LuBufKeyType("Item"), "INT");
  EXPECT_EQ(ui::BfFindEntry("LuUndefined_Item"), nullptr);
  ui::LuBufDelete("Item");
  EXPECT_EQ(ui::LuBufKeyType("Item"), std::nullopt);
}

TEST_F(Exchange, LengthOfTexts) {
  int32_t n = 7, len = -1, st = 0;
  ui::LuBufEnsure();
  ui::XSGTLN("ABSENT", n, len, st);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(len, -1);
  int32_t stored = 0;
  ui::XSPTVC("TV", std::vector<std::string>{"ab", "abcd"}, 2, stored, st);
  ui::XSGTLN("TV", n, len, st);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(len, 4);
  EXPECT_EQ(st, 0);
}

TEST_F(Exchange, TestRequests) {
  int32_t st = 0, stored = 0;
  ui::XSPTXT("T", "x", st);
  ui::XSPINT("I", 1, st);
  ui::XSPRVC("R", std::vector<float>{1.0f}, 1, stored, st);
  ui::XSPTVC("CurAppFlag", std::vector<std::string>{"Model", "results"}, 2, stored, st);
  struct Case {
    const char* request;
    const char* arg;
    bool result;
  } cases[] = {
      {"acc", "Fil+Pri+Set+Acc", true},
      {"ACC", "Ac", false},
      {"UPD", "Start+upd   ", true},
      {"FIL", "Start+Acc", false},
      {"PCKxyz", "A+Pck", true},   // the first three letters count
      {"FLAG", "model", true},
      {"FLAG", "RESULTS", true},
      {"FLAG", "other", false},
      {"APPSTATE", "model", false},  // no current states
      {"IDENT", "T", true},
      {"IDENT", "NONE", false},
      {"TEXT", "T", true},
      {"TXT", "I", false},
      {"LOG", "I", true},
      {"INT", "T", false},
      {"RVC", "R", true},
      {"IVC", "R", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.request) + " " + c.arg);
    EXPECT_EQ(ui::XSTEST(c.request, c.arg), c.result);
  }
}

TEST_F(Exchange, RegistrationRecordBecomesStartUpInformation) {
  ui::LuBufEnsure();
  ui::XSVERS(1, &ui::VERSION_1);
  EXPECT_EQ(ui::BfGetTxt("Module"), "LUMBRAB");
  EXPECT_EQ(ui::BfGetTxt("Subtitle"), "ORVEL User Interface Environment");
  EXPECT_EQ(ui::BfGetTxt("Version ID"), "3.3-15");
  EXPECT_EQ(ui::LuBufKeyType("Impl Update"), "UND");  // blank: marked undefined
  EXPECT_EQ(ui::BfFindEntry("Computer"), nullptr);    // machine keys only with flag 0
  ui::XSVERS(0, &ui::VERSION_1);
  EXPECT_EQ(ui::BfGetTxt("Access Time"), "31-DEC-2026 10:11:12");
  EXPECT_EQ(ui::BfGetTxt("Computer"), "keldar-host");
  EXPECT_EQ(ui::BfGetTxt("Oper System"), "Linux 6.1");
  EXPECT_EQ(ui::BfGetTxt("Installation"), "Main PC7");
  EXPECT_EQ(ui::BfGetInt("CPU Id"), 586);
  EXPECT_EQ(ui::BfGetTxt("User Name"), "analyst");
}

TEST(VersionRecord, FieldsAndBuildDate) {
  std::string p, s, v, i, r, d;
  ui::VERSION_1(p, s, v, i, r, d);
  EXPECT_EQ(p.size(), 20u);
  EXPECT_EQ(s.size(), 255u);
  EXPECT_EQ(std::string(ui::trimmed(v)), "3.3-15");
  EXPECT_EQ(std::string(ui::trimmed(i)), "");
  EXPECT_EQ(r.size(), 100u);
  EXPECT_EQ(ui::build_date_text("May 14 2014"), "14-MAY-2014");
  EXPECT_EQ(ui::build_date_text("Jan  5 2027"), "05-JAN-2027");
  EXPECT_EQ(std::string(ui::trimmed(d)), ui::build_date_text(__DATE__));
}

}  // namespace
