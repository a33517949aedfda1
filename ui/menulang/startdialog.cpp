// The start-up dialog of the model database or journal: built as ordinary
// items under the Root item in place of OrvelDbs and OrvelJnl.

#include <cctype>
#include <filesystem>
#include <initializer_list>
#include <utility>

#include "platform/sys/stop.h"
#include "ui/core/msgout.h"
#include "ui/items/items.h"
#include "ui/menu/dispatch.h"
#include "ui/menulang/menuread.h"
#include "ui/sysenv/options.h"

namespace ui {

namespace {

using T = LuItemType;
using A = LuAttribute;
constexpr int32_t n(A a) { return static_cast<int32_t>(a); }

// Null stands for both an option that was not given and one whose text could not be fetched, so
// callers supply their default with value_or.
LuText option(const char* name) {
  int status = 0;
  if (LuOptionGiven(name) != 1) return std::nullopt;
  LuText v = LuOptionText(name, status);
  return status == 0 ? v : std::nullopt;
}

// The value type is stored for input fields only. A null label leaves the item's label list empty,
// as for the button row, and child_labelled then never finds that item.
LuMenuItem* child(LuMenuItem* parent, T type, const char* label, int32_t value_type = 0) {
  LuMenuItem* i = LuMenuItemNew(type, parent);
  if (type == T::InputField) i->value_type = value_type;
  if (label) i->label = {label};
  return i;
}

void set_pos(LuMenuItem* i, A attr, double x, double y) { LuMenuItemSetPos(i, n(attr), x, y); }

// Whether the file that the options PREFIX and NAME name exists, with the
// extension of the dialog's file type in either case.
bool named_file_exists(int32_t kind) {
  // A missing PREFIX counts as blank and trims to nothing, and a missing NAME falls back to the
  // application name. With PREFIX /tmp/ and NAME M, kind 1 looks for /tmp/M.mod and then
  // /tmp/M.MOD.
  const std::string file = LuStrTrim(option("PREFIX").value_or(" ")).value_or("") +
                           LuStrTrim(option("NAME").value_or(menuRoot().app_name)).value_or("");
  if (file.empty()) return false;
  std::string ext = kind == 1 ? ".mod" : ".jnl";
  // The error_code overload makes a path that cannot be examined count as absent instead of
  // throwing.
  std::error_code ec;
  if (std::filesystem::exists(file + ext, ec)) return true;
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return std::filesystem::exists(file + ext, ec);
}

}  // namespace

// Null when STATUS was not given. Any value but UNKNOWN, which is matched in either case, comes
// back as typed, so callers must compare without regard to case.
LuText LuJnlDbsStatusOption(int32_t kind) {
  const LuText st = option("STATUS");
  if (!st || !LuStrEqualNoCase(*st, "UNKNOWN")) return st;
  // UNKNOWN opens the file when it is there and makes it when it is not.
  return std::string(named_file_exists(kind) ? "Old" : "New");
}

namespace {

// The first entry is the pattern itself, the second the text that describes it.
LuTextVec patterns(int32_t kind, bool upper) {
  if (kind == 1)
    return upper ? LuTextVec{"*.MOD", "Database files (*.MOD)"}
                 : LuTextVec{"*.mod", "Database files (*.mod)"};
  return upper ? LuTextVec{"*.JNL", "Journal files (*.JNL)"}
               : LuTextVec{"*.jnl", "Journal files (*.jnl)"};
}

}  // namespace

// One model serves the whole process and keeps pointers into the dialog built last. It outlives
// that dialog, so LuJnlDbsBuild has to set its fields anew.
LuJnlDbsModel& jnlDbsModel() {
  static LuJnlDbsModel m;
  return m;
}

// Kind 1 builds the database dialog, any other value the journal one. The main window must already
// be under the root, because dialog_of looks for the dialog as the second child. The labels
// Prefix, Name and Status are also lookup keys for the functions below, so changing one here ends
// the program there.
LuMenuItem* LuJnlDbsBuild(LuMenuItem* root, int32_t kind) {
  LuJnlDbsModel& m = jnlDbsModel();
  const bool dbs = kind == 1;
  const std::string app = menuRoot().app_name;
  LuMenuItem* d = child(root, T::DialogBox, "JnlDbs");
  m.dialog = d;
  // The entries of the built-in help on the dialog and its values.
  const std::string key = dbs ? "START-DATABASE" : "START-JOURNAL";
  d->help_key = {key};
  set_pos(child(d, T::Label, dbs ? "Please specify the Database File"
                                 : "Please specify the Journal File"),
          A::PosLab, 1, 1);

  const LuText prefix = option("PREFIX");
  m.prefix = child(d, T::InputField, "Prefix", kValueFilename);
  m.prefix->ident = {"Prefix"};
  m.prefix->prompt = {dbs ? "Database File Prefix" : "Journal File Prefix"};
  // An absent prefix is held as one space, not as empty text; the readers of the field trim it or
  // test it for blank.
  m.prefix->defaults = {prefix.value_or(" ")};
  m.prefix->status = prefix.value_or(" ");
  m.prefix->app_def = 1;
  m.prefix->help_key = {key + "-PREFIX"};
  set_pos(m.prefix, A::PosLab, 1, 3);
  set_pos(m.prefix, A::PosInp, 10, 3);

  const LuText name = option("NAME");
  m.name = child(d, T::InputField, "Name", kValueFilename);
  m.name->ident = {"Model", "Prefix"};
  m.name->prompt = {dbs ? "Database File Name" : "Journal File Name"};
  m.name->defaults = {name.value_or(app)};
  // The status is filled along with the default, so LuJnlDbsFilename has an answer even if the
  // dialog is never presented.
  m.name->status = name.value_or(app);
  m.name->app_def = 1;
  m.name->help_key = {key + "-NAME"};
  m.name->select = 1;
  m.name->top_label = app + (dbs ? " Model file" : " Journal file");
  m.name->type_patterns = patterns(kind, false);
  set_pos(m.name, A::PosLab, 1, 4.5);
  set_pos(m.name, A::PosInp, 10, 4.5);

  const char* device = interface_mode() == InterfaceMode::Windows ? "X Window System" : "Unknown";
  LuMenuItem* dev = child(d, T::InputField, "Device", kValueText);
  dev->ident = {"Device"};
  dev->defaults = {device};
  dev->status = device;
  dev->validate = 1;
  dev->help_key = {"START-DEVICE"};
  dev->valid_state = 0;  // never shown, yet its value reaches the callbacks

  m.status = child(d, T::RadioBox, "Status");
  LuMenuItem* is_new = child(m.status, T::RadioButton, "New");
  LuMenuItem* is_old = child(m.status, T::RadioButton, "Old");
  m.status->ident = {"Status"};
  m.status->prompt = {dbs ? "Database File Status" : "Journal File Status"};
  m.status->defaults = {"Old"};
  m.status->app_def = 1;
  for (LuMenuItem* i : {m.status, is_new, is_old}) i->help_key = {key + "-STATUS"};
  m.status->no_log = 1;
  // UNKNOWN has already become Old or New here. Any other text, such as SCRATCH, matches neither
  // button and leaves the box without a choice; LuJnlDbsStatus then answers New.
  if (const LuText st = LuJnlDbsStatusOption(dbs ? 1 : 0)) {
    LuMenuItem* b = LuStrEqualNoCase(*st, "NEW") ? is_new
                    : LuStrEqualNoCase(*st, "OLD") ? is_old : nullptr;
    if (b) {
      m.status->chosen = b;
      m.status->status = b->label.front();
    }
  }
  set_pos(m.status, A::PosLab, 1, 6.5);
  set_pos(m.status, A::PosInp, 10, 6.5);

  LuMenuItem* fb = child(d, T::FinalButtons, nullptr);
  fb->no_log = 1;
  set_pos(fb, A::PosLab, 1, 9.5);
  // The texts must be set before the two buttons are picked up below as the first child and its
  // neighbour.
  LuMenuItemSetAttrib(fb, n(A::Action), LuTextVec{"OK", "Cancel"});
  m.ok = fb->first_child;
  m.cancel = m.ok ? m.ok->next : nullptr;
  // One of the three options is enough to count as answered.
  m.pre_answered = prefix || name || option("STATUS");
  // Without this reset, an UpperCase given for an earlier dialog would keep the new one from
  // getting its upper-case patterns.
  m.upper_case = 0;
  return d;
}

// Both options are checked even after the first fails, so the user sees every value that is too
// long in one run. An option not given, or a field not built, passes.
bool LuJnlDbsOptionsFit() {
  const LuJnlDbsModel& m = jnlDbsModel();
  bool fit = true;
  for (const auto& [item, name] : {std::pair{m.prefix, "PREFIX"}, std::pair{m.name, "NAME"}}) {
    const LuText value = option(name);
    if (!item || !value) continue;
    const int32_t most = LuFieldLength(item);
    // A value of exactly the field length fits: with a length of 60, 60 characters pass and 61 are
    // reported.
    if (static_cast<int32_t>(value->size()) <= most) continue;
    fit = false;
    const LuText what = item->prompt.empty() ? std::nullopt : item->prompt.front();
    // The field is named by its prompt in lower case, such as "database file prefix", or by the
    // option name when it has no prompt.
    std::string field = what.value_or(name);
    for (char& c : field) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    LuMsgAdd("Cmd.Line: /" + std::string(name) + "=" + *value + " has " + std::to_string(value->size()) +
             " characters: at most " + std::to_string(most) + " fit the " + field + ".\n");
    LuMsgFlush(kClassError, kOwnerNone);
  }
  return fit;
}

// Spreads the attributes of the one keyword over the dialog's items: text and update callback go
// to the dialog, the accept callback to its OK button. Returns 0 when no dialog has been built or
// the attribute is not handled here.
int32_t LuSetOrvelJnlDbsAttrib(int32_t attr, const LuAttrArg& value) {
  LuJnlDbsModel& m = jnlDbsModel();
  if (!m.dialog) return 0;
  switch (static_cast<A>(attr)) {
    case A::ActTxt:
    case A::CbkUpd: return LuMenuItemSetAttrib(m.dialog, attr, value);
    case A::CbkAcc:
      if (!m.ok) {
        LuMsgAdd("FATAL ERROR found in LuSetOrvelJnlDbsAttrib\n");
        LuMsgAdd("Cannot find OK button in OrvelJnl/Dbs dialog box\n");
        LuMsgFlush(kClassError, kOwnerBox);
        LuEndProgram(1);  // journal closed, parent told; a failure, not 0
      }
      return LuMenuItemSetAttrib(m.ok, attr, value);
    case A::UpperCase:
      // A repeated UpperCase changes nothing but still counts as accepted. The name field needs no
      // null check, since LuJnlDbsBuild makes it whenever it makes the dialog.
      if (!m.upper_case) {
        m.name->type_patterns = patterns(menuRoot().start_kind == 0 ? 0 : 1, true);
        m.upper_case = 1;
      }
      return 1;
    default: return 0;
  }
}

namespace {

// The start-up dialog when ROOT holds it as its second child.
const LuMenuItem* dialog_of(const LuMenuItem* root) {
  const LuMenuItem* d = root && root->first_child ? root->first_child->next : nullptr;
  return d && d->type == T::DialogBox ? d : nullptr;
}

// The comparison is exact, case included, and the first match wins. Items without a label are
// passed over.
const LuMenuItem* child_labelled(const LuMenuItem* dialog, const char* label) {
  for (const LuMenuItem* c = dialog->first_child; c; c = c->next) {
    const LuText l = LuItemLabel(c);
    if (l && *l == label) return c;
  }
  return nullptr;
}

// Callers use the items without another check after this call, so it must not come back; that
// rests on LuEndProgram ending the program or throwing.
[[noreturn]] void missing_items(const char* routine, std::initializer_list<const char*> items) {
  LuMsgAdd(std::string("FATAL ERROR found in ") + routine + "\n");
  for (const char* item : items) {
    LuMsgAdd(std::string("Cannot find ") + item + " MenuItem");
    LuMsgAdd(" in OrvelJnl/Dbs dialog box\n");
  }
  LuMsgFlush(kClassError, kOwnerBox);
  LuEndProgram(1);  // journal closed, parent told; a failure, not 0
}

}  // namespace

// Without a dialog, or with nothing in its fields, the answer is the application name, or null
// when that is empty too. No extension is added.
LuText LuJnlDbsFilename(const LuMenuItem* root) {
  const std::string& app = menuRoot().app_name;
  const LuText fallback = app.empty() ? LuText() : LuText(app);
  const LuMenuItem* d = dialog_of(root);
  if (!d) return fallback;
  const LuMenuItem* prefix = child_labelled(d, "Prefix");
  const LuMenuItem* name = child_labelled(d, "Name");
  if (!prefix || !name) {
    // When both are missing, one message run names both, because the first call already ends the
    // program.
    if (!prefix && !name) missing_items("LuJnlDbsFilename", {"Prefix", "Name"});
    missing_items("LuJnlDbsFilename", {prefix ? "Name" : "Prefix"});
  }
  const std::string p = prefix->status.value_or("");
  const std::string n = name->status.value_or("");
  // No separator is put between the parts, so the prefix must end in its own: "/tmp/" and "Model"
  // give "/tmp/Model". A blank prefix is dropped, or the name would start with a space.
  const std::string joined = LuStrIsBlank(p) ? n : p + n;
  return joined.empty() ? fallback : LuText(joined);
}

// The chosen button's label comes first, then a status text that is not blank, then New.
LuText LuJnlDbsStatus(const LuMenuItem* root) {
  const LuMenuItem* d = dialog_of(root);
  if (!d) return std::string("New");
  const LuMenuItem* box = child_labelled(d, "Status");
  if (!box) missing_items("LuJnlDbsStatus", {"Status"});
  if (box->chosen) {
    if (const LuText l = LuItemLabel(box->chosen)) return l;
  }
  if (box->status && !LuStrIsBlank(*box->status)) return box->status;
  return std::string("New");
}

std::string LuJnlExtension() { return jnlDbsModel().upper_case ? ".JNL" : ".jnl"; }

// Looks at what the fields hold now, where named_file_exists looks at the command-line options. A
// blank name gives false, whatever the prefix.
bool LuJnlDbsFieldsNameAFile(int32_t kind) {
  const LuJnlDbsModel& m = jnlDbsModel();
  if (!m.prefix || !m.name) return false;
  const std::string prefix = LuStrTrim(m.prefix->status.value_or(" ")).value_or("");
  const std::string name = LuStrTrim(m.name->status.value_or(" ")).value_or("");
  if (name.empty()) return false;
  std::string ext = kind == 1 ? ".mod" : ".jnl";
  std::error_code ec;
  if (std::filesystem::exists(prefix + name + ext, ec)) return true;
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return std::filesystem::exists(prefix + name + ext, ec);
}

// Does nothing unless status_settable is on. The text is matched in either case, but the button's
// own spelling is stored, so "old" becomes "Old".
void LuJnlDbsSetStatus(LuTextArg text) {
  LuJnlDbsModel& m = jnlDbsModel();
  if (!m.status_settable || !m.status || !text) return;
  for (LuMenuItem* b = m.status->first_child; b; b = b->next) {
    const LuText l = LuItemLabel(b);
    if (!l || !LuStrEqualNoCase(*l, *text)) continue;
    m.status->chosen = b;
    m.status->status = *l;
    // The control is redrawn only when the dialog has a window; otherwise the stored choice is all
    // there is to change.
    if (m.dialog && m.dialog->window && m.status->ops.write_control) m.status->ops.write_control(m.status);
    return;
  }
  // Reached only when no button matched; the earlier choice stays as it was.
  LuMsgAdd("Attempt to set illegal file status using");
  LuMsgAdd("LuJnlDbsSetStatus:");
  LuMsgAdd(std::string(*text));
  LuMsgAdd("\n");
  LuMsgAdd("Setting ignored.\n");
  LuMsgFlush(kClassWarning, kOwnerBox);
}

}  // namespace ui
