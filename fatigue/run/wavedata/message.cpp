/*
 * Builds messages from pieces and answers whether the model directory can be used, reporting the
 * reason when it cannot. The piece helpers start or extend the current buffered line, and the
 * caller decides when MSGUSE writes it. The directory checks tell a missing model from a database
 * holding floating bodies alone.
 */
#include <cmath>

#include "fatigue/run/wavedata/wavedata.h"
#include "base/msg/message.h"
#include "respdata/bodies/bodies.h"
#include "tabledb/core/ds.h"

namespace run {

void appendPiece(std::string_view piece) {
  // Punctuation joins the text before it without a blank; other pieces get one.
  const bool direct = !piece.empty() && (piece[0] == '.' || piece[0] == ',' || piece[0] == ':');
  base::MSGATX(direct ? 0 : 1, piece);
}

void appendPretty(float value, int32_t digits) { base::MSGARE(1, value, "Pretty", digits); }

void messagePieces(std::initializer_list<std::string_view> pieces) {
  bool first = true;
  for (std::string_view p : pieces) {
    if (first) base::MSGPUT(p);
    else appendPiece(p);
    first = false;
  }
}

bool probabilitySumOff(float sum) { return sum >= 0.001f && std::fabs(sum - 1.0f) > 0.001f; }

void kvnFileNotOpenedWarning(KvnWarningForm form) {
  if (form == KvnWarningForm::Lines) {
    base::MSGPUT("WARNING - The database containing the KVN file");
    base::MSGPUT("data has not been opened. Use commands FILE ");
    base::MSGPUT("OPEN and FILE TRANSFER to read .KVN file.");
  } else {
    messagePieces({"WARNING - The database containing the KVN file", "data has not been opened. Use commands",
                   "FILE OPEN and FILE TRANSFER to read .KVN file."});
  }
  // What the warning means, in the words of the other commands that need
  // the model.
  base::MSGPUT("No model has been transferred yet: use FILE OPEN and FILE TRANSFER first.");
}

bool bodiesWithoutModel() {
  // Read from the file's directory entry once per change of the open
  // directories: the callers check often.
  static uint64_t generation = ~uint64_t{0};
  static bool bodies = false;
  if (generation != tabledb::ds_directory_generation()) {
    generation = tabledb::ds_directory_generation();
    int32_t unit = 0, dir = 0;
    std::string dname;
    tabledb::DSDIRI(2, unit, dir, dname);
    bodies = dir == 2 && unit > 0 && respdata::is_body_directory(unit, 2);
  }
  return bodies;
}

void bodiesWithoutModelMessage() {
  base::MSGPUT("The model database holds floating bodies and no structural model.");
  base::MSGPUT("Commands on the structure need a model brought in by FILE TRANSFER.");
}

// Success leaves status as it was; both refusals set it to 1.
bool modelDirectoryOpen(KvnWarningForm form, int32_t& status) {
  int32_t unit = 0, dir = 0;
  std::string dname;
  tabledb::DSDIRI(2, unit, dir, dname);
  if (dir == 2 && bodiesWithoutModel()) {
    bodiesWithoutModelMessage();
    base::MSGUSE(2);
    status = 1;
    return false;
  }
  if (dir == 2) return true;
  kvnFileNotOpenedWarning(form);
  base::MSGUSE(2);
  status = 1;
  return false;
}

}  // namespace run
