#pragma once
// Element-type definitions: the program's one table of facts about the
// finite-element types of the results interface file. For each type it
// tells whether the type is defined, its family code, node count,
// topological dimension and shape code, the outline lines along which it is
// drawn (and along which values at middle nodes are interpolated), the node
// loop of each face of a solid or of the boundary of a surface element, and
// the names of result components by result type. It holds no state.
//
// Types 1 to 70 have a row each; types 100 to 163 share the row of the
// general hexahedron: nodes 1 to 21 always present, and the six bits of
// (type - 100) tell which of the nodes 22 to 27 are present (bit value 1
// node 22, 2 node 23, ... 32 node 27). The element stores only its present
// nodes, so a present node among 22 to 27 sits at the next position after 21
// in ascending order of presence.
//
// Status values: 0 success; -1 undefined type; -2 the type has no such data;
// -3 a line or face number out of range; -4 the caller's node array is too
// small for the answer (nothing written). ELBNSD also returns 1 for a type
// whose boundary has no node loop.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace base {

inline constexpr int32_t kEltOk = 0;
inline constexpr int32_t kEltUndefined = -1;
inline constexpr int32_t kEltNoData = -2;
inline constexpr int32_t kEltOutOfRange = -3;
inline constexpr int32_t kEltArrayTooSmall = -4;
inline constexpr int32_t kEltNoLoop = 1;

// Most nodes on one outline line, and on one face or boundary loop.
inline constexpr int32_t kEltMaxLineNodes = 3;
inline constexpr int32_t kEltMaxLoopNodes = 8;

// Table row of the general hexahedron (types 100 to 163) as ELTIDX gives it.
inline constexpr int32_t kEltGeneralHexRow = 71;

// Width of a result component name.
inline constexpr std::size_t kComponentNameWidth = 8;

// Registration record of the element-type library; the application
// registers it by name as VERSION_10.
void VERSION_10(std::string& name, std::string& descr, std::string& version, std::string& update,
                std::string& remark, std::string& date);

// STATUS 0 when ITYPE is defined, else -1.
void ELTCHK(int32_t itype, int32_t& status);

// Family code, node count and topological dimension (0 point, 1 line,
// 2 surface, 3 solid) of a type; 0 with status -1 for an undefined type.
// Type 70 has a variable node count and dimension, both given as -1.
void ELTFAM(int32_t itype, int32_t& ifam, int32_t& status);
void ELTNOD(int32_t itype, int32_t& nnodes, int32_t& status);
void ELTDIM(int32_t itype, int32_t& idim, int32_t& status);

// The same family and node count under the names the check-point code
// uses: one implementation, the same answers.
void ELBCLS(int32_t itype, int32_t& ifam, int32_t& status);
void ELBNNE(int32_t itype, int32_t& nnodes, int32_t& status);

// Number of outline lines; status -2 (and 0 lines) when the type has none.
void ELTNRP(int32_t itype, int32_t& nlines, int32_t& status);

// Number of nodes on outline line K (numbered from 1), and the nodes
// themselves in order along the line (corner, middle node, corner, or two
// corners), as positions in the element: for the general hexahedron a line
// through an absent face-centre node has two nodes. Status -1 for an
// undefined type, -2 (0 nodes) for a type without line nodes, -3 (0 nodes)
// for K out of range. Types 41 to 44 carry a nodes-per-line value but no
// lines: line 1 gives 0 nodes with status 0. ELTLS2 needs room for the
// line's nodes in NODES (else status -4); entries past NK are left alone.
void ELTLS1(int32_t itype, int32_t k, int32_t& nk, int32_t& status);
void ELTLS2(int32_t itype, int32_t k, int32_t& nk, std::span<int32_t> nodes, int32_t& status);

// Shape code: 1 plane surface, 2 double-sided surface, 3 shell,
// 4 tetrahedron, 5 prism, 6 hexahedron; status -2 (and 0) when it has none.
void ELTSHP(int32_t itype, int32_t& ishape, int32_t& status);

// Drawing class, the number of faces the element drawer loops over:
// 0 for an undefined type, points, lines and type 70; surfaces 2 for the
// double-sided types 56 to 58, else 1; solids 6, 5 and 4 for the
// transition types 36, 37 and 38, else the shape code.
void ELTCLS(int32_t itype, int32_t& iclass);

// Node loop of face ISIDE (from 1) of a solid, or of the boundary of a
// surface element (side ISIDE of the double-sided types 56 to 58: side 1
// the first layer, any other side the second). Status -1 for an undefined
// type; type 70 gives 0 nodes. A face number a solid does not have (or any
// face of a solid without face loops) gives status -3 and 0 nodes. A
// surface or line type without a loop gives status 1 with NNODES its node
// count and NODES untouched. NODES needs room for the loop (else status -4).
void ELBNSD(int32_t itype, int32_t iside, int32_t& nnodes, std::span<int32_t> nodes,
            int32_t& status);

// Base type: ITYPE itself up to 70, 100 for 100 to 163; any other type
// leaves IBASE unchanged.
void ELTBAS(int32_t itype, int32_t& ibase);

// Table row of a type (1 to 70 the type itself, 100 to 163 the general row
// kEltGeneralHexRow) and whether it is defined (0, else -1). A type outside
// both ranges gives row 0.
void ELTIDX(int32_t itype, int32_t& irow, int32_t& status);

// Maps node numbers of the nominal numbering (1 to 27 for the general
// hexahedron) to the element's node positions: for the general hexahedron
// absent nodes among 22 to 27 are dropped and present ones renumbered; any
// other number, and every number of other types, is copied. NODESOUT gets
// the NOUT mapped numbers; it may be the same storage as NODESIN.
void ELTMAP(int32_t itype, std::span<const int32_t> nodesin, std::vector<int32_t>& nodesout,
            int32_t& nout);

// Names of result components: NAMES(i) := the name (8 characters,
// blank-padded) of component ICOMP(i) of result type IRTYPE (1 to 7).
// A result type outside 1 to 7 is reported (severity 3) with status -1 and
// no name set. A component out of range gets the dummy name "COMP" and its
// number, is reported (severity 1), sets status -2 and ends the loop; later
// names are left as they were. NAMES must hold as many texts as ICOMP
// (else status -4, nothing done).
void CMPNAM(int32_t irtype, std::span<const int32_t> icomp, std::span<std::string> names,
            int32_t& status);

}  // namespace base
