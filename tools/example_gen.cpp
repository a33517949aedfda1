// Writes the bundled example's results interface file (see example_model.h):
//   example_gen STEM [SIZE [FREQUENCIES [FORMS]]]
// STEM.KVN (direct access), and with FORMS "all" (the default) also
// STEM.KVF (formatted) and STEM.KVU (unformatted). SIZE (1 to 80) scales
// the deck plate: about 230 elements at 1, 16,000 at 10, a million near 80; FREQUENCIES (2 to
// 60) the number of wave frequencies, 30 by default. Prints the element and
// node counts and the nodes and elements the example's commands name.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/example_model.h"

namespace {

bool number(const char* text, int lo, int hi, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

const char kUsage[] =
    "usage: example_gen STEM [SIZE(1-80) [FREQUENCIES(2-60) [all|direct]]]\n"
    "  writes STEM.KVN (direct access) and, with all (the default), STEM.KVF and STEM.KVU;\n"
    "  SIZE scales the deck plate (1 by default), FREQUENCIES the wave frequencies (30)\n";

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
  int size = 1, nfrq = 30;
  const std::string forms = argc > 4 ? argv[4] : "all";
  // A STEM that begins with "-" is an option this program does not have,
  // not the start of the files' names.
  if (argc < 2 || argc > 5 || argv[1][0] == '-' || argv[1][0] == '\0' ||
      (argc > 2 && !number(argv[2], 1, 80, size)) || (argc > 3 && !number(argv[3], 2, 60, nfrq)) ||
      (forms != "all" && forms != "direct")) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string stem = argv[1];
  // The direct form is written as it goes; the sequential forms are made
  // from the model held in memory.
  bool ok = false;
  const example_model::Names n = example_model::writeKvn(stem + ".KVN", size, example_model::directions(),
                                                         example_model::frequencies(nfrq), ok);
  if (ok && forms == "all") {
    const example_model::Generated g =
        example_model::generate(size, example_model::directions(), example_model::frequencies(nfrq));
    const auto cards = example_model::cards(g.file);
    ok = iface_gen::writeKvf(stem + ".KVF", cards) &&
         iface_gen::writeBytes(stem + ".KVU", iface_gen::kvuBytes(iface_gen::kvuRecords(cards)));
  }
  if (!ok) {
    std::fprintf(stderr, "example_gen: cannot write %s\n", stem.c_str());
    return 1;
  }
  std::printf("%d elements, %d nodes, %zu directions x %d frequencies; hotspot nodes %d %d %d; "
              "elements %d (deck) %d (web) %d (solid)\n",
              n.elements, n.nodes, example_model::directions().size(), nfrq, n.toeNode, n.halfNode,
              n.threeHalfNode, n.deckElement, n.webElement, n.solidElement);
  return 0;
}
