// Entry, exit and routine stack of the diagram and 3-D packages, the error
// report with caller lines and the option-word matcher.

#include <cmath>

#include "graphics/kernel/core/core.h"
#include "graphics/kernel/core/internal.h"
#include "graphics/kernel/core/state.h"
#include "graphics/kernel/diagram/diagram.h"
#include "graphics/kernel/diagram/diagram_state.h"
#include "graphics/kernel/surface3d/surface3d_state.h"

namespace gkernel {

namespace {

using diagram::detail::packageState;
using diagram::detail::PackageState;

// Module flags: [1] is the package state word (0 unused, 2 diagram
// started, 1 3-D package started too), [2] the diagram-defaults flag. The
// kernel's reset clears both.
int32_t& state_word() { return gkernel::detail::moduleFlags().flag[1]; }
int32_t& defaults_flag() { return gkernel::detail::moduleFlags().flag[2]; }

void DGINIT() {
  PackageState& p = packageState();
  p.tolerance = 1.0e-6f;
  p.undefined = diagram::kUndefined;
  p.axis2d = 1;
  if (state_word() == 0) {
    state_word() = 2;
    p.depth = 0;
    diagram::detail::reset_axes();
  }
  diagram::detail::reset_drawing_options();
  // The package's report (with caller lines) replaces the kernel's short
  // one, unless the application has installed a reporter of its own.
  ErrorHook previous = set_error_hook(&DGERRP);
  if (previous) set_error_hook(std::move(previous));
}

void enter(int32_t number) {
  PackageState& p = packageState();
  int32_t& calls = gkernel::detail::kernelState().calls;
  ++calls;
  set_argument(0);
  if (p.depth >= 5) G1ERR(163, p.depth);
  ++p.depth;
  gkernel::detail::errorRecord().routine = number;
  p.stack[static_cast<std::size_t>(p.depth - 1)] = number;
  if (p.depth == 1) p.outer_call = calls;
}

}  // namespace

void DGENTR(int32_t number) {
  if (defaults_flag() == 0) {
    DGINIT();
    defaults_flag() = 1;
  }
  enter(number);
}

void M3ENTR(int32_t number) {
  if (state_word() != 1) {
    if (defaults_flag() == 0) {
      DGINIT();
      defaults_flag() = 1;
    }
    state_word() = 1;
    surface3d::detail::M3INIT();
  }
  enter(number);
}

void DGEXIT() {
  PackageState& p = packageState();
  if (p.depth <= 0) G1ERR(163, p.depth);
  --p.depth;
  gkernel::detail::kernelState().calls = p.outer_call;
  if (p.depth > 0) gkernel::detail::errorRecord().routine = p.stack[static_cast<std::size_t>(p.depth - 1)];
  set_argument(0);
}

void DGARGN(int32_t n) { set_argument(n); }

void DGERRP(const KernelError& record) {
  const PackageState& p = packageState();
  if (state_word() == 0 || p.depth <= 0) {
    G1ERRP(record);
    return;
  }
  KernelError r = record;
  r.call = p.outer_call;
  G1ERRP(r);
  int32_t k = p.depth;
  if (record.routine >= 500) --k;
  for (int32_t i = k; i >= 1; --i) G1PRLN("* Called by   ", p.stack[static_cast<std::size_t>(i - 1)]);
}

int32_t OPTMAT(std::string_view list, int32_t count, std::string_view word) {
  if (count <= 0) return 0;
  const std::size_t width = list.size() / static_cast<std::size_t>(count);
  auto upper = [](char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch; };
  for (int pass = 1; pass <= 2; ++pass) {
    for (int32_t j = 0; j < count; ++j) {
      const std::string_view key = list.substr(static_cast<std::size_t>(j) * width, width);
      std::size_t c = key.find(' ');
      if (c == std::string_view::npos || c == 0) c = key.size();
      if (c > word.size()) continue;
      bool same = true;
      for (std::size_t i = 0; i < c && same; ++i) same = (pass == 1 ? word[i] : upper(word[i])) == key[i];
      if (same) return j + 1;
    }
  }
  return 0;
}

void UNDEF(float& value) {
  diagram::detail::Entry e(diagram::number::UNDEF);
  value = packageState().undefined;
}

namespace diagram {
int32_t stack_depth() { return detail::packageState().depth; }
}  // namespace diagram

void diagram::detail::warn(int32_t error, int32_t value) { G1ERR(error * 10 + 2, value); }

float diagram::detail::widening(float v) { return std::fmax(1.0f, 0.1f * std::fabs(v)); }

}  // namespace gkernel
