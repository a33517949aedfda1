// The common report of a called routine's nonzero status.
#include <algorithm>
#include <string>

#include "fatigue/stress/location/location.h"
#include "base/msg/message.h"

namespace stress {
namespace {

const std::string kIndent(14, ' ');

// Strips trailing blanks and null characters, so a blank-padded "ABC  " gives "ABC" and an
// all-blank text gives an empty string.
std::string trimmed(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\0')) --n;
  return std::string(s.substr(0, n));
}

}  // namespace

// Prints heading, labelled values and routine names in that order. The sign of status picks the
// wording: negative is an error, positive a warning, and zero prints nothing, so a caller that
// wants a report must pass a nonzero status.
void KDSTAT(std::string_view called, std::string_view caller, std::string_view text1, std::string_view text2,
            std::span<const std::string_view> labels, std::span<const int32_t> values, int32_t nlabels,
            int32_t status) {
  if (status == 0) return;
  // Limits the count to pairs that exist: nlabels 4 with three values gives 3, and a negative
  // nlabels gives 0.
  const int32_t n = std::clamp<int32_t>(nlabels, 0, static_cast<int32_t>(std::min(labels.size(), values.size())));
  base::MSGPUT(kIndent);
  base::MSGUSE(0);
  base::MSGPUT(kIndent + (status < 0 ? "*** ERROR *** " : "** WARNING ** ") + trimmed(text1));
  base::MSGPUT(kIndent + trimmed(text2));
  base::MSGUSE(0);
  if (n > 0) {
    for (int32_t i = 0; i < n; ++i) {
      // Each label gets its own number field, filled by the value of the same index.
      base::MSGPUT(kIndent + trimmed(labels[static_cast<std::size_t>(i)]) + "$$$$$$$$");
      base::MSGFIN(values[static_cast<std::size_t>(i)]);
    }
    base::MSGUSE(0);
  }
  const std::string called_name = trimmed(called), caller_name = trimmed(caller);
  if (!called_name.empty()) {
    base::MSGPUT(kIndent + (status < 0 ? "ERROR STATUS RETURNED FROM ROUTINE $$$$$$$$$$$$$$$,"
                                       : "WARNING STATUS RETURNED FROM ROUTINE $$$$$$$$$$$$$$$,"));
    base::MSGFTX(called_name);
    base::MSGPUT(kIndent + "CALLED FROM $$$$$$$$$$$$$$ . STATUS FLAG = $$$$$$$$");
    base::MSGFTX(caller_name);
    base::MSGFIN(status);
  } else {
    // Without a called routine the caller itself is named as the source.
    base::MSGPUT(kIndent + (status < 0 ? "ERROR IN ROUTINE $$$$$$$$$$$$$$ . STATUS FLAG = $$$$$$$$"
                                       : "WARNING IN ROUTINE $$$$$$$$$$$$$$ . STATUS FLAG = $$$$$$$$"));
    base::MSGFTX(caller_name);
    base::MSGFIN(status);
  }
  base::MSGPUT(kIndent);
  base::MSGUSE(0);
}

}  // namespace stress
