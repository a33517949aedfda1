// The printer driver and its layer on the window system's printer context.

#include "graphics/drivers/winprinter/winprinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/drivers/testing/harness.h"
#include "platform/win/win.h"

namespace {

namespace win = platform::win;
using gdrivers::testing::Kernel;
using gdrivers::wp_calls;
using gkernel::DEVREQ;
using gkernel::PICBLK;

std::vector<std::string> calls_of(std::string_view prefix) {
  std::vector<std::string> out;
  for (const std::string& c : wp_calls())
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}

TEST(PrinterEntry, DeviceDriverAndPort) {
  struct Case {
    const char* entry;
    bool ok;
    const char *device, *driver, *port;
  };
  const Case cases[] = {
      {"dev,drv,port", true, "dev", "drv", "port"},
      {"Laser Jet 4, winspool, LPT1:", true, "Laser Jet 4", "winspool", "LPT1:"},
      {"dev,  drv,   port", true, "dev", "drv", "port"},
      {"dev,drv", false, "", "", ""},
      {"dev,drv,", false, "", "", ""},
      {",,,", false, "", "", ""},
      {"", false, "", "", ""},
      {"dev", false, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    std::string device, driver, port;
    EXPECT_EQ(gdrivers::parse_printer_entry(c.entry, device, driver, port), c.ok);
    if (c.ok) {
      EXPECT_EQ(device, c.device);
      EXPECT_EQ(driver, c.driver);
      EXPECT_EQ(port, c.port);
    }
  }
}

struct Printer : ::testing::Test {
  Kernel k{&gdrivers::WPDRIV};
  gdrivers::testing::ScratchDir dir;
  void SetUp() override {
    win::SetProfileFile(dir.file("keldar.ini"));
    win::SetPrinterOutputDirectory(dir.path.string());
    gdrivers::wp_log_calls(true);
  }
  void name_printer(const char* entry) { win::WriteProfileString("windows", "device", entry); }
  // Opens with colour option (word 10) and orientation option (word 9).
  int32_t open(int32_t colour = 0, int32_t orientation = 0) {
    k.init();
    k.open(0, {0, 0, 0, 0, 0, 0, 0, 0, orientation, colour});
    const int32_t s = k.status();
    wp_calls().clear();
    return s;
  }
};

TEST_F(Printer, NoPrinterIsAPlainErrorAndTheProbeSaysNotUsable) {
  name_printer("dev,drv");
  PICBLK().op() = 0;
  k.entry(gkernel::kControlBlock);
  EXPECT_EQ(PICBLK().op(), -1);
  EXPECT_EQ(open(), 233);
  EXPECT_EQ(gdrivers::wp_jobs_started(), 0);
  // Nothing drawn, nothing printed, and the release is harmless.
  k.op(10, 1);
  k.point(3, 0.5f, 0.5f);
  k.release();
  EXPECT_TRUE(wp_calls().empty());
}

TEST_F(Printer, RotationByOrientationAndPaper) {
  name_printer("dev,drv,port");
  struct Case {
    int width, height, orientation, rotation;
  };
  const Case cases[] = {{1240, 1754, 0, 0}, {1240, 1754, 1, 0}, {1240, 1754, 2, -1},
                        {1754, 1240, 0, 0}, {1754, 1240, 1, 1},  {1754, 1240, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " option " + std::to_string(c.orientation));
    win::SetPrinterPage(c.width, c.height, 150);
    ASSERT_EQ(open(0, c.orientation), 0);
    EXPECT_EQ(gdrivers::wp_rotation(), c.rotation);
    k.release();
  }
}

TEST_F(Printer, LongPolylineGoesOutIn200AndTwoPoints) {
  name_printer("dev,drv,port");
  ASSERT_EQ(open(), 0);
  k.op(10, 1);
  for (int i = 0; i < 201; ++i) k.point(3, 0.1f + 0.003f * static_cast<float>(i), 0.3f);
  k.op(10, 0);
  const auto lines = calls_of("WpPolyline");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 15), "WpPolyline 200 ");
  EXPECT_EQ(lines[1].substr(0, 13), "WpPolyline 2 ");
  const std::string last = lines[0].substr(lines[0].rfind(' ') + 1);
  EXPECT_NE(lines[1].find(" " + last + " .."), std::string::npos) << lines[1];
}

// A fill style above 127 in a bank below 0 (operation 12.1 in a word below
// 0) is no pattern: the area's boundary is drawn as lines, and the lines
// after it as any lines.
TEST_F(Printer, AFillStyleInABankBelowZeroDrawsTheBoundary) {
  name_printer("dev,drv,port");
  ASSERT_EQ(open(), 0);
  k.block(-4084);  // 12.1, bank -3 (-4084 / 16 is -255: kind 1)
  k.op(8, 11, 200);
  k.point(1, 0.1f, 0.1f);
  k.point(3, 0.5f, 0.1f);
  k.point(3, 0.3f, 0.5f);
  k.op(8, 11, 0);
  // A line after the area is drawn as any line.
  k.point(1, 0.6f, 0.6f);
  k.point(3, 0.9f, 0.6f);
  k.op(10, 0);
  EXPECT_TRUE(calls_of("WpFillArea").empty());
  EXPECT_EQ(calls_of("WpPolyline").size(), 2u);
  k.release();
}

TEST_F(Printer, OnlyFramesWithContentStartAJob) {
  name_printer("dev,drv,port");
  ASSERT_EQ(open(), 0);
  EXPECT_EQ(gdrivers::wp_jobs_started(), 1);
  k.op(8, 4, 0);  // empty page: no new job
  k.op(8, 4, 0);
  EXPECT_EQ(gdrivers::wp_jobs_started(), 1);
  k.op(10, 1);
  k.point(1, 0.1f, 0.1f);
  k.point(3, 0.9f, 0.9f);
  k.op(10, 0);
  k.op(8, 4, 0);
  EXPECT_EQ(gdrivers::wp_jobs_started(), 2);
  k.op(10, 1);
  k.point(1, 0.1f, 0.1f);
  k.point(3, 0.9f, 0.2f);
  k.op(10, 0);
  k.release();  // the final frame starts none
  EXPECT_EQ(gdrivers::wp_jobs_started(), 2);
  const auto& docs = win::PrintedDocuments();
  ASSERT_GE(docs.size(), 2u);
  EXPECT_EQ(docs.back().name, "QELM Printer");
  EXPECT_TRUE(docs.back().ended);
  EXPECT_TRUE(std::filesystem::exists(dir.file("QELM Printer-job1.png")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("QELM Printer-job2.png")));
}

TEST_F(Printer, MeasuringTextDrawsNothing) {
  name_printer("dev,drv,port");
  ASSERT_EQ(open(), 0);
  const std::vector<int32_t> text{'W', 'i', 'd', 'e'};
  gdrivers::WpTextAttr attr{100, 100, 1, 1, 30, 0, 0};
  int32_t measured = 0, drawn = 0;
  gdrivers::WpText(text, 4, attr, 0, 0, measured);
  EXPECT_GT(measured, 0);
  k.release();
  EXPECT_TRUE(win::PrintedDocuments().back().pages.empty() || win::PrintedDocuments().back().pages[0].empty());
  ASSERT_EQ(open(), 0);
  gdrivers::WpText(text, 4, attr, 0, 1, drawn);
  EXPECT_EQ(drawn, measured);
  k.release();
  ASSERT_FALSE(win::PrintedDocuments().back().pages.empty());
  EXPECT_EQ(win::PrintedDocuments().back().pages[0].size(), 1u);
}

TEST_F(Printer, CharacterSetFourTranslatesBracketAndTilde) {
  name_printer("dev,drv,port");
  ASSERT_EQ(open(), 0);
  k.op(10, 1);
  k.reals(4 | (7 << 4), {1.0f, 1.0f});
  for (int32_t set : {4, 1}) {
    SCOPED_TRACE(set);
    wp_calls().clear();
    k.op(8, 12, set);
    k.point(1, 0.1f, 0.5f);
    k.point(5, 0.5f, 0.5f);
    k.point(9, 0.1f, 0.6f);
    k.text("[~");
    const auto texts = calls_of("WpText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(set == 4 ? "\"\xC4\xDF\"" : "\"[~\""), std::string::npos) << texts[0];
  }
  k.release();
}

}  // namespace
