// The database dump: a formatted print of the parameters, the control
// table, the cache pages, the open directories and, per directory, its
// control values, descriptors, list heads, records and deleted areas.

#include <algorithm>
#include <string>

#include "base/msg/message.h"
#include "base/util/util.h"
#include "platform/fortio/units.h"
#include "tabledb/core/ds_state.h"

namespace tabledb {
namespace detail {

namespace {

// Right-justifies V in W columns. A number that doesn't fit becomes W asterisks, never cut digits,
// so the columns of a row stay aligned: I(-123, 3) gives "***" because the sign makes it four
// characters.
std::string I(int64_t v, int w) {
  std::string s = std::to_string(v);
  if (static_cast<int>(s.size()) > w) return std::string(static_cast<size_t>(w), '*');
  return std::string(static_cast<size_t>(w) - s.size(), ' ') + s;
}
// Returns exactly W characters, left-justified: longer text is cut and shorter text is filled with
// blanks.
std::string A(std::string_view s, size_t w) {
  std::string r(s.substr(0, std::min(w, s.size())));
  r.resize(w, ' ');
  return r;
}

// The sink that the sections write through. The first failed write sets the failed flag and prints
// the message; the later lines of that section are then dropped silently, so a full or broken file
// is reported once and not for each line. DSDMPL clears the flag before it starts a section.
struct Out {
  int32_t unit;
  bool failed = false;
  void line(const std::string& s) {
    if (failed) return;
    const int st = platform::fortio::write_record(unit, " " + s);
    if (st != 0) {
      failed = true;
      base::MSGPUT("%DS--------INFORMATION");
      base::MSGUSE(0);
      base::MSGPUT("           Failed to write to DSDUMP file");
      base::MSGUSE(0);
      std::string t(70, ' ');
      base::IOSTXT(st, t);
      base::MSGPUT(std::string(11, ' ') + t);
      base::MSGUSE(0);
    }
  }
  // N is the length of the underline and is passed apart from the text, so a changed title needs
  // its count changed too.
  void title(const std::string& t, char c, size_t n) {
    line("");
    line("");
    line(t);
    line(std::string(n, c));
    line("");
  }
};

// Joins label and value pairs into one line, each value in 12 columns with five blanks between the
// pairs.
std::string labels(std::initializer_list<std::pair<const char*, int64_t>> items) {
  std::string s;
  bool first = true;
  for (auto& [l, v] : items) {
    if (!first) s += "     ";
    s += std::string(l) + I(v, 12);
    first = false;
  }
  return s;
}

// The range test comes first so that a damaged table number taken from a record head never indexes
// the table descriptors. An entry whose T_ICODE word is zero also gets the "######" mark. The
// factor 29 is the entry width in words that section 1 prints as WWTAB.
std::string table_name(int32_t t) {
  if (t < 1 || t > CTL(C_MXTAB) || TAB(t, T_ICODE) == 0) return "######";
  return packed_text(dsBlock().cur.tab + 29LL * t + T_NMTAB, 4);
}

// Drops characters 7 and 8 (counted from 0) of the 11-character date and appends the time: 7 + 2 +
// 1 blank + 8 gives 18 characters.
std::string now18() {
  std::string d(11, ' ');
  base::DATTXT(d);
  std::string t(8, ' ');
  base::TIMTXT(t);
  return d.substr(0, 7) + d.substr(9, 2) + " " + t;
}

// The parameters below are partly literal numbers, not values read from the program's constants,
// so a changed page or table size must be changed here by hand as well.
void section1(Out& o) {
  DsBlock& b = dsBlock();
  o.line("DATA STRUCTURE SYSTEM (DS)   " + now18());
  o.line(std::string(47, '#'));
  o.line("");
  o.line("");
  o.line("FORTRAN PARAMETERS");
  o.line(std::string(18, '*'));
  o.line("");
  o.line("JMXINT=" + I(JMXINT, 34));
  o.line("JNBYIN=" + I(4, 11) + "     JNBYRE=" + I(4, 11) + "     JNBYDP=" + I(8, 11));
  o.line("JNALLO=" + I(2, 11) + "     JNGBTS=" + I(3, 11) + "     JMXCKY=" + I(80, 11));
  o.line("JCODEW=" + I(JCODEW, 11) + "     JDSVNO=" + I(JDSVNO, 11));
  o.line("JMXPAG=" + I(64, 11) + "     JLNPAG=" + I(4096, 11) + "     JLNFRC=" + I(4096, 11));
  o.line("JSIZIA=" + I(262144, 11) + "     JSIZRA=" + I(262144, 11) + "     JSIZDA=" + I(131072, 11));
  o.line("MTDIR =" + I(80, 11) + "     WDBCT =" + I(28, 11) + "     WDBDR =" + I(23, 11));
  o.line("WCBCT =" + I(48, 11) + "     WDDCT =" + I(30, 11));
  o.line("WWTAB =" + I(29, 11) + "     WWFLD =" + I(31, 11) + "     WWRCA =" + I(10, 11));
  o.line("WWHED =" + I(5, 11) + "     WWTAL =" + I(1, 11));
  o.title("COMMON BLOCK CONTROL TABLE", '*', 26);
  o.line(labels({{"SIZIA=", b.SIZIA}}));
  o.line(labels({{"MXPAG=", b.MXPAG}, {"NOPAG=", b.NOPAG}, {"RBPAG=", b.RBPAG}}));
  o.line(labels({{"ACPAG=", b.ACPAG}, {"FLPAG=", b.FLPAG}, {"TIMEC=", b.TIMEC}}));
  o.line(labels({{"ICHCK=", b.ICHCK}, {"IEUNI=", b.IEUNI}, {"IDUNI=", b.IDUNI}}));
  o.line(labels({{"MCDIR=", b.MCDIR}, {"NODIR=", b.NODIR}, {"CCDIR=", b.CCDIR}}));
  o.line(labels({{"OFDCT=", b.cur.dct}, {"OFTAB=", b.cur.tab}, {"OFFLD=", b.cur.fld}}));
  o.line(labels({{"OFRCA=", b.cur.rca}, {"OFDBA=", b.cur.dba}, {"OFCMA=", b.cur.cma}}));
  o.line("");
  o.line("PAGES IN COMMON BLOCK");
  o.line(std::string(21, '='));
  o.line("");
  o.line("IDPAG  ALPAG                   CDPAG        FXPAG  TMPAG      ");
  o.line("-----  ----------------------  -----------  -----  ------------");
  for (int32_t d = 0; d < b.MXPAG; ++d) {
    const int32_t a = b.ALPAG[d];
    // The sign and range of ALPAG tell the owner: positive is a data page of that directory slot,
    // -1 to -MCDIR an administration page of a slot, -(MCDIR+1) the common one, and anything lower
    // is scratch. With MCDIR = 80, -80 belongs to slot 80, -81 is common and -82 is scratch.
    const bool scratch = a < -(b.MCDIR + 1);
    // Free and scratch pages are left out, except the last page, which is printed whatever its
    // state. That is the one place where the FREE and SCRATCH texts can appear.
    if ((a == 0 || scratch) && d != b.MXPAG - 1) continue;
    std::string own = "FREE";
    int32_t num = 0, shown = a;
    if (a > 0) { own = "DATA ICDIR="; num = a; }
    else if (a < 0 && a >= -b.MCDIR) { own = "ADM. ICDIR="; num = -a; }
    else if (a == -(b.MCDIR + 1)) { own = "ADM. COMMON"; num = -a; }
    else if (scratch) { own = "SCRATCH"; shown = 0; }
    // The sign of CDPAG holds the state: positive is clean, negative is dirty, zero is free.
    const int32_t c = b.CDPAG[d];
    o.line(I(d, 5) + I(shown, 7) + " " + A(own, 11) + I(num, 5) + I(c, 7) + " " +
           A(c > 0 ? "CLEAN" : c < 0 ? "DIRTY" : "FREE", 5) + I(b.FXPAG[d], 7) + I(b.TMPAG[d], 14));
  }
  o.line("");
  o.line("DIRECTORIES IN COMMON BLOCK");
  o.line(std::string(27, '='));
  o.line("");
  o.line("ICDIR UNDIR IDDIR   CMDIR  DBDIR SZDDT SZPAV   MSDIR  TXDIR");
  o.line("----- ----- ----- -------- ----- ----- ----- -------- ------------------------");
  for (int32_t s = 1; s <= b.MCDIR; ++s) {
    const DirSlot& sl = b.slots[s];
    if (sl.IDDIR == 0) continue;
    o.line(I(s, 5) + I(sl.UNDIR, 6) + I(sl.IDDIR, 6) + I(sl.CMDIR, 9) + I(sl.DBDIR, 6) + I(sl.SZDDT, 6) +
           I((sl.MSDIR - 1) / 4096 + 1, 6) + I(sl.MSDIR, 9) + " " + A(sl.TXDIR, 24));
  }
}

// Prints the directory that is current. The slot comes from CCDIR and the CTL words from the
// current offsets, so DSICDR must have selected the directory before; DSDMPL keeps the section
// from running when CCDIR is not positive.
void section2(Out& o) {
  DsBlock& b = dsBlock();
  const DirSlot& s = b.slots[b.CCDIR];
  o.title("DIRECTORY", '*', 9);
  o.line(labels({{"ICDIR=", b.CCDIR}, {"UNDIR=", s.UNDIR}, {"IDDIR=", s.IDDIR}}));
  o.line(labels({{"DOSTA=", s.DOSTA}, {"XXUNI=", s.XXUNI}, {"PMDIR=", s.PMDIR}}));
  o.line(labels({{"NEDIR=", s.NEDIR}, {"CMDIR=", s.CMDIR}, {"DBDIR=", s.DBDIR}}));
  o.line(labels({{"SZDDT=", s.SZDDT}, {"MSDIR=", s.MSDIR}, {"LSTRC=", s.LSTRC}}));
  o.line("TXDIR= " + A(s.TXDIR, 80));
  o.line("ITIME= " + A(packed_text(b.cur.dct + C_ITIME, 5), 18));
  o.line("CTIME= " + A(packed_text(b.cur.dct + C_CTIME, 5), 18));
  o.line("WTIME= " + A(packed_text(b.cur.dct + C_WTIME, 5), 18));
  o.line("RTIME= " + A(packed_text(b.cur.dct + C_RTIME, 5), 18));
  o.line(labels({{"MXTAB=", CTL(1)}, {"MXFLD=", CTL(2)}}));
  o.line(labels({{"IDTBC=", CTL(3)}, {"IDFLC=", CTL(4)}}));
  o.line(labels({{"SZDIR=", CTL(5)}, {"SDDIR=", CTL(7)}, {"NDDIR=", CTL(8)}}));
  o.line(labels({{"SZMIN=", CTL(10)}, {"MXDEL=", CTL(9)}, {"IADEL=", CTL(6)}}));
}

void section3(Out& o) {
  o.title("TABLES TABLE", '=', 12);
  o.line("IDTAB NMTAB        INIST ICODE ILTAB IFFLD IVFLD NOKEY IFKEY");
  o.line("----- ------------ ----- ----- ----- ----- ----- ----- -----");
  for (int32_t t = 1; t <= CTL(C_MXTAB); ++t) {
    if (TAB(t, 1) == 0) continue;
    // Rows are chosen by word 1 but named by the T_ICODE word, so a row can appear with "######"
    // as its name.
    std::string s = I(t, 5) + " " + A(table_name(t), 12);
    for (int j = 1; j <= 7; ++j) s += I(TAB(t, j), 6);
    o.line(s);
  }
}

void section4(Out& o) {
  o.title("FIELDS TABLE", '=', 12);
  o.line("IDFLD NMFLD        KDFLD IOFLD IPFLD INFLD IDTBF LAFLD LSFLD IKTAB LBLCK");
  o.line("----- ------------ ----- ----- ----- ----- ----- ----- ----- ----- -----");
  for (int32_t f = 1; f <= CTL(C_MXFLD); ++f) {
    if (FLD(f, 1) == 0) continue;
    std::string s = I(f, 5) + " " + A(packed_text(dsBlock().cur.fld + 31LL * f + F_NMFLD, 4), 12);
    for (int j = 1; j <= 9; ++j) s += I(FLD(f, j), 6);
    o.line(s);
  }
}

// Lists the tables twice, first the access words 1 to 6, then the key words 7 to 10. A table whose
// word 7 is -1 has no row in the second list.
void section5(Out& o) {
  o.title("RECORD ACCESS TABLE", '=', 19);
  o.line("IDTAB   NMTAB         NOREC    IAFST     IALST     SZREC     NDREC     NAREC");
  o.line("-----  ------------  ------  --------  --------  --------  --------  --------");
  for (int32_t t = 1; t <= CTL(C_MXTAB); ++t) {
    if (TAB(t, T_ICODE) == 0) continue;
    std::string s = I(t, 5) + "  " + A(table_name(t), 12) + I(RCA(t, 1), 8);
    for (int j = 2; j <= 6; ++j) s += I(RCA(t, j), 10);
    o.line(s);
  }
  o.title("RECORD ACCESS TABLE  -  KEY INFORMATION", '=', 39);
  o.line("IDTAB   NMTAB         ISKEY   NLEVL    IATBL     IATB2 ");
  o.line("-----  ------------  ------  ------  --------  --------");
  for (int32_t t = 1; t <= CTL(C_MXTAB); ++t) {
    if (TAB(t, T_ICODE) == 0 || RCA(t, 7) == -1) continue;
    o.line(I(t, 5) + "  " + A(table_name(t), 12) + I(RCA(t, 7), 8) + I(RCA(t, 8), 8) + I(RCA(t, 9), 10) +
           I(RCA(t, 10), 10));
  }
}

// The last word of the span at address A of N words, read through its own
// page when the span is longer than a page (an area is not held whole);
// 0 when it lies past the directory.
int32_t tail_of(int32_t a, int32_t n) {
  // An address counts 8 per word, so A / 8 is the word index and A / 32768 the page of 4096 words.
  // For A = 8 and N = 5000 the last word is 1 + 5000 - 1 = 5000, on page 1, while the head is on
  // page 0.
  const int64_t v = a / 8 + static_cast<int64_t>(n) - 1;
  const int32_t head = a / 32768;
  if (v / 4096 >= dsBlock().cur.np) return 0;
  const int32_t p = static_cast<int32_t>(v / 4096);
  // A page neither cached nor on the file is held only by the head's run.
  if (CMA(p) == JNOPOS && DBA(p) == JNOPOS &&
      (CMA(head) == JNOPOS || cached_run_pages(cache_page_of(CMA(head))) <= p - head))
    return 0;
  return W(span_word(head, v));
}

// Checks the frame of the span at position P and names the first part that disagrees. The order
// matters: the address must lead back to P before the length is believed, and the length must be
// sound before it is used to find the tail. The least length, 6, is five head words plus one tail
// word.
std::string frame_error(int64_t p, int32_t a) {
  const int32_t aa = std::abs(a);
  // DSIPIN takes its address by reference, so it gets a copy and AA stays usable for the tail
  // check.
  int32_t x = aa;
  const int64_t q = (aa > 0 && aa / 32768 < dsBlock().cur.np) ? DSIPIN(x, 0) : JNOPOS;
  if (q != p) return "HEAD-ADR";
  const int32_t n = W(p + 5);
  if (n < 6) return "ALLO-LEN";
  // The tail must repeat the head address with its sign, so a deleted area needs the negative
  // address at both ends.
  if (tail_of(aa, n) != a) return "TAIL-ADR";
  return "";
}

// Walks the directory span by span in word order, using each length to reach the next head. It
// visits pages found in the cache and steps over the others to the next page start, so the listing
// shows the cached part of the directory, not the whole of it.
void section6(Out& o) {
  DsBlock& b = dsBlock();
  o.title("VIRTUAL DATA ARRAY", '=', 18);
  o.line("VIRTUAL   IARR                  ALLOC.            PREV.     NEXT      ERROR");
  o.line("INDEX     INDEX     ADDRESS  G  LENGTH    TABLE   ADDRESS   ADDRESS   TEXT");
  o.line("--------  --------  -------- -  --------  ------  --------  --------  --------");
  const int32_t szdir = CTL(C_SZDIR);
  int64_t w = 0;
  while (w < szdir - 1) {
    const int32_t pg = static_cast<int32_t>(w / 4096);
    if (pg >= b.cur.np || CMA(pg) == JNOPOS) {
      w = (static_cast<int64_t>(pg) + 1) * 4096;
      continue;
    }
    // A page inside a deleted area of many pages, reached past pages not in
    // the cache, holds no span of its own: the walk goes on past the area.
    int32_t first = 0, pages = 0;
    if (w % 4096 == 0 && long_area_of(pg, first, pages) && first != pg) {
      w = (static_cast<int64_t>(first) + pages) * 4096;
      continue;
    }
    // CMA gives the position of the page's first word, and P is one less, so that head words are
    // W(P+1) to W(P+5): address, previous, next, table and length. With CMA = 4097 and offset 10,
    // P is 4106 and the address word is at 4107.
    const int64_t p = CMA(pg) - 1 + w % 4096;
    if (p + 5 > static_cast<int64_t>(b.w.size())) break;
    const int32_t a = W(p + 1), n = W(p + 5);
    const std::string err = frame_error(p, a);
    // A negative address marks a deleted area, which belongs to no table and is shown as "######".
    // The G column is the low part of the address, below the word index.
    o.line(I(w, 8) + I(p, 10) + I(std::abs(a), 10) + I(std::abs(a) % 8, 2) + I(n, 10) + "  " +
           A(a < 0 ? "######" : table_name(W(p + 4)), 6) + I(W(p + 2), 10) + I(W(p + 3), 10) + "  " + A(err, 8));
    // The walk can't go on from a length below 6: zero would repeat the same span for ever. The
    // row is printed first, so the bad length is seen.
    if (n < 6) break;
    w += n;
  }
}

// Follows the deleted areas from IADEL through their successor words; -1 there means an empty list
// and leaves just the headings. The walk ends on returning to the start, on a zero successor, on
// an address past the directory's pages or after NDDIR entries, so a damaged chain can't loop
// without end.
void section7(Out& o) {
  o.title("DELETED AREA LIST", '=', 17);
  o.line("IADEL=" + I(CTL(6), 12) + "     SDDIR=" + I(CTL(7), 12) + "     NDDIR=" + I(CTL(8), 12));
  o.line("MXDEL=" + I(CTL(9), 12));
  o.line("");
  o.line("HEAD      PREC.     SUCC.     TABLE         ALLOC.    TAIL      ERROR");
  o.line("ADDRESS   ADDRESS   ADDRESS   IDENT.        LENGTH    TAIL      TEXT ");
  o.line("--------  --------  --------  ------------  --------  --------  --------");
  const int32_t start = CTL(C_IADEL);
  if (start == -1) return;
  int32_t x = start;
  for (int32_t i = 0; i < CTL(C_NDDIR) && x > 0; ++i) {
    int32_t y = x;
    if (x / 32768 >= dsBlock().cur.np) break;
    const int64_t p = DSIPIN(y, 0);
    if (p == JNOPOS) break;
    // The head words are copied out before tail_of is called, because P may no longer point at
    // this span once another page has been read.
    const int32_t n = W(p + 5);
    const int32_t t = W(p + 4);
    const int32_t head = W(p + 1), pred = W(p + 2), succ = W(p + 3);
    // A length below 6 has no place for a tail, so 0 is printed instead of a word read from inside
    // the head.
    const int32_t tail = n >= 6 ? tail_of(std::abs(head), n) : 0;
    // The tail's page may have taken the head's place in the cache.
    y = x;
    const int64_t q = DSIPIN(y, 0);
    o.line(I(head, 8) + I(pred, 10) + I(succ, 10) + "  " +
           A(t >= 1 && t <= CTL(C_MXTAB) ? table_name(t) : "######", 12) + I(n, 10) + I(tail, 10) + "  " +
           A(q == JNOPOS ? "HEAD-ADR" : frame_error(q, head), 8));
    // The sign is dropped because the walk and the test against the start work on positive
    // addresses; the row above shows the successor as stored.
    x = std::abs(succ);
    if (x == start) break;
  }
}

// Lists the fields in number order and prints a table heading whenever the owner differs from the
// last heading. Fields owned by tables 3, 3, 5, 3 therefore give three headings, with table 3
// named twice. A field with an owner out of range is listed without a new heading.
void section8(Out& o) {
  DsBlock& b = dsBlock();
  o.line("");
  o.line("");
  o.line("NAME and DESCRIPTION ");
  o.line("============");
  o.line("");
  o.line("NMTAB            TXTAB ");
  o.line("    NMFLD        TXFLD ");
  o.line("--- ------------ " + std::string(53, '-'));
  int32_t prev = -1;
  for (int32_t f = 1; f <= CTL(C_MXFLD); ++f) {
    if (FLD(f, 1) == 0) continue;
    const int32_t t = FLD(f, F_IDTBF);
    if (t != prev && t >= 1 && t <= CTL(C_MXTAB)) {
      o.line("");
      o.line(A(packed_text(b.cur.tab + 29LL * t + T_NMTAB, 4), 17) + packed_text(b.cur.tab + 29LL * t + T_TXTAB, 18));
      prev = t;
    }
    o.line(A(packed_text(b.cur.fld + 31LL * f + F_NMFLD, 4), 17) + packed_text(b.cur.fld + 31LL * f + F_TXFLD, 18));
  }
}

// Writes section S (1 to 8) of the dump to the unit of O; another number
// writes nothing.
void DSDMPL(Out& o, int32_t s) {
  o.failed = false;
  // Section 1 describes the common block and runs with no directory open; the others read the
  // current directory and are skipped without one.
  if (s == 1) return section1(o);
  if (dsBlock().CCDIR <= 0) return;
  switch (s) {
    case 2: section2(o); break;
    case 3: section3(o); break;
    case 4: section4(o); break;
    case 5: section5(o); break;
    case 6: section6(o); break;
    case 7: section7(o); break;
    case 8: section8(o); break;
    default: break;
  }
}

// Searches downwards from 99 and stops at 10, so units below 10 are never taken. Zero means that
// none is free.
int32_t free_unit() {
  for (int32_t u = 99; u >= 10; --u) {
    platform::fortio::UnitInquiry info;
    platform::fortio::inquire_unit(u, info);
    if (!info.opened) return u;
  }
  return 0;
}

}  // namespace

}  // namespace detail

using namespace detail;

// A positive UNIT asks for a new dump file, opened and closed here. Zero or a negative UNIT writes
// to unit |UNIT|, which is neither opened nor closed. A positive SECTION prints that section alone
// for the current directory; otherwise section 1 is followed by the sections of each open
// directory. Nothing is written before the block is initialised.
void DSDMPW(int32_t unit, int32_t section) {
  DsBlock& b = dsBlock();
  if (!b.initialised) return;
  int32_t u = std::abs(unit);
  if (unit > 0) {
    // The dump file gets a free unit of its own, so that a dump unit that
    // names a standard unit neither redirects nor closes it.
    u = free_unit();
    if (u == 0) return;
    int32_t ios = 0;
    base::OPNSEQ(u, "", "dsdump", ".dmp", "NEW", "FORMATTED", ios);
    if (ios != 0) {
      int32_t e = 0;
      // The unit is closed after a failed open too, before the dump is given up without a message
      // of its own.
      base::CLSUNI(u, e);
      return;
    }
  }
  Out o{u};
  if (section > 0) {
    DSDMPL(o, section);
  } else {
    DSDMPL(o, 1);
    // The loop makes one directory after another current, so the caller's choice is kept here and
    // selected again at the end; without that, later calls would work on the last directory
    // dumped.
    const int32_t before = b.CCDIR;
    int32_t seen = 0;
    // SEEN counts the slots in use, which ends the search once NODIR directories have been
    // printed.
    for (int32_t s = 1; s <= b.MCDIR && seen < b.NODIR; ++s) {
      if (b.slots[s].IDDIR == 0) continue;
      ++seen;
      DSICDR(s);
      // Section 7 is not in this list, so the deleted areas are listed by chain when SECTION is 7;
      // in a full dump they show as rows of section 6 where their pages are cached.
      for (int32_t sec : {2, 3, 4, 5, 6, 8}) DSDMPL(o, sec);
    }
    DSICDR(before);
  }
  if (unit > 0) {
    int32_t e = 0;
    base::CLSUNI(u, e);
  }
}

}  // namespace tabledb
