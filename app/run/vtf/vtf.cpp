/*
 * Hands out one shared options object and one shared hooks object.
 */
#include "app/run/vtf/vtf.h"

namespace run {

VtfOptions& vtfOptions() {
  static VtfOptions o;
  return o;
}

VtfRunHooks& vtfRunHooks() {
  static VtfRunHooks h;
  return h;
}

}  // namespace run
