// The superelement transformation of the current results file.

#include <cmath>

#include "fatigue/selection/hotspot/hotspot.h"
#include "base/msg/message.h"
#include "iface/cards/cards.h"
#include "numerics/linalg/linalg.h"

namespace selection {

namespace {

constexpr float kTiny = 1e-10f;

void identity(std::array<float, 16>& m) {
  m.fill(0.0f);
  for (std::size_t i = 0; i < 4; ++i) m[i * 5] = 1.0f;
}

// Reads the card into T and TINV (single precision). READ is false when
// the file has no transformation (identity given).
void read_card(std::array<float, 16>& t, std::array<float, 16>& tinv, bool& read, int32_t& status) {
  status = 0;
  read = false;
  identity(t);
  identity(tinv);
  int32_t count = 0, nref = 0, st = 0;
  std::array<int32_t, 4> ref{};
  iface::GNRC73("RSUPTRAN", count, ref, nref, st);
  if (st == 7331 || st == 7309 || count <= 0) return;
  if (st != 0) {
    status = st;
    return;
  }
  // One key value (the key 1) whatever the number of cards on the file.
  std::array<float, 18> words{};
  const std::array<int32_t, 1> key{1};
  int32_t nwords = 0;
  iface::GRES73("RSUPTRAN", nwords, key, 1, words, 18, st);
  if (st != 0) {
    status = st;
    return;
  }
  read = true;
  transformation_from_card(words, t, tinv, status);
}

}  // namespace

void transformation_from_card(std::span<const float> words, std::array<float, 16>& t, std::array<float, 16>& tinv,
                              int32_t& status) {
  status = 0;
  for (std::size_t k = 0; k < 16; ++k) {
    const float v = k + 2 < words.size() ? words[k + 2] : 0.0f;
    t[k] = std::fabs(v) < kTiny ? 0.0f : v;
  }
  float work[4 * 6];
  int32_t pivot[4];
  numerics::MXSOLV(t.data(), 4, tinv.data(), work, pivot, status);
  if (status != 0) {
    base::MSGPUT("ERROR IN S/R KDCTRN WHEN INVERTING TRANSFORMATION MATRIX");
    base::MSGPUT("ERROR STATUS        : $$$$$$ ");
    base::MSGFIN(status);
    base::MSGUSE(0);
  }
}

void KDCTRN(std::array<double, 16>& t, std::array<double, 16>& tinv, int32_t& status) {
  std::array<float, 16> a{}, b{};
  bool read = false;
  read_card(a, b, read, status);
  if (status != 0) return;
  for (std::size_t k = 0; k < 16; ++k) {
    t[k] = a[k];
    tinv[k] = b[k];
  }
}

void KDCTRN(std::array<float, 16>& t, std::array<float, 16>& tinv, int32_t& status) {
  bool read = false;
  read_card(t, tinv, read, status);
}

}  // namespace selection
