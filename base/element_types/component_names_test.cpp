/*
 * Checks CMPNAM, which turns component numbers of a result type into eight-character names. Each
 * test calls it with an output status of 9 and often with names already filled in, so that a value
 * the call did not write can be told from one it did. The fixture's message record then shows
 * whether the call reported anything. The tests go from valid names, through the limit of each
 * type, to dummy names, an unknown type and arrays of unequal length.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/element_types/element_types.h"
#include "base/msg/msg_test_support.h"

namespace {

using base::msg_test::Emitted;
using Lines = std::vector<std::string>;

// Star counts up to 5, so that the star column shows each message's
// severity as given.
class ComponentNames : public base::msg_test::MessageLibrary {
 protected:
  // The base set-up runs first, since start acts on what the base class has prepared.
  void SetUp() override {
    MessageLibrary::SetUp();
    start(5, 5);
  }
};

TEST_F(ComponentNames, NamesByResultType) {
  struct Case {
    int32_t rtype, comp;
    const char* name;
  };
  // Names shorter than eight characters are spelled with their blanks, because the comparison
  // below is on the full padded text. Component 27 of type 4 lies within the range 1 to 33 and
  // still reads COMP27, here with status 0 and no message.
  const Case cases[] = {
      {1, 1, "X       "},  {2, 4, "RX      "},  {3, 6, "RZ      "},  {4, 1, "SIGXX   "},
      {4, 27, "COMP27  "}, {4, 30, "SIGEQU  "}, {4, 31, "SIGP1   "}, {4, 33, "SIGP3   "},
      {5, 9, "EPSBYX  "},  {5, 26, "HOOP    "},  {6, 1, "NXX     "},  {6, 19, "NXXE    "},
      {7, 4, "MX      "},  {7, 6, "MZ      "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rtype << " " << c.comp);
    // The old text has to be replaced as a whole, not just overwritten at the front.
    std::array<std::string, 1> names = {"old"};
    const int32_t comp[] = {c.comp};
    int32_t st = 9;
    base::CMPNAM(c.rtype, comp, names, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(names[0], c.name);
  }
  EXPECT_TRUE(emitted().empty());
}

TEST_F(ComponentNames, ManyAtOnce) {
  std::array<std::string, 4> names;
  // The numbers run out of order, so the names must follow the order of the request and not that
  // of the table.
  const int32_t comp[] = {3, 2, 1, 32};
  int32_t st = 9;
  base::CMPNAM(4, comp, names, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(names, (std::array<std::string, 4>{"SIGZZ   ", "SIGYY   ", "SIGXX   ", "SIGP2   "}));
}

// The count of each result type: its last component has a name, the next
// one a dummy name.
TEST_F(ComponentNames, ComponentJustPastTheTypesCountIsOutOfRange) {
  const std::pair<int32_t, int32_t> counts[] = {{1, 6}, {2, 6}, {3, 6}, {4, 33},
                                                {5, 26}, {6, 19}, {7, 6}};
  for (const auto& [rtype, count] : counts) {
    SCOPED_TRACE(rtype);
    std::array<std::string, 2> names;
    // The pair straddles the limit: for type 4 it asks for 33 and 34, and only the second may
    // fail.
    const int32_t comp[] = {count, count + 1};
    int32_t st = 9;
    base::CMPNAM(rtype, comp, names, st);
    EXPECT_EQ(st, base::kEltNoData);
    EXPECT_NE(names[0].substr(0, 4), "COMP");
    // Four blanks are added and the text is cut to eight: COMP7 and COMP34 both come out padded to
    // the full width.
    EXPECT_EQ(names[1], ("COMP" + std::to_string(count + 1) + "    ").substr(0, 8));
  }
}

TEST_F(ComponentNames, OutOfRangeComponentGetsADummyNameAndEndsTheLoop) {
  std::array<std::string, 3> names = {"a", "b", "c"};
  // Component 1 would be valid, but it stands behind the failing 34 and so must not be reached.
  const int32_t comp[] = {31, 34, 1};
  int32_t st = 9;
  base::CMPNAM(4, comp, names, st);
  EXPECT_EQ(st, base::kEltNoData);
  EXPECT_EQ(names[0], "SIGP1   ");
  EXPECT_EQ(names[1], "COMP34  ");
  EXPECT_EQ(names[2], "c");  // left as it was
  const Emitted e = only_message();
  EXPECT_EQ(e.lines,
            (Lines{"    * ZEMDAL::CMPNAM WARNING: Comp. 34, result type 4 is out of range [1,33].",
                   "      Dummy component name generated: COMP34"}));
}

TEST_F(ComponentNames, DummyNamesOfOddNumbers) {
  struct Case {
    int32_t comp;
    const char* name;
  };
  // Four characters remain after COMP. 9999 and -3 fit and are left-justified, while 12345 needs
  // five and turns into stars. The last number is the smallest int32_t, written as a difference
  // because its digits alone do not fit an int.
  const Case cases[] = {{0, "COMP0   "}, {-3, "COMP-3  "}, {9999, "COMP9999"},
                        {12345, "COMP****"}, {-2147483647 - 1, "COMP****"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comp);
    std::array<std::string, 1> names;
    const int32_t comp[] = {c.comp};
    int32_t st = 9;
    base::CMPNAM(7, comp, names, st);
    EXPECT_EQ(st, base::kEltNoData);
    EXPECT_EQ(names[0], c.name);
  }
}

TEST_F(ComponentNames, UnknownResultTypeIsReportedAndNoNameIsSet) {
  for (int32_t rtype : {0, 8, -1}) {
    SCOPED_TRACE(rtype);
    // Each pass causes a report of its own, so the record is emptied before only_message looks at
    // it.
    calls.clear();
    std::array<std::string, 1> names = {"keep"};
    const int32_t comp[] = {1};
    int32_t st = 9;
    base::CMPNAM(rtype, comp, names, st);
    EXPECT_EQ(st, base::kEltUndefined);
    EXPECT_EQ(names[0], "keep");
    const Emitted e = only_message();
    const std::string type = std::to_string(rtype);
    // The type is right-justified in eight columns: seven blanks before 0, six before -1.
    EXPECT_EQ(e.lines, (Lines{"  *** SPECIFIED RESULT TYPE: " + std::string(8 - type.size(), ' ') +
                                  type + " IS UNKNOWN,",
                              "      IT SHOULD BE IN THE REGION [1,7].",
                              "      REPORTED BY ROUTINE \"CMPNAM\"."}));
  }
}

TEST_F(ComponentNames, NoComponentsNoNames) {
  std::array<std::string, 1> names = {"keep"};
  int32_t st = 9;
  // An empty request is a success even though NAMES has room; the entry must not be blanked.
  base::CMPNAM(4, {}, names, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(names[0], "keep");
}

TEST_F(ComponentNames, NamesMustHoldAllComponents) {
  std::array<std::string, 1> names = {"keep"};
  const int32_t comp[] = {1, 2};
  int32_t st = 9;
  base::CMPNAM(4, comp, names, st);
  // Component 1 would have fitted, yet it gets no name: the sizes are compared before the first
  // name is set.
  EXPECT_EQ(st, base::kEltArrayTooSmall);
  EXPECT_EQ(names[0], "keep");
  EXPECT_TRUE(emitted().empty());
}

}  // namespace
