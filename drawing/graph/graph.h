#pragma once
// Graphs: the value store of numeric and text vectors, the curves that name
// their vectors, and the options of the graph displays (curves added to a
// graph, curve types, line, marker and fill types, axis titles, limits and
// scales, legend title, title lines, note texts, contour levels, adjust
// mode) and the element factors of the 2-D and 3-D displays.
//
// It uses the drawing library's frame (core/), the kernel and base/ (msg,
// text).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace gdrawing {

// --- Value store ------------------------------------------------------------
void DWVPUT(int32_t& id, int32_t count, std::span<const float> values, int32_t& status);
// A text vector of COUNT elements of ELEMENT characters (id below 1: a new
// one); status as DWVPUT.
void DWVPTC(int32_t& id, int32_t count, int32_t element, std::span<const std::string> texts, int32_t& status);
void DWVDEL(int32_t id);
int32_t DWVLEN(int32_t id);
void DWVGET(int32_t id, int32_t first, int32_t& count, std::span<float> values, int32_t& status);
void DWVGTC(int32_t id, int32_t first, int32_t& count, std::span<std::string> texts, int32_t width, int32_t& status);

// --- Curves -------------------------------------------------------------------
void DWKCUR(int32_t id);
void DWOCRV(int32_t& number, int32_t& status);
void DWOARR(std::string_view option, std::string_view kind, int32_t& id);
void DWOLEG(std::string_view option, std::string& legend);
void DWVCRV(int32_t x, int32_t y, int32_t z, int32_t label, std::string_view legend, int32_t& number,
            int32_t& status);
void DWVXYC(int32_t count, std::span<const float> x, std::span<const float> y, std::string_view legend,
            std::string_view type, int32_t& xid, int32_t& yid, int32_t& number, int32_t& status);

// --- Graph options ----------------------------------------------------------------
void DWOCUR(std::string_view option, int32_t number, std::string_view type, int32_t& status);
void DWOCTY(std::string_view option, int32_t number, std::string& type);
void DWOTYP(std::string_view option, std::string_view object, int32_t number, std::string& type);
void DWOATI(std::string_view option, std::string_view axis, std::string& title);
void DWOLTI(std::string_view option, std::string& title);
void DWOTIT(std::string_view option, int32_t line, std::string& text);
void DWOALM(std::string_view option, std::string_view axis, int32_t& flag, float& least, float& greatest, float& step);
void DWOASP(std::string_view option, std::string_view axis, std::string& scale);
void DWOPTX(std::string_view option, int32_t& count, std::span<std::string> texts);
void DWOCON(std::string_view option, float& least, float& greatest, float& step);
void DWOGAD(std::string_view option, std::string& mode);
void DWOSRK(std::string_view option, float& factor);
void DWOSLP(std::string_view option, float& factor);

}  // namespace gdrawing

namespace gdrawing {

// --- Graph drawing -------------------------------------------------------------
// Draws the selected graph: status 0 drawn, 1 nothing or not all drawn, 3
// refused.
void DWDGRA(int32_t& status);
// Range (least, greatest) and tick step of axis "X", "Y" or "Z" of the
// selected graph, in decades on a logarithmic axis; status 0 or 1.
void DWWAXE(std::string_view axis, std::array<float, 2>& range, float& step, int32_t& status);
// Range of one curve's vector for an axis; status 0, 1 for a text vector,
// 2 when the curve is not in the graph or the axis is not "X", "Y", "Z".
void DWWRNG(std::string_view axis, int32_t number, float& least, float& greatest, int32_t& status);
// One curve of the selected graph; status 0 drawn, 1 not drawn, 2 not an
// active curve of the graph, 3 refused.
void DWDCUR(int32_t number, int32_t& status);
// One pie of a pie graph in its cell of the page; status 0 drawn, 1 not
// drawn, 2 not one of the graph's active pies, 3 refused.
void DWWPIE(int32_t number, float left, float right, float top, float bottom, int32_t& status);
// Default marker and line type of the n-th drawn curve for a negative type.
void DWWDMK(int32_t n, int32_t& marker);
void DWWDLT(int32_t n, int32_t& line_type);

// The magnitude from which the diagram package takes a value as undefined:
// fixed axis limits stay below it.
inline constexpr float kAxisLimitBound = 1.0e30f;
// Whether fixed limits LEAST and GREATEST can be drawn: both finite and
// below the bound in magnitude, and LEAST not above GREATEST (equal limits
// are widened when drawn).
bool axis_limits_drawable(float least, float greatest);

}  // namespace gdrawing
