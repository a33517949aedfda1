// Writes a results interface file with a small element model and wave
// result cases for the line-mode sessions: wave_model_gen FILE DIRECTION...
// (directions in degrees, each at two wave frequencies).
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tools/iface_gen.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: wave_model_gen FILE DIRECTION...\n");
    return 2;
  }
  std::vector<float> directions;
  for (int i = 2; i < argc; ++i) directions.push_back(static_cast<float>(std::atof(argv[i])));
  iface_gen::TransferModel t;
  t.model.ref = 1;
  for (int n = 1; n <= 4; ++n) t.model.coords[n] = {static_cast<float>(n), 0.0f, 0.0f};
  t.model.elements = {{1, 101, 24, {1, 2, 3, 4}, {}, {}, -1}};
  for (int n = 1; n <= 4; ++n) t.nodeNames[n] = 1000 + n;
  t.materials[1] = {2.1e11f, 0.3f, 7850.0f, 0.02f, 1.2e-5f};
  t.elementMaterial = {{1, 1}};
  t.cases = iface_gen::waveCases(directions, {0.5f, 1.0f});
  if (!iface_gen::writeBytes(argv[1], iface_gen::buildKvn(iface_gen::transferFile(t)))) {
    std::fprintf(stderr, "wave_model_gen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
