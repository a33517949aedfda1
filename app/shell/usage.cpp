#include "app/shell/usage.h"

#include <string_view>

namespace app {

const std::string& usage_text() {
  static const std::string text =
      "Usage: keldar [options]\n"
      "\n"
      "Options (a name may be abbreviated; a missing start option is asked for):\n"
      "  /PREFIX=dir/          folder of the model database and journal (with its final /)\n"
      "  /NAME=name            the model database <prefix><name>.mod, journal <prefix><name>.JNL\n"
      "  /STATUS=NEW|OLD|UNKNOWN  NEW makes the database (an existing one is kept as .bak),\n"
      "                        OLD reopens it, UNKNOWN reopens it when it exists and makes it\n"
      "                        otherwise; asked for at the start, the status offers OLD for an\n"
      "                        existing database and NEW otherwise, and takes UNKNOWN too\n"
      "  /INTERFACE=LINE       line mode (also -L or -LINE)\n"
      "  /INTERFACE=WINDOWS    the main window on DISPLAY, or headless from KELDAR_EVENT_SCRIPT\n"
      "                        (also PICK or COMMAND)\n"
      "  /COMMAND-FILE=file    runs a command file after the start\n"
      "  /FORCED-EXIT=ON       ends after the command file\n"
      "  /MENUFILE=file        reads the menu description from a file;\n"
      "                        keldar-response-statistics.mnu beside the program adds the\n"
      "                        response-statistics commands (FILE READ of results or WAMIT\n"
      "                        runs, short-term and long-term responses)\n"
      "  /HELPFILE=file        the help file of the \"text??\" help\n"
      "  /ARGFILE=file         reads more options from a file ([KELDAR] and [ORVEL] sections)\n"
      "  /ARGINFO=NONE|ERROR|ALL  how much the reading of the options reports\n"
      "  -h, --help            prints this text and ends\n"
      "An option the program does not know, or cannot follow as written, is reported\n"
      "and the program does not start (exit code 1).\n"
      "\n"
      "Exit codes:\n"
      "  0    normal end\n"
      "  1    a start-up failure, a refused command line or a faulty menu description\n"
      "  2    a refused input or a command file that cannot be opened\n"
      "  3    the start prompt not answered\n"
      "  4    more than 1000 consecutive errors\n"
      "  5    a command failed and the input is not a terminal\n"
      "  6    a save of the model database failed\n"
      "  128+n  ended by signal n (129 SIGHUP, 130 SIGINT, 143 SIGTERM)\n";
  return text;
}

bool usage_asked(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (!argv[i]) continue;
    const std::string_view a = argv[i];
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

}  // namespace app
