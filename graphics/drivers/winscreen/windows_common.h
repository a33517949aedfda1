#pragma once
// What the two Windows drivers share.
//
// The national character sets of hardware text (sets 2 to 11): each of the
// twelve codes 35, 36, 64, 91, 92, 93, 94, 96, 123, 124, 125, 126 becomes
// the Latin-1 code of the set's row; sets 0 and 1 replace nothing.

#include <array>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "graphics/drivers/frame/frame.h"

namespace gdrivers {

inline int32_t national_character(int32_t code, int32_t set) {
  static constexpr std::array<int32_t, 12> codes = {35, 36, 64, 91, 92, 93, 94, 96, 123, 124, 125, 126};
  static constexpr int32_t rows[10][12] = {
      {35, 36, 64, 198, 216, 197, 94, 96, 230, 248, 229, 175},   {35, 164, 64, 196, 214, 197, 94, 96, 228, 246, 229, 175},
      {35, 36, 167, 196, 214, 220, 94, 96, 228, 246, 252, 223},  {163, 36, 224, 176, 231, 167, 94, 96, 233, 249, 232, 168},
      {163, 36, 64, 91, 92, 93, 94, 96, 123, 124, 125, 175},     {163, 36, 167, 176, 231, 233, 94, 249, 224, 242, 232, 236},
      {163, 36, 167, 161, 209, 191, 94, 96, 176, 241, 231, 126}, {35, 36, 167, 195, 199, 213, 94, 96, 227, 231, 245, 176},
      {167, 36, 64, 198, 216, 197, 94, 96, 230, 248, 229, 126},  {35, 164, 201, 196, 214, 197, 220, 233, 228, 246, 229, 252}};
  if (set < 2 || set > 11) return code;
  for (std::size_t k = 0; k < codes.size(); ++k)
    if (codes[k] == code) return rows[set - 2][k];
  return code;
}

// The font table of the Windows layers: the face of font index 0 to 15
// (indices 8 to 15 are also made italic).
inline const char* windows_font_face(int32_t font) {
  static const char* const faces[16] = {
      "Courier New",       "Arial",          "Times New Roman",         "Times New Roman",
      "Courier New Bold",  "Arial Bold",     "Times New Roman Bold",    "Times New Roman Bold",
      "Courier New Italic", "Arial Italic",  "Times New Roman Italic",  "Times New Roman Italic",
      "Courier New Bold Italic", "Arial Bold Italic", "Times New Roman Bold Italic", "Times New Roman Bold Italic"};
  return faces[font < 0 || font > 15 ? 0 : font];
}

// Width class of a line weight (8.2, 0 to 255): 0 up to 140, then 2 to 6
// in steps of 25.5.
inline int32_t width_class_of_weight(int32_t p) {
  const int32_t w = static_cast<int32_t>((static_cast<float>(p) - 115.25f) / 25.5f) + 1;
  return w > 1 ? std::min(w, 6) : 0;
}

// Width class of a line width in tenths (12.2): p / 10, at most 6, and 0
// for 1 or less.
inline int32_t width_class_of_tenths(int32_t p) {
  const int32_t w = std::min(p / 10, 6);
  return w <= 1 ? 0 : w;
}

// Direction of a text's base vector in degrees, 0 up to below 360 (above
// 359.995 counts as 0); -1 when both parts are shorter than 1.
inline float text_angle(float dx, float dy) {
  if (std::fabs(dx) < 1 && std::fabs(dy) < 1) return -1;
  float a = static_cast<float>(std::atan2(dy, dx) * 180.0 / 3.14159265358979);
  if (a < 0) a += 360.0f;
  return a > 359.995f ? 0.0f : a;
}

// The window-to-device transformation of the Windows drivers: S device
// units per normalised unit on both axes and half a unit added to the
// offsets, so that truncation rounds.
inline void compute_rounded(Transform& t, float S) {
  t.compute(S, S);
  t.ox += 0.5f;
  t.oy += 0.5f;
}

// The group-4 state of the Windows drivers: the transformation, the marker
// half-size in device units, the text justification and the character
// proportions (width and height factors).
struct ViewAndText {
  Transform transform;
  int32_t marker = 0;
  float justification = 0, width_factor = 0, height_factor = 0;
};

// Takes operation 4.K for a device of S units per normalised unit whose S
// units measure `metres` (4.6 takes its marker size in picture units; below
// 0.5 mm it is drawn 2.5 mm large). Returns false for kinds it ignores.
inline bool take_view_and_text(const Operation& op, ViewAndText& v, float S, float metres) {
  switch (op.kind) {
    case 4: v.justification = operand_real(1); return true;
    case 6: {
      const float k = 1000.0f * metres;
      if (k <= 0) return true;
      float mm = operand_real(1) * k;
      if (mm < 0.5f) mm = 2.5f;
      v.marker = trunc_int(mm / k * S) / 2;
      return true;
    }
    case 7:
      v.width_factor = operand_real(1);
      v.height_factor = operand_real(2);
      return true;
    case 8:
    case 9: v.transform.set_viewport_from_block(); return true;
    case 10:
    case 11:
      v.transform.set_window_from_block();
      compute_rounded(v.transform, S);
      return true;
    default: return false;
  }
}

}  // namespace gdrivers
