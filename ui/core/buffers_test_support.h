// Test support: the data buffers live for the run, so a case that needs
// them empty clears the ones the tests use and leaves the default current.
#pragma once

#include "ui/core/buffers.h"

namespace ui::testing_support {

inline void empty_buffers() {
  for (const char* name : {"Lumbra", "DEFAULT"}) {
    if (BfFindBuffer(name)) {
      BfSelectBuffer(name);
      BfBufClear();
    }
  }
}

}  // namespace ui::testing_support
