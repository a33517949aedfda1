// Plot files of the plot devices, the plot page size and the workstation
// window.

#include <algorithm>
#include <string>

#include "base/msg/message.h"
#include "base/util/util.h"
#include "base/xprint/xprint.h"
#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/plot/plot.h"
#include "drawing/recorder/recorder.h"
#include "graphics/kernel/device/device.h"

namespace gdrawing {

using namespace detail;

namespace {

// Turns a device code into the way its plot file is written, then opens, reuses and closes that
// file. DWOFIL looks up the form of the current device, builds the full name, closes a file open
// under another name and then opens the new one through the record layer or the kernel, or leaves
// the opening to the driver. The record behind plotFile() is the shared state: a nonblank name
// means a file is open, and its other fields tell close_plot_file how to undo the opening. The
// plot page size and the workstation window are kept in the drawing settings beside it.
enum class Via { kNone, kPrinter, kKernel, kRecord, kDriver };

struct Form {
  Via via = Via::kNone;
  std::string_view ext;
  std::string_view form;  // record-file layer only
  std::string_view what;  // the file's format, for the user
};

// The plot-file form of a device code.
Form plot_form(int32_t code) {
  // The last two digits pick the device and the hundreds its variant, raised to at least 2: 435
  // gives c = 35 and h = 4, clear text, while 35 (h = 2) and 335 (h = 3) give binary.
  const int32_t c = code % 100, h = std::max(2, (code / 100) % 100);
  switch (c) {
    case 13: return {Via::kRecord, ".PLO", "UNFORMATTED", "binary plot records (unformatted)"};
    case 6: return {Via::kPrinter, ".WINP", "", ""};
    case 9: return {Via::kKernel, ".HP74", "", "HP-GL for the HP 7475A plotter"};
    case 80: return {Via::kKernel, ".HP70", "", "HP-GL for the HP 7470A plotter"};
    case 90: return {Via::kKernel, ".PS", "", "PostScript"};
    case 87: return {Via::kKernel, ".LN03", "", "LN03 printer graphics"};
    case 93: return {Via::kKernel, ".HPG2", "", "HP-GL/2"};
    case 35:
      return h == 4 ? Form{Via::kRecord, ".CGMT", "FORMATTED", "CGM, clear text encoding"}
                    : Form{Via::kKernel, ".CGM", "", "CGM, binary encoding"};
    // One SVG document a file, which the driver names: NAME1.svg, NAME2.svg ...
    case 95: return {Via::kDriver, ".svg", "", "SVG, one document a drawing"};
    default: return {};
  }
}

// Closes the open plot file; false when the close failed (its name is kept
// so that a later close is tried again).
bool close_plot_file() {
  PlotFile& f = plotFile();
  if (trimmed(f.name).empty()) return true;
  DWSETT& s = drawingSettings();
  // The file belongs to the device it was opened for, which need not be the current one; the
  // current code is put back on both ways out below.
  const int32_t remembered = s.device;
  int32_t st = 0;
  DWSDEV(f.device, st);
  // The device is released before the file under it is closed, so that whatever the driver still
  // writes at its release finds the file open.
  gkernel::SELDEV(kernel_device(f.device) % 100);
  gkernel::RLSDEV(kernel_device(f.device) % 100);
  if (f.through_file) {
    if (f.record_layer) {
      int32_t ios = 0;
      base::CLSUNI(f.descriptor, ios);
      if (ios != 0) {
        base::MSGPUT("The plot file cannot be closed through the record-file layer; unit:");
        base::MSGPUT("$$$$$");
        base::MSGFIN(f.descriptor);
        base::MSGOPR(ios);
        base::MSGUSE(2);
        DWSDEV(remembered, st);
        return false;
      }
    } else if (!f.driver_files) {
      // Kernel files only: a driver-written file has just the 0 set by DWOFIL here, and closing
      // that would hit a descriptor this code did not open.
      base::FDCLOS(f.descriptor);
    }
    base::MSGPUT("Closed plot file:");
    base::MSGATX(1, trimmed(f.name));
    base::MSGUSE(0);
  } else {
    base::MSGPUT("Plot flushed to printer");
    base::MSGUSE(0);
  }
  // A blank name marks that no file is open, so it is set after the message above has used the
  // name.
  f.name = padded("", 72);
  // Stored while the file's own device is still current, before the switch back: that device was
  // released and must be opened again for its next drawing.
  bool fresh = false;
  DWWDEV("PUTini", fresh);
  DWSDEV(remembered, st);
  return true;
}

}  // namespace

namespace {

// Closes the file under the plot file without a word.
void close_quietly(const PlotFile& f) {
  // The printer has no file, and a driver-written one has no descriptor of ours.
  if (!f.through_file || f.driver_files) return;
  if (f.record_layer) {
    // The result is dropped, since both callers forget the file whatever happens.
    int32_t ios = 0;
    base::CLSUNI(f.descriptor, ios);
  } else {
    base::FDCLOS(f.descriptor);
  }
}

}  // namespace

// Forgets the file without releasing the device or telling the user, and leaves a file of another
// device open. With the name blank, the next "OPEN" opens afresh instead of reusing it.
void detail::abandon_plot_file() {
  PlotFile& f = plotFile();
  if (trimmed(f.name).empty() || f.device != drawingSettings().device) return;
  close_quietly(f);
  f.name = padded("", 72);
}

// Takes the file whatever device it belongs to and puts each field back to its default, so that
// one test leaves nothing to the next.
void detail::reset_plot_file_for_tests() {
  PlotFile& f = plotFile();
  if (!trimmed(f.name).empty()) close_quietly(f);
  f = PlotFile{};
}

// The stored name is padded to 72 characters; trimmed, it is an empty string when no file is open.
std::string open_plot_file() { return std::string(trimmed(plotFile().name)); }

// The first letter of the option decides, in either case. The device is looked at before the
// option, so a device without a plot file gives 1 even for "CLOSE" or an illegal option.
void DWOFIL(std::string_view option, int32_t& status) {
  DWSETT& s = drawingSettings();
  const Form form = plot_form(s.device);
  if (form.via == Via::kNone) {
    status = 1;
    return;
  }
  status = 0;
  const char c = option.empty() ? ' ' : option[0];
  if (c == 'C' || c == 'c') {
    if (!close_plot_file()) status = -4;
    return;
  }
  if (c != 'O' && c != 'o') {
    base::MSGPUT("DWOFIL called with illegal OPTION:");
    base::MSGATX(1, option);
    base::MSGUSE(2);
    status = -1;
    return;
  }
  // For a driver-written format the name of the first document, such as KELDAR1.svg, stands for
  // the whole series in the messages and in the reuse check.
  std::string full(72, ' ');
  if (form.via == Via::kDriver)
    base::FILNAM(s.prefix, std::string(trimmed(s.plot_name)) + "1", form.ext, full);
  else
    base::FILNAM(s.prefix, s.plot_name, form.ext, full);
  PlotFile& f = plotFile();
  // The same name again means that drawing goes on in the open file. The second test keeps a blank
  // built name from matching the blank that means no file.
  if (trimmed(full) == trimmed(f.name) && !trimmed(f.name).empty()) return;
  if (!close_plot_file()) {
    status = -4;
    return;
  }
  // From here on the old file is closed and its name blank, so a failed opening leaves no plot
  // file recorded.
  int32_t descriptor = 0;
  // The kernel hands a driver file names of at most 40 characters.
  if (form.via == Via::kDriver && trimmed(full).size() - form.ext.size() > 40) {
    // The count takes in the directory prefix and the added 1, so a long prefix leaves less room
    // for the plot name.
    base::MSGPUT("The SVG plot file name is too long (at most 40 characters before .svg):");
    base::MSGPUT(trimmed(full));
    base::MSGUSE(2);
    status = -3;
    return;
  }
  // The file of a format that a driver writes is opened by the driver at
  // the first picture: one that cannot be made is refused here, before the
  // plot is said to be opened.
  if (form.via == Via::kDriver) {
    if (const std::string why = base::print_file_refusal(std::string(trimmed(full))); !why.empty()) {
      base::MSGPUT("The plot file cannot be opened:");
      base::MSGPUT(trimmed(full));
      base::MSGPUT("It cannot be made or written:");
      base::MSGATX(1, why + ".");
      base::MSGUSE(2);
      status = -3;
      return;
    }
  }
  if (form.via == Via::kRecord) {
    int32_t ios = 0;
    base::OPNSEQ(s.unit, s.prefix, s.plot_name, form.ext, "NEW", form.form, ios);
    if (ios != 0) {
      base::MSGPUT("The plot file cannot be opened through the record-file layer:");
      base::MSGPUT(trimmed(full));
      base::MSGOPR(ios);
      base::MSGUSE(2);
      status = -2;
      return;
    }
    // For this layer the descriptor is the unit number, which CLSUNI needs at the closing.
    descriptor = s.unit;
  } else if (form.via == Via::kKernel) {
    descriptor = gkernel::NITTTY(s.device % 100, trimmed(full));
    if (descriptor < 0) {
      base::MSGPUT("The plot file cannot be opened through the graphics kernel:");
      base::MSGPUT(trimmed(full));
      base::MSGPUT("Error from QELM:NITTTY = $$$$$$$");
      base::MSGFIN(descriptor);
      // The kernel's code says only that it failed; this says why.
      const std::string why = base::print_file_refusal(std::string(trimmed(full)));
      base::MSGPUT("It cannot be made or written:");
      base::MSGATX(1, (why.empty() ? std::string("the system refused to open it") : why) + ".");
      base::MSGUSE(2);
      status = -3;
      return;
    }
  }
  // Filled in after the opening has succeeded; the flags below choose the matching way to close.
  f.name = padded(full, 72);
  f.device = s.device;
  f.descriptor = descriptor;
  f.through_file = form.via != Via::kPrinter;
  f.record_layer = form.via == Via::kRecord;
  f.driver_files = form.via == Via::kDriver;
  if (f.through_file) {
    // Where the plot goes and, on a line of its own, in which format.
    base::MSGPUT("Opened plot file:");
    base::MSGATX(1, trimmed(full));
    base::MSGPUT("Plot file format:");
    base::MSGATX(1, form.what);
  } else {
    base::MSGPUT("Online printer connected");
  }
  base::MSGUSE(0);
}

void DWOPSC(std::string_view option, int32_t& value) {
  const char c = option.empty() ? ' ' : option[0];
  DWSETT& s = drawingSettings();
  if (c == 'G' || c == 'g') {
    value = s.page_size;
  } else if (c == 'P' || c == 'p') {
    if (value == 0) {
      s.page_size = 4;
    } else if (value >= 1 && value <= 5) {
      s.page_size = value;
    } else {
      // An illegal value leaves the stored size alone and is told by the message only, as there is
      // no status to set.
      base::MSGPUT("DWOPSC called with illegal plot scale:");
      base::MSGAIN(1, value);
      base::MSGUSE(2);
    }
  } else {
    base::MSGPUT("DWOPSC called with unimplemented option:");
    base::MSGATX(1, option);
    base::MSGUSE(2);
  }
}

void DWOWWS(std::string_view option, std::span<int32_t, 4> w, int32_t& status) {
  const char c = option.empty() ? ' ' : option[0];
  DWSETT& s = drawingSettings();
  status = 0;
  if (c == 'G' || c == 'g') {
    std::copy(s.ws_window.begin(), s.ws_window.end(), w.begin());
  } else if (c == 'P' || c == 'p') {
    // Each check overwrites the status, so the last failure is the one reported: left 130 with
    // right 10 sets -1 and then -5.
    if (w[0] < 0 || w[0] > 120) status = -1;
    if (w[1] < 0 || w[1] > 120) status = -2;
    if (w[2] < 0 || w[2] > 100) status = -3;
    if (w[3] < 0 || w[3] > 100) status = -4;
    if (w[1] <= w[0]) status = -5;
    if (w[3] <= w[2]) status = -6;
    // All four values are stored or none, so a refused window leaves the old one in force.
    if (status == 0) std::copy(w.begin(), w.end(), s.ws_window.begin());
  } else {
    // The status stays 0 here; the message alone tells of the bad option.
    base::MSGPUT("DWOWWS called with unimplemented option:");
    base::MSGATX(1, option);
    base::MSGUSE(2);
  }
}

}  // namespace gdrawing
