// Memory blocks of the computational libraries. A caller knows a block by
// an offset from its own array, BASE(IOFF+1) .. BASE(IOFF+N); on a 64-bit
// machine a raw address difference does not fit the callers' integers, so a
// base here is an owned store that places each block at its own range of
// indices and checks every access against the live blocks. Integer
// addresses (CMALLC, LOCADR, WRDCPY) are handles into one process-wide
// address space of the same kind.

#include <cstring>
#include <map>
#include <string>

#include "base/msg/message.h"
#include "base/util/util.h"
#include "base/util/util_internal.h"
#include "platform/sys/alloc.h"

namespace base {

namespace {

// Indices left unused between two blocks, so that running off the end of
// one block never lands in the next.
constexpr int64_t kGuard = 16;

// No block is larger than this many bytes (1 TiB): a larger request is a
// damaged size, refused before anything is asked of the allocator.
constexpr int64_t kMaxBlockBytes = int64_t{1} << 40;

template <class T>
bool too_large(int64_t n) {
  return n > kMaxBlockBytes / static_cast<int64_t>(sizeof(T));
}

[[noreturn]] void bad_index(std::string_view routine, int64_t index) {
  MSGPUT("MEMORY BLOCK ACCESSED OUTSIDE ITS BOUNDS");
  MSGPUT("INDEX: " + std::to_string(index));
  MSGSYS(routine);
}

}  // namespace

template <class T>
const std::vector<T>* MemoryBase<T>::find(int64_t index, int64_t& start) const {
  auto it = blocks_.lower_bound(index);  // first block with offset >= index
  if (it == blocks_.begin()) return nullptr;
  --it;  // the block with the largest offset below index
  if (index - it->first > static_cast<int64_t>(it->second.size())) return nullptr;
  start = it->first;
  return &it->second;
}

template <class T>
T& MemoryBase<T>::operator()(int64_t index) {
  int64_t start = 0;
  const std::vector<T>* b = find(index, start);
  if (!b) bad_index("MEMORY BLOCK", index);
  return const_cast<std::vector<T>*>(b)->at(static_cast<std::size_t>(index - start - 1));
}

template <class T>
const T& MemoryBase<T>::operator()(int64_t index) const {
  int64_t start = 0;
  const std::vector<T>* b = find(index, start);
  if (!b) bad_index("MEMORY BLOCK", index);
  return b->at(static_cast<std::size_t>(index - start - 1));
}

template <class T>
std::span<T> MemoryBase<T>::block(int64_t ioff) {
  auto it = blocks_.find(ioff);
  if (it == blocks_.end()) return {};
  return std::span<T>(it->second);
}

template <class T>
int64_t MemoryBase<T>::allocate(int64_t n, std::string_view site) {
  if (n <= 0 || too_large<T>(n)) return 0;
  std::vector<T> storage;
  if (!platform::sys::try_resize(storage, static_cast<std::size_t>(n), site)) return 0;
  if (next_ == 0) next_ = kGuard;
  const int64_t ioff = next_;
  next_ += n + kGuard;
  blocks_.emplace(ioff, std::move(storage));
  return ioff;
}

template <class T>
bool MemoryBase<T>::resize(int64_t ioff, int64_t n, int64_t& new_ioff, std::string_view site) {
  auto it = blocks_.find(ioff);
  if (it == blocks_.end() || n <= 0 || too_large<T>(n)) return false;
  const int64_t old_n = static_cast<int64_t>(it->second.size());
  const bool last = ioff + old_n + kGuard == next_;
  if (!platform::sys::try_resize(it->second, static_cast<std::size_t>(n), site)) return false;
  new_ioff = ioff;
  if (n > old_n) {
    if (last) {
      next_ = ioff + n + kGuard;
    } else {
      // The block no longer fits before its neighbour: it moves to a new
      // range; its contents move with it.
      auto node = blocks_.extract(it);
      node.key() = next_;
      new_ioff = next_;
      next_ += n + kGuard;
      blocks_.insert(std::move(node));
    }
  }
  return true;
}

template <class T>
bool MemoryBase<T>::release(int64_t ioff) {
  return blocks_.erase(ioff) > 0;
}

template class MemoryBase<int32_t>;
template class MemoryBase<std::byte>;

void WRDALO(int64_t n, WordBase& base, int64_t& ioff) { ioff = base.allocate(n, "WRDALO"); }

void WRDREA(int64_t n, int32_t /*idummy*/, WordBase& base, int64_t& ioff, int32_t& status) {
  if (n <= 0) {
    if (ioff != 0) base.release(ioff);
    ioff = 0;
    status = 0;
    return;
  }
  if (ioff == 0) {
    const int64_t off = base.allocate(n, "WRDREA");
    if (off == 0) {
      status = 9999;
      return;
    }
    ioff = off;
    status = 0;
    return;
  }
  int64_t moved = ioff;
  // An offset that names no block of this base is refused like a failed
  // allocation: nothing is changed.
  if (!base.resize(ioff, n, moved, "WRDREA")) {
    status = 9999;
    return;
  }
  ioff = moved;
  status = 0;
}

void WRDFRE(WordBase& base, int64_t& ioff) {
  if (ioff != 0) base.release(ioff);
  ioff = 0;
}

void BYTALO(int64_t nbytes, ByteBase& base, int64_t& ioff) { ioff = base.allocate(nbytes, "BYTALO"); }

void BYTFRE(ByteBase& base, int64_t& ioff) {
  if (ioff != 0) base.release(ioff);
  ioff = 0;
}

// ---------------------------------------------------------------------------
// The process-wide address space.

namespace {

int64_t place(std::size_t bytes) {
  auto& s = util_detail::utilityState();
  const int64_t a = s.next_address;
  // Regions start on 8-byte boundaries and keep a guard between them.
  s.next_address += static_cast<int64_t>((bytes + 7) / 8 * 8) + 64;
  return a;
}

}  // namespace

void CMALLC(int64_t nbytes, int64_t& iaddr) {
  iaddr = 0;
  if (nbytes <= 0 || too_large<std::byte>(nbytes)) return;
  util_detail::AddressRegion r;
  if (!platform::sys::try_resize(r.owned, static_cast<std::size_t>(nbytes), "CMALLC")) return;
  r.bytes = static_cast<std::size_t>(nbytes);
  const int64_t a = place(r.bytes);
  util_detail::utilityState().regions.emplace(a, std::move(r));
  iaddr = a;
}

void CFREEM(int64_t& iaddr) {
  auto& s = util_detail::utilityState();
  auto it = s.regions.find(iaddr);
  if (it != s.regions.end() && !it->second.external) s.regions.erase(it);
  iaddr = 0;
}

int64_t LOCADR(std::span<int32_t> x) {
  auto& s = util_detail::utilityState();
  for (auto& [addr, r] : s.regions) {
    if (r.external == x.data()) {
      r.bytes = x.size_bytes();
      return addr;
    }
  }
  util_detail::AddressRegion r;
  r.external = x.data();
  r.bytes = x.size_bytes();
  const int64_t a = place(r.bytes);
  s.regions.emplace(a, std::move(r));
  return a;
}

void LOCREL(std::span<int32_t> x) {
  auto& s = util_detail::utilityState();
  for (auto it = s.regions.begin(); it != s.regions.end(); ++it) {
    if (it->second.external == x.data()) {
      s.regions.erase(it);
      return;
    }
  }
}

void WRDCPY(int64_t iaddr, int64_t index, std::span<int32_t> array, int32_t n, int32_t ipoke) {
  if (n <= 0) return;
  if (static_cast<std::size_t>(n) > array.size()) bad_index("WRDCPY", n);
  const int64_t first = iaddr + 4 * (index - 1);
  const int64_t bytes = 4 * static_cast<int64_t>(n);
  auto& s = util_detail::utilityState();
  auto it = s.regions.upper_bound(first);
  if (it == s.regions.begin()) bad_index("WRDCPY", index);
  --it;
  const int64_t offset = first - it->first;
  util_detail::AddressRegion& r = it->second;
  if (offset < 0 || offset + bytes > static_cast<int64_t>(r.bytes) || offset % 4 != 0)
    bad_index("WRDCPY", index);
  std::byte* mem = r.external ? reinterpret_cast<std::byte*>(r.external) : r.owned.data();
  mem += offset;
  if (ipoke != 0)
    std::memcpy(mem, array.data(), static_cast<std::size_t>(bytes));
  else
    std::memcpy(array.data(), mem, static_cast<std::size_t>(bytes));
}

}  // namespace base
