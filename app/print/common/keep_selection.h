#pragma once
// The selection that a print found, current again after it.

#include <cstdint>

namespace print {

// A print walks element sets by name, and a walk of a named set (or of a
// name that names nothing) makes it the current selection: for the
// lifetime of this guard, the selection the print found is current again
// after it.
class KeepSelection {
 public:
  KeepSelection();
  ~KeepSelection();
  KeepSelection(const KeepSelection&) = delete;
  KeepSelection& operator=(const KeepSelection&) = delete;

 private:
  int32_t set_;
};

}  // namespace print
