// Global matrices (MAC/MAD) of a body in its directory, and coupling
// matrices of two bodies in directory 1 under the kind and the pair code.
#include <algorithm>
#include <vector>

#include "base/msg/message.h"
#include "respdata/access/access.h"

namespace respdata {

namespace {

// Positions in the field list given to TableIds just below. The two orders must stay the same,
// since t[kFrq] is a plain index into that list.
enum { kNam, kTxt, kPar, kFrq, kMad };
TableIds& mac() {
  static TableIds ids("MAC", {"MAC.NAM", "MAC.TXT", "MAC.PAR", "MAC.FRQ", "MAC.MAD"});
  return ids;
}
// Indexes into the MAD field list, in the same order as the names below.
enum { kDim, kMat };
TableIds& mad() {
  static TableIds ids("MAD", {"MAD.DIM", "MAD.MAT"});
  return ids;
}

// Switches to directory 1 for a coupling matrix and back on destruction.
class MatrixScope {
 public:
  // fit() pads the pair code to 5 characters, so reading code[2] is valid even for an empty one. A
  // dot there marks a coupling matrix, whose 8-character name is 3 characters of the kind plus the
  // code: "ADDMASS" with "B1.B2" gives "ADDB1.B2". Otherwise the kind itself, cut or padded to 8,
  // is the name.
  MatrixScope(std::string_view paircode, std::string_view kind) {
    // The current directory has to be noted before the switch, because the destructor returns to
    // it.
    RSGDIR(saved_);
    const std::string code = fit(paircode, 5);
    if (code[2] == '.') {
      int32_t st = 0;
      RSSDIR(1, st);
      switched_ = true;
      name_ = fit(kind, 3) + code;
    } else {
      name_ = fit(kind, 8);
    }
  }
  // Runs on every return path of the functions below, including the error exits, so a coupling
  // lookup does not leave directory 1 current for the caller.
  ~MatrixScope() {
    if (!switched_) return;
    int32_t st = 0;
    RSSDIR(saved_, st);
  }
  const std::string& name() const { return name_; }

 private:
  int32_t saved_ = 0;
  bool switched_ = false;
  std::string name_;
};

// The first three characters of the kind decide, so "ADD" and "ADDMASS" give the same text. An
// unknown kind gives nullptr, and the caller then leaves that message out.
const char* missing_text(std::string_view kind) {
  const std::string k = fit(kind, 3);
  if (k == "ADD") return "Added mass matrix does not exist";
  if (k == "ANC") return "Anchoring matrix does not exist";
  if (k == "BOD") return "Body mass matrix does not exist";
  if (k == "DAM") return "Total damping matrix does not exist";
  if (k == "POT") return "Potential damping matrix does not exist";
  if (k == "RES") return "Restoring matrix does not exist";
  if (k == "VIS") return "Viscous damping matrix does not exist";
  return nullptr;
}

// The second text is optional. RSMEXI passes none because it just asks which frequencies exist,
// while RSGMAT adds that no data was returned.
void report_missing(std::string_view kind, const char* second) {
  if (const char* t = missing_text(kind)) base::MSGPUT(t);
  if (second) base::MSGPUT(second);
  base::MSGUSE(2);
}

}  // namespace

// Lists the frequencies stored for a matrix. n is the caller's limit on entry and the number
// delivered on return; a missing matrix gives status -1 and n = 0.
void RSMEXI(std::string_view paircode, std::string_view kind, int32_t& n, std::span<float> values, int32_t& status) {
  status = 0;
  MatrixScope scope(paircode, kind);
  TableIds& t = mac();
  // The scope must exist before this search, since it both chooses the directory and builds the
  // name. An unresolved table is treated like a missing matrix.
  const int32_t rec = t.resolve() ? find_named(t.tab(), t[kNam], scope.name(), 8) : 0;
  if (rec == 0) {
    report_missing(kind, nullptr);
    status = -1;
    n = 0;
    return;
  }
  // Limiting the read by the span's size as well as by n keeps the copy below inside the caller's
  // buffer even if n is larger.
  const auto f = dyn_reals(t.tab(), rec, t[kFrq], std::min<int32_t>(n, static_cast<int32_t>(values.size())));
  std::copy(f.begin(), f.end(), values.begin());
  n = static_cast<int32_t>(f.size());
}

// Reads the matrix of one frequency. nrow and ncol are the shape the caller expects and are not
// changed. Status is -1 for a missing matrix, -2 for a missing frequency and -3 for another shape;
// in these cases the output buffer is left untouched.
void RSGMAT(std::string_view paircode, std::string_view kind, float freq, int32_t& nrow, int32_t& ncol,
            std::span<float> matrix, int32_t& status) {
  status = 0;
  const float tol = real_setting("TOLERANCE FR");
  MatrixScope scope(paircode, kind);
  TableIds& t = mac();
  const int32_t rec = t.resolve() ? find_named(t.tab(), t[kNam], scope.name(), 8) : 0;
  if (rec == 0 || !mad().resolve()) {
    report_missing(kind, "No matrix data returned");
    status = -1;
    return;
  }
  const auto frq = dyn_reals(t.tab(), rec, t[kFrq], kMaxFrequencies);
  const auto rows = dyn_ints(t.tab(), rec, t[kMad], kMaxEntries);
  // MAC.FRQ and MAC.MAD are parallel lists: the position of the frequency is also the position of
  // the MAD row that holds its values. The check below covers a row list shorter than the
  // frequency list.
  const int32_t i = find_within(frq, freq, tol);
  if (i < 0 || static_cast<std::size_t>(i) >= rows.size()) {
    const std::string k = fit(kind, 3);
    const char* text = k == "ADD"   ? "Added mass matrix for frequency $$$$G$$$ does not exist."
                       : k == "DAM" ? "Total damping matrix for frequency $$$$G$$$ does not exist."
                       : k == "POT" ? "Potential damping for frequency $$$$G$$$ does not exist."
                                    : nullptr;
    // For other kinds the status -2 is the sole sign that the frequency was not found.
    if (text) {
      base::MSGPUT(text);
      base::MSGFRE(freq);
      base::MSGUSE(1);
    }
    status = -2;
    return;
  }
  TableIds& d = mad();
  const int32_t row = rows[static_cast<std::size_t>(i)];
  const auto dim = get_ints(d.tab(), row, d[kDim], 2);
  // A shape that was not stored counts as 0 by 0, so it fails the comparison with a real request
  // instead of being read out of range.
  const int32_t sr = dim.size() > 0 ? dim[0] : 0, sc = dim.size() > 1 ? dim[1] : 0;
  // The product is formed in 64 bits because two large 32-bit dimensions could overflow: 65536 by
  // 65536 is 2^32.
  const bool fits = static_cast<int64_t>(nrow) * ncol <= static_cast<int64_t>(matrix.size());
  if (sr != nrow || sc != ncol || !fits) {
    base::MSGPUT("Matrix $$$$$$$$, for frequency $$$$G$$$ has the dimension");
    base::MSGFTX(scope.name());
    base::MSGFRE(freq);
    base::MSGPUT("MATRIX($$,$$) stored. This does not match requested");
    base::MSGFIN(sr);
    base::MSGFIN(sc);
    base::MSGPUT("dimension MATRIX($$,$$). No matrix data returned");
    base::MSGFIN(nrow);
    base::MSGFIN(ncol);
    base::MSGUSE(2);
    status = -3;
    return;
  }
  const auto v = dyn_reals(d.tab(), row, d[kMat], kMaxEntries);
  // The copy stops at the shorter of stored and requested length. If fewer values are stored than
  // the shape implies, the rest of the caller's buffer keeps its content.
  std::copy_n(v.begin(), std::min<std::size_t>(v.size(), static_cast<std::size_t>(nrow) * static_cast<std::size_t>(ncol)),
              matrix.begin());
}

// Stores values for one frequency of a matrix whose MAC record must already exist; RSGMAC with
// kPut creates it. A frequency within the tolerance is overwritten, another one gets a new MAD
// row.
void RSPMAT(std::string_view paircode, std::string_view kind, float freq, int32_t nrow, int32_t ncol,
            std::span<const float> matrix, int32_t& status) {
  status = 0;
  const float tol = real_setting("TOLERANCE FR");
  MatrixScope scope(paircode, kind);
  TableIds& t = mac();
  const int32_t rec = t.resolve() ? find_named(t.tab(), t[kNam], scope.name(), 8) : 0;
  if (rec == 0 || !mad().resolve()) {
    base::MSGPUT("Matrix named $$$$$$$$ does not exist");
    base::MSGFTX(scope.name());
    base::MSGPUT("No matrix data stored");
    base::MSGUSE(2);
    status = -1;
    return;
  }
  TableIds& d = mad();
  const auto frq = dyn_reals(t.tab(), rec, t[kFrq], kMaxDirections);
  const auto rows = dyn_ints(t.tab(), rec, t[kMad], kMaxEntries);
  const int32_t i = find_within(frq, freq, tol);
  // Negative dimensions are raised to 0 before the conversion to an unsigned type, where they
  // would become huge. The minimum keeps first(count) within the span: a 6 by 6 shape with 40
  // values given stores 36.
  const std::size_t count = std::min(matrix.size(), static_cast<std::size_t>(std::max(nrow, 0)) * static_cast<std::size_t>(std::max(ncol, 0)));
  int32_t row = 0;
  if (i >= 0 && static_cast<std::size_t>(i) < rows.size()) {
    row = rows[static_cast<std::size_t>(i)];
    // Values of an existing frequency are overwritten in place; a matrix of
    // other dimensions would not fit what is stored and is refused.
    const auto dim = get_ints(d.tab(), row, d[kDim], 2);
    if (dim.size() < 2 || dim[0] != nrow || dim[1] != ncol) {
      base::MSGPUT("Matrix $$$$$$$$, for frequency $$$$G$$$ has the dimension");
      base::MSGFTX(scope.name());
      base::MSGFRE(freq);
      base::MSGPUT("MATRIX($$,$$) stored. No matrix data stored");
      base::MSGFIN(dim.size() > 0 ? dim[0] : 0);
      base::MSGFIN(dim.size() > 1 ? dim[1] : 0);
      base::MSGUSE(2);
      status = -3;
      return;
    }
  } else {
    // The row is created before the two lists are touched, so a failure here leaves the MAC record
    // as it was, with the status set by create_row.
    if ((row = create_row(d.tab(), status)) == 0) return;
    // Frequency and row number must be appended together. With one of them missing, later
    // positions in the two lists would no longer belong to each other.
    dyn_append(t.tab(), rec, t[kFrq], freq);
    dyn_append(t.tab(), rec, t[kMad], row);
    const int32_t dims[2] = {nrow, ncol};
    put_ints(d.tab(), row, d[kDim], dims);
  }
  dyn_store(d.tab(), row, d[kMat], matrix.first(count));
}

// Reads or writes the descriptive record of a matrix. A put creates the record if the name is new,
// while a get of an unknown name reports it and returns -1.
void RSGMAC(Access op, std::string_view paircode, std::string_view kind, std::span<std::string> text, int32_t& npar,
            std::span<float> par, int32_t& status) {
  status = 0;
  MatrixScope scope(paircode, kind);
  TableIds& t = mac();
  if (!t.resolve()) {
    status = -1;
    return;
  }
  int32_t rec = find_named(t.tab(), t[kNam], scope.name(), 8);
  if (rec == 0 && op == Access::kGet) {
    // Here 8 characters of the kind are compared, so the constants are cut or padded to that
    // width: "POTENTIAL" arrives as "POTENTIA" and "DAMPING" with one trailing blank. A kind
    // outside the list is reported by its record name.
    const std::string k = fit(kind, 8);
    const char* what = k == "ADDMASS " ? "Added mass matrix"
                       : k == "POTENTIA" ? "Potential damping matrix"
                       : k == "DAMPING " ? "Total damping matrix"
                       : k == "VISCOUS " ? "Viscous damping matrix"
                       : k == "BODYMASS" ? "Body mass matrix"
                       : k == "RESTORIN" ? "Hydrostatic restoring matrix"
                       : k == "ANCHORIN" ? "Anchoring restoring matrix"
                                         : nullptr;
    if (what) {
      base::MSGPUT(what);
    } else {
      base::MSGPUT("Matrix named");
      base::MSGATX(1, scope.name());
    }
    base::MSGATX(1, "does not exist");
    base::MSGUSE(2);
    status = -1;
    return;
  }
  // A get with no record has already returned, so this line creates records for puts alone.
  if (rec == 0 && (rec = add_named(t.tab(), t[kNam], scope.name(), 8, status)) == 0) return;
  const std::size_t lines = std::min<std::size_t>(text.size(), 2);
  if (op == Access::kPut) {
    put_texts(t.tab(), rec, t[kTxt], std::vector<std::string>(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(lines)), 72);
    // Stores at most 8 parameters, and no more than the span holds. A negative npar counts as 0,
    // and put_reals then writes nothing.
    const std::size_t m = std::min({par.size(), static_cast<std::size_t>(std::max(npar, 0)), std::size_t{8}});
    put_reals(t.tab(), rec, t[kPar], std::vector<float>(par.begin(), par.begin() + static_cast<std::ptrdiff_t>(m)));
  } else {
    const auto got = get_texts(t.tab(), rec, t[kTxt], lines, 72);
    // Each line takes the width of the caller's string, or 72 if that string is empty.
    for (std::size_t i = 0; i < got.size(); ++i) text[i] = fit(got[i], text[i].empty() ? 72 : text[i].size());
    const auto p = get_reals(t.tab(), rec, t[kPar], std::min<std::size_t>(par.size(), 8));
    std::copy(p.begin(), p.end(), par.begin());
    // On a get the incoming npar is ignored; the span's size and the limit of 8 bound the read,
    // and the number found is returned.
    npar = static_cast<int32_t>(p.size());
  }
}

}  // namespace respdata
