// Field access: moves the values of one to six fields of one record
// between the caller's variables and the record's words in the page cache.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "base/util/util.h"
#include "tabledb/core/ds_state.h"

namespace tabledb {
namespace detail {
// Moves field values between callers and records held as words in the DS block. The typed entry
// points lead to DSXXXX_args, which verifies table, fields and record, pins the record's page to
// get its position p, and then copies according to the class of the field. Field offsets are
// relative to p, so p must be renewed whenever an index move may have shifted pages.
// read_array_words and read_int_word are shorter reading paths that rely on check_array_field
// having been called for the field. The remaining functions read, compare and add up the per-table
// access counts that these paths raise.
extern const int32_t kVariantCount[74];
// Row v, column i holds the class that the i-th field of variant v must have; DSXXXX_args compares
// it with kind_class.
extern const int32_t kVariantClass[74][6];
}  // namespace detail

using namespace detail;

namespace {

// Indexed by kind minus 101, so kind 101 is class 1 and kind 115 is class 4. Classes 3, 6 and 9
// have no case in DSXXXX_args and end there in error -103.
constexpr int32_t kKindClass[27] = {1, 2, 2, 3, 1, 2, 2, 1, 2, 2, 3, 1, 2, 2, 4, 5, 5, 6, 7, 8, 8, 9, 10, 10, 11, 11, 10};

int32_t kind_class(int32_t k) { return k >= 101 && k <= 127 ? kKindClass[k - 101] : -1; }

int32_t round_half_away(double v) {
  // The limit of 2.0e9 lies below the largest int32_t, so the cast cannot overflow. NaN,
  // infinities and larger values become JMXINT. Halves go away from zero: 2.5 gives 3 and -2.5
  // gives -3.
  if (!std::isfinite(v) || std::fabs(v) > 2.0e9) return JMXINT;
  return static_cast<int32_t>(std::llround(v));
}

// The descriptor of a variable-length field at record position p.
struct VarDesc {
  // Capacity, current count and distance to the data. A negative cur means that the field is
  // filled to its capacity. dist counts elements, not words, from the start of the descriptor.
  int32_t cap = 0, cur = 0, dist = 0;
  int64_t first = 0;  // position of the first data word
};

VarDesc read_desc(int64_t p, int32_t k, int32_t o) {
  VarDesc d;
  if (k == JDARV) {
    // Offsets of double fields count doubles, hence the factor 2. With p 1000 and o 10 the three
    // descriptor values start at words 1021, 1023 and 1025, and dist 3 puts the data at 1027,
    // directly behind them.
    const int64_t q = p + 2LL * o + 1;
    d.cap = round_half_away(get_double(q));
    d.cur = round_half_away(get_double(q + 2));
    d.dist = round_half_away(get_double(q + 4));
    d.first = q + 2LL * d.dist;
  } else if (k == JRARV) {
    d.cap = round_half_away(word_to_float(W(p + o + 1)));
    d.cur = round_half_away(word_to_float(W(p + o + 2)));
    d.dist = round_half_away(word_to_float(W(p + o + 3)));
    d.first = p + o + 1 + d.dist;
  } else {
    // The same p and o give words 1011, 1012 and 1013 here, and dist 3 puts the data at 1014.
    d.cap = W(p + o + 1);
    d.cur = W(p + o + 2);
    d.dist = W(p + o + 3);
    d.first = p + o + 1 + d.dist;
  }
  return d;
}

// Changes the current count alone, in the number format the descriptor uses for this kind. The
// positions must agree with those in read_desc: for doubles p + 2 * o + 3 is its q + 2.
void write_cur(int64_t p, int32_t k, int32_t o, int32_t n) {
  if (k == JDARV) put_double(p + 2LL * o + 3, n);
  else if (k == JRARV) W(p + o + 2) = float_to_word(static_cast<float>(n));
  else W(p + o + 2) = n;
}

// Data of a damaged record must not reach outside the record.
void check_inside(int64_t p, int64_t first, int64_t words, int32_t iarec) {
  const int32_t len = W(p + 5);
  // Word p + 5 holds the record length, and data may lie from p + 6 to p + len - 1. With p 1000
  // and len 20, nine words from 1011 end at 1019 and pass; ten fail. Callers form the word count
  // in 64 bits, so a large damaged capacity cannot wrap around.
  if (first <= p + 5 || first + words - 1 > p + len - 1 || words < 0) ds_error(-3, "DSXXXX", {iarec, len});
}

void bad_count(int32_t err, int32_t n, int32_t lo, int32_t hi, int32_t idtab, int32_t idfld) {
  ds_error(err, "DSXXXX", {n, lo, hi, idtab, idfld});
}

// Stores a new key value, moving the record in its index first.
void store_key(int32_t idtab, int32_t iarec, int32_t f, int64_t& p, int32_t o, const int32_t* key, int32_t nw) {
  const int32_t kt = FLD(f, F_IKTAB);
  bool same = true;
  for (int32_t i = 0; i < nw; ++i)
    if (W(p + o + 1 + i) != key[i]) same = false;
  // An unchanged key leaves the index and the page mark alone.
  if (same) return;
  // Lives to the end of the function, so it spans both the index move and the writing of the new
  // key words.
  const KeyChange change;
  if (RCA(kt, R_ISKEY) > 0) {
    // The index is moved while the record still holds the old key. The move may displace the page,
    // so the record is pinned again; p is a reference, and the caller carries on with the new
    // position.
    DSIKYX(idtab, iarec, p, f, nw, key);
    p = pin_or_die(iarec, "DSXXXX");
  }
  for (int32_t i = 0; i < nw; ++i) W(p + o + 1 + i) = key[i];
  DSPAGE(JPDT, iarec);
}

}  // namespace

// Carries out one access to one record for all typed variants. Fields are handled in argument
// order, and a put error at a later field comes after earlier fields have been written.
void DSXXXX_args(int32_t jxxx, int32_t idtab, int32_t iarec, int32_t v, std::span<FieldArg> args) {
  DsBlock& b = dsBlock();
  if (b.CCDIR <= 0) ds_error(-71, "DSXXXX", {});
  if (v < 1 || v > 73) ds_error(-102, "DSXXXX", {v, jxxx});
  // The smaller of the two counts keeps the loops inside both args and the class table.
  const int32_t nf = std::min<int32_t>(kVariantCount[v], static_cast<int32_t>(args.size()));
  const int32_t lvl = b.ICHCK;
  int32_t e = 0;
  if (lvl >= 5) {
    // Insert and remove codes are accepted for variants 10, 20 and 40. This test runs from check
    // level 5 upwards.
    const bool ok = jxxx == JPUT || jxxx == JGET ||
                    ((jxxx == JINS || jxxx == JREM) && (v == 10 || v == 20 || v == 40));
    if (!ok) ds_error(-102, "DSXXXX", {v, jxxx});
  }
  // The table and the fields are verified at every level: their
  // descriptors decide where in the DS block the values go.
  DSICTB(1, idtab, e);
  const int32_t mxfld = CTL(C_MXFLD);
  for (int32_t i = 0; i < nf; ++i) {
    const int32_t f = args[i].idfld;
    // JNONE marks an argument without a field; the copy loop skips it as well.
    if (f == JNONE) continue;
    // The order matters: the range test protects the descriptor reads, and the kind must be valid
    // before its class is compared. The last test stops a field of another table, whose offsets
    // would not fit this record.
    if (f < 1 || f > mxfld) ds_error(-41, "DSXXXX", {f, mxfld});
    const int32_t k = FLD(f, F_KDFLD);
    if (k < 101 || k > 127) ds_error(-44, "DSXXXX", {f});
    if (kind_class(k) != kVariantClass[v][i]) ds_error(-103, "DSXXXX", {v, f});
    if (FLD(f, F_IDTBF) != idtab) ds_error(-84, "DSXXXX", {f, idtab});
  }
  // This is the count that ds_read_counts returns. It rises once per call, not per field, for puts
  // as well as gets, and stands still below check level 4.
  if (lvl >= 4) RCA(idtab, R_NAREC) += 1;
  if (lvl >= 2) DSICAD(idtab, iarec, e);
  // JPUT alone takes the writing branches below; other codes read. The read-only test comes before
  // the page is pinned or marked.
  const bool put = jxxx == JPUT;
  if (put) refuse_read_only("DSXXXX");
  int64_t p = pin_or_die(iarec, "DSXXXX");
  // The record must be one of the table's.
  if (W(p + 4) != idtab) ds_error(-76, "DSXXXX", {idtab, iarec, W(p + 4)});
  DSPAGE(put ? JPDT : JPT, iarec);
  for (int32_t i = 0; i < nf; ++i) {
    FieldArg& a = args[i];
    const int32_t f = a.idfld;
    if (f == JNONE) continue;
    const int32_t k = FLD(f, F_KDFLD), o = FLD(f, F_IOFLD), la = FLD(f, F_LAFLD), ls = FLD(f, F_LSFLD);
    const int32_t c = kVariantClass[v][i];
    switch (c) {
      case 1: {
        check_inside(p, p + o + 1, 1, iarec);
        if (!put) {
          *a.ivalue = W(p + o + 1);
        } else if (k == JIKEY || k == JAKEY) {
          // Keys are found through an index, so a new value must go through store_key; writing the
          // word directly would leave the index on the old key.
          const int32_t key = *a.ivalue;
          store_key(idtab, iarec, f, p, o, &key, 1);
        } else {
          W(p + o + 1) = *a.ivalue;
        }
        break;
      }
      case 4:
        check_inside(p, p + o + 1, 1, iarec);
        if (put) W(p + o + 1) = float_to_word(*a.rvalue);
        else *a.rvalue = word_to_float(W(p + o + 1));
        break;
      // The offset counts doubles: o 3 means words p + 7 and p + 8.
      case 7:
        check_inside(p, p + 2LL * o + 1, 2, iarec);
        if (put) put_double(p + 2LL * o + 1, *a.dvalue);
        else *a.dvalue = get_double(p + 2LL * o + 1);
        break;
      // Integer, float and double arrays share one path; esz is the number of words per element.
      case 2:
      case 5:
      case 8: {
        const bool var = is_var_kind(k);
        const int32_t esz = c == 8 ? 2 : 1;
        int64_t first;
        int32_t count, cap = 0;
        if (var) {
          const VarDesc d = read_desc(p, k, o);
          first = d.first;
          cap = d.cap;
          count = d.cur < 0 ? d.cap : d.cur;
          if (cap < 0) ds_error(-3, "DSXXXX", {iarec, cap});
          // The whole capacity is checked, not just the current count, so a put of up to cap
          // elements also stays inside the record.
          check_inside(p, first, static_cast<int64_t>(cap) * esz, iarec);
        } else {
          first = c == 8 ? p + 2LL * o + 1 : p + o + 1;
          count = la;
          check_inside(p, first, static_cast<int64_t>(la) * esz, iarec);
        }
        const int32_t mdim = std::max(0, a.mdim ? *a.mdim : 0);
        // A negative asize means that the caller's array size is not known, and mdim alone limits
        // the copy. A null mdim gives room 0.
        const int32_t room = a.asize >= 0 ? std::min(mdim, a.asize) : mdim;
        if (put) {
          const int32_t n = *a.nused;
          // Counts are verified at every level: a count beyond the field
          // would overwrite the next record.
          if (var ? (n < 0 || n > cap) : (n < 1 || n > la)) bad_count(-104, n, var ? 0 : 1, var ? cap : la, idtab, f);
          if (var) write_cur(p, k, o, n);
          if (k == JIAKY || k == JIAK2 || k == JAAKY || k == JAAK2) {
            // A key array is compared and stored at its full length la whatever n says, so the
            // caller's array must hold la words even for a smaller n.
            if (room < la) ds_error(-97, "DSXXXX", {room, la, idtab, f});
            store_key(idtab, iarec, f, p, o, a.iarray, la);
            break;
          }
          // The values are copied as their words (a double as its two).
          const int32_t m = std::max(0, std::min(n, room));
          const void* from = c == 2 ? static_cast<const void*>(a.iarray)
                             : c == 5 ? static_cast<const void*>(a.rarray)
                                      : static_cast<const void*>(a.darray);
          if (m > 0) std::memcpy(words_at(first, static_cast<int64_t>(m) * esz), from, 4 * static_cast<size_t>(m) * esz);
        } else {
          // nused returns the stored count even when less was copied: with 12 elements stored and
          // room for 10, ten are copied and nused is 12, which shows the caller that the array was
          // too short.
          const int32_t m = std::max(0, std::min(room, count));
          void* to = c == 2 ? static_cast<void*>(a.iarray) : c == 5 ? static_cast<void*>(a.rarray)
                                                                   : static_cast<void*>(a.darray);
          if (m > 0) std::memcpy(to, words_at(first, static_cast<int64_t>(m) * esz), 4 * static_cast<size_t>(m) * esz);
          *a.nused = count;
        }
        break;
      }
      // Text is packed four characters to a word. JCVAV text has a descriptor; the other kinds of
      // this class have the fixed length ls.
      case 10: {
        std::string& t = *a.cvalue;
        const bool var = k == JCVAV;
        int64_t first = p + o + 1;
        int32_t cap = 0, len = ls;
        if (var) {
          const VarDesc d = read_desc(p, k, o);
          first = d.first;
          cap = d.cap;
          len = d.cur < 0 ? d.cap : d.cur;
          if (cap < 0) ds_error(-3, "DSXXXX", {iarec, cap});
          check_inside(p, first, text_words(cap), iarec);
        } else {
          check_inside(p, first, text_words(ls), iarec);
        }
        if (put) {
          const int32_t n = *a.nchar;
          if (var ? (n < 0 || n > cap) : (n < 1 || n > ls)) bad_count(-106, n, var ? 0 : 1, var ? cap : ls, idtab, f);
          // No more characters than the caller's text holds.
          const int32_t nc = std::min<int32_t>(n, static_cast<int32_t>(t.size()));
          if (var) write_cur(p, k, o, n);
          if (k == JCKEY) {
            std::string buf = t.substr(0, static_cast<size_t>(nc));
            buf.resize(80, ' ');
            buf.resize(static_cast<size_t>(nc));
            int32_t key[20];
            // Sized by ls, not by n, so that store_key compares and replaces all words of the key
            // field.
            const int32_t nw = text_words(ls);
            base::TXTWRD(std::span<int32_t>(key, 20), buf, nw);
            store_key(idtab, iarec, f, p, o, key, nw);
          } else {
            const int32_t nw = text_words(n);
            int32_t words[64];
            // Converted in blocks of 64 words, or 256 characters, to keep the buffer small. For n
            // 300 there are 75 words: a block of 64 from offset 0 and one of 11 from offset 256.
            // Blocks behind the caller's last character are converted from an empty piece.
            for (int32_t w0 = 0; w0 < nw; w0 += 64) {
              const int32_t cnt = std::min(64, nw - w0);
              const size_t off = static_cast<size_t>(w0) * 4;
              std::string piece = off < static_cast<size_t>(nc) ? t.substr(off, std::min<size_t>(nc - off, 256)) : "";
              base::TXTWRD(std::span<int32_t>(words, 64), piece, cnt);
              for (int32_t j = 0; j < cnt; ++j) W(first + w0 + j) = words[j];
            }
          }
        } else {
          // The caller's string keeps its size. It is blanked first so that nothing of its old
          // content remains behind a shorter stored text.
          std::fill(t.begin(), t.end(), ' ');
          // Rounded up to whole words: a string of 10 characters takes 3 words, and the last two
          // characters of the third are dropped by the size test below. nchar still returns the
          // full stored length.
          const int32_t nw = std::min<int32_t>(text_words(len), (static_cast<int32_t>(t.size()) + 3) / 4);
          for (int32_t j = 0; j < nw; ++j) {
            const int32_t w = W(first + j);
            for (int q = 0; q < 4; ++q) {
              const size_t at = static_cast<size_t>(j) * 4 + q;
              // The first character sits in the highest byte, so 0x41424344 unpacks as A, B, C, D.
              // The mask keeps seven bits of each.
              if (at < t.size()) t[at] = static_cast<char>((w >> (24 - 8 * q)) & 0x7F);
            }
          }
          *a.nchar = len;
        }
        break;
      }
      case 11: {
        const bool var = k == JCAVF;
        // Elements lie ew words apart, however short their text is. With ls 8 an element takes 2
        // words, and the third begins at first + 4.
        const int32_t ew = text_words(ls);
        int64_t first = p + o + 1;
        int32_t cap = 0, count = la;
        if (var) {
          const VarDesc d = read_desc(p, k, o);
          first = d.first;
          cap = d.cap;
          count = d.cur < 0 ? d.cap : d.cur;
          if (cap < 0) ds_error(-3, "DSXXXX", {iarec, cap});
          check_inside(p, first, static_cast<int64_t>(cap) * ew, iarec);
        } else {
          check_inside(p, first, static_cast<int64_t>(la) * ew, iarec);
        }
        const int32_t mdim = std::max(0, a.mdim ? *a.mdim : 0);
        const int32_t room = std::min<int32_t>(mdim, static_cast<int32_t>(a.carray.size()));
        if (put) {
          const int32_t nch = *a.nchar;
          // One length nch applies to all elements of the call; it is checked against the element
          // length, and n against the number of elements.
          if (nch < 1 || nch > ls) bad_count(-106, nch, 1, ls, idtab, f);
          const int32_t n = *a.nused;
          if (var ? (n < 0 || n > cap) : (n < 1 || n > la)) bad_count(-104, n, var ? 0 : 1, var ? cap : la, idtab, f);
          if (var) write_cur(p, k, o, n);
          const int32_t m = std::min(n, room);
          std::vector<int32_t> words(static_cast<size_t>(ew));
          for (int32_t j = 0; j < m; ++j) {
            const std::string& s = a.carray[j];
            const std::string piece = s.substr(0, std::min<size_t>(s.size(), static_cast<size_t>(nch)));
            const int32_t nw = text_words(nch);
            base::TXTWRD(std::span<int32_t>(words), piece, nw);
            for (int32_t q = 0; q < nw; ++q) W(first + static_cast<int64_t>(j) * ew + q) = words[q];
          }
        } else {
          const int32_t m = std::min(room, count);
          std::vector<int32_t> words(static_cast<size_t>(ew));
          for (int32_t j = 0; j < m; ++j) {
            std::string& s = a.carray[j];
            // A positive celen sets each string to that many blanks before the conversion;
            // otherwise the string goes in as the caller left it.
            if (a.celen > 0) s.assign(static_cast<size_t>(a.celen), ' ');
            for (int32_t q = 0; q < ew; ++q) words[q] = W(first + static_cast<int64_t>(j) * ew + q);
            base::WRDTXT(s, std::span<const int32_t>(words), ew);
          }
          *a.nchar = ls;
          *a.nused = count;
        }
        break;
      }
      // Reached when the variant table and the kind agree on a class that has no case above.
      default:
        ds_error(-103, "DSXXXX", {v, f});
    }
  }
  // A key move may have read the page again: mark it changed once more.
  if (put) DSPAGE(JPDT, iarec);
}

namespace detail {

// To be called before read_array_words or read_int_word, which look up the field's descriptor
// without testing it. It touches no record and raises no count.
void check_array_field(int32_t idtab, int32_t idfld, const char* routine) {
  DsBlock& b = dsBlock();
  int32_t e = 0;
  if (b.CCDIR <= 0) ds_error(-71, routine, {});
  DSICTB(1, idtab, e);
  const int32_t mxfld = CTL(C_MXFLD);
  if (idfld < 1 || idfld > mxfld) ds_error(-41, routine, {idfld, mxfld});
  const int32_t k = FLD(idfld, F_KDFLD);
  if (k < 101 || k > 127) ds_error(-44, routine, {idfld});
  const int32_t c = kind_class(k);
  // The classes let through are integers, integer arrays and float arrays, whose elements take one
  // word. Doubles are refused because the short readers copy one word per element.
  if (c != 1 && c != 2 && c != 5) ds_error(-103, routine, {0, idfld});
  if (FLD(idfld, F_IDTBF) != idtab) ds_error(-84, routine, {idfld, idtab});
}

namespace {

// The record's position once its address, table and page are checked, as
// DSXXXX_args has them for a read.
int64_t record_for_read(int32_t idtab, int32_t iarec) {
  DsBlock& b = dsBlock();
  int32_t e = 0;
  // Counted under the same condition as in DSXXXX_args, so a read shows up in the counts whichever
  // path it takes.
  if (b.ICHCK >= 4) RCA(idtab, R_NAREC) += 1;
  if (b.ICHCK >= 2) DSICAD(idtab, iarec, e);
  const int64_t p = pin_or_die(iarec, "DSXXXX");
  if (W(p + 4) != idtab) ds_error(-76, "DSXXXX", {idtab, iarec, W(p + 4)});
  DSPAGE(JPT, iarec);
  return p;
}

}  // namespace

// Copies the array as raw words, so floats arrive as their bit patterns. The return value is the
// stored count and may exceed room; at most room words are written to the target.
int32_t read_array_words(int32_t idtab, int32_t iarec, int32_t idfld, int32_t* to, int32_t room) {
  const int64_t p = record_for_read(idtab, iarec);
  const int32_t k = FLD(idfld, F_KDFLD), o = FLD(idfld, F_IOFLD), la = FLD(idfld, F_LAFLD);
  int64_t first = p + o + 1;
  int32_t count = la;
  if (is_var_kind(k)) {
    const VarDesc d = read_desc(p, k, o);
    if (d.cap < 0) ds_error(-3, "DSXXXX", {iarec, d.cap});
    first = d.first;
    count = d.cur < 0 ? d.cap : d.cur;
    check_inside(p, first, d.cap, iarec);
  } else {
    check_inside(p, first, la, iarec);
  }
  const int32_t m = std::max(0, std::min(room, count));
  if (m > 0) std::memcpy(to, words_at(first, m), 4 * static_cast<size_t>(m));
  return count;
}

// Takes the word at the field's offset as it is, without looking for a descriptor, so it suits
// single values and not variable-length fields.
int32_t read_int_word(int32_t idtab, int32_t iarec, int32_t idfld) {
  const int64_t p = record_for_read(idtab, iarec);
  const int32_t o = FLD(idfld, F_IOFLD);
  check_inside(p, p + o + 1, 1, iarec);
  return W(p + o + 1);
}

}  // namespace detail

// This and the following positional forms wrap their arguments in one field argument and pass it
// to the overload taking such arguments; they test nothing themselves.
void DSXI(int32_t jxxx, int32_t idtab, int32_t iarec, int32_t idfld, int32_t& ivalue) {
  DSXI(jxxx, idtab, iarec, GI{idfld, ivalue});
}
void DSXJ(int32_t jxxx, int32_t idtab, int32_t iarec, int32_t idfld, std::span<int32_t> iarray, int32_t mdim,
          int32_t& nused) {
  DSXJ(jxxx, idtab, iarec, GJ{idfld, iarray, mdim, nused});
}
void DSXR(int32_t jxxx, int32_t idtab, int32_t iarec, int32_t idfld, float& rvalue) {
  DSXR(jxxx, idtab, iarec, GR{idfld, rvalue});
}
void DSXS(int32_t jxxx, int32_t idtab, int32_t iarec, int32_t idfld, std::span<float> rarray, int32_t mdim,
          int32_t& nused) {
  DSXS(jxxx, idtab, iarec, GS{idfld, rarray, mdim, nused});
}
void DSXD(int32_t jxxx, int32_t idtab, int32_t iarec, int32_t idfld, double& dvalue) {
  DSXD(jxxx, idtab, iarec, GD{idfld, dvalue});
}
void DSXE(int32_t jxxx, int32_t idtab, int32_t iarec, int32_t idfld, std::span<double> darray, int32_t mdim,
          int32_t& nused) {
  DSXE(jxxx, idtab, iarec, GE{idfld, darray, mdim, nused});
}
void DSXC(int32_t jxxx, int32_t idtab, int32_t iarec, int32_t idfld, std::string& cvalue, int32_t& nchar) {
  DSXC(jxxx, idtab, iarec, GC{idfld, cvalue, nchar});
}
void DSXT(int32_t jxxx, int32_t idtab, int32_t iarec, int32_t idfld, std::span<std::string> carray, int32_t celen,
          int32_t mdim, int32_t& nused, int32_t& nchar) {
  DSXT(jxxx, idtab, iarec, GT{idfld, carray, celen, mdim, nused, nchar});
}

// Element 0 belongs to table 1. The result is empty when there is no current directory, and
// ds_read_counts_since then finds nothing to report.
std::vector<int32_t> ds_read_counts() {
  const DsBlock& b = dsBlock();
  std::vector<int32_t> counts;
  if (b.CCDIR <= 0) return counts;
  const int32_t tables = std::max(CTL(C_MXTAB), 0);
  counts.reserve(static_cast<std::size_t>(tables));
  for (int32_t t = 1; t <= tables; ++t) counts.push_back(RCA(t, R_NAREC));
  return counts;
}

std::vector<std::pair<int32_t, int32_t>> ds_read_counts_since(const std::vector<int32_t>& before) {
  const std::vector<int32_t> now = ds_read_counts();
  std::vector<std::pair<int32_t, int32_t>> added;
  for (std::size_t i = 0; i < now.size(); ++i) {
    // Tables that the earlier list lacks count from 0. From {5, 2} to {5, 4, 1} the result is (2,
    // 2) and (3, 1), with table numbers starting at 1.
    const int32_t was = i < before.size() ? before[i] : 0;
    if (now[i] != was) added.emplace_back(static_cast<int32_t>(i) + 1, now[i] - was);
  }
  return added;
}

// Adds to the current directory, the counterpart of ds_read_counts_since. Table numbers outside
// its range are passed over.
void ds_add_read_counts(std::span<const std::pair<int32_t, int32_t>> added) {
  if (dsBlock().CCDIR <= 0) return;
  for (const auto& [t, n] : added)
    if (t >= 1 && t <= CTL(C_MXTAB)) RCA(t, R_NAREC) += n;
}

namespace {

// The slot of the open directory, else 0.
int32_t open_slot(int32_t unit, int32_t dir) {
  const DsBlock& b = dsBlock();
  for (int32_t s = 1; s <= b.MCDIR; ++s)
    if (b.slots[s].IDDIR == dir && b.slots[s].UNDIR == unit && dir != 0) return s;
  return 0;
}

// Table entries are ten words apart, so table 3 starts at v.rca + 30. The result is a reference
// into the DS block, and adding to it changes the count in place.
int32_t& slot_read_count(const DirView& v, int32_t t) { return W(v.rca + 10LL * t + R_NAREC); }

}  // namespace

std::vector<OpenDirectoryCounts> ds_open_read_counts() {
  const DsBlock& b = dsBlock();
  std::vector<OpenDirectoryCounts> all;
  for (int32_t s = 1; s <= b.MCDIR; ++s) {
    if (b.slots[s].IDDIR == 0) continue;
    OpenDirectoryCounts& d = all.emplace_back();
    d.unit = b.slots[s].UNDIR, d.dir = b.slots[s].IDDIR;
    // The view gives access to the slot's own tables, so the current directory need not be
    // switched.
    const DirView v = view_of(s);
    d.counts.reserve(static_cast<std::size_t>(std::max(v.mxtab, 0)));
    for (int32_t t = 1; t <= v.mxtab; ++t) d.counts.push_back(slot_read_count(v, t));
  }
  return all;
}

std::vector<DirectoryCountsAdded> ds_open_read_counts_since(const std::vector<OpenDirectoryCounts>& before) {
  std::vector<DirectoryCountsAdded> added;
  for (const OpenDirectoryCounts& now : ds_open_read_counts()) {
    // Matched by unit and directory number rather than by slot, as a directory may have been
    // reopened in another one. One that was not open before counts from 0; one closed since does
    // not appear.
    const auto was = std::find_if(before.begin(), before.end(), [&](const OpenDirectoryCounts& d) {
      return d.unit == now.unit && d.dir == now.dir;
    });
    DirectoryCountsAdded a;
    a.unit = now.unit, a.dir = now.dir;
    for (std::size_t i = 0; i < now.counts.size(); ++i) {
      const int32_t old = was != before.end() && i < was->counts.size() ? was->counts[i] : 0;
      if (now.counts[i] != old) a.added.emplace_back(static_cast<int32_t>(i) + 1, now.counts[i] - old);
    }
    if (!a.added.empty()) added.push_back(std::move(a));
  }
  return added;
}

bool ds_add_open_read_counts(std::span<const DirectoryCountsAdded> added) {
  // A first pass looks up all directories before anything is added. If one is not open the result
  // is false and no count has changed, so the caller does not face a half-applied list.
  for (const DirectoryCountsAdded& a : added)
    if (open_slot(a.unit, a.dir) == 0) return false;
  for (const DirectoryCountsAdded& a : added) {
    const DirView v = view_of(open_slot(a.unit, a.dir));
    for (const auto& [t, n] : a.added)
      if (t >= 1 && t <= v.mxtab) slot_read_count(v, t) += n;
  }
  return true;
}

uint64_t ds_directory_generation() { return directory_generation; }

}  // namespace tabledb
