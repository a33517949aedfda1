// The characters that a stored name may hold, and the refusal of one that
// holds another.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/msg/msg_test_support.h"
#include "base/text/text.h"

namespace {

TEST(StoredName, OnlyLettersDigitsAndFivePunctuationCharactersAreKept) {
  constexpr auto kept = std::string_view::npos;
  const struct {
    std::string_view name;
    std::size_t refused_at;
  } cases[] = {
      {"C1", kept},
      {"QVT2010_B1-AIR", kept},
      {"  R1      ", kept},  // blanks around the name are no part of it
      {"a.b+c/d", kept},
      {"", kept},
      {"\xC3\x9C" "1", 0},  // U with diaeresis in UTF-8: bytes the database cannot keep
      {"AB\xE9", 2},        // Latin-1 e acute
      {"A B", 1},
      {"A*", 1},
      {"A&B", 1},
      {"A?", 1},
      {"(A)", 0},
      {"A'B", 1},
      {"A%", 1},
      {"$A", 0},
      {"A\tB", 1},
      {std::string_view("A\0B", 3), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    EXPECT_EQ(base::stored_name_refused_at(c.name), c.refused_at);
  }
}

class StoredNameRefusal : public base::msg_test::MessageLibrary {};

// The name is shown as typed, a "$" of it too, with the characters allowed,
// as an error; an allowed name gives no message.
TEST_F(StoredNameRefusal, NamesTheCharactersAllowed) {
  EXPECT_FALSE(base::refuse_stored_name("SN curve", "C1"));
  EXPECT_TRUE(emitted().empty());
  EXPECT_TRUE(base::refuse_stored_name("SN curve", " A$B  "));
  const base::msg_test::Emitted m = only_message();
  EXPECT_EQ(m.lines, (std::vector<std::string>{
                         "   ** SN curve A$B is NOT created.",
                         "      A name may hold only the letters A to Z, the digits 0 to 9 and - _ . + /"}));
}

}  // namespace
