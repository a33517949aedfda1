#pragma once
// The pieces that the table database's fuzz targets share: the one-time
// set-up, a small valid database built once, a fresh DS block, and the
// reading of a whole file (its directory, name index, every table's records
// and the dump).
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "platform/fortio/units.h"
#include "platform/sys/stop.h"
#include "tabledb/core/ds.h"
#include "tabledb/core/ds_state.h"
#include "ui/core/msgout.h"

namespace tabledb_fuzz {

constexpr int32_t kUnit = 30;
inline int g_lines = 0;

inline std::string& fileName() {
  static std::string name = [] {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir != nullptr ? dir : "/tmp") + "/fuzz_tabledb_" + std::to_string(getpid()) + ".db";
  }();
  return name;
}

inline void startOnce() {
  static bool started = false;
  if (started) return;
  started = true;
  // The dump of the DS block goes to a unit of its own that discards it.
  platform::fortio::OpenOptions o;
  o.status = platform::fortio::OpenStatus::kUnknown;
  platform::fortio::open_unit(99, "/dev/null", o);
  platform::sys::set_stop_handler([](int code) { throw platform::sys::StopRequested{code}; });
  ui::set_interface_mode(ui::InterfaceMode::Line);
  int32_t nstars = 5, mstaru = 2;
  base::MESSAG(0, nstars, mstaru);
  ui::set_message_line_observer([](int32_t, int32_t, std::string_view) { ++g_lines; });
}

// A new database FILE with its directory 1 open for its definitions.
inline void newBaseDirectory(const std::string& file) {
  using namespace tabledb;
  int32_t mxdir = 2, e = 0;
  std::remove(file.c_str());
  DSDBFO(kUnit, JNEW, file, mxdir, e);
  std::string name = "FUZZ";
  int32_t mt = 0, mf = 0, ms = 1 << 16;
  DSDIRO(kUnit, 1, JNEWRW, 0, JCOMON, name, mt, mf, ms, e);
  DEDIDT(e);
  DEDYDT(e);
}

// A small valid database built once: one directory, one table with keys,
// a real and a variable array, some records deleted.
inline std::vector<char> buildBase(const std::string& file) {
  using namespace tabledb;
  newBaseDirectory(file);
  int32_t e = 0;
  int32_t t = 0, k = 0, c = 0, r = 0, v = 0, kt = 0;
  DSTAB(t, "REC", JINIT, "records");
  DSFLD(k, "REC.KEY", JIKEY, kt, 4, JNONE, JNONE, " ");
  kt = 0;
  DSFLD(c, "REC.NAM", JCKEY, kt, 4, JNONE, 8, " ");
  kt = JNONE;
  DSFLD(r, "REC.R", JRVAR, kt, JNONE, JNONE, JNONE, " ");
  kt = JNONE;
  DSFLD(v, "REC.V", JIARV, kt, JNONE, JNONE, JNONE, " ");
  DSDIRU(kUnit, 1, 0, " ", e);
  DEDCID(e);
  for (int32_t i = 1; i <= 40; ++i) {
    int32_t a = 0, sz[] = {i % 9}, id[] = {v};
    DSRECV(t, 1, sz, id, a, e);
    int32_t kv = 50 - i, nc = 0;
    std::string text = "K" + std::to_string(i * 37 % 101);
    nc = static_cast<int32_t>(text.size());
    float rv = 1.5f * static_cast<float>(i);
    DSXI(JPUT, t, a, GI{k, kv});
    DSXC(JPUT, t, a, GC{c, text, nc});
    DSXR(JPUT, t, a, GR{r, rv});
    if (i % 4 == 0) DSRECD(t, a);
  }
  DSDBFS(kUnit, 1, e);
  if (e != 0) std::abort();
  std::ifstream in(file, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::vector<char>& baseFile() {
  static std::vector<char> base;
  return base;
}

inline void readEverything(const std::string& file) {
  using namespace tabledb;
  int32_t mxdir = 0, ierr = 0;
  DSDBFO(kUnit, JOLD, file, mxdir, ierr);
  if (ierr != 0) return;
  for (int32_t id = 1; id <= std::min(mxdir, 1); ++id) {
    std::string name;
    int32_t mxtab = 0, mxfld = 0, msdir = 0;
    DSDIRO(kUnit, id, JOLDR, 0, JCOMON, name, mxtab, mxfld, msdir, ierr);
    if (ierr != 0) continue;
    DEDIDT(ierr);
    DEDYDT(ierr);
    for (int32_t t = 1; t <= std::min(mxtab, 200); ++t) {
      if (detail::TAB(t, detail::T_ICODE) == 0) continue;
      int32_t nrec = 0;
      DSNREC(t, nrec);
      int32_t a = JNOADR;
      // A list longer than its count is damage the walk must not follow forever.
      for (int64_t n = 0; n <= static_cast<int64_t>(nrec); ++n) {
        DSADAD(t, JALLNX, a);
        if (a == JNOADR) break;
      }
    }
    // The dump reads every table, field and page entry of the directory.
    DSDMPW(-99, 0);
    DSDIRS(kUnit, id, 3, ierr);
  }
  DSDBFS(kUnit, 0, ierr);
}

inline void freshBlock() {
  for (const auto& j : tabledb::detail::dsBlock().journals)
    if (j.fd >= 0) ::close(j.fd);
  tabledb::detail::dsBlock() = tabledb::detail::DsBlock{};
  tabledb::DSINIT(4, 4, 4, 8, 5, 6, -99, 16 * 4096);
}


// Applies a damage list to BYTES: each 6 bytes of DATA give a word (3
// bytes) and a new value (3 bytes, sign-extended); an odd first byte also
// cuts the bytes after the word the next 3 give.
inline void damage(std::vector<char>& bytes, const uint8_t* data, size_t size) {
  const size_t words = bytes.size() / 4;
  if (words == 0) return;
  auto u24 = [&](size_t at) {
    return static_cast<uint32_t>(data[at]) | static_cast<uint32_t>(data[at + 1]) << 8 |
           static_cast<uint32_t>(data[at + 2]) << 16;
  };
  size_t at = 0;
  if (size >= 4 && (data[0] & 1) != 0) {
    bytes.resize(4 * (u24(1) % words) + (data[0] >> 1) % 4);
    at = 4;
  }
  for (; at + 6 <= size; at += 6) {
    const size_t w = u24(at) % words;
    int32_t value = static_cast<int32_t>(u24(at + 3) << 8) >> 8;
    if (4 * w + 4 <= bytes.size()) std::memcpy(bytes.data() + 4 * w, &value, 4);
  }
}

// Reads the whole FILE in a fresh DS block: the end is normal or a stop
// with a DS error report, never a stop without a reason.
inline void readChecked(const std::string& file) {
  freshBlock();
  g_lines = 0;
  try {
    readEverything(file);
  } catch (const platform::sys::StopRequested&) {
    if (g_lines == 0) std::abort();
  }
  platform::fortio::close_unit(kUnit);
}

inline void write_bytes(const std::string& file, const std::vector<char>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<char> read_bytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace tabledb_fuzz
