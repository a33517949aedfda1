// Record writer of the neutral plot file.

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "graphics/drivers/neutral/neutral.h"
#include "platform/fortio/units.h"

namespace gdrivers {

namespace {

namespace fio = platform::fortio;

struct PlotWriter {
  int32_t unit = 0;
  std::array<float, kNeutralRecordWords> record{};
  int32_t position = 1;  // next free word, 1 to 200
  int32_t records = 0;
  int32_t state = 0;     // 0 never started, 1 started, 2 end in progress
  bool failed = false;
  int32_t writes = 0;    // records put on the unit, backspaced ones too
};

PlotWriter& writer() {
  static PlotWriter w;
  return w;
}

void console(const std::string& line) { fio::write_record(6, line); }

void NPWREC() {
  PlotWriter& w = writer();
  w.records += 1;
  std::array<std::byte, kNeutralRecordWords * 4> bytes;
  std::memcpy(bytes.data(), w.record.data(), bytes.size());
  if (fio::write_record(w.unit, std::span<const std::byte>(bytes)) != 0) w.failed = true;
  w.writes += 1;
  w.state = 1;
}

void NPPUTW(const float* words, int32_t n) {
  PlotWriter& w = writer();
  int32_t free = kNeutralRecordWords - w.position + 1;
  while (n >= free) {
    for (int32_t k = 0; k < free; ++k) w.record[static_cast<std::size_t>(w.position - 1 + k)] = *words++;
    NPWREC();
    w.position = 1;
    n -= free;
    free = kNeutralRecordWords;
  }
  for (int32_t k = 0; k < n; ++k) w.record[static_cast<std::size_t>(w.position - 1 + k)] = *words++;
  w.position += n;
}

void put_triple(float x, float y, float code) {
  const float t[3] = {x, y, code};
  NPPUTW(t, 3);
}

void NPPAD() {
  PlotWriter& w = writer();
  if (w.position <= 1) return;
  const int32_t free = kNeutralRecordWords - w.position + 1;
  for (int32_t k = 0; k < (free + 2) / 3; ++k) put_triple(0.0f, 0.0f, 0.0f);
}

void NPEND() {
  PlotWriter& w = writer();
  std::array<float, 10> group;
  for (int pass = 0; pass < 2; ++pass) {
    for (int32_t g = 0; g < kNeutralRecordWords / 10; ++g) {
      for (int32_t k = 0; k < 10; ++k) group[static_cast<std::size_t>(k)] = -static_cast<float>(g * 10 + k + 1);
      NPPUTW(group.data(), 10);
    }
  }
  // Back over the second: a later record of this unit takes its place.
  if (fio::backspace_unit(w.unit) != 0) w.failed = true;
  w.records -= 1;
}

void start(int32_t unit) {
  PlotWriter& w = writer();
  w.unit = unit < 0 ? -unit : unit;
  w.position = 1;
  w.state = 1;
  w.failed = false;
}

}  // namespace

void NPOPEN(float, int32_t y, int32_t unit) {
  PlotWriter& w = writer();
  w.records = 0;
  const int32_t u = unit < 0 ? -unit : unit;
  if (w.state == 1 && (w.position < 1 || w.position > kNeutralRecordWords)) {
    char line[80];
    std::snprintf(line, sizeof line, " OPEN STATUS PLOTS: INDX,IUT,IEND%10d%10d%10d", w.position, w.unit, w.state);
    console(line);
  } else if (w.state == 2 && w.position != 1) {
    char line[80];
    std::snprintf(line, sizeof line, " OPEN STATUS PLOTS: INDX,IUT,IEND%10d%10d%10d", w.position, w.unit, w.state);
    console(line);
  } else if (w.state != 0 && u == w.unit) {
    return;  // the same file goes on, without a header
  } else if (w.state == 1) {
    char line[80];
    std::snprintf(line, sizeof line, " **IRREGULAR OPEN CALL ENCOUNTERED TO PLOT FILE:%5d", unit);
    console(line);
    NPPLOT(0.0f, 0.0f, 999);
  }
  start(unit);
  put_triple(static_cast<float>(y), static_cast<float>(w.unit), 6.0f);
}

void NPPLOT(float x, float y, int32_t code) {
  put_triple(x, y, static_cast<float>(code));
  if (code < 32) return;
  PlotWriter& w = writer();
  w.state = 2;
  NPPAD();
  w.position = 1;
  NPEND();
}

void NPPEN(int32_t pen) { NPPLOT(static_cast<float>(pen), 0.0f, 12); }
void NPFRAM() { NPPLOT(0.0f, 0.0f, 16); }

void NPSHOW() {
  PlotWriter& w = writer();
  if (w.state != 1 || w.failed) return;
  // The file as the end would leave it: the end triple, its padding and
  // the end records on the unit, all on disk; then the unit is set back
  // over them and the writer goes on as it was, so that what follows
  // replaces them and the finished file is the same as without this.
  const PlotWriter before = w;
  NPPLOT(0.0f, 0.0f, 999);
  const int32_t over = w.writes - before.writes - 1;  // the second end record is backspaced already
  if (fio::flush_unit(w.unit) != 0) w.failed = true;
  for (int32_t k = 0; k < over && !w.failed; ++k)
    if (fio::backspace_unit(w.unit) != 0) w.failed = true;
  const bool failed = w.failed;
  const int32_t writes = w.writes;
  w = before;
  w.failed = failed;
  w.writes = writes;
}

int32_t neutral_records_written() { return writer().records; }
void reset_neutral_writer_for_tests() { writer() = PlotWriter{}; }
bool neutral_write_failed() { return writer().failed; }

}  // namespace gdrivers
