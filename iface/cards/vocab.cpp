// The card vocabulary: predefined card names and their type codes, packed
// strings, status texts, the lookups of a card name's header, and the small
// helpers that every card routine shares.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "festore/store/store.h"
#include "iface/cards/cards_internal.h"

namespace iface {

namespace {

// Codes are zero or more, which leaves -1 free for an unknown name. Names are given without
// trailing blanks; predefined_type pads them before comparing.
struct Predefined {
  const char* name;
  int32_t code;
};

// Names with their type codes; a blank name stands for the empty slots.
constexpr Predefined kPredefined[] = {
    {"CPDATA", 0},   {"GGELDES", 0},  {"CADATA", 0},   {"ASTR", 0},     {"RSUMMASS", 0}, {"AMATRIX", 1},
    {"HIERARCH", 1}, {"HSUPTRAN", 1}, {"HSUPSTAT", 1}, {"AMDFREQ", 1},  {"SCONCEPT", 1}, {"SCONMESH", 1},
    {"SCONPLIS", 1}, {"SPROSELE", 1}, {"SPROSECT", 1}, {"SPROMATR", 1}, {"SPROSEGM", 1}, {"SPROHYDR", 1},
    {"SPROCODE", 1}, {"SPROORIE", 1}, {"SPROECCE", 1}, {"SPROPILE", 1}, {"SPROSOIL", 1}, {"RSUMLOAD", 1},
    {"RSUMREAC", 1}, {"WDRESREF", 1}, {"W1PANEL", 2},  {"W1MOTION", 2}, {"W1VELOCI", 2}, {"W1ACCELE", 2},
    {"RVFATDAM", 2}, {"AMDSTIFF", 3}, {"AMDMASS", 3},  {"AMDDAMP", 3},  {"AMDLOAD", 3},  {"GSETMEMB", 3},
    {"AMDDISP", 3},  {"AMDACCL", 3},  {"AMDVELO", 3},  {"W1PANPRE", 3}, {"IDENT", 20},   {"GBEAMG", 20},
    {"GIORH", 20},   {"GUSYI", 20},   {"GCHAN", 20},   {"GBOX", 20},    {"GPIPE", 20},   {"GBARM", 20},
    {"GTONP", 20},   {"MISOSEL", 20}, {"MISOPL", 20},  {"MISOHL", 20},  {"MISOHNL", 20}, {"MISOEML", 20},
    {"MISOAL", 20},  {"MORSMEL", 20}, {"MORSSEL", 20}, {"MAXSPR", 20},  {"MAXDMP", 20},  {"MGSPRNG", 20},
    {"MGDAMP", 20},  {"GLMASS", 20},  {"BROT", 20},    {"MORSSOL", 20}, {"ACFD", 20},    {"GDOBO", 20},
    {"GLSEC", 20},   {"GIORHR", 20},  {"GCHANR", 20},  {"GLSECR", 20},  {"MSHGLSP", 20}, {"MGLMASS", 20},
    {"MGLDAMP", 20}, {"MGMASS", 20},  {"MCNT", 20},    {"GCOORD", 21},  {"GELREF1", 21}, {"GELTH", 21},
    {"ADDATA", 21},  {"BNBCD", 21},   {"BQDP", 21},    {"BNDOF", 21},   {"BNTRCOS", 21}, {"GELMNT2", 21},
    {"GELINT", 21},  {"GCROINT", 21}, {"GECCEN", 21},  {"GUNIVEC", 21}, {"GELSTRP", 21}, {"BELFIX", 21},
    {"MTRSOL", 21},  {"MTRMEL", 21},  {"MTRSEL", 21},  {"GSLAYER", 21}, {"GSLPLATE", 21}, {"GSLSTIFF", 21},
    {"GSEPSPEC", 21}, {"GECC", 21},   {"GSLSOLID", 21}, {"BRIGDI", 21}, {"BRIGVE", 21},  {"AME", 22},
    {"BSELL", 22},   {"BNWALO", 22},  {"BEWALO1", 22}, {"GNODE", 31},   {"GELMNT1", 31}, {"BEMASS1", 31},
    {"BEDRAG1", 31}, {"DATE", 40},    {"TEXT", 40},    {"TDNODE", 41},  {"TDELEM", 41},  {"TDRESREF", 41},
    {"TDSERIES", 41}, {"TDSUPNAM", 41}, {"TDSETNAM", 41}, {"TDLOAD", 41}, {"TDSECT", 41}, {"TDMATER", 41},
    {"TSLAYER", 41}, {"TDSCONC", 41}, {"TDFATDAM", 41}, {"TDBODNAM", 41}, {"BLDEP", 51},  {"BNMASS", 51},  {"BGRAV", 51},
    {"BRIGAC", 51},  {"BNIEQ", 51},   {"BNDISPL", 52}, {"BNLOAD", 52},  {"BEUSLO", 52},  {"BEUVLO", 52},
    {"BELLO2", 52},  {"BELOAD1", 52}, {"BEISTE", 52},  {"BNTEMP", 52},  {"BNINCO", 52},  {"BNACCLO", 52},
    {"BELLAX", 52},  {"BNLOAX", 52},  {"", 0},
};

// The nine '$' begin at position 27, and EMSG73 puts the code exactly there. A change of this text
// has to keep that position and width.
constexpr const char* kUndefined = "ERROR MESSAGE NOT DEFINED, $$$$$$$$$";

// The index is the last two digits of the status, whatever its sign: 7304 and -7304 both give
// entry 4. An entry put in between would shift the texts after it. Entry 0 is not used.
constexpr const char* kTexts[57] = {
    nullptr,
    "End of result file.",
    "End of superelement.",
    "End of data group type.",
    "Data group longer than buffer.",
    "Reference outside pointer table.",
    "Record is empty or not established.",
    "Record is already established with same reference.",
    "Impossible file type for operation.",
    "Pointer table is not established.",
    "Pointer table already exists.",
    "Scratch array not located.",
    "Failure to create pointer table.",
    "Error in allocation of pointer table.",
    "Error writing to pointer table.",
    "Error writing to addressable results file.",
    "Error writing to formatted results file.",
    "Error writing to unformatted results file.",
    "Error in allocation of result file record.",
    "Writing is not allowed on this file.",
    kUndefined,
    "Pointer table is temporary and not completed.",
    "Failure to release pointer table.",
    kUndefined,
    "Error reading pointer table.",
    "Error reading addressable result file.",
    "Error reading from formatted results file.",
    "Error reading from unformatted results file.",
    "Failure to release record.",
    kUndefined,
    kUndefined,
    "Unknown data group type.",
    "Pointer is outside record size.",
    "Attempt to reduce pointer table size is ignored.",
    "Maximum number of pointer table headers exceeded.",
    "Maximum reference value exceeded.",
    "Reference value is zero or negative.",
    "Pointer table is empty or corrupted.",
    "Wrong number of Reference values.",
    "Unsupported data group type.",
    kUndefined,
    "File does not contain result data base.",
    "Result data with same reference already exists.",
    kUndefined,
    "Impossible to update file key table.",
    "Specified Reference not found.",
    "Result data not found.",
    "Result data with same reference already exists.",
    kUndefined,
    "Error closing direct access results file.",
    kUndefined,
    "More records with same identification.",
    "Last record with this identification.",
    "Record type 5 cannot be extended by PREM73.",
    "Data precision has changed.",
    kUndefined,
    "Record is empty or destroyed.",
};

}  // namespace

// One table for the whole program, built at the first call. The lookups and the clearing routines
// below work on this same object, so a change made through one is seen by the others.
HeaderTable& headerTable() {
  static HeaderTable t;
  return t;
}

CardInterface::CardInterface() {
  // The bound is inclusive: the arrays have a place for slot 0 besides slots 1 to kSlots.
  for (int i = 0; i <= kSlots; ++i) {
    slotStatus[static_cast<std::size_t>(i)] = -2;
    slotKind[static_cast<std::size_t>(i)] = "<NONE>";
    slotName[static_cast<std::size_t>(i)] = pad("NOT OPENED", 50);
  }
}

// Shared in the same way as the header table. It holds the connections, the numbers of the current
// read and write files, the print level S and the scratch tables.
CardInterface& cardInterface() {
  static CardInterface c;
  return c;
}

ChunkAllocator& chunkAllocator() {
  static ChunkAllocator c;
  return c;
}

// Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3. Counts
// read from a file can be anything, so infinity and NaN give 0 and huge values stop at 4.0e18.
// That is inside the range of int64_t, with room for small additions.
int64_t nint(double v) {
  if (!std::isfinite(v)) return 0;
  if (v >= 4.0e18) return INT64_C(4000000000000000000);
  if (v <= -4.0e18) return -INT64_C(4000000000000000000);
  return static_cast<int64_t>(std::llround(v));
}

// The result has exactly N characters, cut or filled with blanks: pad("KALMIR", 11) has five
// blanks at the end. Kinds and names are compared in this form.
std::string pad(std::string_view s, std::size_t n) {
  std::string r(s.substr(0, std::min(s.size(), n)));
  r.resize(n, ' ');
  return r;
}

std::string name8(std::string_view idgr) { return pad(idgr, 8); }

// Zero bytes count as blanks, and an empty string is blank too.
bool blank(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\0'; });
}

// Without a connection the kind is 11 blanks, which equals none of the padded kinds and can still
// be printed in a message.
std::string kindOf(const Connection* c) { return c == nullptr ? std::string(11, ' ') : c->kind; }

// The number of the read file counts from 1; 0 means that there is none, and callers have to test
// for null.
Connection* readConn() {
  auto& ci = cardInterface();
  return ci.read > 0 ? &ci.conn[static_cast<std::size_t>(ci.read - 1)] : nullptr;
}

Connection* writeConn() {
  auto& ci = cardInterface();
  return ci.write > 0 ? &ci.conn[static_cast<std::size_t>(ci.write - 1)] : nullptr;
}

void line(std::string_view text) { festore::put_line(text); }

std::string I(int64_t v, int w) { return festore::fmt_i(v, w); }

// One digit before the point and eight after it make nine, enough for a float to be read back as
// the same value.
std::string E16(float v) {
  char b[64];
  std::snprintf(b, sizeof b, "%16.8E", static_cast<double>(v));
  std::string s(b);
  return s.size() > 16 ? std::string(16, '*') : s;
}

// Five digits, for display; a float cannot in general be recovered from them.
std::string E12(float v) {
  char b[64];
  std::snprintf(b, sizeof b, "%12.4E", static_cast<double>(v));
  std::string s(b);
  return s.size() > 12 ? std::string(12, '*') : s;
}

// Only prints. The caller sets its status before the call and leaves by itself.
void errorReturn(std::string_view routine, int32_t istat) {
  line(" *** ERROR RETURN FROM " + std::string(routine) + ", ERROR FLAG =" + I(istat, 6));
}

// Gives the type code, or -1 for an unknown name. The table is padded once, at the first call. The
// name is compared by its first 8 characters, so a longer one matches by its beginning. A blank
// name finds the last entry and gives 0, not -1.
int32_t predefined_type(std::string_view idgr) {
  static const std::vector<std::pair<std::string, int32_t>> table = [] {
    std::vector<std::pair<std::string, int32_t>> t;
    for (const auto& p : kPredefined) t.emplace_back(name8(p.name), p.code);
    return t;
  }();
  char n[8];
  for (std::size_t i = 0; i < 8; ++i) n[i] = i < idgr.size() ? idgr[i] : ' ';
  const std::string_view key(n, 8);
  for (const auto& [name, code] : table)
    if (name == key) return code;
  return -1;
}

// Option 1 packs TEXT into ITEMS, option 2 unpacks it; with another option nothing changes. The
// first item holds the number of characters times 256 plus the number of items, itself included;
// the characters follow, four to an item.
void HOLC00(std::string& text, int64_t& nchar, std::span<int32_t> items, int64_t& nitems, int64_t iopt) {
  if (iopt == 1) {
    const int64_t n = std::min<int64_t>(static_cast<int64_t>(text.size()), 80);
    // One item for the counts and one for each four characters begun: 72 characters take 71 / 4 +
    // 2 = 19 items, and the first item is 72 * 256 + 19 = 18451.
    const int64_t k = (n - 1) / 4 + 2;
    nchar = n;
    nitems = k;
    // The counts are already set, so the caller learns how many items are needed although none was
    // written.
    if (static_cast<int64_t>(items.size()) < k) return;
    items[0] = static_cast<int32_t>(n * 256 + k);
    std::string p = text.substr(0, static_cast<std::size_t>(n));
    // Blanks fill the last item, so that four bytes can be copied for it. An empty text still gets
    // one blank item.
    p.resize(static_cast<std::size_t>(4 * (k - 1)), ' ');
    for (int64_t i = 1; i < k; ++i) std::memcpy(&items[static_cast<std::size_t>(i)], p.data() + 4 * (i - 1), 4);
    return;
  }
  if (iopt != 2) return;
  // The size of TEXT on entry is the size of the result, whatever length the string has.
  const std::size_t len = text.size();
  if (items.empty()) {
    text.assign(len, ' ');
    nchar = 0;
    nitems = 0;
    return;
  }
  const int64_t v = items[0];
  // For 18451 this gives 19 items and, below, 72 characters.
  const int64_t k = v % 256;
  const int64_t n = v / 256;
  // Set before the checks, so that a caller can step over a string that is rejected. GTXT73 moves
  // its position by this number.
  nitems = k;
  nchar = n;
  // Valid strings only, and never more items than the caller holds.
  if (k < 2 || n <= 0 || n < k - 1 || n > 4 * (k - 1) || k > static_cast<int64_t>(items.size()) || k > 34) {
    text.assign(len, ' ');
    nchar = 0;
    return;
  }
  // 132 characters are the 33 items that can follow the count item. The bytes are copied as they
  // stand, with no regard to their value as numbers.
  std::string work(132, ' ');
  for (int64_t i = 1; i < k; ++i) std::memcpy(work.data() + 4 * (i - 1), &items[static_cast<std::size_t>(i)], 4);
  work.resize(len, ' ');
  text = work;
}

// Reverses the bytes of the character items when the file is a swapped one: 0x44434241 becomes
// 0x41424344. Item 0 is a number and stays as read, and its low part says how many items to treat.
// Returns that count, limited to the items given, or 0 when the file is not swapped.
int64_t SWPH00(int64_t ifile, std::span<int32_t> items) {
  if (!swapped(ifile) || items.empty()) return 0;
  const int64_t k = std::min<int64_t>(items[0] % 256, static_cast<int64_t>(items.size()));
  for (int64_t i = 1; i < k; ++i) {
    uint32_t u = static_cast<uint32_t>(items[static_cast<std::size_t>(i)]);
    u = (u >> 24) | ((u >> 8) & 0xff00u) | ((u << 8) & 0xff0000u) | (u << 24);
    items[static_cast<std::size_t>(i)] = static_cast<int32_t>(u);
  }
  return k < 0 ? 0 : k;
}

void EMSG73(int32_t icode, std::string& text) {
  // Widened before the sign is changed, since the smallest int32_t has no positive counterpart.
  const int64_t a = icode < 0 ? -static_cast<int64_t>(icode) : icode;
  std::string t = (a / 100 == 73 && a % 100 >= 1 && a % 100 <= 56) ? kTexts[a % 100] : kUndefined;
  // At least 60 characters, and more if the caller's text was longer, so the result is never
  // shorter than what was passed in.
  t = pad(t, std::max<std::size_t>(60, text.size()));
  // For 7320, which has no text, the nine signs become the code, right-aligned in nine places.
  if (t.find('$') != std::string::npos) t.replace(27, 9, I(icode, 9));
  text = t;
}

namespace {

bool trace4() { return cardInterface().S >= 4; }

// A read looks on the read file first and then on the write file; a write looks on the write file
// alone. Status 0 means a header was found. With 7309 there is none, but NREF and IREC are known
// from the type code, and with 7331 the name is unknown.
void lookup(std::string_view idgr, int32_t& ind, int32_t& nref, int32_t& irec, int32_t& istat, bool forWrite) {
  auto& t = headerTable();
  ind = nref = irec = istat = 0;
  const std::string n = name8(idgr);
  const Connection* fr = readConn();
  const Connection* fw = writeConn();
  // Headers belong to direct files only. The -1 for another kind, or for no file, can match no
  // header, as a match needs a file number above 0.
  const int64_t FR = fr != nullptr && fr->kind.rfind("KALMIR", 0) == 0 ? fr->file : -1;
  const int64_t FW = fw != nullptr && fw->kind.rfind("KALMIR", 0) == 0 ? fw->file : -1;
  int64_t found = 0;
  int64_t candidate = 0;
  auto matches = [&](int64_t l, int64_t f) {
    return f > 0 && t.names[static_cast<std::size_t>(l - 1)] == n && t.h[static_cast<std::size_t>(l - 1)][kIFTAB] == f;
  };
  // Reading and writing remember their last hit separately, so that work switching between two
  // files does not push out the other's position.
  int64_t& cache = forWrite ? t.writeCache : t.readCache;
  const int64_t lim = std::min<int64_t>(t.NGROUP, kMaxHeaders);
  if (!forWrite) {
    // The remembered position is checked again by name and file. An outdated one costs a search
    // but gives no wrong header.
    if (cache >= 1 && cache <= lim && matches(cache, FR)) found = cache;
    for (int64_t l = 1; found == 0 && l <= lim; ++l)
      if (matches(l, FR)) found = l;
    for (int64_t l = 1; found == 0 && l <= lim; ++l)
      if (matches(l, FW)) found = l;
  } else {
    if (cache >= 1 && cache <= lim) {
      // The same name on another file is no hit, but it is kept because its type code can serve
      // for the new table.
      if (matches(cache, FW)) found = cache;
      else if (t.names[static_cast<std::size_t>(cache - 1)] == n) candidate = cache;
    }
    for (int64_t l = 1; found == 0 && l <= lim; ++l) {
      if (matches(l, FW)) found = l;
      else if (t.names[static_cast<std::size_t>(l - 1)] == n && !blank(n)) candidate = l;
    }
  }
  if (found > 0) {
    cache = found;
    ind = indOf(found);
    const int64_t T = t.h[static_cast<std::size_t>(found - 1)][kNRTAB];
    nref = nrefOf(T);
    irec = irecOf(T);
    if (trace4())
      line("     Pointer table, IDGR: " + n + "  IND:" + I(ind, 4) + "  NREF:" + I(nref, 2) + "  IREC:" + I(irec, 2));
    return;
  }
  int32_t code = predefined_type(n);
  // A name that is not predefined takes its type from a header of that name on another file. This
  // is done for writing only; a read of such a name ends with 7331.
  if (code < 0 && forWrite && candidate > 0) code = static_cast<int32_t>(t.h[static_cast<std::size_t>(candidate - 1)][kNRTAB]);
  if (code >= 0) {
    nref = nrefOf(code);
    irec = irecOf(code);
    istat = 7309;
    if (trace4()) line("     Predefined data group, IDGR: " + n + "  NREF:" + I(nref, 2) + "  IREC:" + I(irec, 2));
    return;
  }
  if (forWrite && blank(n)) line("     Data group name is blank, IDGR: " + n);
  istat = 7331;
  if (trace4()) line("     Unknown data group type, IDGR: " + n);
}

}  // namespace

// Lookup for reading. IND is 0 unless a header was found, so callers can test it in place of the
// status.
void LKDG73(std::string_view idgr, int32_t& ind, int32_t& nref, int32_t& irec, int32_t& istat) {
  lookup(idgr, ind, nref, irec, istat, false);
}

// Lookup for writing, which can also learn the type of an unlisted name from another file's
// header.
void LKDW73(std::string_view idgr, int32_t& ind, int32_t& nref, int32_t& irec, int32_t& istat) {
  lookup(idgr, ind, nref, irec, istat, true);
}

// An index or word number outside the table gives 0, the same as an unset word, so a caller cannot
// tell the two apart.
int64_t header_word(int32_t ind, int w) {
  if (ind < 1 || place(ind) > kMaxHeaders || w < 0 || w > 17) return 0;
  return hdr(ind)[static_cast<std::size_t>(w)];
}

// The highest position in use, not the number of filled headers: cleared places in between are
// counted too.
int64_t header_count() { return headerTable().NGROUP; }

std::string header_name(int32_t ind) {
  if (ind < 1 || place(ind) > kMaxHeaders) return std::string(8, ' ');
  return headerTable().names[static_cast<std::size_t>(place(ind) - 1)];
}

void trimHeaderCount() {
  auto& t = headerTable();
  // Only places at the end are given up, and only if both the name is blank and the file number is
  // 0. A cleared place further down stays as a gap.
  while (t.NGROUP > 0 && blank(t.names[static_cast<std::size_t>(t.NGROUP - 1)]) &&
         t.h[static_cast<std::size_t>(t.NGROUP - 1)][kIFTAB] == 0)
    --t.NGROUP;
  // The remembered positions may now lie behind the end, so both searches start afresh.
  t.readCache = t.writeCache = 0;
}

// Clears one place and moves no other, so the indices of the remaining headers keep their meaning.
// The table's entries themselves are not touched.
void dropHeader(int64_t l) {
  auto& t = headerTable();
  if (l < 1 || l > kMaxHeaders) return;
  t.names[static_cast<std::size_t>(l - 1)] = std::string(8, ' ');
  t.h[static_cast<std::size_t>(l - 1)].fill(0);
  trimHeaderCount();
}

// --- Words of store files --------------------------------------------------------

int64_t intPrecision(int64_t ifile) {
  // Precision 1 is kept, and whatever else the store returns counts as 2.
  const int64_t p = festore::MDIP02(ifile);
  return p == 1 ? 1 : 2;
}

bool swapped(int64_t ifile) { return festore::SWPSET(0, ifile) > 0; }

// A limit is known just for files listed in readOnlyWords; other files pass. KIND is 1 for
// singles, 2 for integers and 3 for doubles, and positions count in units of that kind.
bool insideFile(int64_t f, int kind, int64_t ip, int64_t n) {
  const auto& m = cardInterface().readOnlyWords;
  auto it = m.find(f);
  if (it == m.end()) return true;
  // Singles are half words; integers are half words at integer precision 1.
  const bool half = kind == 1 || (kind == 2 && intPrecision(f) == 1);
  // A file of 100 words has singles 1 to 200. Two singles from 199 on are inside, three are not.
  const int64_t limit = half ? 2 * it->second : it->second;
  // Written as a subtraction, after IP is known to lie between 1 and the limit, so a huge N cannot
  // overflow the sum.
  return ip >= 1 && n >= 0 && ip <= limit && n <= limit - ip + 1;
}

// Reads from a scratch table in memory when IATAB is above 0, otherwise from the file. Scratch
// positions begin at 0, file positions at 1. An empty request succeeds without a look at either.
bool readInts(int64_t ifile, int64_t iatab, int64_t ip, std::span<int64_t> out) {
  if (out.empty()) return true;
  if (iatab > 0) {
    auto& sc = cardInterface().scratch;
    auto it = sc.find(iatab);
    if (it == sc.end()) return false;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const int64_t q = ip + static_cast<int64_t>(i);
      // A place that was not written yet reads as 0, which for a pointer table means that there is
      // no record.
      out[i] = q >= 0 && q < static_cast<int64_t>(it->second.size()) ? it->second[static_cast<std::size_t>(q)] : 0;
    }
    return true;
  }
  if (ifile <= 0 || ip < 1 || !insideFile(ifile, 2, ip, static_cast<int64_t>(out.size()))) return false;
  int64_t p = ip;
  festore::MARI02(ifile, p, static_cast<int64_t>(out.size()), out);
  return IERR() >= 0;
}

bool writeInts(int64_t ifile, int64_t iatab, int64_t ip, std::span<const int64_t> in) {
  if (in.empty()) return true;
  if (iatab > 0) {
    // Creates the table if there is none under this number, so the first write needs no
    // preparation.
    auto& v = cardInterface().scratch[iatab];
    if (ip < 0 || ip + static_cast<int64_t>(in.size()) > (INT64_C(1) << 31)) return false;
    const std::size_t need = static_cast<std::size_t>(ip) + in.size();
    // The table grows to the end of what is written, and the places skipped become 0. It does not
    // shrink.
    if (v.size() < need) v.resize(need, 0);
    std::copy(in.begin(), in.end(), v.begin() + ip);
    return true;
  }
  if (ifile <= 0 || ip < 1) return false;
  int64_t p = ip;
  festore::MAWI02(ifile, p, static_cast<int64_t>(in.size()), in);
  return IERR() >= 0;
}

// The value is 0 on failure and also for an unused entry, so OK has to be looked at before the
// value.
int64_t readEntry(const Header& h, int64_t e, bool& ok) {
  int64_t v = 0;
  ok = readInts(h[kIFTAB], h[kIATAB], e, std::span<int64_t>(&v, 1));
  return v;
}

bool writeEntry(const Header& h, int64_t e, int64_t v) {
  return writeInts(h[kIFTAB], h[kIATAB], e, std::span<const int64_t>(&v, 1));
}

// Checks the extents of a header that may come from a damaged file. The total is limited to 2^40
// words, so later loops and sizes stay within bounds.
bool plausibleExtents(const Header& h, int nref) {
  constexpr int64_t kMostWords = INT64_C(1) << 40, kMostExtent = INT64_C(1) << 31;
  if (h[kIPTAB] < 0 || h[kIPTAB] > kMostWords) return false;
  // These bounds come before the products. Two extents below 2^31 multiply to less than 2^62, but
  // a third can leave the range, which is why the products are checked as well.
  for (int w : {kNWTAB, kNWALL, kNWTAB2, kNWALL2, kNWTAB3, kNWALL3})
    if (h[static_cast<std::size_t>(w)] < 0 || h[static_cast<std::size_t>(w)] >= kMostExtent) return false;
  int64_t size = h[kNWALL];
  if (nref >= 2 && __builtin_mul_overflow(size, h[kNWALL2], &size)) return false;
  if (nref >= 3 && __builtin_mul_overflow(size, h[kNWALL3], &size)) return false;
  return size <= kMostWords;
}

// The last reference runs fastest and the first entry stands at IPTAB + 1. With IPTAB 100 and
// NWALL2 5, references 3 and 2 give 100 + 2 * 5 + 2 = 112. With NWALL3 4 and a third reference 1
// it is 100 + (2 * 5 + 1) * 4 + 1 = 145.
int64_t entryAddress(const Header& h, int nref, int64_t i1, int64_t i2, int64_t i3) {
  // The header's words come from the file: an address past the range of
  // the words is -1, which no table holds.
  int64_t a = 0;
  bool over = false;
  auto add = [&](int64_t x, int64_t y) {
    int64_t r = 0;
    // Once set, the flag stays set, so an overflow in an inner step still counts when the later
    // ones succeed.
    over = over || __builtin_add_overflow(x, y, &r);
    return r;
  };
  auto mul = [&](int64_t x, int64_t y) {
    int64_t r = 0;
    over = over || __builtin_mul_overflow(x, y, &r);
    return r;
  };
  if (nref <= 1)
    a = add(h[kIPTAB], i1);
  else if (nref == 2)
    a = add(add(h[kIPTAB], mul(add(i1, -1), h[kNWALL2])), i2);
  else
    a = add(add(h[kIPTAB], mul(add(mul(add(i1, -1), h[kNWALL2]), add(i2, -1)), h[kNWALL3])), i3);
  return over ? -1 : a;
}

// Delivers floats whatever the precision of the file. PTR counts in words of the file's own
// precision. A buffer of fewer than N places is refused before anything is read.
bool readRecordWords(int64_t ifile, int64_t pk, int64_t ptr, int64_t n, std::span<float> buf) {
  if (n <= 0) return true;
  if (static_cast<int64_t>(buf.size()) < n || !insideFile(ifile, pk < 2 ? 1 : 3, ptr, n)) return false;
  int64_t p = ptr;
  if (pk < 2) {
    festore::MARS02(ifile, p, n, buf.subspan(0, static_cast<std::size_t>(n)));
    return IERR() >= 0;
  }
  // Doubles go through a work array and are copied after the error test, so a failed read leaves
  // the buffer unchanged.
  std::vector<double> work(static_cast<std::size_t>(n));
  festore::MARD02(ifile, p, n, work);
  if (IERR() < 0) return false;
  for (int64_t i = 0; i < n; ++i) buf[static_cast<std::size_t>(i)] = static_cast<float>(work[static_cast<std::size_t>(i)]);
  return true;
}

// Reads the header stored at IPOS: its name and, if wanted, the words behind it. False means that
// the words could not be read. A place without a valid name gives true with a blank name, so the
// caller has to test the name as well.
bool readHeaderCopy(int64_t f, int64_t ipos, HeaderCopy& c, bool wantItems) {
  c = HeaderCopy{};
  c.name = std::string(8, ' ');
  if (ipos < 1) return false;
  const int64_t P = intPrecision(f);
  std::array<int32_t, 12> items{};
  if (P == 1) {
    int64_t p = ipos;
    if (!insideFile(f, 1, ipos, 6)) return false;
    festore::MARS02(f, p, 6, std::span<int32_t>(items.data(), 6));
    if (IERR() < 0) return false;
    // The words are kept as read. The swapping further down changes just the copy in ITEMS.
    for (int i = 0; i < 6; ++i) c.first[static_cast<std::size_t>(i)] = items[static_cast<std::size_t>(i)];
  } else {
    std::array<int64_t, 6> w{};
    if (!readInts(f, 0, ipos, w)) return false;
    c.first = w;
    // At this precision six integers of 8 bytes give twelve items of 4, which is why the two calls
    // below pass a different count.
    std::memcpy(items.data(), w.data(), sizeof w);
  }
  // Must come before the unpacking, which takes the characters in the order in which the bytes
  // stand.
  SWPH00(f, std::span<int32_t>(items.data(), P == 1 ? 6 : 12));
  std::string n(8, ' ');
  int64_t nchar = 0, k = 0;
  HOLC00(n, nchar, std::span<int32_t>(items.data(), P == 1 ? 6 : 12), k, 2);
  if (nchar == 0 || k < 2) return true;
  c.name = n;
  c.K = k;
  if (!wantItems) return true;
  // Item K+1 is the format word F; then F-1 further items.
  int64_t F = 0;
  // An 8 character name takes K = 7 / 4 + 2 = 3 items, so with IPOS 101 the format word is read at
  // 104.
  int64_t p = ipos + k;
  std::array<int64_t, 1> fw{};
  if (!readInts(f, 0, p, fw)) return false;
  F = fw[0];
  if (F < 3 || F > 9) {
    // An unexpected format word is handed back alone and counts as a successful read; the caller
    // can see it from a single item.
    c.items.assign(1, F);
    return true;
  }
  c.items.assign(static_cast<std::size_t>(F), 0);
  // Starts at the format word again, so item 0 is F itself and F - 1 items follow it.
  if (!readInts(f, 0, p, c.items)) return false;
  return true;
}

}  // namespace iface
