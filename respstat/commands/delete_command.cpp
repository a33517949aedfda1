// DELETE: lists and deletes the module's named results.

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/msg/message.h"
#include "envfat/commands/command_support.h"
#include "envfat/frame/frame.h"
#include "respdata/derived/derived.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respstat/commands/commands.h"
#include "respstat/frame/frame.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace respstat {

namespace {

struct Kind {
  std::string_view code, table, list_type, delete_type, description;
  int32_t name_option;  // RGENAM option of a numbered result, 0 none
  bool common;          // lives in directory 1
};
// Searched in this order: the first code found anywhere in the text wins.
constexpr Kind kKinds[] = {
    {"LTR+RVa", "LTC", "RESPONSE", "RESPONSE", "L-T-R Response Variable", 0, false},
    {"LTR+Sla", "LTC", "SLAMMING", "SLAMMING", "L-T-R Slamming", 0, false},
    {"RCS", "FUN", "RES-SPC-CROSS", "RES-SPC-CROSS", "Response Co Spectrum", 4, false},
    {"RSp", "FUN", "RES-SPC-AUTO", "RES-SPC-AUTO", "Response Spectrum", 5, false},
    {"RVa", "TRC", "RES-VAR", "RES-VAR", "Response Variable", 0, false},
    {"STR", "FUN", "SHO-TRM-RESP", "SHO-TRM-RESP", "Short Term Response", 6, false},
    {"SPP", "SPP", "", "SPEC-POINT", "Specific Point", 0, true},
    {"WSP", "FUN", "WAV-SPC", "WAV-SPC", "Wave Spectrum", 0, true},
    {"Wor", "WAC", "", "WORK-ANALY", "Workability Analysis", 0, false},
    {"LTF", "FAC", "", "FAT-CALC", "Long Term Fatigue", 0, false},
};

constexpr int32_t kListCapacity = 10000;
constexpr int32_t kChosenCapacity = 10000;

struct ModuleState {
  bool deleted = false;  // the last acceptance deleted something
};
ModuleState& state() {
  static ModuleState s;
  return s;
}

const Kind* findKind(std::string_view act) {
  for (const Kind& k : kKinds)
    if (act.find(k.code) != std::string_view::npos) return &k;
  return nullptr;
}

void fill(const Kind& k, std::string_view field, int32_t& status) {
  std::vector<std::string> names(kListCapacity, std::string(72, ' '));
  int32_t n = 0;
  RSLNAM(std::string(k.table) + ".NAM", k.list_type, kListCapacity, n, names);
  n = std::clamp(n, 0, kListCapacity);
  names.resize(static_cast<std::size_t>(n));
  if (n == 0) {
    int32_t ust = 0;
    ui::AIUNDF(field, ust);
    if (state().deleted) {
      state().deleted = false;
      return;
    }
    envfat::cmd::message({"No", k.description, "exist, thus none can be deleted."}, 1);
    status = 1;
    return;
  }
  if (field == "Name") {
    // The dialog's list holds the names at their own width.
    for (std::string& nm : names) nm.resize(8, ' ');
    envfat::cmd::put_texts(field, names, status);
    return;
  }
  std::vector<int32_t> numbers;
  for (const std::string& nm : names) {
    int32_t num = 0, st = 0;
    envfat::EFGNUM(nm, num, st);
    if (st == 0) numbers.push_back(num);
  }
  envfat::cmd::put_ints(field, numbers, status);
}

void accept(const Kind& k, std::string_view field, int32_t dir, int32_t& status) {
  std::vector<std::string> chosen;
  std::vector<int32_t> numbers;
  if (field == "Numb") {
    if (k.name_option == 0) {
      base::MSGPUT("PROGRAMMING ERROR: PCDELF does not know which");
      base::MSGPUT("integer OPT value to pass to RGENAM when");
      base::MSGPUT("deleting:");
      base::MSGATX(1, k.description);
      base::MSGUSE(5);
      status = 1;
      return;
    }
    if (!envfat::cmd::get_ints(field, kChosenCapacity, numbers, status)) return;
    for (int32_t num : numbers) {
      std::string name(8, ' ');
      int32_t st = 0;
      envfat::RGENAM(k.name_option, num, name, st);
      chosen.push_back(name);
    }
  } else {
    if (!envfat::cmd::get_texts(field, 72, kChosenCapacity, chosen, status)) return;
  }
  if (chosen.empty()) {
    envfat::cmd::message({"No", k.description, "has been selected"}, 2);
    base::MSGPUT(" ");
    base::MSGUSE(2);
    ui::AINTRY(1);
    status = 1;
    return;
  }
  const bool spectra = k.delete_type == "RES-SPC-AUTO" || k.delete_type == "RES-SPC-CROSS";
  if (spectra) {
    // The chosen numbers must run up to the highest in use, each one more than the one before.
    std::vector<int32_t> nums = numbers;
    if (nums.empty())
      for (const std::string& nm : chosen) {
        int32_t num = 0, st = 0;
        envfat::EFGNUM(nm, num, st);
        nums.push_back(st == 0 ? num : -1);
      }
    std::vector<int32_t> highest(10, 0);
    int32_t n = 0, st = 0;
    tabledb::DAGEIA("MAX_RE_SPEC", 10, 1, n, highest, st);
    const int32_t top = (st == 0 && dir >= 1 && dir <= n) ? highest[static_cast<std::size_t>(dir - 1)] : -1;
    bool ok = nums.back() == top;
    for (std::size_t i = 1; ok && i < nums.size(); ++i) ok = nums[i] == nums[i - 1] + 1;
    if (!ok) {
      for (std::string_view line : {"Cannot perform this delete", "operation.", "The response spectra to be",
                                    "deleted have ", "to be numbered in", "stricly increasing order, up ",
                                    "to, and including, the highest", "number."})
        base::MSGPUT(line);
      base::MSGUSE(2);
      status = 1;
      return;
    }
  }
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    int32_t st = 0;
    respdata::RSDELF(chosen[i], k.delete_type, st);
    base::MSGPUT(st == 0 ? "Deleted" : "Cannot delete");
    base::MSGATX(1, k.description);
    base::MSGATX(1, ": $$$$$$$$");
    if (field == "Numb")
      base::MSGFIN(numbers[i]);
    else
      base::MSGFTX(envfat::cmd::trim(chosen[i]));
    base::MSGUSE(0);
  }
  state().deleted = true;
}

}  // namespace

// What the built-in description yields (the "Wave Spectrum" dialog); the
// other kinds are served for the action texts that name them.
const ui::LuCbkTable& PCDELF_table() {
  static const ui::LuCbkTable t{"PCDELF", {{"Del+WSP+Upd"}, {"Del+WSP+Nam+Fil"}, {"Del+WSP+Acc", {"Name"}}}};
  return t;
}

void PCDELF(std::string& action, int32_t& status) {
  status = 0;
  const std::string act = envfat::cmd::trim(action);
  const DirectoryKeeper keep;
  const std::string_view field = envfat::cmd::present("Name") || !envfat::cmd::present("Numb") ? "Name" : "Numb";
  if (act.ends_with("+Upd")) {
    int32_t st = 0;
    ui::AIUNDF(field, st);
    if (st != 0) status = 1;
    return;
  }
  // The kind first: a text that names none is not implemented, whatever
  // its reason; a known kind with another reason is illegal.
  const Kind* k = findKind(act);
  if (k == nullptr) {
    envfat::cmd::message({"The delete action:", act, "is not implemented."}, 1);
    return;
  }
  const bool fil = act.ends_with("+Fil"), acc = act.ends_with("+Acc");
  if (!fil && !acc) {
    envfat::cmd::illegal("PCDELF", act, status);
    return;
  }
  if (k->common) {
    int32_t st = 0;
    respdata::RSSDIR(1, st);
  }
  if (fil)
    fill(*k, field, status);
  else
    accept(*k, field, keep.saved(), status);
}

}  // namespace respstat
