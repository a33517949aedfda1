#pragma once
// The selection subsystem's command callbacks and their tables, and the
// connection of its state to the stress reading, for the start-up.

#include "fatigue/selection/assign/assign.h"
#include "fatigue/selection/lists/lists.h"
#include "fatigue/selection/select/select.h"
#include "fatigue/selection/state/state.h"
#include "fatigue/selection/weld/weld.h"

namespace selection {

// Installs the check-point readers of the stress reading.
void install_selection();
// At the start of an old model database: the selection and the long-term
// definition that the last session kept with it.
void restore_selection_state();

}  // namespace selection
