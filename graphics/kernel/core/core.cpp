// Common entry, error raising and reports, reset and shutdown.

#include "graphics/kernel/core/core.h"

#include <cstdio>
#include <string>

#include "base/util/util.h"
#include "graphics/kernel/core/internal.h"
#include "graphics/kernel/core/state.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/picture/picture.h"
#include "platform/fortio/units.h"

namespace gkernel {

using namespace detail;

namespace {

// An empty hook stands for the default short report.
ErrorHook& errorHook() {
  static ErrorHook hook;
  return hook;
}

// The fatal end: shutdown, the application's wind-up, exit code 1. A second
// fatal error while the first is being handled goes straight to the stop.
[[noreturn]] void fatal_end() {
  KernelState& ks = kernelState();
  if (!ks.fatal_end) {
    // Set before the shutdown, because a fatal error raised by G1SHUT or the wind-up comes back
    // here and would otherwise start both again.
    ks.fatal_end = true;
    G1SHUT();
    base::call_windup();
  }
  base::EXITPR(1);
}

}  // namespace

int32_t open_picture() { return kernelState().picture; }

// Must follow G1ENTR, which sets the argument back to 0.
void set_argument(int32_t argument) { errorRecord().argument = argument; }

KernelError error_record() {
  // All fields are int32_t, so a changed order here or in KernelError would still compile and mix
  // up the report.
  const ErrorRecord& r = errorRecord();
  return KernelError{r.error, r.routine, r.argument, r.severity, r.call, r.value, r.version};
}

bool G1ENTR(int32_t number, int32_t state_class) {
  ModuleFlags& f = moduleFlags();
  if (f.flag[0] == 0) {
    f.flag[0] = 1;
    G1INIT();
  }
  KernelState& ks = kernelState();
  ErrorRecord& rec = errorRecord();
  ++ks.calls;
  rec.routine = number;
  rec.argument = 0;
  rec.error = 0;
  if (state_class <= kClassAny) return true;
  if (state_class == kClassPicture) {
    if (ks.picture != 0) return true;
    // Error 8 is reported once, not for each drawing call made without a picture; G1SHUT rearms it
    // when it closes one.
    if (ks.no_picture_flag != 1) {
      G1ERR(82, 0);
      ks.no_picture_flag = 1;
    }
    return false;
  }
  // kClassNoPicture passes without a device; the two device classes raise error 4 with severity 3,
  // which ends the program.
  if (deviceState().current_slot == 0 && state_class != kClassNoPicture) {
    G1ERR(43, 0);
    return false;
  }
  if (state_class == kClassDevice) return true;
  // Only the classes that forbid a picture get here. Error 7 has severity 2, so G1ERR returns, the
  // picture is ended and the routine may run.
  if (ks.picture != 0) {
    G1ERR(72, ks.picture);
    end_picture();
  }
  return true;
}

void detail::report_error(int32_t code, int32_t value) {
  ErrorRecord& rec = errorRecord();
  // Code 113 splits into error 11 and severity 3. The record is complete before the hook receives
  // its copy.
  rec.error = code / 10;
  rec.severity = code % 10;
  rec.value = value;
  rec.call = kernelState().calls;
  if (kernelState().picture != 0 && deviceState().current_slot != 0) G1DCTL(0, kReqFlush);
  if (errorHook())
    errorHook()(error_record());
  else
    G1ERRP(error_record());
}

void G1ERR(int32_t code, int32_t value) {
  report_error(code, value);
  if (code % 10 >= 3) fatal_end();
}

int32_t G1RANG(int32_t value, int32_t lowest, int32_t highest) {
  if (value >= lowest && value <= highest) return value;
  // Severity 3 does not return, so callers may use the result as in range; both limits are
  // allowed.
  G1ERR(113, value);
  return value;
}

ErrorHook set_error_hook(ErrorHook hook) {
  ErrorHook previous = std::move(errorHook());
  errorHook() = std::move(hook);
  return previous;
}

void G1PRLN(std::string_view label, int32_t value) {
  std::string digits = std::to_string(value);
  // Values from -1000000000 down take 11 characters and print as ten asterisks. This also keeps
  // the unsigned 10 - digits.size() below from wrapping round.
  if (digits.size() > 10) digits = std::string(10, '*');
  std::string line = " ";
  line += label;
  line += ' ';
  line += std::string(10 - digits.size(), ' ');
  line += digits;
  int32_t in = 0, out = 0;
  base::STDUNI(2, in, out);
  if (platform::fortio::write_record(out, line) != 0) {
    // The standard unit is closed (after a stop routine): the line still
    // reaches the user on the process's standard output.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  }
}

void G1ERRP(const KernelError& r) {
  G1PRLN("**QELM ERROR   ", r.error);
  G1PRLN("* SEVERITY     ", r.severity);
  G1PRLN("* CALL NO.     ", r.call);
  G1PRLN("* ROUTINE NO.  ", r.routine);
  G1PRLN("* ARGUMENT NO. ", r.argument);
  G1PRLN("* VALUE        ", r.value);
  G1PRLN("**QELM VERSION ", r.version);
}

void G1INIT() {
  reset_all_state();
  // Comes after the reset so that the reset cannot wipe it.
  errorRecord().version = kKernelVersion;
  G1DEVT();
}

void G1SHUT() {
  if (moduleFlags().flag[0] == 0) return;
  KernelState& ks = kernelState();
  DeviceState& ds = deviceState();
  if (ks.picture != 0) {
    // The closing block needs the device still current, so the picture ends before any slot is
    // released. Without a current device only the state is cleared.
    if (ds.current_slot != 0) G1EMT0(10, 0);
    ks.picture = 0;
    segmentState().area = 0;
    ks.no_picture_flag = -1;
  }
  for (int32_t slot = 1; slot <= 4; ++slot)
    if (ds.slot_index[static_cast<std::size_t>(slot - 1)] != 0) release_slot(slot);
  ds.current_slot = 0;
  ds.current_index = 0;
  // REQLOC reselects the earlier device only for a code of 0 or more, so -1 marks none.
  ds.current_code = -1;
  SegmentState& ss = segmentState();
  ss.buffer_head = 0;
  ss.current_buffer = 0;
  ss.buffer_kind = 0;
  // Cleared last: the next G1ENTR initialises again, and a repeated G1SHUT returns at once.
  moduleFlags().flag[0] = 0;
}

void QELM() {
  // Open devices are released first, so that file drivers finish their
  // files; then every module starts again.
  G1SHUT();
  // Clears the input flag too, so the next locator request starts again from position 0. G1ENTR
  // then finds flag 0 unset and runs G1INIT.
  moduleFlags() = ModuleFlags{};
  G1ENTR(routine::QELM);
}

}  // namespace gkernel
