// The run environment and the check settings of the current run.

#include "app/run/env/env.h"

namespace run {

RunEnvironment& runEnvironment() {
  static RunEnvironment env;
  return env;
}

CheckSettings& checkSettings() {
  static CheckSettings settings;
  return settings;
}

}  // namespace run
