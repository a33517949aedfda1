#pragma once
// The 3-D and contour package (routine numbers 700 to 790): the 3-D view
// (viewing direction and distance, per-axis scales, the view matrix that
// fits the box of the three axis ranges into their page ranges, the eye
// vector), the axes of the 3-D box, matrix surfaces drawn as a mesh with
// hidden lines removed, wall grids and free 3-D lines hidden by the same
// surface, matrices from scattered points or an irregular grid, and the
// contour lines of a matrix on the page of axes 1 and 2 with their labels.
//
// Matrices are stored by columns (x index first). Heights at or above the
// undefined-data value (1.0E30) mark nodes without data. Data never end the
// program: flat surface limits and contour lines longer than the work array
// draw with a warning; misuse (argument ranges, short work arrays for the
// surface codes) keeps its severity.

#include <array>
#include <cstdint>
#include <span>

namespace gkernel {

// 3-D view.
void VUANG(float a1, float a2, float d);
void VUAND(float a1, float a2, float d);
void VUSCA(float s, int32_t axis);
void M3TRN();
void M3TRNX();
void AXIS3(int32_t iax);

// Matrix surfaces. The node codes of the last surface are kept in `work`
// ((nx ny + 15) / 16 words), which M3LIN and M3GRID read back.
void PLOMA3(std::span<const float> z, int32_t nx, int32_t ny, float xmin, float xmax, float ymin, float ymax,
            int32_t nwork, std::span<int32_t> work);
void M3LIN(float x, float y, float z, int32_t code, std::span<const float> zmat, int32_t nx,
           std::span<const int32_t> work);
void M3GRID(int32_t iwall, int32_t ndiv1, int32_t ndiv2, int32_t ndiv3, int32_t kind, int32_t mode,
            std::span<const float> zmat, int32_t nx, std::span<const int32_t> work);
void PTSMAT(std::span<const float> x, std::span<const float> y, std::span<const float> z, int32_t n,
            std::span<float> zmat, int32_t nx, int32_t ny, std::span<float> work, float xmin, float xmax,
            float ymin, float ymax);
void IRRMAT(std::span<const float> x, int32_t nx, std::span<const float> y, int32_t ny, std::span<const float> z,
            std::span<float> zout, int32_t nxo, int32_t nyo, std::span<int32_t> iwork, float xmin, float xmax,
            float ymin, float ymax);

// Contour lines at zlow, zlow + zstep, ... up to zhigh; icode >= 1 is the
// line code, icode < 1 draws the labels only.
void PLOCON(std::span<const float> z, int32_t nx, int32_t ny, float zlow, float zhigh, float zstep, int32_t icode,
            std::span<float> work, int32_t nwork);

namespace surface3d {

namespace number {
inline constexpr int32_t PLOMA3 = 700, M3TRN = 706, M3LIN = 708, AXIS3 = 710, M3GRID = 713, VUANG = 723,
                         VUAND = 724, VUSCA = 725, PTSMAT = 730, IRRMAT = 731, PLOCON = 740;
}

// The view as last built: the eye vector (w, x, y, z) in data coordinates,
// the view matrix (data to page coordinates, by columns), the fit scale
// and whether the projection is parallel.
struct View {
  std::array<float, 4> eye{};
  std::array<float, 16> matrix{};
  float fit = 1.0f;
  bool parallel = true;
  std::array<float, 3> scale{1.0f, 1.0f, 1.0f};
};
// Builds the view when it is out of date and returns it.
View view();

// Visibility code of node (i, j) (1-based) of the last surface: 0 hidden,
// 1 seen from above, 2 seen from below.
int32_t node_code(std::span<const int32_t> work, int32_t nx, int32_t i, int32_t j);

// Visibility code of a point against the last surface (its matrix zmat).
int32_t point_code(std::span<const float> zmat, float x, float y, float z);

// The z range that the last surface used (of the data or of axis 3).
std::array<float, 2> surface_z_range();

}  // namespace surface3d

}  // namespace gkernel
