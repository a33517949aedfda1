#pragma once
// The creation of a response variable from the values of the module's
// CREATE dialog: a motion at a specific point, a first or second time
// derivative, a general linear combination or typed-in values, in the
// current (the body's) directory.

#include <cstdint>

namespace respstat {

// Status 0 when the variable was created, 1 otherwise (after a message).
void CRERVA(int32_t& status);

}  // namespace respstat
