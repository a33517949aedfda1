#include "ui/core/startup.h"

#include <cstdio>

#include "platform/sys/stop.h"
#include "ui/core/basehooks.h"
#include "ui/core/buffers.h"
#include "ui/core/exchange.h"
#include "ui/core/msgout.h"
#include "ui/core/registry.h"
#include "ui/dialog/dialogstack.h"
#include "ui/help/help.h"
#include "ui/journal/journal.h"
#include "ui/menu/cbktable.h"
#include "ui/menu/dispatch.h"
#include "ui/menu/protocol.h"
#include "ui/menu/realformats.h"
#include "ui/menu/testcbk.h"
#include "ui/menulang/menuread.h"
#include "ui/proctalk/proctalk.h"
#include "ui/sysenv/options.h"

namespace ui {

namespace {

InterfaceStart& state() {
  static InterfaceStart s;
  return s;
}

FrontEndStartHooks& startHooks() {
  static FrontEndStartHooks h;
  return h;
}

void rebuild_title(LuStartupRecord& r) {
  if (r.module) {
    r.title = r.version_id ? *r.module + "  " + *r.version_id : *r.module;
  } else {
    r.title = r.program;
  }
}

// A registration record's field through the registry itself, when the
// call-by-name library has not installed its field reader.
void direct_field(const LuCbkEntry& e, std::string_view field, std::string& text) {
  std::fill(text.begin(), text.end(), ' ');
  const auto* rec = std::get_if<CbkRecord>(&e.routine);
  if (!rec || field.empty()) return;
  std::string f[6] = {std::string(20, ' '), std::string(255, ' '), std::string(20, ' '),
                      std::string(20, ' '), std::string(100, ' '), std::string(20, ' ')};
  (*rec)(f[0], f[1], f[2], f[3], f[4], f[5]);
  const std::string_view letters = "PSVIRD";
  const std::size_t k = letters.find(field[0]);
  if (k == std::string_view::npos) return;
  LuStrToFixed(f[k], static_cast<int32_t>(text.size()), text);
}

}  // namespace

void set_front_end_start_hooks(FrontEndStartHooks hooks) { startHooks() = std::move(hooks); }
const FrontEndStartHooks& front_end_start_hooks() { return startHooks(); }
const InterfaceStart& interfaceStart() { return state(); }
bool LuParentTalk() { return state().parent_talk; }

LuText LuVersionField(LuTextArg field, LuTextArg routine) {
  if (!field || !routine || field->empty()) return std::nullopt;
  const LuCbkEntry* e = LuCbkFind(routine);
  if (!e) return std::nullopt;
  std::string text(255, ' ');
  if (base_service_hooks().version_field)
    base_service_hooks().version_field(*routine, *field, text);
  else
    direct_field(*e, *field, text);
  return LuStrFromFixed(255, text);
}

LuText LuInstallationName(const LuStartupRecord& info) {
  std::string text = LuStrTrim(info.installation).value_or("");
  const std::string computer = LuStrTrim(info.computer).value_or("");
  const std::size_t blank = text.find_last_of(' ');
  if (blank != std::string::npos && !computer.empty()) {
    const std::string tail = text.substr(blank + 1);
    if (!tail.empty() && computer.compare(0, tail.size(), tail) == 0)
      text = LuStrTrim(text.substr(0, blank)).value_or("");
  }
  if (text.empty() || text == ",") return std::nullopt;
  return text;
}

void LuStartupInfo(int32_t flag) {
  LuStartupRecord& r = state().info;
  const LuCbkEntry* version = LuCbkFind("VERSION_0");
  const CbkRecord* rec = version ? std::get_if<CbkRecord>(&version->routine) : nullptr;
  if (rec) {
    LuBufEnsure();
    BfBufClear();
    XSVERS(flag, *rec);
  } else {
    const LuCbkEntry* info = LuCbkFind("STARTUPINFO");
    if (!info) {
      r.title = r.program;
      return;
    }
    LuBufEnsure();
    BfBufClear();
    int32_t status = 0;
    LuCbkCall(info->routine, std::nullopt, status);
    if (status != 0) return;
  }
  struct Field {
    const char* key;
    LuText* text;
  } fields[] = {
      {"Module", &r.module},          {"Version ID", &r.version_id},
      {"Version Date", &r.version_date}, {"Subtitle", &r.subtitle},
      {"Impl Update", &r.impl_update}, {"User Name", &r.user_name},
      {"Computer", &r.computer},      {"Oper System", &r.os},
      {"Installation", &r.installation}, {"Access Time", &r.access_time},
  };
  LuBufEnsure();
  for (const Field& f : fields) {
    if (!LuBufKeyDefined(f.key)) continue;
    f.text->reset();
    *f.text = BfGetTxt(f.key);
    LuBufStatus();
  }
  if (LuBufKeyDefined("CPU Id")) {
    r.cpu_id = BfGetInt("CPU Id");
    LuBufStatus();
  }
  rebuild_title(r);
}

const LuCbkTable& FileMenuTable() {
  static const LuCbkTable t{"FileMenuCbk",
                            {{"Fil+Pri+Set+Acc", {}},
                             {"Fil+Linemode+On+Acc", {}},
                             {"Fil+Clipboard+On+Acc", {}}}};
  return t;
}

void FileMenuCbk(std::optional<std::string>& action, int32_t& status) {
  status = 0;
  if (!action) return;
  switch (LuCbkTableIndex(FileMenuTable(), *action)) {
    case 0:
      if (startHooks().wi_print_setup) startHooks().wi_print_setup();
      break;
    case 1: LuClrAppStateReq("NoLinemodeToolbar"); break;
    case 2: LuClrAppStateReq("NoClipboardToolbar"); break;
    default: break;
  }
}

void LuFileMenuAdd() { LuFileMenuAdd(state().menubar); }

void LuFileMenuAdd(LuMenuItem* menubar) {
  if (!menubar) return;
  LuMenuItem* file = nullptr;
  for (LuMenuItem* c = menubar->first_child; c; c = c->next) {
    const LuText label = LuItemLabel(c);
    if (label && *label == "File") {
      file = c;
      break;
    }
  }
  if (file) {
    LuMenuItemNew(LuItemType::Separator, file);
  } else {
    file = LuMenuItemNew(LuItemType::PullDown, menubar, true);
    file->label = {"File"};
  }
  LuCbkInstall("FileMenuCbk", kCbkInterface, &FileMenuCbk);
  LuCbkTableAdd(FileMenuTable());
  auto button = [file](const char* label, const char* act, std::optional<const char*> if_state) {
    LuMenuItem* b = LuMenuItemNew(LuItemType::MenuButton, file);
    b->label = {label};
    b->act_txt = act;
    if (if_state) b->if_app_state = {*if_state};
    b->cbk_acc = "FileMenuCbk";
    b->no_log = 1;
    b->graphics = 1;
  };
  button("Select Printer...", "Fil+Pri+Set", std::nullopt);
  LuMenuItem* sep = LuMenuItemNew(LuItemType::Separator, file);
  sep->if_app_state = {"NoClipboardToolbar", "NoLinemodeToolbar"};
  button("Enable Command Line Input", "Fil+Linemode+On", "NoLinemodeToolbar");
  button("Show Clipboard Buttons", "Fil+Clipboard+On", "NoClipboardToolbar");
}

LuMenuItem* LuBuildMenuTree() {
  InterfaceStart& s = state();
  LuMenuItem* root = LuMenuItemNew(LuItemType::Root, nullptr);
  LuMenuItem* main_window = LuMenuItemNew(LuItemType::MainWindow, root);
  const LuMenuReadResult read = LuMenuRead(main_window);
  s.menubar = read.menubar;
  LuCollectCondNames(main_window);
  LuHelpMenuAdd(s.menubar);
  LuFileMenuAdd();
  LuDebugMenuFind(s.menubar);
  LuHelpFileSet(read.name + ".hlp");
  if (!s.argv.empty()) s.argv[0] = read.name;
  return root;
}

bool LuIsWindowsInterface(std::string_view value) {
  return LuStrAbbrevMatch("WINDOWS", value) != 0 || LuStrAbbrevMatch("PICK", value) != 0 ||
         LuStrAbbrevMatch("COMMAND", value) != 0;
}

void LuInit(std::vector<std::string> argv) {
  InterfaceStart& s = state();
  s.argv = std::move(argv);
  if (s.argv.empty()) s.argv.emplace_back();
  s.info.program = s.argv[0];

  // Interface choice: the Windows front end only when /INTERFACE asks for
  // it (WINDOWS, PICK or COMMAND) and no parent process drives the program;
  // a value that names no interface is reported by LuStart. Line mode
  // otherwise.
  bool line = true;
  if (s.argv.size() > 1) {
    int st = 0;
    if (LuOptionGiven("INTERFACE") == 1) {
      const LuText value = LuOptionText("INTERFACE", st);
      line = value && LuStrAbbrevMatch("LINE", *value) != 0;
    }
    if (LuOptionGiven("PARENT-NETADDR") == 1) line = true;
  }
  set_interface_mode(line ? InterfaceMode::Line : InterfaceMode::Windows);

  PrTlkSelect();
  if (line) {
    int st1 = 0, st2 = 0, st3 = 0;
    const int32_t address = LuOptionInt("PARENT-NETADDR", st1);
    LuText address_text, node;
    if (st1 == 0) address_text = LuOptionText("PARENT-NETADDR", st2);
    if (st1 == 0 && st2 == 0) node = LuOptionText("PARENT-NODE", st3);
    if (st1 == 0 && st2 == 0 && st3 == 0 && address_text && node) {
      PrTlkSetInt(address, "NET-ADDRESS");
      PrTlkSetText(*node, "parent-node");
      // The trace of the talk is asked for by the switch NETDEBUG; its
      // negation /NONETDEBUG is stored as OFF and asks for none.
      int st4 = 0;
      const LuText debug = LuOptionGiven("NETDEBUG") == 1 ? LuOptionText("NETDEBUG", st4) : std::nullopt;
      if (debug && *debug == "ON") PrTlkSetText(*address_text + ".dbg", "debug-file");
      s.parent_talk = true;
    }
  }

  LuCbkInstall("CBKMsgErr", kCbkInterface, &CBKMsgErr);
  LuCbkInstall("CBKMsgOK", kCbkInterface, &CBKMsgOK);
  LuCbkInstall("CBKDumErr", kCbkInterface, &CBKDumErr);
  LuCbkInstall("CBKDumOK", kCbkInterface, &CBKDumOK);
  LuCbkInstall("LuDebugVisCbk", kCbkInterface, &LuDebugVisCbk);
  LuCbkInstall("LuDebugCbkCbk", kCbkInterface, &LuDebugCbkCbk);
  LuCbkTableAdd(LuDebugVisTable());
  LuCbkTableAdd(LuDebugCbkTable());

  LuStartupInfo(1);
  LuArgFileRead(s.info.module.value_or(""));
  LuMsgInit(s.info.program.value_or(""));
  set_journal_hook(&LuJnlMsgCopy);
  LuRealFormatsInit();

  // Help file: the option HELPFILE, else the program name with ".hlp".
  int st = 0;
  const LuText help = LuOptionGiven("HELPFILE") == 1 ? LuOptionText("HELPFILE", st) : std::nullopt;
  if (!help || LuHelpFileSet(*help) != 1) {
    std::string name = s.info.program.value_or("");
    const int32_t exe = name.size() >= 8 ? LuStrExePos(name) : -1;
    if (exe >= 0) name.resize(static_cast<std::size_t>(exe));
    LuHelpFileSet(name + ".hlp");
  }

  LuDispatchInstall();
  LuSetMenuState("None");
  if (startHooks().wi_layout_toolbar) startHooks().wi_layout_toolbar();
  LuAppFlagAdd({"AlwaysActive"});

  s.root = LuBuildMenuTree();
  if (startHooks().prog_init_symbols) startHooks().prog_init_symbols();
  LuDialogStackReset(s.menubar);

  if (!line) {
    int st = 0;
    const LuText asked = LuOptionGiven("INTERFACE") == 1 ? LuOptionText("INTERFACE", st) : std::nullopt;
    if (startHooks().wi_start && (!asked || LuIsWindowsInterface(*asked))) startHooks().wi_start(s.argv);
  } else {
    if (startHooks().witextbuttons) startHooks().witextbuttons(s.info.program.value_or(""));
    set_print_window_in_use(true);
  }
  s.initialised = true;
}

void LuStart() {
  if (!state().initialised) {
    std::printf("PROGRAMMING ERROR: LuInit has not been called before");
    std::printf(" LuStart.\n");
    std::fflush(stdout);
    platform::sys::stop(1);
  }
  // An interface value that names no front end of this program says so.
  int st = 0;
  const LuText asked = interface_mode() == InterfaceMode::Windows && LuOptionGiven("INTERFACE") == 1
                           ? LuOptionText("INTERFACE", st)
                           : std::nullopt;
  const bool known = !asked || LuIsWindowsInterface(*asked);
  if (interface_mode() == InterfaceMode::Windows) {
    if (known && startHooks().wi_main_loop) startHooks().wi_main_loop();
  } else {
    if (startHooks().tty_start) startHooks().tty_start();
  }
  std::fflush(stdout);
  if (!known) {
    std::fprintf(stderr,
                 "STARTUP ERROR: /INTERFACE=%s is not an interface of this program. "
                 "The known interfaces are LINE and WINDOWS.\n",
                 asked->c_str());
    std::fflush(stderr);
    platform::sys::stop(1);
  }
  std::fprintf(stderr, "STARTUP ERROR: The event handler did not get control.\n");
  std::fflush(stderr);
  platform::sys::stop(1);
}

void LuProcessEntry(void (*registration)(), int argc, const char* const* argv) {
  if (registration) registration();
  LuText program = LuVersionField("PROGRAM", "Version_0");
  std::vector<std::string> args;
  args.push_back(program ? *program : std::string(argc > 0 && argv[0] ? argv[0] : "keldar"));
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  // A command line that the program cannot follow as written (an unknown
  // option, a value that is not one of its option's, a malformed option)
  // stops the start before anything is opened or written: going on without
  // it could make or change the wrong model database.
  const int errors = LuArgsParse(static_cast<int>(args.size()), args);
  const int refused = LuOptionReportUnknown() + LuOptionReportBadValues();
  if (errors != 0 || refused != 0) {
    std::fprintf(stderr, "STARTUP ERROR: The command line cannot be followed as written: "
                         "the program does not start.\n");
    std::fflush(stderr);
    platform::sys::stop(1);
  }
  LuInit(std::move(args));
  LuStart();
}

}  // namespace ui
