// Damaged model database files: opening the file and its directory,
// reading the name index and walking every table's records must end either
// normally or with a DS error report, never with a crash or a hang.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/tabledb_fuzz_base.h"

using namespace tabledb_fuzz;

// An input of at least one header record is the database file itself.
// A shorter one is a list of damages to the valid base database: each 6
// bytes give a word (3 bytes) and a new value (3 bytes, sign-extended);
// an odd first byte also cuts the file after the word the next 3 give.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  startOnce();
  const std::string& file = fileName();
  if (baseFile().empty()) {
    freshBlock();
    baseFile() = buildBase(file);
  }
  std::vector<char> bytes;
  if (size >= 4 * 4096) {
    bytes.assign(data, data + size);
  } else {
    bytes = baseFile();
    damage(bytes, data, size);
  }
  write_bytes(file, bytes);
  readChecked(file);
  return 0;
}
