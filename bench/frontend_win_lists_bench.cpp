// An MListBox of 100,000 lines (headless) filled through the wildcard mask
// "NODE-*1*" and with 50,000 selected values marked in its box, beside a
// plain loop that filters the same lines by the same mask into a vector and
// marks them through a hash set of the selected values. At the end the
// widget's time is printed as a multiple of the plain loop's; the goal is
// within 5 times.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "bench/times_reporter.h"
#include "frontend/win/wiwidgets.h"
#include "ui/core/msgout.h"
#include "ui/items/items.h"

namespace {

namespace pw = platform::win;
using ui::LuItemType;

constexpr int kLines = 100000;
constexpr char kMask[] = "NODE-*1*";

std::string line_text(int i) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "NODE-%06d", i);
  return buf;
}

ui::LuTextVec all_lines() {
  ui::LuTextVec v;
  v.reserve(kLines);
  for (int i = 0; i < kLines; ++i) v.push_back(line_text(i));
  return v;
}

// Every other line is selected.
ui::LuTextVec selected_values() {
  ui::LuTextVec v;
  for (int i = 0; i < kLines; i += 2) v.push_back(line_text(i));
  return v;
}

void MListBoxFillAndMark(benchmark::State& state) {
  ui::set_interface_mode(ui::InterfaceMode::Windows);
  ui::LuMenuItem* root = ui::LuMenuItemNew(LuItemType::Root, nullptr);
  ui::LuMenuItem* dialog = ui::LuMenuItemNew(LuItemType::DialogBox, root);
  dialog->label = {"Bench"};
  frontend::WiDialogCreate(dialog);
  ui::LuMenuItem* box = ui::LuMenuItemNew(LuItemType::MListBox, dialog);
  box->label = {"Nodes"};
  box->filter = 1;
  frontend::WiListWidgetsInstall(box);
  box->ops.create(box);
  ui::LuListBoxRecOf(box).alternatives = all_lines();
  ui::LuListBoxRecOf(box).mask_text = std::string(kMask);
  const ui::LuTextVec selected = selected_values();
  const pw::HWND list = static_cast<pw::HWND>(box->window);
  long shown = 0, marked = 0;
  for (auto _ : state) {
    ui::LuMListBoxOf(box).selected = selected;
    frontend::WiMListBoxListChanged(box);  // fill through the mask, then mark
    shown = static_cast<long>(pw::SendMessage(list, pw::LB_GETCOUNT, 0, 0));
    marked = static_cast<long>(pw::SendMessage(list, pw::LB_GETSELCOUNT, 0, 0));
  }
  state.counters["shown"] = static_cast<double>(shown);
  state.counters["marked"] = static_cast<double>(marked);
}

void PlainLoop(benchmark::State& state) {
  const ui::LuTextVec lines = all_lines();
  const ui::LuTextVec selected = selected_values();
  long shown = 0, marked = 0;
  for (auto _ : state) {
    std::unordered_set<std::string_view> chosen;
    chosen.reserve(selected.size());
    for (const ui::LuText& v : selected) chosen.insert(*v);
    std::vector<std::string> box;
    std::vector<char> selection;
    for (const ui::LuText& l : lines) {
      if (!ui::LuStrMatch(kMask, *l)) continue;
      box.push_back(*l);
      selection.push_back(chosen.count(*l) ? 1 : 0);
    }
    shown = static_cast<long>(box.size());
    marked = 0;
    for (char c : selection) marked += c;
    benchmark::DoNotOptimize(box);
  }
  state.counters["shown"] = static_cast<double>(shown);
  state.counters["marked"] = static_cast<double>(marked);
}

BENCHMARK(MListBoxFillAndMark)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(PlainLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

class RatioReporter : public keldar_bench::TimesReporter {
 public:
  void PrintRatio() const {
    const auto w = seconds_.find("MListBoxFillAndMark/iterations:5/real_time");
    const auto p = seconds_.find("PlainLoop/iterations:5/real_time");
    if (w == seconds_.end() || p == seconds_.end()) return;
    std::printf("\nMListBox fill and mark time as a multiple of the plain loop's: %.2f (goal: within 5)\n",
                w->second / p->second);
  }
};

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  return keldar_bench::run_benchmarks(argc, argv, reporter, [&] { reporter.PrintRatio(); });
}
