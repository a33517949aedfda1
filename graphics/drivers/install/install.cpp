#include "graphics/drivers/install/install.h"

#include "graphics/drivers/cgm/cgm.h"
#include "graphics/drivers/cmdfile/cmdfile.h"
#include "graphics/drivers/hpgl/hpgl.h"
#include "graphics/drivers/hpgl2/hpgl2.h"
#include "graphics/drivers/neutral/neutral.h"
#include "graphics/drivers/postscript/postscript.h"
#include "graphics/drivers/svg/svg.h"
#include "graphics/drivers/winprinter/winprinter.h"
#include "graphics/drivers/winscreen/winscreen.h"
#include "graphics/kernel/protocol/protocol.h"
#include "graphics/kernel/text/text.h"

namespace gdrivers {

void install_drivers() {
  // The neutral plot file draws its characters from the kernel's font.
  set_stroke_font(&gkernel::SOFGLY, &gkernel::SOFBYT);
  gkernel::install_driver(4, &HPDR04);
  gkernel::install_driver(8, &CFDRIV);
  gkernel::install_driver(9, &HPDR09);
  gkernel::install_driver(13, &NPDRIV);
  gkernel::install_driver(18, &HPDR18);
  gkernel::install_driver(35, &CGDRIV);
  gkernel::install_driver(80, &HPDR80);
  gkernel::install_driver(83, &HPDR83);
  gkernel::install_driver(90, &PSDRIV);
  gkernel::install_driver(93, &H2DRIV);
  gkernel::install_driver(95, &SVDRIV);
  gkernel::install_driver(72, &WSDRIV);
  gkernel::install_driver(6, &WPDRIV);
}

}  // namespace gdrivers
