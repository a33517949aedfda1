// The value store of numeric and text vectors and the curve table.

#include <algorithm>
#include <vector>

#include "base/msg/message.h"
#include "drawing/core/state.h"
#include "drawing/graph/graph.h"
#include "drawing/graph/graph_layout.h"

namespace gdrawing {

using namespace detail;

namespace {

// The vector limit is shared by numeric and text vectors, while values and characters are limited
// separately.
constexpr int32_t kMaxVectors = 100;
constexpr int32_t kMaxValues = 20000;
constexpr int32_t kMaxCharacters = 100000;
constexpr int32_t kMaxCurves = 100;

enum Kind : int32_t { kNumeric = 1, kTextKind = 2 };

// The length counts elements. For text, element is the number of characters each one takes, so an
// entry fills length * element characters; a numeric entry fills length values and leaves element
// at 0.
struct Entry {
  int32_t id = 0, length = 0, kind = kNumeric, element = 0;
};

// DWVSTO: the vectors of each kind lie back to back in their area in the
// order of their entries.
struct DWVSTO {
  // Only rises while the store lives, so the identifier of a deleted vector is not given out again
  // until the whole store is cleared.
  int32_t next_id = 1;
  std::vector<Entry> entries;
  std::vector<float> values;  // numeric area in use
  std::string chars;          // text area in use
};
DWVSTO& store() {
  static DWVSTO s;
  return s;
}

struct Curve {
  // A curve holds identifiers, not values, and -1 marks an unset slot. Deleting a vector does not
  // change them.
  std::array<int32_t, 5> ids{-1, -1, -1, -1, -1};  // X, Y, Z, width, label
  std::string legend = std::string(60, ' ');
};
struct DWCTAB {
  // Curve number counted from 1; 0 means that no curve is current.
  int32_t current = 0;
  std::vector<Curve> curves;  // curve number k at index k - 1
};
DWCTAB& curves() {
  static DWCTAB c;
  return c;
}

// Index of the first entry with ID (of KIND when above 0), -1 when none.
int32_t find_entry(int32_t id, int32_t kind = 0) {
  const auto& e = store().entries;
  for (std::size_t k = 0; k < e.size(); ++k)
    if (e[k].id == id && (kind == 0 || e[k].kind == kind)) return static_cast<int32_t>(k);
  return -1;
}

// Start (0-based) of entry K in its area.
std::size_t start_of(std::size_t k) {
  const auto& e = store().entries;
  // No offsets are stored; the start is the sum of the sizes of earlier entries of the same kind.
  // With a numeric vector of 3, a text vector and a numeric vector of 2, the last one starts at 3,
  // since the text lies in the other area.
  std::size_t at = 0;
  for (std::size_t j = 0; j < k; ++j)
    if (e[j].kind == e[k].kind) at += static_cast<std::size_t>(e[j].length) * (e[j].kind == kNumeric ? 1 : e[j].element);
  return at;
}

// Takes out the entry and its data together, since start_of is right only while both agree. The
// start is worked out before anything is erased. Entries after K move down by one, so an index
// found earlier must not be used afterwards.
void remove_entry(std::size_t k) {
  DWVSTO& s = store();
  const Entry e = s.entries[k];
  const std::size_t at = start_of(k);
  if (e.kind == kNumeric) {
    s.values.erase(s.values.begin() + static_cast<std::ptrdiff_t>(at),
                   s.values.begin() + static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(e.length)));
  } else {
    s.chars.erase(at, static_cast<std::size_t>(e.length) * static_cast<std::size_t>(e.element));
  }
  s.entries.erase(s.entries.begin() + static_cast<std::ptrdiff_t>(k));
}

// The pointer leads into the curve vector and is good only until a curve is added or the table is
// cleared. Null means that no curve is current.
Curve* current_curve() {
  DWCTAB& c = curves();
  if (c.current < 1 || c.current > static_cast<int32_t>(c.curves.size())) return nullptr;
  return &c.curves[static_cast<std::size_t>(c.current - 1)];
}

}  // namespace

// An identifier below 1 creates a vector and receives its number; any other must name an existing
// numeric vector, which is replaced. Status 1 means no room and 2 no such vector, and in both
// cases the store and the identifier are unchanged.
void DWVPUT(int32_t& id, int32_t count, std::span<const float> values, int32_t& status) {
  DWVSTO& s = store();
  // The count never exceeds the values supplied. A negative count becomes 0 and gives an empty
  // vector, which still takes an entry and an identifier.
  const int32_t n = std::clamp<int32_t>(count, 0, static_cast<int32_t>(values.size()));
  const int32_t used = static_cast<int32_t>(s.values.size());
  if (id < 1) {
    if (used + n > kMaxValues || static_cast<int32_t>(s.entries.size()) >= kMaxVectors) {
      status = 1;
      return;
    }
    id = s.next_id++;
    s.entries.push_back({id, n, kNumeric, 0});
    s.values.insert(s.values.end(), values.begin(), values.begin() + n);
    status = 0;
    return;
  }
  const int32_t k = find_entry(id, kNumeric);
  if (k < 0) {
    status = 2;
    return;
  }
  const Entry old = s.entries[static_cast<std::size_t>(k)];
  // The old values count as free. With 20000 values in use, a vector of 3 can be replaced by 3
  // others, but 4 would make 20001 and are refused.
  if (used - old.length + n > kMaxValues) {
    status = 1;
    return;
  }
  // The same length is overwritten in place, so nothing else moves. For another length both the
  // entry and the values go to the end, which keeps the two in the same order; the identifier
  // stays.
  if (n == old.length) {
    std::copy(values.begin(), values.begin() + n, s.values.begin() + static_cast<std::ptrdiff_t>(start_of(static_cast<std::size_t>(k))));
  } else {
    remove_entry(static_cast<std::size_t>(k));
    s.entries.push_back({id, n, kNumeric, 0});
    s.values.insert(s.values.end(), values.begin(), values.begin() + n);
  }
  status = 0;
}

void DWVPTC(int32_t& id, int32_t count, int32_t element, std::span<const std::string> texts, int32_t& status) {
  DWVSTO& s = store();
  const int32_t n = std::clamp<int32_t>(count, 0, static_cast<int32_t>(texts.size()));
  const int32_t m = std::max<int32_t>(element, 0);
  // Worked out in 64 bits, because the product of two 32-bit counts can overflow before it is
  // compared with the limit.
  const int64_t size = static_cast<int64_t>(n) * m;
  const int32_t k = id < 1 ? -1 : find_entry(id, kTextKind);
  if (id >= 1 && k < 0) {
    status = 2;
    return;
  }
  // As in DWVPUT, the space of the vector being replaced counts as free. The limit on vectors is
  // tested only for a new one, since a replacement gives up its own entry.
  const int64_t freed = k < 0 ? 0 : static_cast<int64_t>(s.entries[static_cast<std::size_t>(k)].length) * s.entries[static_cast<std::size_t>(k)].element;
  if (static_cast<int64_t>(s.chars.size()) - freed + size > kMaxCharacters ||
      (k < 0 && static_cast<int32_t>(s.entries.size()) >= kMaxVectors)) {
    status = 1;
    return;
  }
  if (k >= 0) remove_entry(static_cast<std::size_t>(k));
  else id = s.next_id++;
  s.entries.push_back({id, n, kTextKind, m});
  // Start positions are multiples of m, so each text must fill exactly m characters here, short
  // ones by padding.
  for (int32_t i = 0; i < n; ++i) s.chars += padded(texts[static_cast<std::size_t>(i)], static_cast<std::size_t>(m));
  status = 0;
}

// A negative identifier clears both areas and starts the numbering at 1 again. One that is not in
// the store is ignored.
void DWVDEL(int32_t id) {
  DWVSTO& s = store();
  if (id < 0) {
    s = DWVSTO{};
    return;
  }
  const int32_t k = find_entry(id);
  if (k >= 0) remove_entry(static_cast<std::size_t>(k));
}

// Works for both kinds. 0 can mean an empty vector as well as an unknown identifier.
int32_t DWVLEN(int32_t id) {
  const int32_t k = find_entry(id);
  return k < 0 ? 0 : store().entries[static_cast<std::size_t>(k)].length;
}

namespace {

// The entry of a vector of KIND and the elements first.. that fit ROOM;
// -1 with count 0 and status 2 when there is none.
int32_t range_of(int32_t id, int32_t kind, int32_t& first, int32_t& count, std::size_t room, int32_t& status) {
  const int32_t k = find_entry(id, kind);
  if (k < 0) {
    count = 0;
    status = 2;
    return -1;
  }
  const Entry& e = store().entries[static_cast<std::size_t>(k)];
  // A first element below 1 is taken as 1. For 5 stored elements, first 3, count 4 and room for 5,
  // the count becomes min(4, 3, 5) = 3; a start past the end gives 0.
  first = std::max(first, 1);
  count = std::max(0, std::min({count, e.length - first + 1, static_cast<int32_t>(room)}));
  return k;
}

}  // namespace

// Count is both the number wanted and the number delivered; output elements beyond it are left as
// they were.
void DWVGET(int32_t id, int32_t first, int32_t& count, std::span<float> values, int32_t& status) {
  int32_t f = first;
  const int32_t k = range_of(id, kNumeric, f, count, values.size(), status);
  if (k < 0) return;
  const std::size_t at = start_of(static_cast<std::size_t>(k)) + static_cast<std::size_t>(f - 1);
  for (int32_t i = 0; i < count; ++i) values[static_cast<std::size_t>(i)] = store().values[at + static_cast<std::size_t>(i)];
  status = 0;
}

void DWVGTC(int32_t id, int32_t first, int32_t& count, std::span<std::string> texts, int32_t width, int32_t& status) {
  int32_t f = first;
  const int32_t k = range_of(id, kTextKind, f, count, texts.size(), status);
  if (k < 0) return;
  const Entry& e = store().entries[static_cast<std::size_t>(k)];
  const std::size_t w = static_cast<std::size_t>(std::max(width, 0));
  const std::size_t m = static_cast<std::size_t>(e.element);
  const std::size_t at = start_of(static_cast<std::size_t>(k)) + static_cast<std::size_t>(f - 1) * m;
  // At most the smaller of the stored and the requested width is copied, then filled up to the
  // requested one. "SOUTHWEST" stored with 9 characters and read with width 5 gives "SOUTH".
  for (int32_t i = 0; i < count; ++i)
    texts[static_cast<std::size_t>(i)] = padded(std::string_view(store().chars).substr(at + static_cast<std::size_t>(i) * m, std::min(m, w)), w);
  // Status 4 compares the widths only, so it is also set when the characters left out are all
  // blanks.
  status = m > w ? 4 : 0;
}

// A negative value clears the curve table and leaves no curve current; the vectors stay in the
// value store. Other values only produce a message.
void DWKCUR(int32_t id) {
  if (id < 0) {
    curves() = DWCTAB{};
    return;
  }
  base::MSGPUT("DWKCUR currently only supports an ID input value");
  base::MSGATX(1, "less than 0");
  base::MSGUSE(2);
}

// A negative number creates a curve, makes it current and returns its number. 0 succeeds and
// leaves no curve current. A number past the end gives status 1 and the current curve stays.
void DWOCRV(int32_t& number, int32_t& status) {
  DWCTAB& c = curves();
  status = 0;
  if (number < 0) {
    // A full table creates nothing and says so; no curve is current, so
    // that the puts that follow change no other curve.
    if (static_cast<int32_t>(c.curves.size()) >= kMaxCurves) {
      c.current = 0;
      status = 1;
      return;
    }
    c.curves.emplace_back();
    number = static_cast<int32_t>(c.curves.size());
    c.current = number;
    return;
  }
  if (number > static_cast<int32_t>(c.curves.size())) {
    status = 1;
    return;
  }
  c.current = number;
}

int32_t detail::curves_created() { return static_cast<int32_t>(curves().curves.size()); }

bool detail::curve_vectors(int32_t number, std::array<int32_t, 5>& ids, std::string& legend) {
  const DWCTAB& c = curves();
  // On false the two outputs are left untouched.
  if (number < 1 || number > static_cast<int32_t>(c.curves.size())) return false;
  ids = c.curves[static_cast<std::size_t>(number - 1)].ids;
  legend = c.curves[static_cast<std::size_t>(number - 1)].legend;
  return true;
}

void DWOARR(std::string_view option, std::string_view kind, int32_t& id) {
  // X, Y and Z must match as a whole, while the width and label slots go by the first letter
  // alone, so "Label" and "l" are the same. An unknown kind returns with the identifier unchanged.
  const std::string_view k = trimmed(kind);
  int32_t slot = -1;
  if (k == "X" || k == "x") slot = 0;
  else if (k == "Y" || k == "y") slot = 1;
  else if (k == "Z" || k == "z") slot = 2;
  else if (!k.empty() && (k[0] == 'A' || k[0] == 'a')) slot = 3;
  else if (!k.empty() && (k[0] == 'L' || k[0] == 'l')) slot = 4;
  if (slot < 0) return;
  // GET returns -1 both for an unset slot and when no curve is current. PUT takes effect only with
  // a current curve and an identifier the store holds, of either kind; otherwise the slot keeps
  // its value and nothing is reported.
  Curve* c = current_curve();
  const char o = option.empty() ? ' ' : option[0];
  if (o == 'G' || o == 'g') {
    id = c ? c->ids[static_cast<std::size_t>(slot)] : -1;
  } else if ((o == 'P' || o == 'p') && c && find_entry(id) >= 0) {
    c->ids[static_cast<std::size_t>(slot)] = id;
  }
}

void DWOLEG(std::string_view option, std::string& legend) {
  Curve* c = current_curve();
  const char o = option.empty() ? ' ' : option[0];
  if (o == 'G' || o == 'g') {
    // The result has at least 60 characters and is blank when no curve is current.
    legend = padded(c ? std::string_view(c->legend) : std::string_view(), std::max<std::size_t>(legend.size(), 60));
  } else if ((o == 'P' || o == 'p') && c) {
    c->legend = padded(legend, 60);
  }
}

void DWVCRV(int32_t x, int32_t y, int32_t z, int32_t label, std::string_view legend, int32_t& number,
            int32_t& status) {
  // The -1 asks DWOCRV for a new curve, which also becomes the current one. The DWOARR and DWOLEG
  // calls below work on the current curve and therefore have to follow it.
  number = -1;
  DWOCRV(number, status);
  if (status != 0) {
    number = -1;
    return;
  }
  const std::array<std::pair<int32_t, std::string_view>, 4> ids = {
      {{x, "X"}, {y, "Y"}, {z, "Z"}, {label, "Label"}}};
  for (auto [id, kind] : ids) {
    int32_t v = id;
    // Identifiers below 1 leave their slot at -1.
    if (v > 0) DWOARR("PUT", kind, v);
  }
  std::string l(legend);
  DWOLEG("PUT", l);
}

// Stores both vectors, joins them in a curve and adds it to the display, stopping at the first
// status other than 0. What was made before that stays, and its identifiers are returned. A count
// below 1 does nothing and returns status 0 with -1 in all three outputs.
void DWVXYC(int32_t count, std::span<const float> x, std::span<const float> y, std::string_view legend,
            std::string_view type, int32_t& xid, int32_t& yid, int32_t& number, int32_t& status) {
  xid = yid = number = -1;
  status = 0;
  if (count < 1) return;
  DWVPUT(xid, count, x, status);
  if (status != 0) return;
  DWVPUT(yid, count, y, status);
  if (status != 0) return;
  DWVCRV(xid, yid, -1, -1, legend, number, status);
  if (status != 0) return;
  DWOCUR("ADD", number, type, status);
}

}  // namespace gdrawing
