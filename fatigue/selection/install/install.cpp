#include "fatigue/selection/install/install.h"

#include "fatigue/selection/lists/lists.h"
#include "fatigue/selection/select/select.h"
#include "fatigue/selection/state/state.h"
#include "framecheck/drawing/drawing.h"
#include "ui/items/items.h"

namespace selection {

void install_selection() {
  install_check_point_tables();
  // The member selections show what they change on the member display.
  framecheck::install_selection_display();
  // A run name that a run list refuses in line mode is explained.
  ui::set_list_refusal_note(&noteRefusedRunName);
}

void restore_selection_state() {
  restore_long_term_definition();
  restore_weld_line_state();
  restore_selection();
}

}  // namespace selection
