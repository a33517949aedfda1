// Arbitrary bytes as the old VTF file of an append. The append either is
// refused with the file untouched, or continues the file from the start of
// its geometry block: the completed file is the old one up to there
// followed by the new export, whose geometry block lists one element block
// more; an append given up puts the old file back byte for byte.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "display/vtf/vtf.h"

namespace {

std::string path() {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir != nullptr ? dir : "/tmp") + "/fuzz_vtf_" + std::to_string(getpid()) + ".vtf";
}

std::string slurp(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void spit(const std::string& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string old(reinterpret_cast<const char*>(data), size);
  const std::string p = path();
  spit(p, old);
  std::string mode = "APPEND", why;
  display::VtfTail tail;
  const bool giveUp = size > 0 && (data[0] & 1) != 0;
  if (display::vtfBegin(p, mode, tail, why) != 0) {
    if (display::vtfExportOpen() || slurp(p) != old) std::abort();
  } else if (mode != "APPEND") {
    // Only an empty name or a missing file starts afresh; this one exists.
    std::abort();
  } else {
    if (tail.elementBlocks < 1 || tail.offset < 0 || static_cast<size_t>(tail.offset) > size) std::abort();
    std::string added = "*ELEMENTS " + std::to_string(tail.elementBlocks + 1) + "\n";
    display::vtfLine("*ELEMENTS " + std::to_string(tail.elementBlocks + 1));
    for (const std::string& l : display::vtfGeometryBlock(tail.elementBlocks + 1, "1\"")) {
      display::vtfLine(l);
      added += l + "\n";
    }
    if (giveUp) {
      display::vtfAbort();
      if (slurp(p) != old) std::abort();
    } else {
      if (display::vtfCommit() != 0) std::abort();
      if (slurp(p) != old.substr(0, static_cast<size_t>(tail.offset)) + added) std::abort();
    }
  }
  std::remove(p.c_str());
  return 0;
}
