// Direct-access interface files of any content: the head walk, the byte-order
// check and value reads must never crash, hang or write the input file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "festore/params/params.h"
#include "festore/store/store.h"
#include "platform/fortio/units.h"

namespace {

std::string& fileName() {
  static std::string name = [] {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir != nullptr ? dir : "/tmp") + "/fuzz_festore_" + std::to_string(getpid()) + ".kvn";
  }();
  return name;
}

void startOnce() {
  static bool started = false;
  if (started) return;
  started = true;
  base::MSGICK(0);
  platform::fortio::OpenOptions o;
  o.status = platform::fortio::OpenStatus::kUnknown;
  platform::fortio::open_unit(99, "/dev/null", o);
  auto& p = festore::dhsParameters();
  p.IW = 99;
  p.IPSWCD() = p.IPSWMD() = p.IPSWAL() = p.IPSWSA() = -1;
  p.LENGT = 6000;  // a small pool: error reports list its chains
  festore::set_print_page_writer([](std::string_view) {});
  int64_t nsf = 0, nwr = 64;
  std::vector<int64_t> mnwsr, msfu;
  const int64_t mnws[2] = {1, 1}, mcdfu[2] = {10, 11}, mmdfu[2] = {12, 13};
  festore::OPEN00(30, 2, nsf, nwr, mnwsr, mnws, mcdfu, mmdfu, msfu);
  festore::MACL02(1);
  festore::MACL02(2);
  if (p.IERR != 0) std::abort();
}

std::vector<char> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  startOnce();
  auto& p = festore::dhsParameters();
  {
    std::ofstream out(fileName(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const auto before = readAll(fileName());
  for (const char* keyword : {"READ", "OLD"}) {
    p.IERR = 0;
    std::string cname = fileName(), status = keyword;
    int64_t nws = 1;
    // Let the head name an extension in file 2, as an interface file may.
    festore::MACL02(2);
    p.IERR = 0;
    festore::MAOP02(1, nws, 21, cname, status);
    if (p.IERR >= 0) {
      std::vector<float> s(100);
      std::vector<double> d(8);
      for (int64_t ipt : {int64_t{1}, int64_t{129}, int64_t{300}}) {
        int64_t q = ipt;
        festore::MARS02(1, q, 100, std::span<float>(s));
        p.IERR = 0;
        q = ipt;
        festore::MARD02(1, q, 8, std::span<double>(d));
        p.IERR = 0;
      }
    }
    festore::MACL02(1);
    p.IERR = 0;
    // An input file that was only read is never written.
    if (readAll(fileName()) != before) std::abort();
  }
  return 0;
}
