#pragma once
// Puts the drivers of this library into the kernel's device table in place
// of the stubs: the command file (8), the neutral plot file (13), CGM
// (35), PostScript (90), HP-GL/2 (93), SVG (95), the HP-GL pen plotters (4,
// 9, 18, 80, 83), the Windows screen (72) and the Windows default printer (6).

namespace gdrivers {

void install_drivers();

}  // namespace gdrivers
