#pragma once
// Test support for the store: a scratch directory as TMPDIR and working
// directory, the print unit captured, the store started as the toolkit
// starts it, and a recording / fault-injecting block transfer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/util/util.h"
#include "festore/params/capture_test_support.h"
#include "festore/store/store_internal.h"
#include "base/util/tmpdir_test_support.h"

namespace festore::test {

struct Transfer {
  int64_t iop, ipos, nwords;
};

// Records every block transfer; can fail the Nth write or read.
struct TransferLog {
  std::vector<Transfer> calls;
  int64_t fail_write_after = -1;  // writes left before the injected failure
  int64_t fail_read_after = -1;
  int64_t fail_errno = 0;
  int64_t short_read_words = -1;  // a read moves at most this many words
  int64_t writes() const {
    int64_t n = 0;
    for (auto& c : calls) n += c.iop == 1;
    return n;
  }
};

inline TransferLog& transferLog() {
  static TransferLog log;
  return log;
}

inline void recordingTransfer(int64_t fd, int64_t iop, int64_t ipos, int64_t nwords, std::span<std::byte> buf,
                              int64_t& ierr, int64_t& ndone) {
  auto& log = transferLog();
  log.calls.push_back({iop, ipos, nwords});
  if (iop == 1 && log.fail_write_after >= 0 && log.fail_write_after-- == 0) {
    ierr = log.fail_errno;
    ndone = -1;
    return;
  }
  if (iop != 1 && log.fail_read_after >= 0 && log.fail_read_after-- == 0) {
    ierr = log.fail_errno;
    ndone = -1;
    return;
  }
  int64_t n = nwords;
  if (iop != 1 && log.short_read_words >= 0) n = std::min(n, log.short_read_words);
  base::DXRDWR(fd, iop, ipos, n, buf, ierr, ndone);
}

inline std::vector<unsigned char> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct StoreTest : ::testing::Test {
  std::string dir;
  base::testing_support::ScopedTmpdir tmpdir;  // given back when the case ends
  UnitCapture out{7};
  StoreTest() {
    char tmpl[] = "/tmp/festore_test_XXXXXX";
    dir = mkdtemp(tmpl);
    tmpdir.set(dir);
    if (chdir(dir.c_str()) != 0) ADD_FAILURE() << "chdir";
    dhsParameters().IW = 7;
  }
  ~StoreTest() override {
    set_print_page_writer({});  // a case's page writer points into that case's locals
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string path(const std::string& name) const { return dir + "/" + name; }
  // The toolkit's start: 30 control-data arrays, NMDF files on units 12...,
  // master and CD file on units 10 and 11, switches silenced.
  void start(int64_t nmdf = 3, int64_t nwr = 0, int64_t sw = -1, int64_t sector = 1) {
    auto& p = dhsParameters();
    p.IPSWCD() = p.IPSWMD() = p.IPSWAL() = p.IPSWSA() = sw;
    std::vector<int64_t> mnws(static_cast<std::size_t>(nmdf), sector), mmdfu;
    for (int64_t f = 0; f < nmdf; ++f) mmdfu.push_back(12 + f);
    int64_t nsf = 0;
    std::vector<int64_t> mnwsr, msfu;
    const int64_t mcdfu[2] = {10, 11};
    OPEN00(30, nmdf, nsf, nwr, mnwsr, mnws, mcdfu, mmdfu, msfu);
    ASSERT_EQ(p.IERR, 0) << out.text();
  }
  // Opens file F by name with KEYWORD; returns the status word.
  std::string open(int64_t f, const std::string& name, const std::string& keyword, int64_t nws = 1,
                   int64_t unit = 20) {
    if (bufferArea().desc(f, 15) != 0) MACL02(f);
    std::string cname = path(name);
    std::string status = keyword;
    MAOP02(f, nws, unit + f, cname, status);
    return status;
  }
  std::vector<std::string> lines() { return out.lines(); }
  bool printed(const std::string& text) { return out.text().find(text) != std::string::npos; }
};

}  // namespace festore::test
