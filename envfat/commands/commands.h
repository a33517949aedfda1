#pragma once
// The environment commands: the callbacks that the library installs for the
// ASSIGN, CREATE, CHANGE and DELETE menus and for its selection lists, the
// command handlers they route to, and the copy of the scatter diagrams of a
// results interface file into the wave-statistics table.
//
// Every handler is called with the library's directory current and takes
// (ACTION, STATUS): STATUS 0 done, 1 refused or failed.
//
// This module uses envfat/access, envfat/frame and envfat/tables,
// respdata/access, tabledb/, ui/ (menus, help), numerics/ (random numbers, SN
// segments, spectra), iface/cards and base/.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/menu/cbktable.h"

namespace envfat {

// --- Callbacks installed by EFINCB -------------------------------------------
void EFCASS(std::string& text, int32_t& status);
void EFCCRE(std::string& text, int32_t& status);
void EFCDEL(std::string& text, int32_t& status);
void EFCLST(std::string& text, int32_t& status);
// Their tables of handled action texts and the keys read for each.
const ui::LuCbkTable& EFCASS_table();
const ui::LuCbkTable& EFCCRE_table();
const ui::LuCbkTable& EFCDEL_table();
const ui::LuCbkTable& EFCLST_table();
// The "name??" help of an SN-curve field (EFCLST, "...+Hlp"): each curve of
// the model database matching a name of the exchange's HelpItemList, its
// text, kind, units, segments and thickness correction, as information.
void sn_curve_help(int32_t& status);
// The tables of the callbacks EFINCB installs, in its order, for the
// description check.
std::vector<const ui::LuCbkTable*> environment_command_tables();

// --- ASSIGN handlers ------------------------------------------------------------
void EFAEQD(std::string_view action, int32_t& status);
void EFAEQS(std::string_view action, int32_t& status);
void EFAWDP(std::string_view action, int32_t& status);
void EFAWSS(std::string_view action, int32_t& status);
void EFAWSF(std::string_view action, int32_t& status);
void EFAWST(std::string_view action, int32_t& status);
void EFAINW(std::string_view action, int32_t& status);
void EFASNT(std::string_view action, int32_t& status);

// --- CREATE and CHANGE handlers ---------------------------------------------------
void EFCEQD(std::string_view action, int32_t& status);
void EFCEQS(std::string_view action, int32_t& status);
void EFCWSF(std::string_view action, int32_t& status);
void EFCWST(std::string_view action, int32_t& status);
void EFCSNC(std::string_view action, int32_t& status);

// --- DELETE handlers ------------------------------------------------------------------
void EFDLQD(std::string_view action, int32_t& status);
void EFDLQS(std::string_view action, int32_t& status);
void EFDLSP(std::string_view action, int32_t& status);
void EFDLWS(std::string_view action, int32_t& status);
void EFDLSN(std::string_view action, int32_t& status);

// The action texts each handler takes, compared exactly (EFCWST also takes
// any accept that holds "Cre+WSt" or "Cha+WSt").
struct HandlerTable {
  std::string_view routine;
  std::vector<ui::LuCbkAction> actions;
};
const HandlerTable& EFAEQD_table();
const HandlerTable& EFAEQS_table();
const HandlerTable& EFAWDP_table();
const HandlerTable& EFAWSS_table();
const HandlerTable& EFAWSF_table();
const HandlerTable& EFAWST_table();
const HandlerTable& EFAINW_table();
const HandlerTable& EFASNT_table();
const HandlerTable& EFCEQD_table();
const HandlerTable& EFCEQS_table();
const HandlerTable& EFCWSF_table();
const HandlerTable& EFCWST_table();
const HandlerTable& EFCSNC_table();
const HandlerTable& EFDLQD_table();
const HandlerTable& EFDLQS_table();
const HandlerTable& EFDLSP_table();
const HandlerTable& EFDLWS_table();
const HandlerTable& EFDLSN_table();

// --- Scatter diagrams of the results interface file ---------------------------------
// Copies every wave scatter diagram of the current results interface file
// into WST and assigns each directional one to its wave direction.
void EFRSCD(int32_t& status);

}  // namespace envfat
