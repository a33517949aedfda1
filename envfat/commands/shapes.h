#pragma once
// Spectrum-shape functions of the FUN table shared by the ASSIGN and CREATE
// commands: name, type and parameters only.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace envfat {

// Makes the shape NAME of TYPE (four parameters allotted, none written)
// unless a function of that name exists; false when it cannot be made.
bool ensure_shape(std::string_view name, std::string_view type);
// The first function of TYPE whose parameters 2, 3, ... equal PARAMS within
// 0.00001; otherwise a new one named PREFIX + (largest number + 1), with the
// number as parameter 1. Empty when it cannot be made.
std::string numbered_shape(std::string_view prefix, std::string_view type, std::initializer_list<float> params);
// A new function NAME of TYPE with the parameters; its record, 0 on failure.
int32_t new_function(std::string_view name, std::string_view type, std::span<const float> params,
                     int32_t allotted);
// PREFIX + the number written left-adjusted in four characters.
std::string numbered_name(std::string_view prefix, int32_t number);

// A JONSWAP shape (gamma, sigma A, sigma B) that the run can compute is
// taken, one whose gamma is outside the usual range with a warning that
// says KEPT ("The shape is assigned"); one that cannot be computed is
// refused with the accepted ranges, REFUSED the last line of the message.
// The values are those kept: single precision, where a typed 1E-100 is 0.
bool jonswap_taken(float gamma, float sigmaa, float sigmab, std::string_view refused, std::string_view kept);
// A general gamma shape of factors L and N is taken when its spectral
// moments are defined and can be computed; otherwise refused with the
// ranges, REFUSED the last line of the message.
bool general_gamma_taken(float l, float n, std::string_view refused);

}  // namespace envfat

namespace envfat {
// True when a function NAME exists; with REPORT, "Function ... already
// exists" / "as function type: ..." (severity 2) and line mode asked again.
bool function_in_use(std::string_view name, bool report);
// Sorts the points by ascending abscissa, ordinates carried along; false
// (reported) when there are more than a function holds.
bool sorted_points(std::vector<float>& x, std::vector<float>& y);
}  // namespace envfat
