// Table and field definitions, the field address routine, and the name
// index with the dynamic-data table.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "base/util/util.h"
#include "tabledb/core/ds_state.h"

namespace tabledb {
namespace detail {

namespace {

// Builds a directory's table and field definitions in the TAB and FLD control arrays, finds where
// a field lies inside a pinned record, and keeps an index from names to table and field numbers.
// DSTAB opens a table and leaves its number in CTL(C_IDTBC); the DSFLD calls that follow add
// fields to that table, so the order of calls decides the record layout. DSFLDA later turns the
// stored offsets into positions. DEDIDT and DEDYDT define the index table and the dynamic-data
// table through the same two routines. DEDCID then fills the index from all definitions made so
// far, and DSNMID looks names up in it.
std::string fit(std::string_view s, size_t n) {
  std::string r(s.substr(0, std::min(n, s.size())));
  r.resize(n, ' ');
  return r;
}

// Compares packed words, so the name is first cut or blank-filled to 16 characters, four to a
// word. Names that differ only after the 16th character count as equal.
bool same_name(int64_t pos, std::string_view name) {
  int32_t w[4];
  base::TXTWRD(std::span<int32_t>(w, 4), fit(name, 16), 4);
  for (int i = 0; i < 4; ++i)
    if (W(pos + i) != w[i]) return false;
  return true;
}

void require_dir(const char* routine) {
  if (dsBlock().CCDIR <= 0) ds_error(-71, routine, {});
}

// Picks the check mode for DSICTB and DSICFL: 4 wants an unused slot, as in a directory just
// created, 2 wants a defined one, and 3 leaves both open and tests the range (for fields also that
// a table is in definition).
int32_t open_check_mode() {
  const DirSlot& s = dsBlock().slots[dsBlock().CCDIR];
  if (s.created) return 4;
  return s.DOSTA == JOLDR ? 2 : 3;
}

bool is_fixed_array(int32_t k) {
  return k == JIARF || k == JAARF || k == JRARF || k == JDARF || k == JCAFF || k == JIAKY || k == JIAK2 ||
         k == JAAKY || k == JAAK2;
}
bool is_fixed_text(int32_t k) { return k == JCVAF || k == JCAFF || k == JCAVF || k == JCKEY; }
bool is_array_key(int32_t k) { return k == JIAKY || k == JIAK2 || k == JAAKY || k == JAAK2; }

// ISKEY is JNOADR for an application table, 1 for the table behind a key or dynamic field, and 3
// for the kinds JIAK2 and JAAK2.
void init_list_head(int32_t t, int32_t iskey) {
  for (int j = 1; j <= 10; ++j) RCA(t, j) = 0;
  RCA(t, R_IAFST) = RCA(t, R_IALST) = RCA(t, R_IATBL) = RCA(t, R_IATB2) = JNOADR;
  RCA(t, R_ISKEY) = iskey;
}

}  // namespace

// Returns the first and last position of a field's data in record IAREC. Double kinds are counted
// in doubles, all others in words, so the caller must know the kind before using the result.
void DSFLDA(int32_t idtab, int32_t iarec, int32_t idfld, int64_t& ifirst, int64_t& ilast) {
  DsBlock& b = dsBlock();
  int32_t e = 0;
  if (b.ICHCK >= 5) {
    DSICTB(1, idtab, e);
    DSICFL(1, idfld, e);
  }
  // Access counting is tied to the check level: below 4 the table's NAREC stands still.
  if (b.ICHCK >= 4) RCA(idtab, R_NAREC) += 1;
  if (b.ICHCK >= 2) check_address(idtab, iarec, "DSFLDA");
  const int64_t p = pin_or_die(iarec, "DSFLDA");
  DSPAGE(JPT, iarec);
  const int32_t k = FLD(idfld, F_KDFLD), o = FLD(idfld, F_IOFLD), la = FLD(idfld, F_LAFLD),
                ls = FLD(idfld, F_LSFLD);
  // Dynamic kinds also lie in 101 to 127, so they need their own refusal before the range test.
  if (is_dyn_kind(k)) ds_error(-110, "DSFLDA", {k, idfld});
  if (k < 101 || k > 127) ds_error(-2, "DSFLDA", {});
  if (k == JDVAR || k == JDARF || k == JDARV) {
    // Offsets of double fields are kept in units of 8 bytes, so the record's word position is
    // first turned into a double position.
    const int64_t d = (p - 1) / 2 + 1 + o;
    ifirst = d;
    ilast = k == JDARF ? d + la - 1 : d;
    if (k == JDARV) {
      // The descriptor of a variable double array is three doubles. The capacity is read from the
      // first and the distance from the third, four words further on; the distance counts doubles
      // from the descriptor to the data.
      const int64_t dpos = p + 2LL * o + 1;
      const int32_t cap = static_cast<int32_t>(std::llround(get_double(dpos)));
      const int32_t dist = static_cast<int32_t>(std::llround(get_double(dpos + 4)));
      ifirst = d + dist;
      ilast = ifirst + cap - 1;
    }
    return;
  }
  ifirst = p + o;
  if (k == JIARF || k == JAARF || k == JRARF || is_array_key(k)) {
    ilast = ifirst + la - 1;
  } else if (k == JCVAF || k == JCKEY) {
    // The last word is found from the character count at four to a word: 16 characters end 3 words
    // after the first, 17 characters end 4 words after it.
    ilast = ifirst + (ls - 1) / 4;
  } else if (k == JCAFF) {
    ilast = ifirst + static_cast<int64_t>(la) * text_words(ls) - 1;
  } else if (is_var_kind(k)) {
    // A variable field has a three-word descriptor in the fixed part: the capacity is in the first
    // word and the distance from the descriptor to the data in the third.
    int32_t cap = W(p + o + 1), dist = W(p + o + 3);
    // For JRARV the descriptor words hold floating-point numbers, so reading them as integers
    // would give nonsense; they are converted and rounded.
    if (k == JRARV) {
      cap = static_cast<int32_t>(std::lround(word_to_float(W(p + o + 1))));
      dist = static_cast<int32_t>(std::lround(word_to_float(W(p + o + 3))));
    }
    ifirst = p + o + dist;
    // The capacity counts characters for JCVAV, elements of LSFLD characters for JCAVF, and words
    // for the rest, so it is brought to words here.
    const int32_t nw = k == JCVAV ? text_words(cap) : k == JCAVF ? cap * text_words(ls) : cap;
    ilast = ifirst + nw - 1;
  } else {
    ilast = ifirst;
  }
}

}  // namespace detail

using namespace detail;

// Mode 1 is for use of a table and has its own codes (-36, -37). Modes 2 and 4 ask for a defined
// and an undefined slot, and mode 3 tests the range alone. IERR is set before the error is raised,
// so a caller that gets control back can see it.
void DSICTB(int32_t mode, int32_t idtab, int32_t& ierr) {
  DsBlock& b = dsBlock();
  ierr = 0;
  if (b.CCDIR <= 0) ds_error(-71, "DSICTB", {});
  if (idtab < 1 || idtab > CTL(C_MXTAB)) {
    ierr = mode == 1 ? -36 : -31;
    ds_error(ierr, "DSICTB", {idtab, CTL(C_MXTAB)});
    return;
  }
  const bool defined = TAB(idtab, T_ICODE) != 0;
  if ((mode == 1 || mode == 2) && !defined) {
    ierr = mode == 1 ? -37 : -33;
    ds_error(ierr, "DSICTB", {idtab});
  } else if (mode == 4 && defined) {
    ierr = -32;
    ds_error(ierr, "DSICTB", {idtab});
  }
}

void DSICFL(int32_t mode, int32_t idfld, int32_t& ierr) {
  DsBlock& b = dsBlock();
  ierr = 0;
  if (b.CCDIR <= 0) ds_error(-71, "DSICFL", {});
  if (idfld < 1 || idfld > CTL(C_MXFLD)) {
    ierr = mode == 1 ? -41 : -55;
    ds_error(ierr, "DSICFL", {idfld, CTL(C_MXFLD)});
    return;
  }
  const bool defined = FLD(idfld, F_KDFLD) != 0;
  if ((mode == 1 || mode == 2) && !defined) {
    ierr = mode == 1 ? -42 : -57;
    ds_error(ierr, "DSICFL", {idfld});
  } else if (mode == 4 && defined) {
    ierr = -56;
    ds_error(ierr, "DSICFL", {idfld});
  } else if ((mode == 3 || mode == 4) && CTL(C_IDTBC) == 0) {
    ierr = -44;
    ds_error(ierr, "DSICFL", {});
  }
}

// Opens table NMTAB for definition. With IDTAB 0, outside a JPARAM directory, the number is found
// by name or taken from the first free slot and handed back; otherwise the given number is used. A
// table already defined is compared with the arguments and not reset.
void DSTAB(int32_t& idtab, std::string_view nmtab, int32_t inist, std::string_view txtab) {
  DsBlock& b = dsBlock();
  require_dir("DSTAB");
  const DirSlot& slot = b.slots[b.CCDIR];
  const int32_t mxtab = CTL(C_MXTAB);
  int32_t e = 0;
  if (b.ICHCK >= 5) {
    if (slot.PMDIR == JPARAM) DSICTB(open_check_mode(), idtab, e);
    if (inist != JINIT && inist != JNONE) ds_error(-34, "DSTAB", {inist, idtab});
  }
  int32_t t = 0;
  bool redefine = false;
  if (idtab != 0 || slot.PMDIR == JPARAM) {
    if (idtab < 1 || idtab > mxtab) {
      ds_error(-31, "DSTAB", {idtab, mxtab});
      return;
    }
    t = idtab;
    if (TAB(t, T_ICODE) != 0) {
      redefine = true;
      if (!same_name(b.cur.tab + 29LL * t + T_NMTAB, nmtab)) ds_error(-35, "DSTAB", {0, 0, t}, "NMTAB");
    }
  } else {
    // The name search must finish before a free slot is taken, or a second call with the same name
    // would create a twin.
    for (int32_t i = 1; i <= mxtab && t == 0; ++i)
      if (TAB(i, T_ICODE) != 0 && same_name(b.cur.tab + 29LL * i + T_NMTAB, nmtab)) {
        t = i;
        redefine = true;
      }
    for (int32_t i = 1; i <= mxtab && t == 0; ++i)
      if (TAB(i, T_ICODE) == 0) t = i;
    if (t == 0) {
      ds_error(-31, "DSTAB", {mxtab + 1, mxtab});
      return;
    }
    idtab = t;
  }
  // The table in definition so far adds its size to the smallest size.
  const int32_t prev = CTL(C_IDTBC);
  if (prev > 0 && prev <= mxtab) {
    // Turns the record length from bytes to words, rounded up, plus one, then up to an even count.
    // A length of 20 gives 4 + 2 = 6; a length of 24 gives 5 + 2 = 7, made 8. ILTAB may be
    // negative, hence the absolute value.
    int32_t sz = (std::abs(TAB(prev, T_ILTAB)) - 1) / 4 + 2;
    sz += sz % 2;
    CTL(C_SZMIN) = CTL(C_SZMIN) == 6 ? sz : std::min(CTL(C_SZMIN), sz);
  } else {
    CTL(C_SZMIN) = 6;
  }
  CTL(C_IDTBC) = t;
  if (!redefine) {
    for (int j = 1; j <= 29; ++j) TAB(t, j) = 0;
    // No field has been defined for this table yet, so its first field starts a new chain.
    CTL(C_IDFLC) = 0;
    // The length starts at 20 bytes, the five header words, so the first word-aligned field gets
    // offset 5.
    TAB(t, T_ILTAB) = 20;
    TAB(t, T_INIST) = inist;
    TAB(t, T_ICODE) = JAPPL;
    put_packed(b.cur.tab + 29LL * t + T_NMTAB, fit(nmtab, 16), 4);
    init_list_head(t, JNOADR);
  } else {
    if (TAB(t, T_INIST) != inist) ds_error(-34, "DSTAB", {inist, t});
    if (TAB(t, T_ICODE) != JAPPL) ds_error(-35, "DSTAB", {JAPPL, TAB(t, T_ICODE), t}, "ICODE");
  }
  // The descriptive text is replaced on a redefinition too, unlike the name and codes, which are
  // only compared.
  put_packed(b.cur.tab + 29LL * t + T_TXTAB, fit(txtab, 72), 18);
}

// Adds a field to the table in definition: checks the arguments, finds or picks the field slot,
// links it into the table's chain, places it in the record and, for key and dynamic kinds, sets up
// the table behind it. IDFLD and IKTAB are written back when the routine chooses them.
void DSFLD(int32_t& idfld, std::string_view nmfld, int32_t kdfld, int32_t& iktab, int32_t lblck, int32_t lafld,
           int32_t lsfld, std::string_view txfld) {
  DsBlock& b = dsBlock();
  require_dir("DSFLD");
  const DirSlot& slot = b.slots[b.CCDIR];
  const int32_t mxfld = CTL(C_MXFLD), mxtab = CTL(C_MXTAB);
  const int32_t tdef = CTL(C_IDTBC);
  if (tdef == 0) {
    ds_error(-44, "DSFLD", {});
    return;
  }
  int32_t e = 0;
  const bool keyish = is_key_kind(kdfld) || is_dyn_kind(kdfld);
  // The argument checks: all of them at level 5; below it those without
  // which the placement would be meaningless (the record layout and the key
  // buffers depend on them) are made all the same.
  bool bad = false;
  const bool full = b.ICHCK >= 5;
  if (full && slot.PMDIR == JPARAM) DSICFL(open_check_mode(), idfld, e);
  if (kdfld < 101 || kdfld > 127) {
    ds_error(-45, "DSFLD", {kdfld, idfld});
    return;
  }
  if (!keyish) {
    if (iktab != JNONE && full) ds_error(-47, "DSFLD", {iktab, idfld});
    if (lblck != JNONE && full) ds_error(-48, "DSFLD", {lblck, idfld});
  } else {
    if (full && slot.PMDIR == JPARAM) DSICTB(open_check_mode(), iktab, e);
    if (lblck < 2) {
      ds_error(-46, "DSFLD", {lblck, idfld});
      bad = true;
    }
  }
  if (is_fixed_array(kdfld)) {
    if (lafld < 1) {
      ds_error(-49, "DSFLD", {lafld, idfld});
      bad = true;
    } else if (is_array_key(kdfld) && lafld > 20) {
      // The key buffer of field access holds 20 words.
      ds_error(-112, "DSFLD", {lafld, idfld});
      bad = true;
    }
  } else if (lafld != JNONE && full) {
    ds_error(-50, "DSFLD", {lafld, idfld});
  }
  // 80 characters fill 20 words, the same bound that array keys have.
  if (kdfld == JCKEY && (lsfld < 1 || lsfld > 80)) {
    ds_error(-51, "DSFLD", {lsfld, 80, idfld});
    bad = true;
  } else if (is_fixed_text(kdfld) && lsfld < 1) {
    ds_error(-52, "DSFLD", {lsfld, idfld});
    bad = true;
  } else if (!is_fixed_text(kdfld) && lsfld != JNONE && full) {
    ds_error(-53, "DSFLD", {lsfld, idfld});
  }
  // Leaving only here lets one call report several wrong arguments, and nothing has been stored
  // yet.
  if (bad) return;
  // Find the field.
  int32_t f = 0;
  bool redefine = false;
  const std::string key = fit(nmfld, 16);
  if (idfld != 0 || slot.PMDIR == JPARAM) {
    if (idfld < 1 || idfld > mxfld) {
      ds_error(-55, "DSFLD", {idfld, mxfld});
      return;
    }
    f = idfld;
    if (FLD(f, F_KDFLD) != 0) {
      redefine = true;
      if (!same_name(b.cur.fld + 31LL * f + F_NMFLD, key)) ds_error(-54, "DSFLD", {0, 0, f}, "NMFLD of IDFLD");
    }
  } else {
    // The search covers the fields of every table, so a name belongs to one field in the
    // directory. Reuse under another table counts as a redefinition and is reported by the IDTBC
    // comparison below.
    for (int32_t i = 1; i <= mxfld && f == 0; ++i)
      if (FLD(i, F_KDFLD) != 0 && same_name(b.cur.fld + 31LL * i + F_NMFLD, key)) {
        f = i;
        redefine = true;
      }
    for (int32_t i = 1; i <= mxfld && f == 0; ++i)
      if (FLD(i, F_KDFLD) == 0) f = i;
    if (f == 0) {
      ds_error(-55, "DSFLD", {mxfld + 1, mxfld});
      return;
    }
    idfld = f;
  }
  if (TAB(tdef, T_IFFLD) == 0) TAB(tdef, T_IFFLD) = f;
  if (redefine) {
    auto differ = [&](int32_t word, int32_t given, const char* item) {
      if (FLD(f, word) != given) ds_error(-54, "DSFLD", {given, FLD(f, word), f}, item);
    };
    differ(F_KDFLD, kdfld, "KDFLD");
    differ(F_IDTBF, tdef, "IDTBC");
    differ(F_LAFLD, lafld, "LAFLD");
    differ(F_LSFLD, lsfld, "LSFLD");
    // A caller that left the key table open gets the stored number, so the comparison on the next
    // line passes.
    if (keyish && slot.PMDIR == JCOMON && iktab == 0) iktab = FLD(f, F_IKTAB);
    differ(F_IKTAB, iktab, "IKTAB");
    differ(F_LBLCK, lblck, "LBLCK");
    if (keyish) {
      const int32_t kt = FLD(f, F_IKTAB);
      if (kt >= 1 && kt <= mxtab && !same_name(b.cur.tab + 29LL * kt + T_NMTAB, key))
        ds_error(-54, "DSFLD", {0, 0, f}, "NMTAB of IKTAB");
    }
    return;
  }
  // A new field: link it after the field last defined.
  const int32_t last = CTL(C_IDFLC);
  for (int j = 1; j <= 31; ++j) FLD(f, j) = 0;
  FLD(f, F_KDFLD) = kdfld;
  // The chain goes on only if the last field belongs to this table. The new field goes between
  // LAST and its successor, whose back link must be set before LAST's forward link is overwritten.
  if (last > 0 && last <= mxfld && FLD(last, F_IDTBF) == tdef) {
    FLD(f, F_IPFLD) = last;
    FLD(f, F_INFLD) = FLD(last, F_INFLD);
    if (FLD(last, F_INFLD) > 0) FLD(FLD(last, F_INFLD), F_IPFLD) = f;
    FLD(last, F_INFLD) = f;
  }
  CTL(C_IDFLC) = f;
  FLD(f, F_IDTBF) = tdef;
  FLD(f, F_LAFLD) = lafld;
  FLD(f, F_LSFLD) = lsfld;
  FLD(f, F_IKTAB) = JNONE;
  FLD(f, F_LBLCK) = JNONE;
  if (keyish) {
    int32_t kt = 0;
    if (iktab != 0 || slot.PMDIR == JPARAM) {
      kt = iktab;
      if (kt < 1 || kt > mxtab) {
        ds_error(-31, "DSFLD", {kt, mxtab});
        FLD(f, F_KDFLD) = 0;
        return;
      }
      if (TAB(kt, T_ICODE) != 0) ds_error(-32, "DSFLD", {kt});
    } else {
      // The table behind the field takes the field's own name, so that name must not be in use by
      // another table.
      for (int32_t i = 1; i <= mxtab; ++i)
        if (TAB(i, T_ICODE) != 0 && same_name(b.cur.tab + 29LL * i + T_NMTAB, key))
          ds_error(-54, "DSFLD", {0, 0, f}, "NMTAB of IKTAB");
      for (int32_t i = 1; i <= mxtab && kt == 0; ++i)
        if (TAB(i, T_ICODE) == 0) kt = i;
      if (kt == 0) {
        ds_error(-31, "DSFLD", {mxtab + 1, mxtab});
        FLD(f, F_KDFLD) = 0;
        return;
      }
      iktab = kt;
    }
    FLD(f, F_IKTAB) = kt;
    FLD(f, F_LBLCK) = lblck;
  }
  put_packed(b.cur.fld + 31LL * f + F_NMFLD, key, 4);
  put_packed(b.cur.fld + 31LL * f + F_TXFLD, fit(txfld, 72), 18);
  // Place the field.
  const bool dbl = kdfld == JDVAR || kdfld == JDARF || kdfld == JDARV;
  const int32_t align = dbl ? 8 : 4;
  int32_t fixed = 4;
  // Bytes taken in the fixed part. Variable kinds take just their descriptor there, three words or
  // three doubles, and dynamic kinds take two words.
  if (dbl) fixed = kdfld == JDVAR ? 8 : kdfld == JDARF ? 8 * lafld : 24;
  else if (is_var_kind(kdfld)) fixed = 12;
  else if (is_dyn_kind(kdfld)) fixed = 8;
  else if (kdfld == JCVAF || kdfld == JCKEY) fixed = 4 * text_words(lsfld);
  else if (kdfld == JCAFF) fixed = 4 * lafld * text_words(lsfld);
  else if (is_fixed_array(kdfld)) fixed = 4 * lafld;
  const int32_t il = TAB(tdef, T_ILTAB);
  const int32_t mag = std::abs(il);
  // Rounds the length so far up to the field's alignment. With 20 bytes used, a double goes to 24,
  // gets offset 24 / 8 = 3 and leaves a length of 32.
  const int32_t rounded = (mag + align - 1) / align * align;
  FLD(f, F_IOFLD) = rounded / align;
  // A negative ILTAB marks a table with a variable field, and its size is still the fixed length.
  // From 20, a variable integer array makes it -32; a plain integer after that gets offset 8 and
  // makes it -36.
  if (il < 0 || is_var_kind(kdfld)) {
    TAB(tdef, T_ILTAB) = -(fixed + rounded);
    if (is_var_kind(kdfld)) TAB(tdef, T_IVFLD) += 1;
  } else {
    TAB(tdef, T_ILTAB) = rounded + fixed;
  }
  // Dynamic kinds get a table of their own below but are not counted as keys.
  if (is_key_kind(kdfld)) {
    TAB(tdef, T_NOKEY) += 1;
    if (TAB(tdef, T_NOKEY) == 1) TAB(tdef, T_IFKEY) = f;
  }
  if (keyish) {
    const int32_t kt = FLD(f, F_IKTAB);
    for (int j = 1; j <= 29; ++j) TAB(kt, j) = 0;
    TAB(kt, T_INIST) = JNONE;
    // The table behind the field carries the field's kind as its code, and IFFLD leads back to the
    // field.
    TAB(kt, T_ICODE) = kdfld;
    TAB(kt, T_ILTAB) = 20;
    TAB(kt, T_IFFLD) = f;
    put_packed(b.cur.tab + 29LL * kt + T_NMTAB, key, 4);
    put_packed(b.cur.tab + 29LL * kt + T_TXTAB, std::string(72, ' '), 18);
    init_list_head(kt, (kdfld == JIAK2 || kdfld == JAAK2) ? 3 : 1);
  }
}

// A dynamic field is stored as a fixed array of six integers. Its element kind is kept apart in
// dynkind, from where DEDCID puts it into the index; DEDYDT clears that table, so it has to run
// first.
void DEDYFD(int32_t& idfld, std::string_view nmfld, int32_t jelem, std::string_view txfld) {
  idfld = 0;
  int32_t none = JNONE;
  DSFLD(idfld, nmfld, JIARF, none, JNONE, 6, JNONE, txfld);
  if (idfld >= 1 && idfld <= 576) dsBlock().dynkind[static_cast<size_t>(idfld)] = jelem;
}

// --- Name index ----------------------------------------------------------

void DEDIDT(int32_t& ierr) {
  DsBlock& b = dsBlock();
  ierr = 0;
  DSTAB(b.id_tab, "ID", JINIT, " ");
  DSFLD(b.id_key, "ID.KEY", JCKEY, b.id_key_tab, 100, JNONE, 16, " ");
  int32_t none = JNONE;
  // The three integers are the table number, the field number and the dynamic kind, as DEDCID
  // writes and DSNMID reads them.
  DSFLD(b.id_tbl, "ID.TBL", JIARF, none, JNONE, 3, JNONE, " ");
}

void DEDYDT(int32_t& ierr) {
  DsBlock& b = dsBlock();
  ierr = 0;
  require_dir("DEDYDT");
  // dynkind is indexed by field number up to 576, so a larger directory is refused.
  if (CTL(C_MXFLD) > 576) {
    base::MSGPUT(" ERROR from dedydf, to many fields");
    base::MSGUSE(2);
    base::EXITPR(1);
  }
  b.dynkind.fill(-1);
  int32_t t = 0, f = 0, none = JNONE;
  DSTAB(t, "VAR", JINIT, " ");
  const char* names[] = {"VAR.POINT", "VAR.INT", "VAR.REA", "VAR.DBL", "VAR.CHR"};
  const int32_t kinds[] = {JAVAR, JIARV, JRARV, JDARV, JCVAV};
  for (int i = 0; i < 5; ++i) {
    // DSFLD writes the chosen number back. Left in place, it would make the next name look like a
    // redefinition of this field.
    f = 0;
    none = JNONE;
    DSFLD(f, names[i], kinds[i], none, JNONE, JNONE, JNONE, " ");
  }
}

// The fallbacks 1, 1 and 2 are the numbers the index gets when DEDIDT makes the first definitions
// in an empty directory.
static void id_ids(int32_t& t, int32_t& k, int32_t& l) {
  DsBlock& b = dsBlock();
  t = b.id_tab > 0 ? b.id_tab : 1;
  k = b.id_key > 0 ? b.id_key : 1;
  l = b.id_tbl > 0 ? b.id_tbl : 2;
}

void DEDCID(int32_t& ierr) {
  DsBlock& b = dsBlock();
  ierr = 0;
  require_dir("DEDCID");
  int32_t it, ik, il;
  id_ids(it, ik, il);
  // A name already in the index is left as it is, so DEDCID can be repeated after more
  // definitions; of a table and a field with the same name, the table, entered first, keeps the
  // entry.
  auto enter = [&](const std::string& name, int32_t a, int32_t c2, int32_t c3) -> bool {
    int32_t ix = 0, ar = JNOADR;
    DSFNDC(it, ik, name, ix, ar);
    if (ar != JNOADR) return true;
    int32_t e = 0;
    DSRECN(it, ar, e);
    if (e != 0) return false;
    std::string key = name;
    int32_t n = 16;
    DSXC(JPUT, it, ar, ik, key, n);
    int32_t v[3] = {a, c2, c3};
    int32_t nu = 3;
    DSXJ(JPUT, it, ar, il, std::span<int32_t>(v, 3), 3, nu);
    return true;
  };
  const int32_t mxtab = CTL(C_MXTAB), mxfld = CTL(C_MXFLD);
  for (int32_t t = 1; t <= mxtab; ++t) {
    // Tables behind key fields bear the field's name; entering them here would take the entry from
    // the field.
    if (TAB(t, T_ICODE) != JAPPL) continue;
    // A table is entered with field number -1 and kind 0, which tells it from a field.
    if (!enter(packed_text(b.cur.tab + 29LL * t + T_NMTAB, 4), t, -1, 0)) {
      ierr = -1;
      return;
    }
  }
  for (int32_t f = 1; f <= mxfld; ++f) {
    if (FLD(f, F_KDFLD) <= 0) continue;
    // Fields without a dynamic kind, and numbers beyond the table's range, are entered with -1.
    const int32_t kind = f <= 576 ? b.dynkind[static_cast<size_t>(f)] : -1;
    if (!enter(packed_text(b.cur.fld + 31LL * f + F_NMFLD, 4), FLD(f, F_IDTBF), f, kind)) {
      ierr = -1;
      return;
    }
  }
  forget_dyn_ids();  // the remembered dynamic fields are stale now
}

// Looks up a table or field by name. ISTAT is 0 when found; otherwise it stays -1 and the three
// results keep what the caller had in them.
void DSNMID(std::string_view name, int32_t& idtab, int32_t& idfld, int32_t& jdyn, int32_t& istat) {
  require_dir("DSNMID");
  int32_t it, ik, il;
  id_ids(it, ik, il);
  istat = -1;
  if (TAB(it, T_ICODE) != JAPPL) return;
  const std::string work = fit(name, 80);
  int32_t ix = 0, ar = JNOADR;
  DSFNDC(it, ik, work, ix, ar);
  if (ar == JNOADR) return;
  int32_t v[3] = {0, 0, 0};
  int32_t nu = 0;
  DSXJ(JGET, it, ar, il, std::span<int32_t>(v, 3), 3, nu);
  idtab = v[0];
  idfld = v[1];
  jdyn = v[2];
  istat = 0;
}

}  // namespace tabledb
