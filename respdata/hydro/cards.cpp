// The results interface file of a hydrodynamic transfer: opening it in any
// of its forms, the pointer tables of the hydrodynamic card names, and the
// lists of wave directions, frequencies and result references.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "base/util/util.h"
#include "iface/cards/cards.h"
#include "respdata/hydro/cards_internal.h"
#include "respdata/hydro/hydro.h"
#include "tabledb/settings/settings.h"

namespace respdata {

namespace hydro {

// Words are kept only for a card that was found. With any other status the list stays empty, so
// word() returns false for every index and callers must look at the status to tell an absent card
// (positive) from an error (negative).
CardWords read_card(std::string_view name, std::initializer_list<int32_t> keys, int32_t capacity) {
  CardWords c;
  std::vector<float> buf(static_cast<std::size_t>(capacity), 0.0f);
  std::vector<int32_t> k(keys);
  int32_t nw = 0;
  iface::GRES73(name, nw, k, static_cast<int32_t>(k.size()), buf, capacity, c.status);
  if (c.status == 0 || c.status == 7304) {
    // A card longer than the buffer keeps what was delivered.
    const int32_t m = std::clamp(nw, 0, capacity);
    // Cutting the zero-filled buffer to the delivered length makes count() and word() see the
    // card's own words and not the filler; a negative count becomes an empty card.
    buf.resize(static_cast<std::size_t>(m));
    c.words = std::move(buf);
    c.status = 0;
  }
  return c;
}

int32_t card_count(std::string_view name) {
  int32_t nrec = 0, nref = 0, st = 0;
  std::array<int32_t, 3> iref{};
  iface::GNRC73(name, nrec, iref, nref, st);
  return st < 0 ? 0 : std::max(nrec, 0);
}

void unreadable(std::string_view name, int32_t key) {
  base::MSGPUT("Card $$$$$$$$ with key $$$$$$$$ cannot be read from the results interface file");
  base::MSGFTX(name);
  base::MSGFIN(key);
  base::MSGUSE(2);
}

}  // namespace hydro

using hydro::CardWords;
using hydro::read_card;

namespace {

struct CardName {
  std::string_view name;
  int32_t keys;
};
// KEYS is how many leading key words identify a card of that name; RSPTBW passes it on for each
// pointer table.
constexpr CardName kHydroCards[] = {
    {"WGLOBDEF", 0}, {"WBODCON", 1},  {"WDRESREF", 1}, {"WFKPOINT", 1}, {"WFLUIDKN", 2},
    {"WBODY", 1},    {"WSECTION", 2}, {"W1SFORCE", 3}, {"W1EXFORC", 2}, {"W1MOTION", 2},
    {"W2HDRIFT", 2}, {"W2MDRIFT", 2}, {"W1MATRIX", 1}, {"WGRESPON", 3}, {"WSCATTER", 2},
    {"W2EXFDIF", 2}, {"W2EXFSUM", 2}, {"W1PANPRE", 3}, {"WPANPRE", 3},  {"IDENT", 0},
};

int32_t nint(float v) { return static_cast<int32_t>(iface::nint(v)); }

// Names the file on a second message line and sets the status to -1. Being void, it lets RSORIF
// report and leave in one return statement.
void open_failure(std::string_view text, std::string_view prefix, std::string_view name, std::string_view ext,
                  int32_t& status) {
  std::string file;
  base::FILNAM(prefix, name, ext, file);
  base::MSGPUT(text);
  base::MSGPUT(file.substr(0, static_cast<std::size_t>(base::TRMLEN(file))));
  base::MSGUSE(2);
  status = -1;
}

// Copies the cards of the sequential file current for reading into the
// scratch file current for writing, up to "IEND" or the end of the file.
void copy_cards(int32_t& status) {
  // Equal to the default capacity of read_card, so a card that gets through this copy also fits a
  // default read.
  constexpr int32_t kWords = 10000;
  std::vector<float> buf(kWords);
  for (;;) {
    std::string name(8, ' ');
    int32_t nw = 0, len = kWords, st = 0;
    iface::GREC73(name, nw, buf, len, st);
    // The end of the file (or of its data) ends the copy as "IEND" does.
    if (st == 7303 || st == -7301) return;
    if (st < 0) {
      status = -1;
      return;
    }
    // The end card itself is not written to the scratch file.
    if (name.compare(0, 4, "IEND") == 0) return;
    if (st == 7304) {
      base::MSGPUT("Card $$$$$$$$ is longer than $$$$$$ words and is not transferred");
      base::MSGFTX(name);
      base::MSGFIN(kWords);
      base::MSGUSE(2);
      // The rest of the card is read past so that the next card follows.
      int32_t rst = 7304;
      // RST starts at 7304 so that at least one read of the remainder is made; each pass
      // overwrites the buffer, as the card is dropped anyway. The guard bounds the loop should the
      // status never change.
      for (int guard = 0; rst == 7304 && guard < 1000000; ++guard) {
        int32_t rn = 0, rl = kWords;
        iface::GREM73(name, rn, {}, 0, 1, buf, rl, rst);
      }
      if (rst < 0) {
        status = -1;
        return;
      }
      continue;
    }
    // Any other positive status skips this card and the copy goes on with the next.
    if (st != 0) continue;
    const int32_t n = std::clamp(nw, 0, kWords);
    int32_t wl = n, wst = 0;
    iface::PRES73(name, n, std::span<const float>(buf).first(static_cast<std::size_t>(n)), wl, wst);
    if (wst < 0) {
      status = -1;
      return;
    }
  }
}

// Makes interface file 1 current for both reading and writing. It touches the status only on
// failure, so a -1 left by the copy survives the call.
void make_current(int32_t& status) {
  int64_t in = 1, out = 1;
  int32_t st = 0;
  iface::CURF73(in, "KALMIR", out, "KALMIR", 0, st);
  if (st < 0) status = -1;
}

}  // namespace

// Stops at the first table that fails with a negative status, leaving the later names without
// theirs; positive statuses are cleared at the end.
void RSPTBW(int32_t& status) {
  status = 0;
  const int32_t sizing[3] = {10, 12, 10};
  for (const CardName& c : kHydroCards) {
    iface::PTAB73(c.name, sizing, c.keys, status);
    if (status < 0) return;
  }
  status = 0;
}

void RSORIF(std::string_view prefix, std::string_view name, std::string_view extension, int32_t& filenumber,
            int32_t& status) {
  status = 0;
  filenumber = 1;
  // Done before anything can fail, so notes of an earlier import are gone even when this open is
  // refused.
  hydro::forget_wamit_import();
  int32_t unit = 0;
  tabledb::DAGEIC("SCRATCH RIF", unit);
  // Only the first three characters, in upper case, choose the form, while the file name keeps the
  // extension as given: "kvf" is matched as "KVF" but opened as ".kvf".
  std::string ext(extension.substr(0, std::min<std::size_t>(extension.size(), 3)));
  for (char& ch : ext) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  const std::string dotted = "." + std::string(extension);
  if (ext == "KVN") {
    std::string st = "OLD";
    iface::OPEN73(1, prefix, name, dotted, st);
    if (st == "EMPTY" || st == "ERROR") return open_failure("Cannot open Results Interface File", prefix, name, dotted, status);
    int32_t ref = 0, cst = 0;
    iface::CSEL73(ref, cst);
    if (cst < 0) return open_failure("Cannot set current Result Interface File", prefix, name, dotted, status);
    int64_t in = 1, out = 0;
    iface::CURF73(in, "KALMIR", out, "DEFAULT", 0, cst);
    if (cst < 0) status = -1;
    return;
  }
  if (ext != "KVF" && ext != "KVU") {
    base::MSGPUT("Result file $$$ type does not exist");
    base::MSGFTX(extension);
    base::MSGUSE(2);
    status = -1;
    return;
  }
  const bool formatted = ext == "KVF";
  int32_t ios = 0;
  base::OPNRED(unit, prefix, name, dotted, "OLD", formatted ? "FORMATTED" : "UNFORMATTED", ios);
  if (ios != 0) return open_failure("Cannot open Result Interface File", prefix, name, dotted, status);
  std::string st = "SCRATCH";
  iface::OPEN73(1, "", "", "", st);
  if (st == "ERROR") {
    base::MSGPUT("Cannot open scratch KVN file");
    base::MSGUSE(2);
    status = -1;
    return;
  }
  // Reading is from the sequential unit and writing to scratch file 1. This has to come before the
  // pointer tables and the copy, which both work on the current files.
  int64_t in = unit, out = 1;
  int32_t cst = 0;
  iface::CURF73(in, formatted ? "FORMATTED" : "UNFORMATTED", out, "KALMIR", 0, cst);
  if (cst < 0) {
    status = -1;
    return;
  }
  int32_t pst = 0;
  RSPTBW(pst);
  if (pst < 0) return;
  copy_cards(status);
  if (status < 0) {
    base::MSGPUT("Error while copying the Results Interface File");
    base::MSGUSE(2);
  }
  // Reached after a failed copy too; from here the cards are read from the scratch file and no
  // longer from the sequential unit.
  make_current(status);
}

void RSRHFL(std::string_view option, int32_t maxn, int32_t& n, std::span<int32_t> ids, std::span<float> values,
            int32_t& status) {
  status = 0;
  n = 0;
  // Any option not starting with "FREQ" is taken as directions, group kind 1.
  const int32_t wanted = option.substr(0, 4) == "FREQ" ? 2 : 1;
  // The limit is cut to the shorter span, so the writes below stay within both.
  maxn = std::min<int32_t>(maxn, static_cast<int32_t>(std::min(ids.size(), values.size())));
  const int32_t count = hydro::card_count("WDRESREF");
  for (int32_t k = 1; k <= count; ++k) {
    const CardWords c = read_card("WDRESREF", {k});
    if (c.status < 0) {
      status = c.status;
      return;
    }
    if (c.status != 0) continue;
    float groups = 0.0f;
    if (!c.word(4, groups)) continue;
    // Groups of 3 words from word 5, as many as the card holds.
    const int32_t ng = std::min(nint(groups), (c.count() - 4) / 3);
    for (int32_t g = 0; g < ng; ++g) {
      float kind = 0, id = 0, value = 0;
      c.word(5 + 3 * g, kind);
      c.word(6 + 3 * g, id);
      c.word(7 + 3 * g, value);
      if (nint(kind) != wanted) continue;
      const int32_t ident = nint(id);
      // An identifier already listed ends the card, as does a new one once stored: only the first
      // group of the wanted kind counts. Six cards pairing 2 directions with 3 frequencies thus
      // give 2 or 3 entries.
      if (std::find(ids.begin(), ids.begin() + n, ident) != ids.begin() + n) break;
      // Tested only for a new identifier, so a list that is exactly filled still returns status 0.
      if (n >= maxn) {
        status = 1;  // the list is full: N holds what was found
        return;
      }
      ids[static_cast<std::size_t>(n)] = ident;
      values[static_cast<std::size_t>(n)] = value;
      ++n;
      break;
    }
  }
}

void RSRREF(std::string_view option, int32_t id, int32_t maxn, int32_t& n, std::span<int32_t> ires,
            std::span<float> values, int32_t& status) {
  status = 0;
  n = 0;
  // Kinds are 1 and 2, so 3 minus one gives the other.
  const int32_t wanted = option.substr(0, 4) == "FREQ" ? 2 : 1, other = 3 - wanted;
  maxn = std::min<int32_t>(maxn, static_cast<int32_t>(std::min(ires.size(), values.size())));
  const int32_t count = hydro::card_count("WDRESREF");
  for (int32_t k = 1; k <= count; ++k) {
    const CardWords c = read_card("WDRESREF", {k});
    if (c.status == 7306) continue;
    // Ends the search with status 0 and the references found so far, whereas 7306 passes over one
    // card.
    if (c.status == 7305) return;
    if (c.status != 0) {
      status = c.status;
      return;
    }
    float order = 0, groups = 0, ref = 0;
    if (!c.word(2, ref) || !c.word(3, order) || !c.word(4, groups)) continue;
    // Only first-order cards with exactly two groups qualify; ten words are needed to fill W
    // below.
    if (nint(order) != 1 || nint(groups) != 2 || c.count() < 10) continue;
    float w[6];
    for (int i = 0; i < 6; ++i) c.word(5 + i, w[i]);
    // W holds words 5 to 10: kind, identifier and value of each group. AT is the index of the
    // other group's value, 5 or 2. For direction 2, a card with W = {1, 2, 1.57, 2, 2, 0.5}
    // matches in its first group, so AT is 5 and 0.5 is stored.
    int32_t at = -1;
    if (nint(w[0]) == wanted && nint(w[1]) == id) {
      // Two groups of the same kind leave no other parameter to return, so the file counts as
      // inconsistent; N keeps what was found before.
      if (nint(w[3]) != other) return void(status = -1);
      at = 5;
    } else if (nint(w[3]) == wanted && nint(w[4]) == id) {
      if (nint(w[0]) != other) return void(status = -1);
      at = 2;
    }
    if (at < 0) continue;
    if (n >= maxn) {
      status = 1;
      return;
    }
    ires[static_cast<std::size_t>(n)] = nint(ref);
    values[static_cast<std::size_t>(n)] = w[at];
    ++n;
  }
}

}  // namespace respdata
