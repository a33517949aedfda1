#include "app/shell/startup_registration.h"

#include "app/shell/drawing_link.h"
#include "app/shell/shell_hooks.h"
#include "drawing/core/drawing.h"
#include "app/shell/stress_block_commands.h"

#include "app/shell/tabledb_windup.h"
#include "app/shell/iface_windup.h"
#include "app/setmenu/setmenu.h"
#include "app/shell/file_command.h"
#include "app/shell/startup_dialog.h"
#include "app/shell/run_link.h"
#include "fatigue/run/command/command.h"
#include "fatigue/run/dump/dump.h"
#include "app/print/command/command.h"
#include "app/shell/shell_services.h"
#include "app/shell/model_database.h"
#include "app/shell/version.h"
#include "fatigue/selection/hotspot/hotspot.h"
#include "fatigue/selection/install/install.h"
#include "app/print/added/added.h"
#include "app/print/common/common.h"
#include "app/print/dump/dump.h"
#include "app/print/longterm/longterm.h"
#include "app/print/respdata/respdata.h"
#include "app/print/vtf/vtf.h"
#include "display/environment/environment.h"
#include "display/model/model.h"
#include "display/stf/stf.h"
#include "display/view/view.h"
#include "display/vtf/vtf.h"
#include "app/shell/windup.h"
#include "base/callname/callname.h"
#include "base/element_types/element_types.h"
#include "base/msg/message.h"
#include "base/print/print.h"
#include "base/text/text.h"
#include "base/util/util.h"
#include "base/xprint/xprint.h"
#include "envfat/frame/frame.h"
#include "framecheck/define/define.h"
#include "framecheck/layouts/layouts.h"
#include "framecheck/results/results.h"
#include "respdata/superel/superel.h"
#include "frontend/line/linemode.h"
#include "iface/cards/cards.h"
#include "numerics/libframe/libframe.h"
#include "numerics/linalg/linalg.h"
#include "respstat/frame/frame.h"
#include "tabledb/core/ds.h"
#include "tabledb/sets/sets.h"
#include "tabledb/settings/settings.h"
#include "ui/core/basehooks.h"
#include "respstat/commands/commands.h"
#include "respstat/display/display.h"
#include "respstat/froude/froude.h"
#include "ui/core/exchange.h"
#include "ui/core/msgout.h"
#include "ui/core/registry.h"

namespace app {

namespace {

// A field cut or padded to its width (an empty field gets the width).
void put(std::string& field, std::string_view text, std::size_t width) {
  const std::size_t w = field.empty() ? width : field.size();
  field.assign(text.substr(0, std::min(text.size(), w)));
  field.resize(w, ' ');
}

void system_info(std::string& installation, std::string& computer, std::string& os,
                 int32_t& cpu_id) {
  std::string cpu(25, ' ');
  bool upper = false;
  base::SYSINF(installation, cpu, os, cpu_id, upper);
  base::CMPNME(computer);
}

}  // namespace

void VERSION_0(std::string& name, std::string& description, std::string& version,
               std::string& update, std::string& fifth, std::string& date) {
  put(name, kProgramName, 20);
  put(description, kProgramDescription, 255);
  put(version, kProgramVersion, 20);
  put(update, "", 20);
  put(fifth, "", 100);
  put(date, kProgramDate, 20);
}

void install_hooks() {
  ui::BaseServiceHooks h;
  h.message_line = [](std::string_view t) { base::MSGPUT(t); };
  h.message_append = [](int32_t nblank, std::string_view t) { base::MSGATX(nblank, t); };
  h.trace = [](std::string_view m, std::string_view r, std::string_view t) { base::MSGTRC(m, r, t); };
  h.status_get = [](int32_t& istat, int32_t& isev) { base::MSGSTG(istat, isev); };
  h.status_clear = [] { base::MSGSTS(" ", " ", 0, base::kStatusOk); };
  h.status_emit = [](int32_t code) { base::MSGSTU(code); };
  h.date_text = [](std::string& t) { base::DATTXT(t); };
  h.time_text = [](std::string& t) { base::TIMTXT(t); };
  h.system_info = &system_info;
  h.user_name = [](std::string& t) { base::USRNAM(t); };
  h.version_field = [](std::string_view n, std::string_view f, std::string& t) { base::GETVRS(n, f, t); };
  ui::set_base_service_hooks(h);
  frontend::install_front_ends();
  // The model databases are saved and closed when the program winds up,
  // after the session is closed.
  register_session_windup();
  register_tabledb_windup();
  // The interface files are closed when the program winds up.
  register_iface_windup();
}

namespace {

// Everything the application installs by name, in installation order: the
// libraries' registration records (VERSION_n) and the command callbacks,
// each under its routine's name. This is the one place where a library
// that lands adds its record and its callbacks.
struct Registration {
  const char* name;
  ui::CbkRoutine routine;
};

const Registration kRegistrations[] = {
    {"VERSION_0", &VERSION_0},
    {"VERSION_1", &ui::VERSION_1},
    {"VERSION_2", &gdrawing::VERSION_2},
    {"VERSION_3", &envfat::VERSION_3},
    {"VERSION_4", &iface::VERSION_4},
    {"VERSION_5", &respstat::VERSION_5},
    {"VERSION_6", &tabledb::VERSION_6},
    {"VERSION_7", &base::VERSION_7},
    {"VERSION_8", &base::VERSION_8},
    {"VERSION_9", &base::message_library_record},
    {"VERSION_10", &base::VERSION_10},
    {"VERSION_11", &numerics::VERSION_11},
    {"VERSION_12", &numerics::VERSION_12},
    {"VERSION_13", &base::VERSION_13},
    {"VERSION_14", &base::VERSION_14},
    {"VERSION_15", &tabledb::VERSION_15},
    {"VERSION_16", &base::text_library_record},
    {"VERSION_17", &tabledb::VERSION_17},
    {"VERSION_18", &base::callname_library_record},
    // Command callbacks; each has its table of handled action texts.
    {"KDINIT", &KDINIT},
    {"KDFILE", &KDFILE},
    {"KDRUNC", &run::KDRUNC},
    {"KDCLCOM", &KDCLCOM},
    {"KDLTDCreate", &KDLTDCreate},
    {"KDSBMDefPar", &KDSBMDefPar},
    {"KDLTDAssign", &KDLTDAssign},
    {"KDCLST", &selection::KDCLST},
    {"KDSELE", &selection::KDSELE},
    {"KDSELF", &selection::KDSELF},
    {"KDSDEF", &selection::KDSDEF},
    {"KDASFM", &selection::KDASFM},
    {"KDCREA", &selection::KDCREA},
    {"KDWLDA", &selection::KDWLDA},
    {"KDDELU", &selection::KDDELU},
    {"KDDFPA", &selection::KDDFPA},
    {"KDDUMP", &run::KDDUMP},
    {"KDPRIU", &print::KDPRIU},
    // Result prints of saved runs and response data.
    {"KDPRAD", &print::KDPRAD},
    {"KDPRIF", &print::KDPRIF},
    {"KDDLTR", &print::KDDLTR},
    {"KDDUMR", &print::KDDUMR},
    // VTF files of run results.
    {"KDDVTF", &print::KDDVTF},
    // The display callback: the model, run results on it, stress transfer
    // functions, Refresh and Plot.
    {"KDDISP", &display::KDDISP},
    // The View dialogs: zoom, frame, pan and rotate the selected display.
    {"KDVIEW", &display::KDVIEW},
    // The Froude-number list of the response data.
    {"PCLSTF", &respstat::PCLSTF},
    // The response-statistics commands.
    {"PCCHAF", &respstat::PCCHAF},
    {"PCCREF", &respstat::PCCREF},
    {"PCDEFF", &respstat::PCDEFF},
    {"PCDELF", &respstat::PCDELF},
    {"PCDISF", &respstat::PCDISF},
    {"PCPLOT", &respstat::PCPLOT},
    {"PCREAD", &respstat::PCREAD},
    {"PCRUNF", &respstat::PCRUNF},
    // DEFINE of the frame library's parameters.
    {"FCSDEF", &framecheck::FCSDEF},
    // DELETE of frame check results and runs, and the member pick.
    {"FCDELU", &framecheck::FCDELU},
    {"FCXMEM", &framecheck::FCXMEM},
};

// The tables of the command callbacks above, for their dispatch and the
// description check.
const ui::LuCbkTable* const kCommandTables[] = {
    &KDINIT_table(),        &KDFILE_table(),         &run::KDRUNC_table(),     &KDCLCOM_table(),
    &KDLTDCreate_table(),   &KDSBMDefPar_table(),    &KDLTDAssign_table(),     &selection::KDCLST_table(),
    &selection::KDSELE_table(), &selection::KDSELF_table(), &selection::KDSDEF_table(), &selection::KDASFM_table(), &selection::KDCREA_table(),
    &selection::KDWLDA_table(), &selection::KDDELU_table(), &selection::KDDFPA_table(),
    &run::KDDUMP_table(),
    &print::KDPRIU_table(),
    // Result prints of saved runs and response data.
    &print::KDPRAD_table(), &print::KDPRIF_table(), &print::KDDLTR_table(),
    &print::KDDUMR_table(),
    // VTF files of run results.
    &print::KDDVTF_table(), &display::KDDISP_table(), &display::KDVIEW_table(),
    // The Froude-number list of the response data.
    &respstat::PCLSTF_table(),
    // The response-statistics commands with built-in dialogs.
    &respstat::PCCREF_table(), &respstat::PCDELF_table(), &respstat::PCCHAF_table(),
    // DEFINE of the frame library's parameters, DELETE of frame check results.
    &framecheck::FCSDEF_table(), &framecheck::FCDELU_table()};

}  // namespace

void KDINST() {
  int32_t nstars = 5, mstaru = 2;
  base::MESSAG(6, nstars, mstaru);
  base::MSGDSU(2);
  // The message log unit 6 is the standard output: a message that the
  // message output has already written to a standard stream is not logged
  // there a second time.
  ui::set_log_copy_of_stream_text(false);

  for (const Registration& r : kRegistrations) ui::AIRGCB(ui::kCbkComputational, r.routine, r.name);
  for (const ui::LuCbkTable* t : kCommandTables) ui::LuCbkTableAdd(*t);
  // The environment library and the settings dictionary (the Set menu)
  // install their own command callbacks; the environment displays and
  // prints are handed to the library's installer first.
  display::environment::install_environment_displays();
  display::environment::install_environment_prints();
  envfat::EFINCB();
  // The frame library shows and sets the application's print options.
  selection::PrintOptions& po = selection::printOptions();
  framecheck::set_print_flags({&po.pfi, &po.bdu, &po.mcd});
  // A frame run created through the run table gets its result-table layout.
  respdata::set_run_layout_writer(&framecheck::FCCTBL);
  DACSRG();

  install_windup();
  install_shell_services();
  install_run_link();
  install_drawing_link();
  // The display command hands the redraw of an environment display to the
  // environment library.
  display::set_environment_redraw(
      [](std::string& action, int32_t& status) { display::environment::EFCPLO(action, status); });
  // ... and that of a graph of the response statistics to the module.
  display::set_response_graph_redraw([](std::string& action, int32_t& status) { respstat::PCPLOT(action, status); });
  // The model-size record follows the transferred or reopened model.
  shellHooks().model_size = [] {
    std::array<float, 6> window{};
    int32_t st = 0;
    display::KDMSIZ(window, st);
  };
  selection::install_selection();
  print::installDumpPrint();
  print::programIdentity() = {kProgramName, kProgramDescription, kProgramVersion, kProgramDate};
  print::installVtfRunHooks();
  display::stfServices().elementCheck = &KDELCH;
  // The hotspot dialog's states come from the display code.
  selection::hotspotServices().stateTable = &display::KDHSTA;
  // A VTF export that a fatal stop cuts short leaves its file as it was.
  add_windup_closer("VTF file", []() -> std::optional<std::string> {
    display::vtfAbort();
    return std::nullopt;
  });
  display::VtfWriterState& vtf = display::vtfWriterState();
  vtf.programName = print::padded(kProgramName, 11);
  vtf.programVersion = print::padded(kProgramVersion, 11);
  vtf.releaseDate = print::padded(kProgramDate, 11);
  vtf.programTitle = print::padded(kProgramDescription, 72);

  // The message output's computational entries, called once; they have no
  // effect at this time.
  ui::AIMSGL(-100, 0, " ");
  ui::AIMSGO(-1, " ");
  ui::AIPRWN(" ");
  ui::AIPAGE();
}

}  // namespace app
