// EFCPLO: the repeat of the environment library's last display, on the
// screen or into the plot file. The library's frame keeps the display record
// and replays it through the registered DISPLAY callback.

#include "display/environment/environment.h"
#include "envfat/frame/frame.h"

namespace display::environment {

void EFCPLO(std::string_view action, int32_t& status) { envfat::EFCPLO(action, status); }

}  // namespace display::environment
