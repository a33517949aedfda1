// The overviews of the element material data of the current selection and
// of the load cases that the results interface file declares on its
// RDRESREF and WDRESREF cards.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/print/overview/sheet.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "base/msg/message.h"
#include "iface/cards/cards.h"
#include "respdata/access/rowio.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respdata/members/members.h"

namespace print::sheet {

namespace {

constexpr int32_t kCardWords = 1100;
constexpr float kDegrees = 180.0f / 3.1415927f;

// The material properties of section position K (1-based) of element REC:
// those of the position's material name (the last one named for positions
// beyond the list). False when the element has no material record.
bool materialOf(int32_t mem, int32_t rec, int32_t k, std::array<float, 20>& values) {
  // K must be at least 1. VALUES is left alone on a false return, and a material with fewer than
  // 20 properties fills only the front, so callers pass an array that already holds usable values.
  const int32_t names = fieldId("MEM.MAT");
  const int32_t count = std::max<int32_t>(respdata::dyn_count(mem, rec, names), 1);
  const std::vector<std::string> list = respdata::get_texts(mem, rec, names, static_cast<std::size_t>(count), 8);
  if (list.empty()) return false;
  // With names A and B, position 1 takes A and positions 2, 3 and up take B.
  const std::string& name = list[static_cast<std::size_t>(std::min(k, static_cast<int32_t>(list.size())) - 1)];
  const int32_t mat = tableId("MAT");
  if (mat <= 0) return false;
  const int32_t m = respdata::find_named(mat, fieldId("MAT.NAM"), name, 8);
  if (m <= 0) return false;
  const std::vector<float> p = respdata::get_reals(mat, m, fieldId("MAT.PRO"), 20);
  std::copy_n(p.begin(), std::min<std::size_t>(p.size(), 20), values.begin());
  return true;
}

// Card words arrive as reals even where they mean whole numbers, so 6.9999995 has to become 7 and
// not 6. Non-finite values and magnitudes from 2.0e9 up become 0, which keeps the result inside
// int32_t.
int32_t word(float w) { return std::isfinite(w) && std::fabs(w) < 2.0e9f ? static_cast<int32_t>(std::lround(w)) : 0; }

std::string analysisType(int32_t icalty) {
  static const char* const kTexts[] = {"Static Linear",
                                       "Free Harmonic Eigenvalue",
                                       "Forced Linear Harmonic Frequency",
                                       "Forced Linear Arbitrary  Time",
                                       "Static Non-Linear",
                                       "Forced Non-Linear Arbitrary Time",
                                       "Quasi-Static Linear",
                                       "Forced LinearNon-Harm. Frequency",
                                       "Axissymetric",
                                       "Linear Buckling",
                                       "Combined Result Case"};
  // A negative code gives Unknown; codes above 10 share the last text, so 25 reads as Combined
  // Result Case.
  if (icalty < 0) return "Unknown";
  return kTexts[std::min(icalty, 10)];
}

// A card of KIND read into BUFFER; NWORDS the words it holds (bounded by
// the buffer). The status of the read.
int32_t nextCard(std::string_view kind, std::vector<float>& buffer, int32_t& nwords) {
  std::string id(kind);
  // LENGTH tells GREC73 the room in the buffer, so the buffer must hold kCardWords words. The
  // clamp below keeps NWORDS usable as an index limit whatever the read delivers.
  int32_t length = kCardWords, st = 0;
  iface::GREC73(id, nwords, buffer, length, st);
  nwords = std::clamp(nwords, 0, kCardWords);
  return st;
}

// The number of triples that follow the count word COUNT_WORD of a card
// (word k of a card is B[k]; B[0] holds the card's length), as that word
// says; -1 when the triples would reach past the words read.
int32_t triples(const std::vector<float>& b, int32_t nwords, int32_t countWord) {
  // The count word itself must be among the words read before it can be looked at.
  if (nwords <= countWord) return -1;
  const int32_t n = word(b[static_cast<std::size_t>(countWord)]);
  // The last triple ends at word COUNT_WORD + 3n: a count of 2 at word 6 uses words 7 to 12 and
  // needs at least 13 words. The 64-bit product cannot overflow on a huge count.
  if (n < 0 || countWord + 3 * static_cast<int64_t>(n) >= nwords) return -1;
  return n;
}

// Goes out as a message, not onto the sheet; the callers then go on with the next card.
void malformed(std::string_view kind, int32_t ilc) {
  base::MSGPUT("Malformed");
  run::appendPiece(kind);
  run::appendPiece("card of load case");
  base::MSGAIN(1, ilc);
  run::appendPiece(": its triple count exceeds the words of the card. The card is not listed.");
  base::MSGUSE(1);
}

int32_t countCards(std::string_view kind) {
  int32_t nrec = 0, nref = 0, st = 0;
  std::array<int32_t, 3> iref{};
  iface::GNRC73(kind, nrec, iref, nref, st);
  // A failed query counts as no cards, so loadCasesOverview leaves out that part of the print.
  return st == 0 && nrec >= 1 ? nrec : 0;
}

}  // namespace

void materialOverview(const Sheet& s) {
  respdata::FSMEND();
  s.lines({" ", " ", "Material Data of current selection of elements", repeated(46, '*')});
  if (s.elementsSoFar == 0) {
    s.line("* No elements have been selected");
    return;
  }
  s.lines({" ", " Element Pos      E-Modulus        Density   PoissonRatio    TermalCoeff", repeated(72, '-')});
  const int32_t mem = tableId("MEM"), nam = fieldId("MEM.NAM"), nsp = fieldId("MEM.NSP");
  int32_t counted = 0;
  for (int32_t e : selectedElements()) {
    const std::string name = respdata::get_text(mem, e, nam, 8);
    const int32_t positions = respdata::get_int(mem, e, nsp);
    std::array<float, 20> firstPos{}, lastPos{};
    // An element without a material at its first or last position is neither listed nor counted in
    // the number at the foot.
    if (!materialOf(mem, e, 1, firstPos) || !materialOf(mem, e, std::max(positions, 1), lastPos)) continue;
    ++counted;
    // The E-modulus at the first and last position decides: if the two are equal the element gets
    // one row marked All, otherwise one row per position.
    const int32_t rows = positions < 1 || lastPos[0] == firstPos[0] ? 1 : positions;
    for (int32_t k = 1; k <= rows; ++k) {
      std::array<float, 20> v{};
      // A position in between whose material cannot be found shows the values of the first
      // position.
      if (!materialOf(mem, e, k, v)) v = firstPos;
      Row row;
      row.right(1, 8, name);
      if (rows == 1)
        row.at(10, "All");
      else
        row.right(10, 3, integer(k));
      // The columns do not follow the property order: density is the third property and Poisson's
      // ratio the second, so index 2 is printed before index 1.
      row.at(15, formatted(v[0], "(1PE13.6)", 13)).at(30, formatted(v[2], "(1PE13.6)", 13));
      row.at(45, formatted(v[1], "(1PE13.6)", 13)).at(60, formatted(v[4], "(1PE13.6)", 13));
      row.write(s);
    }
  }
  if (counted > 0) s.line("Number of elements in selection = " + integer(counted));
  respdata::FSMEND();
}

void loadCasesOverview(const Sheet& s) {
  int32_t kept = 0, st = 0;
  respdata::RSGDIR(kept);
  // The cards are counted and read under directory 2; the caller's directory comes back only after
  // both parts.
  respdata::RSSDIR(2, st);
  const int32_t nwd = countCards("WDRESREF"), nrd = countCards("RDRESREF");
  std::vector<float> b(kCardWords, 0.0f);
  // The load case number of the last card read, malformed cards included; it stays 0 when no card
  // is read. It goes into the closing message.
  int32_t lastIlc = 0;
  if (nrd > 0) {
    // nextCard reads on from the current position, so the position is set to the first card before
    // the loop. Status 7309 drops the whole part with its heading.
    iface::GPOS73("RDRESREF", 1, st);
    if (st != 7309) {
      s.lines({" ", "Load cases on KVN file RDRESREF cards:", repeated(38, '*'), "ILC : Internal Load Case Number",
               "ELC : External Load Case Number", "RNO : Run Number (separates results from different analysis)",
               "IREF: Identification number of Value/Direction"});
      // The start value -1 matches neither kind, so the first row gets a heading.
      int32_t kind = -1;  // 0 plain, 1 wave
      float direction = 0, frequency = 0;
      for (int32_t c = 0; c < nrd; ++c) {
        int32_t nw = 0;
        if (nextCard("RDRESREF", b, nw) != 0) break;
        const int32_t ilc = nw >= 2 ? word(b[1]) : 0;
        lastIlc = ilc;
        // The count is word 6 on these cards, so triple T starts at word 7 + 3T and holds type,
        // number and value.
        const int32_t n = triples(b, nw, 6);
        if (n < 0) {
          malformed("RDRESREF", ilc);
          // The malformed card has already been read, so the next round takes the one after it.
          continue;
        }
        const int32_t icalty = word(b[4]);
        int32_t iref = 0, freqNo = 0;
        for (int32_t t = 0; t < n; ++t) {
          const std::size_t at = static_cast<std::size_t>(7 + 3 * t);
          const int32_t type = word(b[at]), id = word(b[at + 1]);
          const float value = b[at + 2];
          // Triple types 5 and 7 count only for analysis types from 1 up, and type 10 only for
          // analysis type 0; others are passed over. When a type occurs twice the last one stands.
          if (icalty >= 1 && type == 5) {
            iref = id;
            direction = value * kDegrees;
          } else if (icalty >= 1 && type == 7) {
            freqNo = id;
            frequency = value;
          } else if (icalty == 0 && type == 10) {
            iref = id;
          }
        }
        const int32_t now = freqNo >= 1 ? 1 : 0;
        // The heading is printed again at each change of kind: plain, plain, wave, plain gives
        // three headings.
        if (now != kind) {
          s.blank();
          s.line(now == 0 ? "ILC  ELC  RNO IREF                         Analysis Type (ICALTY)"
                          : "ILC  ELC  RNO IREF WaveDir. WaveFrequency  Analysis Type (ICALTY)");
          s.line(repeated(78, '-'));
          kind = now;
        }
        Row row;
        // The external number is word 3 and the run number word 2, so the printed order differs
        // from that on the card.
        row.left(1, 4, integer(ilc)).left(6, 4, integer(word(b[3]))).left(11, 4, integer(word(b[2])));
        row.left(15, 4, integer(iref)).left(44, 3, integer(icalty)).left(47, 32, analysisType(icalty));
        if (now == 1) {
          row.at(18, formatted(direction, "(F9.3)", 9)).left(29, 3, integer(freqNo));
          row.at(32, formatted(frequency, "(1PE10.3)", 10));
        }
        row.write(s);
      }
      s.blank();
    }
  }
  if (nwd > 0) {
    iface::GPOS73("WDRESREF", 1, st);
    if (st != 7309) {
      s.lines({" ", "Load cases of KVN file WDRESREF cards:", repeated(38, '*'), "ILC : Internal Load Case Number", " ",
               "NOTE! WDRESREF data replace RDRESREF data of same type."});
      int32_t kind = -1;  // 0 time, 1 wave
      float direction = 0, frequency = 0, instant = 0, encounter = 0;
      for (int32_t c = 0; c < nwd; ++c) {
        int32_t nw = 0;
        if (nextCard("WDRESREF", b, nw) != 0) break;
        const int32_t ilc = nw >= 2 ? word(b[1]) : 0;
        lastIlc = ilc;
        // On these cards the count is word 3 and no analysis type is read, so the triple type
        // alone decides what is kept.
        const int32_t n = triples(b, nw, 3);
        if (n < 0) {
          malformed("WDRESREF", ilc);
          continue;
        }
        int32_t iref = 0, freqNo = 0, encNo = 0;
        for (int32_t t = 0; t < n; ++t) {
          const std::size_t at = static_cast<std::size_t>(4 + 3 * t);
          const int32_t type = word(b[at]), id = word(b[at + 1]);
          const float value = b[at + 2];
          if (type == 1) {
            iref = id;
            direction = value * kDegrees;
          } else if (type == 2) {
            freqNo = id;
            frequency = value;
          } else if (type == 3 && id > 0) {
            // The step number shares IREF with the wave direction number, and the row prints it in
            // the same column under either heading.
            iref = id;
            instant = value;
          } else if (type == 4) {
            encNo = id;
            encounter = value;
          }
        }
        // A card whose frequency number is missing or below 1 goes under the time heading.
        const int32_t now = freqNo >= 1 ? 1 : 0;
        if (now != kind) {
          s.blank();
          if (now == 0)
            s.lines({"INT   Step Time Instant", repeated(18, '-')});
          else
            s.lines({"ILC   Wave Direction   Wave Frequency   Encounter Frequency", repeated(59, '-')});
          kind = now;
        }
        Row row;
        row.left(1, 4, integer(ilc)).left(7, 4, integer(iref));
        if (now == 0) {
          row.at(11, formatted(instant, "(F10.3)", 10));
        } else {
          row.at(11, formatted(direction, "(F10.3)", 10)).left(24, 3, integer(freqNo));
          row.at(27, formatted(frequency, "(1PE11.4)", 11)).left(41, 3, integer(encNo));
          row.at(49, formatted(encounter, "(1PE11.4)", 11));
        }
        row.write(s);
      }
      s.blank();
    }
  }
  // A failed read only breaks out of its loop, so this line is reached on every path and the
  // caller's directory is given back.
  respdata::RSSDIR(kept, st);
  s.lines({" ", "Print of KVN file load cases completed."});
  base::MSGPUT(" ");
  base::MSGPUT("Print of");
  // The message carries the last load case number, which need not equal the number of cards.
  base::MSGAIN(1, lastIlc);
  run::appendPiece("KVN file load cases completed.");
  base::MSGUSE(0);
}

}  // namespace print::sheet
