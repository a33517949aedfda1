#pragma once
// The drawing library's shared records: the library states and the display
// table, the drawing settings with the device list, the drawn extent, the
// colour table with the class colours, and the text settings. Only the
// library's own sources include this header.

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace gdrawing::detail {

inline constexpr int kTypes = 3;            // 1 GRAPH, 2 2D, 3 3D
inline constexpr int kSlots = 6;            // slots per type in the table
inline constexpr int kModelSlots = 4;       // slots used by 2D and 3D
inline constexpr int kDeviceListSize = 10;  // registered devices
inline constexpr int kColourEntries = 256;
inline constexpr int kEdgePositions = 10;
inline constexpr std::size_t kDisplayNameWidth = 40;
inline constexpr std::string_view kReservedName = "PLOVEN RESERVED";

// Object classes of the colour table.
enum ObjectClass : int32_t {
  kPoint = 1,
  kLine = 2,
  kPolygonSurface = 3,
  kPolygonEdge = 4,
  kElementCentroid = 5,
  kElementNode = 6,
  kElementEdge = 7,
  kText = 8,
  kCurve = 9,
};

// Usable page area in millimetres by page size (0 A0 .. 5 A5).
inline constexpr std::array<float, 6> kPageLong = {1128, 780, 564, 390, 282, 195};
inline constexpr std::array<float, 6> kPageShort = {780, 564, 390, 282, 195, 141};

using Window = std::array<float, 6>;    // x-low, x-high, y-low, y-high, z-low, z-high
using Viewport = std::array<float, 4>;  // x-low, x-high, y-low, y-high
using Matrix = std::array<float, 16>;

inline constexpr int kCurvePositions = 50;

// One axis of a graph display.
struct GraphAxis {
  int32_t scale = 0;   // 0 linear, -1 logarithmic
  int32_t limits = 0;  // -1 fixed, 0 from the data
  std::array<float, 3> range{};  // least, greatest, tick step
  std::string title = std::string(60, ' ');
  int32_t title_lock = 0;  // -1 locked
  int32_t format = 0;
};

// The graph record of a graph display (its defaults are set by DWIDIS).
struct GraphOptions {
  int32_t curve_count = 0;
  std::array<int32_t, kCurvePositions> curve{}, active{}, colour{}, line_type{}, marker_type{}, fill{}, kind{};
  std::array<std::array<float, 3>, kCurvePositions> levels{};
  int32_t grid = 3;
  int32_t adjust = 1;
  int32_t markers = -1;  // -1 drawn, 0 none
  float marker_size = 2.0f;
  std::array<GraphAxis, 3> axes;
  int32_t title_on = -1;
  std::string legend_title = std::string(60, ' ');
  int32_t note_count = 0;
  std::array<std::string, 20> notes;
  int32_t legend_position = -1;
  std::string exploded = std::string(60, ' ');
  int32_t pie_labels = -1, pie_values = 0, pie_percent = -1;
  std::string pie_prefix = std::string(26, ' ');
  int32_t pie_inside = 1, pie_rotate = 0;
};

struct Display {
  std::string name = std::string(kDisplayNameWidth, ' ');
  Matrix view{};
  Viewport viewport{0, 1, 0, 1};
  Window home{}, frame{}, temp{};
  std::array<float, 3> centre{};
  int32_t font = 0;
  float char_factor = 1.0f;
  std::array<int32_t, kEdgePositions> edge_types{};
  std::array<int32_t, 3> defaults{};
  // 2D and 3D displays only.
  std::array<float, 3> eye{0.6f, -1.0f, 0.5f};
  bool eye_pending = true;
  float shrink = 1.0f, slope = 1.0f;
  // Class colours (-1 DEFAULT): points, lines, polygon surfaces, texts,
  // the ten polygon edge positions and the three element classes.
  int32_t point_colour = -1, line_colour = -1, surface_colour = -1, text_colour = -1;
  std::array<int32_t, kEdgePositions> edge_colours{};
  int32_t centroid_colour = -1, node_colour = -1, element_edge_colour = -1;
  // Graph displays only.
  GraphOptions graph;
};

// The display table with the library states (DWDTAB).
struct DWDTAB {
  std::array<std::array<Display, kSlots>, kTypes> displays;
  std::array<int32_t, kTypes> next_free{1, 1, 1};
  int32_t reserved_slot = 1;
  int32_t drawing_type = -1;  // -1 none, 0 drawing open, 1..3 display type being drawn
  int32_t selected_type = 0, selected_slot = 0;
  float sx = 1.0f, sy = 0.97f;  // viewport scale
  Viewport device_viewport{0, 1, 0, 1};
  Viewport current_viewport{0, 1, 0, 1};
  Window current_window{0, 1, 0, 1, 0, 1};
  float char_width = 0.0f, char_height = 0.0f;
  bool colour = true;
  bool initialised = false;
};
DWDTAB& displayTable();

// The drawing settings with the device list (DWSETT).
struct DWSETT {
  std::string program = std::string(50, ' ');
  std::string version = std::string(50, ' ');
  std::string templ = std::string(60, ' ');
  std::string company = std::string(60, ' ');
  std::string prefix = std::string(72, ' ');
  std::string plot_name = std::string(72, ' ');
  int32_t unit = 0;
  std::array<std::string, 4> user_titles;
  std::array<std::string, 4> further_titles;
  std::array<int32_t, 4> ws_window{50, 120, 30, 100};
  int32_t page_size = 4;
  int32_t soft_chars = 1, screen_colour = 1, plot_colour = 0, frame = 0;
  int32_t size_mode = 2;
  float size_mm = 2.0f, size_factor = 1.0f;
  int32_t histogram_fill = -1, bar_fill = -1, pie_fill = -1;
  int32_t screen_device = 0, plot_device = 0;
  // Device list.
  int32_t device = 21;
  std::array<int32_t, kDeviceListSize> devices{};
  std::array<bool, kDeviceListSize> device_init{};
  int32_t device_count = 0;
  bool hardcopy = false;
};
DWSETT& drawingSettings();

// The drawn extent (DWWCTR).
struct Extent {
  bool tracking = true;
  std::array<float, 6> all{};      // x-min, x-max, y-min, y-max, z-min, z-max
  std::array<float, 6> visible{};
  int32_t all_count = -1, visible_count = -1;
};
Extent& drawnExtent();

// The colour table (DWCOLT) and the class follow table.
struct ColourEntry {
  std::string name = std::string(20, ' ');
  float hue = 0, lightness = 0, saturation = 0;
};
struct DWCOLT {
  int32_t count = 0;
  std::array<ColourEntry, kColourEntries> entries;
  // The name search's answers for the last names asked (a drawing asks for
  // a few names over and over), each name as given; emptied whenever the
  // table changes (DWWCOT), as a new table starts without them.
  struct FoundName {
    std::string name;
    int32_t position = 0;
  };
  std::array<FoundName, 16> found{};
  std::size_t found_used = 0, found_next = 0;
  int32_t logo1 = -1, logo2 = -1;
  int32_t foreground = 1, background = 0;
  // follow[class slot][display slot - 1]: -1 own colour, 5, 6 or 7.
  std::array<std::array<int32_t, kSlots>, 5> follow = {{{-1, -1, -1, -1, -1, -1},
                                                        {-1, -1, -1, -1, -1, -1},
                                                        {-1, -1, -1, -1, -1, -1},
                                                        {-1, -1, -1, -1, -1, -1},
                                                        {-1, -1, -1, -1, -1, -1}}};
};
DWCOLT& colourTable();

// Text settings of the text lines.
struct TextSettings {
  float angle = 0.0f;
  int32_t along_line = 0;
  int32_t justification_set = 0;
  int32_t beam_label_along = 1;
  char escape = '@';
};
TextSettings& textSettings();

// The element label store: index 0 the centroid, 1 to 30 the nodes; up to
// two lines each, for the element named by ID (-1 none).
struct ElementLabels {
  int32_t id = -1;
  std::array<int32_t, 31> count{};
  std::array<std::array<std::string, 2>, 31> texts;
};
ElementLabels& elementLabels();

// The points of a recorded line or polygon, at most kEdgePositions, kept in
// the record itself: a drawing records hundreds of thousands of them.
class RecordPoints {
 public:
  using Point3 = std::array<float, 3>;
  RecordPoints() = default;
  RecordPoints(std::initializer_list<Point3> points) {
    for (const Point3& p : points) push_back(p);
  }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // Points past the capacity are not kept (callers never give more).
  void push_back(const Point3& p) {
    if (count_ < points_.size()) points_[count_++] = p;
  }
  void clear() { count_ = 0; }
  void resize(std::size_t n) {
    n = std::min(n, points_.size());
    for (std::size_t k = count_; k < n; ++k) points_[k] = {};
    count_ = n;
  }
  Point3& operator[](std::size_t k) { return points_[k]; }
  const Point3& operator[](std::size_t k) const { return points_[k]; }
  const Point3* begin() const { return points_.data(); }
  const Point3* end() const { return points_.data() + count_; }

 private:
  std::array<Point3, kEdgePositions> points_{};
  std::size_t count_ = 0;
};

// A recorded line or polygon. Counts, colours and line types have words
// of their own, so that ten points, edge colours or line types are kept.
struct Record {
  int32_t kind = 0;  // 1 polygon, 2 line
  int32_t fill = 0;  // fill code of a polygon
  int32_t colour = 0, line_type = 1;  // a line's; a polygon's fill colour
  int32_t c = 0, t = 0;               // edge colours and edge line types held
  std::array<int32_t, kEdgePositions> edge_colours{}, edge_types{};
  RecordPoints points;
  int32_t pick = 0;
};

// The records of the object store, each kept as a short run of words: its
// codes, the edge colours and line types it holds and its points. A large
// drawing records a million records, most of them two-point lines, so each
// takes the words it needs; the words sit in blocks that never move, so
// that the list grows without copying them. An emptied list keeps its
// blocks for the next drawing. Records are read back as values.
class RecordList {
 public:
  static constexpr std::size_t kBlockWords = std::size_t{1} << 18;
  std::size_t size() const { return at_.size(); }
  bool empty() const { return at_.empty(); }
  void clear() {
    at_.clear();
    block_ = used_ = 0;
  }
  // Appends R; false, and the list as it was, when there is no memory for it.
  bool push_back(const Record& r);
  // Empties the list and gives its blocks back.
  void release();
  Record operator[](std::size_t k) const;
  // Record K into R, a record read before: its kind, codes and points, and
  // of the edge colours and line types those it holds (the others keep
  // what they were; the drawing of a record reads only those held).
  void read(std::size_t k, Record& r) const;
  Record back() const { return (*this)[size() - 1]; }

  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Record;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Record;
    const_iterator() = default;
    const_iterator(const RecordList* list, std::size_t k) : list_(list), k_(k) {}
    Record operator*() const { return (*list_)[k_]; }
    const_iterator& operator++() {
      ++k_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++k_;
      return old;
    }
    bool operator==(const const_iterator& o) const { return k_ == o.k_; }
    const_iterator operator+(difference_type d) const { return {list_, k_ + static_cast<std::size_t>(d)}; }
    difference_type operator-(const const_iterator& o) const {
      return static_cast<difference_type>(k_) - static_cast<difference_type>(o.k_);
    }

   private:
    const RecordList* list_ = nullptr;
    std::size_t k_ = 0;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

 private:
  std::vector<std::unique_ptr<int32_t[]>> blocks_;
  std::size_t block_ = 0, used_ = 0;  // the block being filled and its words used
  std::vector<uint64_t> at_;          // each record's block and first word
};

// The object store of collected primitives, with the hidden-display and
// pick states.
struct ObjectStore {
  int32_t hidden = 0;   // 1 on, -1 switched off after it was on, 0 off
  int32_t pick_mode = 0;
  float detail = 0.0f;  // detail factor of faceting
  float depth_origin = 0.0f, depth_range = 0.0f;
  int32_t capacity = 0, growth = 0;
  std::vector<int32_t> keys, pointers;
  RecordList records;
  int32_t polygons_generated = 0;
  bool pick_buffer_held = false;
  bool collecting() const { return hidden != 0 || pick_mode != 0; }
};
ObjectStore& objectStore();

// Records a primitive when hidden display or picking collects: 0 recorded,
// 1 nothing collects (the caller draws at once), -1 no memory for it (the
// store has been freed and the failure reported).
int32_t record(const Record& r);
// Frees the records and the key arrays (count and capacity 0); after a
// memory failure the memory held is given back as well.
void free_store(bool give_back = false);
// Allocates the key and pointer arrays for SIZE records, growing by GROWTH;
// false, both released and the warning of memory_warning issued with
// CONSEQUENCE, when there is no memory for them (SITE names the allocation
// for failure injection).
bool allocate_keys(int32_t size, int32_t growth, std::string_view site, std::string_view consequence);
// The warning "Cannot allocate enough memory." with CONSEQUENCE appended.
void memory_warning(std::string_view consequence);
// Sorts the store's keys ascending, carrying the pointers along; without
// memory for the sort's work arrays the records keep their storage order
// and a warning ending in CONSEQUENCE is issued (false).
bool sort_keys(std::string_view consequence);
// Draws a record at once.
void draw_record(const Record& r);
// The shade of a polygon under hidden display.
int32_t polygon_shade(std::span<const float> x, std::span<const float> y, std::span<const float> z, int32_t n);

// The plot file that is open (kept between drawings).
struct PlotFile {
  std::string name = std::string(72, ' ');
  int32_t device = 0;
  int32_t descriptor = 0;
  bool through_file = false;
  bool record_layer = false;
  // The driver opens and closes the files itself (SVG: one document a
  // file); the name is that of the first.
  bool driver_files = false;
};
PlotFile& plotFile();
// Gives up the plot file just opened for a device that could not be opened:
// the file is closed and its name forgotten, no device is released.
void abandon_plot_file();

// Starts the graphics kernel once per run.
void start_kernel_once();

// For tests only: every record of the library back to its start, as a
// process of its own finds it; a plot file left open is closed without a
// message. Devices are the kernel's: reset the kernel first.
void reset_for_tests();
// The parts of that reset kept beside their records.
void reset_plot_file_for_tests();
void reset_shading_for_tests();
void reset_station_law_for_tests();
void reset_pick_buffer_for_tests();
// For tests: the words of the pick buffer held (0 when none).
std::size_t pick_buffer_words();

// The display at type t, slot s (both 1-based).
inline Display& display(int32_t t, int32_t s) {
  return displayTable().displays[static_cast<std::size_t>(t - 1)][static_cast<std::size_t>(s - 1)];
}
// The selected display; only valid when one is selected.
inline Display& selected() { return display(displayTable().selected_type, displayTable().selected_slot); }
inline bool is_reserved(int32_t t, int32_t s) { return t == 1 && s == displayTable().reserved_slot; }

// Viewport of a display scaled by the viewport scale (1, 1 for the
// reserved graph display).
Viewport effective_viewport(int32_t type, int32_t slot);

// A display's windows are kept fitted to its viewport as on a square device
// (the device viewport's width equal to its height). On a device viewport
// wider or higher than square (a window screen that is not square), the
// window handed to the kernel is that one widened by the device's aspect,
// so that the picture keeps its aspect in the middle of the wider area and
// a graph page lays itself out across it; the stored window stays as it
// was, so that drawing on devices of other shapes by turns neither grows
// nor shrinks it.
// The device viewport's width over its height; 1 for a square one.
float device_aspect();
// The viewport of a display in normalised device coordinates, as drawn.
Viewport drawn_viewport(int32_t type, int32_t slot);
// The viewport handed to the kernel with a display's window between
// drawings: on a square device the scaled viewport itself, else the one
// drawn (where the screen's picks lie).
Viewport kernel_viewport(int32_t type, int32_t slot);
// The kernel's window for a stored window, and the stored window for one
// of the kernel's (the inverse).
Window device_window(const Window& stored);
Window stored_window(const Window& device);

// Conversions of the kernel: normalised device coordinates at depth 0.5 to
// window coordinates, user to window, window to user (recomputing the
// inverse transformation).
using Point = std::array<float, 3>;
Point ndc_to_window(float u, float v);
Point user_to_window(const Point& u);
Point window_to_user(const Point& w);

// Rotation angles (about z, then x; degrees) of a viewing direction.
std::array<float, 2> view_angles(std::span<const float, 3> direction);

// True when the points (user coordinates) lie wholly beyond one border of
// the current window.
bool invisible(std::span<const float> x, std::span<const float> y, std::span<const float> z);
// Stored colour of a primitive class of the selected display, or of the
// high-level class it follows.
int32_t class_colour(int32_t cls);

// Angle (degrees, -90 to 90) of a segment of window extent (dx, dy).
float segment_angle(float dx, float dy);

// Number of curves created since the curve table was emptied.
int32_t curves_created();

// The three names (level 1 only above 0) under which an identifier is
// drawn in the pick segment, and the identifier of a pick's name path (the
// segment number, then the names outermost first).
std::array<int32_t, 3> pick_names(int32_t id);
int32_t pick_identifier(std::span<const int32_t> path);

// Blank-padded copy of TEXT to WIDTH characters.
std::string padded(std::string_view text, std::size_t width);
// TEXT without trailing blanks and NULs, as base::TRMLEN counts them
// (inline: the drawing's option texts are trimmed at every call).
inline std::string_view trimmed(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
  return text.substr(0, n);
}
// The position (1-based) of TEXT among the first N names of LIST as
// base::TXFIND finds it (an exact match, letter case aside, or the one name
// it abbreviates; 0 or below for none or several). The library asks by name
// in every call it serves, so an exact name is found without the
// abbreviation search.
int32_t find_option(std::string_view text, std::span<const std::string_view> list, int32_t n);
// True when ENTRY, its trailing blanks and NULs aside, is KEY (a text with
// none) in any letter case.
bool same_name(std::string_view key, std::string_view entry);

// The name search of base::TXFIND for a KEY without a hyphen (and without
// trailing blanks) among COUNT names, NAME_AT(k) the k-th: a name matches
// when it (trailing blanks and NULs aside) and the key agree, letter case
// aside, over the shorter of the two; the first that equals the key is the
// answer, else the one match, else minus the number of matches.
template <class NameAt>
int32_t find_plain_name(std::string_view key, std::size_t count, NameAt name_at) {
  auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  int32_t matches = 0, only = 0;
  for (std::size_t k = 0; k < count; ++k) {
    std::string_view e = name_at(k);
    // A name whose first character is another letter than the key's
    // neither matches nor is blank: it is passed over before its trailing
    // blanks are counted (the search meets hundreds of names a drawing).
    if (!key.empty() && !e.empty() && e[0] != ' ' && e[0] != '\0' && up(e[0]) != up(key[0])) continue;
    while (!e.empty() && (e.back() == ' ' || e.back() == '\0')) e.remove_suffix(1);
    const std::size_t common = std::min(e.size(), key.size());
    bool agree = true;
    for (std::size_t i = 0; i < common && agree; ++i) agree = up(e[i]) == up(key[i]);
    if (!agree) continue;
    if (e.size() == key.size()) return static_cast<int32_t>(k + 1);
    ++matches;
    only = static_cast<int32_t>(k + 1);
  }
  return matches == 1 ? only : -matches;
}
int32_t find_option(std::string_view text, std::initializer_list<std::string_view> list);

// find_option over a list that never changes (the names of the library's
// states, classes and primitives, which every drawn primitive asks for):
// the answers to the last few texts are kept, so that a text asked again
// is answered without the search. The answer is find_option's.
class FixedOptions {
 public:
  FixedOptions(std::span<const std::string_view> list, int32_t n) : list_(list), n_(n) {}
  int32_t find(std::string_view text);

 private:
  struct Kept {
    std::string text;
    int32_t answer = 0;
  };
  std::span<const std::string_view> list_;
  int32_t n_;
  std::array<Kept, 4> kept_{};
  std::size_t used_ = 0, next_ = 0;
};

// Type number (1..3) of a display type text, 0 when illegal.
int32_t type_number(std::string_view type);
// The type's text: "GRAPH", "2D" or "3D".
std::string_view type_text(int32_t t);

}  // namespace gdrawing::detail
