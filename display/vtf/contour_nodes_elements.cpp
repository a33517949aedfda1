// KDVTFH, KDVTFP and Kdvtfe: the start of a contour-plot export, the node
// block of the superelement and the element block of a run.

#include <algorithm>
#include <cmath>
#include <fstream>

#include "fatigue/run/records/records.h"
#include "fatigue/run/vtf/vtf.h"
#include "base/element_types/element_types.h"
#include "base/msg/message.h"
#include "display/vtf/vtf.h"
#include "display/vtf/vtf_internal.h"
#include "iface/cards/cards.h"
#include "respdata/access/rowio.h"
#include "respdata/superel/superel.h"

namespace display {

namespace {

// Writes the start of a contour-plot export. KDVTFH settles the layers, opens the file through
// KDVTFO, writes the node block with KDVTFP if the file is new, and then has Kdvtfe write the
// element block of the run. modelNodeLines reads the nodes of the current superelement both for
// KDVTFP and for vtfOtherModel, which compares them with the node block in an existing file. The
// kind table gives each element type its keyword and node order, and its own order decides how the
// elements are grouped. Block numbers and names come from the shared vtfWriterState.
const std::vector<VtfElementKind>& kinds() {
  static const std::vector<VtfElementKind> k = {
      {20, "%HEXAHEDRONS_20", {1, 3, 5, 7, 13, 15, 17, 19, 2, 4, 6, 8, 14, 16, 18, 20, 9, 10, 11, 12}},
      {21, "%HEXAHEDRONS", {1, 2, 3, 4, 5, 6, 7, 8}},
      {24, "%QUADS", {1, 2, 3, 4}},
      {25, "%TRIANGLES", {1, 2, 3}},
      {26, "%TRIANGLES_6", {1, 2, 3, 4, 5, 6}},
      {28, "%QUADS_8", {1, 3, 5, 7, 2, 4, 6, 8}},
      {30, "%PENTAHEDRONS_15", {1, 3, 5, 10, 12, 14, 2, 4, 6, 11, 13, 15, 7, 8, 9}},
      {31, "%TETRAHEDRONS_10", {1, 3, 5, 10, 2, 4, 6, 7, 8, 9}},
      {32, "%PENTAHEDRONS", {1, 2, 3, 4, 5, 6}},
      {33, "%TETRAHEDRONS", {1, 2, 3, 4}}};
  return k;
}

// Nearest integer, halves away from zero.
int32_t nint(float v) { return static_cast<int32_t>(std::lround(v)); }

// The buffer must be sized by the caller, since its size is the limit passed to the read. The
// status is returned and the number of words comes back in nw.
int32_t readCard(const char* name, int32_t key, std::vector<float>& b, int32_t& nw) {
  const int32_t k[1] = {key};
  int32_t st = 0;
  nw = 0;
  iface::GRES73(name, nw, k, 1, b, static_cast<int32_t>(b.size()), st);
  // Card words are used from index 1, so nw is held to size - 1 and b[nw] can be read: at most
  // 1100 for a buffer of 1101.
  nw = std::clamp<int32_t>(nw, 0, static_cast<int32_t>(b.size()) - 1);
  return st;
}

// The status for a card that is not there, which the node loop skips while other failures end it.
constexpr int32_t kNoCard = 7309;

}  // namespace

std::span<const VtfElementKind> vtfElementKinds() { return kinds(); }

// Null for a type outside the table. The table is static, so the pointer stays good.
const VtfElementKind* vtfElementKind(int32_t type) {
  for (const VtfElementKind& k : kinds())
    if (k.type == type) return &k;
  return nullptr;
}

bool vtfShellType(int32_t type) { return type == 24 || type == 25 || type == 26 || type == 28; }

std::string vtfNodeLine(int32_t id, float x, float y, float z) {
  std::string l = vtfInt(id, 8);
  for (float c : {x, y, z}) l += ' ' + vtfExp(c, 16, 8);
  return l;
}

std::string vtfElementLine(int32_t id, std::span<const int32_t> nodes) {
  std::string l = ' ' + vtfInt(id, 8);
  for (int32_t n : nodes) l += ' ' + vtfInt(n, 8);
  return l;
}

void KDVTFH(std::string_view pointKind, int32_t& status) {
  VtfWriterState& s = vtfWriterState();
  status = 0;
  s.twoLayers = false;
  // Only the first eight characters count; a shorter text is compared as it is.
  const std::string_view k = pointKind.substr(0, std::min<std::size_t>(8, pointKind.size()));
  const std::string surf(vtfTrim(s.surface));
  // Two layers need shells, one of these three point kinds, and a surface that is neither BOTTOM
  // nor TOP.
  if (s.shellsPresent && (k == "STRS-PNT" || k == "SURF-PNT" || k == "CORN-PNT") && surf != "BOTTOM" && surf != "TOP")
    s.twoLayers = true;
  std::string mode = s.newFileRequest ? "NEW" : "OLD";
  mode.resize(20, ' ');
  KDVTFO(mode, "ContourPlot", pointKind, status);
  if (status != 0) return;
  // Nodes are written for a new file only; later exports to it add element blocks that refer to
  // the node block by number.
  if (mode.substr(0, 3) == "NEW") {
    KDVTFP(status);
    if (status != 0) return;
  }
  // Raised before Kdvtfe runs, which uses it as the number of the block and in its name.
  ++s.elementBlocks;
  Kdvtfe(2, status);
}

namespace {

// The node block of the current superelement: its identifier H and the
// lines of its nodes. Status 0, 1 when it has no node (said), or the status
// of a failed card read.
std::vector<std::string> modelNodeLines(int32_t& h, int32_t& status) {
  std::vector<std::string> lines;
  status = 0;
  h = 0;
  respdata::SUPHIE(" ", h, status);
  if (status != 0) return lines;
  int32_t nrec = 0, nref = 0, st = 0;
  std::vector<int32_t> iref(4, 0);
  iface::GNRC73("GNODE", nrec, iref, nref, st);
  auto none = [&] {
    base::MSGPUT("Error in KDVTFP: No nodes found");
    base::MSGUSE(0);
    status = 1;
    return std::vector<std::string>{};
  };
  if (st == kNoCard || (st == 0 && nrec <= 0)) return none();
  if (st != 0) {
    status = st;
    return {};
  }
  std::vector<float> node(1101), coord(1101);
  for (int32_t i = 1; i <= nrec; ++i) {
    int32_t nw = 0;
    st = readCard("GNODE", i, node, nw);
    // A gap in the records is skipped, as is a node without coordinates below, so there can be
    // fewer lines than nrec.
    if (st == kNoCard) continue;
    if (st != 0 || nw < 1) {
      // A card that is read but too short gives -1, since there is no read error to pass on.
      status = st != 0 ? st : -1;
      return {};
    }
    st = readCard("GCOORD", i, coord, nw);
    if (st == kNoCard) continue;
    // coord[4] is the last word used, so four words are needed.
    if (st != 0 || nw < 4) {
      status = st != 0 ? st : -1;
      return {};
    }
    lines.push_back(vtfNodeLine(nint(node[1]), coord[2], coord[3], coord[4]));
  }
  // Records that were all skipped count as no nodes, with the same message.
  if (lines.empty()) return none();
  return lines;
}

}  // namespace

void KDVTFP(int32_t& status) {
  int32_t h = 0;
  const std::vector<std::string> lines = modelNodeLines(h, status);
  // Returns without writing only if no superelement number was found. When the number is known,
  // the heading is written even if status reports a failure.
  if (status != 0 && lines.empty() && h == 0) return;
  vtfLine("*NODES " + std::to_string(h));
  vtfLine("%WITH_ID");
  for (const std::string& l : lines) vtfLine(l);
}

// Returns an empty text when the node block in the file has the same nodes, otherwise the reason
// to show the user. Only lines that begin before the byte offset end are read.
std::string vtfOtherModel(const std::string& path, int64_t end) {
  int32_t h = 0, st = 0;
  std::vector<std::string> model = modelNodeLines(h, st);
  if (st != 0) return "The nodes of the current superelement cannot be read.";
  // The file's node block of that identifier, as a new file's export wrote it.
  std::ifstream in(path, std::ios::binary);
  const std::string head = "*NODES " + std::to_string(h);
  std::vector<std::string> held;
  bool found = false, inside = false;
  int32_t blocks = 0;
  // For a file that cannot be opened tellg gives -1, which passes the first test, and getline then
  // ends the loop. The answer becomes "it holds no node block."
  for (std::string line; static_cast<int64_t>(in.tellg()) < end && std::getline(in, line);) {
    // The file is opened in binary, so the carriage return of a CR LF line end is still there.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind('*', 0) == 0) {
      // The next line starting with a star closes the block, so the rest of the file need not be
      // read.
      if (inside) break;
      if (line.rfind("*NODES ", 0) == 0) ++blocks;
      inside = found = vtfTrim(line) == head;
      continue;
    }
    // Lines such as %WITH_ID belong to the block but are not nodes.
    if (inside && line.rfind('%', 0) != 0) held.push_back(std::string(vtfTrim(line)));
  }
  if (!found)
    return blocks == 0 ? "it holds no node block."
                       : "it holds no node block " + std::to_string(h) + ", the current superelement's.";
  for (std::string& l : model) l = std::string(vtfTrim(l));
  if (held.size() != model.size())
    return "its node block " + std::to_string(h) + " holds " + std::to_string(held.size()) +
           " nodes, the current superelement " + std::to_string(model.size()) + ".";
  // Sorted on both sides, so the order of the nodes in the file does not matter.
  std::sort(held.begin(), held.end());
  std::sort(model.begin(), model.end());
  // Given only the start of held, which is enough because the sizes were found equal above.
  const auto [m, f] = std::mismatch(model.begin(), model.end(), held.begin());
  if (m != model.end()) {
    const std::string id = m->substr(0, m->find_first_of(' ', m->find_first_not_of(' ')));
    return "node " + id.substr(id.find_first_not_of(' ')) + " of the current superelement is not in its node block " +
           std::to_string(h) + ", or lies elsewhere there.";
  }
  return {};
}

void Kdvtfe(int32_t mode, int32_t& status) {
  VtfWriterState& s = vtfWriterState();
  status = 0;
  if (mode != 2) return;
  if (s.longTermMode) {
    const std::string n = run::trimmedName(s.runName);
    // Cut or padded to 13 characters: a name of four letters gets nine blanks.
    s.runText = n.substr(0, 13) + std::string(13 - std::min<std::size_t>(13, n.size()), ' ');
  }
  int32_t h = 0, st = 0;
  respdata::SUPHIE(" ", h, st);
  if (st != 0) {
    status = 1;
    return;
  }
  s.superelement = h;
  const std::string runText = run::trimmedName(s.runText);
  const std::string block = std::to_string(s.elementBlocks);
  vtfLine("*ELEMENTS " + block);
  vtfLine("%NAME  \"Run " + runText + "_" + block + "\"");
  vtfLine("%DESCRIPTION  \"Elements of run " + runText + "\"");
  vtfLine("%NODES #" + std::to_string(h));
  vtfLine("%WITH_ID");
  // The run's elements, grouped by kind in the order of the kind table.
  std::vector<int32_t> elements;
  static respdata::TableIds runIds("RUN", {"RUN.MEM"});
  static respdata::TableIds memIds("MEM", {"MEM.TYP", "MEM.CON"});
  run::KeepDirectory keep;
  run::enterDirectory(2);
  const int32_t rec = run::currentRun().record;
  if (runIds.resolve() && rec > 0) elements = respdata::dyn_ints(runIds.tab(), rec, runIds[0], 1 << 24);
  // The numbers are used as rows of the member table below, so zero and negative ones are dropped.
  std::erase_if(elements, [](int32_t e) { return e <= 0; });
  if (elements.empty() || !memIds.resolve()) {
    base::MSGPUT("Print of element data to vtf file for run " + runText + ": No elements found");
    base::MSGUSE(2);
    status = -1;
    return;
  }
  std::vector<std::vector<int32_t>> bySlot(kinds().size());
  for (int32_t e : elements) {
    // An element whose type is not in the kind table enters no slot and so is left out of the
    // block.
    const int32_t type = respdata::get_int(memIds.tab(), e, memIds[0]);
    for (std::size_t k = 0; k < kinds().size(); ++k)
      if (kinds()[k].type == type) bySlot[k].push_back(e);
  }
  std::vector<int32_t> order;
  // The lines below are written by the same walk over the slots, so this list has the elements in
  // the order of their lines.
  for (const std::vector<int32_t>& slot : bySlot) order.insert(order.end(), slot.begin(), slot.end());
  vtfBlockElements(order);
  std::vector<float> el(1101), node(501);
  std::vector<int32_t> ids;
  for (std::size_t k = 0; k < kinds().size(); ++k) {
    if (bySlot[k].empty()) continue;
    const VtfElementKind& kind = kinds()[k];
    vtfLine(kind.keyword);
    int32_t m = 0, est = 0;
    base::ELTNOD(kind.type, m, est);
    // 20 is the longest node order in the kind table.
    m = std::clamp<int32_t>(m, 0, 20);
    for (int32_t e : bySlot[k]) {
      const std::vector<int32_t> con = respdata::dyn_ints(memIds.tab(), e, memIds[1], 4);
      int32_t nw = 0;
      // Node numbers start at word 5, so m nodes need 4 + m words: 8 for a quad with four nodes.
      if (con.empty() || readCard("GELMNT1", con[0], el, nw) != 0 || nw < 4 + m) {
        status = -1;
        return;
      }
      ids.assign(static_cast<std::size_t>(m), 0);
      for (int32_t j = 1; j <= m; ++j) {
        int32_t nn = 0;
        // The element card gives the record number of a node. Its identifier, the one used in the
        // node block, is read from the node card.
        if (readCard("GNODE", nint(el[static_cast<std::size_t>(4 + j)]), node, nn) != 0 || nn < 1) {
          status = -1;
          return;
        }
        ids[static_cast<std::size_t>(j - 1)] = nint(node[1]);
      }
      std::vector<int32_t> ordered;
      // The order holds positions from 1. For %QUADS_8, nodes 11 to 18 come out as 11, 13, 15, 17,
      // 12, 14, 16, 18.
      for (int32_t j = 0; j < m && j < static_cast<int32_t>(kind.order.size()); ++j)
        ordered.push_back(ids[static_cast<std::size_t>(kind.order[static_cast<std::size_t>(j)] - 1)]);
      vtfLine(vtfElementLine(nint(el[1]), ordered));
    }
  }
}

}  // namespace display
