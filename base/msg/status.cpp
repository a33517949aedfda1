// The status word of the message library and the trace lines.

#include <algorithm>

#include "base/msg/message.h"
#include "base/msg/message_internal.h"

namespace base {

using msg_detail::is_blank;
using msg_detail::MessageBuffer;
using msg_detail::messageBuffer;
using msg_detail::put_padded;
using msg_detail::size_output;

// With tracing on, a line is built in the buffer before the status is stored: severity 2, status
// -3, routine R and module M give "ERROR (status -3) set by R in M". The severity is stored as
// passed, even one outside the three known values.
void MSGSTS(std::string_view module, std::string_view routine, int32_t istat, int32_t isev) {
  if (msg_detail::held()) return;
  MessageBuffer& b = messageBuffer();
  if (b.trace != 0) {
    switch (isev) {
      case kStatusOk: MSGPUT("OK (status"); break;
      case kStatusWarning: MSGPUT("WARNING(status"); break;
      case kStatusError: MSGPUT("ERROR (status"); break;
      default: MSGPUT("UNKNOWN (status"); break;
    }
    MSGAIN(1, istat);
    MSGATX(0, ")");
    if (!is_blank(routine)) {
      MSGATX(1, "set by");
      MSGATX(1, routine);
    }
    if (!is_blank(module)) {
      MSGATX(1, "in");
      MSGATX(1, module);
    }
  }
  b.status.number = istat;
  b.status.severity = isev;
  put_padded(b.status.module, module);
  put_padded(b.status.routine, routine);
}

// While the library is held, both outputs become zero, so a caller reads an OK status.
void MSGSTG(int32_t& istat, int32_t& isev) {
  if (msg_detail::held()) {
    istat = isev = 0;
    return;
  }
  const MessageBuffer& b = messageBuffer();
  istat = b.status.number;
  isev = b.status.severity;
}

void MSGSTN(std::string& module, std::string& routine) {
  if (msg_detail::held()) return;
  const MessageBuffer& b = messageBuffer();
  // An empty string is sized to the full name width, while a non-empty one keeps its own length
  // and gets the name cut or blank-padded to fit.
  size_output(module, msg_detail::kStatusNameWidth);
  size_output(routine, msg_detail::kStatusNameWidth);
  put_padded(module, b.status.module);
  put_padded(routine, b.status.routine);
}

bool MSGSTE() { return !msg_detail::held() && messageBuffer().status.severity == kStatusError; }

void MSGSTU(int32_t iopt) {
  if (msg_detail::held()) return;
  MessageBuffer& b = messageBuffer();
  const int32_t sev = b.status.severity;
  // Tested first, because -1 would otherwise fail the greater-than tests below and show the
  // message as a pop-up.
  if (iopt == -1) {
    MSGCLR();
  } else if (sev == kStatusError) {
    // With ierr at 4, iopt 3 passes 4, while iopt 2 passes 4 plus the pop-up offset.
    MSGUSE(iopt > kStatusError ? b.ierr : b.ierr + kSeverityPopup);
  } else if (sev == kStatusWarning) {
    MSGUSE(iopt > kStatusWarning ? b.iwar : b.iwar + kSeverityPopup);
  } else {
    MSGUSE(iopt == 0 ? kSeverityPopup : 0);
  }
  // Runs after every branch, discarding included, so a status governs one message only.
  b.status.number = 0;
  b.status.severity = kStatusOk;
  std::fill(b.status.module.begin(), b.status.module.end(), ' ');
  std::fill(b.status.routine.begin(), b.status.routine.end(), ' ');
}

void MSGTRC(std::string_view module, std::string_view routine, std::string_view text) {
  if (msg_detail::held()) return;
  if (messageBuffer().trace == 0) return;
  MSGPUT("TRACE:");
  // Blank parts are left out, so a call with three blank arguments still adds a bare "TRACE:"
  // line.
  if (!is_blank(text)) MSGATX(1, text);
  if (!is_blank(routine)) {
    MSGATX(1, "set by");
    MSGATX(1, routine);
  }
  if (!is_blank(module)) {
    MSGATX(1, "in");
    MSGATX(1, module);
  }
}

void MSGSOP(std::string_view option, int32_t ival) {
  if (msg_detail::held()) return;
  // Only the first letter counts, and any nonzero value, negative ones too, turns tracing on.
  if (!option.empty() && (option[0] == 'S' || option[0] == 's')) messageBuffer().trace = ival;
}

void MSGGOP(std::string_view option, int32_t& ival) {
  if (msg_detail::held()) {
    ival = 0;
    return;
  }
  // For other options ival keeps the caller's value.
  if (!option.empty() && (option[0] == 'S' || option[0] == 's')) ival = messageBuffer().trace;
}

}  // namespace base
