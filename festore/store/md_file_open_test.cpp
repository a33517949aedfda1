#include <cstring>

#include "festore/store/store_test_support.h"
#include "base/msg/message.h"
#include "tools/festore_gen.h"
#include "ui/core/msgout.h"

namespace festore {
namespace {

using test::fileBytes;
using test::StoreTest;

struct MdFileTest : StoreTest {
  MdFileTest() {
    base::MSGICK(0);  // the message buffer is set up by the program's start
    start(3);
    ui::set_message_line_observer([this](int32_t, int32_t, std::string_view t) { messages.emplace_back(t); });
  }
  std::string generate(const std::string& name, festore_gen::Spec s) {
    EXPECT_TRUE(festore_gen::write_file(path(name), s));
    return name;
  }
  std::vector<float> singles(int64_t f, int64_t ipt, int64_t n) {
    std::vector<float> v(static_cast<std::size_t>(n));
    MARS02(f, ipt, n, std::span<float>(v));
    return v;
  }
  std::vector<std::string> messages;
  bool messaged(const std::string& t) {
    for (auto& m : messages)
      if (m.find(t) != std::string::npos) return true;
    return false;
  }
};

TEST_F(MdFileTest, NewFileGetsAHeadAndReopensEmpty) {
  EXPECT_EQ(open(1, "n.kvn", "NEW"), "EMPTY");
  MACL02(1);
  EXPECT_EQ(dhsParameters().IERR, 0);
  const auto b = fileBytes(path("n.kvn"));
  ASSERT_GE(b.size(), 1024u * 8);
  int32_t first;
  std::memcpy(&first, b.data(), 4);
  EXPECT_EQ(first, 2051);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 4), 8), "KALMIR  ");
  EXPECT_EQ(open(1, "n.kvn", "OLD"), "EMPTY");
}

TEST_F(MdFileTest, WrittenFileReopensWithItsEndPointer) {
  EXPECT_EQ(open(1, "w.kvn", "NEW"), "EMPTY");
  std::vector<float> v = {1.5f, 2.5f, 3.5f};
  int64_t ipt = 2 * 3000 + 1;
  MAWS02(1, ipt, 3, std::span<const float>(v));
  MACL02(1);
  EXPECT_EQ(open(1, "w.kvn", "OLD"), "OLD");
  EXPECT_EQ(bufferArea().desc(1, 19), 3002);
  EXPECT_EQ(singles(1, 6001, 3), v);
}

TEST_F(MdFileTest, NewOverAnExistingFileKeepsABackup) {
  EXPECT_EQ(open(1, "b.kvn", "NEW"), "EMPTY");
  MACL02(1);
  const auto first = fileBytes(path("b.kvn"));
  EXPECT_EQ(open(1, "b.kvn", "NEW"), "EMPTY");
  EXPECT_EQ(fileBytes(path("b.kvn.bak")), first);
}

TEST_F(MdFileTest, SecondOpenOfAnOpenNumberFails) {
  EXPECT_EQ(open(1, "s.kvn", "NEW"), "EMPTY");
  std::string cname = path("t.kvn"), status = "NEW";
  int64_t nws = 1;
  MAOP02(1, nws, 21, cname, status);
  EXPECT_EQ(dhsParameters().IERR, -208);
  EXPECT_TRUE(printed("File is open"));
}

TEST_F(MdFileTest, FileNumberCountsModuloTwoToThirty) {
  MACL02(3);
  std::string cname = path("m.kvn"), status = "NEW";
  int64_t nws = 1;
  MAOP02((int64_t{1} << 30) + 3, nws, 23, cname, status);
  EXPECT_EQ(status, "EMPTY");
  EXPECT_EQ(bufferArea().files[3].name, path("m.kvn"));
  cname = path("x.kvn");
  status = "NEW";
  MAOP02(4, nws, 23, cname, status);
  EXPECT_EQ(dhsParameters().IERR, -202);
}

TEST_F(MdFileTest, GeneratedFilesOfBothByteOrders) {
  festore_gen::Spec s;
  s.results = true;
  for (int k = 0; k < 600; ++k) s.singles.push_back(0.25f * static_cast<float>(k) - 7.0f);
  struct Case {
    bool swapped;
    const char* keyword;
    const char* status;
    bool warned;
  } cases[] = {{false, "READ", "RESULTS", false},
               {false, "OLD", "RESULTS", false},
               {true, "READ", "RESULTS", false},
               {true, "OLD", "RESULTS", true}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.keyword) + (c.swapped ? " swapped" : " native"));
    s.swapped = c.swapped;
    const std::string name = generate("g" + std::to_string(n++) + ".kvn", s);
    const auto before = fileBytes(path(name));
    messages.clear();
    EXPECT_EQ(open(1, name, c.keyword), c.status);
    EXPECT_EQ(dhsParameters().IERR, 0) << out.text();
    EXPECT_EQ(SWPSET(0, 1), c.swapped ? 2 : -2);
    EXPECT_EQ(bufferArea().desc(1, 15) < 0, c.swapped || std::string(c.keyword) == "READ");
    EXPECT_EQ(messaged("Only Reading is allowed from existing file"), c.warned);
    EXPECT_EQ(bufferArea().desc(1, 19), 1024 + 300);
    EXPECT_EQ(singles(1, 2049, 600), s.singles);
    // Files of the other byte order are never written.
    std::vector<float> w = {1.0f};
    int64_t ipt = 2049;
    MAWS02(1, ipt, 1, std::span<const float>(w));
    if (c.swapped || std::string(c.keyword) == "READ") {
      EXPECT_EQ(dhsParameters().IERR, -219);
    }
    dhsParameters().IERR = 0;
    MACL02(1);
    if (c.swapped || std::string(c.keyword) == "READ") {
      EXPECT_EQ(fileBytes(path(name)), before);
    }
  }
}

TEST_F(MdFileTest, InputFileOpenedOldIsNotModifiedByItsClose) {
  festore_gen::Spec s;
  s.results = true;
  s.singles.assign(100, 3.0f);
  s.end_pointer = 1024 + 49;  // an end pointer that a rewrite would change
  const std::string name = generate("in.kvn", s);
  const auto before = fileBytes(path(name));
  EXPECT_EQ(open(1, name, "OLD"), "RESULTS");
  singles(1, 2049, 90);
  MACL02(1);
  EXPECT_EQ(dhsParameters().IERR, 0);
  EXPECT_EQ(fileBytes(path(name)), before);
}

TEST_F(MdFileTest, HeadWithUnknownIntegerPrecisionIsRejectedUntouched) {
  festore_gen::Spec s;
  s.ip = 3;
  const std::string name = generate("ip3.kvn", s);
  const auto before = fileBytes(path(name));
  EXPECT_EQ(open(1, name, "OLD"), "ERROR");
  EXPECT_EQ(dhsParameters().IERR, -204);
  EXPECT_TRUE(printed(" *** Integer data type in file:"));
  // Given up: descriptor cleared, unit closed, nothing written by a later close.
  EXPECT_EQ(bufferArea().desc(1, 15), 0);
  dhsParameters().IERR = 0;
  MACL02(1);
  EXPECT_EQ(dhsParameters().IERR, 209);
  EXPECT_EQ(fileBytes(path(name)), before);
}

TEST_F(MdFileTest, LoopingHeadIsAnErrorNotAHang) {
  festore_gen::Spec s;
  s.iext_loop = true;
  const std::string name = generate("loop.kvn", s);
  EXPECT_EQ(open(1, name, "READ"), "ERROR");
  EXPECT_EQ(dhsParameters().IERR, -204);
  EXPECT_TRUE(printed("form a loop"));
}

TEST_F(MdFileTest, ExtensionNamesMustBeBareNames) {
  struct Case {
    const char* name;
    bool accepted;
  } cases[] = {{"../evil.kvn", false}, {"/tmp/abs.kvn", false}, {"c:x.kvn", false}, {"ext.kvn", true}};
  festore_gen::Spec ext;
  ext.singles.assign(10, 1.0f);
  generate("ext.kvn", ext);
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dhsParameters().IERR = 0;
    festore_gen::Spec s;
    s.extend_name = c.name;
    const std::string name = generate("main" + std::to_string(n++) + ".kvn", s);
    MACL02(2);
    dhsParameters().IERR = 0;
    bufferArea().desc(1, 9) = -md_head(2);
    const std::string status = open(1, name, "OLD");
    if (c.accepted) {
      EXPECT_EQ(status, "EXTEND");
      EXPECT_EQ(dhsParameters().IERR, 0) << out.text();
      EXPECT_LT(bufferArea().desc(2, 15), 0);  // the extension is only read
      EXPECT_EQ(bufferArea().files[2].name, path("ext.kvn"));
    } else {
      EXPECT_EQ(status, "ERROR");
      EXPECT_EQ(dhsParameters().IERR, -7);
      EXPECT_TRUE(printed("Unable to open Extension file:"));
    }
    MACL02(1);
    MACL02(2);
  }
}

TEST_F(MdFileTest, ReopenedFileAllocatesAfterItsOwnRecords) {
  EXPECT_EQ(open(1, "acc.kvn", "NEW"), "EMPTY");
  int64_t f = 1;
  std::vector<int64_t> firstAreas;
  for (int k = 0; k < 3; ++k) {
    const int64_t p = IAMI03(f, 3000);
    firstAreas.push_back(p);
    std::vector<int64_t> v(3000, 100 + k);
    int64_t ipt = p;
    MAWI02(1, ipt, 3000, v);
  }
  MACL02(1);
  ASSERT_EQ(dhsParameters().IERR, 0);
  EXPECT_EQ(open(1, "acc.kvn", "OLD"), "OLD");
  const int64_t p = IAMI03(f, 3000);
  EXPECT_GE(p, firstAreas.back() + 3000);
  std::vector<int64_t> v(3000, 999);
  int64_t ipt = p;
  MAWI02(1, ipt, 3000, v);
  for (int k = 0; k < 3; ++k) {
    std::vector<int64_t> back(3000);
    ipt = firstAreas[static_cast<std::size_t>(k)];
    MARI02(1, ipt, 3000, back);
    EXPECT_EQ(back[0], 100 + k);
    EXPECT_EQ(back[2999], 100 + k);
  }
}

TEST_F(MdFileTest, PendingErrorDoesNotSkipTheClose) {
  for (int64_t which : {1, 0}) {  // one file, and everything
    SCOPED_TRACE(which);
    const std::string name = "p" + std::to_string(which) + ".kvn";
    EXPECT_EQ(open(1, name, "NEW"), "EMPTY");
    std::vector<double> v(10, 4.0 + static_cast<double>(which));
    int64_t ipt = 2001;
    MAWT02(1, ipt, 10, v);
    dhsParameters().IERR = -7324;  // left by some earlier caller
    MACL02(which);
    EXPECT_EQ(dhsParameters().IERR, -7324);
    EXPECT_TRUE(printed("closed with a pending error flag"));
    EXPECT_EQ(bufferArea().desc(1, 15), 0);
    dhsParameters().IERR = 0;
    if (which == 0) start(3);  // the store itself was closed
    EXPECT_EQ(open(1, name, "READ"), "READ");
    std::vector<double> back(10);
    ipt = 2001;
    MARD02(1, ipt, 10, back);
    EXPECT_EQ(back, v);
    MACL02(1);
  }
}

TEST_F(MdFileTest, UnknownOnAFileWithDataKeepsItsHead) {
  EXPECT_EQ(open(1, "u.kvn", "NEW"), "EMPTY");
  std::vector<float> v = {8.0f};
  int64_t ipt = 2049;
  MAWS02(1, ipt, 1, std::span<const float>(v));
  MACL02(1);
  EXPECT_EQ(open(1, "u.kvn", "UNKNOWN"), "UNKNOWN");
  EXPECT_EQ(singles(1, 2049, 1), v);
}

TEST_F(MdFileTest, SectorSizeArgument) {
  struct Case {
    int64_t nws, back, sector;
  } cases[] = {{1, 1, 1024}, {2048, 2048, 2048}, {-512, -512, -512}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nws);
    MACL02(2);
    std::string cname = path("z.kvn"), status = "SCRATCH";
    int64_t nws = c.nws;
    MAOP02(2, nws, 22, cname, status);
    EXPECT_EQ(dhsParameters().IERR, 0) << out.text();
    EXPECT_EQ(nws, c.back);
    EXPECT_EQ(bufferArea().desc(2, 14), c.sector);
  }
  std::string cname = path("zero.kvn"), status = "NEW";
  int64_t nws = 0;
  MACL02(2);
  MAOP02(2, nws, 22, cname, status);
  EXPECT_EQ(dhsParameters().IERR, -206);
}

TEST_F(MdFileTest, HeadsOfGeneratedFiles) {
  struct Case {
    const char* what;
    int32_t ip;
    int64_t end;  // -1: after the data
    const char* keyword;
    const char* status;
    int64_t precision, mrc;
  } cases[] = {
      {"end pointer 0 reads as empty", 2, 0, "OLD", "EMPTY", 2001, 0},
      {"end pointer inside the head sector", 2, 1000, "OLD", "EMPTY", 2001, 1000},
      {"data after the head", 2, -1, "OLD", "OLD", 2001, 1026},
      {"4-byte integers, converted", 1, -1, "READ", "READ", 1001, 1026},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    festore_gen::Spec s;
    s.ip = c.ip;
    s.end_pointer = c.end;
    s.ints = {-1, 7, INT32_MIN, 1024};
    const std::string name = generate("h" + std::to_string(n++) + ".kvn", s);
    EXPECT_EQ(open(1, name, c.keyword), c.status);
    EXPECT_EQ(dhsParameters().IERR, 0) << out.text();
    EXPECT_EQ(bufferArea().desc(1, 13), c.precision);
    EXPECT_EQ(bufferArea().desc(1, 19), c.mrc);
    if (c.mrc > 1024) {
      std::vector<int64_t> back(4, 0);
      int64_t ipt = c.ip == 1 ? 2049 : 1025;
      if (c.ip == 1) {
        MARI02(1, ipt, 4, back);
        EXPECT_EQ(back, (std::vector<int64_t>{-1, 7, INT32_MIN, 1024}));  // widened with their sign
      }
    }
    MACL02(1);
  }
}

TEST_F(MdFileTest, FileWithFourByteIntegersKeepsItsAccount) {
  festore_gen::Spec s;
  s.ip = 1;
  s.allocate = true;
  s.ints.assign(2 * 1024, 5);  // one data sector in use
  const std::string name = generate("i4.kvn", s);
  ASSERT_EQ(open(1, name, "OLD"), "OLD");
  ASSERT_EQ(dhsParameters().IERR, 0) << out.text();
  int64_t f = 1;
  const int64_t p = IAMI03(f, 10);  // 4-byte integers: a pointer in single words
  EXPECT_EQ(dhsParameters().IERR, 0) << out.text();
  EXPECT_EQ(p, 2 * 2048 + 1);  // after the head sector and the sector in use
  std::vector<int64_t> v = {-3, 4};
  int64_t ipt = p;
  MAWI02(1, ipt, 2, v);
  MACL02(1);
  ASSERT_EQ(dhsParameters().IERR, 0) << out.text();
  // Reopened: the account written at the close keeps the new area in use.
  ASSERT_EQ(open(1, name, "OLD"), "OLD");
  EXPECT_GT(IAMI03(f, 10), p);
  std::vector<int64_t> back(2);
  ipt = p;
  MARI02(1, ipt, 2, back);
  EXPECT_EQ(back, v);
}

TEST_F(MdFileTest, OpenThatFailsLeavesTheFileClosed) {
  dhsParameters().IPSWMD() = 0;
  EXPECT_EQ(open(1, "missing.kvn", "OLD"), "ERROR");
  EXPECT_EQ(dhsParameters().IERR, -1);
  EXPECT_TRUE(printed(" *** MD-FILE   1 NOT OPENED."));
  for (int w = 13; w <= 19; ++w) EXPECT_EQ(bufferArea().desc(1, w), 0) << w;
  dhsParameters().IERR = 0;
  EXPECT_EQ(open(1, "missing.kvn", "NEW"), "EMPTY");
}

TEST_F(MdFileTest, AccountPacketRefusesKeywordsItDoesNotHandle) {
  ASSERT_EQ(open(1, "k.kvn", "NEW"), "EMPTY");
  int64_t ipt = 100;
  ALMD03(1, 1024, 21, kMaxDirectLength, "EXTEND", ipt);
  EXPECT_EQ(dhsParameters().IERR, -2);
  EXPECT_TRUE(printed("     UNKNOWN FILE STATUS KEYWORD:EXTEND"));
  EXPECT_TRUE(printed(" *** ERROR RETURN FROM ALMD03 ***"));
  EXPECT_EQ(ipt, 100);
}

TEST_F(MdFileTest, ExtensionWithoutLinkOrAlreadyOpen) {
  festore_gen::Spec ext;
  ext.singles.assign(10, 1.0f);
  generate("ext.kvn", ext);
  festore_gen::Spec s;
  s.extend_name = "ext.kvn";
  const std::string name = generate("main.kvn", s);
  const auto before = fileBytes(path(name));
  // No extension descriptor linked to file 1.
  EXPECT_EQ(open(1, name, "OLD"), "ERROR");
  EXPECT_EQ(dhsParameters().IERR, -7);
  EXPECT_TRUE(printed("     Extension file control packet not defined."));
  EXPECT_EQ(bufferArea().desc(1, 15), 0);
  // The extension's file number is in use: refused, the main file given up.
  dhsParameters().IERR = 0;
  ASSERT_EQ(open(2, "other.kvn", "NEW"), "EMPTY");
  bufferArea().desc(1, 9) = -md_head(2);
  EXPECT_EQ(open(1, name, "OLD"), "ERROR");
  EXPECT_EQ(dhsParameters().IERR, -208);
  EXPECT_EQ(bufferArea().desc(1, 15), 0);
  EXPECT_NE(bufferArea().desc(2, 15), 0);  // the open file 2 is left alone
  dhsParameters().IERR = 0;
  MACL02(1);
  EXPECT_EQ(fileBytes(path(name)), before);
  // An extension whose own head fails its checks fails the open.
  MACL02(2);
  dhsParameters().IERR = 0;
  festore_gen::Spec bad;
  bad.ip = 3;
  generate("ext.kvn", bad);
  bufferArea().desc(1, 9) = -md_head(2);
  EXPECT_EQ(open(1, name, "OLD"), "ERROR");
  EXPECT_EQ(dhsParameters().IERR, -204);
  EXPECT_EQ(bufferArea().desc(2, 15), 0);
  EXPECT_EQ(bufferArea().desc(1, 15), 0);  // the main file is given up too
}

TEST_F(MdFileTest, RestartTakesTheIdentificationAsItStands) {
  struct Case {
    const char* what;
    int32_t ip;
    const char* status;
    int64_t precision, mrc;
  } cases[] = {
      {"64-bit end pointer", 2, "RESTART", 2001, 1024 + 50},
      {"other precision: data words 1 and 2 kept", 3, "EMPTY", 1, 0},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    festore_gen::Spec s;
    s.ip = c.ip;
    s.allocate = true;
    s.singles.assign(100, 2.0f);
    const std::string name = generate("r" + std::to_string(n++) + ".kvn", s);
    EXPECT_EQ(open(1, name, "RESTART"), c.status);
    EXPECT_EQ(dhsParameters().IERR, 0) << out.text();
    EXPECT_EQ(bufferArea().desc(1, 13), c.precision);
    EXPECT_EQ(bufferArea().desc(1, 19), c.mrc);
    // The account packet after the identification and name is taken.
    EXPECT_EQ(ICDR00(10, 11), 1);
    EXPECT_EQ(ICDR00(10, 15), 2 * 1024 + 1);
    MACL02(1);
  }
}

TEST_F(MdFileTest, LongReadPastTheDataOnDiskGivesZeros) {
  // The head promises more words than the file holds on disk.
  festore_gen::Spec s;
  s.ints.resize(2 * 3000);
  for (std::size_t k = 0; k < s.ints.size(); ++k) s.ints[k] = static_cast<int32_t>(k % 2 == 0 ? k / 2 + 1 : 0);
  s.end_pointer = 1024 + 40000;
  const std::string name = generate("short.kvn", s);
  ASSERT_EQ(open(1, name, "READ"), "READ");
  set_block_transfer(test::recordingTransfer);
  test::transferLog() = test::TransferLog{};
  std::vector<int64_t> back(30000, -5);
  int64_t ipt = 1025;
  MARI02(1, ipt, 30000, back);
  EXPECT_EQ(dhsParameters().IERR, 0) << out.text();
  EXPECT_EQ(ipt, 1025 + 30000);
  for (int64_t k : {0, 1, 2999}) EXPECT_EQ(back[static_cast<std::size_t>(k)], k + 1) << k;
  for (int64_t k : {3000, 3071, 3072, 29999}) EXPECT_EQ(back[static_cast<std::size_t>(k)], 0) << k;
  // One direct transfer up to the end of the disk, then one read per sector.
  EXPECT_LE(test::transferLog().calls.size(), 2u + 30000 / 1024 + 1);
  set_block_transfer(nullptr);
}

}  // namespace
}  // namespace festore
