// The element-type table and its readers.

#include "base/element_types/element_types.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <utility>

#include "base/callname/callname.h"

namespace base {

namespace {

// One outline line: two or three nodes, a 0 in the third place for two.
using Line = std::array<int8_t, 3>;

// One face or boundary loop.
struct Loop {
  // Number of entries of nodes in use; the places behind them are zero and are not part of the
  // loop.
  int8_t count;
  std::array<int8_t, kEltMaxLoopNodes> nodes;
};

// The facts of one type. The two spans only refer to the constant arrays below, which live as long
// as the program, so a row may be copied freely.
struct Row {
  // False hides the rest of the row: lookup then returns nullptr, whatever the other fields hold.
  bool defined;
  int8_t family;
  int8_t nodes;   // -1 variable; the general row computes its own
  int8_t dim;     // -1 variable
  int8_t lines;   // number of outline lines
  // Zero makes find_line answer kEltNoData. A value above zero with no lines is allowed and is
  // used by rows 41 to 44.
  int8_t npl;     // nodes per line: 0 none, else the longest line's count
  int8_t shape;   // 0 none
  std::span<const Line> outline;
  std::span<const Loop> faces;  // solids only
};

// Outline lines by type.
constexpr Line kLines3[] = {{2, 3}, {1, 3}, {1, 2}};
// Corners come first in this numbering and middle nodes after them, so the edge from 2 to 3 runs
// through 5.
constexpr Line kLines6[] = {{2, 5, 3}, {1, 6, 3}, {1, 4, 2}};
constexpr Line kLines8[] = {{2, 6, 3}, {5, 7}, {1, 8, 4}, {1, 5, 2}, {8, 6}, {4, 7, 3}};
constexpr Line kLinesQuad4[] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};
constexpr Line kLinesBar[] = {{1, 2}};
// The first twelve lines are the edges with their middle nodes; the other twelve cross the faces,
// two to a face, between opposite middle nodes. The order matters, because callers ask for a line
// by its number.
constexpr Line kLines20[] = {{1, 2, 3},   {3, 4, 5},   {5, 6, 7},    {7, 8, 1},    {1, 9, 13},
                             {3, 10, 15}, {5, 11, 17}, {7, 12, 19},  {13, 14, 15}, {15, 16, 17},
                             {17, 18, 19}, {19, 20, 13}, {8, 4},     {6, 2},       {9, 10},
                             {2, 14},     {10, 11},    {4, 16},      {11, 12},     {6, 18},
                             {12, 9},     {8, 20},     {20, 16},     {14, 18}};
constexpr Line kLines21[] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 5}, {2, 6},
                             {3, 7}, {4, 8}, {5, 6}, {6, 7}, {7, 8}, {8, 5}};
constexpr Line kLines23[] = {{1, 2, 3}};
// Here the nodes are numbered along the boundary, so corners are odd and middle nodes even, unlike
// in kLines8.
constexpr Line kLinesQuad8[] = {{3, 4, 5}, {2, 6}, {1, 8, 7}, {7, 6, 5}, {8, 4}, {1, 2, 3}};
constexpr Line kLines30[] = {{1, 2, 3},   {3, 4, 5},    {5, 6, 1},    {1, 7, 10}, {3, 8, 12},
                             {5, 9, 14},  {10, 11, 12}, {12, 13, 14}, {14, 15, 10}, {7, 8},
                             {2, 11},     {8, 9},       {4, 13},      {9, 7},     {6, 15}};
// The edge from corner 5 to the apex 10 runs through node 9, as the face
// loops below have it.
constexpr Line kLines31[] = {{1, 2, 3}, {3, 4, 5}, {5, 6, 1}, {1, 7, 10}, {3, 8, 10}, {5, 9, 10}};
constexpr Line kLines32[] = {{1, 2}, {2, 3}, {3, 1}, {1, 4}, {2, 5},
                             {3, 6}, {4, 5}, {5, 6}, {6, 4}};
constexpr Line kLines33[] = {{1, 2}, {2, 3}, {3, 1}, {1, 4}, {2, 4}, {3, 4}};
// Transition solids: a line such as 9-9-9 is a collapsed edge.
constexpr Line kLines36[] = {{1, 2, 9},    {9, 3, 4},    {4, 5, 6},    {6, 7, 1},   {1, 8, 12},
                             {9, 9, 9},    {4, 10, 15},  {6, 11, 17},  {12, 13, 9}, {9, 14, 15},
                             {15, 16, 17}, {17, 18, 12}, {7, 3},       {5, 2},      {8, 9},
                             {2, 13},      {9, 7},       {3, 14},      {10, 11},    {5, 16},
                             {11, 8},      {7, 18},      {18, 14},     {13, 16}};
// Collapsed edges keep their place so that the list has 24 lines like that of type 20. Only a 0
// ends a line early, so 7-7-7 still counts as three nodes.
constexpr Line kLines37[] = {{1, 2, 7},   {7, 8, 9},   {9, 3, 4},    {4, 5, 1},    {1, 6, 11},
                             {7, 7, 7},   {9, 9, 9},   {4, 10, 14},  {11, 12, 7},  {7, 8, 9},
                             {9, 13, 14}, {14, 15, 11}, {5, 8},      {3, 2},       {6, 7},
                             {2, 12},     {7, 9},      {8, 8},       {9, 10},      {3, 13},
                             {10, 6},     {5, 15},     {15, 8},      {12, 13}};
constexpr Line kLines38[] = {{1, 2, 5},  {5, 6, 7},  {7, 8, 9},   {9, 3, 1},   {1, 4, 10},
                             {5, 5, 5},  {7, 7, 7},  {9, 9, 9},   {10, 11, 5}, {5, 6, 7},
                             {7, 8, 9},  {9, 12, 10}, {3, 6},     {8, 2},      {4, 5},
                             {2, 11},    {5, 7},     {6, 6},      {7, 9},      {8, 8},
                             {9, 4},     {3, 12},    {12, 6},     {11, 8}};
// The same lines as kLinesQuad8, except that the two crossing lines pass through the inner node 9.
constexpr Line kLines61[] = {{3, 4, 5}, {2, 9, 6}, {1, 8, 7}, {7, 6, 5}, {8, 9, 4}, {1, 2, 3}};
// General hexahedron, in the nominal numbering; the middle nodes 21 to 26
// are face centres and may be absent.
constexpr Line kLinesGeneral[] = {
    {1, 2, 3},     {3, 4, 5},     {5, 6, 7},     {7, 8, 1},     {1, 9, 13},    {3, 10, 15},
    {5, 11, 17},   {7, 12, 19},   {13, 14, 15},  {15, 16, 17},  {17, 18, 19},  {19, 20, 13},
    {8, 25, 4},    {6, 25, 2},    {9, 23, 10},   {2, 23, 14},   {10, 22, 11},  {4, 22, 16},
    {11, 24, 12},  {6, 24, 18},   {12, 21, 9},   {8, 21, 20},   {20, 26, 16},  {14, 26, 18}};

// Face loops of the solids.
constexpr Loop kFaces20[] = {
    {8, {7, 8, 1, 9, 13, 20, 19, 12}},  {8, {5, 11, 17, 16, 15, 10, 3, 4}},
    {8, {1, 2, 3, 10, 15, 14, 13, 9}},  {8, {7, 12, 19, 18, 17, 11, 5, 6}},
    {8, {7, 6, 5, 4, 3, 2, 1, 8}},      {8, {19, 20, 13, 14, 15, 16, 17, 18}}};
// Neighbouring faces run their common edge in opposite directions: the second face has 1-2, the
// last has 2-1. A changed loop must keep this, or the faces no longer share one orientation.
constexpr Loop kFaces21[] = {{4, {5, 6, 7, 8}}, {4, {1, 2, 6, 5}}, {4, {2, 3, 7, 6}},
                             {4, {3, 4, 8, 7}}, {4, {4, 1, 5, 8}}, {4, {1, 4, 3, 2}}};
constexpr Loop kFaces30[] = {{8, {3, 4, 5, 9, 14, 13, 12, 8}}, {8, {5, 6, 1, 7, 10, 15, 14, 9}},
                             {8, {1, 2, 3, 8, 12, 11, 10, 7}}, {6, {1, 6, 5, 4, 3, 2}},
                             {6, {10, 11, 12, 13, 14, 15}}};
constexpr Loop kFaces31[] = {{6, {3, 4, 5, 9, 10, 8}}, {6, {5, 6, 1, 7, 10, 9}},
                             {6, {1, 2, 3, 8, 10, 7}}, {6, {1, 6, 5, 4, 3, 2}}};
constexpr Loop kFaces32[] = {{4, {2, 3, 6, 5}}, {4, {3, 1, 4, 6}}, {4, {1, 2, 5, 4}},
                             {3, {1, 3, 2}},    {3, {6, 4, 5}}};
constexpr Loop kFaces33[] = {{3, {3, 2, 4}}, {3, {1, 3, 4}}, {3, {2, 1, 4}}, {3, {1, 2, 3}}};
// Where an edge is collapsed to node 9 the loop names that node once, which leaves six nodes
// instead of eight.
constexpr Loop kFaces36[] = {
    {8, {1, 8, 12, 18, 17, 11, 6, 7}},  {6, {4, 10, 15, 14, 9, 3}},
    {6, {1, 2, 9, 13, 12, 8}},          {8, {4, 5, 6, 11, 17, 16, 15, 10}},
    {8, {1, 7, 6, 5, 4, 3, 9, 2}},      {8, {9, 14, 15, 16, 17, 18, 12, 13}}};
// Five faces, although the shape code of type 37 is 6; ELTCLS has a case of its own for this.
constexpr Loop kFaces37[] = {{8, {1, 6, 11, 15, 14, 10, 4, 5}}, {8, {11, 12, 7, 8, 9, 13, 14, 15}},
                             {6, {1, 2, 7, 12, 11, 6}},         {6, {4, 10, 14, 13, 9, 3}},
                             {8, {4, 3, 9, 8, 7, 2, 1, 5}}};
constexpr Loop kFaces38[] = {{6, {1, 4, 10, 12, 9, 3}}, {8, {5, 2, 1, 3, 9, 8, 7, 6}},
                             {6, {1, 2, 5, 11, 10, 4}}, {8, {10, 11, 5, 6, 7, 8, 9, 12}}};

// The family argument serves row 48 alone; it can be seen in the table but not through ELTFAM.
constexpr Row undefined_row(int8_t family = 0) { return {false, family, 0, 0, 0, 0, 0, {}, {}}; }

// The arguments stand in the order of the fields of Row, and most are of the same type, so the
// compiler does not notice two that are exchanged.
constexpr Row row(int8_t family, int8_t nodes, int8_t dim, int8_t lines, int8_t npl,
                  int8_t shape, std::span<const Line> outline = {},
                  std::span<const Loop> faces = {}) {
  return {true, family, nodes, dim, lines, npl, shape, outline, faces};
}

// Rows 1 to 70 (index 0 unused) and the general hexahedron at index 71.
constexpr std::array<Row, kEltGeneralHexRow + 1> make_table() {
  std::array<Row, kEltGeneralHexRow + 1> t{};
  // Rows that get no assignment below stay undefined, such as 1, 4 and 7.
  for (Row& r : t) r = undefined_row();
  t[2] = row(0, 2, 1, 0, 0, 0);
  t[3] = row(1, 3, 2, 3, 2, 1, kLines3);
  t[5] = row(0, 4, 2, 0, 0, 0);
  t[6] = row(1, 6, 2, 3, 3, 1, kLines6);
  t[8] = row(1, 8, 2, 6, 3, 1, kLines8);
  t[9] = row(1, 4, 2, 4, 2, 1, kLinesQuad4);
  t[10] = row(8, 2, 1, 1, 2, 0, kLinesBar);
  t[11] = row(10, 1, 0, 0, 0, 0);
  t[12] = row(10, 2, 1, 0, 0, 0);
  t[13] = row(12, 2, 1, 0, 0, 0);
  t[15] = row(9, 2, 1, 1, 2, 0, kLinesBar);
  t[16] = row(0, 2, 1, 1, 2, 0, kLinesBar);
  t[17] = row(0, 2, 1, 1, 2, 0, kLinesBar);
  t[18] = row(11, 1, 0, 0, 0, 0);
  t[19] = row(12, 1, 0, 0, 0, 0);
  t[20] = row(5, 20, 3, 24, 3, 6, kLines20, kFaces20);
  t[21] = row(5, 8, 3, 12, 2, 6, kLines21, kFaces21);
  // A solid without nodes or faces: ELBNSD finds every face number out of range, and ELTCLS gives
  // 0.
  t[22] = row(0, 0, 3, 0, 0, 0);
  t[23] = row(9, 3, 1, 1, 3, 0, kLines23);
  t[24] = row(2, 4, 2, 4, 2, 3, kLinesQuad4);
  t[25] = row(2, 3, 2, 3, 2, 3, kLines3);
  t[26] = row(2, 6, 2, 3, 3, 3, kLines6);
  t[27] = row(3, 6, 2, 3, 3, 3, kLines6);
  t[28] = row(2, 8, 2, 6, 3, 3, kLinesQuad8);
  t[29] = row(3, 8, 2, 6, 3, 3, kLinesQuad8);
  t[30] = row(5, 15, 3, 15, 3, 5, kLines30, kFaces30);
  t[31] = row(5, 10, 3, 6, 3, 4, kLines31, kFaces31);
  t[32] = row(5, 6, 3, 9, 2, 5, kLines32, kFaces32);
  t[33] = row(5, 4, 3, 6, 2, 4, kLines33, kFaces33);
  t[34] = row(13, 6, 2, 3, 3, 3, kLines6);
  t[35] = row(13, 8, 2, 6, 3, 3, kLinesQuad8);
  t[36] = row(4, 18, 3, 24, 3, 6, kLines36, kFaces36);
  t[37] = row(4, 15, 3, 24, 3, 6, kLines37, kFaces37);
  t[38] = row(4, 12, 3, 24, 3, 6, kLines38, kFaces38);
  t[40] = row(11, 2, 1, 0, 0, 0);
  t[41] = row(7, 3, 2, 0, 2, 0);
  t[42] = row(7, 4, 2, 0, 2, 0);
  t[43] = row(7, 6, 2, 0, 3, 0);
  t[44] = row(7, 8, 2, 0, 3, 0);
  t[45] = row(0, 1, 1, 0, 0, 0);
  t[46] = row(0, 2, 1, 0, 0, 0);
  t[47] = row(0, 1, 1, 0, 0, 0);
  t[48] = undefined_row(6);  // the row holds a family, but the type is not defined
  t[51] = row(0, 2, 1, 0, 0, 0);
  t[52] = row(0, 4, 1, 0, 0, 0);
  t[55] = row(6, 6, 1, 0, 0, 0);
  t[56] = row(6, 8, 2, 0, 0, 2);
  t[57] = row(6, 16, 2, 0, 0, 2);
  t[58] = row(6, 18, 2, 0, 0, 2);
  t[59] = row(2, 3, 2, 3, 2, 3, kLines3);
  t[60] = row(2, 4, 2, 4, 2, 3, kLinesQuad4);
  t[61] = row(2, 9, 2, 6, 3, 3, kLines61);
  // The count of -1 must not be used as a length, which is why ELBNSD leaves early for type 70.
  t[70] = row(14, -1, -1, 0, 0, 0);
  // The 21 is the count without optional nodes; node_count adds the others. The faces of type 20
  // can be shared because they name only nodes 1 to 20, which are present in all of the types 100
  // to 163.
  t[kEltGeneralHexRow] = row(5, 21, 3, 24, 3, 6, kLinesGeneral, kFaces20);
  return t;
}

constexpr std::array<Row, kEltGeneralHexRow + 1> kTable = make_table();

// The counts of each row agree with its lists: as many lines as the row
// says, the longest of them as long as its nodes per line, no loop longer
// than the room for it.
constexpr bool rows_agree_with_their_lists() {
  for (const Row& r : kTable) {
    // A negative line count would become a huge unsigned number here and fail the comparison too.
    if (static_cast<std::size_t>(r.lines) != r.outline.size()) return false;
    int8_t longest = 0;
    for (const Line& l : r.outline) longest = std::max<int8_t>(longest, l[2] != 0 ? 3 : 2);
    // Rows without an outline are passed over, since 41 to 44 rightly have a length and no lines.
    if (!r.outline.empty() && longest != r.npl) return false;
    for (const Loop& f : r.faces) {
      if (f.count < 3 || f.count > kEltMaxLoopNodes) return false;
    }
  }
  return true;
}
// Evaluated while compiling, so a row that contradicts its lists stops the build.
static_assert(rows_agree_with_their_lists());

// The range holds 64 types, one for each combination of six presence bits: 163 - 100 = 63 has all
// of them set.
bool is_general_hex(int32_t itype) { return itype >= 100 && itype <= 163; }

// The defined row of a type, or nullptr.
const Row* lookup(int32_t itype) {
  int32_t irow = 0, status = 0;
  // ELTIDX alone decides which types exist. Its row number may only be used after the status
  // check, since it also gives one for undefined types.
  ELTIDX(itype, irow, status);
  return status == kEltOk ? &kTable[static_cast<std::size_t>(irow)] : nullptr;
}

int32_t node_count(int32_t itype, const Row& r) {
  // Each set bit adds a node: type 107 has 7 = 1 + 2 + 4, so 21 + 3 = 24 nodes.
  if (is_general_hex(itype)) return 21 + std::popcount(static_cast<unsigned>(itype - 100));
  return r.nodes;
}

// Position of nominal node `node` in an element of type `itype`; nothing
// when the element lacks the node.
std::optional<int32_t> map_node(int32_t itype, int32_t node) {
  // Numbers outside 22 to 27 pass unchanged, even 0 or negative ones; they are not checked against
  // the element's node count. The test also keeps the shift below within 0 to 5.
  if (!is_general_hex(itype) || node < 22 || node > 27) return node;
  const unsigned present = static_cast<unsigned>(itype - 100);
  const unsigned bit = 1u << (node - 22);
  if ((present & bit) == 0) return std::nullopt;
  // The position counts the present nodes with a lower number. Type 140 has bits 8 and 32 (40),
  // that is nodes 25 and 27: for 27 the mask 31 leaves 8, one bit, so it sits at 23, and for 25
  // none is left, so it sits at 22.
  return 22 + std::popcount(present & (bit - 1));
}

// Mapped nodes of line k (1-based, within range) into `out`; returns the count.
int32_t line_nodes(int32_t itype, const Row& r, int32_t k, std::array<int32_t, 3>& out) {
  const Line& line = r.outline[static_cast<std::size_t>(k - 1)];
  int32_t n = 0;
  for (int8_t node : line) {
    if (node == 0) break;
    if (const std::optional<int32_t> m = map_node(itype, node)) {
      out[static_cast<std::size_t>(n++)] = *m;
    }
  }
  return n;
}

// Shared part of ELTLS1 and ELTLS2: the line's mapped nodes, or a status.
int32_t find_line(int32_t itype, int32_t k, int32_t& nk, std::array<int32_t, 3>& nodes) {
  // Cleared before any check, so that each failing way out reports 0 nodes.
  nk = 0;
  const Row* r = lookup(itype);
  if (r == nullptr) return kEltUndefined;
  // Tested before the range, so a type without line nodes gives kEltNoData for any K, even one
  // that makes no sense.
  if (r->npl == 0) return kEltNoData;
  if (r->lines == 0 && k == 1) return kEltOk;  // nodes per line given, but no lines
  if (k < 1 || k > r->lines) return kEltOutOfRange;
  nk = line_nodes(itype, *r, k, nodes);
  return kEltOk;
}

}  // namespace

void VERSION_10(std::string& name, std::string& descr, std::string& version, std::string& update,
                std::string& remark, std::string& date) {
  // The texts go in unpadded and the date as written here; the filled record holds padded fields
  // and the date in the form 14-MAY-2014.
  fill_library_record("ZEMDAL", "ORVEL data definitions", "5.5-04", "May 14 2014", name, descr,
                      version, update, remark, date);
}

void ELTIDX(int32_t itype, int32_t& irow, int32_t& status) {
  if (itype >= 1 && itype <= 70) {
    // The row is given even when the type is undefined, so callers have to look at the status and
    // not at the row alone.
    irow = itype;
    status = kTable[static_cast<std::size_t>(itype)].defined ? kEltOk : kEltUndefined;
  } else if (is_general_hex(itype)) {
    irow = kEltGeneralHexRow;
    status = kEltOk;
  } else {
    irow = 0;
    status = kEltUndefined;
  }
}

void ELTCHK(int32_t itype, int32_t& status) {
  status = lookup(itype) != nullptr ? kEltOk : kEltUndefined;
}

void ELTFAM(int32_t itype, int32_t& ifam, int32_t& status) {
  const Row* r = lookup(itype);
  // Going through lookup keeps the family stored in row 48 from being given out: the answer there
  // is 0.
  ifam = r ? r->family : 0;
  status = r ? kEltOk : kEltUndefined;
}

void ELTNOD(int32_t itype, int32_t& nnodes, int32_t& status) {
  const Row* r = lookup(itype);
  nnodes = r ? node_count(itype, *r) : 0;
  status = r ? kEltOk : kEltUndefined;
}

void ELTDIM(int32_t itype, int32_t& idim, int32_t& status) {
  const Row* r = lookup(itype);
  idim = r ? r->dim : 0;
  status = r ? kEltOk : kEltUndefined;
}

void ELBCLS(int32_t itype, int32_t& ifam, int32_t& status) { ELTFAM(itype, ifam, status); }

void ELBNNE(int32_t itype, int32_t& nnodes, int32_t& status) { ELTNOD(itype, nnodes, status); }

void ELTNRP(int32_t itype, int32_t& nlines, int32_t& status) {
  const Row* r = lookup(itype);
  nlines = r ? r->lines : 0;
  // An undefined type also has 0 lines, so the null test has to come first to tell -1 from -2.
  status = r == nullptr ? kEltUndefined : nlines == 0 ? kEltNoData : kEltOk;
}

void ELTLS1(int32_t itype, int32_t k, int32_t& nk, int32_t& status) {
  // The nodes are found only to be counted: for a general hexahedron the count depends on which
  // face centres are present.
  std::array<int32_t, 3> nodes{};
  status = find_line(itype, k, nk, nodes);
}

void ELTLS2(int32_t itype, int32_t k, int32_t& nk, std::span<int32_t> nodes, int32_t& status) {
  // The line is collected here first, so the caller's array stays untouched on any failure.
  std::array<int32_t, 3> line{};
  status = find_line(itype, k, nk, line);
  if (status != kEltOk) return;
  if (nodes.size() < static_cast<std::size_t>(nk)) {
    nk = 0;
    status = kEltArrayTooSmall;
    return;
  }
  std::copy_n(line.begin(), nk, nodes.begin());
}

void ELTSHP(int32_t itype, int32_t& ishape, int32_t& status) {
  const Row* r = lookup(itype);
  ishape = r ? r->shape : 0;
  status = r == nullptr ? kEltUndefined : ishape == 0 ? kEltNoData : kEltOk;
}

// There is no status here, so an undefined type cannot be told from a point or line type by the
// class alone.
void ELTCLS(int32_t itype, int32_t& iclass) {
  iclass = 0;
  const Row* r = lookup(itype);
  if (r == nullptr) return;
  if (r->dim == 2) {
    iclass = (itype >= 56 && itype <= 58) ? 2 : 1;
  } else if (r->dim == 3) {
    // The transition solids have shape code 6 but 6, 5 and 4 face loops. Using the shape would
    // make a caller ask for faces 5 and 6 of type 38, which do not exist.
    if (itype == 36) {
      iclass = 6;
    } else if (itype == 37) {
      iclass = 5;
    } else if (itype == 38) {
      iclass = 4;
    } else {
      // For the other solids the shape code equals the number of faces: 4, 5 or 6, and 0 for type
      // 22.
      iclass = r->shape;
    }
  }
}

void ELBNSD(int32_t itype, int32_t iside, int32_t& nnodes, std::span<int32_t> nodes,
            int32_t& status) {
  nnodes = 0;
  // Preset because ELTBAS leaves its result alone for types such as 71 or 164; those end at the
  // lookup below.
  int32_t base = itype;
  ELTBAS(itype, base);
  const Row* r = lookup(itype);
  if (r == nullptr) {
    status = kEltUndefined;
    return;
  }
  status = kEltOk;
  // Must precede the loops: the node count of type 70 is -1, and the default case would hand it
  // out.
  if (base == 70) return;

  // Writes the loop given by `node(i)` for i = 0 .. n-1, when it fits.
  auto put = [&](int32_t n, auto node) {
    // The loop is written whole or not at all; on too little room nnodes keeps the 0 it was given
    // at the start.
    if (nodes.size() < static_cast<std::size_t>(n)) {
      status = kEltArrayTooSmall;
      return;
    }
    for (int32_t i = 0; i < n; ++i) nodes[static_cast<std::size_t>(i)] = node(i);
    nnodes = n;
  };

  if (r->dim == 3) {
    // A face the solid does not have is the caller's to report: the face
    // number may come from model data.
    if (iside < 1 || static_cast<std::size_t>(iside) > r->faces.size()) {
      status = kEltOutOfRange;
      return;
    }
    const Loop& f = r->faces[static_cast<std::size_t>(iside - 1)];
    // The nodes are taken without map_node, which is right as long as no face loop names a node
    // above 21.
    put(f.count, [&f](int32_t i) {
      return static_cast<int32_t>(f.nodes[static_cast<std::size_t>(i)]);
    });
    return;
  }

  const int32_t n = node_count(itype, *r);
  switch (base) {
    case 3: case 9: case 24: case 25: case 28: case 29: case 35: case 41: case 42: case 59:
    case 60:  // nodes numbered along the boundary
      put(n, [](int32_t i) { return i + 1; });
      return;
    case 61:  // the ninth, inner node is not on the boundary
      // A fixed 8 and not n, which is 9 for this type.
      put(8, [](int32_t i) { return i + 1; });
      return;
    case 6: case 8: case 26: case 27: case 34: case 43: case 44: {
      // corners first, middle nodes after them
      const int32_t h = n / 2;
      // Alternates corner and middle node. With n = 8, h is 4: i = 0, 1, 2, 3 gives 1, 5, 2, 6,
      // and so on to 4, 8.
      put(2 * h, [h](int32_t i) { return i % 2 == 0 ? i / 2 + 1 : h + i / 2 + 1; });
      return;
    }
    case 56: case 57: {  // double-sided: one layer per side
      // Half of the nodes belong to each layer: type 57 has 16, so h is 8 and the second side
      // starts at node 9.
      const int32_t h = n / 2;
      const int32_t first = iside == 1 ? 1 : h + 1;
      put(h, [first](int32_t i) { return first + i; });
      return;
    }
    case 58: {
      // Each layer of type 58 has nine nodes, and the loop takes the first eight: 1 to 8 or 10 to
      // 17, leaving out 9 and 18.
      const int32_t first = iside == 1 ? 1 : 10;
      put(8, [first](int32_t i) { return first + i; });
      return;
    }
    default:  // no loop
      // The count is set though nothing is written, so a caller must check for status 1 before it
      // reads that many nodes.
      nnodes = n;
      status = kEltNoLoop;
      return;
  }
}

void ELTBAS(int32_t itype, int32_t& ibase) {
  // Zero and negative numbers also come back as they are; a base type is no proof that the type is
  // defined.
  if (itype <= 70) {
    ibase = itype;
  } else if (is_general_hex(itype)) {
    ibase = 100;
  }
}

void ELTMAP(int32_t itype, std::span<const int32_t> nodesin, std::vector<int32_t>& nodesout,
            int32_t& nout) {
  // Built apart from the output because nodesin may look into nodesout; writing there directly
  // would change or free numbers not yet read.
  std::vector<int32_t> mapped;
  mapped.reserve(nodesin.size());
  for (int32_t node : nodesin) {
    if (const std::optional<int32_t> m = map_node(itype, node)) mapped.push_back(*m);
  }
  nodesout = std::move(mapped);
  nout = static_cast<int32_t>(nodesout.size());
}

}  // namespace base
