// One point of a hotspot definition from the hotspot dialog: read, checked
// against the model of the current superelement and resolved to its
// element, its coordinates and its element coordinates, with a report of
// what was read and found in the message window.

#include <algorithm>
#include <cmath>
#include <span>

#include "fatigue/selection/hotspot/hotspot.h"
#include "fatigue/selection/services/services.h"
#include "fatigue/stress/geometry/geometry.h"
#include "fatigue/stress/location/location.h"
#include "fatigue/stress/mapping/mapping.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "iface/cards/cards.h"
#include "respdata/access/rowio.h"
#include "respdata/members/members.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace selection {

namespace {

// Routine state kept between calls: the element-geometry constants are set
// once; the transformation is read on every call so that another results
// file or superelement is always seen.
struct HotspotPointInput {
  bool geometry_ready = false;
};
HotspotPointInput& hotspotPointInput() {
  static HotspotPointInput s;
  return s;
}

constexpr int32_t kCardWords = 50;
// The list of containing elements: the count and at most 19 numbers.
constexpr std::size_t kListSize = 20;

enum class Kind { kNode, kCoordinates, kElementCoordinates, kOther };

struct Identity {
  const char* id;
  const char* title;
  const char* suffix;
  const char* element_name;  // for error reports
  const char* node_name;
};
constexpr Identity kIdentities[4] = {
    {"Id-hot", "HOTSPOT", "hot", "Element-hot", "Node-hot"},
    {"Id-t/2", "INTERPOLATION POINT T/2", "t/2", "Element-t/2", "Node-t/2"},
    {"Id-3t/2", "INTERPOLATION POINT 3T/2", "3t/2", "Element-3t/2", "Node-3t/2"},
    {"Id-aux", "AUXILIARY POINT", "aux", "Element-aux", "Node-aux"},
};

int32_t card_int(float v) { return static_cast<int32_t>(iface::nint(v)); }

// One of the three element-coordinate label sets, chosen by a class text
// or an element type.
enum class Labels { kNone, kQuadri, kTriang, kTetra };
Labels labels_of_type(int32_t type) {
  switch (type) {
    case 20: case 21: case 24: case 28: return Labels::kQuadri;
    case 25: case 26: case 30: case 32: return Labels::kTriang;
    case 31: case 33: return Labels::kTetra;
    default: return Labels::kNone;
  }
}
Labels labels_of_class(std::string_view cls) {
  const std::string c = trim(cls);
  if (c == "Quadri") return Labels::kQuadri;
  if (c == "Triang") return Labels::kTriang;
  if (c == "Tetra") return Labels::kTetra;
  return Labels::kNone;
}
const char* class_of_type(int32_t type) {
  switch (labels_of_type(type)) {
    case Labels::kQuadri: return "Quadri";
    case Labels::kTriang: return "Triang";
    case Labels::kTetra: return "Tetra";
    default: return "";
  }
}
const char* coordinate_names(Labels l) {
  switch (l) {
    case Labels::kQuadri: return "Xi,Eta,Zeta =";
    case Labels::kTriang: return "L1,L2,L3,Ze =";
    case Labels::kTetra: return "L1,L2,L3,L4 =";
    default: return "";
  }
}

std::string real18(double v) {
  std::string t(18, ' ');
  int32_t n = 0;
  base::TXDBLE(v, "Right", "(1PE18.11)", 0, t, 18, n);
  return t;
}

// A line LABEL with up to three values after it; a fourth value goes on a
// continuation line under the first.
void value_line(std::string_view label, std::span<const double> v) {
  base::MSGPUT(label);
  for (std::size_t k = 0; k < v.size() && k < 3; ++k) base::MSGATX(0, real18(v[k]));
  if (v.size() > 3) {
    base::MSGPUT(" ");
    base::MSGATX(static_cast<int32_t>(label.size()), real18(v[3]));
  }
}

// Element coordinates as the point location stores them (zeta third for
// triangles and prisms), printed in the order of the labels after LABEL.
void located_values(std::string_view label, Labels l, const double c[4]) {
  if (l == Labels::kQuadri) {
    value_line(label, std::span<const double>(c, 3));
  } else if (l == Labels::kTriang) {
    const double v[4] = {c[0], c[1], c[3], c[2]};
    value_line(label, v);
  } else if (l == Labels::kTetra) {
    value_line(label, std::span<const double>(c, 4));
  }
}
void located_line(std::string_view prefix, Labels l, const double c[4]) {
  if (l != Labels::kNone) located_values(std::string(prefix) + coordinate_names(l), l, c);
}

void xyz_line(std::string_view label, const std::array<double, 3>& p) { value_line(label, p); }

bool same_kind(std::string_view kind, std::string_view name) { return trim(kind) == name; }

// One walk over the cards of NAME (keys 1 to the count). F returns true to
// end the walk. Status: 0, or the failing service's status (reported).
template <class F>
int32_t walk_cards(std::string_view name, F&& f) {
  int32_t count = 0, nref = 0, st = 0;
  std::array<int32_t, 4> ref{};
  iface::GNRC73(name, count, ref, nref, st);
  if (st != 0) {
    KDXSER("GNRC73", "KDHPNT", name, st);
    return st;
  }
  std::array<float, kCardWords> w{};
  for (int32_t key = 1; key <= count; ++key) {
    w.fill(0.0f);
    int32_t nw = 0;
    const std::array<int32_t, 1> k{key};
    iface::GRES73(name, nw, k, 1, w, kCardWords, st);
    if (st != 0) {
      KDXSER("GRES73", "KDHPNT", name, st);
      return st;
    }
    if (f(std::span<const float>(w.data(), static_cast<std::size_t>(std::clamp(nw, 0, kCardWords))))) break;
  }
  return 0;
}

// The card of NAME with KEY into W; status reported as in walk_cards.
int32_t read_card(std::string_view name, int32_t key, std::array<float, kCardWords>& w, int32_t& nw) {
  w.fill(0.0f);
  int32_t st = 0;
  const std::array<int32_t, 1> k{key};
  iface::GRES73(name, nw, k, 1, w, kCardWords, st);
  nw = std::clamp(nw, 0, kCardWords);
  if (st != 0) KDXSER("GRES73", "KDHPNT", name, st);
  return st;
}

bool has_node(std::span<const float> card, int32_t node) {
  for (std::size_t k = 5; k < card.size(); ++k)
    if (card_int(card[k]) == node) return true;
  return false;
}

}  // namespace

bool handled_hotspot_type(int32_t type) { return labels_of_type(type) != Labels::kNone; }

bool hotspot_element_usable(int32_t elno) {
  bool usable = false;
  const int32_t st = walk_cards("GELMNT1", [&](std::span<const float> w) {
    if (w.size() < 4 || card_int(w[1]) != elno) return false;
    usable = handled_hotspot_type(card_int(w[3]));
    return true;
  });
  return st == 0 && usable;
}

bool hotspot_element_holds_node(int32_t elno, int32_t node) {
  int32_t inode = 0;
  if (walk_cards("GNODE", [&](std::span<const float> w) {
        if (w.size() < 3 || card_int(w[1]) != node) return false;
        inode = card_int(w[2]);
        return true;
      }) != 0 || inode == 0)
    return false;
  bool holds = false;
  const int32_t st = walk_cards("GELMNT1", [&](std::span<const float> w) {
    if (w.size() < 4 || card_int(w[1]) != elno) return false;
    holds = has_node(w, inode);
    return true;
  });
  return st == 0 && holds;
}

void KDHPNT(std::string_view id, std::string_view kind_text, int32_t& node, int32_t isurf, std::string_view cls,
            std::string& eltext, int32_t& elno, int32_t& ielno, std::array<double, 3>& xyz,
            std::array<double, 4>& xi, int32_t& status) {
  // 1. Entry.
  status = 0;
  node = -1;
  elno = 0;
  xyz = {0, 0, 0};
  std::array<int32_t, kListSize> list{};
  const double tol = static_cast<double>(0.001f);
  const double upper = 1.0 + tol;
  int32_t mode = 1;
  std::string refsys(72, ' ');
  tabledb::DAGETC("COORD REF SYSTEM", refsys);
  const bool highest = trim(refsys) == "HIGHEST-SUPERELEMENT";
  std::array<double, 16> t{}, tinv{};
  for (std::size_t k = 0; k < 4; ++k) t[k * 5] = tinv[k * 5] = 1.0;
  {
    int32_t st = 0;
    KDCTRN(t, tinv, st);
  }
  if (!hotspotPointInput().geometry_ready) {
    stress::ISOINI();
    hotspotPointInput().geometry_ready = true;
  }
  auto apply = [](const std::array<double, 16>& m, const std::array<double, 3>& p) {
    const std::array<double, 4> x{p[0], p[1], p[2], 1.0};
    std::array<double, 4> y{};
    KDMXVC(4, m, x, y);
    return std::array<double, 3>{y[0], y[1], y[2]};
  };
  auto print_copy = [&](const std::array<double, 3>& p) { return highest ? apply(tinv, p) : p; };

  // 2. The point's keys.
  const std::string ident = trim(id);
  const Identity* who = nullptr;
  for (const Identity& i : kIdentities)
    if (ident == i.id) who = &i;
  if (!who) {
    base::MSGPUT("KDHPNT: unknown point identifier:");
    base::MSGATX(1, ident);
    base::MSGUSE(1);
    status = 1;
    return;
  }
  const bool aux = who == &kIdentities[3];
  const std::string sfx = who->suffix;
  Kind kind = Kind::kOther;
  if (same_kind(kind_text, "Node")) kind = Kind::kNode;
  else if (same_kind(kind_text, "Coordinates")) kind = Kind::kCoordinates;
  else if (same_kind(kind_text, "Element Coordinates")) kind = Kind::kElementCoordinates;
  if (aux) {
    eltext = respdata::fit("Elmn-aux", 12);
  } else {
    const char* head = kind == Kind::kCoordinates ? "Elco-" : kind == Kind::kElementCoordinates ? "EleN-" : "Elno-";
    eltext = respdata::fit(head + sfx, 12);
  }
  const Labels in_class = labels_of_class(cls);
  std::array<std::string, 3> ekeys;
  int32_t ncoords = 0;
  if (kind == Kind::kElementCoordinates) {
    if (in_class == Labels::kQuadri) ekeys = {"Xi-" + sfx, "Eta-" + sfx, "Zeta-" + sfx}, ncoords = 3;
    if (in_class == Labels::kTriang) ekeys = {"A1-" + sfx, "A2-" + sfx, "Zeta -" + sfx}, ncoords = 4;
    if (in_class == Labels::kTetra) ekeys = {"V1-" + sfx, "V2-" + sfx, "V3-" + sfx}, ncoords = 4;
  }

  // 3. Heading.
  base::MSGPUT("  ");
  base::MSGPUT(respdata::fit(who->title, 25));
  base::MSGUSE(0);
  // A refused point: the dialog's field it concerns is its element's,
  // unless the node is named.
  auto fail = [&](std::string_view field = {}) {
    base::MSGUSE(0);
    ui::LuNoteRefusedKey(field.empty() ? trim(eltext) : std::string(field));
    status = 1;
  };

  // 4. Input.
  std::array<double, 4> input{0, 0, 0, 0};
  int32_t st = 0;
  if (!aux) {
    ui::XSGINT(trim(eltext), elno, st);
    if (st != 0) {
      KDXSER("XSGINT", "KDHPNT", who->element_name, st);
      status = st;
      return;
    }
  }
  if (kind == Kind::kNode) {
    ui::XSGINT("Nodn-" + sfx, node, st);
    if (st != 0) {
      KDXSER("XSGINT", "KDHPNT", who->node_name, st);
      status = st;
      return;
    }
  } else if (kind == Kind::kCoordinates) {
    const char* axes[3] = {"X-", "Y-", "Z-"};
    for (std::size_t k = 0; k < 3; ++k) {
      ui::XSGDBL(axes[k] + sfx, xyz[k], st);
      if (st != 0) {
        KDXSER("XSGDBL", "KDHPNT", axes[k] + sfx, st);
        status = st;
        return;
      }
    }
  } else if (kind == Kind::kElementCoordinates && ncoords > 0) {
    for (std::size_t k = 0; k < 3; ++k) {
      ui::XSGDBL(ekeys[k], input[k], st);
      if (st != 0) {
        KDXSER("XSGDBL", "KDHPNT", ekeys[k], st);
        status = st;
        return;
      }
    }
    if (in_class == Labels::kTriang) {
      input[3] = input[2];
      input[2] = 1.0 - input[0] - input[1];
    } else if (in_class == Labels::kTetra) {
      input[3] = 1.0 - input[0] - input[1] - input[2];
    }
  }
  const bool readable = kind == Kind::kNode || kind == Kind::kCoordinates ||
                        (kind == Kind::kElementCoordinates && ncoords > 0);

  // 5. The input as read.
  if (isurf == -1 && readable) {
    if (kind == Kind::kNode) {
      base::MSGPUT("Node number =");
      base::MSGAIN(1, node);
      if (!aux) {
        base::MSGATX(0, ", Element number =");
        base::MSGAIN(1, elno);
      }
    } else if (kind == Kind::kCoordinates) {
      base::MSGPUT(aux ? "Input point: Coordinates (IP)." : "Input point: Coordinates (IP), element (IE)");
      xyz_line("IP: X,Y,Z coord =", xyz);
      if (!aux) {
        base::MSGPUT("IE: Element no. =");
        base::MSGAIN(1, elno);
      }
    } else {
      base::MSGPUT("Input point: Neutral Element coordinates");
      base::MSGATX(1, "(IP), element (IE)");
      base::MSGATX(0, in_class == Labels::kQuadri ? ":" : in_class == Labels::kTriang ? ", Li=Ai/A:" : ", Li=Vi/V:");
      value_line(std::string("IP: ") + coordinate_names(in_class),
                 std::span<const double>(input.data(), static_cast<std::size_t>(ncoords)));
      base::MSGPUT("IE: Element no. =");
      base::MSGAIN(1, elno);
    }
    base::MSGUSE(0);
  }
  if (!readable) return;

  // 6. Element lookup.
  int32_t last_read = 0, type = 0;
  Labels found_class = Labels::kNone;
  if (!aux) {
    bool found = false;
    if (elno == 0) {
      base::MSGPUT("!!! Zero is given as element number.");
      if (kind == Kind::kElementCoordinates) {
        base::MSGPUT("    The element must be given for a point given by element");
        base::MSGATX(1, "coordinates.");
        return fail();
      }
      base::MSGATX(1, "Elements containing the point is");
      base::MSGPUT("    searched for by KELDAR.");
      base::MSGUSE(0);
      status = 1;
      mode = 0;
    } else {
      int32_t card_type = 0;
      st = walk_cards("GELMNT1", [&](std::span<const float> w) {
        if (w.size() < 4) return false;
        ielno = card_int(w[2]);
        last_read = card_int(w[1]);
        if (last_read != elno) return false;
        card_type = card_int(w[3]);
        found = true;
        return true;
      });
      if (st != 0) {
        status = st;
        return;
      }
      if (found && handled_hotspot_type(card_type)) {
        type = card_type;
        found_class = labels_of_type(type);
      } else {
        base::MSGPUT("!!! Element");
        base::MSGAIN(1, elno);
        base::MSGATX(1, "is not in the model or is not a");
        base::MSGATX(1, "KELDAR element.");
        if (kind == Kind::kElementCoordinates) {
          base::MSGPUT("    The element must be given for a point given by element");
          base::MSGATX(1, "coordinates.");
          return fail();
        }
        if (kind == Kind::kNode) {
          base::MSGPUT("    Elements containing node");
          base::MSGAIN(1, node);
          base::MSGATX(1, "is searched for by KELDAR.");
        } else {
          base::MSGPUT("    Elements containing the point is");
          base::MSGATX(1, "searched for by KELDAR.");
        }
        base::MSGUSE(0);
        status = 1;
        mode = 0;
      }
    }
  }

  double located_in[4] = {0, 0, 0, 0}, input_coords[4] = {0, 0, 0, 0}, weights[8] = {};
  double closest[stress::kClosestRecordSize] = {};
  std::array<double, 3> located{0, 0, 0};
  int32_t outside = 0, nonconv = 0, lst = 0;
  auto locate = [&](int32_t surface) {
    std::fill(std::begin(closest), std::end(closest), 0.0);
    const double p[3] = {xyz[0], xyz[1], xyz[2]};
    stress::KDSMEL(respdata::fit(who->id, 12), tol, p, ielno, mode, surface, list, located_in, input_coords,
                   located.data(), weights, closest, outside, nonconv, lst);
  };
  // The first line is written by the caller; the list follows.
  auto several = [&](int32_t n) {
    base::MSGPUT("    Select one of the elements below and");
    base::MSGATX(1, "re-enter input.");
    const int32_t listed = std::min<int32_t>(list[0], static_cast<int32_t>(kListSize) - 1);
    for (int32_t k = 1; k <= listed; ++k) {
      base::MSGPUT("    Element:");
      base::MSGAIN(1, list[static_cast<std::size_t>(k)]);
    }
    if (n > listed) {
      base::MSGPUT("    Only the first");
      base::MSGAIN(1, listed);
      base::MSGATX(1, "of them are listed.");
    }
  };

  // 7. Element coordinates: range check and the point they give.
  if (kind == Kind::kElementCoordinates && !aux) {
    int32_t out = 0;
    if (in_class == Labels::kQuadri) {
      for (std::size_t k = 0; k < 3; ++k) out += std::fabs(input[k]) > upper;
    } else if (in_class == Labels::kTriang) {
      for (std::size_t k = 0; k < 3; ++k) out += input[k] < -tol || input[k] > upper;
      out += std::fabs(input[3]) > upper;
    } else {
      for (std::size_t k = 0; k < 4; ++k) out += input[k] < -tol || input[k] > upper;
    }
    if (out > 0) {
      const bool t2 = who == &kIdentities[1];
      if (who == &kIdentities[0]) {
        base::MSGPUT("!!! Input error for hotspot:");
      } else {
        base::MSGPUT(t2 && in_class == Labels::kTetra ? "!! Input error for interpolation"
                                                      : "!!! Input error for interpolation");
        base::MSGATX(1, t2 ? "point t/2:" : "point 3t/2:");
      }
      if (in_class == Labels::kQuadri) {
        base::MSGPUT("    Element coordinates out of range.");
        base::MSGATX(1, "Xi, Eta, Zeta must be >= -1, <= 1.");
        value_line("    Input data:", std::span<const double>(input.data(), 3));
      } else if (in_class == Labels::kTriang) {
        base::MSGPUT("Element coordinates are out of range.");
        base::MSGATX(1, "L1, L2 must be >= 0, <= 1, and L1 +");
        base::MSGATX(1, "L2 must be <= 1. Zeta must be");
        base::MSGATX(1, ">= -1, <= 1.");
        value_line("Input values:", input);
      } else {
        base::MSGPUT("    Element coordinates out of range.");
        base::MSGATX(1, "L1, L2, L3 must be >= 0, <= 1, and");
        base::MSGPUT("    L1 + L2 + L3 must be <= 1.");
        value_line("    Input data:", input);
      }
      return fail();
    }
    double c[4] = {input[0], input[1], input[2], input[3]};
    double p[3] = {0, 0, 0};
    stress::KDHXYZ(ielno, c, p, st);
    if (st != 0) {
      status = st;
      return;
    }
    xyz = {p[0], p[1], p[2]};
    if (isurf == -1) {
      base::MSGPUT("    Calculated XYZ coordinates of point");
      base::MSGATX(1, highest ? "(in top level system):" : "(in 1. level system):");
      xyz_line("    X,Y,Z coord =", print_copy(xyz));
      base::MSGUSE(0);
    }
  }

  // 8. A node.
  if (kind == Kind::kNode) {
    int32_t inode = 0;
    st = walk_cards("GNODE", [&](std::span<const float> w) {
      if (w.size() < 3 || card_int(w[1]) != node) return false;
      inode = card_int(w[2]);
      return true;
    });
    if (st != 0) {
      status = st;
      return;
    }
    if (inode == 0) {
      base::MSGPUT("!!! Node");
      base::MSGAIN(1, node);
      base::MSGATX(1, "is not contained in the model.");
      return fail("Nodn-" + sfx);
    }
    std::array<float, kCardWords> w{};
    int32_t nw = 0;
    if (!aux && mode == 1) {
      if ((st = read_card("GELMNT1", ielno, w, nw)) != 0) {
        status = st;
        return;
      }
      if (!has_node(std::span<const float>(w.data(), static_cast<std::size_t>(nw)), inode)) {
        base::MSGPUT("!!! Node");
        base::MSGAIN(1, node);
        base::MSGATX(1, "is not a node of element");
        base::MSGAIN(1, elno);
        base::MSGATX(0, ".");
        base::MSGPUT("    Elements containing the node is searched");
        base::MSGATX(1, "for by KELDAR.");
        base::MSGUSE(0);
        status = 1;
        mode = 0;
      }
    }
    if (!aux && mode == 0) {
      // Every containing element is counted; the list keeps the first 19.
      int32_t n = 0;
      list[0] = 0;
      st = walk_cards("GELMNT1", [&](std::span<const float> c) {
        if (c.size() < 4 || !handled_hotspot_type(card_int(c[3])) || !has_node(c, inode)) return false;
        ++n;
        if (list[0] < static_cast<int32_t>(kListSize) - 1) list[static_cast<std::size_t>(++list[0])] = card_int(c[1]);
        return false;
      });
      if (st != 0) {
        status = st;
        return;
      }
      if (n == 0) {
        base::MSGPUT("!!! No KELDAR elements are connected to");
        base::MSGATX(1, "node");
        base::MSGAIN(1, node);
        return fail("Nodn-" + sfx);
      }
      if (n > 1) {
        base::MSGPUT("!!!");
        base::MSGAIN(1, n);
        base::MSGATX(1, "KELDAR elements contain node");
        base::MSGAIN(1, node);
        base::MSGATX(0, ".");
        several(n);
        return fail();
      }
      elno = list[1];
      base::MSGPUT("!!! Element");
      base::MSGAIN(1, elno);
      base::MSGATX(1, "contains node");
      base::MSGAIN(1, node);
      base::MSGATX(0, ". Enter element and re-enter input.");
      base::MSGUSE(0);
      ui::LuNoteRefusedKey(trim(eltext));
      status = 1;
    }
    if ((st = read_card("GCOORD", inode, w, nw)) != 0) {
      status = st;
      return;
    }
    xyz = {w[2], w[3], w[4]};
    if (isurf == -1) {
      if (!aux) {
        locate(-1);
        std::copy(std::begin(located_in), std::end(located_in), xi.begin());
      }
      const Labels l = aux ? Labels::kQuadri : found_class;
      base::MSGPUT("    Coordinates of node");
      base::MSGATX(1, highest ? "(XYZ in top level system" : "(XYZ in 1. level system");
      base::MSGATX(0, l == Labels::kTriang ? ", Li=Ai/A):" : l == Labels::kTetra ? ", Li=Vi/V):" : "):");
      xyz_line("    X,Y,Z coord =", print_copy(xyz));
      if (!aux) {
        base::MSGPUT("Neutral element coordinates calcutaed by");
        base::MSGATX(1, " iterations:");
        located_line("    ", found_class, input_coords);
      }
      base::MSGUSE(0);
    } else if (isurf > 0 && !aux) {
      locate(isurf);
      std::copy(std::begin(located_in), std::end(located_in), xi.begin());
      xyz = located;
      base::MSGPUT("  ");
      base::MSGPUT(respdata::fit(who->title, 25));
      base::MSGATX(1, "is moved to surface");
      base::MSGAIN(1, isurf);
      base::MSGATX(1, "of element");
      base::MSGAIN(1, list[1]);
      base::MSGPUT("XYZ and neutral element coordinates");
      base::MSGATX(1, "of the moved point, MP:");
      xyz_line("MP: X,Y,Z coord =", print_copy(xyz));
      located_line("MP: ", labels_of_type(type), xi.data());
      base::MSGUSE(0);
    }
    if (aux) return;
  }

  // 9. Coordinates and element coordinates: the point located.
  if (kind != Kind::kNode) {
    if (kind == Kind::kCoordinates && highest) xyz = apply(t, xyz);
    if (aux) return;
    const std::array<double, 3> input_point = xyz;
    locate(isurf);
    std::copy(std::begin(located_in), std::end(located_in), xi.begin());
    const int32_t n = list[0];
    if (mode == 1) {
      if (nonconv != 0) {
        base::MSGPUT("!!! Convergence is not obtained when");
        base::MSGATX(1, "iterating for normalized coordinates");
        base::MSGPUT("    of the point. The point may be too far");
        base::MSGATX(1, "outside the input element.");
        base::MSGPUT("    Input must be corrected");
        return fail();
      }
      if (outside != 0) {
        const Labels l = labels_of_type(type);
        base::MSGPUT("!!! Input point is outside input element.");
        base::MSGATX(1, "Input must be corrected. Below");
        base::MSGPUT("    is printed XYZ and neutral element");
        base::MSGATX(1, "coordinates of input point (IP)");
        base::MSGPUT("    and the point at element surface (EP)");
        base::MSGATX(1, "closest to the input point.");
        xyz_line("IP: X,Y,Z coord =", print_copy(input_point));
        located_line("IP: ", l, input_coords);
        xyz_line("EP: X,Y,Z coord =", print_copy(located));
        located_line("EP: ", l, xi.data());
        return fail();
      }
      if (n == 1) {
        if (isurf == -1 && kind == Kind::kCoordinates) {
          base::MSGPUT("    Iterated values: Neutral element and");
          base::MSGATX(1, "XYZ coordinates");
          base::MSGATX(0, found_class == Labels::kTriang ? ", Li=Ai/A:" : found_class == Labels::kTetra ? ", Li=Vi/V:" : ":");
          located_line("    ", found_class, input_coords);
          xyz_line("    X,Y,Z coord =", print_copy(located));
          base::MSGUSE(0);
        } else if (isurf > 0) {
          xyz = located;
          base::MSGPUT("  ");
          base::MSGPUT("!!!");
          base::MSGATX(1, who->title);
          base::MSGATX(1, "is moved to surface");
          base::MSGAIN(1, isurf);
          base::MSGATX(1, "of element");
          base::MSGAIN(1, list[1]);
          base::MSGPUT("    Iterated values of moved point:");
          base::MSGATX(1, "Neutral element and XYZ coordinates");
          const Labels l = labels_of_type(type);
          located_values(l == Labels::kQuadri ? "    XI,ETA,ZETA =" : std::string("    ") + coordinate_names(l), l,
                         xi.data());
          xyz_line("    X,Y,Z coord =", print_copy(located));
          base::MSGUSE(0);
        }
      }
    } else {
      const int32_t ctype = static_cast<int32_t>(std::lround(closest[13]));
      if (n == 0) {
        const Labels l = labels_of_type(ctype);
        base::MSGPUT("!!! No KELDAR elements contain the input");
        base::MSGATX(1, "point. Input must be corrected.");
        base::MSGPUT("    Below is printed 1) closest element");
        base::MSGATX(1, "(CE) to the point, 2) distance");
        base::MSGPUT("    (DP) to the point, 3) XYZ and neutral");
        base::MSGATX(1, "element coordinates of a) input");
        base::MSGPUT("    point IP and b) element point EP");
        base::MSGATX(1, "(closest to the input point).");
        base::MSGPUT("CE: Element no. =");
        base::MSGAIN(1, static_cast<int32_t>(std::lround(closest[0])));
        base::MSGPUT("DP: Distance    =");
        base::MSGATX(1, real18(closest[1]));
        base::MSGATX(1, "(point IP - point EP in global");
        base::MSGATX(1, "units).");
        xyz_line("IP: X,Y,Z coord =", print_copy(input_point));
        xyz_line("EP: X,Y,Z coord =", print_copy({closest[2], closest[3], closest[4]}));
        located_line("IP: ", l, closest + 9);
        located_line("EP: ", l, closest + 5);
        return fail();
      }
      if (n == 1) {
        elno = list[1];
        base::MSGPUT("!!! Element");
        base::MSGAIN(1, elno);
        base::MSGATX(1, "contains the point. Enter element and");
        base::MSGATX(1, "re-enter input.");
        base::MSGUSE(0);
        status = 1;
      } else {
        base::MSGPUT("!!!");
        base::MSGAIN(1, n);
        base::MSGATX(1, "KELDAR elements contain the point.");
        several(n);
        return fail();
      }
    }
  }

  // 10. Normal end: the element last read, right-adjusted in 8 characters.
  std::string text(8, ' ');
  respdata::FCITXT(last_read, text, 8);
  eltext = respdata::fit(text, 12);
}

const char* hotspot_class_of_type(int32_t type) { return class_of_type(type); }

}  // namespace selection
