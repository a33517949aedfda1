// Growable lists of integers and of texts: two owned buffers, the view on
// the one in use, growth by doubling.

#include <algorithm>

#include "fatigue/run/sblock/sblock.h"
#include "platform/sys/alloc.h"

namespace run {

namespace {

// Growth allocates a larger buffer beside the one in use, converts the elements into it, frees the
// old one and points the view at the new. Sizes are therefore capacities, and the caller keeps its
// own count of used elements. A view fetched earlier is stale after a successful growth or a
// release and must be fetched again.
std::string padded(const std::string& s, int32_t len) {
  std::string out = s;
  out.resize(static_cast<std::size_t>(std::max(len, 0)), ' ');
  return out;
}

// Growth of either list; `element` turns an old element (or a new one,
// default-constructed) into what the new buffer holds.
template <class T, class List, class Element>
void grow(List& list, int32_t& status, const char* site, Element element) {
  // A view needs exactly one buffer and no view needs none; any other state is refused before
  // anything changes.
  const int allocated = (list.bufA ? 1 : 0) + (list.bufB ? 1 : 0);
  if (list.view) {
    if (allocated != 1) {
      status = kListInconsistent;
      return;
    }
    // The new buffer takes the free place, so capacities 1, 2, 4 lie in A, B, A.
    std::optional<std::vector<T>>& old = list.bufA ? list.bufA : list.bufB;
    std::optional<std::vector<T>>& other = list.bufA ? list.bufB : list.bufA;
    const std::size_t n = list.view->size();
    std::vector<T> fresh;
    // The allocation goes into a local vector, so a failure leaves buffers and view as they were.
    if (!platform::sys::try_resize(fresh, n < 1 ? 0 : 2 * n, site)) {
      status = kListAllocationFailed;
      return;
    }
    for (std::size_t i = 0; i < fresh.size(); ++i) fresh[i] = element(i < n ? (*old)[i] : T());
    other = std::move(fresh);
    // The old buffer may go only now, after its elements were read above.
    old.reset();
    list.view = std::span<T>(*other);
    status = 0;
    return;
  }
  if (allocated != 0) {
    status = kListInconsistent;
    return;
  }
  std::vector<T> first;
  if (!platform::sys::try_resize(first, 1, site)) {
    status = kListAllocationFailed;
    return;
  }
  first[0] = element(T());
  list.bufA = std::move(first);
  list.view = std::span<T>(*list.bufA);
  status = 0;
}

// Works from any state, so it also brings an inconsistent list back to a new one.
template <class List>
int32_t release(List& list) {
  list.bufA.reset();
  list.bufB.reset();
  list.view.reset();
  return 0;
}

}  // namespace

void IntListGrow(IntList& list, int32_t& status) {
  grow<int32_t>(list, status, "IntListGrow", [](int32_t v) { return v; });
}

void TextListGrow(TextList& list, int32_t& status, std::optional<int32_t> len) {
  // Only an untouched list takes the length; with a stray buffer the growth is refused and elemLen
  // must stay.
  if (!list.view && !list.bufA && !list.bufB && len) list.elemLen = *len;
  const int32_t width = list.elemLen;
  grow<std::string>(list, status, "TextListGrow", [width](const std::string& s) { return padded(s, width); });
}

void IntListView(const IntList& list, std::optional<std::span<int32_t>>& view) { view = list.view; }

void TextListView(const TextList& list, std::optional<std::span<std::string>>& view) { view = list.view; }

int32_t IntListSize(const IntList& list) { return list.view ? static_cast<int32_t>(list.view->size()) : 0; }

int32_t TextListSize(const TextList& list) { return list.view ? static_cast<int32_t>(list.view->size()) : 0; }

// Stored texts keep their width until the next growth pads or cuts them to the new length.
void TextListSetLength(TextList& list, int32_t len) { list.elemLen = len; }

int32_t IntListRelease(IntList& list) { return release(list); }

int32_t TextListRelease(TextList& list) { return release(list); }

}  // namespace run
