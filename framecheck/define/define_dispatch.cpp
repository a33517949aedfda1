// DEFINE of frame parameters: the dispatch of the action texts to the
// groups and the small groups that belong to no subject.

#include <algorithm>

#include "base/msg/message.h"
#include "framecheck/define/define.h"
#include "tabledb/core/ds.h"
#include "ui/core/exchange.h"

namespace framecheck {

namespace {

PrintFlags& printFlags() {
  static bool pfi = false, bdu = false, mcd = false;
  static PrintFlags f{&pfi, &bdu, &mcd};
  return f;
}

std::string trimmed(std::string_view s) {
  const auto e = s.find_last_not_of(std::string_view(" \0", 2));
  return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

void illegal(std::string_view action, int32_t& status) {
  base::MSGPUT("Callback to S/R FCSDEF is illegal.");
  base::MSGATX(1, "Action code :");
  base::MSGATX(1, action);
  base::MSGUSE(5);
  status = 1;
}

// "Def+Pri+Acc": the phase kind and range, kept in module state.
void print_range(int32_t& status) {
  FrameDefineState& s = frameDefineState();
  std::string kind(8, ' ');
  int32_t st = 0;
  ui::XSGALT("Phase", kind, st);
  if (st == 0) s.phase_kind = kind;
  int32_t st2 = 0, st3 = 0;
  ui::XSGREA("Max", s.phase_max, st2);
  ui::XSGREA("Min", s.phase_min, st3);
  status = st != 0 || st2 != 0 || st3 != 0 ? 1 : 0;
}

// "Def+Uni+Acc": the units are shown, not stored.
void units(std::string_view action, int32_t& status) {
  constexpr std::string_view kFields[3] = {"Length", "Force", "Temp"};
  constexpr std::string_view kLines[3] = {"Length unit      :", "Force unit       :", "Temperature unit :"};
  for (int i = 0; i < 3; ++i) {
    std::string unit(16, ' ');
    int32_t st = 0;
    ui::XSGALT(kFields[i], unit, st);
    base::MSGPUT(kLines[i]);
    base::MSGATX(2, trimmed(unit));
    base::MSGUSE(0);
  }
  base::MSGPUT("Callback to S/R FCSDEF is not implemented.");
  base::MSGATX(1, "Action code :");
  base::MSGATX(1, action);
  base::MSGUSE(5);
  status = 0;
}

// "Def+Pfi", "Def+Bdu", "Def+MCd": a logical print option of the application.
void print_option(bool* flag, std::string_view field, bool accept, int32_t& status) {
  int32_t v = *flag ? 1 : 0, st = 0;
  if (accept) {
    ui::XSGLOG(field, v, st);
    if (st == 0) *flag = v != 0;
  } else {
    ui::XSPLOG(field, v, st);
  }
  status = st != 0 ? 1 : 0;
}

// Field idents of a group's items, for the description check.
std::vector<std::string> idents(const Group& g) {
  std::vector<std::string> out;
  for (const Item& it : g.items) out.emplace_back(it.field);
  return out;
}

}  // namespace

void set_print_flags(const PrintFlags& flags) { printFlags() = flags; }
bool print_flags_installed() {
  const PrintFlags& f = printFlags();
  return f.pfi != nullptr && f.bdu != nullptr && f.mcd != nullptr;
}

// The actions of the built-in description's dialogs; the other groups
// have no dialog here and are served when their texts arrive from a
// command file, a journal or a description read from a file.
const ui::LuCbkTable& FCSDEF_table() {
  static const ui::LuCbkTable t = [] {
    ui::LuCbkTable table{"FCSDEF", {}};
    for (std::string_view word : {"Fat", "MPm"}) {
      const Group& g = *find_group(word);
      std::vector<std::string> ids = idents(g);
      for (const char* reason : {"+Upd", "+Acc"}) table.actions.push_back({"Def+" + std::string(g.word) + reason, ids});
    }
    return table;
  }();
  return t;
}

namespace {

// The update or acceptance of one group of items.
void serve(const Group& g, bool accept, int32_t& status) {
  if (g.special != nullptr)
    g.special(g, accept, status);
  else if (accept)
    accept_items(g.items, status);
  else
    update_items(g.items, status);
}

// The names of the time-history files ("Def+THD").
void FCSTHD(bool accept, int32_t& status) { serve(*find_group("THD"), accept, status); }

// The file of fatigue stress time series ("Def+FST").
void FCSFST(bool accept, int32_t& status) { serve(*find_group("FST"), accept, status); }

}  // namespace

void FCSDEF(std::string& action, int32_t& status) {
  status = 0;
  const std::string act = trimmed(action);
  // The RUN table's name field is resolved on every call; a database
  // without it is no reason to refuse a parameter.
  int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
  tabledb::DSNMID("RUN.NAM", tab, fld, jdyn, st);

  auto whole = [&](std::string_view word, bool& accept) {
    const std::string base = "Def+" + std::string(word);
    if (act == base + "+Upd") {
      accept = false;
      return true;
    }
    if (act == base + "+Acc") {
      accept = true;
      return true;
    }
    return false;
  };
  auto run = [&](const Group& g, bool accept) { serve(g, accept, status); };

  // Whole texts of the first list, then the time-history prefixes, then
  // the second list.
  constexpr std::string_view kFirst[] = {"Def", "JPm",  "CPm", "MPm", "BSp", "LYC", "STDVER",
                                         "HEOL", "PSl", "FaPa", "LNC", "RNS", "Sov", "GVR",
                                         "JTV", "RCO",  "PBS", "Ecc", "Fat"};
  bool accept = false;
  for (std::string_view w : kFirst)
    if (whole(w, accept)) {
      run(*find_group(w), accept);
      return;
    }
  if (act.starts_with("Def+THD")) {
    const std::string head = act.substr(0, 11);
    if (head == "Def+THD+Upd" || head == "Def+THD+Acc") FCSTHD(head == "Def+THD+Acc", status);
    return;
  }
  if (act.starts_with("Def+FET")) {
    if (act.find("+Upd") != std::string::npos) exposure_time(false, status);
    if (act.find("+Acc") != std::string::npos) exposure_time(true, status);
    return;
  }
  if (act == "TimRng+Fil") {
    time_range_list(status);
    return;
  }
  if (const auto at = act.find("Def+FST"); at != std::string::npos) {
    const std::string head = act.substr(at, 11);
    if (head == "Def+FST+Upd" || head == "Def+FST+Acc") FCSFST(head == "Def+FST+Acc", status);
    return;
  }
  constexpr std::string_view kSecond[] = {"FSF",     "Wid+Ban", "RFL",     "AIS",     "ISO",     "Pre+Str", "Pre+CCP",
                                          "Pre+Prt", "Pre+Res", "MRe+Opt", "MRe+Sec", "Pre+For", "Pre+Rea"};
  for (std::string_view w : kSecond)
    if (whole(w, accept)) {
      run(*find_group(w), accept);
      return;
    }
  if (act == "Def+Pri+Acc") {
    print_range(status);
    return;
  }
  if (act == "Def+Uni+Acc") {
    units(act, status);
    return;
  }
  const PrintFlags& f = printFlags();
  const struct {
    std::string_view word;
    bool* flag;
  } kOptions[] = {{"Pfi", f.pfi}, {"Bdu", f.bdu}, {"MCd", f.mcd}};
  for (const auto& o : kOptions)
    if (whole(o.word, accept)) {
      print_option(o.flag, o.word, accept, status);
      return;
    }
  illegal(act, status);
}

}  // namespace framecheck
