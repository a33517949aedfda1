// KDVTFS: the result sets of a contour-plot export (the results blocks,
// the scalar blocks that name them) and the geometry block that closes the
// file; the name tables of the result sets.

#include <algorithm>

#include "fatigue/run/records/records.h"
#include "fatigue/run/vtf/vtf.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "display/vtf/vtf.h"
#include "display/vtf/vtf_internal.h"
#include "platform/fortio/units.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"
#include "respdata/superel/superel.h"

namespace display {

namespace {

// TXREAL fills a field of 20 blanks; the blanks on both sides are taken off so that the number can
// stand inside a name. A field left blank gives an empty string.
std::string pretty(float value, int32_t nsig) {
  std::string t(20, ' ');
  int32_t n = 0;
  base::TXREAL(value, "Left", "Pretty", nsig, t, 20, n);
  const std::size_t a = t.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : std::string(vtfTrim(t.substr(a)));
}

// The surface word of point results on shells.
std::string surfaceWord(const VtfNameInput& in) {
  // The empty word means "no surface", and vtfResultName tests for it before it adds a separating
  // blank.
  if (!in.shells) return "";
  // Pass 3 is decided before the position kind is looked at, so the kind matters only for the
  // other passes.
  if (in.pass == 3) return "ShlTop";
  const std::string k = in.positionKind.substr(0, std::min<std::size_t>(8, in.positionKind.size()));
  if (k == "MID-PLAN") return "MidPln";
  if (k == "MEMBRANE") return "MidPlnMbr";
  return "ShlBot";
}

// The closing quote of the name is part of this text, so nothing may be appended after it. Run
// text "R1" and element block 2 give R1_2 and the quote.
std::string runText(const VtfNameInput& in) {
  return in.runText + "_" + std::to_string(in.elementBlock) + "\"";
}

// plainShape touches kind 5 alone, where it drops the "LtrPar: " prefix; the other heads are the
// same for shells, other elements and element results. A kind without a case keeps its number in
// the name.
std::string longTermHead(int32_t kind, bool plainShape) {
  switch (kind) {
    case 4: return "LtrPar: WeibScale-";
    case 5: return plainShape ? "WeibShape-" : "LtrPar: WeibShape-";
    case 18: return "LtrPar: MaxStress-";
    case 19: return "LtrPar: MinStress-";
    case 20: return "LtrPar: StrAmplitude-";
    case 21: return "LtrPar: StaDynFactor-";
    case 22: return "LtrPar: ReturnPeriod(year)-";
    case 23: return "LtrPar: ProbLevelExp-";
    case 24: return "LtrPar: Exceedance-";
    case 25: return "LtrPar: StaticStress-";
    case 26: return "LtrPar: MaxAmplitudePoint-";
    default: return "LtrPar: Kind" + std::to_string(kind) + "-";
  }
}

}  // namespace

// The flags are tested in a fixed order: long term, element results, part damage, and accumulated
// damage as the rest. Each branch closes the quote that the return line opens, the long-term
// branch itself and the others through runText. Kind 1 with no flags set, run text "R1" and
// element block 2 gives %NAME "AccuDam: UsgFact Run R1_2".
std::string vtfResultName(const VtfNameInput& in) {
  std::string t;
  const std::string surf = in.elementResults ? "" : surfaceWord(in);
  if (in.longTerm) {
    t = longTermHead(in.kind, !in.elementResults && !in.shells);
    t += in.component.substr(0, 3) + (in.localSystem ? "/Loc" : "/Glb");
    // The static stress, kind 25, is named without a level and without the fit; the other kinds
    // carry both. The caller must set level to match exponentMode, since the same field is printed
    // under either label.
    if (in.kind != 25) {
      t += in.exponentMode ? " PrbLev=" : " RtnPrd=";
      t += pretty(in.level, 5) + (in.weibull ? " WeibFit" : " NumeFit");
    }
    t += " WavDir=" + std::string(vtfTrim(in.waveDirection));
    if (!surf.empty()) t += " " + surf;
    t += "\"";
  } else if (in.elementResults) {
    switch (in.kind) {
      case 1: t = "AccuDam: MaxUsgFact Run "; break;
      case 2: t = "AccuDam: FatLife Run  "; break;
      case 3: t = "AccuDam: StrCycle Run "; break;
      case 7: t = "AccuDam: ThickCorr Run "; break;
      case 8: t = "AccuDam: Axial K-factor Run "; break;
      case 9: t = "AccuDam: Bending K-factor Run "; break;
      case 10: t = "AccuDam: Shear K-factor Run "; break;
      default: t = "AccuDam: Kind" + std::to_string(in.kind) + " Run "; break;
    }
    t += runText(in);
  } else if (in.partDamage) {
    const char* word = "Kind";
    switch (in.kind) {
      case 11: word = "UsgFact"; break;
      case 12: word = "DamFrac"; break;
      case 13: word = "StrCycle"; break;
      case 14: word = "Prob"; break;
      case 15: word = "UpcrPeriod"; break;
      case 16: word = "WavHeight"; break;
      case 17: word = "PrncpStr"; break;
      default: break;
    }
    t = std::string("PartDam: ") + word + (surf.empty() ? "" : " " + surf);
    // Kind 17 is told apart by its wave angle and frequency, while the other part damage kinds are
    // told apart by the index of the direction or sea state.
    if (in.kind == 17) {
      t += " WavDir " + pretty(in.angle, 5) + " Freq " + pretty(in.frequency, 5) + " Run " + runText(in);
    } else {
      t += in.perDirection ? " WavDir " : " SeaSta ";
      t += std::to_string(in.index);
      t += in.kind == 11 && in.perDirection && surf.empty() ? " Run" : " Run ";
      t += runText(in);
    }
  } else {
    const char* word = "Kind";
    switch (in.kind) {
      case 1: word = "UsgFact"; break;
      case 2: word = "FatLife"; break;
      case 3: word = "StrCycle"; break;
      case 6: word = surf.empty() ? "WeibullN" : "WeibN"; break;
      case 7: word = "ThicknCorr"; break;
      default: break;
    }
    t = std::string("AccuDam: ") + word;
    // Kind 7 gets no surface word, even on shells.
    if (!surf.empty() && in.kind != 7) t += " " + surf;
    t += " Run " + runText(in);
  }
  return "%NAME \"" + t;
}

// The text follows the same flags as vtfResultName, and long term again wins over part damage, so
// the name and the description of one scalar block agree.
std::string vtfResultDescription(const VtfNameInput& in) {
  const char* d;
  if (in.elementResults) d = in.longTerm ? "Long Term Response. Element Fatigue Results"
                                         : "Element Fatigue Results. Accumulated Damage";
  else if (in.longTerm) d = "Long Term Response. Element Fatigue Point Results.";
  else if (in.partDamage) d = in.perDirection ? "Element Fatigue Point Results. Part Damage Wave Direction"
                                              : "Element Fatigue Point Results. Part Damage Sea State";
  else d = "Element Fatigue Point Results. Accumulated Damage";
  return std::string("%DESCRIPTION \"") + d + "\"";
}

// The superelement text must bring its own closing quote, as KDVTFS passes it. The block has four
// head lines and then the element block numbers, ten to a line.
std::vector<std::string> vtfGeometryBlock(int32_t blocks, std::string_view superelement) {
  std::vector<std::string> l;
  l.emplace_back("*GLVIEWGEOMETRY 1");
  l.push_back("%NAME \"Superelement " + std::string(superelement));
  l.emplace_back("%DESCRIPTION \"Fatigue check model\"");
  l.emplace_back("%ELEMENTS");
  for (int32_t first = 1; first <= blocks; first += 10) {
    std::string line;
    // Each number but the last of all is followed by a comma, also at the end of a full line. With
    // 12 blocks the first line holds 1 to 10 and the second 11 and 12.
    for (int32_t id = first; id < first + 10 && id <= blocks; ++id)
      line += vtfInt(id, 5) + (id == blocks ? " " : ",");
    l.emplace_back(vtfTrim(line));
  }
  return l;
}

namespace {

// The results block(s) from the kept values, in the order of the element
// block. Status -1 (reported, naming the element) when an element of the
// block has no values.
int32_t writeResults() {
  VtfWriterState& s = vtfWriterState();
  const run::VtfOptions& o = run::vtfOptions();
  VtfExportValues& x = vtfExportValues();
  // The flag lets the results be written once: a later pass finds it cleared, gets status 0 and
  // goes straight on to its scalar block.
  if (!s.resultsHeadPending) return 0;
  s.resultsHeadPending = false;
  static respdata::TableIds memIds("MEM", {"MEM.NAM"});
  // The whole element block is checked before the first results line goes out, so a missing
  // element leaves no half-written results block behind.
  for (int32_t e : x.order)
    if (!x.entries.contains(e)) {
      // The element number is used in the message unless the lookup in directory 2 finds a name.
      std::string name = std::to_string(e);
      int32_t unit = 0, d = 0;
      std::string dname;
      tabledb::DSDIRI(2, unit, d, dname);
      if (d == 2) {
        run::KeepDirectory keep;
        run::enterDirectory(2);
        if (memIds.resolve()) name = run::trimmedName(respdata::get_text(memIds.tab(), e, memIds[0], 8));
      }
      base::MSGPUT("Print of fatigue results to VTF file: element");
      base::MSGATX(1, name);
      base::MSGATX(1, "has no values; the export is not completed.");
      base::MSGUSE(2);
      return -1;
    }
  // The keyword must fit what KDVTFW has kept: one value for each element, or one for each node of
  // the element.
  const std::string per = (o.elementResults ? "%PER_ELEMENT #" : "%PER_ELEMENT_NODE #") + std::to_string(s.elementBlocks);
  auto block = [&](bool top) {
    // The number is raised before the head is written, so resultBlocks is afterwards the number of
    // the block written last. KDVTFS counts on this when it chooses the block to name.
    ++s.resultBlocks;
    auto out = top ? vtfScratchLine : vtfLine;
    int32_t st = out("*RESULTS " + std::to_string(s.resultBlocks));
    out("%DIMENSION 1");
    out(per);
    // The count starts at 3 for the head lines. Two elements with four values each make 3 + 8 =
    // 11, the number of lines KDVTFS reads back from the scratch file.
    int32_t lines = 3;
    for (int32_t e : x.order) {
      const VtfExportEntry& en = x.entries.at(e);
      for (float v : top ? en.top : en.bottom) {
        const int32_t w = en.integer ? out(vtfInt(static_cast<int64_t>(v), 4)) : out(vtfExp(v, 12, 4));
        // The first failing status is kept and the writing goes on, so a later good line does not
        // hide it.
        if (w != 0 && st == 0) st = w;
        ++lines;
      }
    }
    if (top) s.scratchLines = lines;
    return st;
  };
  // The bottom block must come first: it takes the lower number and goes directly to the VTF file,
  // while the top block waits on the scratch unit for pass 3.
  int32_t st = block(false);
  if (o.pointResults && s.scratchInUse) {
    const int32_t t = block(true);
    if (st == 0) st = t;
  }
  return st;
}

}  // namespace

// Writes any pending results, then the scalar block that names them, and last the geometry block
// if no further pass is expected. With two shell layers pass 2 handles the bottom and pass 3 the
// top, so pass 2 has to come first.
void KDVTFS(int32_t pass, std::string_view positionKind, int32_t& status) {
  VtfWriterState& s = vtfWriterState();
  const run::VtfOptions& o = run::vtfOptions();
  status = writeResults();
  if (status != 0) return;
  int32_t h = s.superelement;
  // A superelement number that is not positive counts as unknown and is asked for here; a failure
  // ends the export before the scalar block.
  if (h <= 0) {
    respdata::SUPHIE(" ", h, status);
    if (status != 0) return;
  }
  const std::string kind(vtfTrim(positionKind.substr(0, std::min<std::size_t>(8, positionKind.size()))));
  const std::string surf(vtfTrim(s.surface));
  VtfNameInput in;
  in.kind = s.resultKind;
  in.elementResults = o.elementResults;
  in.accumulated = o.accumulated;
  in.partDamage = o.partDamage;
  in.perDirection = o.perDirection;
  in.longTerm = o.longTerm;
  in.shells = s.shellsPresent;
  in.pass = pass;
  in.positionKind = kind;
  in.runText = run::trimmedName(s.runText);
  in.elementBlock = s.elementBlocks;
  // Three blanks are added so that the component always fills three characters in the name: "SX"
  // is written as "SX ".
  in.component = o.component + "   ";
  in.localSystem = run::runState().intAt(79) == 1;
  in.exponentMode = o.exponentMode;
  in.weibull = run::runState().intAt(run::kPosWeibullOption) != 0;
  // The level must follow exponentMode, because vtfResultName picks the label PrbLev or RtnPrd by
  // that same flag.
  in.level = o.exponentMode ? o.probabilityExponent : o.returnPeriod;
  in.waveDirection = o.directionLabel;
  in.index = o.perDirection ? o.directionNumber : o.seaState;
  in.angle = o.directionAngle;
  in.frequency = o.frequency;
  if (!o.elementResults && !o.pointResults) return;
  int32_t number = s.resultBlocks;
  // When both layers were written, resultBlocks is the number of the top block, so pass 2 steps
  // back by one. If the bottom is block 5 and the top block 6, pass 2 names 5 and pass 3 names 6.
  if (o.pointResults && pass == 2 && s.scratchInUse) number = s.resultBlocks - 1;
  if (pass == 3 && surf != "BOTTOM" && surf != "TOP" && s.scratchInUse) {
    namespace fio = platform::fortio;
    // The top values were written one after another to the scratch unit, so it is set back to its
    // start before they are copied. The copy comes before the scalar block that refers to it.
    fio::rewind_unit(s.scratchUnit);
    std::string line;
    for (int32_t i = 0; i < s.scratchLines; ++i) {
      // A read that fails before scratchLines records are copied ends the pass with -1, and no
      // scalar block is written for the incomplete results.
      if (fio::read_record(s.scratchUnit, line) != 0) {
        status = -1;
        return;
      }
      vtfLine(line);
    }
  }
  vtfLine("*GLVIEWSCALAR " + std::to_string(number));
  vtfLine(vtfResultName(in));
  vtfLine(vtfResultDescription(in));
  vtfLine("%STEP 1");
  vtfLine(vtfInt(number, 6));
  // The geometry block closes the file, so pass 2 leaves it out when the scalar block of the top
  // layer is still to come. Otherwise it would be written, and geometryCount raised, twice.
  const bool passThreeFollows = pass == 2 && s.twoLayers && s.scratchInUse && o.pointResults && kind != "MID-PLAN" &&
                                kind != "MEMBRANE" && surf != "BOTTOM" && surf != "TOP";
  if (passThreeFollows) return;
  const int32_t g = s.geometryCount;
  s.geometryCount = g + 1;
  // Four head lines and one line for each ten numbers begun, with g as the count before this
  // block. For g = 10 there are 11 numbers on two lines, and 10 / 10 + 5 = 6.
  s.geometryLines = g / 10 + 5;
  for (const std::string& l : vtfGeometryBlock(s.geometryCount, std::to_string(h) + "\"")) vtfLine(l);
}

}  // namespace display
