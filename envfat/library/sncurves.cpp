/*
 * Builds the library SN curves from their source lists and stores them as rows of the SNC table.
 * Four installers each turn one list into LibraryRow values, computing the stress at the knee and
 * the intercepts in N/m^2, and hand them to install, which does the lookups and writing. Nothing
 * is written until the whole list is converted. The installers differ in the form of their source
 * data, the text layout and the wording of messages, and a stop in one does not affect the others.
 */
#include <cmath>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "envfat/access/fieldio.h"
#include "envfat/frame/frame.h"
#include "envfat/library/sncurves.h"
#include "tabledb/core/ds.h"

namespace envfat {

namespace {

using tabledb::JGET;
using tabledb::JPUT;

// One library row as it is stored.
struct LibraryRow {
  std::string name, text, type, opt1, opt2;
  float par[10] = {};
  float thi[3] = {};
  float sd = 0.f;
};

// Selects only the wording of the messages; the storing of rows is the same for each kind.
enum class Messages { OlderNote, Standards, Layout2010 };

// Field ids of SNC for one installer, cached per database and directory.
struct InstallerIds {
  FieldIdCache cache;
};

// The first padding puts the tail at a fixed column and the second fills the text to the 72
// characters of the field.
std::string text_of(std::string_view description, std::size_t width, std::string_view tail) {
  return padded(padded(description, width) + std::string(tail), 72);
}

void existing_message(Messages kind, std::string_view name, std::string_view type) {
  // For an all-blank type find_last_not_of gives npos, which becomes 0 after adding 1, so the
  // result is empty.
  const std::string trimmed_type(type.substr(0, static_cast<std::size_t>(std::max(0, static_cast<int>(type.find_last_not_of(' ') + 1)))));
  switch (kind) {
    case Messages::OlderNote:
      base::MSGPUT("SN-curve $$$$$$$$ already exists");
      base::MSGFTX(name.substr(0, std::min<std::size_t>(8, name.size())));
      base::MSGPUT("of type:");
      base::MSGATX(1, padded(type, 72));
      break;
    case Messages::Standards:
      base::MSGPUT("SN-curve $$$$$$$$$$$$ already exists");
      base::MSGFTX(name.substr(0, std::min<std::size_t>(8, name.size())));
      base::MSGPUT("of type: $$$$$$$$$$$$$$$$");
      base::MSGFTX(trimmed_type);
      break;
    case Messages::Layout2010:
      base::MSGPUT("SN-curve");
      // The 2010 names run past 8 characters, QVT2010_B1-SEAFC taking the full 16, so the name is
      // appended without its trailing blanks instead of being cut to 8 as in the other kinds.
      base::MSGATX(1, padded(name, name.find_last_not_of(' ') + 1));
      base::MSGATX(1, "already exists of type:");
      base::MSGATX(1, trimmed_type);
      break;
  }
  base::MSGUSE(2);
}

void creation_message(Messages kind, std::string_view name, int32_t ierr) {
  switch (kind) {
    case Messages::OlderNote:
      base::MSGPUT("Cannot establish SN-curve $$$$$$$$");
      base::MSGFTX(name.substr(0, std::min<std::size_t>(8, name.size())));
      base::MSGATX(1, "status");
      base::MSGAIN(1, ierr);
      break;
    case Messages::Standards:
      base::MSGPUT("Cannot establish SN-curve $$$$$$$$$$$$$$$ status $$$$$$$$");
      base::MSGFTX(name.substr(0, std::min<std::size_t>(8, name.size())));
      base::MSGFIN(ierr);
      break;
    case Messages::Layout2010:
      base::MSGPUT("Cannot establish SN-curve");
      base::MSGATX(1, name);
      base::MSGATX(1, "status");
      base::MSGAIN(1, ierr);
      break;
  }
  base::MSGUSE(2);
}

// Stores the rows in order; stops at the first that exists or cannot be made.
void install(InstallerIds& ids, Messages kind, const std::vector<LibraryRow>& rows, int32_t& status) {
  status = 0;
  const auto& id = resolve_ids(ids.cache, "SNC",
                               {"SNC.NAM", "SNC.TXT", "SNC.TYP", "SNC.PAR", "SNC.OPT", "SNC.THI", "SNC.UTS", "SNC.SLK"});
  // Element 0 is the table, so the fields count from 1. SNC.UTS occupies element 7 and is not
  // written here, which is why slk is element 8.
  const int32_t tab = id[0], nam = id[1], txt = id[2], typ = id[3], par = id[4], opt = id[5], thi = id[6],
                slk = id[8];
  if (tab == 0 || nam == 0) {
    base::MSGPUT("Cannot establish SN-curve library: no SN-curve table");
    base::MSGUSE(2);
    status = -1;
    return;
  }
  for (const LibraryRow& r : rows) {
    // The check is made row by row, not for the whole list beforehand, so rows stored before an
    // existing name stay in the table when status becomes -1.
    const int32_t found = find_row(tab, nam, r.name);
    if (found != 0) {
      existing_message(kind, r.name, get_text(tab, found, typ, 72));
      status = -1;
      return;
    }
    int32_t rec = 0, ierr = 0;
    tabledb::DSRECN(tab, rec, ierr);
    if (ierr != 0 || rec <= 0) {
      creation_message(kind, r.name, ierr);
      status = -1;
      return;
    }
    put_text(tab, rec, nam, r.name, 16);
    put_text(tab, rec, txt, r.text, 72);
    put_text(tab, rec, typ, r.type, 72);
    const std::string options[2] = {r.opt1, r.opt2};
    put_texts(tab, rec, opt, options, 20);
    // The row is const, while DSXS takes an array it can also read into, so it is given local
    // copies.
    float p[10], t[3];
    std::copy(std::begin(r.par), std::end(r.par), p);
    std::copy(std::begin(r.thi), std::end(r.thi), t);
    int32_t n10 = 10, n3 = 3;
    tabledb::DSXS(JPUT, tab, rec, par, p, 10, n10);
    tabledb::DSXS(JPUT, tab, rec, thi, t, 3, n3);
    // SNC.SLK may be undefined in the table; the row is then complete without it.
    if (slk != 0) {
      float sd = r.sd;
      tabledb::DSXR(JPUT, tab, rec, slk, sd);
    }
  }
}

// 10^x computed as the single-precision exponential of the installers.
float pow10f(float x) { return std::exp(x * 2.3025851f); }

LibraryRow from_intercepts(const InterceptCurve& c, std::string_view library, std::size_t width,
                           std::string_view tail) {
  LibraryRow r;
  r.name = padded(c.name, 16);
  r.text = text_of(c.description, width, tail);
  r.type = padded("LIBRARY-" + std::string(library) + "_NONE", 72);
  // The source intercepts are for stress in MPa. As 1 MPa is 10^6 N/m^2 and N = a * S^-m, log a
  // rises by 6 * m: for QVTC-I 12.65 + 18 = 30.65.
  const float loga0 = c.loga0 + 6.f * c.m0;
  // The knee lies on the first branch, so its stress is 10^((log a - log N) / m). For QVTC-I that
  // is 10^((30.65 - 7) / 3), about 7.644e7.
  const float s0 = std::exp((loga0 - c.logn0) * 2.3025851f / c.m0);
  const float loga1 = c.loga1 + 6.f * c.m1;
  // The second intercept goes into both elements 6 and 7, whereas EFLSNB and EFLSND leave element
  // 6 at 0. The spot tests expect this difference.
  const float p[10] = {c.m0, s0, c.logn0, loga0, c.m1, 0.f, loga1, loga1, 0.f, 0.f};
  std::copy(std::begin(p), std::end(p), r.par);
  r.opt1 = std::string(c.first_option);
  r.opt2 = "Aligned with second";
  return r;
}

}  // namespace

void EFLSNA(int32_t& status) {
  static InstallerIds ids;
  std::vector<LibraryRow> rows;
  for (const InterceptCurve& c : older_class_note_curves())
    rows.push_back(from_intercepts(c, "QVTOLD", 45, "(Units: N/m^2)"));
  install(ids, Messages::OlderNote, rows, status);
}

void EFLSNB(int32_t& status) {
  static InstallerIds ids;
  std::vector<LibraryRow> rows;
  for (const PointCurve& c : older_and_outside_standard_curves()) {
    LibraryRow r;
    r.name = padded(c.name, 16);
    r.text = text_of(c.description, 45, "(Units: N/m^2)");
    r.type = padded("LIBRARY-" + std::string(c.library) + std::string(c.suffix), 72);
    // These curves are given by a point on the branch, with stress already in N/m^2, so the
    // intercept follows from it. For ABS-B-A it is 7 + 4 * log10(1.002e8) = 39.0035.
    const float loga0 = c.logn0 + c.m0 * std::log10(c.s0);
    float loga1 = 0.f, m1 = 0.f;
    // A second slope of 0 means a horizontal tail. A second point at a lower log N than the first
    // marks a curve with one sloping line, so the first intercept is reused, as in HSE-T-FC with
    // 29.9997 twice. Otherwise the second point fixes its own intercept.
    if (c.m1 == 0.f) {
      r.opt1 = "Horisontal tail";
    } else if (c.logn1 < c.logn0) {
      m1 = c.m1;
      loga1 = loga0;
      r.opt1 = "Aligned with first";
    } else {
      m1 = c.m1;
      loga1 = c.logn1 + c.m1 * std::log10(c.s1);
      r.opt1 = "Arbitrary tail";
    }
    r.opt2 = "Aligned with second";
    const float p[10] = {c.m0, c.s0, c.logn0, loga0, m1, 0.f, 0.f, loga1, 0.f, 0.f};
    std::copy(std::begin(p), std::end(p), r.par);
    std::copy(std::begin(c.thickness), std::end(c.thickness), r.thi);
    r.sd = c.sd_log_k0;
    rows.push_back(std::move(r));
  }
  install(ids, Messages::Standards, rows, status);
}

void EFLSNC(int32_t& status) {
  static InstallerIds ids;
  std::vector<LibraryRow> rows;
  for (const InterceptCurve& c : class_note_2010_curves())
    rows.push_back(from_intercepts(c, "QVTCN52.9-2010", 37, "CN-52.9-2010    (N/m^2)"));
  install(ids, Messages::Layout2010, rows, status);
}

void EFLSND(int32_t& status) {
  static InstallerIds ids;
  std::vector<LibraryRow> rows;
  for (const PracticeCurve& c : practice_2010_curves()) {
    LibraryRow r;
    r.name = padded(c.name, 16);
    r.text = text_of(c.description, 37, "QVT-RP-K417-2010 (N/m^2)");
    r.type = padded("LIBRARY-QVTRPK417-2010" + std::string(c.suffix), 72);
    const float loga0 = c.loga0 + 6.f * c.m0;
    const float s0 = pow10f((loga0 - c.logn0) / c.m0);
    // Without a positive second slope the tail is horizontal and its slope and intercept stay 0,
    // as for QVT2010_HS-BMAIR. With one, the intercept is converted with that slope: 15.606 + 6 *
    // 5 = 45.606 for QVT2010_D-AIR.
    if (c.m1 > 0.f) {
      const float p[10] = {c.m0, s0, c.logn0, loga0, c.m1, 0.f, 0.f, c.loga1 + 6.f * c.m1, 0.f, 0.f};
      std::copy(std::begin(p), std::end(p), r.par);
      r.opt1 = "Arbitrary tail";
    } else {
      const float p[10] = {c.m0, s0, c.logn0, loga0, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f};
      std::copy(std::begin(p), std::end(p), r.par);
      r.opt1 = "Horisontal tail";
    }
    r.opt2 = "Aligned with second";
    std::copy(std::begin(c.thickness), std::end(c.thickness), r.thi);
    rows.push_back(std::move(r));
  }
  install(ids, Messages::Layout2010, rows, status);
}

}  // namespace envfat
