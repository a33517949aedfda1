#pragma once
// Transformations and viewing: the modelling matrix (user to window
// coordinates, 4 x 4 single precision by columns, acting on column vectors)
// and the operations that build it, the stack of saved transformations, the
// window and viewport, and the coordinate conversions; the kernel's small
// 4 x 4 matrix routines.

#include <array>
#include <cstdint>
#include <span>

namespace gkernel {

void IDEN();
void TRAN(std::span<const float, 16> matrix);
void SAVTRN(std::span<float, 16> matrix);
void COMP(std::span<const float, 16> matrix);
void MODTRN(int32_t mode);
void BGNTRN();
void ENDTRN();
void XLAT3(float x, float y, float z);
void SCAL(float factor, int32_t axis);
void ROTAD(float angle, int32_t axis);
void AXON(float x, float y, float z);
void PERS(float x, float y, float z);

void WINDW(std::span<const float, 4> bounds);
void WINDW3(std::span<const float, 6> bounds);
void VPORT(std::span<const float, 4> bounds);
void DATWIN(std::span<float, 6> bounds);

void USRWIN(float x, float y, float z, float& wx, float& wy, float& wz);
// Mode 1 recomputes the inverse of the modelling matrix; mode 0 reuses the
// kept one (computed on first use when no mode-1 call kept one yet).
void WINUSR(int32_t mode, float wx, float wy, float wz, float& x, float& y, float& z);
void WINNDC(float wx, float wy, float wz, float& u, float& v, float& w);
void NDCWIN(float u, float v, float w, float& wx, float& wy, float& wz);

// Inverts a 4 x 4 matrix in place: status 0, or -1 when it is singular
// (then the matrix is left in an undefined state).
void G1INV4(std::span<float, 16> matrix, int32_t& status);
// result = matrix x vector.
void G1MXV4(std::span<const float, 16> matrix, std::span<const float, 4> vector, std::span<float, 4> result);
void G1IDN4(std::span<float, 16> matrix);

namespace detail {
// The four conversions without the public entry, for the kernel's own use.
std::array<float, 3> user_to_window(float x, float y, float z);
// false (error 50 raised) when the modelling matrix cannot be inverted.
bool window_to_user(bool recompute, float wx, float wy, float wz, std::array<float, 3>& user);
std::array<float, 3> window_to_ndc(float wx, float wy, float wz);
std::array<float, 3> ndc_to_window(float u, float v, float w);
}  // namespace detail

}  // namespace gkernel
