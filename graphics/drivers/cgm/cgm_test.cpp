#include "graphics/drivers/cgm/cgm.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "graphics/drivers/cgm/metafile_reader.h"
#include "graphics/drivers/cgm/state.h"
#include "graphics/drivers/testing/harness.h"
#include "platform/fortio/units.h"

namespace gdrivers {
namespace {

using cgm::cgcom;
using cgm::testing::b_float;
using cgm::testing::b_int;
using cgm::testing::b_real;
using cgm::testing::b_string;
using cgm::testing::CharParams;
using cgm::testing::Element;
using gkernel::DEVREQ;
using gkernel::PICBLK;
using testing::FileOutput;
using testing::read_bytes;

std::string hex(const std::string& bytes) {
  static const char* d = "0123456789ABCDEF";
  std::string h;
  for (unsigned char c : bytes) {
    if (!h.empty()) h += ' ';
    h += d[c >> 4];
    h += d[c & 15];
  }
  return h;
}

// The bytes the writers left in the output buffer since `from`.
std::string buffered(int32_t from = 0) {
  std::string b;
  for (int32_t i = from; i < cgcom().count; ++i) b += static_cast<char>(cgcom().buf[static_cast<std::size_t>(i)]);
  return b;
}

// A metafile on a scratch file: encoding, options 2 and 4 onwards.
struct Metafile : FileOutput {
  int32_t encoding;
  explicit Metafile(int32_t enc = 3, std::vector<int32_t> more = {}, int32_t option2 = 0) : FileOutput(&CGDRIV), encoding(enc) {
    std::vector<int32_t> rest = {option2, enc};
    rest.insert(rest.end(), more.begin(), more.end());
    open(35, rest);
  }
  std::string bytes() { return read_bytes(file); }
  // Ends the metafile and reads its elements (binary, no no-ops).
  // Ends the metafile and reads it whole with one of the readers.
  template <class Reader>
  std::vector<Element> ended(Reader read) {
    k.release();
    std::string error;
    std::vector<Element> all = read(bytes(), error);
    EXPECT_EQ(error, "");
    return all;
  }
  // Binary elements without the no-ops.
  std::vector<Element> elements() { return cgm::testing::without_noops(ended(cgm::testing::read_binary)); }
  // The elements of the pictures' bodies (after BEGIN PICTURE BODY, up to
  // END METAFILE).
  std::vector<Element> body() {
    std::vector<Element> all = elements(), out;
    bool in = false;
    for (const Element& e : all) {
      if (in && !(e.cls == 0 && e.id == 2)) out.push_back(e);
      if (e.cls == 0 && e.id == 4) in = true;
    }
    return out;
  }
  std::vector<Element> character_elements() { return ended(cgm::testing::read_character); }
  std::vector<Element> clear_text_elements() { return ended(cgm::testing::read_clear_text); }
};

int count_of(const std::vector<Element>& v, int cls, int id) {
  int n = 0;
  for (const Element& e : v) n += e.cls == cls && e.id == id;
  return n;
}
const Element* first_of(std::vector<Element>&&, int, int) = delete;
const Element* first_of(const std::vector<Element>& v, int cls, int id) {
  for (const Element& e : v)
    if (e.cls == cls && e.id == id) return &e;
  return nullptr;
}
std::vector<std::pair<int, int>> kinds(const std::vector<Element>& v) {
  std::vector<std::pair<int, int>> k;
  for (const Element& e : v) k.emplace_back(e.cls, e.id);
  return k;
}

void line(Metafile& m, float x1, float y1, float x2, float y2) {
  m.k.point(1, x1, y1);
  m.k.point(3, x2, y2);
}

// ---- Element encodings ---------------------------------------------------

TEST(CgmEncoding, ParameterBytesOfTheWriters) {
  struct Case {
    const char* name;
    int32_t encoding;
    std::function<void()> write;
    const char* bytes;
  };
  auto ints = [](std::vector<int32_t> v) { return [v] { CGPUTI(v, static_cast<int32_t>(v.size())); }; };
  auto real = [](float v) { return [v] { CGPUTR(v); }; };
  const Case cases[] = {
      {"integer 15", 2, ints({15}), "4F"},
      {"integer 16", 2, ints({16}), "60 50"},
      {"integer -1", 2, ints({-1}), "51"},
      {"integer 1000", 2, ints({1000}), "60 7F 48"},
      {"integer 0", 2, ints({0}), "40"},
      {"real 0.5", 2, real(0.5f), "61 60 60 40"},
      {"real 1.0", 2, real(1.0f), "62 60 60 40"},
      {"real 0", 2, real(0.0f), "40"},
      // The first byte of a real holds three bits beside the exponent flag.
      {"real 4.0", 2, real(4.0f), "60 68 60 60 40"},
      {"real 3.5", 2, real(3.5f), "67 60 60 40"},
      {"real -0.5", 2, real(-0.5f), "71 60 60 40"},
      {"white", 2, [] { CGPUTC(255, 255, 255); }, "7F 7F 7F 7F"},
      {"black", 2, [] { CGPUTC(0, 0, 0); }, "40 40 40 40"},
      {"binary real -0.25", 3, real(-0.25f), "FF FF C0 00"},
      {"binary real 1.5", 3, real(1.5f), "00 01 80 00"},
      {"binary integers", 3, ints({1, -1, 70000}), "00 01 FF FF 11 70"},
      {"binary colour", 3, [] { CGPUTC(1, 2, 300); }, "01 02 2C"},
      {"no integers", 3, ints({}), ""},
  };
  for (const Case& c : cases) {
    Metafile m(c.encoding);
    const int32_t from = cgcom().count;
    c.write();
    EXPECT_EQ(hex(buffered(from)), c.bytes) << c.name;
  }
}

TEST(CgmEncoding, BinaryHeaderForms) {
  struct Case {
    int32_t params;
    const char* head;  // the bytes before the parameters
    bool pad;
  };
  const Case cases[] = {{30, "00 00 40 3E", false}, {31, "40 3F 00 1F", true}, {5, "00 00 40 25", true},
                        {0, "00 00 40 20", false}};
  for (const Case& c : cases) {
    Metafile m(3);
    const int32_t from = cgcom().count;
    CGELEM(4, 1);
    for (int32_t i = 0; i < c.params; ++i) cgm::put(i + 1);
    CGEEND();
    const std::string b = buffered(from);
    EXPECT_EQ(hex(b.substr(0, 4)), c.head) << c.params;
    EXPECT_EQ(b.size(), 4u + static_cast<std::size_t>(c.params) + (c.pad ? 1u : 0u)) << c.params;
    if (c.pad) {
      EXPECT_EQ(b.back(), '\0');
    }
  }
}

TEST(CgmEncoding, CharacterOpcodes) {
  struct Case {
    int32_t cls, id;
    const char* bytes;
  };
  const Case cases[] = {{0, 1, "30 20"}, {0, 5, "30 24"}, {1, 11, "31 2A"}, {1, 14, "31 2E"}, {4, 1, "20"},
                        {4, 11, "2A"},   {4, 12, "34 20"}, {4, 15, "34 23"}, {5, 8, "35 27"}, {5, 9, "35 30"},
                        {5, 20, "35 3B"}, {5, 21, "36 20"}, {5, 33, "36 2C"}, {5, 34, "36 30"}, {6, 1, "37 20"},
                        {7, 2, "37 22"}};
  for (const Case& c : cases) {
    Metafile m(2);
    const int32_t from = cgcom().count;
    CGELEM(c.cls, c.id);
    CGEEND();
    EXPECT_EQ(hex(buffered(from)), std::string(c.bytes) + " 0A") << c.cls << "/" << c.id;
  }
}

TEST(CgmEncoding, ClearTextElementLines) {
  Metafile m(4);
  CGELEM(4, 1);
  const int32_t v[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  CGPUTI(v, 10);
  CGPUTI(v, 1);
  CGPUTR(2.5f);
  CGPUTC(1, 20, 255);
  CGEEND();
  platform::fortio::flush_unit(cgcom().descriptor);
  const std::string text = m.bytes();
  const std::string want =
      " Line\n"
      "         1       2       3       4       5       6       7       8\n"
      "       9      10\n"
      "         1\n"
      "     2.5000    \n"
      "      1, 20,255\n"
      " ;\n";
  EXPECT_NE(text.find(want), std::string::npos) << text;
}

TEST(CgmEncoding, ColourTableStopsAtTheLargestIndex) {
  struct Case {
    int32_t first, colours;
    int written;  // colours in the element, -1 none
  };
  const Case cases[] = {{255, 2, 1}, {256, 1, -1}, {8, 3, 3}, {-1, 2, -1}};
  for (const Case& c : cases) {
    Metafile m(3);
    std::vector<int32_t> ops = {c.first};
    for (int32_t i = 0; i < 3 * c.colours; ++i) ops.push_back(10 + i);
    PICBLK().answer() = 0;
    PICBLK().count() = static_cast<int32_t>(ops.size()) + 1;
    PICBLK().op() = 11 | (1 << 4);
    for (std::size_t i = 0; i < ops.size(); ++i) PICBLK().operand(static_cast<int>(i + 1)) = ops[i];
    CGDRIV(gkernel::kControlBlock);
    const std::vector<Element> body = m.body();
    const Element* t = first_of(body, 5, 34);
    if (c.written < 0) {
      EXPECT_EQ(t, nullptr) << c.first;
    } else {
      ASSERT_NE(t, nullptr) << c.first;
      EXPECT_EQ(t->params.size(), 2u + 3u * static_cast<std::size_t>(c.written)) << c.first;
      EXPECT_EQ(b_int(t->params, 0), c.first);
    }
  }
}

TEST(CgmEncoding, ColourTableOfEightWordsHasTwoColours) {
  Metafile m(3);
  m.k.block(11 | (1 << 4), {20, 1, 2, 3, 4, 5, 6});  // length 8
  const std::vector<Element> t_body = m.body();
  const Element* t = first_of(t_body, 5, 34);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(hex(t->params), "00 14 01 02 03 04 05 06");
}

// ---- The metafile structure -----------------------------------------------

TEST(CgmMetafile, MetricBinaryMetafileWalkedElementByElement) {
  Metafile m(3, {0, 0, 29, 21, 1}, 1);
  line(m, 0.1f, 0.1f, 0.5f, 0.1f);
  m.k.op(8, 4, 0);
  line(m, 0.2f, 0.2f, 0.3f, 0.3f);
  const std::vector<Element> e = m.elements();
  const std::vector<std::pair<int, int>> want = {
      {0, 1}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9}, {1, 10}, {1, 11}, {1, 14},
      {1, 12},                                                      // defaults replacement
      {0, 3}, {2, 7}, {2, 1}, {0, 4}, {5, 4}, {4, 1}, {0, 5},      // picture 1
      {0, 3}, {2, 7}, {2, 1}, {0, 4}, {5, 4}, {4, 1}, {0, 5},      // picture 2
      {0, 2}};
  ASSERT_EQ(kinds(e), want);
  EXPECT_EQ(b_string(e[0].params, 0).substr(0, 4), "CGM ");
  EXPECT_EQ(b_int(e[1].params, 0), 1);
  EXPECT_EQ(b_string(e[2].params, 0), "QELM-F: CGM driver 1994-06");
  EXPECT_EQ(b_int(e[3].params, 0), 1);   // VDC type real
  EXPECT_EQ(b_int(e[4].params, 0), 16);  // integer precision
  EXPECT_EQ(hex(e[5].params), "00 01 00 10 00 10");  // fixed point 16 + 16
  EXPECT_EQ(b_int(e[6].params, 0), 16);
  EXPECT_EQ(b_int(e[7].params, 0), 8);
  EXPECT_EQ(b_int(e[8].params, 0), 16);
  EXPECT_EQ(b_int(e[9].params, 0), 255);
  EXPECT_EQ(hex(e[10].params), "00 00 00 FF FF FF");
  EXPECT_EQ(hex(e[11].params), "00 01 FF FF 00 01");  // drawing-plus set
  // Eleven 94-character sets with their designations.
  const std::string designations = "B`GKfAYZL`H";
  ASSERT_EQ(e[12].params.size(), 44u);
  for (std::size_t k = 0; k < 11; ++k) {
    EXPECT_EQ(b_int(e[12].params, 4 * k), 0);
    EXPECT_EQ(b_string(e[12].params, 4 * k + 2), std::string(1, designations[k]));
  }
  // The defaults replacement holds whole elements.
  std::string error;
  const std::vector<Element> d = cgm::testing::without_noops(cgm::testing::read_binary(e[13].params, error));
  EXPECT_EQ(error, "");
  const std::vector<std::pair<int, int>> wantd = {{3, 2}, {2, 4}, {2, 6}, {5, 11}, {5, 19}, {5, 34}};
  ASSERT_EQ(kinds(d), wantd);
  EXPECT_EQ(hex(d[0].params), "00 01 00 10 00 10");
  EXPECT_EQ(b_int(d[1].params, 0), 0);  // absolute marker sizes
  // The extent keeps the drawing's height and widens to 16:9.
  EXPECT_EQ(b_real(d[2].params, 0), 0.0);
  EXPECT_EQ(b_real(d[2].params, 4), 0.0);
  EXPECT_NEAR(b_real(d[2].params, 8), 37.33333, 1e-4);
  EXPECT_EQ(b_real(d[2].params, 12), 21.0);
  EXPECT_EQ(b_int(d[3].params, 0), 2);  // stroke precision
  EXPECT_EQ(b_int(d[4].params, 0), 2);  // the open's character set
  // Background and foreground only: the picture's table gives the rest.
  EXPECT_EQ(hex(d[5].params), "00 00 FF FF FF 00 00 00");
  for (std::size_t p : {14u, 21u}) {
    EXPECT_EQ(b_string(e[p].params, 0), p == 14 ? "PICTURE 001" : "PICTURE 002");
    EXPECT_EQ(hex(e[p + 1].params), "FF FF FF");  // background: colour 0, white
    EXPECT_EQ(b_int(e[p + 2].params, 0), 1);      // metric
    EXPECT_EQ(b_float(e[p + 2].params, 2), 10.0f);
  }
  // Coordinates in centimetres: S = 21.
  EXPECT_NEAR(b_real(e[19].params, 0), 2.1, 1e-4);
  EXPECT_NEAR(b_real(e[19].params, 8), 10.5, 1e-4);
}

TEST(CgmMetafile, SizesAndEncodingsOfTheOpen) {
  struct Case {
    const char* name;
    int32_t option2, option3, option6, option7;
    double x0, x1, h;  // VDC extent (from y 0), x1 < 0 none
    bool scaling;
    std::size_t first_byte_of_file;  // 0 binary (NO-OP), 0x30 character
  };
  // An extent narrower than 16:9 widens to the right.
  const Case cases[] = {{"non-metric defaults", 0, 3, 0, 0, 0.0, 1.77778, 1.0, false, 0},
                        {"metric, width negative", 1, 3, -29, 21, 0, -1, 0, true, 0},
                        {"metric defaults", 1, 3, 0, 0, 0.0, 33.77778, 19.0, true, 0},
                        {"metric, wider than 16:9", 1, 3, 40, 19, 0.0, 40.0, 19.0, true, 0},
                        {"hundredths", 0, 3, 200, 150, 0.0, 2.66667, 1.5, false, 0}};
  for (const Case& c : cases) {
    Metafile m(c.option3, {0, 0, c.option6, c.option7, 0}, c.option2);
    const std::vector<Element> e = m.elements();
    const Element* dr = first_of(e, 1, 12);
    ASSERT_NE(dr, nullptr) << c.name;
    std::string error;
    const std::vector<Element> d = cgm::testing::read_binary(dr->params, error);
    const Element* ext = first_of(d, 2, 6);
    if (c.x1 < 0) {
      EXPECT_EQ(ext, nullptr) << c.name;
    } else {
      ASSERT_NE(ext, nullptr) << c.name;
      EXPECT_NEAR(b_real(ext->params, 0), c.x0, 1e-4) << c.name;
      EXPECT_NEAR(b_real(ext->params, 4), 0.0, 1e-4) << c.name;
      EXPECT_NEAR(b_real(ext->params, 8), c.x1, 1e-4) << c.name;
      EXPECT_NEAR(b_real(ext->params, 12), c.h, 1e-4) << c.name;
    }
    EXPECT_EQ(first_of(e, 2, 1) != nullptr, c.scaling) << c.name;
  }
  // Option 3 = 7 gives the character encoding; the metafile's name is one
  // string right after the opcode.
  Metafile m(7);
  EXPECT_EQ(hex(m.bytes().substr(0, 8)), "30 20 1B 58 43 47 4D 20");
}

TEST(CgmMetafile, CapabilitiesAndOpenResults) {
  FileOutput f(&CGDRIV);
  EXPECT_EQ(f.open(35, {1, 3, 0, 0, 29, 21}), 1067);
  EXPECT_EQ(DEVREQ().p(4), 0);
  EXPECT_EQ(DEVREQ().p(5), 0);
  for (int k = 1; k <= 30; ++k) PICBLK().integer(k) = -7;
  f.k.request('A', 30, {}, {});
  DEVREQ().p(4) = 0;
  const int32_t want[24] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 33, 1, 1, 4, 0, 255, 1, 2, 8, 0, 1, 0};
  for (int k = 1; k <= 24; ++k) EXPECT_EQ(PICBLK().integer(k), want[k - 1]) << k;
  EXPECT_EQ(PICBLK().integer(25), -7);
  // Reals: all seven when none are counted.
  DEVREQ().op() = (4 << 8) | 'A';
  DEVREQ().p(1) = 0;
  DEVREQ().p(3) = 0;
  CGDRIV(gkernel::kControlRequest);
  EXPECT_FLOAT_EQ(PICBLK().real(1), 29.0f / 21.0f);
  EXPECT_FLOAT_EQ(PICBLK().real(4), 0.21f);
  EXPECT_FLOAT_EQ(PICBLK().real(5), 1.0f / 512.1f);
}

TEST(CgmMetafile, PicturesAreNumberedAndTheEndLeavesNothingBuffered) {
  Metafile m(3);
  m.k.op(8, 4, 0);
  m.k.op(8, 4, 0);
  m.k.op(8, 4, 255);
  EXPECT_EQ(cgcom().count, 0);
  const std::vector<Element> e = m.elements();
  std::vector<std::string> names;
  for (const Element& x : e)
    if (x.cls == 0 && x.id == 3) names.push_back(b_string(x.params, 0));
  EXPECT_EQ(names, (std::vector<std::string>{"PICTURE 001", "PICTURE 002", "PICTURE 003"}));
  EXPECT_EQ(count_of(e, 0, 5), 3);
  EXPECT_EQ(count_of(e, 0, 2), 1);  // the release ends nothing twice
  EXPECT_EQ(kinds(e).back(), (std::pair<int, int>{0, 2}));
}

TEST(CgmMetafile, ReleaseEndsAMetafileLeftOpen) {
  Metafile m(3);
  line(m, 0.1f, 0.1f, 0.2f, 0.2f);
  CGDRIV(gkernel::kControlRelease);
  std::string error;
  const std::vector<Element> e = cgm::testing::without_noops(cgm::testing::read_binary(m.bytes(), error));
  EXPECT_EQ(error, "");
  ASSERT_GE(e.size(), 3u);
  EXPECT_EQ(kinds(e)[e.size() - 3], (std::pair<int, int>{4, 1}));
  EXPECT_EQ(kinds(e)[e.size() - 2], (std::pair<int, int>{0, 5}));
  EXPECT_EQ(kinds(e).back(), (std::pair<int, int>{0, 2}));
  // Blocks after the end write nothing more.
  line(m, 0.1f, 0.1f, 0.2f, 0.2f);
  m.k.op(8, 4, 255);
  EXPECT_EQ(m.bytes().size(), e.back().offset + 2);
}

// ---- Attributes written on change ---------------------------------------

TEST(CgmAttributes, WrittenOnlyWhenTheyChange) {
  struct Case {
    const char* name;
    std::function<void(Metafile&)> draw;
    int cls, id;
    int count;
  };
  const Case cases[] = {
      {"two polylines of colour 3: one line colour",
       [](Metafile& m) {
         m.k.block(11, {3});
         line(m, 0.1f, 0.1f, 0.2f, 0.2f);
         line(m, 0.3f, 0.1f, 0.4f, 0.2f);
       },
       5, 4, 1},
      {"colour 3 in each of two pictures",
       [](Metafile& m) {
         m.k.block(11, {3});
         line(m, 0.1f, 0.1f, 0.2f, 0.2f);
         m.k.op(8, 4, 0);
         line(m, 0.1f, 0.1f, 0.2f, 0.2f);
       },
       5, 4, 2},
      {"width 1.0 keeps its default", [](Metafile& m) { line(m, 0.1f, 0.1f, 0.2f, 0.2f); }, 5, 3, 0},
      {"8.2 with 64", [](Metafile& m) { m.k.op(8, 2, 64), line(m, 0.1f, 0.1f, 0.2f, 0.2f); }, 5, 3, 1},
      {"first marker of each picture writes its size",
       [](Metafile& m) {
         m.k.op(8, 0, 3), m.k.op(8, 0, 3), m.k.op(8, 4, 0), m.k.op(8, 0, 3);
       },
       5, 7, 2},
      {"marker type 3 is the default", [](Metafile& m) { m.k.op(8, 0, 8); }, 5, 6, 0},
      {"line type 4 twice", [](Metafile& m) { m.k.op(8, 1, 4), line(m, 0, 0, 0.1f, 0), line(m, 0, 0.1f, 0.1f, 0.1f); },
       5, 2, 1},
  };
  for (const Case& c : cases) {
    Metafile m(3);
    c.draw(m);
    EXPECT_EQ(count_of(m.body(), c.cls, c.id), c.count) << c.name;
  }
}

TEST(CgmAttributes, ValuesOfTheAttributeOperations) {
  struct Case {
    const char* name;
    std::function<void(Metafile&)> draw;
    int cls, id;
    double value;  // first parameter (integer or real)
    bool real;
  };
  const Case cases[] = {
      {"8.1 with 8: private type -8", [](Metafile& m) { m.k.op(8, 1, 8), line(m, 0, 0, 0.1f, 0); }, 5, 2, -8, false},
      {"8.1 with 5", [](Metafile& m) { m.k.op(8, 1, 5), line(m, 0, 0, 0.1f, 0); }, 5, 2, 4, false},
      {"8.2 with 64", [](Metafile& m) { m.k.op(8, 2, 64), line(m, 0, 0, 0.1f, 0); }, 5, 3, 0.5, true},
      {"8.2 with 255", [](Metafile& m) { m.k.op(8, 2, 255), line(m, 0, 0, 0.1f, 0); }, 5, 3, 9.0, true},
      {"12.2 with 0", [](Metafile& m) { m.k.op(12, 2, 0), line(m, 0, 0, 0.1f, 0); }, 5, 3, 0.1, true},
      {"11.0 with 300", [](Metafile& m) { m.k.block(11, {300}), line(m, 0, 0, 0.1f, 0); }, 5, 4, 1, false},
      {"11.0 with -3", [](Metafile& m) { m.k.block(11, {-3}), line(m, 0, 0, 0.1f, 0); }, 5, 4, 1, false},
      {"11.0 with 7", [](Metafile& m) { m.k.block(11, {7}), line(m, 0, 0, 0.1f, 0); }, 5, 4, 7, false},
      {"marker size below the floor", [](Metafile& m) { m.k.reals(4 | (6 << 4), {0.0005f}), m.k.op(8, 0, 1); }, 5, 7,
       0.003, true},
      {"marker size above f / 3.1", [](Metafile& m) { m.k.reals(4 | (6 << 4), {0.002f}), m.k.op(8, 0, 1); }, 5, 7,
       0.002, true},
      {"marker 9 is a dot", [](Metafile& m) { m.k.op(8, 0, 9); }, 5, 6, 1, false},
      {"marker 1 is private", [](Metafile& m) { m.k.op(8, 0, 1); }, 5, 6, -1, false},
  };
  for (const Case& c : cases) {
    Metafile m(3);
    c.draw(m);
    const std::vector<Element> body = m.body();
    const Element* e = first_of(body, c.cls, c.id);
    ASSERT_NE(e, nullptr) << c.name;
    if (c.real) {
      EXPECT_NEAR(b_real(e->params, 0), c.value, 1.0 / 32768) << c.name;
    } else {
      EXPECT_EQ(b_int(e->params, 0), c.value) << c.name;
    }
  }
}

TEST(CgmAttributes, LineWidthTolerance) {
  struct Case {
    float width;
    int written;
  };
  for (const Case c : {Case{1.000005f, 0}, Case{1.00002f, 1}}) {
    Metafile m(3);
    const int32_t from = cgcom().count;
    cgcom().line_width = c.width;
    CGSATT("CLWIDT", 0);
    EXPECT_EQ(cgcom().count - from, c.written ? 8 : 0) << c.width;
  }
}

TEST(CgmAttributes, InteriorStyleByEncoding) {
  {
    Metafile m(3);
    m.k.op(8, 11, 1);
    line(m, 0, 0, 0.1f, 0);
    m.k.op(8, 11, 0);
    const std::vector<Element> e_body = m.body();
    const Element* e = first_of(e_body, 5, 22);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(b_int(e->params, 0), 1);
  }
  Metafile m(4);
  m.k.op(8, 11, 1);
  m.k.op(8, 11, 0);
  const std::vector<Element> e = m.clear_text_elements();
  bool found = false;
  for (const Element& x : e) found = found || (x.tokens[0] == "INTSTYLE" && x.tokens.size() == 2 && x.tokens[1] == "SOLID");
  EXPECT_TRUE(found);
}

// ---- Polylines and markers -------------------------------------------------

TEST(CgmPolylines, TwoHundredDrawsGiveListsOf128And74) {
  Metafile m(3);
  m.k.point(1, 0.0f, 0.5f);
  for (int i = 1; i <= 200; ++i) m.k.point(3, static_cast<float>(i) / 256.0f, 0.5f);
  const std::vector<Element> body = m.body();
  std::vector<const Element*> lines;
  for (const Element& e : body)
    if (e.cls == 4 && e.id == 1) lines.push_back(&e);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->params.size(), 8u * 128);
  EXPECT_EQ(lines[1]->params.size(), 8u * 74);
  EXPECT_EQ(lines[1]->params.substr(0, 8), lines[0]->params.substr(8 * 127, 8));
  EXPECT_NEAR(b_real(lines[1]->params, 8 * 73), 200.0 / 256.0, 1e-4);
}

TEST(CgmPolylines, HeadersOfShortAndLongPointLists) {
  struct Case {
    int points;
    const char* head;
  };
  for (const Case c : {Case{3, "00 00 40 38"}, Case{4, "40 3F 00 20"}}) {
    Metafile m(3);
    const int32_t from = cgcom().count;
    m.k.point(1, 0.1f, 0.1f);
    for (int i = 1; i < c.points; ++i) m.k.point(3, 0.1f + 0.1f * static_cast<float>(i), 0.1f);
    m.k.request('G');
    const std::string b = buffered(from);
    EXPECT_EQ(hex(b.substr(b.size() - 8u * static_cast<std::size_t>(c.points) - 4, 4)), c.head) << c.points;
  }
}

TEST(CgmPolylines, CharacterPointListIsIncremental) {
  Metafile m(2, {}, 0);
  // S = 1: normalised units are VDC units. (10, 20) to (15, 20) needs a
  // window of the same units.
  m.k.reals(4 | (10 << 4), {100.0f, 50.0f, 100.0f, 50.0f});
  line(m, 0.10f * 100, 0.20f * 100, 0.15f * 100, 0.20f * 100);
  const std::vector<Element> e = m.character_elements();
  const Element* p = first_of(e, 4, 1);
  ASSERT_NE(p, nullptr);
  CharParams r{p->params};
  EXPECT_NEAR(r.real(), 0.10, 1e-4);
  EXPECT_NEAR(r.real(), 0.20, 1e-4);
  EXPECT_NEAR(r.real(), 0.05, 1e-4);
  EXPECT_NEAR(r.real(), 0.0, 1e-4);
  EXPECT_TRUE(r.done());
  EXPECT_FALSE(r.bad);
}

// The defaults give the background and the foreground; a picture that uses
// another of the eight default colours without a colour table of its own
// for it gets that colour once, before its first use, so a reader that
// keeps the first colour it reads for an index in a picture still takes the
// picture's table where there is one.
TEST(CgmColours, DefaultColoursGivenWhereAPictureUsesThem) {
  struct Case {
    const char* name;
    std::function<void(Metafile&)> draw;
    std::vector<std::string> tables;  // each COLOUR TABLE of the bodies, in order
  };
  auto use = [](Metafile& m, int32_t colour, float y) {
    m.k.block(11, {colour});
    line(m, 0, y, 0.1f, y);
  };
  const Case cases[] = {
      {"a default colour, once", [&](Metafile& m) { use(m, 3, 0.1f), use(m, 4, 0.2f), use(m, 3, 0.3f); },
       {"00 03 00 FF 00", "00 04 00 00 FF"}},
      {"the picture's table gave it",
       [&](Metafile& m) {
         m.k.block(11 | (1 << 4), {2, 10, 20, 30, 40, 50, 60});
         use(m, 3, 0.1f);
       },
       {"00 02 0A 14 1E 28 32 3C"}},
      {"colours 1 and 9 are not among them", [&](Metafile& m) { use(m, 1, 0.1f), use(m, 9, 0.2f); }, {}},
      {"each picture again",
       [&](Metafile& m) {
         use(m, 7, 0.1f);
         m.k.op(8, 4, 0);
         m.k.block(10 | (1 << 4));
         use(m, 7, 0.1f);
       },
       {"00 07 FF FF 00", "00 07 FF FF 00"}},
  };
  for (const Case& c : cases) {
    Metafile m(3);
    c.draw(m);
    std::vector<std::string> tables;
    for (const Element& e : m.body())
      if (e.cls == 5 && e.id == 34) tables.push_back(hex(e.params));
    EXPECT_EQ(tables, c.tables) << c.name;
  }
}

TEST(CgmPolylines, DrawingOrderCases) {
  struct Case {
    const char* name;
    std::function<void(Metafile&)> draw;
    std::vector<std::pair<int, int>> body;
  };
  const Case cases[] = {
      {"a move after a move writes nothing", [](Metafile& m) { m.k.point(1, 0, 0), m.k.point(1, 0.5f, 0.5f); }, {}},
      {"colour change between draws",
       [](Metafile& m) {
         line(m, 0, 0, 0.1f, 0);
         m.k.block(11, {3});
         m.k.point(3, 0.2f, 0);
       },
       // Colour 3 comes with its default colour: no table gave it.
       {{5, 4}, {4, 1}, {5, 34}, {5, 4}, {4, 1}}},
      {"marker then draw",
       [](Metafile& m) {
         m.k.point(1, 0.3f, 0.3f);
         m.k.op(8, 0, 3);
         m.k.point(3, 0.4f, 0.4f);
       },
       {{5, 6}, {5, 8}, {5, 7}, {4, 3}, {5, 4}, {4, 1}}},
      {"dots", [](Metafile& m) { m.k.op(8, 1, 2), line(m, 0, 0, 0.1f, 0), m.k.point(3, 0.2f, 0); },
       {{5, 4}, {4, 1}, {4, 1}}},
  };
  for (const Case& c : cases) {
    Metafile m(3);
    c.draw(m);
    std::vector<std::pair<int, int>> got = kinds(m.body());
    got.pop_back();  // END PICTURE
    EXPECT_EQ(got, c.body) << c.name;
  }
  // The dots are lists of two equal points at the draws' ends; the polyline
  // after a marker starts at the marker.
  Metafile m(3);
  m.k.op(8, 1, 2);
  line(m, 0.0f, 0.0f, 0.25f, 0.0f);
  const std::vector<Element> dot_body = m.body();
  const Element* dot = first_of(dot_body, 4, 1);
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->params.size(), 16u);
  EXPECT_EQ(dot->params.substr(0, 8), dot->params.substr(8, 8));
  EXPECT_NEAR(b_real(dot->params, 0), 0.25, 1e-4);
}

TEST(CgmPolylines, FillAreaKeepsAt128Vertices) {
  Metafile m(3);
  m.k.op(8, 11, 1);
  m.k.point(1, 0, 0);
  for (int i = 0; i < 130; ++i) m.k.point(3, static_cast<float>(i) / 200.0f, 0.5f);
  m.k.op(8, 11, 0);
  const std::vector<Element> p_body = m.body();
  const Element* p = first_of(p_body, 4, 7);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->params.size(), 8u * 128);
}

// ---- Text -------------------------------------------------------------------

// A text frame at (x, y): base line length vlen, up vector length ulen.
void text(Metafile& m, const std::string& s, float ulen = 0.05f, float vlen = 0.35f, float q1 = 0.7f, float q2 = 1.0f) {
  m.k.reals(4 | (7 << 4), {q1, q2});
  m.k.point(1, 0.1f, 0.1f);
  m.k.point(5, 0.1f + vlen, 0.1f);
  m.k.point(9, 0.1f, 0.1f + ulen);
  m.k.text(s);
}

TEST(CgmText, TextElementLengths) {
  struct Case {
    int chars;
    const char* head;
    bool pad;
  };
  for (const Case c : {Case{19, "00 00 40 9E", false}, Case{20, "40 9F 00 1F", true}, Case{234, "40 9F 00 F5", true}}) {
    Metafile m(3);
    text(m, std::string(static_cast<std::size_t>(c.chars), 'x'));
    const std::vector<Element> all = [&] {
      m.k.release();
      std::string error;
      return cgm::testing::read_binary(m.bytes(), error);
    }();
    const std::string b = m.bytes();
    const Element* t = first_of(all, 4, 4);
    ASSERT_NE(t, nullptr) << c.chars;
    const std::size_t n = static_cast<std::size_t>(c.chars);
    EXPECT_EQ(t->params.size(), 11u + n) << c.chars;
    EXPECT_EQ(b_string(t->params, 10), std::string(n, 'x'));
    const std::size_t head_at = c.pad || c.chars > 30 ? t->offset : t->offset - 2;
    EXPECT_EQ(hex(b.substr(head_at, 4)), c.head) << c.chars;
  }
}

TEST(CgmText, LongTextsAreCutTo254) {
  Metafile m(3);
  const std::string chars(300, 'y');
  int32_t n = 300;
  CGTSTR(chars, n);
  EXPECT_EQ(n, 254);
  const std::vector<Element> body = m.body();
  const Element* t = first_of(body, 4, 4);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(b_string(t->params, 10), std::string(254, 'y'));
}

TEST(CgmText, AttributesFromTheFrame) {
  Metafile m(3);
  // 10 characters, |u| = 0.5, |v| = 3.5 with a window that makes S = 1
  // units of 10.
  m.k.reals(4 | (10 << 4), {10.0f, 5.0f, 10.0f, 5.0f});
  m.k.reals(4 | (7 << 4), {0.7f, 1.0f});
  m.k.point(1, 1.0f, 1.0f);
  m.k.point(5, 4.5f, 1.0f);
  m.k.point(9, 1.0f, 1.5f);
  m.k.text("abcdefghij");
  m.k.point(1, 1.0f, 1.0f);
  m.k.point(5, 4.5f, 1.0f);
  m.k.point(9, 1.0f, 1.5f);
  m.k.text("abcdefghij");
  const std::vector<Element> body = m.body();
  // Height and expansion; spacing and orientation keep their defaults;
  // the text colour of the picture's first text; the character set of the
  // open and font 1 before any 8.12 and 8.13.
  const std::vector<std::pair<int, int>> want = {{5, 15}, {5, 12}, {5, 14}, {4, 4}, {4, 4}, {0, 5}};
  ASSERT_EQ(kinds(body), want);
  EXPECT_NEAR(b_real(body[0].params, 0), 0.05, 1e-4);
  EXPECT_NEAR(b_real(body[1].params, 0), 0.7, 1e-4);
  // A draw after the text starts at the end of its base line.
  Metafile n(3);
  text(n, "ab");
  n.k.point(3, 0.9f, 0.9f);
  const std::vector<Element> p_body = n.body();
  const Element* p = first_of(p_body, 4, 1);
  ASSERT_NE(p, nullptr);
  EXPECT_NEAR(b_real(p->params, 0), 0.45, 1e-4);
}

// A frame turned a quarter turn (base line up the page, up vector to the
// left) writes CHARACTER ORIENTATION as four VDC in the metafile's VDC real
// precision (fixed point 16 + 16): up (-1, 0), base (0, 1); a level frame
// after it writes the default (0, 1, 1, 0) back. LibreOffice 7.4 refuses to
// load any metafile in which a text is drawn with a base vector whose y
// component is not 0, whatever the VDC type or precision; the element
// itself is well formed.
TEST(CgmText, TurnedFramesWriteTheOrientation) {
  Metafile m(3);
  m.k.reals(4 | (7 << 4), {0.7f, 1.0f});
  m.k.point(1, 0.3f, 0.3f);
  m.k.point(5, 0.3f, 0.65f);
  m.k.point(9, 0.25f, 0.3f);
  m.k.text("turned");
  text(m, "level");
  const std::vector<Element> body = m.body();
  std::vector<const Element*> orientations;
  for (const Element& e : body)
    if (e.cls == 5 && e.id == 16) orientations.push_back(&e);
  ASSERT_EQ(orientations.size(), 2u);
  const double want[2][4] = {{-1, 0, 0, 1}, {0, 1, 1, 0}};
  for (std::size_t o = 0; o < 2; ++o) {
    ASSERT_EQ(orientations[o]->params.size(), 16u) << o;
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(b_real(orientations[o]->params, 4 * k), want[o][k], 1e-4) << o << k;
  }
  EXPECT_EQ(hex(orientations[0]->params), "FF FF 00 00 00 00 00 00 00 00 00 00 00 01 00 00");
  // Each orientation comes before the text it turns.
  EXPECT_EQ(count_of(body, 4, 4), 2);
  EXPECT_LT(orientations[0], first_of(body, 4, 4));
}

TEST(CgmText, FramesWithoutSizeAreSkipped) {
  struct Case {
    const char* name;
    std::string chars;
    float ulen, vlen, q2;
  };
  const Case cases[] = {{"no height", "ab", 0.0f, 0.3f, 1.0f},
                        {"height factor 0", "ab", 0.05f, 0.3f, 0.0f},
                        {"no base line", "ab", 0.05f, 0.0f, 1.0f},
                        {"no characters", "", 0.05f, 0.3f, 1.0f}};
  for (const Case& c : cases) {
    Metafile m(3);
    text(m, c.chars, c.ulen, c.vlen, 0.7f, c.q2);
    const std::vector<Element> body = m.body();
    EXPECT_EQ(count_of(body, 4, 4), 0) << c.name;
    for (const Element& e : body) {
      if (e.cls != 5) continue;
      for (std::size_t k = 0; k + 4 <= e.params.size(); k += 4)
        EXPECT_TRUE(std::isfinite(b_real(e.params, k))) << c.name;
    }
  }
}

TEST(CgmText, ControlCharactersBecomeBlanks) {
  struct Case {
    int32_t encoding;
  };
  for (int32_t enc : {2, 3, 4}) {
    Metafile m(enc);
    text(m, std::string("A\x1b\\B\x01" "C\x7f", 7));
    std::string got;
    if (enc == 3) {
      const std::vector<Element> t_body = m.body();
      const Element* t = first_of(t_body, 4, 4);
      ASSERT_NE(t, nullptr);
      got = b_string(t->params, 10);
    } else if (enc == 2) {
      const std::vector<Element> e = m.character_elements();
      const Element* t = first_of(e, 4, 4);
      ASSERT_NE(t, nullptr);
      CharParams r{t->params};
      r.real(), r.real();
      EXPECT_EQ(r.integer(), 1);
      got = r.string();
      EXPECT_TRUE(r.done());
    } else {
      for (const Element& e : m.clear_text_elements())
        if (e.tokens[0] == "TEXT") got = e.tokens.back();
    }
    EXPECT_EQ(got, "A \\B C ") << enc;
  }
}

// ---- Circles and arcs ---------------------------------------------------------

TEST(CgmArcs, QuarterCirclesAndFullCircles) {
  struct Case {
    const char* name;
    int32_t param;
    float ax, ay;  // end point; start (0.75, 0.5), centre (0.5, 0.5)
    int cls, id;
    double sx, sy, ex, ey;
  };
  const Case cases[] = {{"quarter", 0, 0.5f, 0.75f, 4, 15, 0.25, 0, 0, 0.25},
                        {"the other way", 1, 0.5f, 0.75f, 4, 15, 0, 0.25, 0.25, 0},
                        {"8.9 as 8.8", 0, 0.5f, 0.75f, 4, 15, 0.25, 0, 0, 0.25},
                        {"full circle", 0, 0.75f, 0.5f, 4, 12, 0, 0, 0, 0},
                        {"2e-5 apart", 0, 0.75002f, 0.5f, 4, 15, 0.25, 0, 0.25002, 0},
                        // The radius comes from the start point alone.
                        {"end farther out", 0, 0.5f, 0.9f, 4, 15, 0.25, 0, 0, 0.4}};
  int k = 0;
  for (const Case& c : cases) {
    Metafile m(3);
    m.k.point(1, 0.75f, 0.5f);
    m.k.point(5, c.ax, c.ay);
    m.k.point(9, 0.5f, 0.5f);
    m.k.op(8, k++ == 2 ? 9 : 8, c.param);
    m.k.point(3, 0.9f, 0.9f);
    const std::vector<Element> body = m.body();
    const Element* e = first_of(body, c.cls, c.id);
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_NEAR(b_real(e->params, 0), 0.5, 1e-4) << c.name;
    EXPECT_NEAR(b_real(e->params, 4), 0.5, 1e-4) << c.name;
    if (c.id == 15) {
      EXPECT_EQ(e->params.size(), 28u);
      EXPECT_NEAR(b_real(e->params, 8), c.sx, 1e-4) << c.name;
      EXPECT_NEAR(b_real(e->params, 12), c.sy, 1e-4) << c.name;
      EXPECT_NEAR(b_real(e->params, 16), c.ex, 1e-4) << c.name;
      EXPECT_NEAR(b_real(e->params, 20), c.ey, 1e-4) << c.name;
      EXPECT_NEAR(b_real(e->params, 24), 0.25, 1e-4) << c.name;
    } else {
      EXPECT_EQ(e->params.size(), 12u);
      EXPECT_NEAR(b_real(e->params, 8), 0.25, 1e-4);
      const Element* style = first_of(body, 5, 22);
      EXPECT_EQ(style, nullptr);  // hollow is the default
      EXPECT_NE(first_of(body, 5, 23), nullptr) << "fill colour";
    }
    // The draw after the arc starts at its end point.
    const Element* p = first_of(body, 4, 1);
    ASSERT_NE(p, nullptr) << c.name;
    EXPECT_NEAR(b_real(p->params, 0), c.ax, 1e-4) << c.name;
  }
}

// ---- Cell arrays ------------------------------------------------------------

TEST(CgmCells, RunsOfCells) {
  {
    Metafile m(3, {2, 2});  // cell size 0.5
    m.k.block(11 | (6 << 4), {10, 20, 1, 2, 3});
    const std::vector<Element> c_body = m.body();
    const Element* c = first_of(c_body, 4, 9);
    ASSERT_NE(c, nullptr);
    const double want[6] = {5, 10, 6.5, 9.5, 6.5, 10};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(b_real(c->params, 4u * static_cast<std::size_t>(k)), want[k], 1e-4) << k;
    EXPECT_EQ(hex(c->params.substr(24)), "00 03 00 01 00 00 00 01 00 01 00 02 00 03");
  }
  {
    Metafile m(3);
    m.k.block(11 | (6 << 4), {0, 0, 1, 2, 3, 4, 5});
    m.k.release();
    const std::string b = m.bytes();
    std::string error;
    const Element* c = nullptr;
    const std::vector<Element> all = cgm::testing::read_binary(b, error);
    c = first_of(all, 4, 9);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(hex(b.substr(c->offset, 4)), "41 3F 00 2A");  // long form, 42
  }
  {
    // More than 254 bytes waiting: the buffer goes out before the run.
    Metafile m(3);
    for (int i = 0; i < 256; ++i) cgm::put(0);
    const int fill = cgcom().count;
    m.k.block(11 | (6 << 4), {0, 0, 1, 2});
    EXPECT_GT(fill, 254);
    EXPECT_EQ(cgcom().count, 4 + 32 + 4);  // the cell array alone
  }
  // Nine cells in clear text: a record of eight and a record of one.
  Metafile m(4);
  m.k.block(11 | (6 << 4), {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  m.k.release();
  const std::string t = m.bytes();
  EXPECT_NE(t.find("\n         1       2       3       4       5       6       7       8\n         9\n ;\n"),
            std::string::npos)
      << t;
}

// ---- Fill areas and patterns ----------------------------------------------------

std::vector<Element> fill(Metafile& m, int32_t style) {
  m.k.op(8, 11, style);
  m.k.point(1, 0.1f, 0.1f);
  m.k.point(3, 0.2f, 0.1f);
  m.k.point(3, 0.2f, 0.2f);
  m.k.op(8, 11, 0);
  return {};
}

// The cells of a binary PATTERN TABLE.
std::vector<int> pattern_cells(const Element& e) {
  std::vector<int> v;
  for (std::size_t k = 8; k + 2 <= e.params.size(); k += 2) v.push_back(b_int(e.params, k));
  return v;
}

std::vector<int> bitmap_cells(const uint8_t rows[8], int a, int b) {
  std::vector<int> v;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) v.push_back((rows[r] >> (7 - c)) & 1 ? a : b);
  return v;
}

TEST(CgmFill, StylesAndGeneratedPatterns) {
  static const uint8_t bitmap1[8] = {0x88, 0x50, 0x22, 0x50, 0x88, 0x00, 0x22, 0x00};
  static const uint8_t bitmap9[8] = {0x1F, 0x11, 0x11, 0x11, 0xF1, 0x11, 0x11, 0x11};
  struct Case {
    const char* name;
    std::vector<int32_t> styles;
    int32_t hatch_op;  // operation word of a 12.1 sent first, 0 none
    int style;         // last INTERIOR STYLE written (-1 none)
    int pattern;       // PATTERN INDEX expected (-1 none written)
    std::vector<int> cells;  // cells of the last PATTERN TABLE, empty none
    int tables;
    int hatch;
  };
  const Case cases[] = {
      {"solid", {1}, 0, 1, -1, {}, 0, -1},
      {"hollow", {2}, 0, -1, -1, {}, 0, -1},
      {"style 50", {50}, 0, -1, -1, {}, 0, -1},
      {"128", {128}, 0, 2, 9, bitmap_cells(bitmap1, 1, 0), 1, -1},
      {"128 twice", {128, 128}, 0, 2, 9, bitmap_cells(bitmap1, 1, 0), 1, -1},
      {"140", {140}, 0, 2, 21, bitmap_cells(bitmap1, 0, 1), 1, -1},
      {"152", {128, 152}, 0, 2, 9, bitmap_cells(bitmap1, 2, 0), 2, -1},
      {"above 799", {800}, 0, 2, 9, bitmap_cells(bitmap1, 1, 0), 1, -1},
      {"hatch 130", {130}, 12 | (1 << 4) | (1 << 8), 3, -1, {}, 0, 3},
      // 128 + 128: generated pattern 128 = 5 x 24 + 8: bitmap 9, colours (3, 2).
      {"bank 1", {128}, 12 | (1 << 4) | (1 << 10), 2, 17, bitmap_cells(bitmap9, 3, 2), 1, -1},
      // Operation 12.1 in a word below 0 (-4084 / 16 is -255, kind 1) gives
      // bank -3: 200 - 384 is no style, a hollow area.
      {"bank below 0", {200}, -4084, -1, -1, {}, 0, -1},
  };
  for (const Case& c : cases) {
    Metafile m(3);
    if (c.hatch_op) m.k.block(c.hatch_op);
    for (int32_t s : c.styles) fill(m, s);
    const std::vector<Element> body = m.body();
    int last_style = -1, last_pattern = -1, last_hatch = -1;
    const Element* table = nullptr;
    for (const Element& e : body) {
      if (e.cls == 5 && e.id == 22) last_style = b_int(e.params, 0);
      if (e.cls == 5 && e.id == 25) last_pattern = b_int(e.params, 0);
      if (e.cls == 5 && e.id == 24) last_hatch = b_int(e.params, 0);
      if (e.cls == 5 && e.id == 32) table = &e;
    }
    EXPECT_EQ(last_style, c.style) << c.name;
    EXPECT_EQ(last_pattern, c.pattern) << c.name;
    EXPECT_EQ(last_hatch, c.hatch) << c.name;
    EXPECT_EQ(count_of(body, 5, 32), c.tables) << c.name;
    EXPECT_EQ(count_of(body, 4, 7), static_cast<int>(c.styles.size())) << c.name;
    if (c.cells.empty()) {
      EXPECT_EQ(table, nullptr) << c.name;
    } else {
      ASSERT_NE(table, nullptr) << c.name;
      EXPECT_EQ(b_int(table->params, 0), c.pattern) << c.name;
      EXPECT_EQ(pattern_cells(*table), c.cells) << c.name;
      EXPECT_EQ(count_of(body, 5, 33), 1) << c.name;  // PATTERN SIZE once
      EXPECT_EQ(first_of(body, 5, 23) == nullptr || c.style != 2, true) << c.name;
    }
  }
}

TEST(CgmFill, GeneratedPatternsAgainInTheNextPicture) {
  Metafile m(3);
  fill(m, 128);
  m.k.op(8, 4, 0);
  fill(m, 128);
  const std::vector<Element> body = m.body();
  EXPECT_EQ(count_of(body, 5, 32), 2);
  EXPECT_EQ(count_of(body, 5, 33), 2);
  const Element* size = first_of(body, 5, 33);
  ASSERT_NE(size, nullptr);
  EXPECT_NEAR(b_real(size->params, 4), 8.0 / 512, 1e-4);
  EXPECT_NEAR(b_real(size->params, 8), 8.0 / 512, 1e-4);
}

// A user pattern block: slot byte s, continuation m, sizes and cells.
void pattern_block(int32_t s, int32_t more, int32_t nx, int32_t ny, std::vector<int32_t> cells) {
  std::vector<int32_t> ops = {256 * more + s, nx, ny};
  ops.insert(ops.end(), cells.begin(), cells.end());
  PICBLK().answer() = 0;
  PICBLK().count() = static_cast<int32_t>(ops.size()) + 1;
  PICBLK().op() = 11 | (2 << 4);
  for (std::size_t i = 0; i < ops.size(); ++i) PICBLK().operand(static_cast<int>(i + 1)) = ops[i];
  CGDRIV(gkernel::kControlBlock);
}

TEST(CgmFill, UserPatterns) {
  struct Case {
    const char* name;
    std::vector<std::vector<int32_t>> blocks;  // s, more, nx, ny, cells...
    int tables;
    int index, nx, ny;
    std::vector<int> cells;
  };
  const Case cases[] = {
      {"4 x 4 in three blocks",
       {{5, 1, 4, 4, 1, 2, 3, 4, 5, 6}, {5, 1, 0, 0, 7, 8, 9, 10, 11}, {5, 0, 0, 0, 12, 13, 14, 15, 16}},
       1, 3, 4, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
      {"too few cells are padded", {{3, 0, 3, 2, 7, 7, 7}}, 1, 1, 3, 2, {7, 7, 7, 0, 0, 0}},
      {"too many cells are cut", {{3, 0, 2, 1, 1, 2, 30001, 30002, 30003}}, 1, 1, 2, 1, {1, 2}},
      {"slot byte 2 is refused", {{2, 0, 2, 1, 1, 2}}, 0, 0, 0, 0, {}},
      {"negative operand 1 is refused", {{-5, 0, 2, 1, 1, 2}}, 0, 0, 0, 0, {}},
      {"negative size is refused", {{4, 0, -2, 1, 1, 2}}, 0, 0, 0, 0, {}},
      {"negative cell is refused", {{4, 0, 2, 1, 1, -2}}, 0, 0, 0, 0, {}},
      {"a refused pattern's further blocks are dropped", {{2, 1, 2, 1, 1}, {4, 0, 2, 1, 2}}, 0, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    Metafile m(3);
    for (const std::vector<int32_t>& b : c.blocks)
      pattern_block(b[0], b[1], b[2], b[3], std::vector<int32_t>(b.begin() + 4, b.end()));
    line(m, 0, 0, 0.1f, 0.1f);
    const std::vector<Element> body = m.body();
    EXPECT_EQ(count_of(body, 5, 32), c.tables) << c.name;
    // The file stays in step: the line and the end of the picture follow.
    EXPECT_EQ(count_of(body, 4, 1), 1) << c.name;
    EXPECT_EQ(kinds(body).back(), (std::pair<int, int>{0, 5})) << c.name;
    const Element* t = first_of(body, 5, 32);
    if (c.tables == 0) continue;
    ASSERT_NE(t, nullptr) << c.name;
    EXPECT_EQ(b_int(t->params, 0), c.index) << c.name;
    EXPECT_EQ(b_int(t->params, 2), c.nx) << c.name;
    EXPECT_EQ(b_int(t->params, 4), c.ny) << c.name;
    EXPECT_EQ(pattern_cells(*t), c.cells) << c.name;
  }
}

TEST(CgmFill, UserPatternSizesAreCappedToTheLongForm) {
  Metafile m(3);
  pattern_block(3, 0, 300, 300, {1, 2, 3});
  fill(m, 3);
  std::vector<Element> all;
  {
    m.k.release();
    std::string error;
    all = cgm::testing::read_binary(m.bytes(), error);
    EXPECT_EQ(error, "");
  }
  const Element* t = first_of(all, 5, 32);
  ASSERT_NE(t, nullptr);
  const int nx = b_int(t->params, 2), ny = b_int(t->params, 4);
  EXPECT_EQ(nx, 300);
  EXPECT_GT(ny, 0);
  EXPECT_EQ(t->params.size(), 8u + 2u * static_cast<std::size_t>(nx * ny));
  EXPECT_LE(t->params.size(), 32767u);
  EXPECT_EQ(count_of(all, 4, 7), 1);
  EXPECT_EQ(count_of(all, 0, 2), 1);
}

TEST(CgmFill, UserPatternFillUsesItsSize) {
  Metafile m(3);
  pattern_block(5, 0, 2, 3, {1, 2, 3, 4, 5, 6});
  fill(m, 5);
  fill(m, 5);
  const std::vector<Element> body = m.body();
  EXPECT_EQ(count_of(body, 5, 33), 1);
  const Element* size = first_of(body, 5, 33);
  ASSERT_NE(size, nullptr);
  EXPECT_NEAR(b_real(size->params, 4), 3.0 / 512, 1e-4);
  EXPECT_NEAR(b_real(size->params, 8), 2.0 / 512, 1e-4);
  const Element* index = first_of(body, 5, 25);
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(b_int(index->params, 0), 3);
}

TEST(CgmMetafile, ClearTextOnTheCallersUnit) {
  // Device number 435 on unit 3: the hundreds part is the encoding, the
  // unit is option 1.
  testing::ScratchDir dir;
  const std::string file = dir.file("own.cgmt");
  namespace fio = platform::fortio;
  fio::OpenOptions o;
  o.status = fio::OpenStatus::kReplace;
  ASSERT_EQ(fio::open_unit(3, file, o), 0);
  testing::Kernel k{&CGDRIV};
  DEVREQ().words.fill(0);
  DEVREQ().op() = (16 << 8) | '@';
  DEVREQ().p(1) = 4;
  DEVREQ().p(3) = 35 * 256 + 2;
  DEVREQ().p(7) = 3;
  DEVREQ().p(9) = 4;
  CGDRIV(gkernel::kControlRequest);
  EXPECT_EQ(k.status(), 0);
  k.release();
  // The caller's unit stays connected; the driver only wrote its lines.
  fio::UnitInquiry info;
  fio::inquire_unit(3, info);
  EXPECT_TRUE(info.opened);
  ASSERT_EQ(fio::close_unit(3), 0);
  std::string error;
  const std::vector<Element> e = cgm::testing::read_clear_text(read_bytes(file), error);
  EXPECT_EQ(error, "");
  ASSERT_GE(e.size(), 2u);
  EXPECT_EQ(e.front().tokens[0], "BEGMF");
  EXPECT_EQ(e.back().tokens[0], "ENDMF");
}

// ---- Output failures ------------------------------------------------------------

TEST(CgmFailure, WriteFailureSetsStatus133) {
  for (int32_t enc : {2, 3, 4}) {
    const int fd = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(fd, 0);
    testing::Kernel k{&CGDRIV};
    DEVREQ().words.fill(0);
    DEVREQ().op() = (16 << 8) | '@';
    DEVREQ().p(3) = 35 * 256 + 2;
    DEVREQ().p(7) = fd;
    DEVREQ().p(9) = enc;
    CGDRIV(gkernel::kControlRequest);
    EXPECT_EQ(k.status(), 133) << enc;
    EXPECT_EQ(k.status(), 133) << enc;  // the metafile stays damaged
    // Later blocks that write report the failure on their reply.
    k.point(1, 0.1f, 0.1f);
    k.point(3, 0.2f, 0.2f);
    EXPECT_EQ(k.op(10, 0), kReplyFailed) << enc;
    EXPECT_EQ(k.status(), 133) << enc;
    k.release();
    ::close(fd);
  }
}

}  // namespace
}  // namespace gdrivers
