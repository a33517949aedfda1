// End of the program: the wind-up hook and flag, the walkback, the program
// exit and the stop routine that closes the standard units; and the
// registration records of the utility and memory libraries.

#include <cstdio>
#include <string>

#include "base/util/util.h"
#include "base/util/util_internal.h"
#include "platform/sys/stop.h"

namespace base {

using util_detail::utilityState;

void set_windup_routine(WindupRoutine routine) { utilityState().windup = routine; }
bool windup_routine_installed() { return static_cast<bool>(utilityState().windup); }

void call_windup() {
  if (WindupRoutine r = utilityState().windup) r();
}

void GETSTP(bool& flag) { flag = utilityState().windup_in_progress; }
void SETSTP() { utilityState().windup_in_progress = true; }
void CLRSTP() { utilityState().windup_in_progress = false; }

void WALK() {
  int32_t in = 0, out = 0;
  STDUNI(2, in, out);
  static constexpr std::string_view kLines[] = {
      "        ",
      "        ",
      " %PROGRAM WALKBACK BY PELTIS:WALK:",
      " _________________________________",
      "        ",
      " %NOT IMPLEMENTED",
  };
  for (std::string_view line : kLines) {
    // After the stop routine has closed the standard output unit the
    // walkback still reaches the user, on the process's standard output.
    if (util_detail::write_unit_line(out, line) != 0) {
      std::fwrite(line.data(), 1, line.size(), stdout);
      std::fputc('\n', stdout);
    }
  }
  std::fflush(stdout);
}

void EXITPR(int32_t icode) { platform::sys::stop(icode); }

void CEXIT(int32_t icode) { platform::sys::stop(icode); }

void STOPPR(std::string_view /*program*/) {
  int32_t in = 0, out = 0;
  STDUNI(2, in, out);
  int32_t ios = 0;
  CLSFIL(out, ios);  // close statuses are not reported at a stop
  std::string inpfile(90, ' ');
  CFGVAL("GET", "INPFILE", inpfile);
  if (TRMLEN(inpfile) > 0) CLSFIL(in, ios);
}

namespace {

// The build date of both libraries, assembled as dd-MON-yyyy.
std::string build_date() {
  std::string month = "May";
  UPPCAS(month, static_cast<int32_t>(month.size()));
  return std::string("14") + "-" + month + "-" + "2014";
}

void fill_record(std::string& name, std::string& descr, std::string& version, std::string& update,
                 std::string& remark, std::string& date, std::string_view n, std::string_view d,
                 std::string_view v) {
  util_detail::size_output(name, 20);
  util_detail::size_output(descr, 255);
  util_detail::size_output(version, 20);
  util_detail::size_output(update, 20);
  util_detail::size_output(remark, 100);
  util_detail::size_output(date, 20);
  util_detail::put_padded(name, n);
  util_detail::put_padded(descr, d);
  util_detail::put_padded(version, v);
  util_detail::blank(update);
  util_detail::blank(remark);
  util_detail::put_padded(date, build_date());
}

}  // namespace

void VERSION_13(std::string& name, std::string& descr, std::string& version, std::string& update,
                std::string& remark, std::string& date) {
  fill_record(name, descr, version, update, remark, date, "SORDAN", "", "2.1-04");
}

void VERSION_14(std::string& name, std::string& descr, std::string& version, std::string& update,
                std::string& remark, std::string& date) {
  fill_record(name, descr, version, update, remark, date, "PELTIS", "Utility module", "8.2-02");
}

}  // namespace base
