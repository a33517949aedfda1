// EFRSCD: the wave scatter diagrams of the current results interface file
// copied into the wave-statistics table, each sea state with the
// Pierson-Moskowitz shape and no spreading, each directional diagram
// assigned to its wave direction.
//
// The cards come from outside: a diagram is stored only when its sea-state
// count, column count and first-record count fit the buffers and its
// occurrences do not sum to zero; any other diagram is skipped with a
// message and the next one is read.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "envfat/access/fieldio.h"
#include "envfat/commands/command_support.h"
#include "envfat/commands/commands.h"
#include "envfat/commands/shapes.h"
#include "envfat/frame/frame.h"
#include "iface/cards/cards.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace envfat {

namespace {

constexpr int32_t kHead = 8;                              // words before the first row
constexpr int32_t kMaxStates = 625;                       // sea states of one diagram
constexpr int32_t kColumns = 3;                           // Hs, Tz, value
constexpr int32_t kBufferWords = kHead + kColumns * kMaxStates;  // 1883
constexpr int32_t kOccurrences = 2;
constexpr int32_t kMaxRecords = 100000;                   // continuation records of one diagram

int32_t nint(float v) { return static_cast<int32_t>(iface::nint(v)); }

// The words of record (n, rec) from word FIRST into TO, at most ROOM;
// the number delivered, -1 when the record is missing or unreadable.
int32_t read_record(int32_t n, int32_t rec, int32_t first, std::span<float> to, int32_t room) {
  const int32_t key[2] = {n, rec};
  int32_t nw = 0, length = std::min<int32_t>(room, static_cast<int32_t>(to.size())), st = 0;
  if (length <= 0) return 0;
  iface::GREM73("WSCATTER", nw, key, 2, first, to, length, st);
  if (st != 0 && st != 7304) return -1;
  return std::clamp(nw, 0, length);
}

// The direction of diagram reference G in degrees; false when the card or
// its direction triple is missing.
bool direction_of(int32_t g, float& degrees) {
  std::array<float, 20> w{};
  const int32_t key[1] = {g};
  int32_t nw = 0, st = 0;
  iface::GRES73("WDRESREF", nw, key, 1, w, 20, st);
  if (st != 0 && st != 7304) return false;
  const int32_t words = std::clamp(nw, 0, 20);
  const int32_t k = words >= 4 ? std::max(nint(w[3]), 0) : 0;
  for (int32_t t = 0; t < k && 4 + 3 * t + 2 < words; ++t)
    if (nint(w[static_cast<std::size_t>(4 + 3 * t)]) == 1) {
      degrees = 45.f * w[static_cast<std::size_t>(4 + 3 * t + 2)] / 0.7853982f;
      return true;
    }
  return false;
}

void name_and_text(int32_t n, int32_t g, float degrees, std::string& name, std::string& text) {
  const int32_t key[1] = {n};
  std::string tname(8, ' ');
  std::vector<std::string> lines(1, std::string(72, ' '));
  int32_t nname = 0, nlines = 0, st = 0;
  iface::GTXT73("TDSCATTE", key, 1, tname, nname, 1, lines, nlines, st);
  if (st == 0 && nname > 0) {
    name = padded(tname, 8);
    text = padded(nlines > 0 ? lines[0] : std::string(), 72);
  } else {
    name = numbered_name("SCAT", n);
    text = g >= 1 ? "Scatter diagram for global wave direction: " +
                        padded(std::to_string(static_cast<int32_t>(std::lround(degrees))), 4)
                  : std::string("Omnidirectional scatter diagram for");
  }
  base::TXCONV(name, "Upper");
  name = padded(name, 8);
  text = padded(text, 72);
}

void bad_columns(const std::string& name, int32_t c) {
  base::MSGPUT("The scatter diagram $$$$$$$$ read from the interface");
  base::MSGFTX(cmd::trim(name));
  base::MSGPUT("file containts $$$ columns. It shall have 3 columns, ");
  base::MSGFIN(c);
  base::MSGPUT("the first for Hs, second for Tz and third for");
  base::MSGPUT("probablities or occurencies");
  base::MSGUSE(2);
}

void bad_count(const std::string& name, std::string_view what, int32_t value) {
  base::MSGPUT("The scatter diagram $$$$$$$$ read from the interface");
  base::MSGFTX(cmd::trim(name));
  base::MSGPUT(what);
  base::MSGAIN(1, value);
  base::MSGPUT("The scatter diagram is not stored.");
  base::MSGUSE(2);
}

struct Diagram {
  std::string name, text;
  std::vector<float> hs, tz, prb;
  float total = 0.f;
};

// Reads the rows of diagram N: M rows in the first record, the rest from
// the continuation records; never more than the NS rows the buffer holds.
std::vector<float> rows_of(int32_t n, const std::vector<float>& first, int32_t delivered, int32_t ns, int32_t m) {
  std::vector<float> v(first.begin() + kHead, first.begin() + std::max(delivered, kHead));
  v.resize(std::min<std::size_t>(v.size(), static_cast<std::size_t>(kColumns * m)));
  const std::size_t want = static_cast<std::size_t>(kColumns * ns);
  std::vector<float> part(static_cast<std::size_t>(kBufferWords), 0.f);
  for (int32_t rec = 2; v.size() < want && rec <= kMaxRecords; ++rec) {
    const int32_t room = static_cast<int32_t>(want - v.size());
    const int32_t got = read_record(n, rec, kHead + 1, part, room);
    if (got <= 0) break;
    v.insert(v.end(), part.begin(), part.begin() + got);
  }
  v.resize(v.size() - v.size() % kColumns);
  return v;
}

bool store(const Diagram& d) {
  const int32_t tab = table_id("WST");
  const int32_t par_fld = field_id("WST.PAR");
  const int32_t size[1] = {3}, fld[1] = {par_fld};
  int32_t rec = 0, ierr = 0;
  tabledb::DERECV(tab, 1, size, fld, rec, ierr);
  if (ierr != 0 || rec <= 0) {
    cmd::message({"Cannot establish wave statistics", cmd::trim(d.name), "status", std::to_string(ierr)}, 2);
    return false;
  }
  put_text(tab, rec, field_id("WST.NAM"), d.name, 8);
  put_text(tab, rec, field_id("WST.TXT"), d.text, 72);
  put_text(tab, rec, field_id("WST.TYP"), "SCATTER", 17);
  std::vector<float> par = {static_cast<float>(cmd::distinct(d.hs)), static_cast<float>(cmd::distinct(d.tz)),
                            d.total};
  if (d.prb.size() < 2) par[0] = par[1] = 1.f;
  int32_t np = 3;
  tabledb::DSXS(tabledb::JPUT, tab, rec, par_fld, par, 3, np);
  const std::size_t ns = d.prb.size();
  auto reals = [&](std::string_view key, std::vector<float> v) {
    int32_t n = static_cast<int32_t>(v.size());
    tabledb::DEDYAR(tabledb::JPUT, tab, rec, field_id(key), 1, n, v);
  };
  auto names = [&](std::string_view key, std::string_view name) {
    std::vector<std::string> v(ns, padded(name, 8));
    int32_t n = static_cast<int32_t>(v.size());
    tabledb::DEDYAC(tabledb::JPUT, tab, rec, field_id(key), 1, n, v, 8);
  };
  reals("WST.HSI", d.hs);
  reals("WST.TZI", d.tz);
  reals("WST.PRB", d.prb);
  names("WST.SPC", "PDPM1");
  names("WST.SPR", "NONE");
  return true;
}

void assign_direction(const std::string& name, float orientation, float degrees) {
  const float shifted = (360.f - orientation + degrees) * 100.f;
  const int32_t key = nint(shifted);
  const int32_t fwd = table_id("FWD");
  const int32_t rec = cmd::keyed_row(fwd, field_id("FWD.DIR"), key);
  if (rec != 0) put_text(fwd, rec, field_id("FWD.STA"), name, 8);
}

// Diagram N; false when its first record is missing (the end of the file's
// diagrams).
bool copy_diagram(int32_t n, float orientation) {
  std::vector<float> first(static_cast<std::size_t>(kBufferWords), 0.f);
  const int32_t delivered = read_record(n, 1, 1, first, kBufferWords);
  if (delivered < 0) return false;
  const int32_t g = nint(first[3]), kind = nint(first[4]), ns = nint(first[5]), m = nint(first[6]),
                c = nint(first[7]);
  float degrees = 0.f;
  if (g >= 1 && !direction_of(g, degrees)) return true;
  Diagram d;
  name_and_text(n, g, degrees, d.name, d.text);
  if (find_row(table_id("WST"), field_id("WST.NAM"), d.name) != 0) {
    base::MSGPUT("Wave statistics $$$$$$$$$$$$ already exists");
    base::MSGFTX(cmd::trim(d.name));
    base::MSGUSE(2);
    return true;
  }
  if (c != kColumns) {
    bad_columns(d.name, c);
    return true;
  }
  if (ns < 1 || ns > kMaxStates) {
    bad_count(d.name, "file has a number of sea states outside 1 to 625:", ns);
    return true;
  }
  if (m < 0 || m > ns) {
    bad_count(d.name, "file has a number of sea states in its first record outside 0 to the sea states:", m);
    return true;
  }
  const std::vector<float> v = rows_of(n, first, delivered, ns, m);
  for (std::size_t i = 0; i + 2 < v.size(); i += kColumns) {
    d.hs.push_back(v[i]);
    d.tz.push_back(v[i + 1]);
    d.prb.push_back(v[i + 2]);
  }
  if (d.prb.empty()) {
    bad_count(d.name, "file has no complete sea state; sea states given:", ns);
    return true;
  }
  if (kind == kOccurrences) {
    int64_t total = 0;
    for (float x : d.prb) total += std::lround(x);
    if (total == 0) {
      bad_count(d.name, "file has occurrences that sum to", 0);
      return true;
    }
    base::MSGPUT("Total number occurencies in the scatter diagram: $$$$$$$$");
    base::MSGFIN(static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX)));
    base::MSGUSE(0);
    for (float& x : d.prb) {
      x = static_cast<float>(static_cast<double>(x) / static_cast<double>(total));
      d.total += x;
    }
  } else {
    for (float x : d.prb) d.total += x;
    base::MSGPUT("Total probability of the scatter diagram: $$$$$$G$$$");
    base::MSGFRE(d.total);
    base::MSGUSE(0);
  }
  if (!store(d)) return true;
  ensure_shape("PDPM1", "WAV-SHA-PM");
  if (g >= 1) assign_direction(d.name, orientation, degrees);
  return true;
}

}  // namespace

void EFRSCD(int32_t& status) {
  status = 0;
  float orientation = 0.f;
  if (!tabledb::DAGERC("STRUCT ORIENT", orientation)) orientation = 0.f;
  for (int32_t n = 1; n <= kMaxRecords && copy_diagram(n, orientation); ++n) {
  }
}

}  // namespace envfat
