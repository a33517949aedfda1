#pragma once
// Hotspots: CREATE FATIGUE-CHECK-POINTS HOTSPOT with its read-out points,
// each point of the hotspot dialog read and resolved in the model, the
// dialog's element states and the surface an auxiliary point chooses.
// It uses fatigue/selection/services, fatigue/stress (element geometry,
// mapping, point location), base/, numerics/, iface/ (cards), respdata/,
// tabledb/ and ui/core; app/print and app/shell use its services.
//
// The numeric services of the hotspot points: the superelement
// transformation between the current superelement and the top level, a
// matrix times a vector, and the projection of a point on a line.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace selection {

// T (top level to the current superelement, 4 x 4 column-major) and its
// inverse from the file's "RSUPTRAN" card; the identity, status 0, when
// the file has none. The card is read again on every call, so that a
// change of file or superelement is always seen. On a read failure the
// card service's status is returned and T, TINV are left as they were; on
// a singular matrix the message and the inversion's status.
void KDCTRN(std::array<double, 16>& t, std::array<double, 16>& tinv, int32_t& status);
// The same in single precision, for the stress reading; a failure leaves
// the identity in T (read failure) or T written (singular matrix).
void KDCTRN(std::array<float, 16>& t, std::array<float, 16>& tinv, int32_t& status);

// Steps after the card read: WORDS are the card's 18 words (count, key,
// sixteen elements column by column). Elements below 1e-10 in magnitude
// become 0. Status 0 or the inversion's status (after the message).
void transformation_from_card(std::span<const float> words, std::array<float, 16>& t, std::array<float, 16>& tinv,
                              int32_t& status);

// Y := A X for the N x N column-major matrix A; N <= 0 leaves Y.
void KDMXVC(int32_t n, std::span<const double> a, std::span<const double> x, std::span<double> y);
// Foot F of P on the line through A and B, its distance D and the line
// parameter T (0 at A, 1 at B).
void KDPLIN(std::span<const double> p, std::span<const double> a, std::span<const double> b, int32_t n,
            std::span<double> f, double& d, double& t);

// The table of the hotspot dialog's application states (KDHSTA of the
// display code, handed in at start-up): the family's 42 names with those
// of LIST blanked. Arguments: list, table out, list count, table count
// out, list entry length, table entry length.
using HotspotStateTable = void (*)(std::span<const std::string>, std::vector<std::string>&, int32_t, int32_t&,
                                   int32_t, int32_t);
struct HotspotServices {
  HotspotStateTable stateTable = nullptr;
};
HotspotServices& hotspotServices();

// --- Hotspot points --------------------------------------------------------------------

// The state of the hotspot dialog: the class and type state of each point
// (two names of 18 characters per point), the class text of each point's
// element ("Quadri", "Triang", "Tetra"; 8 characters) and the point that
// the last element lookup chose (0 hotspot, 1 t/2, 2 3t/2).
struct HotspotDialog {
  std::array<std::string, 6> states;
  std::array<std::string, 3> classes;
  int32_t point = 0;
};
HotspotDialog& hotspotDialog();

// True for the element types that hotspot points may lie in.
bool handled_hotspot_type(int32_t type);

// One point of a hotspot definition (ID "Id-hot", "Id-t/2", "Id-3t/2" or
// "Id-aux"; KIND "Node", "Coordinates" or "Element Coordinates") read from
// the dialog and resolved in the model of the current superelement.
// ISURF -1 reports the input, 0 or -2 evaluates quietly, a positive code
// moves the point to that surface of its element. CLS is the class of the
// point's element for element coordinates. On return: NODE the node read
// (-1 none), ELTEXT the element key on entry and the element number
// right-adjusted in 8 characters on a normal end ("Elmn-aux" for the
// auxiliary point), ELNO the element read or found, IELNO its internal
// number, XYZ the point in the current superelement's system, XI its
// element coordinates. STATUS 0 accepted, 1 input error reported, else the
// status of a failed dialog or card read (reported). The transformation
// between the systems is read again on every call.
void KDHPNT(std::string_view id, std::string_view kind, int32_t& node, int32_t isurf, std::string_view cls,
            std::string& eltext, int32_t& elno, int32_t& ielno, std::array<double, 3>& xyz,
            std::array<double, 4>& xi, int32_t& status);

// The element of a point given by element coordinates: with ACTION
// "...+Ele+Hot|1t2|3t2..." (characters 8 to 11 "+Ele") and EVENT "Acc" the
// element number is read from the point's "EleN-" key, with "Upd" ELNO is
// used; the point's class slot and two state slots are set from the
// element's type ("NoKeldarEle" when it is missing or not handled), and the
// dialog's application states follow. Status 0 or the failing service's.
void KDHNCO(std::string_view action, std::string_view event, int32_t& elno, std::array<std::string, 6>& states,
            std::array<std::string, 3>& classes, int32_t& status);

// The surface code of element ELNO (internal IELNO) towards which the
// auxiliary point AUX lies: shells 0 mid-plane, 1 negative and 2 positive
// side; hexahedra the face, prisms 4 or 5, tetrahedra 0; -2 otherwise.
// Status -1 when the element's card is missing, else the location's.
void KDAUXS(int32_t elno, int32_t ielno, const std::array<double, 3>& aux, int32_t& surface, int32_t& status);

// The distance and alignment check of the three points: refused (reported,
// false) when two points coincide or the t/2 point does not lie between
// the hotspot and the 3t/2 point; a warning when the t/2 point lies off
// the line by more than 1 % of the hotspot to 3t/2 distance.
bool check_hotspot_points(const std::array<double, 3>& hot, const std::array<double, 3>& t2,
                          const std::array<double, 3>& t32);

// The hotspot dialog's element lookup of one point (KDHNCO with "Acc").
void hotspot_element_states(std::string_view action, int32_t& status);
// Whether element ELNO is in the model and of a kind that a hotspot's
// point can lie in; nothing is reported.
bool hotspot_element_usable(int32_t elno);
// Whether element ELNO holds the node NODE (external numbers); nothing is
// reported.
bool hotspot_element_holds_node(int32_t elno, int32_t node);
// The element of a point given by its node (POINT 0 the hotspot, 1 the
// t/2 point, 2 the 3t/2 point), accepted on its own: element 0, or an
// element that is not in the model, of no usable kind or does not hold the
// node, searches the elements that hold the node, reports them as the
// accept does and gives status 1, so that the element is asked for again
// (from a command file, which cannot give it again, the hotspot is said not
// to be created); status 0 for a usable element that holds the node.
void hotspot_node_search(std::size_t point, int32_t& status);
// Creates the hotspot of the dialog ("Cre+Hot+Acc"): status 0 stored, 1
// refused (reported; nothing stored). A hotspot refused at its points says
// that it is not created after what the point said.
int32_t create_hotspot(int32_t& status);

}  // namespace selection
