#include "app/selection/install/install.h"

#include "app/selection/select/select.h"
#include "app/selection/state/state.h"
#include "framecheck/drawing/drawing.h"

namespace selection {

void install_selection() {
  install_check_point_tables();
  // The member selections show what they change on the member display.
  framecheck::install_selection_display();
}

void restore_selection_state() {
  restore_long_term_definition();
  restore_selection();
}

}  // namespace selection
