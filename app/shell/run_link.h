#pragma once
// Connects the run engine to the shell: the shell services it calls and
// the shell's hooks into it (last run, environment reload, run-state save).

namespace app {
void install_run_link();
}
