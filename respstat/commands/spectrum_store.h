#pragma once
// What the wave-spectrum creators share: the function store of one
// spectrum, the moments of a point-wise spectrum and the reading of its
// point vectors.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace respstat {

// Writes the function NAME (type, text, the standard axis texts, scale codes
// 1 and 1, PAR) and its values; false when either store fails.
bool storeSpectrum(std::string_view name, std::string_view type, std::string_view text,
                   const std::vector<float>& par, std::span<const float> x, std::span<const float> y);
// Hs and Tz of points sorted by frequency: the densities interpolated onto
// 201 frequencies from the first to the last, integrated by trapezoids.
void pointSpectrumMoments(const std::vector<float>& freq, const std::vector<float>& dens, float& hs, float& tz);
// Reads at most CAPACITY reals of ITEM; a longer vector reads as CAPACITY
// values. False (status 1) when the item cannot be read.
bool readPoints(std::string_view item, int32_t capacity, std::vector<float>& values, int32_t& status);
// No points: NONE and "The wave spectrum is not stored"; columns of unequal
// lengths or more than MOST points refused likewise. False with status 1.
bool checkPointCount(std::size_t nfreq, std::size_t ndens, int32_t most, std::string_view none, int32_t& status);

}  // namespace respstat
