#include "ui/core/textutil.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "platform/sys/alloc.h"
#include "ui/core/msgout.h"

namespace {

using namespace std::string_literals;

TEST(TrimmedLength, BlanksAndNulsDoNotCount) {
  struct Case {
    std::string text;
    std::size_t length;
  } cases[] = {
      {"", 0},
      {"   ", 0},
      {" \0 \0"s, 0},
      {"AB  ", 2},
      {"AB\0\0"s, 2},
      {"A\0B "s, 3},  // an inner NUL is part of the text
      {"  X", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ui::trimmed_length(c.text), c.length);
    EXPECT_EQ(ui::trimmed(c.text).size(), c.length);
  }
}

TEST(WildMatch, Rules) {
  struct Case {
    const char* pattern;
    const char* text;
    int exact;
    bool match;
  } cases[] = {
      {"A*C", "abxc", 0, true},   // case ignored
      {"A*C", "abxc", 1, false},  // case significant
      {"A&C", "ac", 0, false},    // "&" needs one character
      {"A&C", "abc", 0, true},
      {"*", "", 0, true},  // a lone "*" matches the empty text
      {"*", "anything", 0, true},
      {"", "", 0, true},
      {"", "a", 0, false},
      {"a*", "a", 0, true},
      {"*b", "aab", 0, true},
      {"*b", "aba", 0, false},  // pattern and text must end together
      {"a*b*c", "axxbyyc", 1, true},
      {"a*b*c", "axxcyyb", 1, false},
      {"*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 1, false},  // no blow-up
      {"&&&", "ab", 0, false},
      {"**x", "x", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " / " + c.text);
    EXPECT_EQ(ui::LuStrWildMatch(c.pattern, c.text, c.exact), c.match);
  }
}

TEST(WildMatch, AbsentTextsNeverMatch) {
  EXPECT_FALSE(ui::LuStrWildMatch(std::nullopt, "a", 0));
  EXPECT_FALSE(ui::LuStrWildMatch("*", std::nullopt, 0));
  EXPECT_FALSE(ui::LuStrHasWildcard(std::nullopt));
  EXPECT_TRUE(ui::LuStrHasWildcard("a&"));
  EXPECT_FALSE(ui::LuStrHasWildcard("a-b"));
}

TEST(AbbrevMatch, Rules) {
  struct Case {
    const char* keyword;
    const char* input;
    int32_t result;
  } cases[] = {
      {"PRINT-PAGE", "PR-PA", 10},
      {"PRINT-PAGE", "pri", 10},
      {"PRINT-PAGE", "PRA", 0},
      {"PRINT-PAGE", "print-page", -1},
      {"PRINT-PAGE", "-PA", 0},  // a leading hyphen skips nothing
      {"PRINT-PAGE", "P-P-X", 0},  // no second hyphen in the keyword
      {"EXIT", "EX", 4},
      {"EXIT", "E", 0},  // a lone E is never EXIT
      {"EXIT", "exit", -1},
      {"LIST", "LISTING", 0},  // the input must be used up
      {"LIST", "", 0},
      {"A B-C", "A-C", 0},  // no hyphen skipping in a keyword with a blank
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keyword) + " / " + c.input);
    EXPECT_EQ(ui::LuStrAbbrevMatch(c.keyword, c.input), c.result);
  }
  EXPECT_EQ(ui::LuStrAbbrevMatch(std::nullopt, "A"), 0);
  EXPECT_EQ(ui::LuStrAbbrevMatch("A", std::nullopt), 0);
}

TEST(Match, WildcardOrAbbreviation) {
  EXPECT_TRUE(ui::LuStrMatch("pr*", "PRINT-PAGE"));
  EXPECT_TRUE(ui::LuStrMatch("pr-pa", "PRINT-PAGE"));
  EXPECT_FALSE(ui::LuStrMatch("x*", "PRINT-PAGE"));
  EXPECT_FALSE(ui::LuStrMatch("pra", "PRINT-PAGE"));
}

TEST(FixedTexts, FromFixedCutsTrailingBlanksKeepingTheFirstCharacter) {
  struct Case {
    int32_t width;
    std::string field;
    std::string result;
  } cases[] = {
      {6, "AB    ", "AB"},
      {6, "      ", " "},
      {0, "AB", ""},
      {3, "ABCDEF", "ABC"},    // only the first `width` characters
      {10, "AB", "AB"},        // a width past the field is limited to it
      {4, " A  ", " A"},       // leading blanks stay
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const auto r = ui::LuStrFromFixed(c.width, c.field);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, c.result);
  }
}

TEST(FixedTexts, FromFixedWithoutMemoryIsAbsent) {
  platform::sys::inject_alloc_failure("LuStrFromFixed");
  EXPECT_FALSE(ui::LuStrFromFixed(4, "ABCD").has_value());
  EXPECT_TRUE(ui::LuStrFromFixed(4, "ABCD").has_value());
}

TEST(FixedTexts, ToFixedPadsOrCuts) {
  std::string field(10, 'x');
  EXPECT_EQ(ui::LuStrToFixed("ABCDEFGHIJKL", 10, field), 1);  // 12 characters into 10
  EXPECT_EQ(field, "ABCDEFGHIJ");
  EXPECT_EQ(ui::LuStrToFixed("AB", 10, field), 0);
  EXPECT_EQ(field, "AB        ");
  EXPECT_EQ(ui::LuStrToFixed(std::nullopt, 10, field), 0);
  EXPECT_EQ(field, std::string(10, ' '));

  std::string longer = "123456789";
  ui::LuStrToFixed("ab", 4, longer);  // only the first four columns change
  EXPECT_EQ(longer, "ab  56789");
  std::string shorter;
  ui::LuStrToFixed("ab", 4, shorter);
  EXPECT_EQ(shorter, "ab  ");
}

TEST(ListMatch, FullMatchWinsOverAbbreviations) {
  ui::LuTextList* list = ui::LuTextListNew("LIST");
  list = ui::LuTextListAdd(list, "LISTING");
  list = ui::LuTextListAdd(list, "PRINT-PAGE");
  struct Case {
    const char* input;
    int32_t index;
  } cases[] = {
      {"LIST", 0},    // full match of LIST, though it abbreviates LISTING
      {"list", 0},
      {"LI", -1},     // ambiguous
      {"X", -2},      // none
      {"LISTI", 1},
      {"pr-pa", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(ui::LuTextListMatch(list, c.input), c.index);
    const std::string names[] = {"LIST", "LISTING", "PRINT-PAGE"};
    EXPECT_EQ(ui::LuOptionFind(names, c.input), c.index);
  }
  ui::LuTextListFree(list);
}

TEST(ListMatch, TwoFullMatchesAreAmbiguous) {
  const std::string names[] = {"SET", "set"};
  EXPECT_EQ(ui::LuOptionFind(names, "SET"), -1);
}

TEST(ListMatch, ChoiceAmongHyphenatedNames) {
  const std::vector<std::string> names = {"PRINT-PAGE", "PRINT-FORMFEED", "LIST", "LISTING", "EXIT",
                                          "PARENT-NETADDR", "PARENT-NODE"};
  struct Case {
    const char* input;
    int expected;
  } cases[] = {
      {"PR-PA", 0},          // each hyphen part abbreviated
      {"print-page", 0},     // case ignored
      {"PRA", -2},           // not a prefix of a part
      {"PRINT", -1},         // two keywords start so: ambiguous
      {"LIST", 2},           // an exact name wins over a longer one
      {"LI", -1},            // LIST and LISTING
      {"X", -2},
      {"EX", 4},
      {"E", -2},             // a lone E is never EXIT
      {"exit", 4},
      {"PARENT-NE", 5},
      {"P-NO", 6},
      {"-PA", -2},           // a hyphen first does not skip
      {"", -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(ui::LuOptionFind(std::span<const std::string>(names), c.input), c.expected);
  }
}

TEST(ListMatch, NumbersCandidatesAndTheAmbiguityText) {
  const ui::LuTextVec names{"0.0", "30.0", "300.0", "PRINT-FILE", std::nullopt, "PRINT-TABLE", "3E1"};
  struct Case {
    const char* typed;
    int32_t number;             // LuOptionFindNumber
    std::vector<std::string> candidates;
  } cases[] = {
      {"30", -1, {"30.0", "300.0"}},  // 30.0 and 3E1 are both 30; the text abbreviates two
      {"300", 2, {"300.0"}},
      {"0", 0, {"0.0"}},
      {"45", -2, {}},
      {"pr-", -2, {"PRINT-FILE", "PRINT-TABLE"}},
      {"*T*", -2, {"PRINT-FILE", "PRINT-TABLE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(ui::LuOptionFindNumber(names, c.typed), c.number);
    std::vector<std::string> got;
    for (const ui::LuText& t : ui::LuOptionCandidates(names, c.typed)) got.push_back(t.value_or("-"));
    EXPECT_EQ(got, c.candidates);
  }
  EXPECT_EQ(ui::LuOptionCandidates(names, std::nullopt).size(), 0u);
  EXPECT_EQ(ui::LuAmbiguousText("pr-", {"PRINT-FILE", "PRINT-TABLE"}),
            "Ambiguous input: pr-\nIt matches: PRINT-FILE, PRINT-TABLE.\n");
  EXPECT_EQ(ui::LuAmbiguousText("x", {}), "Ambiguous input: x\n");
  ui::LuTextVec many;
  for (int i = 0; i < 14; ++i) many.push_back("A" + std::to_string(i));
  EXPECT_EQ(ui::LuAmbiguousText("A", many),
            "Ambiguous input: A\nIt matches: A0, A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, ... (14 in all).\n");
}

TEST(NaturalOrder, Table) {
  struct Case {
    const char* a;
    const char* b;
    int32_t r;
  } cases[] = {
      {"SET2", "SET10", -1},
      {"SET10", "SET2", 1},
      {"set1", "SET1", 0},
      {"A", "B", -1},
      {"AB", "A", 1},       // the second ends first
      {"A", "AB", -1},
      {"X9", "X10", -1},
      {"X01", "X1", 1},     // padded: "X01" against "X 1"
      {"SET02", "SET12", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(ui::LuStrCompareNatural(c.a, c.b), c.r);
  }
  EXPECT_EQ(ui::LuStrCompareNatural(std::nullopt, "A"), -1);
  EXPECT_EQ(ui::LuStrCompareNatural("A", std::nullopt), 1);
  EXPECT_EQ(ui::LuStrCompareNatural(std::nullopt, std::nullopt), 0);
}

TEST(NaturalOrder, SortPutsNamesInAscendingOrder) {
  ui::LuTextVec v = {"SET10", "set1", "SET2", std::nullopt, "ABC", "SET100", "SET3", "B"};
  ui::LuTextVecSortNatural(static_cast<int32_t>(v.size()), v);
  const ui::LuTextVec want = {std::nullopt, "ABC", "B", "set1", "SET2", "SET3", "SET10", "SET100"};
  EXPECT_EQ(v, want);
  ui::LuTextVec one = {"Z"};
  ui::LuTextVecSortNatural(1, one);
  EXPECT_EQ(one[0], "Z");
}

TEST(Numbers, ParseNumber) {
  struct Case {
    const char* text;
    int32_t ok;
    double value;
  } cases[] = {
      {"1.5D3", 1, 1500.0},
      {"1.5d3", 1, 1500.0},
      {"-2.5e-1", 1, -0.25},
      {"+7", 1, 7.0},
      {".5", 1, 0.5},
      {"12  ", 1, 12.0},      // trailing white space is allowed
      {"1.5 x", 0, 0},
      {" 12", 0, 0},          // must begin with a digit, point or sign
      {"", 0, 0},
      {"   ", 0, 0},
      {"abc", 0, 0},
      {"1e400", 0, 0},        // not finite
      {"-inf", 0, 0},
      {"+nan", 0, 0},
      {"0x10", 0, 0},         // no hexadecimal forms
      {"+-5", 0, 0},
      {"-", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double v = -1;
    EXPECT_EQ(ui::LuParseNumber(c.text, v), c.ok);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value);
    }
  }
  double v = 0;
  EXPECT_EQ(ui::LuParseNumber(std::nullopt, v), 0);
}

TEST(Numbers, ParseWholeAndFloat) {
  struct Case {
    const char* text;
    int32_t whole_ok;
    int32_t whole;
    int32_t float_ok;
  } cases[] = {
      {"42", 1, 42, 1},
      {"2.5", 0, 0, 1},
      {"3e9", 0, 0, 1},
      {"2147483646", 1, 2147483646, 1},
      {"2147483647", 0, 0, 1},    // the bounds themselves are refused
      {"-2147483647", 0, 0, 1},
      {"1D2", 1, 100, 1},
      {"4e38", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t w = 0;
    float f = 0;
    EXPECT_EQ(ui::LuParseWhole(c.text, w), c.whole_ok);
    if (c.whole_ok) {
      EXPECT_EQ(w, c.whole);
    }
    EXPECT_EQ(ui::LuParseFloat(c.text, f), c.float_ok);
  }
}

TEST(Numbers, TidyTexts) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"1.500", "1.5"}, {"2.", "2.0"}, {"100", "100.0"}, {"1e+20", "1.0e+20"},
      {"3e+00", "3.0"}, {"-0.25", "-0.25"}, {"1.25e-05", "1.25e-05"}, {"inf", "inf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(ui::LuNumTextTidy(c.in), c.out);
  }
}

TEST(Numbers, RealTextsUseTheDefaultDigitsOfTheirKind) {
  EXPECT_EQ(ui::LuFloatText(1.5f), "1.5");
  EXPECT_EQ(ui::LuFloatText(1.0f / 3.0f), "0.333333");   // %.6g
  EXPECT_EQ(ui::LuRealText(1.0 / 3.0), "0.33333333333333");  // %.14g
  EXPECT_EQ(ui::LuRealText(100.0), "100.0");
  EXPECT_EQ(ui::LuRealText(1e20), "1.0e+20");
}

TEST(Numbers, FormatsAreCheckedBeforeUse) {
  EXPECT_EQ(ui::LuRealFormatSet("%.3f"), 1);
  EXPECT_EQ(ui::LuRealText(2.0), "2.0");
  EXPECT_EQ(ui::LuRealText(1.23456), "1.235");
  EXPECT_EQ(ui::LuRealFormatSet("%s"), 0);      // would read a text
  EXPECT_EQ(ui::LuRealFormatSet("%g %g"), 0);   // two conversions
  EXPECT_EQ(ui::LuRealFormatSet("%n"), 0);
  EXPECT_EQ(ui::LuRealText(1.23456), "1.235");  // the format stayed
  EXPECT_EQ(ui::LuRealFormatSet(std::nullopt), 1);
  EXPECT_EQ(ui::LuRealText(0.5), "0.5");
}

TEST(Texts, SmallRoutines) {
  EXPECT_EQ(ui::LuStrLen(std::nullopt), 0);
  EXPECT_EQ(ui::LuStrLen("abc"), 3);
  EXPECT_EQ(ui::LuStrNDup(2, "abc"), "ab");
  EXPECT_TRUE(ui::LuStrIsBlank(" \t"));
  EXPECT_FALSE(ui::LuStrIsBlank(std::nullopt));
  EXPECT_TRUE(ui::LuStrIsEmpty(std::nullopt));
  EXPECT_EQ(ui::LuStrConcat("a", std::nullopt), "a");
  EXPECT_EQ(ui::LuStrConcat(std::nullopt, std::nullopt), std::nullopt);
  EXPECT_EQ(ui::LuStrTrim("  a b \n"), "a b");
  EXPECT_EQ(ui::LuStrTrim("   "), std::nullopt);
  EXPECT_EQ(ui::LuStrUpper("aB-c"), "AB-C");
  EXPECT_TRUE(ui::LuStrEqualNoCase("Module", "MODULE"));
  EXPECT_FALSE(ui::LuStrEqual("a", std::nullopt));
  EXPECT_TRUE(ui::LuStrNEqualNoCase("abcX", "ABCy", 3));
  EXPECT_TRUE(ui::LuStrNEqualNoCase("ab", "AB", 5));   // both end before n
  EXPECT_FALSE(ui::LuStrNEqualNoCase("ab", "ABC", 5));
  ui::LuText var = std::string("x");
  ui::LuStrAppendTo("y", var);
  EXPECT_EQ(var, "xy");
  ui::LuStrClear(var);
  ui::LuStrAppendTo("y", var);  // nothing for an absent variable
  EXPECT_EQ(var, std::nullopt);
}

TEST(Texts, ExePosition) {
  EXPECT_EQ(ui::LuStrExePos("C:/bin/KELDAR.EXE"), 13);
  EXPECT_EQ(ui::LuStrExePos("keldar"), -1);
  EXPECT_EQ(ui::LuStrExePos(std::nullopt), -1);
}

TEST(Texts, Quoting) {
  struct Case {
    const char* in;
    char q;
    const char* quote;
    const char* if_blank;
  } cases[] = {
      {"a b", '"', "\"a b\"", "\"a b\""},
      {"ab", '"', "\"ab\"", "ab"},
      {"", '\'', "' '", "' '"},
      {"it's", '\'', "'it''s'", "it's"},
      {"'x'", '\'', "'x'", "'x'"},   // already quoted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(ui::LuStrQuote(c.in, c.q), c.quote);
    EXPECT_EQ(ui::LuStrQuoteIfBlank(c.in, c.q), c.if_blank);
  }
  EXPECT_EQ(ui::LuStrQuoteIfBlank("a b", 0), std::nullopt);
}

TEST(Texts, QuotedReadsUpToTheClosingQuote) {
  struct Case {
    const char* in;
    std::size_t start;
    std::optional<std::string> text;
    std::size_t end;
  } cases[] = {
      {"x 'it''s' y", 2, "it's", 9},
      {"''", 0, " ", 2},          // an empty pair gives one blank
      {"'open", 0, std::nullopt, 0},
      {"abc", 1, std::nullopt, 1},  // no quote at the position
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::size_t pos = c.start;
    EXPECT_EQ(ui::LuStrQuoted(c.in, pos), c.text);
    EXPECT_EQ(pos, c.end);
  }
}

TEST(TextLists, LinkingAndRemoval) {
  bool added = false, removed = false;
  ui::LuTextList* list = ui::LuTextListAdd(nullptr, "a", &added);
  EXPECT_TRUE(added);
  list = ui::LuTextListAdd(list, "B");
  list = ui::LuTextListAdd(list, "c");
  ui::LuTextListPrepend("0", list);
  list = ui::LuTextListFirst(list);
  ASSERT_EQ(ui::LuTextListCount(list), 4);
  EXPECT_EQ(*ui::LuTextListNth(list, 2), "B");
  EXPECT_EQ(*ui::LuTextListNth(ui::LuTextListLast(list), -3), "0");
  EXPECT_EQ(ui::LuTextListNth(list, 4), nullptr);
  EXPECT_EQ(ui::LuTextListFind(list, 1, "b"), nullptr);
  EXPECT_NE(ui::LuTextListFind(list, 0, "b"), nullptr);

  ui::LuTextList* copy = ui::LuTextListCopy(ui::LuTextListLast(list));
  list = ui::LuTextListRemove(list, "0", 1, &removed);  // the head goes
  EXPECT_TRUE(removed);
  EXPECT_EQ(list->text, "a");
  EXPECT_EQ(list->prev, nullptr);
  list = ui::LuTextListRemove(list, "x", 1, &removed);
  EXPECT_FALSE(removed);
  EXPECT_EQ(ui::LuTextListToVector(list), (ui::LuTextVec{"a", "B", "c"}));
  EXPECT_EQ(ui::LuTextListToVector(copy), (ui::LuTextVec{"0", "a", "B", "c"}));

  std::vector<int> flags;
  EXPECT_EQ(ui::LuTextListWildFlags("*&", copy, flags), 4);
  EXPECT_EQ(ui::LuTextListWildFlags("b*", copy, flags), 1);
  EXPECT_EQ(flags, (std::vector<int>{0, 0, 1, 0}));
  ui::LuTextListFree(list);
  ui::LuTextListFree(copy);
}

TEST(TextLists, FindPatternFromALineOn) {
  ui::LuTextList* lines = ui::LuTextListNew("alpha");
  lines = ui::LuTextListAdd(lines, "beta gamma");
  lines = ui::LuTextListAdd(lines, "gamma");
  int32_t pos = 0;
  EXPECT_EQ(ui::LuTextLineFindPattern(lines, pos), lines);  // no pattern set
  EXPECT_EQ(pos, -1);
  ui::LuTextSearchPatternSet("gam");
  ui::LuTextList* hit = ui::LuTextLineFindPattern(lines, pos);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->text, "beta gamma");
  EXPECT_EQ(pos, 5);
  hit = ui::LuTextLineFindPattern(hit->next, pos);
  EXPECT_EQ(hit->text, "gamma");
  EXPECT_EQ(pos, 0);
  ui::LuTextSearchPatternSet("zeta");
  EXPECT_EQ(ui::LuTextLineFindPattern(lines, pos), nullptr);
  ui::LuTextListFree(lines);
}

TEST(TextVectors, IndexFlagsAndColumns) {
  const ui::LuTextVec v = {"1.0", "one", std::nullopt, "1e0", "2"};
  const int32_t n = static_cast<int32_t>(v.size());
  EXPECT_EQ(ui::LuTextVecIndex(v, n, "one"), 1);
  EXPECT_EQ(ui::LuTextVecIndex(v, n, "ONE"), -1);
  EXPECT_EQ(ui::LuTextVecIndexNoCase("ONE", v, n), 1);
  std::vector<int> flags;
  EXPECT_EQ(ui::LuTextVecDoubleFlags("1", v, n, flags), 2);
  EXPECT_EQ(flags, (std::vector<int>{1, 0, 0, 1, 0}));
  EXPECT_EQ(ui::LuTextVecFloatFlags(n, "x", v, flags), 0);
  EXPECT_EQ(flags, (std::vector<int>(5, 0)));
  EXPECT_EQ(ui::LuTextVecWildFlags(flags, n, "o*", v), 1);

  const int32_t widths[] = {3, 5};
  EXPECT_EQ(ui::LuTextJoinColumns(2, {"abcdef", std::nullopt}, widths), "abc        ");
  EXPECT_EQ(ui::LuTextJoinColumns(2, {"a", "b"}, widths), "a     b    ");
  EXPECT_EQ(ui::LuTextSplitFields("abc   de", 2, widths), (ui::LuTextVec{"abc", "de   "}));
}

TEST(FixedTexts, VectorsBothWays) {
  const std::vector<std::string> fields = {"AB    ", "      ", "CDEFGH"};
  auto v = ui::LuStrVecFromFixed(3, fields, 4);
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(*v, (ui::LuTextVec{"AB", " ", "CDEF"}));
  EXPECT_FALSE(ui::LuStrVecFromFixed(0, fields, 4).has_value());
  EXPECT_FALSE(ui::LuStrVecFromFixed(4, fields, 4).has_value());  // fewer fields than asked

  std::vector<std::string> out(3);
  EXPECT_EQ(ui::LuStrVecToFixed(out, 3, {"abcdef", std::nullopt, "xy"}, 4), 1);
  EXPECT_EQ(out, (std::vector<std::string>{"abcd", "    ", "xy  "}));
  EXPECT_EQ(ui::LuDateTextTrim("31-DEC-2026 10:11:12X"), "31-DEC-2026 10:11:1");
  EXPECT_EQ(ui::LuDateTextTrim("31-DEC-2026         "), "31-DEC-2026");
}

// Captures the texts flushed by the message output.
struct FlushedLines {
  std::string text;
  FlushedLines() {
    ui::set_interface_mode(ui::InterfaceMode::Line);
    ui::set_message_log_hook(&log);
    sink() = &text;
  }
  ~FlushedLines() { sink() = nullptr; }
  static std::string*& sink() {
    static std::string* s = nullptr;
    return s;
  }
  static void log(std::string_view t) {
    if (sink()) sink()->append(t);
  }
};

TEST(SystemCommand, ReportsExitCodesAndRunsThroughTheShell) {
  FlushedLines lines;
  EXPECT_EQ(ui::LuSystemCommand("exit 0"), 0);
  EXPECT_EQ(lines.text, "");
  EXPECT_EQ(ui::LuSystemCommand("test 'a b' = 'a b' && exit 3"), 3);  // quoting reaches the shell
  EXPECT_NE(lines.text.find("ended with exit code 3"), std::string::npos);
  lines.text.clear();
  ui::AISYSC("exit 0    ");
  EXPECT_EQ(lines.text, "");
  EXPECT_EQ(ui::LuSystemCommand("   "), 0);  // nothing run
}

TEST(SystemCommand, ACommandThatCannotStartIsReported) {
  FlushedLines lines;
  EXPECT_EQ(ui::LuSystemCommand(std::string("a\0b", 3)), -1);
  EXPECT_NE(lines.text.find("Cannot start the command"), std::string::npos);
}

}  // namespace
