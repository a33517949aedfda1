#pragma once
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

// The 42 application states of the hotspot dialog ("Hot-", "1t2-", "3t2-"
// joined to "NoKeldarEle", "Quadri", "Triang", "Tetra" and the ten type
// names, 18 characters each), with the first entry equal to each non-blank
// name of CURRENT blanked.
std::vector<std::string> KDHSTA(std::span<const std::string> current);

}  // namespace selection
