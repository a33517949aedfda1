#include "festore/store/store_test_support.h"

namespace festore {
namespace {

using test::StoreTest;

struct CdTest : StoreTest {
  CdTest() { start(1); }
  int64_t highest(int64_t ia) { return bufferArea().at(bufferArea().ICDHB + 4 * ia); }
};

TEST_F(CdTest, ZeroWordsMoveNothing) {
  int64_t ip = 5;
  std::vector<int64_t> buf;
  NCDR01(3, ip, 0, buf);
  EXPECT_EQ(ip, 5);
  EXPECT_EQ(dhsParameters().IERR, 0);
}

TEST_F(CdTest, ReadAboveWrittenFailsWriteThereRaisesIt) {
  int64_t ip = 1;
  std::vector<int64_t> buf = {42};
  NCDR01(3, ip, 1, buf);
  EXPECT_EQ(dhsParameters().IERR, -3);
  EXPECT_TRUE(printed(" *** Attempt to read outside written data."));
  dhsParameters().IERR = 0;
  ip = 1;
  NCDW01(3, ip, 1, buf);
  EXPECT_EQ(highest(3), 1);
  EXPECT_EQ(ICDR00(3, 1), 42);
}

TEST_F(CdTest, BadArguments) {
  struct Case {
    int64_t ia, ip, nw;
  } cases[] = {{0, 1, 1}, {31, 1, 1}, {3, 0, 1}, {3, 1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ia);
    dhsParameters().IERR = 0;
    int64_t ip = c.ip;
    std::vector<int64_t> buf(2);
    NCDW01(c.ia, ip, c.nw, buf);
    EXPECT_EQ(dhsParameters().IERR, -2);
  }
}

TEST_F(CdTest, ARunOf3000WordsTouchesThreeFrames) {
  std::vector<int64_t> buf(3000);
  for (int i = 0; i < 3000; ++i) buf[static_cast<std::size_t>(i)] = i * 7;
  int64_t ip = 1;
  NCDW01(4, ip, 3000, buf);
  EXPECT_EQ(ip, 3001);
  auto& a = bufferArea();
  const int64_t x = a.ICDHB + 16;
  int n = 0;
  for (int64_t c = a.at(x - 1); a.is_buffer(c); c = a.at(c - 1)) ++n;
  EXPECT_EQ(n, 3);
  std::vector<int64_t> back(3000);
  ip = 1;
  NCDR01(4, ip, 3000, back);
  EXPECT_EQ(back, buf);
  EXPECT_EQ(ip, 3001);
}

TEST_F(CdTest, SecondReadOfOneAddressKeepsTheUseCounter) {
  std::vector<int64_t> v = {5};
  int64_t ip = 1;
  NCDW01(5, ip, 1, v);
  ICDR00(5, 1);
  const int64_t use = bufferArea().use;
  const int64_t first = bufferArea().at(bufferArea().ICDHB + 20 - 1);
  EXPECT_EQ(ICDR00(5, 1), 5);
  EXPECT_EQ(bufferArea().use, use);
  EXPECT_EQ(bufferArea().at(bufferArea().ICDHB + 20 - 1), first);
}

TEST_F(CdTest, ArraysSurviveEvictionThroughTheCdFile) {
  // Far more words than the pool holds: frames are written back and read again.
  const int64_t n = 1200 * 1021;
  std::vector<int64_t> buf(static_cast<std::size_t>(n));
  for (int64_t i = 0; i < n; ++i) buf[static_cast<std::size_t>(i)] = i ^ 0x5a5a;
  int64_t ip = 1;
  NCDW01(6, ip, n, buf);
  ASSERT_EQ(dhsParameters().IERR, 0);
  std::vector<int64_t> back(static_cast<std::size_t>(n));
  ip = 1;
  NCDR01(6, ip, n, back);
  ASSERT_EQ(dhsParameters().IERR, 0);
  EXPECT_EQ(back, buf);
}

TEST_F(CdTest, TopAllocationAndRelease) {
  const int64_t first = IACD03(3, 0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(IACD03(3, 0), 1);
  const int64_t a1 = IACD03(3, 100);
  const int64_t a2 = IACD03(3, 50);
  EXPECT_EQ(a1, 1);
  EXPECT_EQ(a2, 101);
  RECD03(3, a1, 100);  // below the top: nothing changes, nothing reported
  EXPECT_EQ(IACD03(3, 0), 151);
  EXPECT_EQ(dhsParameters().IERR, 0);
  RECD03(3, a2, 50);
  EXPECT_EQ(IACD03(3, 0), 101);
  RECD03(3, 101, 60);
  EXPECT_EQ(dhsParameters().IERR, -3);
  EXPECT_TRUE(printed("FIRST FREE ELEMENT IN CD-ARRAY:   101"));
}

TEST_F(CdTest, FirstFreeOfZeroWarnsAndGivesOne) {
  int64_t q = ICDR00(10, 10) + 2;
  const int64_t zero[1] = {0};
  NCDW01(10, q, 1, zero);
  EXPECT_EQ(IACD03(3, 10), 1);
  EXPECT_EQ(dhsParameters().IERR, 0);
  EXPECT_TRUE(printed(" ALLOCATION POINTER IS NEGATIVE."));
}

TEST_F(CdTest, FillIsWrittenInRunsOf300) {
  dhsParameters().IPSWCD() = 2;
  int64_t ip = 1;
  CDAC01(7, ip, 700, 9);
  EXPECT_EQ(ip, 701);
  std::vector<int64_t> counts;
  for (auto& l : lines())
    if (l.find("ENTERING NCDW01") != std::string::npos) counts.push_back(std::stoll(l.substr(l.find("NW=") + 3)));
  EXPECT_EQ(counts, (std::vector<int64_t>{300, 300, 100}));
  EXPECT_EQ(ICDR00(7, 700), 9);
}

// The word read and the fill trace their entry and result when the
// control-data switch is above 0, each line after an empty one; at 0 they
// are silent.
TEST_F(CdTest, WordReadAndFillTraceAboveSwitchZero) {
  for (const int64_t sw : {0, 1}) {
    SCOPED_TRACE(sw);
    dhsParameters().IPSWCD() = sw;
    const std::size_t before = lines().size();
    int64_t ip = 1;
    CDAC01(8, ip, 4, 7);
    EXPECT_EQ(ICDR00(8, 3), 7);
    const std::vector<std::string> all = lines();
    std::vector<std::string> trace;
    for (std::size_t i = before; i < all.size(); ++i)
      if (all[i].find("CDAC01") != std::string::npos || all[i].find("ICDR00") != std::string::npos) {
        trace.push_back(all[i]);
        EXPECT_TRUE(all[i - 1].empty()) << all[i];
      }
    if (sw == 0) {
      EXPECT_EQ(trace, std::vector<std::string>{});
      continue;
    }
    EXPECT_EQ(trace, (std::vector<std::string>{"     ENTERING CDAC01 : IARR=     8 IP=     1 NW=     4 ICD=     7",
                                               "     LEAVING CDAC01 : IP=     5",
                                               "     ENTERING ICDR00 : IA=   8 IP=              3",
                                               "     LEAVING ICDR00 : ICDR00=       7"}));
  }
}

}  // namespace
}  // namespace festore
