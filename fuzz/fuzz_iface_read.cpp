// Results interface files of any content in the three forms: selecting,
// reading by reference, counting, walking, text cards and the toolkit's
// readers, and reading formatted and unformatted files card by card, must
// never crash, hang or read past a buffer; every damage gives a status.
// The first byte chooses the form; the rest is the file. For the direct
// access form the next two bytes give a length H: H bytes form the head
// sector (padded with zeros to its 8192 bytes) and the rest follows it, so
// that small inputs reach the data of a file.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "festore/params/params.h"
#include "iface/cards/cards.h"
#include "iface/toolkit/toolkit.h"
#include "platform/fortio/units.h"

namespace {

std::string fileName(const char* ext) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir != nullptr ? dir : "/tmp") + "/fuzz_iface_" + std::to_string(getpid()) + ext;
}

void startOnce() {
  static bool started = false;
  if (started) return;
  started = true;
  // Messages of the readers are not the fuzzer's business.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  base::MSGICK(0);
  platform::fortio::OpenOptions o;
  o.status = platform::fortio::OpenStatus::kUnknown;
  platform::fortio::open_unit(99, "/dev/null", o);
  festore::set_print_page_writer([](std::string_view) {});
  auto& p = festore::dhsParameters();
  p.LENGT = 60000;
  int32_t ncda = 10, st = 0;
  const int32_t cdu[2] = {10, 11}, mdu[1] = {12};
  iface::KVFTOL(99, -1, ncda, cdu, 1, mdu, st);
}

void walkName(const char* name) {
  int32_t st = 0;
  iface::GPOS73(name, 0, st);
  std::vector<float> b(64);
  for (int i = 0; i < 200; ++i) {
    std::string n = name;
    int32_t nw = 0, len = 64;
    iface::GREC73(n, nw, b, len, st);
    if (st == 7303 || st < 0 || st == 7309 || st == 7321) break;
  }
}

void direct(const uint8_t* data, size_t size) {
  if (size < 2) return;
  const std::size_t h = std::min<std::size_t>((static_cast<std::size_t>(data[0]) | (static_cast<std::size_t>(data[1]) << 8)) % 8193, size - 2);
  const std::string f = fileName(".kvn");
  {
    std::vector<char> head(8192, 0);
    std::copy(data + 2, data + 2 + h, head.begin());
    std::ofstream out(f, std::ios::binary | std::ios::trunc);
    out.write(head.data(), static_cast<std::streamsize>(head.size()));
    out.write(reinterpret_cast<const char*>(data + 2 + h), static_cast<std::streamsize>(size - 2 - h));
  }
  std::string status = "READ";
  iface::OPEN73(1, "", f, "", status);
  auto& p = festore::dhsParameters();
  if (status != "ERROR") {
    int32_t ref = 0, st = 0;
    iface::CSEL73(ref, st);
    p.IERR = 0;
    static const char* kNames[] = {"HIERARCH", "GNODE", "GCOORD", "GELMNT1", "GELREF1", "RDPOINTS",
                                   "RDSTRESS", "BNDISPL", "TDNODE", "TEXT", "AMDSTIFF"};
    std::vector<float> b(40);
    for (const char* n : kNames) {
      int32_t nrec = 0, nref = 0, nw = 0;
      std::array<int32_t, 3> iref{};
      iface::GNRC73(n, nrec, iref, nref, st);
      p.IERR = 0;
      const int32_t r[3] = {1, 2, 3};
      iface::GRES73(n, nw, r, std::max(nref, 0), b, 40, st);
      p.IERR = 0;
      walkName(n);
      p.IERR = 0;
    }
    std::string tname(8, ' ');
    std::vector<std::string> lines(2, std::string(72, ' '));
    int32_t nn = 0, nl = 0, st2 = 0;
    const int32_t two[1] = {2};
    iface::GTXT73("TDNODE", two, 1, tname, nn, 2, lines, nl, st2);
    p.IERR = 0;
    std::vector<int32_t> list(20);
    int32_t n = 0;
    iface::GESLST(1, list, n, st2);
    p.IERR = 0;
    iface::KVFHSL(4, 0, 1, list, n, st2);
    p.IERR = 0;
    std::vector<int32_t> v(8);
    iface::KVFGF1("GEONO", 2, 8, n, v, st2);
    p.IERR = 0;
    int32_t ires = 0;
    iface::KVFRRF("RDSTRESS", ires, 0, v, n, st2);
    p.IERR = 0;
    int32_t i1, i2, i3, i4, ni = 2, nj = 2, nk = 0;
    std::vector<int32_t> ipt(8);
    std::vector<float> coord(12);
    iface::KVFDPT(2, 1, i1, i2, i3, i4, ni, nj, nk, ipt, coord, st2);
    p.IERR = 0;
  }
  int32_t cst = 0;
  iface::CLOS73(0, cst);
  p.IERR = 0;
  std::remove(f.c_str());
}

void sequential(const uint8_t* data, size_t size, bool formatted) {
  const std::string f = fileName(formatted ? ".kvf" : ".kvu");
  {
    std::ofstream out(f, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  platform::fortio::OpenOptions o;
  o.status = platform::fortio::OpenStatus::kOld;
  o.form = formatted ? platform::fortio::Form::kFormatted : platform::fortio::Form::kUnformatted;
  o.read_only = true;
  if (platform::fortio::open_unit(40, f, o) != 0) return;
  int64_t in = 40, out = 0;
  int32_t st = 0;
  iface::CURF73(in, formatted ? "FORMATTED" : "UNFORMATTED", out, "DEFAULT", 0, st);
  std::vector<float> b(48);
  for (int i = 0; i < 2000; ++i) {
    std::string name(8, ' ');
    int32_t nw = 0, len = 48;
    iface::GREC73(name, nw, b, len, st);
    if (st == 7304) {
      int32_t rl = 48, rn = 0, rs = 0;
      iface::GREM73(name, rn, {}, 0, 1, b, rl, rs);
    }
    if (st == -7301 || st == 7301 || (st < 0 && st != -7326)) break;
  }
  in = -40;
  iface::CURF73(in, formatted ? "FORMATTED" : "UNFORMATTED", out, "DEFAULT", 0, st);
  platform::fortio::close_unit(40);
  festore::dhsParameters().IERR = 0;
  std::remove(f.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  startOnce();
  if (size < 1 || size > 200000) return 0;
  switch (data[0] % 3) {
    case 0:
      direct(data + 1, size - 1);
      break;
    case 1:
      sequential(data + 1, size - 1, true);
      break;
    default:
      sequential(data + 1, size - 1, false);
      break;
  }
  return 0;
}
