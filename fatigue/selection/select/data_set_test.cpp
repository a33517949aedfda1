// SELECT DATA-SET on a model database with a structural model and two
// bodies read by FILE READ: the dialog of the built-in description makes
// the chosen body current and refills the Froude-number list for it; the
// refusals leave the current data set as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fatigue/selection/select/select.h"
#include "fatigue/selection/selection_test_support.h"
#include "fatigue/selection/services/services.h"
#include "respstat/commands/hydro_file_test_support.h"
#include "ui/core/startup.h"
#include "ui/items/items.h"
#include "ui/lists/lists.h"
#include "ui/menu/dispatch.h"
#include "ui/menu/menuitem.h"
#include "ui/sysenv/options.h"

namespace {

class DataSetSelect : public selection::test::SelectionModel {
 protected:
  ui::LuMenuItem* root = nullptr;

  // The built-in description read as the program reads it at start.
  void interface() {
    std::vector<std::string> args = {"KELDAR", "/INTERFACE=LINE"};
    ui::LuArgsParse(static_cast<int>(args.size()), args);
    testing::internal::CaptureStdout();
    ui::LuInit(args);
    testing::internal::GetCapturedStdout();
    root = ui::interfaceStart().root;
    // The item types' value slots, as the line-mode start installs them.
    ui::LuItemTypesInstall(root);
  }
  // The item whose ident is IDENT.
  ui::LuMenuItem* find(std::string_view ident) const {
    std::vector<ui::LuMenuItem*> todo = {root};
    while (!todo.empty()) {
      ui::LuMenuItem* i = todo.back();
      todo.pop_back();
      if (!i->ident.empty() && i->ident.front() && *i->ident.front() == ident) return i;
      for (ui::LuMenuItem* k = i->first_child; k != nullptr; k = k->next) todo.push_back(k);
    }
    return nullptr;
  }
  static ui::LuMenuItem* ok_button(ui::LuMenuItem* dialog) {
    std::vector<ui::LuMenuItem*> todo = {dialog};
    while (!todo.empty()) {
      ui::LuMenuItem* i = todo.back();
      todo.pop_back();
      const ui::LuText l = ui::LuItemLabel(i);
      if (i != dialog && l && selection::trim(*l) == "OK") return i;
      for (ui::LuMenuItem* k = i->first_child; k != nullptr; k = k->next) todo.push_back(k);
    }
    return nullptr;
  }
  // A file of one body NAME at SPEED m/s (a Froude number of
  // SPEED / sqrt(2 * 9.5)), read by FILE READ.
  int32_t read_body(const std::string& name, float speed) {
    std::vector<iface_gen::Card> cards = respstat::testing_support::bodyFile(1, true);
    for (iface_gen::Card& c : cards) {
      if (c.name == "WBODCON") c.w[6] = speed;
      if (c.name == "TDBODNAM") c.lines[0] = name;
    }
    EXPECT_TRUE(iface_gen::writeKvf(path(name + ".KVF"), cards));
    int32_t st = 0;
    ui::XSPTXT("Format", "KVF", st);
    ui::XSPTXT("Prefix", dir.string() + "/", st);
    ui::XSPTXT("Name", name, st);
    return call("PCREAD", "Fil+Rea+Acc");
  }
  // Chooses NAME in the dialog's list and presses OK.
  int32_t choose(ui::LuMenuItem* list, std::string_view name) {
    // The dialog opened, so that its list box offers the data sets.
    EXPECT_EQ(ui::LuItemActivate(1, list->parent), 0);
    list->status = std::string(name);
    lines.clear();
    return ui::LuItemActivate(1, ok_button(list->parent));
  }
  static std::vector<std::string> values(std::string_view list) {
    std::vector<std::string> v;
    for (const ui::LuText& t : ui::LuListFind(std::string(list))->values)
      if (t) v.push_back(selection::trim(*t));
    std::sort(v.begin(), v.end());
    return v;
  }
};

TEST_F(DataSetSelect, TheChosenBodyBecomesCurrentWithItsFroudeNumbers) {
  interface();
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(start("New"), 0);
  ASSERT_EQ(read_body("HULL1", 0.0f), 0);
  ASSERT_EQ(read_body("HULL2", 3.0f), 0);
  const int32_t hull2 = current();
  ASSERT_EQ(text_setting("BODY NAME"), "HULL2");
  ui::LuMenuItem* list = find("DataSet");
  ASSERT_NE(list, nullptr);
  ASSERT_NE(ok_button(list->parent), nullptr);
  ASSERT_TRUE(ui::LuListValuesNow("DataSets"));
  EXPECT_EQ(values("DataSets"), (std::vector<std::string>{"COMMON", "HULL1", "HULL2"}));
  ASSERT_TRUE(ui::LuListValuesNow("FroudeList"));
  ASSERT_EQ(values("FroudeList").size(), 1u);

  // Each accepted choice makes its directory current and refills the list.
  struct Case {
    const char* name;
    std::size_t froude;  // Froude numbers listed afterwards
    const char* said;
  };
  const Case cases[] = {{"HULL1", 0, "Current body is now: HULL1"},
                        {"HULL2", 1, "Current body is now: HULL2"},
                        {"COMMON", 0, "Current data set is now: COMMON"}};
  std::vector<int32_t> dirs;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(choose(list, c.name), 0);
    EXPECT_TRUE(saw(c.said));
    EXPECT_EQ(text_setting("BODY NAME"), c.name);
    EXPECT_EQ(values("FroudeList").size(), c.froude);
    dirs.push_back(current());
  }
  EXPECT_NE(dirs[0], hull2);
  EXPECT_NE(dirs[0], 1);
  EXPECT_EQ(dirs[1], hull2);
  EXPECT_EQ(dirs[2], 1);

  // Refusals: an unknown name, no name; the current data set stays COMMON.
  struct Refusal {
    const char* name;
    const char* said;
    const char* also;
  };
  const Refusal refusals[] = {
      {"NOSUCH", "Data set or body NOSUCH does not exist.", "The data sets and bodies are: COMMON, HULL1, HULL2"},
      {"", "No data set or body is given.", nullptr}};
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    int32_t st = 0;
    ui::XSPTXT("DataSet", r.name, st);
    lines.clear();
    EXPECT_EQ(call("KDSELF", "Sel+Dat+Acc"), 1);
    EXPECT_TRUE(saw(r.said));
    if (r.also) {
      EXPECT_TRUE(saw(r.also));
    }
    EXPECT_EQ(text_setting("BODY NAME"), "COMMON");
    EXPECT_EQ(current(), 1);
  }
  finish();
}

// The superelement of a transferred structural model is no data set: the
// list offers the common data set alone and the superelement is refused.
TEST_F(DataSetSelect, TheStructuralModelIsNoDataSet) {
  interface();
  model();
  const int32_t here = current();
  ASSERT_TRUE(ui::LuListValuesNow("DataSets"));
  EXPECT_EQ(values("DataSets"), std::vector<std::string>{"COMMON"});
  int32_t st = 0;
  ui::XSPTXT("DataSet", "TOP", st);
  lines.clear();
  EXPECT_EQ(call("KDSELF", "Sel+Dat+Acc"), 1);
  EXPECT_TRUE(saw("TOP is a superelement of the structural model, not a data set or body."));
  EXPECT_EQ(current(), here);
  // The common data set chosen, the model's commands still find the model.
  ui::XSPTXT("DataSet", "COMMON", st);
  EXPECT_EQ(call("KDSELF", "Sel+Dat+Acc"), 0);
  ui::XSPTXT("Element", "ALL", st);
  EXPECT_EQ(call("KDSELE", "Sel+Ele+Only+Acc"), 0);
  EXPECT_EQ(int_setting("ELEMENTS SO FAR"), 3);
  finish();
}

// Without a model database there is nothing to select.
TEST_F(DataSetSelect, NothingToSelectWithoutAModelDatabase) {
  int32_t st = 0;
  ui::XSPTXT("DataSet", "COMMON", st);
  EXPECT_EQ(call("KDSELF", "Sel+Dat+Acc"), 1);
  EXPECT_TRUE(saw("The model database holds no data set or body to select."));
  EXPECT_EQ(call("KDSELF", "Sel+Dat+Bad+Acc"), 1);
  EXPECT_TRUE(saw("KDSELF Action not implemented:"));
}

}  // namespace
