/*
 * Checks the unit layer against real files: tests open a numbered unit, write, read or reposition
 * it, and compare both the returned status and the bytes left on disk. The fixture gives each test
 * its own directory, points TMPDIR into it for scratch files, and closes the low-numbered units
 * afterwards, because the unit table belongs to the process and outlives a test. Helpers build the
 * expected bytes independently of the unit code, so layout mistakes cannot cancel out. Written
 * records may wait in a unit's buffer, so a file is looked at after a flush, a close or the stop
 * hooks. Tests that change process limits, drop privileges or end the process restore the old
 * state or work in a forked child.
 */
#include "platform/fortio/units.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/sys/stop.h"

namespace platform::fortio {
namespace {

namespace fs = std::filesystem;

// --- Helpers ----------------------------------------------------------------

std::span<const std::byte> as_bytes(std::string_view s) {
  // The span only refers to the text, so the string behind the view has to live until the call
  // that uses the bytes has returned. A literal or a temporary inside the same full expression is
  // fine.
  return std::as_bytes(std::span<const char>(s.data(), s.size()));
}

// The length comes from the vector, not from a terminator, so records holding zero bytes compare
// in full.
std::string to_string(const std::vector<std::byte>& v) {
  return std::string(reinterpret_cast<const char*>(v.data()), v.size());
}

// A 4-byte little-endian marker, written out byte by byte.
std::string le32(int32_t v) {
  // Going through unsigned makes the shifts work on the plain two's complement bits. For example,
  // -16 becomes 0xfffffff0 and is written as f0 ff ff ff, which is how negative subrecord markers
  // are built.
  uint32_t u = static_cast<uint32_t>(v);
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((u >> (8 * i)) & 0xff);
  return s;
}

// One unformatted record as it lies on disk, without subrecords.
std::string framed(std::string_view data) {
  // The same length stands before and after the data, so framed("ok") is 02 00 00 00, the two
  // letters, then 02 00 00 00: 10 bytes in all. It matches what a unit writes only while the
  // record fits in one subrecord.
  int32_t n = static_cast<int32_t>(data.size());
  return le32(n) + std::string(data) + le32(n);
}

// Repeatable pseudo-random bytes: the same length and seed give the same string, so a test can
// rebuild the expected data instead of storing it. A shorter pattern is a prefix of a longer one
// with the same seed, so records that must be told apart need different seeds.
std::string pattern(size_t n, unsigned seed) {
  std::string s(n, '\0');
  uint32_t x = seed * 2654435761u + 1;
  for (auto& c : s) {
    x = x * 1664525u + 1013904223u;
    // The top byte is used because the low bits of a generator that wraps at 2^32 repeat after
    // short periods.
    c = static_cast<char>(x >> 24);
  }
  return s;
}

// With the status alone this asks for a formatted, sequential, writable connection with no record
// length. Direct access also needs a positive RECL, or the open is refused with
// kIosOpenKeywordError.
OpenOptions opts(OpenStatus status, Form form = Form::kFormatted, Access access = Access::kSequential,
                 int64_t recl = 0, bool read_only = false) {
  OpenOptions o;
  o.status = status;
  o.form = form;
  o.access = access;
  o.recl = recl;
  o.read_only = read_only;
  return o;
}

// Holds the private directory and the saved TMPDIR of one test. Derived fixtures must run this
// SetUp before their own, since path() depends on dir_, and this TearDown after their own.
class FortioUnits : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = getenv("TMPDIR");
    // Whether TMPDIR was set is kept apart from its value, so that TearDown can remove the
    // variable again instead of leaving it set to an empty string. The value is copied because the
    // later setenv may invalidate the pointer from getenv.
    had_tmpdir_ = old != nullptr;
    if (old) old_tmpdir_ = old;
    std::string tmpl = ::testing::TempDir();
    if (tmpl.empty() || tmpl.back() != '/') tmpl += '/';
    tmpl += "units_test_XXXXXX";
    // mkdtemp replaces the six X characters in place, so the string must be writable and holds the
    // real directory name only after this call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    // Scratch files get a subdirectory of their own, so scratch_files() can count them without
    // seeing the files a test creates by name.
    fs::create_directory(dir_ / "scratch");
    setenv("TMPDIR", (dir_ / "scratch").c_str(), 1);
  }
  void TearDown() override {
    // Closing a unit that is not open returns kIosOk, so the sweep needs no list of what a test
    // used. It stops at 99, so a test with a higher unit number has to close it itself. Units 5
    // and 6 are left out because closing them would take the console away from later tests in the
    // same process.
    for (int32_t u = 0; u < 100; ++u) {
      if (u != 5 && u != 6) close_unit(u);
    }
    if (had_tmpdir_) {
      setenv("TMPDIR", old_tmpdir_.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
    // The overload with an error code reports a failed removal without throwing, so cleanup cannot
    // end the test program.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  std::string path(std::string_view name) const { return (dir_ / name).string(); }
  // The stream is closed when the function returns, so the bytes are in the file before a unit
  // opens it. Binary mode and an explicit length keep line ends and zero bytes as given.
  void spit(std::string_view name, std::string_view data) const {
    std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
  }
  // Unit 30 on a new unformatted direct file NAME of record length RECL,
  // records 1..WRITTEN holding patterns (flushed to the file when FLUSHED).
  void open_with_records(const std::string& name, int64_t recl, int64_t written, bool flushed) {
    // A failed ASSERT leaves only this helper, not the test that called it, so callers check
    // HasFatalFailure() afterwards. REPLACE lets a loop use the same name again for its next case.
    ASSERT_EQ(open_unit(30, path(name), opts(OpenStatus::kReplace, Form::kUnformatted, Access::kDirect, recl)), kIosOk);
    for (int64_t r = 1; r <= written; ++r)
      ASSERT_EQ(write_direct(30, r, as_bytes(pattern(static_cast<size_t>(recl), static_cast<unsigned>(r)))), kIosOk);
    if (flushed) {
      ASSERT_EQ(flush_unit(30), kIosOk);
    }
  }
  // Reads through a stream of its own, past the unit's buffer, so it shows what has reached the
  // file and not what the unit still holds. A missing file also gives an empty string, so
  // existence has to be checked with exists().
  std::string slurp(std::string_view name) const {
    std::ifstream in(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool exists(std::string_view name) const { return fs::exists(path(name)); }
  std::vector<std::string> scratch_files() const {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir_ / "scratch")) names.push_back(e.path().string());
    return names;
  }
  // All formatted records of a unit until the end.
  std::vector<std::string> read_lines(int32_t unit) {
    // The loop stops at the first status other than kIosOk, and the check after it tells the
    // normal end from an error. The unit is left at the end of the file, so reading again needs a
    // rewind.
    std::vector<std::string> lines;
    std::string line;
    int st;
    while ((st = read_record(unit, line)) == kIosOk) lines.push_back(line);
    EXPECT_EQ(st, kIosEnd);
    return lines;
  }
  // Counterpart of read_lines() for unformatted units; an empty record becomes an empty string in
  // the list, so its count is the count of logical records, however many subrecords each one had
  // on disk.
  std::vector<std::string> read_unformatted(int32_t unit) {
    std::vector<std::string> recs;
    std::vector<std::byte> rec;
    int st;
    while ((st = read_record(unit, rec)) == kIosOk) recs.push_back(to_string(rec));
    EXPECT_EQ(st, kIosEnd);
    return recs;
  }

  fs::path dir_;
  bool had_tmpdir_ = false;
  std::string old_tmpdir_;
};

using Lines = std::vector<std::string>;

// --- Opening ----------------------------------------------------------------

TEST_F(FortioUnits, OpenStatusAgainstExistingAndMissingFiles) {
  // Each case pairs one OPEN status with a file that is there or not. The lines read right after
  // the open tell an existing file that was kept from one that was emptied: OLD gives both old
  // lines, REPLACE gives none.
  struct Case {
    OpenStatus status;
    bool file_exists;
    int expected;
    bool exists_after;   // the named file
    Lines first_lines;   // read right after the open
  };
  // SCRATCH ignores the given name in both of its rows: an existing f.txt stays and the scratch
  // unit reads as empty, and a missing f.txt is not created.
  const Case cases[] = {
      {OpenStatus::kOld, true, kIosOk, true, {"old 1", "old 2"}},
      {OpenStatus::kOld, false, kIosFileNotFound, false, {}},
      {OpenStatus::kNew, true, kIosFileExists, true, {}},
      {OpenStatus::kNew, false, kIosOk, true, {}},
      {OpenStatus::kUnknown, true, kIosOk, true, {"old 1", "old 2"}},
      {OpenStatus::kUnknown, false, kIosOk, true, {}},
      {OpenStatus::kReplace, true, kIosOk, true, {}},
      {OpenStatus::kReplace, false, kIosOk, true, {}},
      {OpenStatus::kScratch, true, kIosOk, true, {}},
      {OpenStatus::kScratch, false, kIosOk, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "status " << static_cast<int>(c.status) << " exists " << c.file_exists);
    std::error_code ec;
    // Each case must start from a known state, since the previous one may have created the file.
    // The error code keeps a missing file from throwing.
    fs::remove(path("f.txt"), ec);
    if (c.file_exists) spit("f.txt", "old 1\nold 2\n");
    ASSERT_EQ(open_unit(10, path("f.txt"), opts(c.status)), c.expected);
    EXPECT_EQ(exists("f.txt"), c.exists_after);
    UnitInquiry info;
    // Inquiring about a unit that is not connected is not an error, so kIosOk is expected here
    // even after a failed open; the answer lies in info.opened.
    ASSERT_EQ(inquire_unit(10, info), kIosOk);
    EXPECT_EQ(info.opened, c.expected == kIosOk);
    // A refused open must leave the file's bytes alone, and there is no connection to read or
    // close, so the case ends here.
    if (c.expected != kIosOk) {
      if (c.file_exists) {
        EXPECT_EQ(slurp("f.txt"), "old 1\nold 2\n");  // untouched
      }
      continue;
    }
    EXPECT_EQ(read_lines(10), c.first_lines);
    EXPECT_EQ(close_unit(10), kIosOk);
    if (c.status == OpenStatus::kScratch && c.file_exists) {
      EXPECT_EQ(slurp("f.txt"), "old 1\nold 2\n");
    }
  }
}

TEST_F(FortioUnits, FormsAndAccessesAreKeptAndEnforced) {
  struct Case {
    Form form;
    Access access;
    int64_t recl;
    int formatted_write;    // write_record(unit, text)
    int unformatted_write;  // write_record(unit, bytes)
    int direct_write;       // write_direct(unit, 1, text)
  };
  // Where both form and access are wrong, the status shows which is checked first. The sequential
  // writes look at the form first: bytes on a formatted direct unit give kIosRecordTypeMismatch.
  // write_direct looks at the access first: text on an unformatted sequential unit gives
  // kIosMixedAccess.
  const Case cases[] = {
      {Form::kFormatted, Access::kSequential, 0, kIosOk, kIosRecordTypeMismatch, kIosMixedAccess},
      {Form::kFormatted, Access::kAppend, 0, kIosOk, kIosRecordTypeMismatch, kIosMixedAccess},
      {Form::kFormatted, Access::kDirect, 10, kIosMixedAccess, kIosRecordTypeMismatch, kIosOk},
      {Form::kUnformatted, Access::kSequential, 0, kIosRecordTypeMismatch, kIosOk, kIosMixedAccess},
      {Form::kUnformatted, Access::kAppend, 0, kIosRecordTypeMismatch, kIosOk, kIosMixedAccess},
      {Form::kUnformatted, Access::kDirect, 10, kIosRecordTypeMismatch, kIosMixedAccess, kIosRecordTypeMismatch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "form " << static_cast<int>(c.form) << " access " << static_cast<int>(c.access));
    ASSERT_EQ(open_unit(11, path("g.dat"), opts(OpenStatus::kReplace, c.form, c.access, c.recl)), kIosOk);
    UnitInquiry info;
    ASSERT_EQ(inquire_unit(11, info), kIosOk);
    EXPECT_EQ(info.form, c.form);
    EXPECT_EQ(info.access, c.access);
    EXPECT_EQ(info.recl, c.recl);
    // Direct units count records from 1, so a fresh one has record 1 next; for sequential units
    // the field stays 0.
    EXPECT_EQ(info.next_record, c.access == Access::kDirect ? 1 : 0);
    EXPECT_EQ(write_record(11, std::string_view("abc")), c.formatted_write);
    EXPECT_EQ(write_record(11, as_bytes("abc")), c.unformatted_write);
    EXPECT_EQ(write_direct(11, 1, std::string_view("abc")), c.direct_write);
    EXPECT_EQ(close_unit(11), kIosOk);
  }
}

TEST_F(FortioUnits, OpenArgumentErrors) {
  spit("plain", "x");
  fs::create_directory(dir_ / "sub");
  struct Case {
    const char* what;
    int32_t unit;
    std::string name;
    OpenOptions options;
    int expected;
  };
  // The RECL case uses 2^31, one above the largest 32-bit signed value, and writes it as
  // int64_t{1} << 31 so the shift does not overflow int. The name with a zero byte is built with
  // an explicit length of 3, since otherwise it would end after the first letter. The 5000 and 300
  // characters exceed Linux's limits of 4096 for a path and 255 for one component.
  const Case cases[] = {
      {"negative unit", -1, path("a"), opts(OpenStatus::kUnknown), kIosBadUnit},
      {"direct without RECL", 10, path("a"), opts(OpenStatus::kUnknown, Form::kUnformatted, Access::kDirect), kIosOpenKeywordError},
      {"direct RECL too large", 10, path("a"), opts(OpenStatus::kUnknown, Form::kUnformatted, Access::kDirect, int64_t{1} << 31), kIosOpenKeywordError},
      {"negative RECL", 10, path("a"), opts(OpenStatus::kUnknown, Form::kFormatted, Access::kSequential, -5), kIosOpenKeywordError},
      {"read-only NEW", 10, path("a"), opts(OpenStatus::kNew, Form::kFormatted, Access::kSequential, 0, true), kIosOpenKeywordError},
      {"read-only REPLACE", 10, path("plain"), opts(OpenStatus::kReplace, Form::kFormatted, Access::kSequential, 0, true), kIosOpenKeywordError},
      {"read-only SCRATCH", 10, "", opts(OpenStatus::kScratch, Form::kFormatted, Access::kSequential, 0, true), kIosOpenKeywordError},
      {"read-only UNKNOWN, missing", 10, path("a"), opts(OpenStatus::kUnknown, Form::kFormatted, Access::kSequential, 0, true), kIosFileNotFound},
      {"empty name", 10, "", opts(OpenStatus::kUnknown), kIosFileNameError},
      {"blank name", 10, "    ", opts(OpenStatus::kUnknown), kIosFileNameError},
      {"NUL in name", 10, std::string("a\0b", 3), opts(OpenStatus::kUnknown), kIosFileNameError},
      {"name too long", 10, path(std::string(5000, 'n')), opts(OpenStatus::kUnknown), kIosFileNameError},
      {"component too long", 10, path(std::string(300, 'n')), opts(OpenStatus::kUnknown), kIosFileNameError},
      {"missing directory", 10, path("nodir/a"), opts(OpenStatus::kUnknown), kIosFileNotFound},
      {"file as directory", 10, path("plain/a"), opts(OpenStatus::kUnknown), kIosFileNotFound},
      {"a directory", 10, path("sub"), opts(OpenStatus::kOld), kIosOpenFailure},
      {"a directory read-only", 10, path("sub"), opts(OpenStatus::kOld, Form::kFormatted, Access::kSequential, 0, true), kIosOpenFailure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(open_unit(c.unit, c.name, c.options), c.expected);
    UnitInquiry info;
    // Unit 10 is looked at even in the case that opens unit -1, because no case may leave it
    // connected.
    inquire_unit(10, info);
    EXPECT_FALSE(info.opened);
  }
  // None of the failed opens may have created the file, and the refused read-only REPLACE must not
  // have emptied the existing one.
  EXPECT_FALSE(exists("a"));
  EXPECT_EQ(slurp("plain"), "x");
}

// Fortran character variables are padded with blanks to their full length, so the blanks must go
// before the name reaches the file system. Otherwise the file would be created under a name ending
// in five spaces.
TEST_F(FortioUnits, TrailingBlanksOfTheNameDoNotCount) {
  ASSERT_EQ(open_unit(10, path("name.txt") + "     ", opts(OpenStatus::kNew)), kIosOk);
  EXPECT_EQ(write_record(10, std::string_view("x")), kIosOk);
  EXPECT_EQ(close_unit(10), kIosOk);
  EXPECT_EQ(slurp("name.txt"), "x\n");
}

// An open of the file a unit already has must not reset anything. If it really reopened the file,
// the position would go back to the start and the second record would replace the first.
TEST_F(FortioUnits, ReopeningTheSameFileChangesNothing) {
  ASSERT_EQ(open_unit(10, path("a.txt"), opts(OpenStatus::kReplace)), kIosOk);
  ASSERT_EQ(write_record(10, std::string_view("one")), kIosOk);
  // Same file under another spelling, same request: position and buffer kept.
  EXPECT_EQ(open_unit(10, (dir_ / "." / "a.txt").string(), opts(OpenStatus::kOld)), kIosOk);
  EXPECT_EQ(open_unit(10, path("a.txt"), opts(OpenStatus::kUnknown)), kIosOk);
  ASSERT_EQ(write_record(10, std::string_view("two")), kIosOk);
  // Requests that would change the connection are refused; it stays as it is.
  EXPECT_EQ(open_unit(10, path("a.txt"), opts(OpenStatus::kOld, Form::kUnformatted)), kIosOpenCloseMismatch);
  // REPLACE is refused even though the unit was first opened with it, because carrying it out
  // would empty the file under the live connection. NEW fails for a similar reason: the file
  // already exists.
  EXPECT_EQ(open_unit(10, path("a.txt"), opts(OpenStatus::kReplace)), kIosOpenCloseMismatch);
  EXPECT_EQ(open_unit(10, path("a.txt"), opts(OpenStatus::kNew)), kIosOpenCloseMismatch);
  EXPECT_EQ(open_unit(10, path("a.txt"), opts(OpenStatus::kOld, Form::kFormatted, Access::kAppend)), kIosOpenCloseMismatch);
  EXPECT_EQ(open_unit(10, path("a.txt"), opts(OpenStatus::kOld, Form::kFormatted, Access::kSequential, 80)), kIosOpenCloseMismatch);
  ASSERT_EQ(write_record(10, std::string_view("three")), kIosOk);
  EXPECT_EQ(close_unit(10), kIosOk);
  EXPECT_EQ(slurp("a.txt"), "one\ntwo\nthree\n");
}

// Connecting a unit to another file includes a full close of the old connection: its buffered
// records are written, and a scratch file is removed.
TEST_F(FortioUnits, OpeningAnotherFileClosesTheFirst) {
  ASSERT_EQ(open_unit(10, path("a.txt"), opts(OpenStatus::kReplace)), kIosOk);
  ASSERT_EQ(write_record(10, std::string_view("in a")), kIosOk);  // still buffered
  ASSERT_EQ(open_unit(10, path("b.txt"), opts(OpenStatus::kReplace)), kIosOk);
  // The record was only in the buffer when the second open came, so finding it in the file proves
  // that the implied close wrote it out.
  EXPECT_EQ(slurp("a.txt"), "in a\n");
  ASSERT_EQ(write_record(10, std::string_view("in b")), kIosOk);
  UnitInquiry info;
  ASSERT_EQ(inquire_unit(10, info), kIosOk);
  EXPECT_EQ(info.name, path("b.txt"));
  // A scratch file on the unit is another file too, and its predecessor is
  // removed when it was itself a scratch file.
  ASSERT_EQ(open_unit(10, "", opts(OpenStatus::kScratch)), kIosOk);
  EXPECT_EQ(slurp("b.txt"), "in b\n");
  ASSERT_EQ(scratch_files().size(), 1u);
  ASSERT_EQ(open_unit(10, "", opts(OpenStatus::kScratch)), kIosOk);
  // Still one and not two: the second scratch file has been created and the first has been
  // deleted.
  EXPECT_EQ(scratch_files().size(), 1u);
  // A failing open leaves the unit disconnected.
  EXPECT_EQ(open_unit(10, path("missing"), opts(OpenStatus::kOld)), kIosFileNotFound);
  ASSERT_EQ(inquire_unit(10, info), kIosOk);
  EXPECT_FALSE(info.opened);
  // The old connection is given up even though the new open fails, so its scratch file is gone as
  // well.
  EXPECT_TRUE(scratch_files().empty());
}

// Two units with separate buffers on one file would overwrite each other's data, so the second
// open is refused, also for reading. The hard link shows that comparing names is not enough: its
// path differs, yet it is the same file.
TEST_F(FortioUnits, OneFileIsNeverOnTwoUnits) {
  spit("a.txt", "keep me\n");
  ASSERT_EQ(open_unit(10, path("a.txt"), opts(OpenStatus::kOld)), kIosOk);
  fs::create_hard_link(path("a.txt"), path("link.txt"));
  const std::string spellings[] = {path("a.txt"), (dir_ / "." / "a.txt").string(), path("link.txt")};
  for (const std::string& name : spellings) {
    SCOPED_TRACE(name);
    // The refusal has to come before REPLACE truncates the file. Otherwise the open would fail
    // with its harm already done, which the check of the contents after the loop would reveal.
    EXPECT_EQ(open_unit(11, name, opts(OpenStatus::kReplace)), kIosUnitAlreadyOpen);
    EXPECT_EQ(open_unit(11, name, opts(OpenStatus::kOld, Form::kFormatted, Access::kSequential, 0, true)), kIosUnitAlreadyOpen);
  }
  EXPECT_EQ(slurp("a.txt"), "keep me\n");  // REPLACE did not empty it
  EXPECT_EQ(read_lines(10), Lines{"keep me"});
  ASSERT_EQ(close_unit(10), kIosOk);
  // Once unit 10 has let go, the same file opens on another unit, here through its second name.
  EXPECT_EQ(open_unit(11, path("link.txt"), opts(OpenStatus::kOld)), kIosOk);
}

// --- Console units -----------------------------------------------------------

TEST_F(FortioUnits, UnitSixWritesThroughStdoutInOrder) {
  // Output already waiting in stdout belongs to the real destination, so it is flushed before
  // descriptor 1 is turned to the file.
  std::fflush(stdout);
  int saved = dup(1);
  int fd = ::open(path("out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  dup2(fd, 1);
  ::close(fd);
  // These lines may still sit in stdout's buffer when unit 6 writes. The order in the file is
  // right only if the unit goes through that same buffer; a direct write to descriptor 1 could
  // overtake them.
  std::printf("before\n");
  EXPECT_EQ(write_record(6, std::string_view("unit six")), kIosOk);
  std::printf("after\n");
  EXPECT_EQ(flush_unit(6), kIosOk);
  // The flush must come before descriptor 1 is put back, or the waiting text would go to the
  // original output.
  std::fflush(stdout);
  dup2(saved, 1);
  ::close(saved);
  EXPECT_EQ(slurp("out.txt"), "before\nunit six\nafter\n");
}

// Redirects stdin itself, which stays on this file for the rest of the process. The input covers a
// CRLF line, a blank line that counts as a record, and a last line without a line end.
TEST_F(FortioUnits, UnitFiveReadsStandardInput) {
  spit("in.txt", "first\r\nsecond\n\nlast");
  ASSERT_NE(std::freopen(path("in.txt").c_str(), "r", stdin), nullptr);
  EXPECT_EQ(read_lines(5), (Lines{"first", "second", "", "last"}));
}

TEST_F(FortioUnits, ConsoleUnitsRefuseWhatTheyCannotDo) {
  struct Case {
    const char* what;
    int got;
    int expected;
  };
  std::string line;
  std::vector<std::byte> rec;
  // The calls run while the table is being initialised, in the order of the rows, and the loop
  // afterwards only compares results. Units 5 and 6 must still be on the console at this point.
  // Both are formatted and sequential, so wrong form, wrong access, wrong direction and
  // repositioning each get a status of their own.
  const Case cases[] = {
      {"write unit 5", write_record(5, std::string_view("x")), kIosWriteReadOnly},
      {"read unit 6", read_record(6, line), kIosAccessNotAllowed},
      {"unformatted on 6", write_record(6, as_bytes("x")), kIosRecordTypeMismatch},
      {"unformatted from 5", read_record(5, rec), kIosRecordTypeMismatch},
      {"direct on 6", write_direct(6, 1, std::string_view("x")), kIosMixedAccess},
      {"rewind 6", rewind_unit(6), kIosAccessNotAllowed},
      {"backspace 5", backspace_unit(5), kIosAccessNotAllowed},
      {"endfile 6", endfile_unit(6), kIosAccessNotAllowed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.got, c.expected);
  }
  UnitInquiry info;
  ASSERT_EQ(inquire_unit(5, info), kIosOk);
  EXPECT_TRUE(info.opened);
  EXPECT_TRUE(info.read_only);
  EXPECT_FALSE(info.named);
  ASSERT_EQ(inquire_unit(6, info), kIosOk);
  EXPECT_TRUE(info.opened);
  EXPECT_FALSE(info.read_only);
  EXPECT_EQ(info.form, Form::kFormatted);
}

TEST_F(FortioUnits, ConsoleUnitsCanBeClosedAndReopenedOnFiles) {
  // A closed unit 6 does not fall back to stdout: the next write reports kIosNotOpen until the
  // unit is opened on a file.
  EXPECT_EQ(close_unit(6), kIosOk);
  EXPECT_EQ(write_record(6, std::string_view("lost")), kIosNotOpen);
  ASSERT_EQ(open_unit(6, path("six.txt"), opts(OpenStatus::kReplace)), kIosOk);
  EXPECT_EQ(write_record(6, std::string_view("to the file")), kIosOk);
  // Reopening a connected console unit on a file closes the console side.
  ASSERT_EQ(open_unit(5, path("six.txt"), opts(OpenStatus::kOld)), kIosUnitAlreadyOpen);
  spit("five.txt", "typed\n");
  ASSERT_EQ(open_unit(5, path("five.txt"), opts(OpenStatus::kOld)), kIosOk);
  EXPECT_EQ(read_lines(5), Lines{"typed"});
  EXPECT_EQ(close_unit(6), kIosOk);
  EXPECT_EQ(slurp("six.txt"), "to the file\n");
}

// --- Formatted sequential ---------------------------------------------------

TEST_F(FortioUnits, FormattedRecordsRoundTrip) {
  // The records cover an empty first and last line, blanks that must not be trimmed, a control
  // character, and a line of 200000 characters.
  const Lines lines = {"", "plain", "  leading and trailing  ", std::string(200000, 'w'), "tab\tand\x01", ""};
  ASSERT_EQ(open_unit(10, path("f.txt"), opts(OpenStatus::kNew)), kIosOk);
  for (const auto& l : lines) ASSERT_EQ(write_record(10, l), kIosOk);
  // Reading back through the same unit needs the buffered records to be written or otherwise
  // visible, so the rewind also tests the change from writing to reading.
  ASSERT_EQ(rewind_unit(10), kIosOk);
  EXPECT_EQ(read_lines(10), lines);
  EXPECT_EQ(close_unit(10), kIosOk);
  std::string expected;
  for (const auto& l : lines) expected += l + "\n";
  EXPECT_EQ(slurp("f.txt"), expected);
}

// For a sequential unit RECL is an upper limit on the text and does not count the line end: five
// characters fit in RECL 5. A record that is too long is refused as a whole, leaves nothing in the
// file, and the next write works.
TEST_F(FortioUnits, FormattedRecordLengthLimitsWrites) {
  ASSERT_EQ(open_unit(10, path("f.txt"), opts(OpenStatus::kNew, Form::kFormatted, Access::kSequential, 5)), kIosOk);
  EXPECT_EQ(write_record(10, std::string_view("12345")), kIosOk);
  EXPECT_EQ(write_record(10, std::string_view("123456")), kIosOutputOverflowsRecord);
  EXPECT_EQ(write_record(10, std::string_view("ok")), kIosOk);
  EXPECT_EQ(close_unit(10), kIosOk);
  EXPECT_EQ(slurp("f.txt"), "12345\nok\n");
}

TEST_F(FortioUnits, CrLfAndUnterminatedLinesRead) {
  struct Case {
    std::string content;
    Lines lines;
  };
  // Only a carriage return right before the line end or the end of the file is dropped; one in the
  // middle of a line is data. A lone line end is one empty record, while an empty file has no
  // records at all.
  const Case cases[] = {
      {"a\r\nb\r\n\r\nc", {"a", "b", "", "c"}},
      {"x\ry\r\n", {"x\ry"}},
      {"no line end", {"no line end"}},
      {"last\r", {"last"}},
      {"\n", {""}},
      {"", {}},
      {std::string(300000, 'z'), {std::string(300000, 'z')}},
  };
  for (const Case& c : cases) {
    // The trace is cut to 20 characters, since one case holds 300000.
    SCOPED_TRACE(c.content.substr(0, 20));
    spit("in.txt", c.content);
    ASSERT_EQ(open_unit(10, path("in.txt"), opts(OpenStatus::kOld, Form::kFormatted, Access::kSequential, 0, true)), kIosOk);
    EXPECT_EQ(read_lines(10), c.lines);
    std::string line;
    EXPECT_EQ(read_record(10, line), kIosEnd);  // and it stays at the end
    EXPECT_EQ(close_unit(10), kIosOk);
  }
}

// Without the added line end the new text would join the old last line and give twothree. The unit
// can arrive at that point by opening for append or by reading to the end, and both ways are
// covered.
TEST_F(FortioUnits, AWriteAfterAnUnterminatedLastLineEndsThatLineFirst) {
  spit("a.txt", "one\ntwo");
  ASSERT_EQ(open_unit(10, path("a.txt"), opts(OpenStatus::kOld, Form::kFormatted, Access::kAppend)), kIosOk);
  ASSERT_EQ(write_record(10, std::string_view("three")), kIosOk);
  ASSERT_EQ(close_unit(10), kIosOk);
  EXPECT_EQ(slurp("a.txt"), "one\ntwo\nthree\n");

  spit("b.txt", "one\ntwo");
  ASSERT_EQ(open_unit(10, path("b.txt"), opts(OpenStatus::kOld)), kIosOk);
  EXPECT_EQ(read_lines(10), (Lines{"one", "two"}));
  ASSERT_EQ(write_record(10, std::string_view("three")), kIosOk);
  ASSERT_EQ(close_unit(10), kIosOk);
  EXPECT_EQ(slurp("b.txt"), "one\ntwo\nthree\n");
}

// An append connection starts behind the last record, so a read there meets the end at once, yet
// after a rewind the whole file is readable.
TEST_F(FortioUnits, FormattedAppendWritesAfterTheLastRecord) {
  spit("a.txt", "one\ntwo\n");
  ASSERT_EQ(open_unit(10, path("a.txt"), opts(OpenStatus::kOld, Form::kFormatted, Access::kAppend)), kIosOk);
  std::string line;
  EXPECT_EQ(read_record(10, line), kIosEnd);
  ASSERT_EQ(write_record(10, std::string_view("three")), kIosOk);
  ASSERT_EQ(rewind_unit(10), kIosOk);
  EXPECT_EQ(read_lines(10), (Lines{"one", "two", "three"}));
}

// --- Positioning, formatted --------------------------------------------------

class FortioUnitsPositioning : public FortioUnits {
 protected:
  // Leaves unit 10 behind the fifth record, with no flush, so the positioning calls also have to
  // deal with records still in the buffer. Each record has a different length, so a step of the
  // wrong size shows up in what is read next.
  void SetUp() override {
    FortioUnits::SetUp();
    ASSERT_EQ(open_unit(10, path("p.txt"), opts(OpenStatus::kReplace)), kIosOk);
    for (const char* l : {"1", "22", "333", "4444", "55555"}) ASSERT_EQ(write_record(10, std::string_view(l)), kIosOk);
  }
  // The close comes first because slurp() does not see buffered data; afterwards unit 10 is free
  // to be opened again.
  std::string file_after_close() {
    EXPECT_EQ(close_unit(10), kIosOk);
    return slurp("p.txt");
  }
};

// Two steps back from the end put the unit before 4444. The first write drops both following
// records, and the second write simply continues after it.
TEST_F(FortioUnitsPositioning, BackspaceThenWriteTruncatesAfterTheNewRecord) {
  ASSERT_EQ(backspace_unit(10), kIosOk);
  ASSERT_EQ(backspace_unit(10), kIosOk);
  ASSERT_EQ(write_record(10, std::string_view("X")), kIosOk);
  ASSERT_EQ(write_record(10, std::string_view("Y")), kIosOk);
  EXPECT_EQ(file_after_close(), "1\n22\n333\nX\nY\n");
}

TEST_F(FortioUnitsPositioning, BackspaceThenReadGivesThePreviousRecord) {
  std::string line;
  ASSERT_EQ(backspace_unit(10), kIosOk);
  ASSERT_EQ(read_record(10, line), kIosOk);
  EXPECT_EQ(line, "55555");
  // The unit stands after 55555, so three steps back pass over 55555, 4444 and 333, and the next
  // read returns 333.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(backspace_unit(10), kIosOk);
  ASSERT_EQ(read_record(10, line), kIosOk);
  EXPECT_EQ(line, "333");
  // Past the start it stays at the start.
  for (int i = 0; i < 10; ++i) ASSERT_EQ(backspace_unit(10), kIosOk);
  ASSERT_EQ(read_record(10, line), kIosOk);
  EXPECT_EQ(line, "1");
  EXPECT_EQ(file_after_close(), "1\n22\n333\n4444\n55555\n");
}

// A sequential write makes its record the last one. The unit has probably read ahead of the second
// record by then, so the write must go to the position the caller has reached and not to where the
// system's file offset stands; otherwise the new line would land after old data.
TEST_F(FortioUnitsPositioning, ReadThenWriteReplacesTheRest) {
  ASSERT_EQ(rewind_unit(10), kIosOk);
  std::string line;
  ASSERT_EQ(read_record(10, line), kIosOk);
  ASSERT_EQ(read_record(10, line), kIosOk);
  ASSERT_EQ(write_record(10, std::string_view("new")), kIosOk);
  std::string next;
  EXPECT_EQ(read_record(10, next), kIosEnd);
  EXPECT_EQ(file_after_close(), "1\n22\nnew\n");
}

// ENDFILE cuts the file where the unit stands, here after the first record, even though the last
// operation was a read. The unit then is at the end, and a rewind is needed to read what is left.
TEST_F(FortioUnitsPositioning, EndfileTruncatesAtThePosition) {
  ASSERT_EQ(rewind_unit(10), kIosOk);
  std::string line;
  ASSERT_EQ(read_record(10, line), kIosOk);
  ASSERT_EQ(endfile_unit(10), kIosOk);
  EXPECT_EQ(read_record(10, line), kIosEnd);
  ASSERT_EQ(rewind_unit(10), kIosOk);
  EXPECT_EQ(read_lines(10), Lines{"1"});
  EXPECT_EQ(file_after_close(), "1\n");
}

TEST_F(FortioUnitsPositioning, BackspaceOverLongLinesAndCrLf) {
  // The fixture's connection is closed before the file is rewritten, so its buffered records
  // cannot come out later over the new contents.
  ASSERT_EQ(close_unit(10), kIosOk);
  const std::string big(300000, 'b');
  // Stepping back has to search for the previous line end, so the file has a 300000-character line
  // that forces a long search, CRLF line ends, and a last line with no end at all.
  spit("p.txt", "first\r\n" + big + "\r\nlast");
  ASSERT_EQ(open_unit(10, path("p.txt"), opts(OpenStatus::kOld, Form::kFormatted, Access::kAppend)), kIosOk);
  std::string line;
  ASSERT_EQ(backspace_unit(10), kIosOk);
  ASSERT_EQ(read_record(10, line), kIosOk);
  EXPECT_EQ(line, "last");
  ASSERT_EQ(backspace_unit(10), kIosOk);
  ASSERT_EQ(backspace_unit(10), kIosOk);
  ASSERT_EQ(read_record(10, line), kIosOk);
  EXPECT_EQ(line, big);
  ASSERT_EQ(backspace_unit(10), kIosOk);
  ASSERT_EQ(write_record(10, std::string_view("replaced")), kIosOk);
  // The old first line keeps its CRLF because bytes before the position are not rewritten; the new
  // record ends in a plain line feed.
  EXPECT_EQ(file_after_close(), "first\r\nreplaced\n");
}

// The appending export's pattern: open at the end, step back over the last
// lines to read counts, then write from the start of a block on.
TEST_F(FortioUnits, AppendStepBackReadAndOverwrite) {
  // The file has six records and the unit starts after the sixth. One step back and a read return
  // to that place; four steps back then stand before the third record, 7. Writing after that read
  // replaces records four to six.
  spit("v.vtf", "*VTF-1.00\n*RESULTS 1\n7\n*GLVIEWGEOMETRY 1\n%ELEMENTS\n1, 2, 3\n");
  ASSERT_EQ(open_unit(35, path("v.vtf"), opts(OpenStatus::kOld, Form::kFormatted, Access::kAppend)), kIosOk);
  std::string line;
  ASSERT_EQ(backspace_unit(35), kIosOk);
  ASSERT_EQ(read_record(35, line), kIosOk);
  EXPECT_EQ(line, "1, 2, 3");
  for (int i = 0; i < 4; ++i) ASSERT_EQ(backspace_unit(35), kIosOk);
  ASSERT_EQ(read_record(35, line), kIosOk);
  EXPECT_EQ(line, "7");
  ASSERT_EQ(write_record(35, std::string_view("# appended")), kIosOk);
  ASSERT_EQ(write_record(35, std::string_view("*GLVIEWGEOMETRY 1")), kIosOk);
  ASSERT_EQ(close_unit(35), kIosOk);
  EXPECT_EQ(slurp("v.vtf"), "*VTF-1.00\n*RESULTS 1\n7\n# appended\n*GLVIEWGEOMETRY 1\n");
}

// --- Unformatted sequential -------------------------------------------------

TEST_F(FortioUnits, UnformattedRecordsRoundTripWithTheirMarkers) {
  // Small (buffered), large (straight through) and larger-than-buffer
  // records in one file: the bytes must come out in order.
  const std::vector<std::string> records = {"", "a", pattern(7, 1), pattern(1000, 2), pattern(40000, 3),
                                            "z", pattern(300000, 4), pattern(33, 5)};
  ASSERT_EQ(open_unit(20, path("u.bin"), opts(OpenStatus::kNew, Form::kUnformatted)), kIosOk);
  // The expected bytes are collected record by record with framed(), apart from the unit's own
  // marker code. The unit stays open, so the flush below is what makes them comparable.
  std::string expected;
  for (const auto& r : records) {
    ASSERT_EQ(write_record(20, as_bytes(r)), kIosOk);
    expected += framed(r);
  }
  ASSERT_EQ(write_record(20, std::vector<std::byte>{}), kIosOk);  // no data pointer at all
  expected += framed("");
  ASSERT_EQ(flush_unit(20), kIosOk);
  EXPECT_EQ(slurp("u.bin"), expected);
  ASSERT_EQ(rewind_unit(20), kIosOk);
  std::vector<std::string> all = records;
  all.push_back("");
  EXPECT_EQ(read_unformatted(20), all);
}

// Several pieces make one record with one pair of markers around their total length, here 8 + 0 +
// 50000 + 3 = 50011 bytes. The empty piece adds nothing. The spans refer to big, which must
// outlive the write.
TEST_F(FortioUnits, UnformattedRecordFromPieces) {
  ASSERT_EQ(open_unit(20, path("u.bin"), opts(OpenStatus::kNew, Form::kUnformatted)), kIosOk);
  const std::string big = pattern(50000, 9);
  const std::array<std::span<const std::byte>, 4> pieces = {as_bytes("NAME    "), as_bytes(""), as_bytes(big), as_bytes("end")};
  ASSERT_EQ(write_record(20, pieces), kIosOk);
  ASSERT_EQ(close_unit(20), kIosOk);
  EXPECT_EQ(slurp("u.bin"), framed("NAME    " + big + "end"));
}

TEST_F(FortioUnits, ReadIntoItemsChecksTheRecordLength) {
  ASSERT_EQ(open_unit(20, path("u.bin"), opts(OpenStatus::kNew, Form::kUnformatted)), kIosOk);
  for (const char* r : {"abcdefgh", "ab", "0123456789", "next"}) ASSERT_EQ(write_record(20, as_bytes(r)), kIosOk);
  ASSERT_EQ(rewind_unit(20), kIosOk);

  std::array<std::byte, 4> head{};
  std::array<std::byte, 2> tail{};
  // The items take 4 + 2 = 6 bytes of the 8-byte record: abcd and ef are delivered, and gh is
  // skipped, so that the next read starts at the next record.
  const std::array<std::span<std::byte>, 2> items = {std::span<std::byte>(head), std::span<std::byte>(tail)};
  // Longer record: the rest is skipped.
  ASSERT_EQ(read_record_into(20, items), kIosOk);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(head.data()), 4), "abcd");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(tail.data()), 2), "ef");
  // Shorter record: an error, and the unit moves past the record.
  std::array<std::byte, 4> four{};
  // Asking for 4 bytes of a 2-byte record fails, but the bytes that were there are still stored.
  // Because the unit has moved past the record, the read that follows gets the 10-byte one and not
  // the same record again.
  EXPECT_EQ(read_record_into(20, std::span<std::byte>(four)), kIosInputTooMuchData);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(four.data()), 2), "ab");
  // Exact length is fine; a record longer than the straight-read threshold
  // is skipped too.
  std::array<std::byte, 10> ten{};
  ASSERT_EQ(read_record_into(20, std::span<std::byte>(ten)), kIosOk);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(ten.data()), 10), "0123456789");
  std::vector<std::byte> rec;
  ASSERT_EQ(read_record(20, rec), kIosOk);
  EXPECT_EQ(to_string(rec), "next");
  EXPECT_EQ(read_record_into(20, std::span<std::byte>(four)), kIosEnd);
}

// RECL limits the data and leaves out the two markers, so four bytes fit in RECL 4 although the
// record takes 12 bytes on disk. The refused record leaves no marker behind.
TEST_F(FortioUnits, UnformattedRecordLengthLimitsWrites) {
  ASSERT_EQ(open_unit(20, path("u.bin"), opts(OpenStatus::kNew, Form::kUnformatted, Access::kSequential, 4)), kIosOk);
  EXPECT_EQ(write_record(20, as_bytes("1234")), kIosOk);
  EXPECT_EQ(write_record(20, as_bytes("12345")), kIosOutputOverflowsRecord);
  ASSERT_EQ(close_unit(20), kIosOk);
  EXPECT_EQ(slurp("u.bin"), framed("1234"));
}

TEST_F(FortioUnits, UnformattedAppendAddsAfterTheLastRecord) {
  // The old records are built by hand, so this also shows that the unit reads a file it did not
  // write itself, as long as the markers match.
  spit("u.bin", framed("one") + framed("two"));
  ASSERT_EQ(open_unit(20, path("u.bin"), opts(OpenStatus::kOld, Form::kUnformatted, Access::kAppend)), kIosOk);
  ASSERT_EQ(write_record(20, as_bytes("three")), kIosOk);
  ASSERT_EQ(rewind_unit(20), kIosOk);
  EXPECT_EQ(read_unformatted(20), (std::vector<std::string>{"one", "two", "three"}));
}

// --- FortioUnitsSubrecords --------------------------------------------------------------

class FortioUnitsSubrecords : public FortioUnits {
 protected:
  void SetUp() override {
    FortioUnits::SetUp();
    // The limit is a setting of the whole process, so the old value is kept for TearDown. A limit
    // of 16 bytes makes short records split; with the default limit a test would need a very large
    // one.
    previous_ = set_subrecord_limit(16);
  }
  void TearDown() override {
    set_subrecord_limit(previous_);
    FortioUnits::TearDown();
  }
  int32_t previous_ = 0;
};

// Each call returns the limit that was in force before it, so a line shows how the line above was
// clamped. 0 became 1, -5 became 1 as well, and INT32_MAX became kDefaultSubrecordLimit, which is
// therefore the upper bound.
TEST_F(FortioUnitsSubrecords, LimitIsClampedAndReturned) {
  EXPECT_EQ(previous_, kDefaultSubrecordLimit);
  EXPECT_EQ(set_subrecord_limit(0), 16);
  EXPECT_EQ(set_subrecord_limit(-5), 1);
  EXPECT_EQ(set_subrecord_limit(INT32_MAX), 1);
  EXPECT_EQ(set_subrecord_limit(16), kDefaultSubrecordLimit);
}

TEST_F(FortioUnitsSubrecords, LayoutOfAnEightyByteRecord) {
  // Twenty 4-byte integers 1, 4, 9, ... 400 with 16-byte subrecords: a
  // negative leading marker means more follows, a negative trailing marker
  // means a subrecord precedes.
  std::string data;
  for (int32_t i = 1; i <= 20; ++i) data += le32(i * i);
  ASSERT_EQ(open_unit(20, path("s.bin"), opts(OpenStatus::kNew, Form::kUnformatted)), kIosOk);
  ASSERT_EQ(write_record(20, as_bytes(data)), kIosOk);
  ASSERT_EQ(close_unit(20), kIosOk);
  std::string expected;
  // Only the last subrecord has a positive leading marker and only the first has a positive
  // trailing one. The 80 bytes split into five subrecords of 16, and with 8 bytes of markers each
  // the file is 120 bytes long.
  const int32_t leads[] = {-16, -16, -16, -16, 16};
  const int32_t trails[] = {16, -16, -16, -16, -16};
  for (int k = 0; k < 5; ++k) expected += le32(leads[k]) + data.substr(16 * k, 16) + le32(trails[k]);
  EXPECT_EQ(slurp("s.bin"), expected);
}

TEST_F(FortioUnitsSubrecords, SplitRecordsReadBackWholeWhateverTheLimit) {
  struct Case {
    size_t length;
    size_t subrecords;
  };
  // The lengths lie around multiples of the limit: 16 bytes still fit in one subrecord, 17 need
  // two, and 1000 need 63, the last with 8 bytes. An empty record still takes one subrecord with
  // two zero markers.
  const Case cases[] = {{0, 1}, {15, 1}, {16, 1}, {17, 2}, {32, 2}, {33, 3}, {1000, 63}};
  std::vector<std::string> records;
  size_t expected_size = 0;
  ASSERT_EQ(open_unit(20, path("s.bin"), opts(OpenStatus::kNew, Form::kUnformatted)), kIosOk);
  for (const Case& c : cases) {
    records.push_back(pattern(c.length, static_cast<unsigned>(c.length)));
    ASSERT_EQ(write_record(20, as_bytes(records.back())), kIosOk);
    // Each subrecord adds two 4-byte markers. Over all cases that is 1113 data bytes plus 8 * 73,
    // or 1697 bytes.
    expected_size += c.length + 8 * c.subrecords;
  }
  ASSERT_EQ(close_unit(20), kIosOk);
  EXPECT_EQ(slurp("s.bin").size(), expected_size);
  set_subrecord_limit(kDefaultSubrecordLimit);  // reading does not depend on it
  ASSERT_EQ(open_unit(20, path("s.bin"), opts(OpenStatus::kOld, Form::kUnformatted)), kIosOk);
  EXPECT_EQ(read_unformatted(20), records);
  // Into items, across subrecord boundaries, with the rest skipped.
  ASSERT_EQ(rewind_unit(20), kIosOk);
  std::vector<std::byte> rec;
  // Six reads leave the unit before the 1000-byte record. The 40 bytes asked for next cover two
  // whole subrecords and half of a third; the rest of the chain must be skipped, or the last read
  // would find a leftover subrecord and not the end.
  for (int i = 0; i < 6; ++i) ASSERT_EQ(read_record(20, rec), kIosOk);
  std::array<std::byte, 40> part{};
  ASSERT_EQ(read_record_into(20, std::span<std::byte>(part)), kIosOk);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(part.data()), 40), records[6].substr(0, 40));
  EXPECT_EQ(read_record(20, rec), kIosEnd);
}

// With the limit of 16, the second record lies in four subrecords and the third in three. Going
// back follows the negative trailing markers to the start of the chain, so two steps pass over two
// records and not over two subrecords.
TEST_F(FortioUnitsSubrecords, BackspaceStepsOverAllSubrecords) {
  ASSERT_EQ(open_unit(20, path("s.bin"), opts(OpenStatus::kNew, Form::kUnformatted)), kIosOk);
  const std::string a = "first", b = pattern(50, 1), c = pattern(40, 2);
  for (const auto& r : {a, b, c}) ASSERT_EQ(write_record(20, as_bytes(r)), kIosOk);
  ASSERT_EQ(backspace_unit(20), kIosOk);
  ASSERT_EQ(backspace_unit(20), kIosOk);
  std::vector<std::byte> rec;
  ASSERT_EQ(read_record(20, rec), kIosOk);
  EXPECT_EQ(to_string(rec), b);
  ASSERT_EQ(write_record(20, as_bytes("last")), kIosOk);
  ASSERT_EQ(rewind_unit(20), kIosOk);
  EXPECT_EQ(read_unformatted(20), (std::vector<std::string>{a, b, "last"}));
}

// --- Damaged unformatted files ------------------------------------------------

struct DamagedCase {
  const char* what;
  std::string content;
  // Holds the status expected from a file and from a pipe alike, so it cannot depend on knowing
  // the file size.
  int first_read;   // status of the first read
  int second_read;  // status of the read after it (when the first succeeds)
};

// Two tests share these contents, one through a regular file and one through a pipe. A case added
// here must be short enough for a pipe to take in one write, and a first record that reads well
// needs at least two bytes, because the file test also reads it into a 2-byte item.
std::vector<DamagedCase> damaged_cases() {
  const std::string d4 = "DATA";
  // Wrong lengths and missing bytes give kIosBadUnformattedStructure; signs that contradict the
  // chain give kIosSegmentedRecordError. A trailing 4 on a continuation has the right length but
  // the wrong sign, while -5 after a length of 4 has the right sign but the wrong length.
  // INT32_MIN is listed because it has no positive counterpart in 32 bits. Where the first read
  // fails, the 0 for the second is not used.
  return {
      {"empty file", "", kIosEnd, kIosEnd},
      {"two bytes of a marker", std::string("\x05\x00", 2), kIosBadUnformattedStructure, 0},
      {"length past the end", le32(10) + "abcde", kIosBadUnformattedStructure, 0},
      {"huge length in a small file", le32(INT32_MAX) + "abc" + le32(INT32_MAX), kIosBadUnformattedStructure, 0},
      {"no trailing marker", le32(4) + d4, kIosBadUnformattedStructure, 0},
      {"half a trailing marker", le32(4) + d4 + std::string("\x04\x00", 2), kIosBadUnformattedStructure, 0},
      {"markers disagree", le32(4) + d4 + le32(3) + "X", kIosBadUnformattedStructure, 0},
      {"INT32_MIN marker", le32(INT32_MIN) + d4 + le32(4), kIosBadUnformattedStructure, 0},
      {"negative trailing marker on a lone record", le32(4) + d4 + le32(-4), kIosSegmentedRecordError, 0},
      {"chain cut by the end of file", le32(-4) + d4 + le32(4), kIosSegmentedRecordError, 0},
      {"positive trailing marker on a continuation", le32(-4) + d4 + le32(4) + le32(4) + d4 + le32(4), kIosSegmentedRecordError, 0},
      {"continuation markers disagree", le32(-4) + d4 + le32(4) + le32(4) + d4 + le32(-5), kIosBadUnformattedStructure, 0},
      {"continuation past the end", le32(-4) + d4 + le32(4) + le32(100) + d4, kIosBadUnformattedStructure, 0},
      {"good record, then garbage", framed("ok") + "\x01\x02\x03", kIosOk, kIosBadUnformattedStructure},
      {"good record, then a cut record", framed("ok") + le32(8) + "1234", kIosOk, kIosBadUnformattedStructure},
      {"good chain, then end", le32(-4) + d4 + le32(4) + le32(2) + "xy" + le32(-2), kIosOk, kIosEnd},
  };
}

TEST_F(FortioUnits, DamagedMarkersGiveAStatus) {
  for (const DamagedCase& c : damaged_cases()) {
    SCOPED_TRACE(c.what);
    spit("d.bin", c.content);
    // The file is opened anew for both ways of reading, as a whole record and into a 2-byte item.
    // Damage behind the two bytes asked for must still be found, so skipping the rest of a record
    // includes checking its trailing marker.
    for (int way = 0; way < 2; ++way) {
      ASSERT_EQ(open_unit(20, path("d.bin"), opts(OpenStatus::kOld, Form::kUnformatted, Access::kSequential, 0, true)), kIosOk);
      std::vector<std::byte> rec;
      std::array<std::byte, 2> two{};
      auto read = [&] { return way == 0 ? read_record(20, rec) : read_record_into(20, std::span<std::byte>(two)); };
      EXPECT_EQ(read(), c.first_read);
      if (c.first_read == kIosOk) {
        EXPECT_EQ(read(), c.second_read);
      }
      EXPECT_LT(rec.capacity(), size_t{1} << 20);  // no allocation for a length the file cannot hold
      ASSERT_EQ(close_unit(20), kIosOk);
    }
  }
}

TEST_F(FortioUnits, DamagedMarkersFromAPipeGiveAStatusWithoutAHugeAllocation) {
  // From a pipe the file size is unknown, so a huge length cannot be checked
  // in advance; the record must grow only as data arrives.
  for (const DamagedCase& c : damaged_cases()) {
    SCOPED_TRACE(c.what);
    std::string fifo = path("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a pipe waits until the other end is opened too, so the writer needs a thread of its
    // own; opening both ends in turn on one thread would hang. Closing the writing end is what
    // lets the reader see the end of the data.
    std::thread writer([&] {
      int fd = ::open(fifo.c_str(), O_WRONLY);
      if (fd >= 0) {
        ssize_t n = ::write(fd, c.content.data(), c.content.size());
        (void)n;
        ::close(fd);
      }
    });
    ASSERT_EQ(open_unit(20, fifo, opts(OpenStatus::kOld, Form::kUnformatted, Access::kSequential, 0, true)), kIosOk);
    std::vector<std::byte> rec;
    EXPECT_EQ(read_record(20, rec), c.first_read);
    if (c.first_read == kIosOk) {
      EXPECT_EQ(read_record(20, rec), c.second_read);
    }
    EXPECT_LT(rec.capacity(), size_t{4} << 20);
    ASSERT_EQ(close_unit(20), kIosOk);
    // The thread uses fifo and c by reference, so it has to finish before this round of the loop
    // ends. Removing the pipe lets mkfifo create it again for the next case.
    writer.join();
    fs::remove(fifo);
  }
}

TEST_F(FortioUnits, BackspaceOverDamagedMarkersGivesAStatus) {
  struct Case {
    const char* what;
    std::string content;
    int expected;
  };
  // The unit starts at the end, so the last four bytes are read first as a trailing marker. It
  // gives the distance back to the leading marker, and the two must agree in length and sign. In
  // the good chain the trailing -2 says that a subrecord precedes, so one step goes back over both
  // halves and the read returns abcd.
  const Case cases[] = {
      {"trailing marker longer than the file", "xx" + le32(100), kIosBadUnformattedStructure},
      {"markers disagree", le32(3) + "abcd" + le32(4), kIosBadUnformattedStructure},
      {"file shorter than two markers", "abc", kIosBadUnformattedStructure},
      {"continuing leading marker on a last subrecord", le32(-4) + "abcd" + le32(4), kIosSegmentedRecordError},
      {"chain whose earlier subrecord does not continue", le32(2) + "ab" + le32(2) + le32(2) + "cd" + le32(-2), kIosSegmentedRecordError},
      {"good chain", le32(-2) + "ab" + le32(2) + le32(2) + "cd" + le32(-2), kIosOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    spit("d.bin", c.content);
    ASSERT_EQ(open_unit(20, path("d.bin"), opts(OpenStatus::kOld, Form::kUnformatted, Access::kAppend, 0, true)), kIosOk);
    EXPECT_EQ(backspace_unit(20), c.expected);
    if (c.expected == kIosOk) {
      std::vector<std::byte> rec;
      ASSERT_EQ(read_record(20, rec), kIosOk);
      EXPECT_EQ(to_string(rec), "abcd");
    }
    ASSERT_EQ(close_unit(20), kIosOk);
  }
}

// --- Positioning, unformatted -------------------------------------------------

TEST_F(FortioUnits, UnformattedBackspaceThenWriteTruncates) {
  ASSERT_EQ(open_unit(20, path("u.bin"), opts(OpenStatus::kNew, Form::kUnformatted)), kIosOk);
  // The 40000-byte record lies before the place of the cut, so the check also shows that a large
  // record in front is kept whole.
  const std::vector<std::string> recs = {"r1", pattern(40000, 1), "r3", "r4"};
  for (const auto& r : recs) ASSERT_EQ(write_record(20, as_bytes(r)), kIosOk);
  EXPECT_EQ(backspace_unit(20), kIosOk);
  EXPECT_EQ(backspace_unit(20), kIosOk);
  // The unit stands before r3 after two steps back, so this write replaces r3 and removes r4.
  ASSERT_EQ(write_record(20, as_bytes("R")), kIosOk);
  ASSERT_EQ(close_unit(20), kIosOk);
  EXPECT_EQ(slurp("u.bin"), framed("r1") + framed(recs[1]) + framed("R"));
  // At the start BACKSPACE does nothing.
  ASSERT_EQ(open_unit(20, path("u.bin"), opts(OpenStatus::kOld, Form::kUnformatted)), kIosOk);
  EXPECT_EQ(backspace_unit(20), kIosOk);
  std::vector<std::byte> rec;
  ASSERT_EQ(read_record(20, rec), kIosOk);
  EXPECT_EQ(to_string(rec), "r1");
  // ENDFILE after the first record.
  ASSERT_EQ(endfile_unit(20), kIosOk);
  EXPECT_EQ(read_record(20, rec), kIosEnd);
  ASSERT_EQ(close_unit(20), kIosOk);
  EXPECT_EQ(slurp("u.bin"), framed("r1"));
}

// A writer that ends a file with two end records and steps back over the
// second, so that later records replace it.
TEST_F(FortioUnits, UnformattedBackspaceOverATrailerThenAppend) {
  ASSERT_EQ(open_unit(20, path("plot.bin"), opts(OpenStatus::kNew, Form::kUnformatted)), kIosOk);
  ASSERT_EQ(write_record(20, as_bytes("data")), kIosOk);
  ASSERT_EQ(write_record(20, as_bytes("END")), kIosOk);
  ASSERT_EQ(write_record(20, as_bytes("END")), kIosOk);
  // Stepping back only moves the position. The second END stays in the file through the close,
  // because it takes a write or an ENDFILE to cut the file.
  ASSERT_EQ(backspace_unit(20), kIosOk);
  ASSERT_EQ(close_unit(20), kIosOk);
  EXPECT_EQ(slurp("plot.bin"), framed("data") + framed("END") + framed("END"));  // kept until overwritten
}

// --- Direct access -----------------------------------------------------------

TEST_F(FortioUnits, UnformattedDirectAccessWithHoles) {
  ASSERT_EQ(open_unit(30, path("d.bin"), opts(OpenStatus::kNew, Form::kUnformatted, Access::kDirect, 8)), kIosOk);
  // Record 3 is written first, at byte (3 - 1) * 8 = 16, so the file grows past records 1 and 2,
  // which must read as zeros until they are written.
  ASSERT_EQ(write_direct(30, 3, as_bytes("33333333")), kIosOk);
  ASSERT_EQ(write_direct(30, 1, as_bytes("111")), kIosOk);  // padded with zeros
  struct Case {
    const char* what;
    int64_t record;
    size_t length;
    int expected;
    std::string data;
  };
  // Three kinds of bad position are kept apart: a record behind the end gives kIosEnd, a number
  // below 1 is out of range, and so is INT64_MAX, because its byte offset at 8 bytes a record does
  // not fit in 64 bits. The range must be tested before the multiplication.
  const Case cases[] = {
      {"written", 3, 8, kIosOk, "33333333"},
      {"short write", 1, 8, kIosOk, std::string("111\0\0\0\0\0", 8)},
      {"first bytes only", 3, 2, kIosOk, "33"},
      {"hole", 2, 8, kIosOk, std::string(8, '\0')},
      {"past the end", 4, 8, kIosEnd, ""},
      {"far past the end", 1000000, 8, kIosEnd, ""},
      {"record 0", 0, 8, kIosRecordOutOfRange, ""},
      {"negative record", -7, 8, kIosRecordOutOfRange, ""},
      {"offset past 2^63", INT64_MAX, 8, kIosRecordOutOfRange, ""},
      {"more than RECL", 1, 9, kIosInputTooMuchData, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::byte> buf(c.length);
    ASSERT_EQ(read_direct(30, c.record, std::span<std::byte>(buf)), c.expected);
    if (c.expected == kIosOk) {
      EXPECT_EQ(to_string(buf), c.data);
    }
  }
  EXPECT_EQ(write_direct(30, 2, as_bytes("123456789")), kIosOutputOverflowsRecord);
  EXPECT_EQ(write_direct(30, 0, as_bytes("1")), kIosRecordOutOfRange);
  UnitInquiry info;
  ASSERT_EQ(write_direct(30, 5, as_bytes("55555555")), kIosOk);
  ASSERT_EQ(inquire_unit(30, info), kIosOk);
  // The next record is one past the last one transferred, whatever the order of the calls.
  EXPECT_EQ(info.next_record, 6);
  ASSERT_EQ(close_unit(30), kIosOk);
  // Records 2 and 4 are holes of zeros. The refused 9-byte write to record 2 must have left no
  // trace.
  EXPECT_EQ(slurp("d.bin"), std::string("111\0\0\0\0\0", 8) + std::string(8, '\0') + "33333333" + std::string(8, '\0') + "55555555");
}

// The file has 12 bytes, so record 2 has 4 of its 8. Only two are asked for and they are present,
// yet the read gives kIosEnd: an unformatted record counts only when it is there in full.
TEST_F(FortioUnits, ARecordCutByTheEndOfTheFileIsPastTheEnd) {
  spit("cut.bin", "12345678abcd");
  ASSERT_EQ(open_unit(30, path("cut.bin"), opts(OpenStatus::kOld, Form::kUnformatted, Access::kDirect, 8, true)), kIosOk);
  std::array<std::byte, 2> two{};
  ASSERT_EQ(read_direct(30, 1, std::span<std::byte>(two)), kIosOk);
  EXPECT_EQ(read_direct(30, 2, std::span<std::byte>(two)), kIosEnd);
}

// Records made zero in one call leave the same file as zeros written record
// by record: past the end of the file, across it, inside it (over older
// bytes), and right after buffered writes that are still waiting.
TEST_F(FortioUnits, ZeroedRecordsEqualZerosWrittenOneByOne) {
  constexpr int64_t kRecl = 4096;
  struct Case {
    const char* what;
    int64_t written;  // records 1..written hold a pattern first
    int64_t first, count;
    bool flushed;  // the pattern flushed before the call
  } cases[] = {
      {"past the end", 3, 4, 5, true},        {"beyond a hole", 3, 9, 2, true},
      {"across the end", 6, 4, 7, true},      {"inside the file", 8, 2, 3, true},
      {"after buffered writes", 5, 6, 4, false}, {"over buffered writes", 5, 2, 6, false},
      {"an empty file", 0, 1, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same case runs twice into two files, first with plain zero records and then with the
    // single call; comparing the files avoids working out the expected bytes by hand. For the case
    // across the end, records 4 to 10 are cleared: 4 to 6 hold old data and 7 to 10 are new.
    for (const bool one_by_one : {true, false}) {
      const std::string name = one_by_one ? "one.bin" : "all.bin";
      open_with_records(name, kRecl, c.written, c.flushed);
      // The assertions in the helper end only the helper, so the test has to stop here itself.
      if (HasFatalFailure()) return;
      if (one_by_one) {
        const std::string zero(kRecl, '\0');
        for (int64_t r = c.first; r < c.first + c.count; ++r) ASSERT_EQ(write_direct(30, r, as_bytes(zero)), kIosOk);
      } else {
        ASSERT_EQ(zero_direct(30, c.first, c.count), kIosOk);
      }
      // The unit reads what the call made, and writes on after it.
      std::vector<std::byte> buf(kRecl);
      ASSERT_EQ(read_direct(30, c.first + c.count - 1, std::span<std::byte>(buf)), kIosOk);
      EXPECT_EQ(to_string(buf), std::string(kRecl, '\0'));
      // Writing the record right behind the zeros shows that the unit's idea of the file's end and
      // its buffer are still right after the call.
      ASSERT_EQ(write_direct(30, c.first + c.count, as_bytes(pattern(kRecl, 99))), kIosOk);
      ASSERT_EQ(close_unit(30), kIosOk);
    }
    EXPECT_EQ(slurp("all.bin"), slurp("one.bin"));
    // Space reserved ahead of the file's growth is given back at its close.
    struct stat st {};
    ASSERT_EQ(::stat(path("all.bin").c_str(), &st), 0);
    // st_blocks counts units of 512 bytes whatever the block size of the file system. The 65536
    // bytes of slack allow for rounding and bookkeeping, while space still reserved beyond that
    // would fail the check.
    EXPECT_LE(static_cast<int64_t>(st.st_blocks) * 512, static_cast<int64_t>(st.st_size) + 65536);
  }
}

// Records written at once as a run leave the same file as the records
// written one by one: past the end, over older records, right after
// buffered writes still waiting and over them; a length that is not whole
// records is refused and writes nothing.
TEST_F(FortioUnits, ARunOfRecordsEqualsItsRecordsWrittenOneByOne) {
  constexpr int64_t kRecl = 4096;
  struct Case {
    const char* what;
    int64_t written;  // records 1..written hold a pattern first
    int64_t first, count;
    bool flushed;
  } cases[] = {
      {"past the end", 3, 4, 3, true},       {"beyond a hole", 2, 6, 2, true},
      {"over older records", 6, 2, 3, true}, {"after buffered writes", 4, 5, 2, false},
      {"over buffered writes", 5, 3, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string run;
    // Record R of the run has seed 100 + R, away from the seeds of the older records, so old data
    // left in place cannot pass for new.
    for (int64_t r = 0; r < c.count; ++r) run += pattern(kRecl, static_cast<unsigned>(100 + r));
    for (const bool one_by_one : {true, false}) {
      const std::string name = one_by_one ? "one.bin" : "run.bin";
      open_with_records(name, kRecl, c.written, c.flushed);
      if (HasFatalFailure()) return;
      if (one_by_one) {
        for (int64_t r = 0; r < c.count; ++r)
          ASSERT_EQ(write_direct(30, c.first + r, as_bytes(run.substr(r * kRecl, kRecl))), kIosOk);
      } else {
        ASSERT_EQ(write_direct_run(30, c.first, as_bytes(run)), kIosOk);
      }
      // The unit reads what the run wrote and goes on after it.
      std::vector<std::byte> buf(kRecl);
      // The second record of the run lies inside it, not at its edge, and has seed 101. Having
      // read record first + 1, the unit must name first + 2 as the next; this needs every case to
      // have at least two records.
      ASSERT_EQ(read_direct(30, c.first + 1, std::span<std::byte>(buf)), kIosOk);
      EXPECT_EQ(to_string(buf), pattern(kRecl, 101));
      UnitInquiry info;
      ASSERT_EQ(inquire_unit(30, info), kIosOk);
      EXPECT_EQ(info.next_record, c.first + 2);
      ASSERT_EQ(close_unit(30), kIosOk);
    }
    EXPECT_EQ(slurp("run.bin"), slurp("one.bin"));
  }
  ASSERT_EQ(open_unit(30, path("bad.bin"), opts(OpenStatus::kNew, Form::kUnformatted, Access::kDirect, kRecl)), kIosOk);
  // One byte more than a record and an empty run are both refused as not being whole records, and
  // record 0 as out of range. The file must stay empty, so the length is checked before anything
  // is written.
  EXPECT_EQ(write_direct_run(30, 1, as_bytes(pattern(kRecl + 1, 1))), kIosOutputOverflowsRecord);
  EXPECT_EQ(write_direct_run(30, 1, as_bytes(std::string())), kIosOutputOverflowsRecord);
  EXPECT_EQ(write_direct_run(30, 0, as_bytes(pattern(kRecl, 1))), kIosRecordOutOfRange);
  ASSERT_EQ(close_unit(30), kIosOk);
  EXPECT_EQ(slurp("bad.bin"), "");
}

// A disc that is full when records are made zero past the end of the file
// reports it; the file keeps what it held.
TEST_F(FortioUnits, ZeroedRecordsOnAFullDiscReportIt) {
  ASSERT_EQ(open_unit(30, path("z.bin"), opts(OpenStatus::kNew, Form::kUnformatted, Access::kDirect, 4096)), kIosOk);
  ASSERT_EQ(write_direct(30, 1, as_bytes(pattern(4096, 7))), kIosOk);
  // Record 1 has to be on disk before the failure is switched on; otherwise it would still be
  // waiting and could be lost to the same failure.
  ASSERT_EQ(flush_unit(30), kIosOk);
  inject_write_failure(0, ENOSPC);
  EXPECT_EQ(zero_direct(30, 2, 10), kIosNoSpace);
  // The calls below are to run with no failure injected, above all the close, which must succeed.
  inject_write_failure(0, 0, 0);
  EXPECT_EQ(zero_direct(30, 0, 1), kIosRecordOutOfRange);
  ASSERT_EQ(close_unit(30), kIosOk);
  // Neither the failed call nor the close may have made the file longer than its one record.
  EXPECT_EQ(slurp("z.bin"), pattern(4096, 7));
  ASSERT_EQ(open_unit(31, path("f.txt"), opts(OpenStatus::kNew)), kIosOk);
  EXPECT_EQ(zero_direct(31, 1, 1), kIosMixedAccess);
  ASSERT_EQ(close_unit(31), kIosOk);
}

// A write that fails keeps the system's reason for its status, for the
// report of that status; a later failure with another status replaces it,
// and a status that did not come from that failure has none.
TEST_F(FortioUnits, AFailedWriteKeepsTheSystemsReasonForItsStatus) {
  ASSERT_EQ(open_unit(30, path("r.bin"), opts(OpenStatus::kNew, Form::kUnformatted, Access::kDirect, 4096)), kIosOk);
  struct Case {
    int error, ios;
  } cases[] = {{EIO, kIosWriteError}, {EFBIG, kIosWriteError}, {ENOSPC, kIosNoSpace}};
  // The order matters: EIO and EFBIG share the status kIosWriteError, so the second round passes
  // only if the newer reason replaces the older one. ENOSPC then has a status of its own.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // The record waits in the unit's buffer: its write fails at the flush.
    ASSERT_EQ(write_direct(30, 1, as_bytes(pattern(4096, 3))), kIosOk);
    inject_write_failure(0, c.error);
    EXPECT_EQ(flush_unit(30), c.ios);
    inject_write_failure(0, 0, 0);
    EXPECT_EQ(system_error_of(c.ios), c.error);
    // The last failure was a write, so asking about a read error must give 0 and not the reason of
    // an unrelated status.
    EXPECT_EQ(system_error_of(kIosReadError), 0);
  }
  EXPECT_EQ(system_error_of(0), 0);
  ASSERT_EQ(close_unit(30), kIosOk);
}

// A write cut short by a file-size limit grows the file by part of its
// data: records made zero over that part afterwards read as zeros, at the
// limit and across it, and the file holds nothing else. Each case runs in
// a child process of its own, whose limit it may lower and raise again.
TEST_F(FortioUnits, RecordsMadeZeroOverAWriteCutShortReadAsZeros) {
  constexpr int64_t kRecl = 4096;
  struct Case {
    const char* what;
    int64_t records;  // written at once, records 1..records
    off_t limit;      // the file-size limit while they are written
    int64_t first, count;  // then made zero
  } cases[] = {
      {"cut inside a record", 3, kRecl + kRecl / 2, 1, 3},
      {"cut at a record's end", 4, 2 * kRecl, 2, 3},
      {"zeros past the cut only", 3, kRecl + 100, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = path("cut.bin");
    // The child opens the file with NEW, so what the previous case left has to go first.
    std::filesystem::remove(name);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child reports by exit code, one number for each step, because a failed test assertion in
    // it would not reach the parent. It leaves by _exit so that output buffers copied by the fork
    // are not written twice. SIGXFSZ is ignored since its default action would kill the process;
    // the write then fails with an error instead.
    if (pid == 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      rlimit old{};
      if (getrlimit(RLIMIT_FSIZE, &old) != 0) _exit(10);
      rlimit low = old;
      // Only the soft limit is lowered. The hard limit stays, so the child may raise the soft one
      // again without privileges.
      low.rlim_cur = static_cast<rlim_t>(c.limit);
      if (setrlimit(RLIMIT_FSIZE, &low) != 0) _exit(11);
      if (open_unit(30, name, opts(OpenStatus::kNew, Form::kUnformatted, Access::kDirect, kRecl)) != kIosOk) _exit(12);
      // These writes are expected to succeed because the records wait in the buffer; the limit is
      // felt at the flush.
      for (int64_t r = 1; r <= c.records; ++r)
        if (write_direct(30, r, as_bytes(pattern(kRecl, static_cast<unsigned>(r)))) != kIosOk) _exit(13);
      if (flush_unit(30) == kIosOk) _exit(14);  // the limit cut the write
      if (setrlimit(RLIMIT_FSIZE, &old) != 0) _exit(15);
      if (zero_direct(30, c.first, c.count) != kIosOk) _exit(16);
      std::vector<std::byte> buf(kRecl);
      for (int64_t r = c.first; r < c.first + c.count; ++r) {
        if (read_direct(30, r, std::span<std::byte>(buf)) != kIosOk) _exit(17);
        for (const std::byte b : buf)
          if (b != std::byte{0}) _exit(18);
      }
      _exit(close_unit(30) == kIosOk ? 0 : 19);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A child ended by a signal has no exit code, so this is checked before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // The records before the zeroed ones keep what the cut write put there
    // (up to the limit; a hole after it reads as zeros).
    const std::string got = slurp("cut.bin");
    // The file ends with the last zeroed record: for records 2 to 4 that is 4 * 4096 = 16384
    // bytes.
    ASSERT_EQ(got.size(), static_cast<size_t>((c.first + c.count - 1) * kRecl));
    std::string before;
    for (int64_t r = 1; r < c.first; ++r) before += pattern(kRecl, static_cast<unsigned>(r));
    if (before.size() > static_cast<size_t>(c.limit)) std::fill(before.begin() + c.limit, before.end(), '\0');
    EXPECT_EQ(got.substr(0, before.size()), before);
    EXPECT_EQ(got.substr((c.first - 1) * kRecl), std::string(c.count * kRecl, '\0'));
  }
}

TEST_F(FortioUnits, DirectAccessRereadsWhatWasJustWritten) {
  // Buffered writes and reads of neighbouring records must stay coherent.
  ASSERT_EQ(open_unit(30, path("d.bin"), opts(OpenStatus::kNew, Form::kUnformatted, Access::kDirect, 4096)), kIosOk);
  // The 100 records make 409600 bytes, so the reads below meet both data already in the file and
  // data that may still be in the buffer.
  for (int64_t r = 1; r <= 100; ++r) ASSERT_EQ(write_direct(30, r, as_bytes(pattern(4096, static_cast<unsigned>(r)))), kIosOk);
  std::vector<std::byte> buf(4096);
  ASSERT_EQ(read_direct(30, 50, std::span<std::byte>(buf)), kIosOk);
  EXPECT_EQ(to_string(buf), pattern(4096, 50));
  // Reading record 50 may have brought its neighbours into memory as well. The new record 51 must
  // replace such a copy, and record 52 must still read as it was.
  ASSERT_EQ(write_direct(30, 51, as_bytes(pattern(4096, 1051))), kIosOk);
  ASSERT_EQ(read_direct(30, 51, std::span<std::byte>(buf)), kIosOk);
  EXPECT_EQ(to_string(buf), pattern(4096, 1051));
  ASSERT_EQ(read_direct(30, 52, std::span<std::byte>(buf)), kIosOk);
  EXPECT_EQ(to_string(buf), pattern(4096, 52));
  ASSERT_EQ(write_direct(30, 101, as_bytes(pattern(100, 101))), kIosOk);
  ASSERT_EQ(read_direct(30, 101, std::span<std::byte>(buf)), kIosOk);
  EXPECT_EQ(to_string(buf), pattern(100, 101) + std::string(3996, '\0'));
  // A large record goes straight through.
  ASSERT_EQ(close_unit(30), kIosOk);
  ASSERT_EQ(open_unit(30, path("big.bin"), opts(OpenStatus::kNew, Form::kUnformatted, Access::kDirect, 65536)), kIosOk);
  // Record 1 is skipped, so the file starts with a hole of 65536 bytes, which must read as zeros
  // also for records of this size.
  ASSERT_EQ(write_direct(30, 2, as_bytes(pattern(65536, 2))), kIosOk);
  std::vector<std::byte> big(65536);
  ASSERT_EQ(read_direct(30, 2, std::span<std::byte>(big)), kIosOk);
  EXPECT_EQ(to_string(big), pattern(65536, 2));
  ASSERT_EQ(read_direct(30, 1, std::span<std::byte>(big)), kIosOk);
  EXPECT_EQ(to_string(big), std::string(65536, '\0'));
}

TEST_F(FortioUnits, DirectAccessInAnyOrderAgreesWithAModel) {
  // Reads in order are read ahead, reads out of order are read alone; mixed
  // with writes, every read must return what was last written.
  constexpr int64_t kRecords = 64;
  constexpr size_t kLength = 512;
  ASSERT_EQ(open_unit(30, path("m.bin"), opts(OpenStatus::kNew, Form::kUnformatted, Access::kDirect, kLength)), kIosOk);
  // One spare element lets the index be the record number, as records count from 1.
  std::vector<std::string> model(kRecords + 1);
  for (int64_t r = 1; r <= kRecords; ++r) {
    model[r] = pattern(kLength, static_cast<unsigned>(r));
    ASSERT_EQ(write_direct(30, r, as_bytes(model[r])), kIosOk);
  }
  // The fixed start value makes the 3000 steps the same in each run, so the step number in a
  // failure message is enough to find the place again.
  unsigned state = 12345;
  auto next = [&state] { return state = state * 1103515245u + 12345u, (state >> 16) & 0x7fff; };
  int64_t record = 1;
  std::vector<std::byte> buf(kLength);
  for (int step = 0; step < 3000; ++step) {
    const unsigned pick = next() % 10;
    // Six picks out of ten go on to the following record, with 64 leading back to 1, so runs in
    // order form and break up again. The other four jump to any record, and one of them, 9,
    // writes.
    record = pick < 6 ? record % kRecords + 1 : static_cast<int64_t>(next() % kRecords) + 1;
    if (pick == 9) {
      // Seeds from 1000 up differ from the 1 to 64 used at the start and from each other, so an
      // outdated copy cannot look like the current contents.
      model[record] = pattern(kLength, static_cast<unsigned>(1000 + step));
      ASSERT_EQ(write_direct(30, record, as_bytes(model[record])), kIosOk) << step;
    } else {
      ASSERT_EQ(read_direct(30, record, std::span<std::byte>(buf)), kIosOk) << step;
      ASSERT_EQ(to_string(buf), model[record]) << "step " << step << ", record " << record;
    }
  }
  ASSERT_EQ(close_unit(30), kIosOk);
}

// A record takes RECL + 1 bytes on disk: the text filled up with blanks, then a line end. With
// RECL 5, record 2 starts at byte 6.
TEST_F(FortioUnits, FormattedDirectAccessRecordsAreLines) {
  ASSERT_EQ(open_unit(30, path("d.txt"), opts(OpenStatus::kNew, Form::kFormatted, Access::kDirect, 5)), kIosOk);
  ASSERT_EQ(write_direct(30, 2, std::string_view("ab")), kIosOk);
  ASSERT_EQ(write_direct(30, 3, std::string_view("12345")), kIosOk);
  EXPECT_EQ(write_direct(30, 3, std::string_view("123456")), kIosOutputOverflowsRecord);
  std::string text;
  ASSERT_EQ(read_direct(30, 1, text), kIosOk);
  // A hole holds zero bytes on disk, as the comparison with the file below shows, but is read as
  // blanks.
  EXPECT_EQ(text, "     ");  // never written
  ASSERT_EQ(read_direct(30, 2, text), kIosOk);
  EXPECT_EQ(text, "ab   ");
  EXPECT_EQ(read_direct(30, 4, text), kIosEnd);
  std::vector<std::byte> bytes(5);
  EXPECT_EQ(read_direct(30, 2, std::span<std::byte>(bytes)), kIosRecordTypeMismatch);
  EXPECT_EQ(write_direct(30, 2, as_bytes("x")), kIosRecordTypeMismatch);
  ASSERT_EQ(close_unit(30), kIosOk);
  EXPECT_EQ(slurp("d.txt"), std::string(6, '\0') + "ab   \n12345\n");
  // A last record without its line end still reads.
  spit("e.txt", "aaaaa\nbbbbb");
  // The second record has its five characters but lacks the sixth byte, the line end. That is
  // enough for it to count, unlike an unformatted record cut short.
  ASSERT_EQ(open_unit(30, path("e.txt"), opts(OpenStatus::kOld, Form::kFormatted, Access::kDirect, 5)), kIosOk);
  ASSERT_EQ(read_direct(30, 2, text), kIosOk);
  EXPECT_EQ(text, "bbbbb");
}

// Both functions start at the given record and move on by one with each success. The source begins
// at 3 although the sink has already reached 5, so each keeps its own place. It ends at record 5,
// because the refused text was not written.
TEST_F(FortioUnits, DirectSinkAndSourceWalkTheRecords) {
  ASSERT_EQ(open_unit(30, path("d.txt"), opts(OpenStatus::kNew, Form::kFormatted, Access::kDirect, 4)), kIosOk);
  RecordSink out = direct_sink(30, 3);
  ASSERT_EQ(out("c"), kIosOk);
  ASSERT_EQ(out("d"), kIosOk);
  EXPECT_EQ(out("too long"), kIosOutputOverflowsRecord);
  RecordSource in = direct_source(30, 3);
  std::string r;
  ASSERT_EQ(in(r), kIosOk);
  EXPECT_EQ(r, "c   ");
  ASSERT_EQ(in(r), kIosOk);
  EXPECT_EQ(r, "d   ");
  EXPECT_EQ(in(r), kIosEnd);
}

TEST_F(FortioUnits, DirectAccessBeyondRecordTwoToTheThirtyOne) {
  // The record number no longer fits in 32 bits, nor does the byte offset (far - 1) * 16. The file
  // system must support files with holes, or the test would really need that much space.
  const int64_t far = (int64_t{1} << 31) + 12345;  // offset about 32 GiB: a sparse file
  ASSERT_EQ(open_unit(30, path("sparse.bin"), opts(OpenStatus::kNew, Form::kUnformatted, Access::kDirect, 16)), kIosOk);
  ASSERT_EQ(write_direct(30, far, as_bytes("far away record!")), kIosOk);
  ASSERT_EQ(write_direct(30, 1, as_bytes("near")), kIosOk);
  std::vector<std::byte> buf(16);
  ASSERT_EQ(read_direct(30, far, std::span<std::byte>(buf)), kIosOk);
  EXPECT_EQ(to_string(buf), "far away record!");
  ASSERT_EQ(read_direct(30, far - 1, std::span<std::byte>(buf)), kIosOk);
  EXPECT_EQ(to_string(buf), std::string(16, '\0'));
  EXPECT_EQ(read_direct(30, far + 1, std::span<std::byte>(buf)), kIosEnd);
  ASSERT_EQ(close_unit(30), kIosOk);
  // Writing record 1 after the far one must not shorten the file: direct writes do not truncate as
  // sequential ones do.
  EXPECT_EQ(static_cast<int64_t>(fs::file_size(path("sparse.bin"))), far * 16);
  ASSERT_EQ(open_unit(30, path("sparse.bin"), opts(OpenStatus::kOld, Form::kUnformatted, Access::kDirect, 16, true)), kIosOk);
  ASSERT_EQ(read_direct(30, far, std::span<std::byte>(buf)), kIosOk);
  EXPECT_EQ(to_string(buf), "far away record!");
}

// --- Read-only units --------------------------------------------------------

TEST_F(FortioUnits, ReadOnlyUnitsRefuseWrites) {
  spit("f.txt", "line\n");
  spit("u.bin", framed("rec"));
  spit("d.bin", "12345678");
  struct Case {
    const char* what;
    std::string name;
    OpenOptions options;
  };
  const Case cases[] = {
      {"formatted", path("f.txt"), opts(OpenStatus::kOld, Form::kFormatted, Access::kSequential, 0, true)},
      {"unformatted", path("u.bin"), opts(OpenStatus::kOld, Form::kUnformatted, Access::kSequential, 0, true)},
      {"unknown, append", path("u.bin"), opts(OpenStatus::kUnknown, Form::kUnformatted, Access::kAppend, 0, true)},
      {"direct", path("d.bin"), opts(OpenStatus::kOld, Form::kUnformatted, Access::kDirect, 8, true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(open_unit(12, c.name, c.options), kIosOk);
    UnitInquiry info;
    ASSERT_EQ(inquire_unit(12, info), kIosOk);
    EXPECT_TRUE(info.read_only);
    // For text on an unformatted unit the wrong form is reported before the missing right to
    // write, so kIosWriteReadOnly is seen only where the form fits.
    EXPECT_EQ(write_record(12, std::string_view("x")), c.options.form == Form::kFormatted ? kIosWriteReadOnly : kIosRecordTypeMismatch);
    if (c.options.access != Access::kDirect) {
      if (c.options.form == Form::kUnformatted) {
        EXPECT_EQ(write_record(12, as_bytes("x")), kIosWriteReadOnly);
      }
      // ENDFILE would cut the file, so it counts as a write and is refused as well. Direct units
      // are left out here because they refuse it for their access.
      EXPECT_EQ(endfile_unit(12), kIosWriteReadOnly);
    } else {
      EXPECT_EQ(write_direct(12, 1, as_bytes("x")), kIosWriteReadOnly);
    }
    ASSERT_EQ(close_unit(12), kIosOk);
  }
  EXPECT_EQ(slurp("f.txt"), "line\n");
  EXPECT_EQ(slurp("u.bin"), framed("rec"));
  EXPECT_EQ(slurp("d.bin"), "12345678");
}

// Permission checks need an ordinary user: as root the test drops to
// "nobody" in a child process.
int in_child_as_unprivileged(const std::function<int()>& body) {
  // Output still in stdio buffers would be copied into the child by the fork, so it is written out
  // first.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    // The group is changed before the user, because after giving up root the process may no longer
    // change its group.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(250);
    // An exit code keeps only the low 8 bits, so a caller that returns a status has to compare it
    // with that status modulo 256. Results must also stay clear of 250, a failed change of user,
    // and 255, a child that did not exit normally.
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

TEST_F(FortioUnits, PermissionsGiveAccessNotAllowedOrAReadOnlyUnit) {
  // mkdtemp creates the directory for its owner only, so the child could not even reach the files
  // after dropping its rights.
  fs::permissions(dir_, fs::perms::all);
  spit("locked", "secret\n");
  spit("readable", "public\n");
  // Root passes permission checks whatever the mode says, which is why the opens below run in the
  // unprivileged child.
  fs::permissions(path("locked"), fs::perms::none);
  fs::permissions(path("readable"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(in_child_as_unprivileged([&] { return open_unit(10, path("locked"), opts(OpenStatus::kOld)); }),
            kIosAccessNotAllowed % 256);
  // Without read_only a file that cannot be written is opened for reading.
  EXPECT_EQ(in_child_as_unprivileged([&] {
              if (open_unit(10, path("readable"), opts(OpenStatus::kOld)) != kIosOk) return 1;
              UnitInquiry info;
              inquire_unit(10, info);
              if (!info.read_only) return 2;
              std::string line;
              if (read_record(10, line) != kIosOk || line != "public") return 3;
              if (write_record(10, std::string_view("x")) != kIosWriteReadOnly) return 4;
              return 0;
            }),
            0);
  EXPECT_EQ(slurp("readable"), "public\n");
}

// --- Operating-system errors ------------------------------------------------

TEST_F(FortioUnits, NoSpaceIsReportedWhenTheBufferIsWritten) {
  // Writes to /dev/full fail with ENOSPC. The first record succeeds because it only enters the
  // buffer, so the flush is the first call that can report the failure.
  ASSERT_EQ(open_unit(10, "/dev/full", opts(OpenStatus::kOld)), kIosOk);
  EXPECT_EQ(write_record(10, std::string_view("buffered")), kIosOk);
  EXPECT_EQ(flush_unit(10), kIosNoSpace);
  EXPECT_EQ(write_record(10, std::string(100000, 'x')), kIosNoSpace);  // straight through
  // A failed write does not block the unit: the next small record is accepted into the buffer
  // again.
  EXPECT_EQ(write_record(10, std::string_view("again")), kIosOk);
  // The close has to write the waiting record and reports that this failed, but it still
  // disconnects the unit. A caller must not try to close it again to clear the error.
  EXPECT_EQ(close_unit(10), kIosNoSpace);
  UnitInquiry info;
  ASSERT_EQ(inquire_unit(10, info), kIosOk);
  EXPECT_FALSE(info.opened);
}

// Sequential writing and reading work on the device, while the three positioning calls each return
// their own status. Direct access depends on positions throughout, so it is already refused at the
// open.
TEST_F(FortioUnits, FilesThatCannotSeekWorkInOrderOnly) {
  ASSERT_EQ(open_unit(10, "/dev/null", opts(OpenStatus::kOld)), kIosOk);
  EXPECT_EQ(write_record(10, std::string_view("into nothing")), kIosOk);
  EXPECT_EQ(rewind_unit(10), kIosInvalidArgument);
  EXPECT_EQ(backspace_unit(10), kIosBackspaceError);
  EXPECT_EQ(endfile_unit(10), kIosEndfileError);
  std::string line;
  EXPECT_EQ(read_record(10, line), kIosEnd);
  ASSERT_EQ(close_unit(10), kIosOk);
  EXPECT_EQ(open_unit(10, "/dev/null", opts(OpenStatus::kOld, Form::kUnformatted, Access::kDirect, 8)), kIosOpenFailure);
}

TEST_F(FortioUnits, ReadFailureIsAReadError) {
  // Reading the process's own memory at address 0 fails with EIO.
  ASSERT_EQ(open_unit(10, "/proc/self/mem", opts(OpenStatus::kOld, Form::kFormatted, Access::kSequential, 0, true)), kIosOk);
  std::string line;
  EXPECT_EQ(read_record(10, line), kIosReadError);
  ASSERT_EQ(close_unit(10), kIosOk);
  // The unformatted read reports the failure as kIosReadError too, and not as a damaged record,
  // which a marker that could not be read might suggest.
  ASSERT_EQ(open_unit(10, "/proc/self/mem", opts(OpenStatus::kOld, Form::kUnformatted, Access::kSequential, 0, true)), kIosOk);
  std::vector<std::byte> rec;
  EXPECT_EQ(read_record(10, rec), kIosReadError);
}

TEST_F(FortioUnits, TooManyOpenFiles) {
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
  int open_now = 0;
  // The count includes the descriptor the iterator itself uses, which is free again after the
  // loop.
  for (auto& e : fs::directory_iterator("/proc/self/fd")) {
    (void)e;
    ++open_now;
  }
  rlimit low = old;
  low.rlim_cur = static_cast<rlim_t>(open_now + 4);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  int status = kIosOk;
  int32_t unit = 40;
  // The unit number is raised once more after the open that fails. If unit 40 itself failed, the
  // loop would end with 41, so a value above 41 proves that at least one open succeeded.
  for (; unit < 60 && status == kIosOk; ++unit) {
    status = open_unit(unit, path("f" + std::to_string(unit)), opts(OpenStatus::kUnknown));
  }
  // Tried while the descriptors are used up, since creating a scratch file can fail for the same
  // reason and must give the same status.
  int scratch_status = open_unit(70, "", opts(OpenStatus::kScratch));
  for (int32_t u = 40; u < 60; ++u) close_unit(u);
  // Units are closed and the limit is raised before the checks, so that a failed check cannot
  // leave the rest of the program short of descriptors.
  setrlimit(RLIMIT_NOFILE, &old);
  EXPECT_EQ(status, kIosTooManyOpenFiles);
  EXPECT_EQ(scratch_status, kIosTooManyOpenFiles);
  EXPECT_GT(unit, 41);  // some opened before the limit
}

// --- Errors of use -----------------------------------------------------------

TEST_F(FortioUnits, OperationsOnUnitsThatAreNotOpenOrMisused) {
  ASSERT_EQ(open_unit(20, path("u.bin"), opts(OpenStatus::kNew, Form::kUnformatted)), kIosOk);
  ASSERT_EQ(open_unit(30, path("d.bin"), opts(OpenStatus::kNew, Form::kUnformatted, Access::kDirect, 8)), kIosOk);
  std::string line;
  std::vector<std::byte> rec;
  std::array<std::byte, 8> buf{};
  struct Case {
    const char* what;
    int got;
    int expected;
  };
  // The calls are made while the table is filled, with units 20 and 30 open throughout. A negative
  // number is reported as a bad unit and not merely as one that is not open. Closing a valid unit
  // that is not open succeeds, which is what lets the fixture close units blindly.
  const Case cases[] = {
      {"write, not open", write_record(77, std::string_view("x")), kIosNotOpen},
      {"read, not open", read_record(77, line), kIosNotOpen},
      {"unformatted read, not open", read_record(77, rec), kIosNotOpen},
      {"direct, not open", write_direct(77, 1, as_bytes("x")), kIosNotOpen},
      {"rewind, not open", rewind_unit(77), kIosNotOpen},
      {"flush, not open", flush_unit(77), kIosNotOpen},
      {"negative unit", write_record(-3, std::string_view("x")), kIosBadUnit},
      {"negative unit close", close_unit(-3), kIosBadUnit},
      {"close, not open", close_unit(77), kIosOk},
      {"formatted read on unformatted", read_record(20, line), kIosRecordTypeMismatch},
      {"sequential read on direct", read_record(30, rec), kIosMixedAccess},
      {"sequential read into items on direct", read_record_into(30, std::span<std::byte>(buf)), kIosMixedAccess},
      {"direct on sequential", read_direct(20, 1, std::span<std::byte>(buf)), kIosMixedAccess},
      {"rewind direct", rewind_unit(30), kIosMixedAccess},
      {"backspace direct", backspace_unit(30), kIosMixedAccess},
      {"endfile direct", endfile_unit(30), kIosMixedAccess},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.got, c.expected);
  }
}

// --- Scratch files and the stop hook ------------------------------------------

TEST_F(FortioUnits, ScratchFilesLiveUnderTmpdirUntilClosed) {
  // A scratch file goes away under both close statuses, so KEEP has no effect on it.
  for (CloseStatus how : {CloseStatus::kKeep, CloseStatus::kDelete}) {
    ASSERT_EQ(open_unit(10, "ignored name", opts(OpenStatus::kScratch, Form::kUnformatted)), kIosOk);
    UnitInquiry info;
    ASSERT_EQ(inquire_unit(10, info), kIosOk);
    EXPECT_TRUE(info.scratch);
    EXPECT_FALSE(info.named);
    ASSERT_EQ(scratch_files().size(), 1u);
    // The inquiry gives the real path although it reports the unit as not named. The files are
    // compared by identity, so a different spelling of the directory does not matter.
    EXPECT_TRUE(fs::equivalent(scratch_files()[0], info.name));
    ASSERT_EQ(write_record(10, as_bytes("kept for a while")), kIosOk);
    ASSERT_EQ(rewind_unit(10), kIosOk);
    EXPECT_EQ(read_unformatted(10), std::vector<std::string>{"kept for a while"});
    EXPECT_FALSE(exists("ignored name"));
    ASSERT_EQ(close_unit(10, how), kIosOk);
    EXPECT_TRUE(scratch_files().empty());
  }
}

TEST_F(FortioUnits, CloseWithDeleteRemovesTheFile) {
  ASSERT_EQ(open_unit(10, path("gone.txt"), opts(OpenStatus::kNew)), kIosOk);
  ASSERT_EQ(write_record(10, std::string_view("x")), kIosOk);
  ASSERT_EQ(close_unit(10, CloseStatus::kDelete), kIosOk);
  EXPECT_FALSE(exists("gone.txt"));
  ASSERT_EQ(open_unit(10, path("kept.txt"), opts(OpenStatus::kNew)), kIosOk);
  // Nothing was written, but the open with NEW already created the file, so KEEP leaves an empty
  // one.
  ASSERT_EQ(close_unit(10, CloseStatus::kKeep), kIosOk);
  EXPECT_TRUE(exists("kept.txt"));
}

TEST_F(FortioUnits, StopHooksFlushAndCloseEveryUnit) {
  ASSERT_EQ(open_unit(10, path("a.txt"), opts(OpenStatus::kNew)), kIosOk);
  ASSERT_EQ(write_record(10, std::string_view("buffered line")), kIosOk);
  ASSERT_EQ(open_unit(11, path("b.bin"), opts(OpenStatus::kNew, Form::kUnformatted)), kIosOk);
  ASSERT_EQ(write_record(11, as_bytes("rec")), kIosOk);
  ASSERT_EQ(open_unit(12, "", opts(OpenStatus::kScratch)), kIosOk);
  ASSERT_EQ(scratch_files().size(), 1u);
  // Shows that the line is still in the buffer; without this check the comparison after the hooks
  // would not prove that they wrote it.
  EXPECT_EQ(slurp("a.txt"), "");  // nothing written yet
  platform::sys::run_stop_hooks();
  EXPECT_EQ(slurp("a.txt"), "buffered line\n");
  EXPECT_EQ(slurp("b.bin"), framed("rec"));
  EXPECT_TRUE(scratch_files().empty());
  // The console units are closed by the hooks as well, not just the units the test opened itself.
  for (int32_t u : {5, 6, 10, 11, 12}) {
    UnitInquiry info;
    ASSERT_EQ(inquire_unit(u, info), kIosOk);
    EXPECT_FALSE(info.opened) << u;
  }
}

TEST_F(FortioUnits, StopThroughTheHandlerClosesUnits) {
  ASSERT_EQ(open_unit(10, path("a.txt"), opts(OpenStatus::kNew)), kIosOk);
  ASSERT_EQ(write_record(10, std::string_view("before the stop")), kIosOk);
  // The default handler ends the process: do it in a child and look at the
  // file it leaves.
  std::fflush(nullptr);
  pid_t pid = fork();
  // The child holds a copy of the unit and of its buffered line, and stop() has to write that copy
  // before the process ends.
  if (pid == 0) platform::sys::stop(3);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  // The parent's unit 10 still has the same line in its own buffer, so the file must be read
  // before the parent flushes or closes that unit.
  EXPECT_EQ(slurp("a.txt"), "before the stop\n");
}

// --- Inquiry ------------------------------------------------------------------

TEST_F(FortioUnits, InquireByUnit) {
  UnitInquiry info;
  // A number that can never be a unit does not exist, whereas 44 exists without being connected. A
  // unit that is not open reports -1 as its number.
  EXPECT_EQ(inquire_unit(-1, info), kIosBadUnit);
  EXPECT_FALSE(info.exists);
  ASSERT_EQ(inquire_unit(44, info), kIosOk);
  EXPECT_TRUE(info.exists);
  EXPECT_FALSE(info.opened);
  EXPECT_EQ(info.number, -1);
  ASSERT_EQ(open_unit(44, path("d.bin"), opts(OpenStatus::kNew, Form::kUnformatted, Access::kDirect, 512)), kIosOk);
  ASSERT_EQ(inquire_unit(44, info), kIosOk);
  EXPECT_TRUE(info.opened);
  EXPECT_EQ(info.number, 44);
  EXPECT_TRUE(info.named);
  EXPECT_EQ(info.name, path("d.bin"));
  EXPECT_EQ(info.form, Form::kUnformatted);
  EXPECT_EQ(info.access, Access::kDirect);
  EXPECT_EQ(info.recl, 512);
  EXPECT_FALSE(info.read_only);
  EXPECT_FALSE(info.scratch);
  // The largest number is a valid unit. It lies beyond the range that TearDown closes, so the test
  // closes it itself.
  ASSERT_EQ(open_unit(INT32_MAX, path("max.txt"), opts(OpenStatus::kNew)), kIosOk);
  ASSERT_EQ(inquire_unit(INT32_MAX, info), kIosOk);
  EXPECT_EQ(info.number, INT32_MAX);
  EXPECT_EQ(close_unit(INT32_MAX), kIosOk);
}

TEST_F(FortioUnits, InquireByFile) {
  spit("here.txt", "x");
  struct Case {
    const char* what;
    std::string name;
    bool exists;
    bool opened;
    int32_t number;
  };
  ASSERT_EQ(open_unit(15, path("here.txt"), opts(OpenStatus::kOld)), kIosOk);
  ASSERT_EQ(open_unit(16, path("doomed.txt"), opts(OpenStatus::kNew)), kIosOk);
  // The unit keeps the removed file open, but its name now leads to nothing. The inquiry has to
  // answer exists false and opened true at the same time, so the unit must be found by its name,
  // as no file is left to compare with.
  fs::remove(path("doomed.txt"));
  spit("other.txt", "y");
  const Case cases[] = {
      {"missing", path("nothing.txt"), false, false, -1},
      {"exists, not open", path("other.txt"), true, false, -1},
      {"open", path("here.txt"), true, true, 15},
      {"open, trailing blanks", path("here.txt") + "  ", true, true, 15},
      {"open, another spelling", (dir_ / "." / "here.txt").string(), true, true, 15},
      {"open, removed meanwhile", path("doomed.txt"), false, true, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileInquiry info;
    // A missing file is an answer and not an error, so kIosOk is expected in each row; only a name
    // that is blank throughout is refused.
    ASSERT_EQ(inquire_file(c.name, info), kIosOk);
    EXPECT_EQ(info.exists, c.exists);
    EXPECT_EQ(info.opened, c.opened);
    EXPECT_EQ(info.number, c.number);
  }
  FileInquiry info;
  EXPECT_EQ(inquire_file("   ", info), kIosFileNameError);
}

// --- Sink and source ----------------------------------------------------------

TEST_F(FortioUnits, SinkAndSourceCarryFormattedRecords) {
  ASSERT_EQ(open_unit(10, path("s.txt"), opts(OpenStatus::kNew)), kIosOk);
  // The sink adds each text as the next record of the unit and keeps to the unit's position, so a
  // rewind of the unit is enough before the source reads the same records.
  RecordSink out = sink(10);
  ASSERT_EQ(out("first"), kIosOk);
  ASSERT_EQ(out(""), kIosOk);
  ASSERT_EQ(out("third"), kIosOk);
  ASSERT_EQ(rewind_unit(10), kIosOk);
  RecordSource in = source(10);
  std::string r;
  Lines got;
  int st;
  while ((st = in(r)) == kIosOk) got.push_back(r);
  EXPECT_EQ(st, kIosEnd);
  EXPECT_EQ(got, (Lines{"first", "", "third"}));
  // Making a sink for a unit that is not open is allowed; the error comes with the first record
  // sent through it.
  EXPECT_EQ(sink(99)("x"), kIosNotOpen);
}

}  // namespace
}  // namespace platform::fortio
