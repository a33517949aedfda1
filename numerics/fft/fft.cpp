// Multidimensional fast Fourier transform of complex or real data (Brenner's
// method: bit reversal with the 1/sqrt(N) scaling, one radix-2 pass when log2
// of the length is odd, then radix-4 passes whose twiddle factors come from a
// trigonometric recurrence renormalised by 1.5 - 0.5 |w|^2 at every step; real
// data go through a transform of half the length and a conversion between the
// two forms).

#include "numerics/fft/fft.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "base/msg/message.h"

namespace numerics {
namespace {

constexpr int32_t kMessageSeverity = 2;

// An integer right-adjusted in `width` columns, all "*" when it does not fit.
std::string integerField(int64_t value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

void reportLine(const std::string& line) {
  base::MSGPUT(line);
  base::MSGUSE(kMessageSeverity);
}

bool isPowerOfTwo(int64_t n) { return n > 0 && (n & (n - 1)) == 0; }

int log2Of(int64_t n) {
  int k = 0;
  while ((int64_t{1} << k) < n) ++k;
  return k;
}

// Powers w^j of w = exp(i theta), j = 0, 1, 2, ..., by the recurrence
// w^(j+1) = w^j w, each step renormalised to unit modulus. Double precision
// keeps the single-precision data free of the recurrence's drift.
class TwiddleRecurrence {
 public:
  explicit TwiddleRecurrence(double theta) : cr_(std::cos(theta)), ci_(std::sin(theta)) {}
  double re() const { return wr_; }
  double im() const { return wi_; }
  void next() {
    const double r = wr_ * cr_ - wi_ * ci_;
    const double i = wr_ * ci_ + wi_ * cr_;
    const double f = 1.5 - 0.5 * (r * r + i * i);
    wr_ = r * f;
    wi_ = i * f;
  }

 private:
  double cr_, ci_;
  double wr_ = 1.0, wi_ = 0.0;
};

// One dimension of the data: `n` points, each a run of `inner` contiguous
// complex values, in `outer` lines that begin `outer_stride` complex values
// apart. All counts in complex values.
struct Axis {
  int64_t n;
  int64_t inner;
  int64_t outer;
  int64_t outer_stride;
};

// Bits of a byte in reverse order.
constexpr std::array<uint8_t, 256> kReversedByte = [] {
  std::array<uint8_t, 256> t{};
  for (int i = 0; i < 256; ++i) {
    int r = 0;
    for (int b = 0; b < 8; ++b)
      if (i & (1 << b)) r |= 1 << (7 - b);
    t[static_cast<std::size_t>(i)] = static_cast<uint8_t>(r);
  }
  return t;
}();

// The lowest `bits` bits of i in reverse order.
inline uint64_t reversedIndex(uint64_t i, int bits) {
  const uint64_t r = (uint64_t{kReversedByte[i & 255]} << 24) | (uint64_t{kReversedByte[(i >> 8) & 255]} << 16) |
                     (uint64_t{kReversedByte[(i >> 16) & 255]} << 8) | uint64_t{kReversedByte[(i >> 24) & 255]};
  return r >> (32 - bits);
}

// EFFBRV: bit-reversal permutation of the points of every line, scaling
// every complex value exactly once by `scale`.
void EFFBRV(float* data, const Axis& ax, float scale) {
  const int64_t run = 2 * ax.inner;  // reals per point
  const int bits = log2Of(ax.n);
  for (int64_t o = 0; o < ax.outer; ++o) {
    float* line = data + 2 * o * ax.outer_stride;
    for (int64_t i = 0; i < ax.n; ++i) {
      const int64_t j = bits == 0 ? 0 : static_cast<int64_t>(reversedIndex(static_cast<uint64_t>(i), bits));
      if (i > j) continue;
      float* a = line + i * run;
      float* b = line + j * run;
      if (run == 2) {
        const float ar = a[0], ai = a[1];
        a[0] = b[0] * scale;
        a[1] = b[1] * scale;
        if (i < j) {
          b[0] = ar * scale;
          b[1] = ai * scale;
        }
      } else if (i < j) {
        for (int64_t k = 0; k < run; ++k) {
          const float t = a[k];
          a[k] = b[k] * scale;
          b[k] = t * scale;
        }
      } else {
        for (int64_t k = 0; k < run; ++k) a[k] *= scale;
      }
    }
  }
}

// Radix-2 pass combining neighbouring points (twiddle 1).
void radix2Pass(float* data, const Axis& ax) {
  const int64_t run = 2 * ax.inner;
  for (int64_t o = 0; o < ax.outer; ++o) {
    float* line = data + 2 * o * ax.outer_stride;
    for (int64_t b = 0; b < ax.n; b += 2) {
      float* p = line + b * run;
      float* q = p + run;
      for (int64_t k = 0; k < run; ++k) {
        const float u = p[k], v = q[k];
        p[k] = u + v;
        q[k] = u - v;
      }
    }
  }
}

// The radix-4 butterfly of four points of a block (sub-transforms in the
// binary bit-reversed order 0, 2, 1, 3), with twiddles w1 = W^j, w2 = W^2j,
// w3 = W^3j and the sign s of the exponent.
template <int S>
inline void butterfly4(float* p0, float* p1, float* p2, float* p3, float w1r, float w1i, float w2r, float w2i,
                       float w3r, float w3i) {
  const float a0r = p0[0], a0i = p0[1];
  const float a1r = w2r * p1[0] - w2i * p1[1], a1i = w2r * p1[1] + w2i * p1[0];
  const float a2r = w1r * p2[0] - w1i * p2[1], a2i = w1r * p2[1] + w1i * p2[0];
  const float a3r = w3r * p3[0] - w3i * p3[1], a3i = w3r * p3[1] + w3i * p3[0];
  const float t0r = a0r + a1r, t0i = a0i + a1i;
  const float t1r = a0r - a1r, t1i = a0i - a1i;
  const float t2r = a2r + a3r, t2i = a2i + a3i;
  // s i (a2 - a3)
  const float u3r = S > 0 ? a3i - a2i : a2i - a3i;
  const float u3i = S > 0 ? a2r - a3r : a3r - a2r;
  p0[0] = t0r + t2r;
  p0[1] = t0i + t2i;
  p2[0] = t0r - t2r;
  p2[1] = t0i - t2i;
  p1[0] = t1r + u3r;
  p1[1] = t1i + u3i;
  p3[0] = t1r - u3r;
  p3[1] = t1i - u3i;
}

// Four complex values at a time, as (re, im) vectors of four floats.
typedef float V4 __attribute__((vector_size(16)));

inline V4 load4(const float* p) {
  V4 v;
  __builtin_memcpy(&v, p, sizeof v);
  return v;
}
inline void store4(float* p, V4 v) { __builtin_memcpy(p, &v, sizeof v); }
inline void loadComplex4(const float* p, V4& re, V4& im) {
  const V4 a = load4(p), b = load4(p + 4);
  re = __builtin_shufflevector(a, b, 0, 2, 4, 6);
  im = __builtin_shufflevector(a, b, 1, 3, 5, 7);
}
inline void storeComplex4(float* p, V4 re, V4 im) {
  store4(p, __builtin_shufflevector(re, im, 0, 4, 1, 5));
  store4(p + 4, __builtin_shufflevector(re, im, 2, 6, 3, 7));
}

// butterfly4 on four complex values in each of x0 .. x3, in registers.
template <int S>
inline void butterflyCore(V4& x0r, V4& x0i, V4& x1r, V4& x1i, V4& x2r, V4& x2i, V4& x3r, V4& x3i, V4 w1r, V4 w1i,
                          V4 w2r, V4 w2i, V4 w3r, V4 w3i) {
  const V4 a1r = w2r * x1r - w2i * x1i, a1i = w2r * x1i + w2i * x1r;
  const V4 a2r = w1r * x2r - w1i * x2i, a2i = w1r * x2i + w1i * x2r;
  const V4 a3r = w3r * x3r - w3i * x3i, a3i = w3r * x3i + w3i * x3r;
  const V4 t0r = x0r + a1r, t0i = x0i + a1i;
  const V4 t1r = x0r - a1r, t1i = x0i - a1i;
  const V4 t2r = a2r + a3r, t2i = a2i + a3i;
  const V4 u3r = S > 0 ? a3i - a2i : a2i - a3i;
  const V4 u3i = S > 0 ? a2r - a3r : a3r - a2r;
  x0r = t0r + t2r;
  x0i = t0i + t2i;
  x2r = t0r - t2r;
  x2i = t0i - t2i;
  x1r = t1r + u3r;
  x1i = t1i + u3i;
  x3r = t1r - u3r;
  x3i = t1i - u3i;
}

// butterfly4 on four neighbouring complex values at each of the four points.
template <int S>
inline void butterfly4x4(float* p0, float* p1, float* p2, float* p3, V4 w1r, V4 w1i, V4 w2r, V4 w2i, V4 w3r,
                         V4 w3i) {
  V4 x0r, x0i, x1r, x1i, x2r, x2i, x3r, x3i;
  loadComplex4(p0, x0r, x0i);
  loadComplex4(p1, x1r, x1i);
  loadComplex4(p2, x2r, x2i);
  loadComplex4(p3, x3r, x3i);
  butterflyCore<S>(x0r, x0i, x1r, x1i, x2r, x2i, x3r, x3i, w1r, w1i, w2r, w2i, w3r, w3i);
  storeComplex4(p0, x0r, x0i);
  storeComplex4(p1, x1r, x1i);
  storeComplex4(p2, x2r, x2i);
  storeComplex4(p3, x3r, x3i);
}

// Two complex values at p and two at q as one vector of four.
inline void loadPairs(const float* p, const float* q, V4& re, V4& im) {
  const V4 a = load4(p), b = load4(q);
  re = __builtin_shufflevector(a, b, 0, 2, 4, 6);
  im = __builtin_shufflevector(a, b, 1, 3, 5, 7);
}
inline void storePairs(float* p, float* q, V4 re, V4 im) {
  store4(p, __builtin_shufflevector(re, im, 0, 4, 1, 5));
  store4(q, __builtin_shufflevector(re, im, 2, 6, 3, 7));
}

// The pass with m = 2 on contiguous points: two blocks of eight complex
// values at a time, each point two values wide.
template <int S>
void butterfly4x4Pairs(float* p, V4 w1r, V4 w1i, V4 w2r, V4 w2i, V4 w3r, V4 w3i) {
  float* q = p + 16;  // the next block
  V4 x0r, x0i, x1r, x1i, x2r, x2i, x3r, x3i;
  loadPairs(p, q, x0r, x0i);
  loadPairs(p + 4, q + 4, x1r, x1i);
  loadPairs(p + 8, q + 8, x2r, x2i);
  loadPairs(p + 12, q + 12, x3r, x3i);
  butterflyCore<S>(x0r, x0i, x1r, x1i, x2r, x2i, x3r, x3i, w1r, w1i, w2r, w2i, w3r, w3i);
  storePairs(p, q, x0r, x0i);
  storePairs(p + 4, q + 4, x1r, x1i);
  storePairs(p + 8, q + 8, x2r, x2i);
  storePairs(p + 12, q + 12, x3r, x3i);
}

inline V4 broadcast(float x) { return V4{x, x, x, x}; }

// Radix-4 pass that combines four transforms of length m into one of 4m.
template <int S>
void radix4Pass(float* data, const Axis& ax, int64_t m) {
  const int32_t isign = S;
  const int64_t run = 2 * ax.inner;
  const int64_t block = 4 * m;
  TwiddleRecurrence w(isign * 2.0 * std::numbers::pi / static_cast<double>(block));

  if (m == 1) {
    for (int64_t o = 0; o < ax.outer; ++o) {
      float* line = data + 2 * o * ax.outer_stride;
      for (int64_t b = 0; b < ax.n; b += 4) {
        float* p = line + b * run;
        int64_t k = 0;
        const V4 one = broadcast(1.0f), zero = broadcast(0.0f);
        for (; k + 8 <= run; k += 8)
          butterfly4x4<S>(p + k, p + run + k, p + 2 * run + k, p + 3 * run + k, one, zero, one, zero, one, zero);
        for (; k < run; k += 2)
          butterfly4<S>(p + k, p + run + k, p + 2 * run + k, p + 3 * run + k, 1, 0, 1, 0, 1, 0);
      }
    }
    return;
  }

  // Twiddles of a chunk of j in single precision, then every block of every
  // line for that chunk.
  constexpr int64_t kChunk = 64;
  alignas(16) float tw[6][kChunk];
  for (int64_t j0 = 0; j0 < m; j0 += kChunk) {
    const int64_t nj = std::min(kChunk, m - j0);
    for (int64_t q = 0; q < nj; ++q) {
      const double w1r = w.re(), w1i = w.im();
      const double w2r = w1r * w1r - w1i * w1i, w2i = 2.0 * w1r * w1i;
      const double w3r = w1r * w2r - w1i * w2i, w3i = w1r * w2i + w1i * w2r;
      tw[0][q] = static_cast<float>(w1r);
      tw[1][q] = static_cast<float>(w1i);
      tw[2][q] = static_cast<float>(w2r);
      tw[3][q] = static_cast<float>(w2i);
      tw[4][q] = static_cast<float>(w3r);
      tw[5][q] = static_cast<float>(w3i);
      w.next();
    }
    const int64_t step = m * run;
    for (int64_t o = 0; o < ax.outer; ++o) {
      float* line = data + 2 * o * ax.outer_stride;
      int64_t b = 0;
      if (run == 2 && m == 2) {
        const V4 v1r{tw[0][0], tw[0][1], tw[0][0], tw[0][1]}, v1i{tw[1][0], tw[1][1], tw[1][0], tw[1][1]};
        const V4 v2r{tw[2][0], tw[2][1], tw[2][0], tw[2][1]}, v2i{tw[3][0], tw[3][1], tw[3][0], tw[3][1]};
        const V4 v3r{tw[4][0], tw[4][1], tw[4][0], tw[4][1]}, v3i{tw[5][0], tw[5][1], tw[5][0], tw[5][1]};
        for (; b + 2 * block <= ax.n; b += 2 * block) butterfly4x4Pairs<S>(line + b * run, v1r, v1i, v2r, v2i, v3r, v3i);
      }
      for (; b < ax.n; b += block) {
        float* base = line + (b + j0) * run;
        if (run == 2) {
          // Neighbouring j share nothing but their layout: four at a time.
          int64_t q = 0;
          for (; q + 4 <= nj; q += 4) {
            float* p = base + 2 * q;
            butterfly4x4<S>(p, p + step, p + 2 * step, p + 3 * step, load4(tw[0] + q), load4(tw[1] + q),
                            load4(tw[2] + q), load4(tw[3] + q), load4(tw[4] + q), load4(tw[5] + q));
          }
          for (; q < nj; ++q) {
            float* p = base + 2 * q;
            butterfly4<S>(p, p + step, p + 2 * step, p + 3 * step, tw[0][q], tw[1][q], tw[2][q], tw[3][q], tw[4][q],
                          tw[5][q]);
          }
        } else {
          for (int64_t q = 0; q < nj; ++q) {
            float* p = base + q * run;
            const V4 v1r = broadcast(tw[0][q]), v1i = broadcast(tw[1][q]), v2r = broadcast(tw[2][q]),
                     v2i = broadcast(tw[3][q]), v3r = broadcast(tw[4][q]), v3i = broadcast(tw[5][q]);
            int64_t k = 0;
            for (; k + 8 <= run; k += 8)
              butterfly4x4<S>(p + k, p + step + k, p + 2 * step + k, p + 3 * step + k, v1r, v1i, v2r, v2i, v3r, v3i);
            for (; k < run; k += 2)
              butterfly4<S>(p + k, p + step + k, p + 2 * step + k, p + 3 * step + k, tw[0][q], tw[1][q], tw[2][q],
                            tw[3][q], tw[4][q], tw[5][q]);
          }
        }
      }
    }
  }
}

// EFFRAD: the butterfly passes of one axis after the bit reversal: one
// radix-2 pass when log2 of the length is odd, then radix-4 passes.
void EFFRAD(float* data, const Axis& ax, int32_t isign) {
  int64_t m = 1;
  if (log2Of(ax.n) % 2 == 1) {
    radix2Pass(data, ax);
    m = 2;
  }
  for (; m < ax.n; m *= 4) {
    if (isign > 0)
      radix4Pass<1>(data, ax, m);
    else
      radix4Pass<-1>(data, ax, m);
  }
}

// Complex transform along one axis, scaled by `scale`.
void transformAxis(float* data, const Axis& ax, int32_t isign, float scale) {
  EFFBRV(data, ax, scale);
  EFFRAD(data, ax, isign);
}

float scaleOf(int64_t n) { return static_cast<float>(1.0 / std::sqrt(static_cast<double>(n))); }

// Conversion after the half-length transform of every line of a real array:
// line holds Z_0 .. Z_(M-1) and room for one more value; on return X_0 .. X_M,
// X_k = E_k + w^k O_k with E_k = (Z_k + conj Z_(M-k)) / 2,
// O_k = (Z_k - conj Z_(M-k)) / 2i, w = exp(isign 2 pi i / 2M).
void realForward(float* data, int64_t m, int64_t lines, int32_t isign) {
  const int64_t stride = 2 * (m + 1);
  for (int64_t l = 0; l < lines; ++l) {
    float* z = data + l * stride;
    TwiddleRecurrence w(isign * std::numbers::pi / static_cast<double>(m));
    const float r0 = z[0], i0 = z[1];
    z[0] = r0 + i0;
    z[1] = 0.0f;
    z[2 * m] = r0 - i0;
    z[2 * m + 1] = 0.0f;
    w.next();
    for (int64_t k = 1; 2 * k <= m; ++k) {
      float* a = z + 2 * k;
      float* b = z + 2 * (m - k);
      const double ar = a[0], ai = a[1], br = b[0], bi = b[1];
      const double er = 0.5 * (ar + br), ei = 0.5 * (ai - bi);
      // (Z_k - conj Z_(M-k)) / 2i
      const double orr = 0.5 * (ai + bi), oi = -0.5 * (ar - br);
      const double wr = w.re(), wi = w.im();
      const double pr = wr * orr - wi * oi, pi = wr * oi + wi * orr;
      a[0] = static_cast<float>(er + pr);
      a[1] = static_cast<float>(ei + pi);
      if (b != a) {
        b[0] = static_cast<float>(er - pr);
        b[1] = static_cast<float>(-(ei - pi));
      }
      w.next();
    }
  }
}

// Index of the line mirrored in every dimension after the first
// (k -> (N - k) mod N per dimension).
int64_t mirroredLine(int64_t line, const int32_t* n, int32_t ndim) {
  int64_t result = 0, weight = 1;
  for (int32_t d = 1; d < ndim; ++d) {
    const int64_t nd = n[d];
    const int64_t k = line % nd;
    line /= nd;
    result += ((nd - k) % nd) * weight;
    weight *= nd;
  }
  return result;
}

// Conversion before the half-length inverse transform: from the half spectrum
// X(k, L), k = 0 .. M, of a real array to the transform of the packed array,
// Z'(k, L) = A + i w^k B with A = X(k, L) + conj X(M-k, L'),
// B = X(k, L) - conj X(M-k, L'), L' the mirrored line. The lines k = 0 and
// k = M enter by their Hermitian parts (X(0, L) + conj X(0, L')) / 2, so that
// in one dimension their imaginary parts are not used.
void realInverse(float* data, const int32_t* n, int32_t ndim, int64_t m, int64_t lines, int32_t isign) {
  const int64_t stride = 2 * (m + 1);
  auto at = [&](int64_t k, int64_t l) { return data + l * stride + 2 * k; };
  const double theta = isign * std::numbers::pi / static_cast<double>(m);
  for (int64_t l = 0; l < lines; ++l) {
    const int64_t lm = mirroredLine(l, n, ndim);
    // k = 0 and k = M, with the mirrored line, once per pair of lines.
    if (l <= lm) {
      float* x0 = at(0, l);
      float* x0m = at(0, lm);
      float* xm = at(m, l);
      float* xmm = at(m, lm);
      const double h0r = 0.5 * (x0[0] + x0m[0]), h0i = 0.5 * (x0[1] - x0m[1]);    // H0(l)
      const double hmr = 0.5 * (xm[0] + xmm[0]), hmi = 0.5 * (xm[1] - xmm[1]);    // HM(l)
      // H0(lm) = conj H0(l), HM(lm) = conj HM(l).
      auto packed = [](double ar_, double ai_, double br_, double bi_, float* out) {
        // A + i B
        out[0] = static_cast<float>(ar_ - bi_);
        out[1] = static_cast<float>(ai_ + br_);
      };
      // Line l: A = H0(l) + conj HM(lm) = H0(l) + HM(l); B = H0(l) - HM(l).
      packed(h0r + hmr, h0i + hmi, h0r - hmr, h0i - hmi, x0);
      if (lm != l) {
        // Line lm: A = conj H0(l) + conj HM(l); B = conj H0(l) - conj HM(l).
        packed(h0r + hmr, -(h0i + hmi), h0r - hmr, -(h0i - hmi), x0m);
      }
    }
    TwiddleRecurrence w(theta);
    w.next();
    for (int64_t k = 1; 2 * k <= m; ++k) {
      if (2 * k == m && l > lm) break;
      float* a = at(k, l);
      float* b = at(m - k, lm);
      const double ar = a[0], ai = a[1], br = b[0], bi = b[1];
      const double sr = ar + br, si = ai - bi;  // A
      const double dr = ar - br, di = ai + bi;  // B
      const double wr = w.re(), wi = w.im();
      const double pr = wr * dr - wi * di, pi = wr * di + wi * dr;  // w^k B
      // Z'(k, l) = A + i w^k B; Z'(M-k, lm) = conj(A - i w^k B).
      a[0] = static_cast<float>(sr - pi);
      a[1] = static_cast<float>(si + pr);
      if (b != a) {
        b[0] = static_cast<float>(sr + pi);
        b[1] = static_cast<float>(-(si - pr));
      }
      w.next();
    }
  }
}

}  // namespace

void FOUR2(float* data, const int32_t* n, int32_t ndim, int32_t isign, int32_t iform) {
  if (ndim < 1 || (isign != 1 && isign != -1) || iform < -1 || iform > 1) {
    reportLine("ERROR IN FOUR2.  EITHER NDIM =" + integerField(ndim, 10) + " OR ISIGN =" + integerField(isign, 10) +
               " OR IFORM =" + integerField(iform, 10) + " HAS AN ILLEGAL VALUE.");
    return;
  }
  int64_t ntot = 1;
  for (int32_t d = 0; d < ndim; ++d) {
    if (!isPowerOfTwo(n[d])) {
      reportLine("ERROR IN FOUR2.  N(" + integerField(d + 1, 2) + ") = " + integerField(n[d], 10) +
                 " IS NOT A POWER OF TWO.");
      return;
    }
    ntot *= n[d];
  }
  if (iform == 1) {
    int64_t inner = 1;
    for (int32_t d = 0; d < ndim; ++d) {
      const int64_t nd = n[d];
      const int64_t outer = ntot / (inner * nd);
      transformAxis(data, Axis{nd, inner, outer, nd * inner}, isign, scaleOf(nd));
      inner *= nd;
    }
    return;
  }
  if (n[0] < 2) {
    reportLine("ERROR IN FOUR2.  N( 1) = " + integerField(n[0], 10) + " IS TOO SHORT FOR REAL DATA.");
    return;
  }
  // Real data: lines of the first index hold M + 1 complex values, M = N(1)/2.
  const int64_t m = n[0] / 2;
  const int64_t lines = ntot / n[0];
  const Axis first{m, 1, lines, m + 1};
  auto otherAxis = [&](int32_t d) {
    int64_t inner = m + 1;
    for (int32_t e = 1; e < d; ++e) inner *= n[e];
    const int64_t nd = n[d];
    return Axis{nd, inner, (m + 1) * lines / (inner * nd), nd * inner};
  };
  if (iform == 0) {
    transformAxis(data, first, isign, scaleOf(n[0]));
    realForward(data, m, lines, isign);
    for (int32_t d = 1; d < ndim; ++d) transformAxis(data, otherAxis(d), isign, scaleOf(n[d]));
  } else {
    realInverse(data, n, ndim, m, lines, isign);
    for (int32_t d = ndim - 1; d >= 1; --d) transformAxis(data, otherAxis(d), isign, scaleOf(n[d]));
    transformAxis(data, first, isign, scaleOf(n[0]));
  }
}

void EFRFFT(float* data, int32_t n, int32_t flag) {
  if (flag == 1)
    FOUR2(data, &n, 1, -1, 0);
  else
    FOUR2(data, &n, 1, +1, -1);
}

}  // namespace numerics
