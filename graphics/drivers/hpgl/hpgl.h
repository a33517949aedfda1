#pragma once
// HP-GL pen plotters (device codes 4, 9, 18, 80 and 83: the 7475, 7470,
// 7580 family, 7550 and 7440) and their plot files. One driver body and one
// state record serve the five codes. Output goes to the descriptor the
// caller opened; with a live plotter the driver also reads the plotter's
// replies from it and waits for the plotter and the operator.

#include <cstdint>
#include <span>

namespace gdrivers {

// Entries of the five device codes.
void HPDR04(int32_t control);
void HPDR09(int32_t control);
void HPDR18(int32_t control);
void HPDR80(int32_t control);
void HPDR83(int32_t control);

// Control: the open request, the other device-control requests, release.
void HPOPEN();
void HPDCTL();
void HPRLSE();

// Output and dialogue.
void HPPUTC(int32_t code);
void HPPUT2(int32_t first, int32_t second);
void HPPINT(int32_t value);
void HPPREA(float value);
void HPFLSH();
void HPONOF(int32_t on);
void HPPLOT(int32_t x, int32_t y, int32_t pen);
int32_t HPRPLY();
void HPWAIT();
void HPAREA();
void HPPAGE();

// Picture code.
void HPPICT();
void HPATTR();
void HPLTYP();
void HPMARK(int32_t type);
void HPTEXT(std::span<const int32_t> words, int32_t count);
void HPARCS(int32_t direction);

// How the driver reads one reply line from the plotter and how it waits.
// read has the form of FDREAD and may also answer -1: no reply came within
// its time-out (the line is then taken as silent for the rest of the open).
// The defaults wait a bounded time for the descriptor to become readable
// before FDREAD, and SLEEPM. Tests put a scripted plotter here; a null
// member keeps the default. Returns the line that was in place.
struct PlotterLine {
  int32_t (*read)(int32_t fd, std::span<int32_t> chars, int32_t maxn) = nullptr;
  void (*sleep)(int32_t ms) = nullptr;
};
PlotterLine set_plotter_line(PlotterLine line);

// Status queries of one wait before the driver gives up (each after a wait
// of 500 ms), and the time the default reader waits for a reply.
inline constexpr int32_t kPlotterTries = 120;
inline constexpr int32_t kReplyTimeoutMs = 10000;

}  // namespace gdrivers
