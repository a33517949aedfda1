#pragma once
// The application's default settings of a new model database.

#include <cstdint>

namespace app {

// Installs the environment library's settings, SN curves and wave
// statistics, then the application's own settings, each only when its key
// is new (a second call changes nothing). Status 0, or 1 after the message
// naming the step that failed.
void KDINCO(int32_t& status);

}  // namespace app
