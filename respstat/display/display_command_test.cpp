// DISPLAY on a database of stored long-term responses and transfer
// functions: dialogs opened and filled, requests drawn into the module's
// graph display and remembered, refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "respstat/display/display.h"
#include "respstat/display/display_test_support.h"
#include "respstat/display/remembered.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace respstat {
namespace {

using testing_support::kLevels;
using testing_support::kValues;

// Checks the DISPLAY callback from outside: a test stores responses in the database, puts dialog
// values into the exchange buffer, runs an action code through display(), and reads the outcome
// back. The outcome is spread over four places: the exchange buffer for filled lists, the settings
// for the remembered request, the curves of the graph, and the record file for the drawing
// commands. Values must be put before the call that reads them. Where one test runs several cases
// on the same database, the case order can matter, since what an earlier case stored is still
// there.
class DisplayCommand : public testing_support::DisplayDatabaseTest {
 protected:
  static std::vector<std::string> gotTexts(std::string_view item) {
    std::vector<std::string> v(100, std::string(72, ' '));
    int32_t n = 0, st = 0;
    ui::XSGTVC(item, v, 100, n, st);
    v.resize(static_cast<std::size_t>(st == 0 ? n : 0));
    // For an all-blank text find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // text is erased and an empty string remains.
    for (std::string& s : v) s.erase(s.find_last_not_of(' ') + 1);
    return v;
  }
  static std::vector<float> gotReals(std::string_view item) {
    std::vector<float> v(100);
    int32_t n = 0, st = 0;
    ui::XSGRVC(item, v, 100, n, st);
    v.resize(static_cast<std::size_t>(st == 0 ? n : 0));
    return v;
  }
  // Reads a remembered list from the settings, under the key that rememberedItem gives for the
  // dialog item. A negative status counts as failure here, whereas a positive one keeps the n
  // values, unlike the readers of the exchange buffer above.
  static std::vector<float> rememberedReals(std::string_view item) {
    std::vector<float> v(100);
    int32_t n = 0, st = 0;
    tabledb::DAGERA(display::rememberedItem(item).key, 100, 1, n, v, st);
    v.resize(static_cast<std::size_t>(st < 0 ? 0 : n));
    return v;
  }
  // The buffer starts blank and trailing blanks are cut, so a key that leaves it blank reads as an
  // empty string. EmptySelectionsRefused relies on this to see that no action was remembered.
  static std::string setting(std::string_view key) {
    std::string v(60, ' ');
    tabledb::DAGETC(key, v);
    return v.substr(0, v.find_last_not_of(' ') + 1);
  }
  std::string recording() const {
    std::ifstream in(record());
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // HEAVE and PITCH at directions 0 and 90, and the combined row.
  void longTerms() {
    // Direction 361 marks the combined row, which the legends show as All Inc. long_term adds 1 to
    // the values per stored row: direction 0 holds 10 to 100, direction 90 holds 11 to 101 and the
    // combined row 12 to 102.
    for (const char* n : {"HEAVE", "PITCH"}) long_term(n, "RESPONSE", {0, 90, 361}, {0}, kLevels, kValues);
  }
  // A 6 x 6 matrix KIND of the current directory at two frequencies,
  // element (r, c) 10 r + c.
  static void matrix(std::string_view kind) {
    std::vector<std::string> t = {"a matrix", "Added mass (kg)"};
    std::vector<float> par = {0.0f};
    int32_t npar = 1, st = 0;
    respdata::RSGMAC(respdata::Access::kPut, "", kind, t, npar, par, st);
    ASSERT_EQ(st, 0);
    for (float f : {0.5f, 1.0f}) {
      std::vector<float> m(36);
      // Column by column: element (2,1), value 21, lands at index 1, and element (1,2), value 12,
      // at index 6.
      for (int c = 1; c <= 6; ++c)
        for (int r = 1; r <= 6; ++r) m[static_cast<std::size_t>((c - 1) * 6 + r - 1)] = static_cast<float>(10 * r + c);
      respdata::RSPMAT("", kind, f, 6, 6, m, st);
      ASSERT_EQ(st, 0);
    }
  }
  static std::vector<int32_t> rememberedInts(std::string_view item) {
    std::vector<int32_t> v(100);
    int32_t n = 0, st = 0;
    tabledb::DAGEIA(display::rememberedItem(item).key, 100, 1, n, v, st);
    v.resize(static_cast<std::size_t>(st < 0 ? 0 : n));
    return v;
  }
  void longTermRequest() {
    texts("RVar", {"HEAVE", "PITCH"});
    alt("Absc", "Log-Q");
    reals("MWavDir", {0, 90});
  }
};

// Six curves come from two responses with three rows: the combined row is drawn although only
// directions 0 and 90 were asked for. The legend order shows the response as the outer loop and
// the direction as the inner one.
TEST_F(DisplayCommand, LongTermRequestDrawnAndRemembered) {
  longTerms();
  longTermRequest();
  ASSERT_EQ(display("Dis+LTR+RVa+Acc"), 0);
  EXPECT_EQ(legends(graph_curves()),
            (std::vector<std::string>{"HEAVE  Dir=0.0", "HEAVE  Dir=90.0", "HEAVE  All Inc.", "PITCH  Dir=0.0",
                                      "PITCH  Dir=90.0", "PITCH  All Inc."}));
  EXPECT_EQ(setting("DISPLAY ACTION"), "Dis+LTR+RVa+Acc");
  EXPECT_EQ(setting("DISPLAY ORIGIN"), "VINTRAMO FREQ");
  EXPECT_EQ(setting("DISPLAY ID Absc"), "Log-Q");
  EXPECT_EQ(rememberedReals("MWavDir"), (std::vector<float>{0, 90}));
  const std::string rec = recording();
  EXPECT_NE(rec.find("BEGIN DISPLAY GRAPH VINTRAMO GRAPH"), std::string::npos) << rec;
  EXPECT_NE(rec.find("END DRAWING"), std::string::npos) << rec;
}

TEST_F(DisplayCommand, AgainstDirectionReadsTheProbabilityLevel) {
  longTerms();
  texts("RVar", {"HEAVE"});
  alt("Absc", "Wave Direction");
  // Level 4 is the fourth entry of kLevels, so direction 0 gives 40 and direction 90 gives 40 + 1
  // = 41. The combined row at 361 must not appear as a third point.
  real("Prob", 4.0f);
  ASSERT_EQ(display("Dis+LTR+RVa+Acc"), 0);
  const auto curves = graph_curves();
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_EQ(curves[0].x, (std::vector<float>{0, 90}));
  EXPECT_EQ(curves[0].y, (std::vector<float>{40, 41}));
  float p = 0;
  tabledb::DAGERC("DISPLAY ID Prob", p);
  EXPECT_FLOAT_EQ(p, 4.0f);
}

// The longer list is requested first, so a store that overwrote just the leading values would
// still hold ten after the request for four.
TEST_F(DisplayCommand, ShorterListsLeaveNoValuesOfLongerOnes) {
  const std::vector<float> freqs = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
  for (int s = 1; s <= 2; ++s) transfer_function("SECL" + std::to_string(s) + "1", {30}, {0}, freqs, 1, 0);
  matrix("ADDMASS");
  integer("DoF", 1);
  real("WavDir", 30);
  integer("LSeq", 1);
  integer("USeq", 2);
  struct Case {
    const char* action;
    const char* item;
    bool reals;
    std::vector<float> longer, shorter;
  };
  const Case cases[] = {
      {"Dis+SFD+Acc", "Freq", true, freqs, {0.1f, 0.2f, 0.3f, 0.4f}},
      {"Dis+Mat+AdM+Acc", "Elem", false, {11, 12, 13, 14, 15, 16, 21, 22, 23, 24}, {31, 32, 33, 66}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    for (const std::vector<float>* v : {&c.longer, &c.shorter}) {
      if (c.reals) reals(c.item, *v);
      else ints(c.item, std::vector<int32_t>(v->begin(), v->end()));
      ASSERT_EQ(display(c.action), 0);
      std::vector<float> kept = rememberedReals(c.item);
      // Integer items are remembered as integers, so the real-valued reading is replaced. Codes up
      // to 66 convert to float exactly, which lets both cases share one comparison.
      if (!c.reals) {
        const auto codes = rememberedInts(c.item);
        kept.assign(codes.begin(), codes.end());
      }
      EXPECT_EQ(kept, *v);
      EXPECT_EQ(graph_curves().size(), v->size());
    }
  }
  // Element (6,6) of the matrix.
  EXPECT_EQ(graph_curves()[3].y, (std::vector<float>{66, 66}));
}

TEST_F(DisplayCommand, SecondOrderGraphRemembersBothDirectionLists) {
  second_order_grid("QTF1", 0, 30);
  alt("Order", "Second Order");
  alt("2ndType", "Graph");
  texts("RVaG", {"QTF1"});
  // Two by three directions make six pairs, but the grid is stored for the pair (0, 30) alone,
  // hence one curve. Both lists must still be remembered in full, including the directions that
  // matched nothing.
  reals("MWavDi5", {0, 45});
  reals("MWavDi6", {30, 60, 90});
  real("Fixval", 0.4f);
  ASSERT_EQ(display("Dis+RVa+Acc"), 0);
  EXPECT_EQ(graph_curves().size(), 1u);
  EXPECT_EQ(rememberedReals("MWavDi5"), (std::vector<float>{0, 45}));
  EXPECT_EQ(rememberedReals("MWavDi6"), (std::vector<float>{30, 60, 90}));
  EXPECT_EQ(setting("DISPLAY ID 2ndType"), "Graph");
}

// The dialog that offers both orders fills every list on opening: with
// first-order functions only the second-order lists stay empty without a
// message; with no functions at all they are refused.
TEST_F(DisplayCommand, SecondOrderListsOfAFirstOrderDatabase) {
  // The empty database has to come first: the transfer function stored in the second round stays
  // for the rest of the test.
  for (bool firstOrder : {false, true}) {
    SCOPED_TRACE(firstOrder);
    if (firstOrder) transfer_function("HEAVE", {0}, {0}, {0.5f, 1.0f}, 1, 0);
    for (const char* action : {"Dis+RVa+RVS+Fil", "Dis+RVa+RVC+Fil", "Dis+RVa+RVG+Fil"}) {
      SCOPED_TRACE(action);
      ui::AISELB();
      lines.clear();
      EXPECT_EQ(display(action), firstOrder ? 0 : 1);
      EXPECT_EQ(saw("No Second order response variable exist"), !firstOrder);
      EXPECT_TRUE(gotTexts(action[11] == 'S' ? "RVaS" : action[11] == 'C' ? "RVaC" : "RVaG").empty());
    }
  }
}

// A second-order request from that dialog draws though the first order's
// direction list is empty; a first-order request is refused.
TEST_F(DisplayCommand, SecondOrderRequestsNeedNoFirstOrderDirections) {
  transfer_function("HEAVE", {0}, {0}, {0.5f, 1.0f}, 1, 0);
  second_order_grid("QTF1", 0, 0);
  struct Case {
    const char* order;
    const char* type;
    int32_t status;
    std::size_t curves;
  };
  const Case cases[] = {
      {"Second Order", "Surface", 0, 1},
      {"Second Order", "Graph", 0, 1},
      {"First Order", "", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.order) + " " + c.type);
    ui::AISELB();
    // The item is present but empty, which is the state the first-order request must refuse and
    // the second-order ones must ignore.
    empty("MWavDir");
    alt("Order", c.order);
    texts("RVar", {"HEAVE"});
    alt("2ndType", c.type);
    text("RVaS", "QTF1");
    real("WavDi1", 0);
    real("WavDi2", 0);
    texts("RVaG", {"QTF1"});
    reals("MWavDi5", {0});
    reals("MWavDi6", {0});
    real("Fixval", 0.4f);
    lines.clear();
    EXPECT_EQ(display("Dis+RVa+Acc"), c.status);
    EXPECT_EQ(saw("No Wave direction has been selected"), c.status != 0);
    // The refused case runs after one that drew a curve, so the zero expected here also shows that
    // the old curve has left the graph.
    EXPECT_EQ(graph_curves().size(), c.curves);
  }
}

// Bodies and directions are refused before a drawing is begun, an empty response list only after
// it. In the latter case the record must also hold END DRAWING, so that a refusal leaves no
// drawing open.
TEST_F(DisplayCommand, EmptySelectionsRefused) {
  longTerms();
  body("B1", 2);
  struct Case {
    const char* what;
    bool multi;
    const char* message;
    bool drawing;  // a drawing was begun (and ended)
  };
  const Case cases[] = {
      {"bodies", true, "No Body has been selected", false},
      {"directions", false, "No Wave direction has been selected", false},
      {"responses", false, "No Response variable has been selected", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::AISELB();
    longTermRequest();
    tabledb::DACHIC("BODY ON PLOT", c.multi ? 2 : 1);
    if (c.multi) empty("MBody");
    if (std::string_view(c.what) == "directions") empty("MWavDir");
    if (std::string_view(c.what) == "responses") empty("RVar");
    gdrawing::set_record_file(record().string());
    lines.clear();
    EXPECT_EQ(display("Dis+LTR+RVa+Acc"), 1);
    EXPECT_TRUE(saw(c.message));
    const std::string rec = recording();
    EXPECT_EQ(rec.find("BEGIN DRAWING") != std::string::npos, c.drawing) << rec;
    EXPECT_EQ(rec.find("END DRAWING") != std::string::npos, c.drawing) << rec;
    // Nothing remembered.
    EXPECT_EQ(setting("DISPLAY ACTION"), "");
  }
}

TEST_F(DisplayCommand, BodiesOfAMultipleBodySelection) {
  body("B1", 2);
  body("B2", 3);
  // Each body stores just direction 0, so the requested direction 90 yields no curve, and without
  // a row at 361 there is no All Inc. curve.
  for (int d : {2, 3}) {
    in_directory(d);
    long_term("HEAVE", "RESPONSE", {0}, {0}, kLevels, kValues);
  }
  in_directory(1);
  tabledb::DACHIC("BODY ON PLOT", 2);
  longTermRequest();
  texts("RVar", {"HEAVE"});
  // B2 before B1 is not the order in which the bodies were made, so the legends show that the
  // order of the selection is kept.
  texts("MBody", {"B2", "B1"});
  ASSERT_EQ(display("Dis+LTR+RVa+Acc"), 0);
  EXPECT_EQ(legends(graph_curves()), (std::vector<std::string>{"B2:  HEAVE  Dir=0.0", "B1:  HEAVE  Dir=0.0"}));
  EXPECT_EQ(setting("DISPLAY ID Body").substr(0, 2), "B2");
}

TEST_F(DisplayCommand, OpeningSetsValidityAndClearsTheSelections) {
  struct Case {
    int32_t bodyOnPlot;
    bool secondOrder;
    int32_t bodies, second;
  };
  // -1 stands for a valid item, 0 for one that is not. The case with a second-order function comes
  // last because the function stays in the database.
  const Case cases[] = {{1, false, 0, 0}, {2, true, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bodyOnPlot);
    if (c.secondOrder) second_order_grid("QTF1", 0, 30);
    tabledb::DACHIC("BODY ON PLOT", c.bodyOnPlot);
    ui::AISELB();
    texts("MBody", {"B1"});
    texts("RVar", {"HEAVE"});
    reals("MWavDir", {0});
    ASSERT_EQ(display("Dis+RVa+Upd"), 0);
    EXPECT_EQ(ui::LuValidateGet("MBody"), c.bodies);
    EXPECT_EQ(ui::LuValidateGet("Second"), c.second);
    EXPECT_TRUE(gotTexts("RVar").empty());
    EXPECT_TRUE(gotReals("MWavDir").empty());
    // MBody is emptied only where it is valid; with BODY ON PLOT at 1 the B1 put above is left
    // untouched.
    EXPECT_EQ(gotTexts("MBody").empty(), c.bodies == -1);
  }
}

TEST_F(DisplayCommand, FroudeNumbersOnlyWithForwardSpeed) {
  long_term("HEAVE", "RESPONSE", {0}, {0.1f, 0.2f}, kLevels, kValues);
  struct Case {
    int32_t speed;
    int32_t reduction;
    std::vector<std::string> legends;
  };
  // Froude numbers count only with FORWARD SPEED 1 and SPEED_REDUCT 0, the middle case; empty
  // legends mark the cases where they are not used.
  const Case cases[] = {
      {0, 0, {}},
      {1, 0, {"HEAVE  Dir=0.0  Fro=0.20"}},
      {1, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed * 10 + c.reduction);
    int32_t st = 0;
    const int32_t speed[1] = {c.speed}, reduct[1] = {c.reduction};
    tabledb::DACHIA("FORWARD SPEED", 1, speed, 1, st);
    tabledb::DACHIA("SPEED_REDUCT", 1, reduct, 1, st);
    ui::AISELB();
    longTermRequest();
    texts("RVar", {"HEAVE"});
    reals("Froude", {0.2f});
    ASSERT_EQ(display("Dis+LTR+RVa+Upd"), 0);
    // Opening clears the Froude numbers where they are used.
    EXPECT_EQ(ui::LuValidateGet("Froude"), c.legends.empty() ? 0 : -1);
    // Opening has just cleared the selections, so the request is put again before it is accepted.
    reals("Froude", {0.2f});
    texts("RVar", {"HEAVE"});
    reals("MWavDir", {0});
    const int32_t status = display("Dis+LTR+RVa+Acc");
    if (c.legends.empty()) {
      // Without Froude numbers the stored Froude numbers 0.1 and 0.2 are
      // not matched by the single value 0.
      EXPECT_EQ(status, 1);
    } else {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(legends(graph_curves()), c.legends);
      EXPECT_EQ(rememberedReals("Froude"), (std::vector<float>{0.2f}));
    }
  }
}

TEST_F(DisplayCommand, ListsFilledFromTheDatabase) {
  longTerms();
  // 45 has no stored response and the combined 361 is not defined here, so lists of 0, 45 and 90
  // must come from these definitions and not from the long-term rows.
  for (float a : {0.0f, 45.0f, 90.0f}) {
    std::string text = "a direction", sta = "$NONE";
    float p = 1;
    int32_t st = 0;
    respdata::RSGFWD(respdata::Access::kPut, a, text, p, sta, st);
    ASSERT_EQ(st, 0);
  }
  struct Case {
    const char* action;
    const char* item;
    std::vector<float> dirs;
  };
  const Case cases[] = {
      {"Dis+LTR+RVa+Dir+Fil", "MWavDir", {0, 45, 90}},
      {"Dis+SFD+Dir+Fil", "WavDir", {0, 45, 90}},
      {"Dis+RVa+Sur+Di1+Fil", "WavDi1", {0, 45, 90}},
      {"Dis+RVa+Con+Di4+Fil", "WavDi4", {0, 45, 90}},
      {"Dis+RVa+Gra+Di6+Fil", "MWavDi6", {0, 45, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    ui::AISELB();
    ASSERT_EQ(display(c.action), 0);
    EXPECT_EQ(gotReals(c.item), c.dirs);
  }
  ui::AISELB();
  ASSERT_EQ(display("Dis+LTR+RVa+RVL+Fil"), 0);
  EXPECT_EQ(gotTexts("RVar"), (std::vector<std::string>{"HEAVE", "PITCH"}));
  std::vector<int32_t> codes(40);
  int32_t n = 0, st = 0;
  ASSERT_EQ(display("Dis+Mat+AdM+Ele+Fil"), 0);
  ui::XSGIVC("Elem", codes, 40, n, st);
  ASSERT_EQ(n, 36);
  // Codes are 10 * row + column, listed row by row: index 6 is the first element of row 2, 21, and
  // index 35 is 66.
  EXPECT_EQ(codes[0], 11);
  EXPECT_EQ(codes[6], 21);
  EXPECT_EQ(codes[35], 66);
  // Without a multiple body no bodies are offered.
  ui::AISELB();
  EXPECT_EQ(display("Dis+LTR+RVa+Bdy+Fil"), 0);
  EXPECT_FALSE(ui::XSTEST("IDENT", "MBody"));
  EXPECT_FALSE(ui::XSTEST("IDENT", "Body"));
}

TEST_F(DisplayCommand, BodyListsOfAMultipleBody) {
  body("B1", 2);
  body("B2", 3);
  struct Case {
    const char* action;
    int32_t multiple, onPlot;
    std::vector<std::string> bodies;
  };
  const Case cases[] = {
      // Every data set, the common one too.
      {"Dis+LTR+RVa+Bdy+Fil", 0, 2, {"COMMON", "B1", "B2"}},
      // The matrices of the bodies and of each ordered pair of them.
      {"Dis+Mat+AdM+Bdy+Fil", 1, 1, {"B1", "B2", "B1-B2", "B2-B1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    tabledb::DACHIC("MULTIPLE BODY", c.multiple);
    tabledb::DACHIC("BODY ON PLOT", c.onPlot);
    ui::AISELB();
    empty("MBody");
    ASSERT_EQ(display(c.action), 0);
    auto got = gotTexts("MBody");
    std::sort(got.begin(), got.end());
    auto want = c.bodies;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
  }
}

TEST_F(DisplayCommand, DirectionsBeyondTheListsRoomAreReported) {
  // 361 directions; the second-order lists hold 360.
  for (int k = 0; k <= 360; ++k) {
    std::string text = "a direction", sta = "$NONE";
    float p = 1;
    int32_t st = 0;
    respdata::RSGFWD(respdata::Access::kPut, 0.5f * static_cast<float>(k), text, p, sta, st);
    ASSERT_EQ(st, 0);
  }
  ASSERT_EQ(display("Dis+RVa+Gra+Di5+Fil"), 0);
  // One direction does not fit, 361 - 360 = 1, and the message gives that number.
  EXPECT_TRUE(saw("Internal storage restriction hit. 1"));
  EXPECT_TRUE(saw("wave directions not available."));
  std::vector<float> v(400);
  int32_t n = 0, st = 0;
  ui::XSGRVC("MWavDi5", v, 400, n, st);
  EXPECT_EQ(n, 360);
  lines.clear();
  ASSERT_EQ(display("Dis+LTR+RVa+Dir+Fil"), 0);
  EXPECT_FALSE(saw("Internal storage restriction hit."));
  ui::XSGRVC("MWavDir", v, 400, n, st);
  EXPECT_EQ(n, 361);
}

TEST_F(DisplayCommand, EmptySourcesAndUnknownActionsRefused) {
  struct Case {
    const char* action;
    const char* message;
  };
  // The first four need an empty database, which is why longTerms comes after the loop. The last
  // action is the start of valid ones but lacks the ending that says what to do.
  const Case cases[] = {
      {"Dis+LTR+RVa+RVL+Fil", "No Response variable exist"},
      {"Dis+SPP+SPP+Fil", "No Specific point exist"},
      {"Dis+RSp+RSp+Fil", "No Response spectrum exist"},
      {"Dis+LTR+RVa+Dir+Fil", "No Wave direction exist"},
      {"Dis+Xyz+Fil", "Callback to S/R PCDISF is illegal. Action code:"},
      {"Dis+Xyz+Acc", "Callback to S/R PCDISF is illegal. Action code:"},
      {"Dis+LTR+RVa", "Callback to S/R PCDISF is illegal. Action code:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    lines.clear();
    EXPECT_EQ(display(c.action), 1);
    EXPECT_TRUE(saw(c.message));
  }
  // An alternative that matches none.
  longTerms();
  longTermRequest();
  alt("Absc", "Sideways");
  lines.clear();
  EXPECT_EQ(display("Dis+LTR+RVa+Acc"), 1);
  EXPECT_TRUE(saw("Programming error: PCDISF does not recognise the alternative: Sideways"));
  EXPECT_TRUE(saw("Ident: Absc"));
}

TEST_F(DisplayCommand, NothingToDrawLeavesTheLastDisplayRemembered) {
  longTerms();
  longTermRequest();
  ASSERT_EQ(display("Dis+LTR+RVa+Acc"), 0);
  texts("RVar", {"SWAY"});
  lines.clear();
  EXPECT_EQ(display("Dis+LTR+SFD+Acc"), 1);  // no DoF and sections read: refused
  // Now the request is complete and fails later, because no section force is stored: HEAVE and
  // PITCH are the sole long-term responses.
  integer("DoF", 2);
  real("Prob", 2);
  integer("LSeq", 1);
  integer("USeq", 3);
  EXPECT_EQ(display("Dis+LTR+SFD+Acc"), 1);
  EXPECT_TRUE(saw("No long term response is displayed"));
  EXPECT_EQ(setting("DISPLAY ACTION"), "Dis+LTR+RVa+Acc");
}

}  // namespace
}  // namespace respstat
