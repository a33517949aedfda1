#include "app/selection/install/install.h"

#include "app/selection/state/state.h"

namespace selection {

void install_selection() { install_check_point_tables(); }

}  // namespace selection
