#pragma once
// The drawing/ layer, the drawing library on the graphics kernel: library
// states and settings, named displays and view control, colours and texts,
// drawings and plot files (core/, plot/), graphs (graph/), the model's
// elements and members (model/), hidden display (hidden/), picking (pick/)
// and the recording of what is drawn (recorder/). It uses the kernel
// (graphics/kernel/), base/, tabledb/ (its settings are kept in the model
// database's settings dictionary), the interface layer's message output
// (ui/core) and platform/sys. Nothing of the drivers, which the
// application connects to it, or of anything above: the displays of the
// model and results, the environment graphs, the response statistics and
// the frame check draw with it.
//
// Subfolders that use each other, and why:
// - core/, graph/, plot/ and recorder/: the library's start, end and
//   settings (core/) start and reset the graph store, the plot files and the
//   recorder, which draw in core/'s states and displays; the displays and
//   the plot files report what they draw to the recorder.
//
// The drawing library's frame: library states and the check that every
// public routine makes (DWWCHK), start and end of the library, drawing
// settings from the settings dictionary, the list of used devices, named
// displays with their windows, viewports and drawn extent, view control,
// the colour table with the class colours, the character size and the text
// writer, and the run-wide start-up counter.
//
// This frame uses the kernel (graphics/kernel/), base/, tabledb/settings and
// the interface layer's message output (ui/core); the other folders of the
// drawing library are built on it.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace gdrawing {

// --- States, settings, start and exit ------------------------------------

// Registration record: "PLOVEN", blank, "2.3-10", blank, blank, "14-MAY-2014".
void VERSION_2(std::string& name, std::string& descr, std::string& version, std::string& update,
               std::string& spare, std::string& date);

// True when the named state (one of the twelve, found by the name search)
// has the forbidden value; reported when REPORT is set. A name that matches
// no state is reported and gives true.
bool DWWCHK(std::string_view state, bool forbidden, bool report, std::string_view routine);

// Starts the library; status 0, or -1 for a plot-file unit outside 1..99.
void DWINIT(std::string_view program, std::string_view version, std::string_view templ, int32_t unit,
            int32_t& status);

// Loads the drawing settings from the settings dictionary; sets STATUS to 1
// when a warning was issued, else leaves it.
void DWSDEF(int32_t& status);

// Makes a device current; status 0 or -2 (not initialised, drawing open).
void DWSDEV(int32_t code, int32_t& status);

// "PUTini" / "GETini": the current device's "initialised" mark.
void DWWDEV(std::string_view option, bool& value);

// Ends the library: closes plot files, releases devices.
void DWEXIT();

// --- Start-up counter and flag --------------------------------------------
void CNTINC();
int64_t CNTGET();
std::array<int32_t, 2> FLGGET();

// --- Named displays ---------------------------------------------------------
void DWNDIS(std::string_view type, std::string_view name, int32_t& status);
void DWIDIS(std::string_view type, std::string_view name, int32_t& status);
void DWSDIS(std::string_view type, std::string_view name, int32_t& status);
void DWBDIS(std::string_view type, std::string_view name, int32_t& status);
void DWEDIS(int32_t& status);
void DWSWIN(std::string_view type, std::string_view name, std::span<const float, 6> window, int32_t& status);
void DWSVPT(std::string_view type, std::string_view name, std::span<const float, 4> viewport, int32_t& status);
// "PUTframe", "GETframe", "PUTtemp", "GETtemp" of the selected display.
void DWWIND(std::string_view option, std::span<float, 6> window);
// Drawn extent: "SET", "RESET", "ADD", "CENTER", "FRAME", "ENABLE",
// "DISABLE". N is the point count in and the result out; X, Y and Z hold
// the points, or the centre (one value each), or the frame window (two
// values each).
void DWWCTR(std::string_view option, int32_t& n, std::span<float> x, std::span<float> y, std::span<float> z);

// --- View control -------------------------------------------------------------
void DWSPOS(int32_t option, std::span<const float, 3> vector);
void DWSROT(int32_t option, float angle);
void DWWROT(int32_t option, float ax, float ay, float az);
void DWWZOM(int32_t option, std::span<const float, 2> p1, std::span<const float, 2> p2);
void DWWPAN(std::span<const float, 2> p1, std::span<const float, 2> p2);
void DWWFRA();
// Widens WINDOW so that its x/y aspect equals the viewport's.
void DWWSWI(std::span<const float, 4> viewport, std::span<float, 6> window);

// --- Colours ------------------------------------------------------------------
// Builds the colour table by scheme: "Default", "Mono-<hue>", "Specified".
void DWWCOT(std::string_view scheme, int32_t n, std::span<const std::string> names,
            std::span<const float> hls);
void DWWCTB();
void DWWLCO(int32_t first, int32_t second);
// Class colour of the selected display: option "GET", otherwise a put.
void DWOCOL(std::string_view option, std::string_view object_class, int32_t number, std::string& colour);
void DWWCIN(std::string_view primitive, std::string_view high_level);
int32_t DWWGCO(int32_t object, int32_t colour);
void DWWSCO(int32_t object, int32_t colour);
// Number of entries of the colour table and the name of entry K.
int32_t colour_count();
std::string colour_name(int32_t k);

// --- Character size and texts ---------------------------------------------------
void DWSCHS(std::string_view option, float factor);

// Whether the character sizes set now are held at least at the legible
// minimum of the window screen: a page drawn there lays itself out around
// its texts as drawn.
bool legible_screen_characters();

// While one lives, the character sizes set are those of the viewport alone,
// without the legible minimum of the window screen: the way out for a page
// whose texts at the legible size leave it no room. On the window screen
// the size in force is set anew on entry, and again on leaving where the
// minimum changed it; on any other device nothing is set.
class LaidOutCharacters {
 public:
  LaidOutCharacters();
  ~LaidOutCharacters();
  LaidOutCharacters(const LaidOutCharacters&) = delete;
  LaidOutCharacters& operator=(const LaidOutCharacters&) = delete;

 private:
  bool previous_ = false;
  bool resized_ = false;
};
void DW2TXT(std::string_view text);
// Text escape character: "G..." gets, "P..." puts.
void DWOESC(std::string_view option, char& escape);
// TEXT with every text escape character doubled, so that the kernel draws
// it as itself: for the user's texts (titles), which are never commands.
std::string literal_text(std::string_view text);

// --- Lines and text lines ---------------------------------------------------------
// One line between two points of the display being drawn; line type -1 is
// the display's default. Status 0, or -1 when no display is being drawn.
void DWDLIN(int32_t pick, std::span<const float, 2> x, std::span<const float, 2> y, std::span<const float, 2> z,
            int32_t line_type, int32_t& status);
// A polygon of 3 to 10 points (fill code 2001, an outline, also of 1 or 2
// points) with vertex identifiers for picking; status 0, or -1 when memory
// ran out while recording. Not changed when no display is being drawn.
void DWDPOL(int32_t pick, int32_t nvid, std::span<const int32_t> vids, std::span<const float> x,
            std::span<const float> y, std::span<const float> z, int32_t n, int32_t fill, int32_t& status);
// Text lines at a point; status -1 when there are no texts.
void DWDTXL(int32_t unused, float x, float y, float z, std::span<const std::string> texts, int32_t n,
            int32_t& status);
// A framed box of text lines at fractions (FX, FY) of the viewport of the
// display being drawn, kept inside its window; status -1 when no display is
// being drawn.
void DWDMON(float fx, float fy, int32_t n, std::span<const std::string> texts, int32_t& status);
// Text-along-line and beam-label-along flags (0 or 1; other values ignored).
void DWSTAL(int32_t flag);
void DWSBAL(int32_t flag);
// Text angle and justification along a segment (mode 0) or from ANGLE
// (mode 1), while text-along-line is on.
void DWSTAN(std::span<const float, 6> points, int32_t mode, float& angle, float horizontal, float vertical,
            int32_t just_set);

}  // namespace gdrawing
