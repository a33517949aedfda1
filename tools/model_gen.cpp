// Writes a small direct-access results interface file for process tests:
//   model_gen [--no-wdresref] FILE.KVN [DIRECTIONS [FREQUENCIES [LOADS]]]
// a 4-node shell, a 3-node shell and an 8-node solid, two materials, and a
// wave case for every frequency and direction. DIRECTIONS (degrees) and
// FREQUENCIES (rad/s) are comma-separated lists; by default 0,30 and
// 0.5,1.0,1.5. LOADS adds one static case per comma-separated triple
// EXT/SLOT/FACTOR: a fatigue load (slot 1 to 6) of external load EXT with
// its default acceleration factor. --no-wdresref writes the wave cases on
// RDRESREF alone (codes 5 and 7), as files without WDRESREF cards hold them.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/iface_gen.h"

namespace {

// A comma-separated list of finite numbers; false for anything else.
bool parse_list(const std::string& text, std::vector<float>& out) {
  out.clear();
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find(',', at), text.size());
    const std::string item = text.substr(at, end - at);
    if (item.empty()) return false;
    char* stop = nullptr;
    errno = 0;
    const double v = std::strtod(item.c_str(), &stop);
    if (errno != 0 || stop != item.c_str() + item.size() || !std::isfinite(v)) return false;
    out.push_back(static_cast<float>(v));
    at = end + 1;
  }
  return !out.empty() && out.size() <= 360;
}

// The static cases of LOADS, numbered on from the model's last case.
bool parse_loads(const std::string& text, std::vector<iface_gen::ResultCase>& cases) {
  std::string numbers = text;
  std::replace(numbers.begin(), numbers.end(), '/', ',');
  std::vector<float> v;
  if (!parse_list(numbers, v) || v.size() % 3 != 0) return false;
  int n = 0;
  for (const auto& c : cases) n = std::max(n, c.internal);
  for (std::size_t i = 0; i < v.size(); i += 3) {
    if (v[i] != std::floor(v[i]) || std::fabs(v[i]) > 1e6f || v[i + 1] != std::floor(v[i + 1])) return false;
    iface_gen::ResultCase c;
    c.internal = ++n;
    c.external = static_cast<int>(v[i]);
    c.analysis = 0;
    c.rdTriples = {{11.0f, v[i + 1], v[i + 2]}};
    cases.push_back(c);
  }
  return true;
}

}  // namespace

const char kUsage[] =
    "usage: model_gen [--no-wdresref] FILE.KVN [DIRECTIONS [FREQUENCIES [LOADS]]]\n"
    "  DIRECTIONS (degrees) and FREQUENCIES (rad/s) are comma lists, 0,30 and 0.5,1.0,1.5 by default;\n"
    "  LOADS is a comma list of EXT/SLOT/FACTOR triples, one static case each (slot 1 to 6);\n"
    "  --no-wdresref writes the wave cases on RDRESREF alone\n";

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
  const bool rdresrefOnly = argc > 1 && std::string(argv[1]) == "--no-wdresref";
  if (rdresrefOnly) --argc, ++argv;
  // A FILE that begins with "-" is an option this program does not have.
  if (argc < 2 || argc > 5 || argv[1][0] == '-' || argv[1][0] == '\0') {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::vector<float> directions = {0.0f, 30.0f}, omegas = {0.5f, 1.0f, 1.5f};
  if ((argc > 2 && !parse_list(argv[2], directions)) || (argc > 3 && !parse_list(argv[3], omegas))) {
    std::fprintf(stderr, "model_gen: DIRECTIONS and FREQUENCIES are comma-separated numbers\n");
    return 2;
  }
  auto model = iface_gen::shellSolidModel(directions, omegas);
  if (rdresrefOnly) iface_gen::wavesOnRdresrefOnly(model.cases);
  if (argc > 4 && !parse_loads(argv[4], model.cases)) {
    std::fprintf(stderr, "model_gen: LOADS are comma-separated EXT/SLOT/FACTOR triples\n");
    return 2;
  }
  if (!iface_gen::writeBytes(argv[1], iface_gen::buildKvn(iface_gen::transferFile(model)))) {
    std::fprintf(stderr, "model_gen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
