/*
 * Holds the program's one AppCommon and one ShellHooks, each built on the first call and handed
 * out by reference, so all callers share the same state.
 */
#include "app/shell/appcommon.h"

namespace app {

AppCommon& appCommon() {
  static AppCommon state;
  return state;
}

}  // namespace app

#include "app/shell/shell_hooks.h"

namespace app {

ShellHooks& shellHooks() {
  static ShellHooks hooks;
  return hooks;
}

}  // namespace app
