// Replay of the record placement of a result directory.

#include "fatigue/run/space/space.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace run {

namespace {

constexpr int32_t kPage = 4096;
constexpr std::size_t kMaxPieces = 200;

struct DirectorySpace {
  std::vector<int32_t> pieces;   // free pieces, ascending
  int64_t pageFree = -1;         // words left in the current page
  std::array<int32_t, 8> aux{};  // reset with the pieces
};

struct ResultSpace {
  std::vector<DirectorySpace> dirs;
};

ResultSpace& resultSpace() {
  static ResultSpace r;
  return r;
}

DirectorySpace& directory(int32_t dir) {
  ResultSpace& r = resultSpace();
  if (r.dirs.size() < static_cast<std::size_t>(dir)) r.dirs.resize(static_cast<std::size_t>(dir));
  return r.dirs[static_cast<std::size_t>(dir) - 1];
}

void resetPieces(DirectorySpace& d) {
  d.pieces.clear();
  d.aux.fill(-1);
}

int32_t effectiveLength(int32_t length, int32_t overhead) {
  int64_t l = static_cast<int64_t>(std::max(length, 0)) + std::max(overhead, 0);
  l += l % 2;
  if (l > kPage) l = (l + kPage - 1) / kPage * kPage;
  return static_cast<int32_t>(std::min<int64_t>(l, INT32_MAX - kPage));
}

void placeOne(DirectorySpace& d, int32_t len, int32_t minLen, int32_t fillLimit, int64_t& u) {
  if (d.pageFree >= minLen && !d.pieces.empty()) {
    // A free piece large enough, searched from the largest.
    for (std::size_t i = d.pieces.size(); i-- > 0;) {
      const int32_t b = d.pieces[i];
      if (b - len < 0 || !(b <= kPage || len > kPage)) continue;
      if (b - len < minLen)
        d.pieces.erase(d.pieces.begin() + static_cast<std::ptrdiff_t>(i));
      else
        d.pieces[i] = b - len;
      std::sort(d.pieces.begin(), d.pieces.end());
      if (!d.pieces.empty() && d.pieces.front() < minLen) resetPieces(d);
      return;
    }
  }
  if (d.pageFree < minLen) resetPieces(d);
  int64_t start = u;
  const int64_t offset = start % kPage;
  if (offset != 0 && offset + len > kPage) {
    // The record starts on the next page; the rest of this page may serve
    // a later, shorter record.
    const int32_t rest = static_cast<int32_t>(kPage - offset);
    if (rest >= minLen && rest < len) {
      if (d.pieces.size() < kMaxPieces)
        d.pieces.push_back(rest);
      else if (rest > d.pieces.back())
        d.pieces.back() = rest;
      std::sort(d.pieces.begin(), d.pieces.end());
    }
    start += rest;
  }
  int64_t end = start + len - 1;
  if (len <= kPage) {
    const int64_t left = (end + 1) % kPage == 0 ? 0 : kPage - (end + 1) % kPage;
    if (left > 0 && (left < fillLimit || left < len)) end += left;
  }
  u = end + 1;
  d.pageFree = kPage - u % kPage;
}

}  // namespace

void KDRSPC(int32_t dir, int32_t mode, int32_t length, const int32_t* minPiece, const RecordPlacementLimits& limits,
            int32_t placed, int32_t base, int32_t& exponent, int64_t& u, int64_t& s, int32_t& status) {
  status = 0;
  if (dir < 1) return;
  DirectorySpace& d = directory(dir);
  if (mode == 1) {
    resetPieces(d);
    d.pageFree = kPage - s;
  }
  const int32_t minLen = minPiece ? minPiece[dir - 1] : 0;
  int32_t len = effectiveLength(length, limits.overhead);
  placeOne(d, len, minLen, limits.fillLimit, u);
  s = u;
  // Repetition control: with the count beyond base^exponent the exponent
  // is raised and a record 6 words longer is placed once more.
  const double power = std::pow(static_cast<double>(base), exponent);
  if (exponent != 0 && power >= placed && (base == 0 || placed % base != 1)) return;
  if (exponent == 0 || power < placed) ++exponent;
  len = effectiveLength(length + 6, limits.overhead);
  placeOne(d, len, minLen, limits.fillLimit, u);
  s = u;
}

int32_t resultSpacePieces(int32_t dir, int32_t* out, int32_t capacity) {
  const DirectorySpace& d = directory(dir);
  const int32_t n = std::min<int32_t>(capacity, static_cast<int32_t>(d.pieces.size()));
  std::copy(d.pieces.begin(), d.pieces.begin() + n, out);
  return n;
}

}  // namespace run
