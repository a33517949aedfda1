#include "drawing/pick/pick.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "base/msg/message.h"
#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/hidden/hidden.h"
#include "graphics/kernel/clip/clip.h"
#include "graphics/kernel/core/core.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/protocol/protocol.h"
#include "graphics/kernel/transform/transform.h"
#include "platform/sys/alloc.h"

namespace gdrawing {

using namespace detail;

namespace {

constexpr int32_t kPickSegment = 101;
constexpr int32_t kName = 3999;
constexpr int32_t kLevel1 = kName * kName;  // 15,992,001
constexpr int32_t kInitialSize = 10000;
constexpr std::string_view kPickDisabled = "Pick in graphics window disabled.";

// The kernel's picture buffer of the pick segment. It is allocated zeroed
// by calloc, whose large blocks come as untouched zero pages: a device that
// keeps its segments itself never writes most of it, and the words are not
// cleared one by one.
struct PickBuffer {
  struct Free {
    void operator()(int32_t* p) const { std::free(p); }
  };
  std::unique_ptr<int32_t[], Free> data;
  std::size_t size = 0;
  std::span<int32_t> words() const { return {data.get(), size}; }
  bool empty() const { return size == 0; }
  // A zeroed buffer of N words; false (and none) when there is no memory.
  bool allocate(std::size_t n) {
    data.reset(static_cast<int32_t*>(std::calloc(n, sizeof(int32_t))));
    size = data ? n : 0;
    return size != 0;
  }
  void clear() {
    data.reset();
    size = 0;
  }
};
PickBuffer& pickBuffer() {
  static PickBuffer b;
  return b;
}

void release_buffer() {
  PickBuffer& b = pickBuffer();
  if (b.empty()) return;
  // The kernel takes a buffer back only between pictures: an open one (the
  // display of the next drawing) is ended for it and begun again.
  const int32_t open = gkernel::open_picture();
  if (open != 0) gkernel::ENDPIC();
  gkernel::RLSBUF(b.words());
  if (open != 0) gkernel::BGNPIC(open);
  b.clear();
  objectStore().pick_buffer_held = false;
}

// A pick buffer for N records: max(2000, 50 N) words, halved while the
// allocation fails and the size is above both 10 N and 4000; false when
// none could be had.
bool allocate_buffer(int32_t n) {
  const std::size_t records = static_cast<std::size_t>(std::max(n, 0));
  std::size_t size = std::max<std::size_t>(2000, 50 * records);
  PickBuffer& b = pickBuffer();
  while (platform::sys::alloc_fails("DWBPCK") || !b.allocate(size)) {
    if (size <= 10 * records || size <= 4000) return false;
    size /= 2;
  }
  return true;
}

}  // namespace

void detail::reset_pick_buffer_for_tests() { pickBuffer() = PickBuffer{}; }

std::size_t detail::pick_buffer_words() { return pickBuffer().size; }

std::array<int32_t, 3> detail::pick_names(int32_t id) {
  return {id / kLevel1, (id / kName) % kName + 1, id % kName + 1};
}

int32_t detail::pick_identifier(std::span<const int32_t> path) {
  if (path.empty() || path[0] == 0) return 0;
  const std::span<const int32_t> names = path.subspan(1);
  if (path[0] != kPickSegment) return names.empty() ? 0 : names[0];
  switch (names.size()) {
    case 0: return 0;
    case 1: return names[0] - 1;
    case 2: return names[0] * kName + names[1] - 4000;
    default: return names[0] * kLevel1 + names[1] * kName + names[2] - 4000;
  }
}

void DWSPCK(std::string_view on_off, int32_t& status) {
  ObjectStore& o = objectStore();
  if (o.hidden != 0) {
    base::MSGPUT("Interactive picking in the graphics display");
    base::MSGATX(1, "cannot be used when hidden display is enabled.");
    base::MSGUSE(2);
    status = 1;
    return;
  }
  status = 0;
  if (drawingSettings().hardcopy) return;
  if (trimmed(on_off) == "ON") {
    if (o.pick_mode == 0) release_buffer();
    if (o.capacity == 0) {
      o.polygons_generated = 0;
      if (!allocate_keys(kInitialSize, kInitialSize, "DWSPCK", kPickDisabled)) {
        status = -1;
        return;
      }
      if (displayTable().drawing_type == 3) {
        std::array<float, 6> f{};
        DWWIND("GETframe", f);
        o.depth_origin = f[4];
        o.depth_range = f[5] - f[4];
      }
    }
    o.pick_mode = 1;
    return;
  }
  o.pick_mode = o.pick_mode == 1 ? -1 : 0;
}

void DWBPCK() {
  ObjectStore& o = objectStore();
  if (o.pick_mode == 0) return;
  const int32_t n = static_cast<int32_t>(o.keys.size());
  if (n > 0) {
    sort_keys("Picking may not select closest object.");  // unsorted, drawn in storage order
    PickBuffer& b = pickBuffer();
    bool pickable = b.empty();
    if (pickable && !allocate_buffer(n)) {
      memory_warning(kPickDisabled);
      pickable = false;
    }
    if (pickable) {
      gkernel::ENDPIC();
      gkernel::NITBUF(b.words(), static_cast<int32_t>(std::min<std::size_t>(b.size, INT32_MAX)));
      o.pick_buffer_held = true;
      gkernel::RETAIN(1);
      gkernel::BGNPIC(kPickSegment);
    }
    // Nearest first.
    Record r;
    for (int32_t k = n - 1; k >= 0; --k) {
      o.records.read(static_cast<std::size_t>(o.pointers[static_cast<std::size_t>(k)]), r);
      // Without the pick segment the records are drawn without names, not
      // pickable: DWGHIT would read names in another segment as that
      // segment's, the first name for the identifier.
      if (r.pick <= 0 || !pickable) {
        draw_record(r);
        continue;
      }
      const std::array<int32_t, 3> names = pick_names(r.pick);
      int32_t open = 0;
      for (std::size_t level = 0; level < 3; ++level) {
        if (level == 0 && names[0] <= 0) continue;
        gkernel::BGNNAM(names[level]);
        ++open;
      }
      draw_record(r);
      for (; open > 0; --open) gkernel::ENDNAM();
    }
    if (pickable) {
      gkernel::LPSPIC(kPickSegment, 1);
      gkernel::ENDPIC();
      gkernel::RETAIN(0);
      gkernel::BGNPIC(1);
    }
  }
  free_store();
  o.pick_mode = 0;
}

void DWGHIT(int32_t, int32_t, int32_t mode, int32_t& hit, int32_t& id) {
  hit = 0;
  std::array<int32_t, 4> path{};
  int32_t count = 0;
  gkernel::SMPHIT(3, 4, path, count);
  const int32_t found = pick_identifier(std::span<const int32_t>(path.data(), static_cast<std::size_t>(std::clamp(count, 0, 4))));
  if (mode > 0 && found != 0) {
    hit = 1;
    id = found;
  }
}

void DWGPCK(std::string_view type, float& x, float& y, int32_t& status, int32_t) {
  status = 0;
  gkernel::REQLOC(201, x, y);
  // When no position came (the user cancelled) the wait for input is the
  // last request and its answer is below 1: the caller must not act on the
  // old position.
  const gkernel::DeviceControlBlock& req = gkernel::DEVREQ();
  if ((req.words[0] & 255) == gkernel::kReqWait && req.words[1] < 1) {
    status = -1;
    return;
  }
  const std::string_view t = trimmed(type);
  if (t != "None") {
    base::MSGPUT("Error in DWGPCK : ");
    if (t.empty()) {
      base::MSGPUT("OBJECT type not specified.");
    } else {
      base::MSGPUT("Pick of");
      base::MSGATX(1, t);
      base::MSGATX(1, "not implemented.");
    }
    base::MSGUSE(2);
    return;
  }
  gkernel::BGNPIC(1);
  gkernel::BGNTRN();
  gkernel::IDEN();
  const std::array<std::array<float, 4>, 2> strokes = {{{x - 0.01f, y, x + 0.01f, y}, {x, y - 0.01f, x, y + 0.01f}}};
  for (const auto& s : strokes) {
    const Point a = window_to_user(ndc_to_window(s[0], s[1])), b = window_to_user(ndc_to_window(s[2], s[3]));
    gkernel::LINE3(a[0], a[1], a[2], 0);
    gkernel::LINE3(b[0], b[1], b[2], 1);
  }
  gkernel::ENDTRN();
  gkernel::ENDPIC();
}

}  // namespace gdrawing
