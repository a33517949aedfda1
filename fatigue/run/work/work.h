#pragma once
// The check work arrays: the one set of allocated arrays in which a fatigue
// check keeps its per-run and per-point intermediate results, in eight
// groups. Each group has its allocator (KDALL1..KDALL8), which keeps the
// sizes it last allocated with and reallocates only when a size it depends
// on has changed. Arrays keep their extents and lower bounds (0:n or 1:n);
// the first index varies fastest.

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/sys/alloc.h"

namespace run {

// An allocatable array of up to four dimensions with a lower bound per
// dimension. Unallocated until allocate(); an extent of 0 or less gives an
// empty dimension.
template <class T>
class WorkArray {
 public:
  struct Dim {
    int32_t lo;
    int32_t hi;
  };
  // Frees the array and allocates it with the given bounds; false (and the
  // array left unallocated) when the allocation at `site` fails.
  bool allocate(const std::vector<Dim>& dims, std::string_view site) {
    release();
    rank_ = 0;
    std::size_t total = 1;
    for (const Dim& d : dims) {
      lo_[rank_] = d.lo;
      ext_[rank_] = d.hi >= d.lo ? d.hi - d.lo + 1 : 0;
      total *= static_cast<std::size_t>(ext_[rank_]);
      ++rank_;
    }
    if (!platform::sys::try_resize(data_, total, site)) {
      data_ = std::vector<T>();
      return false;
    }
    allocated_ = true;
    return true;
  }
  void release() {
    data_ = std::vector<T>();
    allocated_ = false;
  }
  bool allocated() const { return allocated_; }
  int32_t lo(int d) const { return lo_[d]; }
  int32_t hi(int d) const { return lo_[d] + ext_[d] - 1; }
  int32_t extent(int d) const { return ext_[d]; }
  std::size_t size() const { return data_.size(); }
  T* data() { return data_.data(); }
  const T* data() const { return data_.data(); }
  void fill(T v) { std::fill(data_.begin(), data_.end(), v); }
  // Exchanges the values with those of O, allocated alike (else O gets a
  // copy of as many as both hold).
  void swapValues(WorkArray& o) {
    assert(data_.size() == o.data_.size());
    if (data_.size() == o.data_.size()) data_.swap(o.data_);
    else std::copy_n(data_.begin(), std::min(data_.size(), o.data_.size()), o.data_.begin());
  }

  T& operator()(int32_t i) { return data_[at(i)]; }
  T& operator()(int32_t i, int32_t j) { return data_[at(i, j)]; }
  T& operator()(int32_t i, int32_t j, int32_t k) { return data_[at(i, j, k)]; }
  T& operator()(int32_t i, int32_t j, int32_t k, int32_t l) { return data_[at(i, j, k, l)]; }
  const T& operator()(int32_t i) const { return data_[at(i)]; }
  const T& operator()(int32_t i, int32_t j) const { return data_[at(i, j)]; }
  const T& operator()(int32_t i, int32_t j, int32_t k) const { return data_[at(i, j, k)]; }
  const T& operator()(int32_t i, int32_t j, int32_t k, int32_t l) const { return data_[at(i, j, k, l)]; }
  // Pointer to the element (i, j, ...) and the contiguous run after it.
  T* ptr(int32_t i, int32_t j = INT32_MIN, int32_t k = INT32_MIN, int32_t l = INT32_MIN) {
    std::size_t o = off(0, i);
    std::size_t s = static_cast<std::size_t>(ext_[0]);
    if (j != INT32_MIN) { o += s * off(1, j); s *= static_cast<std::size_t>(ext_[1]); }
    if (k != INT32_MIN) { o += s * off(2, k); s *= static_cast<std::size_t>(ext_[2]); }
    if (l != INT32_MIN) { o += s * off(3, l); }
    assert(o <= data_.size());
    return data_.data() + o;
  }

 private:
  std::size_t off(int d, int32_t i) const {
    assert(d < rank_ && i >= lo_[d] && i - lo_[d] < ext_[d]);
    return static_cast<std::size_t>(i - lo_[d]);
  }
  std::size_t at(int32_t i) const { return off(0, i); }
  std::size_t at(int32_t i, int32_t j) const {
    return off(0, i) + static_cast<std::size_t>(ext_[0]) * off(1, j);
  }
  std::size_t at(int32_t i, int32_t j, int32_t k) const {
    return off(0, i) + static_cast<std::size_t>(ext_[0]) * (off(1, j) + static_cast<std::size_t>(ext_[1]) * off(2, k));
  }
  std::size_t at(int32_t i, int32_t j, int32_t k, int32_t l) const {
    return off(0, i) + static_cast<std::size_t>(ext_[0]) *
                           (off(1, j) + static_cast<std::size_t>(ext_[1]) *
                                            (off(2, k) + static_cast<std::size_t>(ext_[2]) * off(3, l)));
  }
  std::vector<T> data_;
  std::array<int32_t, 4> lo_{};
  std::array<int32_t, 4> ext_{};
  int rank_ = 0;
  bool allocated_ = false;
};

using RealArray = WorkArray<float>;
using DoubleArray = WorkArray<double>;
using IntArray = WorkArray<int32_t>;

// The sizes an allocator last allocated with (main size first).
struct SizeRecord {
  std::vector<int32_t> sizes;
};

// The allocation units: the sub-groups of groups 1 and 2 and groups 3 to 8.
enum WorkGroup { kGroup1A, kGroup1B, kGroup1C, kGroup1D, kGroup2A, kGroup2B, kGroup3, kGroup4, kGroup5,
                 kGroup6, kGroup7, kGroup8 };

struct CheckWorkArrays {
  // Sizes set by the callers.
  int32_t npnt = 1;  // result points of the current check point
  int32_t npos = 1;  // read-out positions per check point (KDALL1)

  // Group 1: run arrays.
  RealArray ExcValue, ExcLevel, ExcCount, ExcCountDir;             // 1A
  RealArray PosBuffer;                                             // 1B
  RealArray SpecFine, SpecMoments, HotStressA, HotStressB;         // 1C
  RealArray AltFine, RespFrq, RespFine;                            // 1D
  DoubleArray InterpX, InterpCoef;                                 // 1D
  // Group 2: the current check point.
  RealArray TfP1, TfP2, TfP3, TfP1max;                             // 2A
  IntArray SmxIndex;
  RealArray SmxAmp;
  IntArray SmxIndexLt;
  RealArray WeibullPar, StaticLt;
  RealArray MomM0, MomM1, MomM2, MomM4, LtM0, LtM2;                // 2B
  // Group 4: damages and cycle counts of the current check point.
  RealArray DamTotal, CycTotal, DamDir, CycDir, DamSea, CycSea;
  // Group 5: per long-term stress component.
  RealArray LtsM0, LtsM2, LtsTransfer, LtsStatic;
  IntArray LtsSmxIndex;
  RealArray LtsSmxAmp;
  // Group 6: hotspot transfer functions.
  RealArray HotTransfer, HotLtsTransfer;
  // Group 7: long-term print.
  RealArray LtpPoint;
  std::array<RealArray, 7> LtpDir;    // LtpDir1..LtpDir7
  std::array<RealArray, 10> LtpLev;   // LtpLev1..LtpLev10
  // Group 8: VTF long-term results.
  std::array<RealArray, 11> VtfPar;   // VtfPar1..VtfPar11
  // Time-history check (FTGTIM): per step and direction the result-case
  // numbers, the time instants and a work array; the direction angles.
  IntArray ThResult;
  RealArray ThTime, ThWork, ThAngle;

  // Records of the allocators, indexed by WorkGroup.
  std::array<SizeRecord, 12> records;
  // How many times each (sub-)group allocated its arrays, indexed by WorkGroup.
  std::array<int32_t, 12> allocations{};
};

// The run's work arrays, or on a thread inside a WorkArraysInUse the set
// it names.
CheckWorkArrays& checkWorkArrays();

// For its lifetime, checkWorkArrays() on this thread gives W (a set of a
// thread that checks points beside the run's own thread).
class WorkArraysInUse {
 public:
  explicit WorkArraysInUse(CheckWorkArrays& w);
  ~WorkArraysInUse();
  WorkArraysInUse(const WorkArraysInUse&) = delete;
  WorkArraysInUse& operator=(const WorkArraysInUse&) = delete;

 private:
  CheckWorkArrays* outer_;
};

// Copies between two sets allocated alike (the same allocations): the
// inputs of a point's check that the reading of its stresses leaves (the
// point count, TfP1max, LtsTransfer, LtsStatic), and what the check of a
// point gives (moments, largest amplitudes, damages and cycles, Weibull
// parameters, the long-term components' moments and amplitudes, the last
// response spectrum).
void copyPointInputs(const CheckWorkArrays& from, CheckWorkArrays& to);
// The results of a point exchanged, not copied: TO gets FROM's, FROM what
// TO held (a set whose results the next check writes anew).
void swapPointResults(CheckWorkArrays& from, CheckWorkArrays& to);
// For a set not allocated alike: the inputs of a point's check (as
// copyPointInputs has them) copied with their shapes, and, apart, all the
// rest: TO made FROM but for those inputs, which TO keeps.
void takePointInputs(const CheckWorkArrays& from, CheckWorkArrays& to);
void copyAllButPointInputs(const CheckWorkArrays& from, CheckWorkArrays& to);

// The allocators. status 0 done, -6 allocation failed (after the message
// "/KDALLn/ ERROR IN MEMORY ALLOCATION").
void KDALL1(int32_t nexc, int32_t& status);
void KDALL2(int32_t& status);
void KDALL3(int32_t nexc, int32_t& status);
void KDALL4(int32_t& status);
void KDALL5(int32_t nlts, int32_t& status);
void KDALL6(int32_t nlts, int32_t& status);
void KDALL7(int32_t n, int32_t& status);
void KDALL8(int32_t nelem, int32_t& status);

}  // namespace run
