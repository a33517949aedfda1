// The Matrix widget on the headless window system: rows taken from the
// column fields by Return and by the buttons, overwrite and insert-before
// sequences, widening, the two warnings, double click, one column, the
// help of a button, and reading the rows back.

#include "frontend/win/wiwidgets_test_support.h"

namespace frontend::widget_tests {
namespace {

using ui::LuText;
using ui::LuTextVec;

std::vector<std::string>& help_calls() {
  static std::vector<std::string> h;
  return h;
}
void rec_hlp(std::optional<std::string>& action, int32_t& status) {
  help_calls().push_back(action.value_or(""));
  status = 0;
}

class Matrices : public WidgetFixture {
 protected:
  LuMenuItem* m = nullptr;
  LuMenuItem* ok = nullptr;
  std::vector<LuMenuItem*> fields;

  void SetUp() override { WidgetFixture::SetUp(); }
  // A matrix of the given column labels (text columns) with the rows.
  void make(const std::vector<std::string>& columns, const std::vector<std::vector<std::string>>& rows) {
    m = add(LuItemType::Matrix, "", 1, 1);
    m->label = {"Table"};
    for (const std::string& c : columns) {
      m->label.push_back(c);
      m->ident.push_back(c);
      m->value_types.push_back(ui::kValueText);
    }
    ok = add(LuItemType::PushButton, "OK", 30, 1);
    ok->return_flag = 1;
    open();
    WiEventRegister(dialog, kEvClick, ok, &record_click);
    ui::LuMatrixRec& r = ui::LuMatrixOf(m);
    for (const auto& row : rows) {
      LuTextVec v(row.begin(), row.end());
      ui::LuMatrixAddRow(m, 0, v);
    }
    ASSERT_EQ(r.rows, static_cast<int32_t>(rows.size()));
    WiMatrixRefresh(m);
    fields = r.fields;
    clicks().clear();
  }
  LuMenuItem* button(const char* label) {
    for (LuMenuItem* b : WiMatrixStateOf(m).buttons)
      if (ui::LuItemLabel(b) == LuText(label)) return b;
    return nullptr;
  }
  void fill(const std::vector<std::string>& texts) {
    for (std::size_t k = 0; k < fields.size(); ++k) SetWindowText(hwnd(fields[k]), k < texts.size() ? texts[k] : "");
  }
  void select_rows(const std::vector<int>& rows) {
    SendMessage(hwnd(m), LB_SETSEL, FALSE, -1);
    for (int r : rows) SendMessage(hwnd(m), LB_SETSEL, TRUE, r);
  }
  void press(const char* label) {
    LuMenuItem* b = button(label);
    ASSERT_NE(b, nullptr) << label;
    notify(b, BN_CLICKED);
  }
  void return_in_last() { key(fields.back(), VK_RETURN); }
};

TEST_F(Matrices, ReturnMovesToTheNextFieldAndTheLastOneTakesTheRow) {
  make({"Hs", "Tz"}, {});
  SetWindowText(hwnd(fields[0]), "1.5");
  key(fields[0], VK_RETURN);
  EXPECT_EQ(GetFocus(), hwnd(fields[1]));
  EXPECT_TRUE(lines(m).empty());
  SetWindowText(hwnd(fields[1]), "6");
  key(fields[1], VK_RETURN);
  EXPECT_EQ(lines(m), std::vector<std::string>{"1.5   6"});
  EXPECT_EQ(selected(m), std::vector<int>{0});
  EXPECT_EQ(GetFocus(), hwnd(fields[0]));
  for (LuMenuItem* f : fields) {
    EXPECT_EQ(f->status, LuText(" "));
    EXPECT_TRUE(ui::LuStrIsBlank(GetWindowText(hwnd(f))));
  }
  EXPECT_TRUE(clicks().empty()) << "Return in a column field pressed the default button";
}

TEST_F(Matrices, IncludeOverwriteAndInsertBeforeSequences) {
  struct Step {
    std::vector<int> select;  // rows selected before the step
    std::vector<std::string> fields;
    const char* how;  // a button label, or "Return" in the last field
    std::vector<std::string> lines;
    std::vector<int> selected;
    int32_t action;  // the current action after it
  };
  const std::vector<std::vector<std::string>> four = {{"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}};
  struct Sequence {
    const char* name;
    std::vector<Step> steps;
  } sequences[] = {
      {"overwrite from the second of four",
       {{{1}, {"9", "z"}, "Overwrite", {"1   a", "9   z", "3   c", "4   d"}, {2}, 5},
        {{2}, {"8", "y"}, "Return", {"1   a", "9   z", "8   y", "4   d"}, {3}, 5},
        {{3}, {"7", "x"}, "Return", {"1   a", "9   z", "8   y", "7   x"}, {3}, 2},
        {{3}, {"6", "w"}, "Return", {"1   a", "9   z", "8   y", "7   x", "6   w"}, {4}, 2}}},
      {"insert before twice",
       {{{2}, {"5", "e"}, "Insert before", {"1   a", "2   b", "5   e", "3   c", "4   d"}, {3}, 0},
        {{3}, {"6", "f"}, "Insert before", {"1   a", "2   b", "5   e", "6   f", "3   c", "4   d"}, {4}, 0},
        {{}, {"7", "g"}, "Insert before", {"1   a", "2   b", "5   e", "6   f", "3   c", "4   d", "7   g"}, {6}, 0}}},
      {"include after the last and widen",
       {{{0}, {"5", "e"}, "Include", {"1   a", "2   b", "3   c", "4   d", "5   e"}, {4}, 0},
        {{}, {"123", "q"}, "Include",
         {"1     a", "2     b", "3     c", "4     d", "5     e", "123   q"}, {5}, 0}}},
  };
  for (const Sequence& seq : sequences) {
    SCOPED_TRACE(seq.name);
    make({"Hs", "Tz"}, four);
    for (const Step& s : seq.steps) {
      SCOPED_TRACE(s.how);
      select_rows(s.select);
      fill(s.fields);
      if (std::string(s.how) == "Return") return_in_last();
      else press(s.how);
      EXPECT_EQ(lines(m), s.lines);
      EXPECT_EQ(selected(m), s.selected);
      EXPECT_EQ(ui::LuMatrixOf(m).current_action, s.action);
    }
    WiMatrixRead(m);
    const ui::LuMatrixRec& r = ui::LuMatrixOf(m);
    EXPECT_EQ(r.rows, static_cast<int32_t>(seq.steps.back().lines.size()));
    WiDialogHide(dialog);
    dialog = new_dialog(root, "Next");
  }
}

TEST_F(Matrices, OverwriteWithNoneOrTwoSelectedWarnsAndChangesNothing) {
  struct Case {
    std::vector<int> select;
    const char* warning;
  } cases[] = {{{}, "Cannot Overwrite: No item is selected\n"},
               {{0, 2}, "Cannot Overwrite: More than one item is selected\n"}};
  make({"Hs", "Tz"}, {{"1", "a"}, {"2", "b"}, {"3", "c"}});
  const std::vector<std::string> before = lines(m);
  for (const Case& c : cases) {
    select_rows(c.select);
    fill({"9", "z"});
    const std::size_t boxes = MessageBoxes().size();
    press("Overwrite");
    ASSERT_EQ(MessageBoxes().size(), boxes + 1);
    EXPECT_EQ(MessageBoxes().back().text, c.warning);
    EXPECT_EQ(MessageBoxes().back().owner, hwnd(m));
    EXPECT_EQ(lines(m), before);
    EXPECT_EQ(selected(m), c.select);
  }
}

TEST_F(Matrices, DoubleClickFillsTheFieldsWithTheColumnsPadded) {
  make({"Hs", "Tz"}, {{"10", "abc"}, {"2", "d"}});
  EXPECT_EQ(lines(m), (std::vector<std::string>{"10   abc", "2    d  "}));
  select_rows({1});
  notify(m, LBN_DBLCLK);
  EXPECT_EQ(GetWindowText(hwnd(fields[0])), "2 ");
  EXPECT_EQ(GetWindowText(hwnd(fields[1])), "d  ");
}

// A row taken into the fields to be changed: Return moves to the next
// field with its value selected, so that what is typed replaces it.
TEST_F(Matrices, ReturnMovesToTheNextFieldWithItsValueSelected) {
  make({"Hs", "Prob"}, {{"1.5", "0.025"}});
  select_rows({0});
  notify(m, LBN_DBLCLK);
  ASSERT_EQ(GetWindowText(hwnd(fields[1])), "0.025");
  key(fields[0], VK_RETURN);
  ASSERT_EQ(GetFocus(), hwnd(fields[1]));
  for (char c : std::string("0.01")) InjectChar(c, 0);
  drive::Pump();
  EXPECT_EQ(GetWindowText(hwnd(fields[1])), "0.01");
}

TEST_F(Matrices, OneColumnTakesTheRowOnReturnWithoutMovingTheFocus) {
  make({"Level"}, {});
  SetFocus(hwnd(fields[0]));
  for (const char* v : {"3", "17"}) {
    SetWindowText(hwnd(fields[0]), v);
    key(fields[0], VK_RETURN);
    EXPECT_EQ(GetFocus(), hwnd(fields[0]));
  }
  EXPECT_EQ(lines(m), (std::vector<std::string>{"3 ", "17"}));
}

TEST_F(Matrices, ExcludeAndClearActOnTheLinesAndReadTakesThemBack) {
  make({"Hs", "Tz"}, {{"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}});
  select_rows({1, 2});
  press("Exclude");
  EXPECT_EQ(lines(m), (std::vector<std::string>{"1   a", "4   d"}));
  WiMatrixRead(m);
  const ui::LuMatrixRec& r = ui::LuMatrixOf(m);
  EXPECT_EQ(r.rows, 2);
  EXPECT_EQ(r.values[0], (LuTextVec{"1", "4"}));
  EXPECT_EQ(r.values[1], (LuTextVec{"a", "d"}));
  press("Clear");
  EXPECT_TRUE(lines(m).empty());
  WiMatrixRead(m);
  EXPECT_EQ(r.rows, 0);
}

TEST_F(Matrices, ReadLeavesColumnsThatLineModeChanged) {
  make({"Hs", "Tz"}, {{"1", "a"}});
  ui::LuMatrixOf(m).line_mode = true;
  SendMessage(hwnd(m), LB_RESETCONTENT, 0, 0);
  WiMatrixRead(m);
  EXPECT_EQ(ui::LuMatrixOf(m).rows, 1);
}

TEST_F(Matrices, AnEmptyMatrixTakesEveryButtonSafely) {
  make({"Hs", "Tz"}, {});
  for (const char* b : {"Exclude", "Clear", "Overwrite"}) press(b);
  notify(m, LBN_DBLCLK);
  EXPECT_TRUE(lines(m).empty());
  fill({"1", "a"});
  press("Insert before");
  EXPECT_EQ(lines(m), std::vector<std::string>{"1   a"});
  EXPECT_EQ(selected(m), std::vector<int>{0});
  fill({"", "b"});  // a column without value: no row
  press("Include");
  EXPECT_EQ(lines(m).size(), 1u);
}

TEST_F(Matrices, F1OnAButtonRunsTheHelpOfTheMatrix) {
  ui::LuCbkInstall("RecHlp", ui::kCbkInterface, &rec_hlp);
  make({"Hs", "Tz"}, {});
  m->cbk_hlp = "RecHlp";
  m->act_txt = "Tab";
  help_calls().clear();
  const std::size_t boxes = MessageBoxes().size();
  key(button("Exclude"), VK_F1);
  EXPECT_EQ(help_calls().size(), 1u);
  ASSERT_EQ(MessageBoxes().size(), boxes + 1);
  EXPECT_NE(MessageBoxes().back().text.find("Matrix with 2 columns"), std::string::npos);
  EXPECT_EQ(MessageBoxes().back().owner, hwnd(m));
}

TEST_F(Matrices, ButtonsStandInTwoRowsBelowTheFields) {
  make({"Hs", "Tz"}, {});
  const WiMainState& s = wiMainState();
  struct Case {
    const char* label;
    double dx;
    int row;
    const char* tip;
  } cases[] = {{"Include", 0, 0, "Include new data"},
               {"Exclude", 9.5, 0, "Remove selected data"},
               {"Overwrite", 19, 0, "Overwrite selected data with new input"},
               {"Insert before", 0, 1, "Insert new input before selected data"},
               {"Clear", 15.5, 1, "Remove all data"},
               {"Help", 23, 1, "Provide a help message"}};
  const double y1 = 1 + WiListRows(m) * s.r + 2 + 0.5 + s.r;
  for (const Case& c : cases) {
    LuMenuItem* b = button(c.label);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(client_rect(b).left, WiPixel(1 + c.dx, s.W)) << c.label;
    EXPECT_EQ(client_rect(b).top, WiPixel(y1 + 1.1 * c.row, s.H)) << c.label;
    EXPECT_TRUE(IsWindowVisible(hwnd(b))) << c.label;
    EXPECT_EQ(drive::ToolTips(hwnd(b)), std::vector<std::string>{c.tip}) << c.label;
  }
  EXPECT_GT(client_rect(button("Include")).top, client_rect(fields.back()).top);
}

}  // namespace
}  // namespace frontend::widget_tests
