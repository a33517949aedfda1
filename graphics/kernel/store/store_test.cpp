#include "graphics/kernel/store/store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/clip/clip.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/store/directory.h"
#include "graphics/kernel/testing/fake_driver.h"
#include "graphics/kernel/transform/transform.h"
#include "base/util/util.h"
#include "platform/words/word_registry.h"

namespace gk = gkernel;
using gk::testing::Block;
using gk::testing::fake;
using gk::testing::FakeAt;
using gk::testing::run;

namespace {

constexpr int32_t kTwo28 = 1 << 28;

// Buffer word k (1-based).
int32_t at(const std::vector<int32_t>& b, int k) { return b[static_cast<std::size_t>(k - 1)]; }

// Lower and upper 16-bit item of a word.
int32_t lo(int32_t w) { return w & 0xFFFF; }
int32_t hi(int32_t w) { return static_cast<int32_t>(static_cast<uint32_t>(w) >> 16); }

// A directory on a registered span of its own.
struct DirectoryFixture {
  std::vector<int32_t> words;
  int32_t handle;
  explicit DirectoryFixture(int32_t length) : words(static_cast<std::size_t>(length), 0) {
    handle = platform::words::register_span(words);
    words[2] = length;
    gk::store::Directory(handle).create();
  }
  ~DirectoryFixture() { platform::words::release(handle); }
  gk::store::Directory dir() { return gk::store::Directory(handle); }
  int32_t c3() { return words[words.size() - 3]; }
};

// Window [-1, 1] x [-1, 1] on the whole of NDC: a recorded coordinate of
// x is trunc(4096 x + 4096.5).
void unit_view() {
  const float w[4] = {-1, 1, -1, 1};
  const float vp[4] = {0, 1, 0, 1};
  gk::VPORT(vp);
  gk::WINDW(w);
}

// The screen: a class-4 fake at code 72 that leaves the recorder's answer
// to 'E' alone, retention on, a buffer lent.
void open_screen(std::vector<int32_t>& buf, int32_t features = 0) {
  fake().device_class = 4;
  fake().features = features;
  fake().words_used = -1;
  gk::NITDEV(72);
  gk::NITBUF(buf, static_cast<int32_t>(buf.size()));
  gk::RETAIN(1);
}

bool is_replay_control(const Block& b, int32_t op) { return b.count == 0 && b.op == op; }

// The hit device answers "not known" (-1) for device window 1 with the pick
// point (x, y) and an aperture of 0.01 in NDC.
void answer_pick_at(float x, float y) {
  fake().on_request = [x, y](gk::DeviceControlBlock& req, gk::PictureCodeArea& a) {
    if ((req.op() & 255) != 'H') return;
    a.integer(1) = -1;
    a.integer(2) = 1;
    a.set_real(1, x);
    a.set_real(2, y);
    a.set_real(3, 0.01f);
    a.set_real(4, 0.01f);
  };
}

}  // namespace

// ---- The buffer and its directory ----------------------------------------

TEST(Store, FreshBufferLayout) {
  std::vector<int32_t> buf(500, 0);
  run([&] { gk::NITBUF(buf, 500); });
  EXPECT_EQ(at(buf, 2), 9);
  EXPECT_EQ(at(buf, 3), 500);
  EXPECT_EQ(at(buf, 4), 424);
  EXPECT_EQ(at(buf, 5), 0);
  EXPECT_EQ(at(buf, 9), 424);  // one free area of 424 words at word 9
  EXPECT_EQ(at(buf, 500), 12345);
  EXPECT_EQ(at(buf, 498), -63);  // C3: the records fill 433 .. 495
  EXPECT_EQ(at(buf, 497), 0);    // no free records
  // Header record at record word -9 (buffer 486), root leaf at -62 (433).
  const int32_t c1 = at(buf, 496);
  EXPECT_EQ(c1, -9);
  const int32_t root = at(buf, 495 + c1 + 6);
  EXPECT_EQ(root, -62);
  EXPECT_EQ(495 + root, 433);
  EXPECT_EQ(at(buf, 495 + root + 3), 1);  // a leaf
  EXPECT_EQ(at(buf, 495 + root + 4), 0);  // empty
  // Word LEN-1: the word index of C1 from the kernel's base word array.
  EXPECT_EQ(at(buf, 499), gk::IG2RIX(base::LOCADR(buf)) + 495);
  EXPECT_EQ(gk::store::first_control_word(platform::words::find_span(buf.data())), 496);
}

TEST(Store, WordIndexOfAnAddress) {
  struct Case {
    int64_t address, base, index;
    bool reported;  // the base is not a multiple of 4
  };
  for (const Case& c : {Case{4096, 4096, 1, false}, Case{4100, 4096, 2, false}, Case{4496, 4096, 101, false},
                        Case{4092, 4096, 0, false}, Case{4088, 4096, -1, false}, Case{4106, 4098, 3, true}}) {
    SCOPED_TRACE(c.address);
    int64_t index = 0;
    const auto o = run([&] { index = gk::store::word_index(c.address, c.base); });
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(o.out.find(" IG2RIX : Address error       4098") != std::string::npos, c.reported) << o.out;
  }
  int64_t first = 0;
  run([&] { first = gk::IG2RIX(gk::store::base_address()); });
  EXPECT_EQ(first, 1);
}

TEST(Store, BuffersKeepTheWordIndexOfTheirDirectory) {
  std::vector<int32_t> a(500, 0), b(800, 0);
  run([&] {
    gk::NITBUF(a, 500);
    gk::NITBUF(b, 800);
  });
  // The two indices lie as far apart as the buffers' addresses.
  const int64_t da = base::LOCADR(a), db = base::LOCADR(b);
  EXPECT_EQ(at(b, 799) - at(a, 499), (db - da) / 4 + 300);
  EXPECT_EQ(gk::store::first_control_word(platform::words::find_span(b.data())), 796);
  // Taken back, the buffer's address is forgotten.
  const int32_t ha = platform::words::find_span(a.data());
  EXPECT_EQ(gk::store::buffer_address(ha), da);
  run([&] { gk::RLSBUF(a); });
  EXPECT_EQ(gk::store::buffer_address(ha), 0);
}

TEST(Directory, TwentyFifthKeySplitsTheRoot) {
  DirectoryFixture f(2000);
  for (int32_t k = 1; k <= 24; ++k) EXPECT_EQ(f.dir().insert(10 * k, k, true), 0);
  EXPECT_EQ(f.c3(), -63);
  auto d = f.dir();
  EXPECT_EQ(d.insert(250, 25, true), 106);
  EXPECT_EQ(f.c3(), -63 - 106);
  // The root is an inner node with (-1, first leaf) and (130, second leaf).
  const int32_t len = 2000;
  auto rec = [&](int32_t r, int32_t k) { return f.words[static_cast<std::size_t>(len - 5 + r + k - 1)]; };
  const int32_t root = rec(f.words[static_cast<std::size_t>(len - 5)], 6);
  EXPECT_EQ(rec(root, 3), 2);
  EXPECT_EQ(rec(root, 4), 2);
  EXPECT_EQ(rec(root, 5), -1);
  EXPECT_EQ(rec(root, 7), 130);
  EXPECT_EQ(rec(rec(root, 6), 4), 12);
  EXPECT_EQ(rec(rec(root, 8), 4), 13);
  int32_t v = 0;
  EXPECT_TRUE(f.dir().get(250, v));
  EXPECT_EQ(v, 25);
}

TEST(Directory, Reserve) {
  DirectoryFixture f(3000);
  EXPECT_EQ(f.dir().reserve(), 106);  // height 1, no free records
  for (int32_t k = 1; k <= 25; ++k) f.dir().insert(k, k, true);
  EXPECT_EQ(f.dir().reserve(), 159);  // height 2
  // Emptying both leaves frees them and leaves an empty root leaf.
  for (int32_t k = 1; k <= 25; ++k) {
    auto d = f.dir();
    ASSERT_TRUE(d.search(k));
    d.remove();
  }
  EXPECT_EQ(f.words[static_cast<std::size_t>(3000 - 4)] != 0, true);  // free-record list
  EXPECT_EQ(f.dir().reserve(), 0);  // height 1 with 2 free records
  // The next split takes the free records, the record top stays.
  const int32_t top = f.c3();
  for (int32_t k = 1; k <= 25; ++k) f.dir().insert(k, k, true);
  EXPECT_EQ(f.c3(), top);
}

TEST(Directory, SearchBelowEveryKey) {
  DirectoryFixture f(1000);
  for (int32_t k : {50, 60, 70}) f.dir().insert(k, k, true);
  auto d = f.dir();
  EXPECT_FALSE(d.search(3));
  d.insert(3, 3, false);
  EXPECT_EQ(f.dir().entries().front(), (std::array<int32_t, 2>{3, 3}));
}

// Random inserts and deletes keep every key present once, in order.
TEST(DirectoryProperty, InsertsAndDeletesKeepItSortedAndComplete) {
  std::mt19937 rng(20270101);
  for (int round = 0; round < 20; ++round) {
    DirectoryFixture f(40000);
    std::map<int32_t, int32_t> model;
    std::uniform_int_distribution<int32_t> key(0, 4 * kTwo28 - 1), pick(0, 99);
    for (int step = 0; step < 600; ++step) {
      if (pick(rng) < 65 || model.empty()) {
        const int32_t k = round % 2 ? key(rng) : key(rng) % 300;
        auto d = f.dir();
        if (d.search(k)) continue;
        d.insert(k, step, false);
        model[k] = step;
      } else {
        auto it = model.begin();
        std::advance(it, std::uniform_int_distribution<std::size_t>(0, model.size() - 1)(rng));
        auto d = f.dir();
        ASSERT_TRUE(d.search(it->first));
        d.remove();
        model.erase(it);
      }
    }
    std::vector<std::array<int32_t, 2>> want;
    for (const auto& [k, v] : model) want.push_back({k, v});
    ASSERT_EQ(f.dir().entries(), want) << "round " << round;
    for (const auto& [k, v] : model) {
      int32_t got = -1;
      ASSERT_TRUE(f.dir().get(k, got));
      EXPECT_EQ(got, v);
    }
  }
}

// Segment 5 on slot 1 and slot 2: keys 5 and 2^28 + 5; segment 5 again on
// slot 1 warns with error 10 and replaces it.
TEST(Store, KeysPerSlotAndAReplacedSegment) {
  std::vector<int32_t> buf(800, 0);
  FakeAt f{90};
  fake().device_class = 3;
  const auto o = run([&] {
    gk::NITDEV(90);
    gk::NITDEV(0);
    gk::NITBUF(buf, 800);
    gk::RETAIN(1);
    gk::SELDEV(90);
    gk::BGNPIC(5);
    gk::ENDPIC();
    gk::SELDEV(0);
    gk::BGNPIC(5);
    gk::ENDPIC();
  });
  EXPECT_EQ(o.out, "");
  auto h = platform::words::find_span(buf.data());
  auto keys = gk::store::Directory(h).entries();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0][0], 5);
  EXPECT_EQ(keys[1][0], kTwo28 + 5);
  EXPECT_EQ(at(buf, keys[1][1] + 1), (1 << 30) + kTwo28 + 5);
  const auto again = run([&] {
    gk::SELDEV(90);
    gk::BGNPIC(5);
    gk::ENDPIC();
  });
  EXPECT_NE(again.out.find(gk::testing::report(10, 2, 0, 60, 0, 5).substr(0, 60)), std::string::npos);
  keys = gk::store::Directory(h).entries();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_GT(keys[0][1], 9);          // the new area follows the old ones
  EXPECT_EQ(at(buf, 10), 0);         // the old one is a hole
  EXPECT_EQ(at(buf, 5), at(buf, 9)); // holes: its length
}

// A segment into which nothing was written keeps an area of 2 words; after
// the only segment is deleted, a new one compacts first and starts at 9.
TEST(Store, EmptySegmentAndCompaction) {
  std::vector<int32_t> buf(500, 0);
  const auto o = run([&] {
    gk::NITDEV(0);
    gk::NITBUF(buf, 500);
    gk::BGNPIC(1);
    gk::ENDPIC();
  });
  ASSERT_EQ(o.stop, -1);
  EXPECT_EQ(at(buf, 9), 2);
  EXPECT_EQ(at(buf, 2), 11);
  run([&] {
    gk::store::delete_segment(1);
    gk::BGNPIC(2);
    for (int k = 0; k < 100; ++k) gk::LINE(0.001f * static_cast<float>(k), 0.002f * static_cast<float>(k), 1);
    gk::ENDPIC();
  });
  const int32_t big = at(buf, 11);
  EXPECT_GT(big, 250);
  EXPECT_EQ(at(buf, 2), 11 + big);
  const auto del = run([&] {
    gk::store::delete_segment(2);
    gk::BGNPIC(3);
  });
  EXPECT_EQ(del.out, "");
  auto keys = gk::store::Directory(platform::words::find_span(buf.data())).entries();
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0][1], 9);  // the new segment starts at word 9
  EXPECT_EQ(at(buf, 5), 0);
  EXPECT_EQ(at(buf, 10), (1 << 30) + 3);
}

// ---- The memory buffer device ---------------------------------------------

TEST(MemoryDevice, PacksMovesAndDraws) {
  std::vector<int32_t> buf(500, 0);
  int32_t used = 0;
  const auto o = run([&] {
    gk::NITDEV(0);
    gk::NITBUF(buf, 500);
    gk::BGNPIC(1);
    gk::LINE3(1, 2, 3, 0);
    gk::LINE3(1, 5, 3, 1);
    gk::ENDPIC();
    used = at(buf, 9);
  });
  ASSERT_EQ(o.stop, -1);
  // move: operation word and 1.0, 2.0, 3.0; draw: op + 256 + 1024 and 5.0
  EXPECT_EQ(used, 2 + 4 + 2);
  EXPECT_EQ(at(buf, 11), 5 + 16 * 1);
  EXPECT_EQ(gk::word_real(at(buf, 12)), 1.0f);
  EXPECT_EQ(gk::word_real(at(buf, 13)), 2.0f);
  EXPECT_EQ(gk::word_real(at(buf, 14)), 3.0f);
  EXPECT_EQ(at(buf, 15), 5 + 16 * 3 + 256 + 1024);
  EXPECT_EQ(gk::word_real(at(buf, 16)), 5.0f);
}

TEST(MemoryDevice, Requests) {
  std::vector<int32_t> words(100, 0);
  const int32_t h = platform::words::register_span(words);
  auto& req = gk::DEVREQ();
  struct Case {
    const char* what;
    int32_t mode;
    int32_t length;
    int32_t blocks;
    int32_t answer_e;
    int32_t block_status;
  };
  for (const Case& c : {Case{"'E' after 'B'", 2, 40, 0, 2, 0}, Case{"mode 0 stores nothing", 0, 40, 3, 2, 0},
                        Case{"a full area", 2, 8, 3, 8, 1}}) {
    SCOPED_TRACE(c.what);
    std::fill(words.begin(), words.end(), 0);
    req.op() = '@';
    gk::MBDRIV(gk::kControlRequest);
    EXPECT_EQ(req.p(4), 1);
    EXPECT_EQ(req.p(6), 1);
    req.op() = 6 * 256 + 'B';
    req.p(1) = 10;
    req.p(2) = c.length;
    req.p(3) = 2;
    req.p(4) = c.mode;
    req.p(5) = h;
    req.p(6) = 10;
    gk::MBDRIV(gk::kControlRequest);
    int32_t status = 0;
    for (int b = 0; b < c.blocks; ++b) {
      auto& a = gk::PICBLK();
      a.answer() = 0;
      a.count() = 4;
      a.op() = 5 + 16 * 3;
      a.operand(1) = gk::real_word(static_cast<float>(b + 1));
      a.operand(2) = gk::real_word(7.0f);
      a.operand(3) = gk::real_word(static_cast<float>(b + 1));
      gk::MBDRIV(gk::kControlBlock);
      status = std::max(status, a.answer());
    }
    req.op() = 256 + 'E';
    gk::MBDRIV(gk::kControlRequest);
    EXPECT_EQ(req.p(1), c.answer_e);
    EXPECT_EQ(status, c.block_status);
    if (c.mode == 0) {
      EXPECT_EQ(words, std::vector<int32_t>(100, 0));
    }
    if (c.block_status == 1) {
      // What fitted is in the buffer: first draw (4 words), second draw op
      // and x (y unchanged; z differs but the area ends).
      EXPECT_EQ(words[11], 5 + 16 * 3);
      EXPECT_EQ(gk::word_real(words[12]), 1.0f);
      EXPECT_EQ(words[15], 5 + 16 * 3 + 512);
      EXPECT_EQ(gk::word_real(words[16]), 2.0f);
    }
  }
  platform::words::release(h);
}

// ---- Recorder, replay, deletion ----------------------------------------------

TEST(Recorder, RecordedForms) {
  struct Case {
    const char* what;
    float x, y;
    std::vector<int32_t> items;  // after the operation word
  };
  // x_rec = trunc(4096 x + 4096.5)
  for (const Case& c : {Case{"the origin", 0, 0, {4096, 4096}},
                        Case{"x_rec 40000", 8.765625f, 0, {2, 7232, 0, 4096}},
                        Case{"y_rec 32768", -0.9755859375f, 7.0f, {0, 100, 2, 0}},
                        Case{"left of the viewport", -1.5f, 0, {0xFFFF, 16384 - 2048, 0, 4096}}}) {
    SCOPED_TRACE(c.what);
    auto body = [&] {
      FakeAt f{72};
      std::vector<int32_t> buf(500, 0);
      run([&] {
        open_screen(buf);
        unit_view();
        gk::BGNPIC(1);
        gk::LINE(c.x, c.y, 0);
        gk::LINE(c.x, c.y, 1);  // a move then a draw at the same point
        gk::ENDPIC();
      });
      std::vector<int32_t> items;
      for (int k = 15; k <= at(buf, 9) + 8; ++k) {
        items.push_back(lo(at(buf, k)));
        items.push_back(hi(at(buf, k)));
      }
      // items: move op, its operands, draw op ...
      const bool long_form = c.items.size() == 4;
      const int32_t move = 5 + 16 * 1 + (long_form ? 1024 : 0);
      std::vector<int32_t> want{move};
      want.insert(want.end(), c.items.begin(), c.items.end());
      const bool ok = items.size() >= want.size() && std::equal(want.begin(), want.end(), items.begin()) &&
                      at(buf, 11) == 1;  // the segment header: device window 1
      std::exit(ok ? 0 : 9);
    };
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
  }
}

// A move and a draw fill words p+6 to p+8 and 'E' answers 9; the device
// sees nothing of the picture until its end, then the window block, 29,
// the blocks with z 0.0 and the flush.
TEST(Recorder, ScreenSeesThePictureByReplayAtItsEnd) {
  FakeAt f{72};
  std::vector<int32_t> buf(500, 0);
  size_t before_end = 0;
  run([&] {
    open_screen(buf);
    unit_view();
    fake().clear();
    gk::BGNPIC(1);
    gk::LINE(0, 0, 0);
    gk::LINE(0.5f, 0.25f, 1);
    before_end = fake().blocks().size();
    gk::ENDPIC();
  });
  // Only the viewport and window of the begin went out before the end.
  EXPECT_EQ(before_end, 2u);
  EXPECT_EQ(at(buf, 9), 9);
  EXPECT_EQ(at(buf, 2), 18);
  const auto r = fake().requests();
  ASSERT_GE(r.size(), 3u);
  EXPECT_EQ(r[0].code(), 'B');
  EXPECT_EQ(r[1].code(), 'G');  // the flush of the replay
  EXPECT_EQ(r[2].code(), 'E');
  EXPECT_EQ(r[2].param(1), 9);
  const auto b = fake().blocks();
  ASSERT_EQ(b.size(), 6u);
  EXPECT_EQ(b[0].op, 1684);
  EXPECT_EQ(b[1].op, 1716);
  EXPECT_EQ(b[2].op, 1716);
  EXPECT_TRUE(is_replay_control(b[3], 29));
  EXPECT_EQ(b[4].op, 21);
  EXPECT_EQ(b[4].count, 4);
  EXPECT_FLOAT_EQ(b[4].real(1), 0.0f);
  EXPECT_FLOAT_EQ(b[4].real(3), 0.0f);
  EXPECT_EQ(b[5].op, 53);
  EXPECT_NEAR(b[5].real(1), 0.5f, 1.0f / 4096);
  EXPECT_NEAR(b[5].real(2), 0.25f, 1.0f / 4096);
  EXPECT_FLOAT_EQ(b[5].real(3), 0.0f);
}

// Deleting a recorded segment on a screen with feature bit 5, no picture
// open: 317, the viewport and window, 29, the segment's blocks, 61, 'G'; a
// segment of another device window is bracketed by two window selections.
TEST(Recorder, DeletionErasesByReplay) {
  struct Case {
    const char* what;
    int32_t window;
  };
  for (const Case& c : {Case{"same window", 1}, Case{"other window", 2}}) {
    SCOPED_TRACE(c.what);
    auto body = [&] {
      FakeAt f{72};
      std::vector<int32_t> buf(500, 0);
      run([&] {
        open_screen(buf, 32);
        unit_view();
        gk::SELDWI(c.window);
        gk::BGNPIC(4);
        gk::LINE(0, 0, 0);
        gk::LINE(0.5f, 0.5f, 1);
        gk::ENDPIC();
        gk::SELDWI(1);
        fake().clear();
        gk::store::delete_segment(4);
      });
      std::vector<int32_t> ops;
      for (const auto& e : fake().trace) {
        if (e.kind == gk::testing::Event::kBlock) ops.push_back(e.block.op);
        if (e.kind == gk::testing::Event::kRequest) ops.push_back(-(e.request.op & 255));
      }
      std::vector<int32_t> want{-'D'};
      if (c.window != 1) want.push_back(256 * c.window + 50);
      for (int32_t op : {317, 1684, 1716, 29, 21, 53, 61}) want.push_back(op);
      if (c.window != 1) want.push_back(256 + 50);
      want.push_back(-'G');
      const bool ok = ops == want && at(buf, 10) == 0;
      std::exit(ok ? 0 : 9);
    };
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
  }
}

// Without feature bit 5 the window is cleared; nothing else is replayed.
TEST(Recorder, DeletionWithoutEraseClearsTheWindow) {
  FakeAt f{72};
  std::vector<int32_t> buf(500, 0);
  run([&] {
    open_screen(buf);
    gk::BGNPIC(4);
    gk::LINE(0.5f, 0.5f, 1);
    gk::ENDPIC();
    fake().clear();
    gk::store::delete_segment(4);
  });
  const auto b = fake().blocks();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_TRUE(is_replay_control(b[0], 256 + 13));
}

// A pick at a drawn line returns its segment and the names in effect; a
// pick beside it none, nor one at a segment that is not pickable.
TEST(Picking, HitSearchReturnsTheSegmentAndItsNames) {
  struct Case {
    const char* what;
    float x, y;
    std::vector<int32_t> names;
    bool pickable = true;
  };
  for (const Case& c : {Case{"on the line", 0.75f, 0.75f, {9, 7, 3}}, Case{"beside it", 0.75f, 0.6f, {}},
                        Case{"on the line of the outer group", 0.25f, 0.2f, {9, 7}},
                        Case{"on a segment that is not pickable", 0.75f, 0.75f, {}, false}}) {
    SCOPED_TRACE(c.what);
    auto body = [&] {
      FakeAt f{72};
      std::vector<int32_t> buf(500, 0);
      std::vector<int32_t> got(10, 0);
      int32_t count = -1;
      run([&] {
        open_screen(buf);
        unit_view();
        gk::BGNPIC(9);
        gk::BGNNAM(7);
        gk::LINE(-0.6f, -0.6f, 0);  // NDC (0.2, 0.2) to (0.3, 0.2)
        gk::LINE(-0.4f, -0.6f, 1);
        gk::BGNNAM(3);
        gk::LINE(0.0f, 0.0f, 0);  // NDC (0.5, 0.5) to (1, 1)
        gk::LINE(1.0f, 1.0f, 1);
        gk::ENDNAM();
        gk::ENDNAM();
        gk::ENDPIC();
        if (c.pickable) gk::LPSPIC(9, 1);
        answer_pick_at(c.x, c.y);
        gk::SMPHIT(3, 10, got, count);
      });
      got.resize(static_cast<std::size_t>(std::max(count, 0)));
      std::exit(got == c.names ? 0 : 9);
    };
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
  }
}

// ---- Faults -------------------------------------------------------------------

// A buffer released after the device that recorded in it: no device,
// neither a later one in the same slot, gets delete blocks.
TEST(StoreFaults, ReleasingTheBufferAfterTheDevice) {
  FakeAt f{72, 90};
  std::vector<int32_t> buf(500, 0);
  const auto o = run([&] {
    open_screen(buf);
    gk::BGNPIC(4);
    gk::LINE(0.5f, 0.5f, 1);
    gk::ENDPIC();
    gk::RLSDEV(72);
    fake().device_class = 0;
    gk::NITDEV(90);
    fake().clear();
    gk::RLSBUF(buf);
  });
  EXPECT_EQ(o.stop, -1);
  EXPECT_EQ(o.out, "");
  EXPECT_TRUE(fake().trace.empty());
}

TEST(StoreFaults, DamagedBuffers) {
  struct Case {
    const char* what;
    int word;  // 1-based word to damage after the picture
    int32_t value;
    int32_t error;
  };
  // A buffer whose word LEN-1 tells where C1 lies inside it, not its word
  // index, leads the marker check elsewhere.
  for (const Case& c : {Case{"marker", 500, 1, 19}, Case{"area length", 9, 100000, 19},
                        Case{"index of the first control word", 499, 496, 19},
                        Case{"code ending inside a block", 9, 7, 23}}) {
    SCOPED_TRACE(c.what);
    auto body = [&] {
      FakeAt f{72};
      std::vector<int32_t> buf(500, 0);
      const auto o = run([&] {
        open_screen(buf, 32);
        unit_view();
        gk::BGNPIC(4);
        gk::LINE(0.5f, 0.5f, 1);  // area: 6 header words, move and draw in 3 words
        gk::ENDPIC();
        buf[static_cast<std::size_t>(c.word - 1)] = c.value;
        gk::store::delete_segment(4);
      });
      const std::string line = gk::testing::report(c.error, 0, 0, 0, 0, 0).substr(0, 28);
      std::exit(o.stop == 1 && o.out.find(line) != std::string::npos ? 0 : 9);
    };
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
  }
}

// ---- Properties -------------------------------------------------------------------

namespace {

struct Point {
  int32_t kind;
  float x, y;
};

// Draws random moves and draws, inside and outside the viewport, as
// segment `id`; returns them in NDC.
std::vector<Point> random_picture(std::mt19937& rng, int32_t id, int n) {
  std::uniform_real_distribution<float> coord(-12.0f, 12.0f);
  std::vector<Point> sent;
  gk::BGNPIC(id);
  for (int k = 0; k < n; ++k) {
    const float x = coord(rng), y = coord(rng);
    const int32_t code = k % 3 == 0 ? 0 : 1;
    gk::LINE(x, y, code);
    if (code != 0) sent.push_back({3, x, y});
  }
  gk::ENDPIC();
  return sent;
}

std::vector<Point> replayed_draws() {
  std::vector<Point> got;
  for (const Block& b : fake().blocks())
    if (b.op == 53) got.push_back({3, b.real(1), b.real(2)});
  return got;
}

}  // namespace

// Record then replay gives every draw back within 1/8192 of NDC, short and
// long forms (the window maps 1 unit to 1/2 of NDC).
TEST(RecorderProperty, ReplayGivesThePointsBack) {
  FakeAt f{72};
  std::vector<int32_t> buf(20000, 0);
  std::mt19937 rng(7);
  run([&] {
    open_screen(buf);
    unit_view();
  });
  for (int round = 1; round <= 30; ++round) {
    std::vector<Point> sent;
    fake().clear();
    run([&] { sent = random_picture(rng, round, 60); });
    const auto got = replayed_draws();
    ASSERT_EQ(got.size(), sent.size()) << round;
    for (std::size_t k = 0; k < got.size(); ++k) {
      EXPECT_NEAR(got[k].x, sent[k].x, 2.0f / 8192 + 1e-5f * std::abs(sent[k].x)) << round << " " << k;
      EXPECT_NEAR(got[k].y, sent[k].y, 2.0f / 8192 + 1e-5f * std::abs(sent[k].y)) << round << " " << k;
    }
  }
}

// Compaction moves segments but never changes what they replay.
TEST(StoreProperty, CompactionNeverChangesAReplayedPicture) {
  FakeAt f{72};
  std::vector<int32_t> buf(3000, 0);
  std::mt19937 rng(11);
  run([&] {
    open_screen(buf, 32);
    unit_view();
  });
  std::map<int32_t, std::vector<Point>> shown;
  std::vector<int32_t> live;
  for (int32_t id = 1; id <= 60; ++id) {
    fake().clear();
    run([&] { random_picture(rng, id, 40); });
    shown[id] = replayed_draws();
    live.push_back(id);
    if (live.size() > 4) {
      const std::size_t k = std::uniform_int_distribution<std::size_t>(0, live.size() - 1)(rng);
      const int32_t gone = live[k];
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(k));
      fake().clear();
      const auto o = run([&] { gk::store::delete_segment(gone); });
      ASSERT_EQ(o.stop, -1) << o.out;
      // The erase replays exactly what was shown.
      const auto erased = replayed_draws();
      ASSERT_EQ(erased.size(), shown[gone].size());
      for (std::size_t j = 0; j < erased.size(); ++j) {
        EXPECT_EQ(erased[j].x, shown[gone][j].x);
        EXPECT_EQ(erased[j].y, shown[gone][j].y);
      }
    }
  }
  EXPECT_EQ(shown.size(), 60u);
  for (const auto& [id, draws] : shown) EXPECT_GT(draws.size(), 20u) << id;
}

// A lent buffer freed before RLSBUF: debug builds stop at once; in every
// build the kernel then meets an unknown buffer and reports error 19
// instead of touching freed words.
TEST(StoreFaults, BufferFreedByItsLender) {
  auto body = [] {
    FakeAt f{72};
    auto buf = std::make_unique<platform::words::LentWords>(500);
    const auto o = run([&] {
      gk::NITDEV(0);
      gk::NITBUF(buf->span(), 500);
      buf.reset();  // the lender's fault
      gk::BGNPIC(3);
    });
    std::exit(o.stop == 1 && o.out.find(gk::testing::report(19, 4, 0, 0, 0, 0).substr(0, 28)) == 0 ? 0 : 9);
  };
  if (platform::words::stops_on_lent_release())
    EXPECT_DEATH(body(), "freed before it was taken back");
  else
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
}

// The hit search selects the pick's device window around the walk when it
// differs from the current one, and sends nothing when it is the same;
// without any buffer it finds nothing.
TEST(Picking, DeviceWindowOfThePick) {
  struct Case {
    const char* what;
    int32_t window;
    std::vector<int32_t> blocks;
  };
  for (const Case& c : {Case{"same window", 1, {}}, Case{"other window", 3, {3 * 256 + 50, 256 + 50}}}) {
    SCOPED_TRACE(c.what);
    auto body = [&] {
      FakeAt f{72};
      fake().device_class = 4;
      std::vector<int32_t> names(10, 5);
      int32_t count = -1;
      run([&] {
        gk::NITDEV(72);
        fake().on_request = [&](gk::DeviceControlBlock& req, gk::PictureCodeArea& a) {
          if ((req.op() & 255) != 'H') return;
          a.integer(1) = -1;
          a.integer(2) = c.window;
        };
        fake().clear();
        gk::SMPHIT(3, 10, names, count);
      });
      std::vector<int32_t> ops;
      for (const Block& b : fake().blocks()) ops.push_back(b.op);
      std::exit(ops == c.blocks && count == 0 ? 0 : 9);
    };
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
  }
}

// With eleven buffers lent the walk of the hit search checks the marker of
// every one, the first lent (the last in the list) too.
TEST(Picking, WalkChecksEveryBuffer) {
  FakeAt f{72};
  std::vector<std::vector<int32_t>> bufs(11, std::vector<int32_t>(500, 0));
  std::vector<int32_t> names(10, 0);
  int32_t count = -1;
  const auto o = run([&] {
    open_screen(bufs[0]);
    for (std::size_t k = 1; k < bufs.size(); ++k) gk::NITBUF(bufs[k], 500);
    bufs[0][499] = 0;
    answer_pick_at(0.5f, 0.5f);
    gk::SMPHIT(3, 10, names, count);
  });
  EXPECT_EQ(o.stop, 1);
  EXPECT_EQ(o.out.find(gk::testing::report(19, 4, 0, 0, 0, 0).substr(0, 56)), 0u);
}

// A picture larger than its area: the recorder says the store is full and
// the program ends with error 1 and the segment's identifier; what was
// staged is in the buffer up to the area's last word.
TEST(Recorder, FullArea) {
  auto body = [] {
    FakeAt f{72};
    std::vector<int32_t> buf(500, 0);
    const auto o = run([&] {
      open_screen(buf);
      unit_view();
      gk::BGNPIC(6);
      for (int k = 0; k < 400; ++k) gk::LINE(0.001f * static_cast<float>(k % 50), 0.002f * static_cast<float>(k), 1);
    });
    const int32_t area = at(buf, 9);  // the area's length: its last word is 9 + area - 1
    const bool ok = o.stop == 1 && o.out.find(gk::testing::report(1, 3, 0, 0, 0, 0).substr(0, 56)) == 0 &&
                    o.out.find(" * VALUE                  6") != std::string::npos && at(buf, 9 + area - 1) != 0;
    if (!ok) std::fprintf(stderr, "stop %d area %d last %d out %s\n", o.stop, area, at(buf, 9 + area - 1), o.out.c_str());
    std::exit(ok ? 0 : 9);
  };
  EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
}
