#pragma once
// The graphics/ layer holds the graphics kernel and its device drivers, two
// libraries. kernel/ (graphics_kernel): device-independent picture code,
// transformations, clipping, text, segments and diagrams; it uses only
// base/ and platform/ (sys/, words/, fortio/). drivers/ (graphics_drivers):
// the devices (PostScript, SVG, CGM, HP-GL, the neutral file, the screen and
// the printer); it uses the kernel, base/ and platform/ (fortio/, win/).
// Nothing above it: the drawing library (drawing/) is built on the kernel,
// and the application connects it to the drivers
// (app/shell/drawing_link.cpp).
//
// Subfolders that use each other, and why:
// - kernel/core/, kernel/device/, kernel/picture/, kernel/store/,
//   kernel/stubs/ and kernel/transform/: every public routine enters through
//   the common entry and error report of core/, whose reset and shutdown end
//   the open picture and release the devices. The picture code goes out
//   through the device table, whose built-in entries (stubs/) hold the
//   memory buffer device of the segment store; the store records and
//   replays picture code on the devices; picture segments begin with the
//   view of transform/, whose window and viewport go out as picture code.
// - kernel/fill/ and kernel/lines/: lines/ declares the software fill that
//   its polygons call and makes the default one with fill/, which
//   implements it.
// - kernel/diagram/ and kernel/surface3d/: the 3-D surfaces draw in the
//   diagram package's frame and state, whose entry for them (M3ENTR) starts
//   the surface state.
//
// Kernel state, the common entry of every public routine, the error reports
// and the kernel's reset and shutdown.
//
// The kernel initialises itself at the first call of any public routine.
// Every public routine first passes G1ENTR with its routine number and state
// class. Every failure goes through G1ERR: the error record is filled, the
// short report written to the standard output unit, and an error of severity
// 3 or 4 ends the program: the open picture is ended, every device gets its
// end-of-output block and is released, the application's wind-up runs, and
// the program stops with exit code 1 through the stop handler.

#include <cstdint>
#include <functional>
#include <string_view>

namespace gkernel {

// State classes of the common entry.
inline constexpr int32_t kClassAny = -1;
inline constexpr int32_t kClassPicture = 0;          // a picture must be open
inline constexpr int32_t kClassDevice = 1;           // a device must be current
inline constexpr int32_t kClassDeviceNoPicture = 2;  // device; closes an open picture
inline constexpr int32_t kClassNoPicture = 3;        // closes an open picture

// A public routine's number (what error reports show) and state class.
struct Routine {
  int32_t number;
  int32_t state_class;
};

// The public routines of the kernel.
namespace routine {
inline constexpr Routine NITTTY{0, kClassAny};
inline constexpr Routine NITDEV{1, kClassNoPicture};
inline constexpr Routine RLSDEV{2, kClassNoPicture};
inline constexpr Routine SELDEV{3, kClassNoPicture};
inline constexpr Routine CLRDEV{4, kClassNoPicture};
inline constexpr Routine INQDRV{5, kClassNoPicture};
inline constexpr Routine NITBUF{6, kClassNoPicture};
inline constexpr Routine RLSBUF{7, kClassNoPicture};
inline constexpr Routine INQOPN{8, kClassAny};
inline constexpr Routine NITOPT{14, kClassAny};
inline constexpr Routine UPDAT{15, kClassDevice};
inline constexpr Routine QELM{17, kClassAny};
inline constexpr Routine DEVOPT{19, kClassAny};
inline constexpr Routine WINDW{20, kClassAny};
inline constexpr Routine WINDW3{21, kClassAny};
inline constexpr Routine CLICTL{22, kClassAny};
inline constexpr Routine MODTRN{23, kClassAny};
inline constexpr Routine TRAN{24, kClassAny};
inline constexpr Routine COMP{25, kClassAny};
inline constexpr Routine IDEN{26, kClassAny};
inline constexpr Routine XLAT3{28, kClassAny};
inline constexpr Routine SCAL{30, kClassAny};
inline constexpr Routine ROTAD{33, kClassAny};
inline constexpr Routine SAVTRN{34, kClassAny};
inline constexpr Routine BGNTRN{35, kClassAny};
inline constexpr Routine ENDTRN{36, kClassAny};
inline constexpr Routine PERS{37, kClassAny};
inline constexpr Routine AXON{38, kClassAny};
inline constexpr Routine VPORT{40, kClassNoPicture};
inline constexpr Routine BGNPIC{60, kClassDeviceNoPicture};
inline constexpr Routine ENDPIC{61, kClassPicture};
inline constexpr Routine LPSPIC{66, kClassDevice};
inline constexpr Routine SOFCHA{90, kClassAny};
inline constexpr Routine CESCAP{91, kClassAny};
inline constexpr Routine LINE3{104, kClassPicture};
inline constexpr Routine LINE{106, kClassPicture};
inline constexpr Routine LINER{107, kClassPicture};
inline constexpr Routine POLY3{132, kClassPicture};
inline constexpr Routine POLY{134, kClassPicture};
inline constexpr Routine CHARC{145, kClassPicture};
inline constexpr Routine MARKER{146, kClassPicture};
inline constexpr Routine RETAIN{166, kClassNoPicture};
inline constexpr Routine BGNNAM{186, kClassPicture};
inline constexpr Routine ENDNAM{187, kClassPicture};
inline constexpr Routine LINWID{188, kClassPicture};
inline constexpr Routine CSIZES{190, kClassAny};
inline constexpr Routine CROTA{193, kClassAny};
inline constexpr Routine CROTAD{194, kClassAny};
inline constexpr Routine CJUST{195, kClassAny};
inline constexpr Routine CFONT{196, kClassAny};
inline constexpr Routine MSIZE{198, kClassAny};
inline constexpr Routine COTIND{200, kClassPicture};
inline constexpr Routine COTRGB{201, kClassDevice};
inline constexpr Routine COTHLS{202, kClassDevice};
inline constexpr Routine REQLOC{223, kClassDevice};
inline constexpr Routine SMPHIT{226, kClassDevice};
inline constexpr Routine NDCWIN{247, kClassAny};
inline constexpr Routine WINNDC{248, kClassAny};
inline constexpr Routine WINUSR{249, kClassAny};
inline constexpr Routine USRWIN{250, kClassAny};
inline constexpr Routine DATDEV{300, kClassDevice};
inline constexpr Routine DATWIN{306, kClassAny};
inline constexpr Routine DATATR{310, kClassAny};
inline constexpr Routine DATCIR{311, kClassAny};
inline constexpr Routine DATCHR{313, kClassAny};
inline constexpr Routine DATCXC{316, kClassAny};
inline constexpr Routine DATMAR{318, kClassAny};
inline constexpr Routine DATUSR{320, kClassAny};
inline constexpr Routine SELDWI{403, kClassDeviceNoPicture};
}  // namespace routine

// Kernel version in every error record.
inline constexpr int32_t kKernelVersion = 9408;

// The common entry: counts the call, records the routine number, initialises
// the kernel on first use and decides from the state class whether the
// routine may run (true) or must return at once (false).
bool G1ENTR(int32_t number, int32_t state_class);
inline bool G1ENTR(Routine r) { return G1ENTR(r.number, r.state_class); }

// Raises an error: code = error number x 10 + severity. Severities 3 and 4
// end the program (see above); lower ones return after the report.
void G1ERR(int32_t code, int32_t value);

// Integer range check: returns value when lowest <= value <= highest, else
// raises error 11 with severity 3. The caller sets the argument number first.
int32_t G1RANG(int32_t value, int32_t lowest, int32_t highest);

// Sets the argument number of the error record (before a check).
void set_argument(int32_t argument);

// The error record, seven integers in record order.
struct KernelError {
  int32_t error, routine, argument, severity, call, value, version;
};
KernelError error_record();

// Writes the short report of an error record (seven lines).
void G1ERRP(const KernelError& record);

// Writes one report line to the standard output unit: a blank, the label as
// given, a blank and the value right-aligned in 10 columns.
void G1PRLN(std::string_view label, int32_t value);

// The error hook that G1ERR hands each record to; by default it writes the
// short report. The diagram package installs its own (which adds its caller
// lines). Returns the previous hook.
using ErrorHook = std::function<void(const KernelError&)>;
ErrorHook set_error_hook(ErrorHook hook);

// Resets the kernel: the open devices are first released (end of output,
// release), then the module flags cleared and the kernel initialised again.
void QELM();

// Closes the open picture, releases every device and marks the kernel
// uninitialised. Does nothing when the kernel is not initialised.
void G1SHUT();

// First-call initialisation of every piece of kernel state.
void G1INIT();

// True while a picture segment is open; the open segment's identifier.
int32_t open_picture();

}  // namespace gkernel
