// The administration table of sessions and the dictionary directory switch.

#include <algorithm>
#include <string>
#include <vector>

#include "tabledb/settings/settings_test_support.h"

namespace tabledb {
namespace {

using testing_support::DictionaryTest;
using testing_support::field;

struct Session {
  int32_t inx = 0, dbv = 0;
  std::string apn, apv, usr, dta, dte, ttl;
};

std::vector<Session> sessions() {
  std::vector<Session> out;
  const int32_t t = field("ADM");
  int32_t a = JNOADR;
  for (DSADAD(t, JALLNX, a); a != JNOADR; DSADAD(t, JALLNX, a)) {
    Session s;
    DSXI(JGET, t, a, field("ADM.INX"), s.inx);
    DSXI(JGET, t, a, field("ADM.DBV"), s.dbv);
    const auto text = [&](const char* key, std::string& v, size_t w) {
      v.assign(w, ' ');
      int32_t n = static_cast<int32_t>(w);
      DSXC(JGET, t, a, field(key), v, n);
      // Characters past a text's used length read as blanks.
      std::replace(v.begin(), v.end(), '\0', ' ');
    };
    text("ADM.APN", s.apn, 16);
    text("ADM.APV", s.apv, 16);
    text("ADM.USR", s.usr, 72);
    text("ADM.DTA", s.dta, 24);
    text("ADM.DTE", s.dte, 24);
    text("ADM.TTL", s.ttl, 72);
    out.push_back(s);
  }
  return out;
}

std::string pad(const std::string& s, size_t w) {
  std::string t = s;
  t.resize(w, ' ');
  return t;
}

class AdminTest : public DictionaryTest {
 protected:
  int32_t act(const char* action, std::string& apn, std::string& apv, int32_t& dbv, std::string& ttl) {
    int32_t st = 99;
    DACADM(action, apn, apv, dbv, ttl, st);
    return st;
  }
  int32_t act(const char* action, const char* apn = "KELDAR", const char* apv = "1.0-01", int32_t dbv = 3) {
    std::string n = apn, v = apv, t = "NONE";
    return act(action, n, v, dbv, t);
  }
};

TEST_F(AdminTest, SessionsAreNumberedAndRecordTheRunningProgram) {
  ASSERT_EQ(act("INIT"), 0);
  // Reopen the database between sessions: the records are in the file.
  save_and_reopen(20, "model.db", 1);
  end_definitions(20, 1);
  std::string apn = "KELDAR", apv = "2.0-00", ttl = "ignored";
  int32_t dbv = 4;
  ASSERT_EQ(act("ENTER", apn, apv, dbv, ttl), 0);
  // The caller gets the stored values of the previous session.
  EXPECT_EQ(apv, "1.0-01");
  EXPECT_EQ(dbv, 3);
  EXPECT_EQ(ttl, "NONE   ");
  ASSERT_EQ(act("ENTER", "KELDAR", "2.0-01", 5), 0);
  const std::vector<Session> s = sessions();
  ASSERT_EQ(s.size(), 3u);
  const std::string not_closed = pad("*** NOT CLOSED ***", 24);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s[i].inx, static_cast<int32_t>(i + 1));
    EXPECT_EQ(s[i].apn, pad("KELDAR", 16));
    EXPECT_EQ(s[i].ttl, pad("NONE", 72));
    EXPECT_EQ(s[i].dte, not_closed);
    EXPECT_EQ(s[i].dta[2], '-');
    EXPECT_EQ(s[i].dta[14], ':');
    EXPECT_NE(s[i].usr, std::string(72, ' '));
  }
  EXPECT_EQ(s[1].apv, pad("2.0-00", 16));
  EXPECT_EQ(s[1].dbv, 4);
  EXPECT_EQ(s[2].apv, pad("2.0-01", 16));
  // LAST reads, writes nothing.
  ASSERT_EQ(act("LAST", apn, apv, dbv, ttl), 0);
  EXPECT_EQ(apv, "2.0-01");
  EXPECT_EQ(dbv, 5);
  EXPECT_EQ(sessions().size(), 3u);
  // Closing in order ends the last session only.
  int32_t st = 99;
  close_session(st);
  EXPECT_EQ(st, 0);
  const std::vector<Session> after = sessions();
  EXPECT_NE(after[2].dte, not_closed);
  EXPECT_EQ(after[2].dte[14], ':');
  EXPECT_EQ(after[1].dte, not_closed);
  ASSERT_EQ(act("CHANGE", "OTHER", "9", 9), 0);
  EXPECT_EQ(sessions().back().inx, 4);
  EXPECT_EQ(sessions().back().apn, pad("OTHER", 16));
}

TEST_F(AdminTest, FailuresWriteNothing) {
  struct Case {
    const char* action;
    bool after_init;
    int32_t status;
  } cases[] = {{"ENTER", false, -3}, {"CHANGE", false, -3}, {"LAST", false, -3}, {"EXIT", false, -3},
               {"enter", false, -4}, {"INIT", true, -2},    {"BOGUS", true, -4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    const size_t before = sessions().size();
    if (c.after_init && before == 0) {
      ASSERT_EQ(act("INIT"), 0);
    }
    const size_t n = sessions().size();
    EXPECT_EQ(act(c.action), c.status);
    EXPECT_EQ(sessions().size(), n);
  }
}

TEST_F(AdminTest, MissingTableIsAStatus) {
  other_directory();
  EXPECT_EQ(act("INIT"), -1);
}

TEST_F(DictionaryTest, SwitchesNestAndComeBackInOrder) {
  other_directory();
  const auto two = current();
  int32_t st = 9;
  DASDIR("DA", st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(current().second, 1);
  DASDIR("DA", st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(current().second, 1);
  DASDIR("RESET", st);
  // The inner reset returns to the directory the inner switch left.
  EXPECT_EQ(current().second, 1);
  DASDIR("RESET", st);
  EXPECT_EQ(current(), two);
  DASDIR("RESET", st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(current(), two);
  // A nested switch made from another directory goes back there.
  DASDIR("DA", st);
  int32_t ierr = 0;
  DSDIRC(20, 2, ierr);
  DASDIR("DA", st);
  EXPECT_EQ(current().second, 1);
  DASDIR("RESET", st);
  EXPECT_EQ(current().second, 2);
  DASDIR("RESET", st);
  EXPECT_EQ(current(), two);
  DASDIR("SWITCH", st);
  EXPECT_EQ(st, -2);
}

TEST_F(DictionaryTest, SwitchFromTheDictionaryDirectoryItselfChangesNothing) {
  other_directory();
  int32_t ierr = 0;
  DSDIRC(20, 1, ierr);
  int32_t st = 9;
  DASDIR("DA", st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(current().second, 1);
  DASDIR("RESET", st);
  EXPECT_EQ(current().second, 1);
}

class SwitchNotInstalled : public DictionaryTest {
 protected:
  void SetUp() override {
    install_directory = false;
    DictionaryTest::SetUp();
  }
};

TEST_F(SwitchNotInstalled, RefusesToSwitch) {
  other_directory();
  int32_t st = 0;
  DASDIR("DA", st);
  EXPECT_EQ(st, -1);
  EXPECT_EQ(current().second, 2);
  DASDIR("RESET", st);
  EXPECT_EQ(current().second, 2);
  close_session(st);
  EXPECT_EQ(st, kErrNoDictionary);
}

}  // namespace
}  // namespace tabledb
