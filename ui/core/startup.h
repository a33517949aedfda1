#pragma once
// Program start and interface start-up: the process entry registers every
// routine that can be called by name, reads the command line, and runs the
// interface start-up (LuInit), which chooses the interface mode, reads the
// option file, sets up message output, builds the menu-item tree and adds
// the interface layer's own menu entries; LuStart then hands control for
// good to one of the front ends.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/core/textutil.h"
#include "ui/menu/cbktable.h"
#include "ui/menu/menuitem.h"

namespace ui {

// The front ends' entries that the start-up calls. The interface layer does
// not link them: each front end installs its entries when the program
// starts. A Windows front end is there when main_loop is set.
struct FrontEndStartHooks {
  // Windows mode: main window, message window and print window.
  std::function<void(const std::vector<std::string>& argv)> wi_start;
  std::function<void()> wi_main_loop;  // never returns
  // Line mode: sets the print window's title; 1 on success.
  std::function<int(std::string_view title)> witextbuttons;
  std::function<void()> tty_start;  // never returns
  std::function<void()> prog_init_symbols;
  std::function<void()> wi_layout_toolbar;
  std::function<void()> wi_print_setup;
};
void set_front_end_start_hooks(FrontEndStartHooks hooks);
const FrontEndStartHooks& front_end_start_hooks();

// The start-up information of the process; every text owned.
struct LuStartupRecord {
  LuText program;       // argument 0 at LuInit
  LuText module;        // "Module"
  LuText version_id;    // "Version ID"
  LuText title;         // module + "  " + version id
  LuText version_date;  // "Version Date"
  LuText subtitle;      // "Subtitle"
  LuText impl_update;   // "Impl Update"
  LuText user_name;     // "User Name"
  int32_t cpu_id = 0;   // "CPU Id"
  LuText computer;      // "Computer"
  LuText os;            // "Oper System"
  LuText installation;  // "Installation"
  LuText access_time;   // "Access Time"
};

// The installation's own name out of the start-up information: the system
// facts give the configured name followed by the computer's name (cut to
// the field) and a lone "," when none is configured. Absent when unknown.
LuText LuInstallationName(const LuStartupRecord& info);

// The state of the interface start-up.
struct InterfaceStart {
  bool initialised = false;
  bool parent_talk = false;
  std::vector<std::string> argv;
  LuStartupRecord info;
  LuMenuItem* root = nullptr;
  LuMenuItem* menubar = nullptr;
};
const InterfaceStart& interfaceStart();

// One field ("PROGRAM", "VERSION", ...) of the registration routine
// registered under ROUTINE, trailing blanks cut; absent when either name
// is missing or nothing is registered under ROUTINE.
LuText LuVersionField(LuTextArg field, LuTextArg routine);

// Fills the start-up record: flag 1 the module fields, flag 0 also the
// machine and user fields.
void LuStartupInfo(int32_t flag);

// Whether an /INTERFACE value asks for the Windows front end (WINDOWS, PICK
// or COMMAND, abbreviations allowed).
bool LuIsWindowsInterface(std::string_view value);

// The interface start-up, called once with the argument vector (element 0
// the program name, then the command-line arguments).
void LuInit(std::vector<std::string> argv);

// Hands control to the front end of the interface mode; never returns.
[[noreturn]] void LuStart();

// Builds the menu-item tree and returns the Root item.
LuMenuItem* LuBuildMenuTree();
// Adds the interface layer's File-menu entries to the tree's MenuBar (or
// to the MenuBar given).
void LuFileMenuAdd();
void LuFileMenuAdd(LuMenuItem* menubar);
// Callback of those entries, and the table of the action texts it handles.
const LuCbkTable& FileMenuTable();
void FileMenuCbk(std::optional<std::string>& action, int32_t& status);

// Whether the command line named a parent process.
bool LuParentTalk();

// The process entry: runs the application's registration routine, names
// the program by its registration record, parses the command line,
// LuInit and LuStart. Never returns.
[[noreturn]] void LuProcessEntry(void (*registration)(), int argc, const char* const* argv);

}  // namespace ui
