/*
 * Builds message text from pieces: the first starts the message, later ones are appended, and a
 * piece opening with a full stop, comma or colon gets different spacing. The caller issues the
 * message.
 */
#include "app/run/wavedata/wavedata.h"
#include "base/msg/message.h"

namespace run {

void appendPiece(std::string_view piece) {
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

}  // namespace run
