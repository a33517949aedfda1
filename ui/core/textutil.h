#pragma once
// Text utilities of the interface layer: the trimmed-length rule that every
// layer shares, the two name-matching rules applied to typed input
// (abbreviation up to hyphens, wildcards "*" and "&"), and the conversion
// between the computational libraries' blank-padded fixed-width texts and
// the interface layer's own texts.
//
// The interface layer's texts are std::string; an absent text (none at all,
// as opposed to an empty one) is an empty std::optional.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Length of `text` without its trailing blanks and NUL characters; 0 when
// the text holds nothing else. The one place this rule lives.
std::size_t trimmed_length(std::string_view text);

// `text` without its trailing blanks and NUL characters.
std::string_view trimmed(std::string_view text);

// True when `s` holds "*" or "&" (false when absent).
bool LuStrHasWildcard(std::optional<std::string_view> s);

// Wildcard rule: "*" matches any run of characters (also none), "&" exactly
// one character, every other character itself; letter case is ignored unless
// `exact_case` is non-zero. The whole text must match the whole pattern.
// False when either is absent.
bool LuStrWildMatch(std::optional<std::string_view> pattern, std::optional<std::string_view> s,
                    int exact_case);

// Abbreviation rule, case ignored: -1 when `input` matches `keyword` in full,
// the keyword's length when it abbreviates it (each hyphen-separated part
// may be shortened: PR-PA and pri match PRINT-PAGE), 0 for no match. The
// keyword EXIT is abbreviated from two letters on (EX), never by E alone.
int32_t LuStrAbbrevMatch(std::optional<std::string_view> keyword,
                         std::optional<std::string_view> input);

// Wildcard match ignoring case when `input` holds a wildcard, otherwise the
// abbreviation rule of `input` against `name`.
bool LuStrMatch(std::optional<std::string_view> input, std::optional<std::string_view> name);

// New text from the first `width` characters of a fixed-width field, without
// its trailing blanks (and NULs); the first character is always kept, so a
// blank field gives one blank. Absent when memory for the copy cannot be had.
std::optional<std::string> LuStrFromFixed(int32_t width, std::string_view field);

// Fills the first `width` characters of `field` with `s`, blank-padded (all
// blanks when `s` is absent); `field` grows to `width` when it is shorter.
// Returns 1 when `s` was longer than the field and was cut, else 0.
int32_t LuStrToFixed(std::optional<std::string_view> s, int32_t width, std::string& field);

// ---------------------------------------------------------------------------
// Texts. "Absent" is an empty optional; unless stated, an absent argument
// gives an absent result, 0 or false.

using LuText = std::optional<std::string>;
using LuTextArg = std::optional<std::string_view>;

int32_t LuStrLen(LuTextArg s);
LuText LuStrDup(LuTextArg s);
// Copy of at most n characters (n < 0 counts as 0).
LuText LuStrNDup(int32_t n, LuTextArg s);
// True when s is empty or only white space (false when absent).
bool LuStrIsBlank(LuTextArg s);
// True when s is absent or empty.
bool LuStrIsEmpty(LuTextArg s);
// a followed by b; a copy of the other one when one is absent.
LuText LuStrConcat(LuTextArg a, LuTextArg b);
// var := var followed by s; nothing when either is absent.
void LuStrAppendTo(LuTextArg s, LuText& var);
void LuStrReplace(LuText& var, LuText s);
void LuStrClear(LuText& var);
// Copy without leading and trailing white space; absent when nothing remains.
LuText LuStrTrim(LuTextArg s);
LuText LuStrUpper(LuTextArg s);
LuText LuStrLower(LuTextArg s);
void LuStrUpperInPlace(LuText& var);
bool LuStrEqual(LuTextArg a, LuTextArg b);
bool LuStrEqualNoCase(LuTextArg a, LuTextArg b);
// The first n characters agree ignoring case (texts that end at the same
// place before n agree).
bool LuStrNEqualNoCase(LuTextArg a, LuTextArg b, int32_t n);
// Position of ".exe" in s ignoring case, -1 when absent.
int32_t LuStrExePos(LuTextArg s);
// Reads a text in single quotes that begins at `position` (0-based): a
// doubled quote inside stands for one, an empty pair gives one blank. On
// success the position moves past the closing quote; without a closing
// quote (or no quote at the position) the result is absent and the position
// stays.
LuText LuStrQuoted(LuTextArg s, std::size_t& position);
// s in the quote character q with every q inside doubled; s unchanged when
// it already begins and ends with q; an empty s gives q, a blank, q.
LuText LuStrQuote(LuTextArg s, char q);
// LuStrQuote when s holds a blank, the quoted blank when s is empty, else a
// copy; absent for q = 0.
LuText LuStrQuoteIfBlank(LuTextArg s, char q);
// Natural order of names: -1, 0 or 1; trailing numbers compare by value
// (SET2 before SET10), case ignored, an absent text first.
int32_t LuStrCompareNatural(LuTextArg a, LuTextArg b);

// ---------------------------------------------------------------------------
// Text lists: doubly linked nodes, each owning its text. A list is reached
// through any of its nodes; its head has no previous node. Lists are made
// and freed only through these routines.

struct LuTextList {
  LuTextList* next = nullptr;
  LuTextList* prev = nullptr;
  LuText text;
};

LuTextList* LuTextListNew(LuTextArg s);
LuTextList* LuTextListNodeNew();
// Inserts a node with a copy of s after (before) `node`, alone when node is
// null; returns the new node.
LuTextList* LuTextListAppend(LuTextArg s, LuTextList* node);
LuTextList* LuTextListPrepend(LuTextArg s, LuTextList* node);
// Appends a copy of s at the end; returns the head (the new node for an
// empty list); `added` tells whether a node was made.
LuTextList* LuTextListAdd(LuTextList* list, LuTextArg s, bool* added = nullptr);
// Removes the first node holding s (exact when `exact` is 1, else ignoring
// case); returns the new head, `removed` tells whether one went.
LuTextList* LuTextListRemove(LuTextList* list, LuTextArg s, int exact, bool* removed = nullptr);
// First node, from `list` on, holding s (exact when the flag is 1).
LuTextList* LuTextListFind(LuTextList* list, int exact, LuTextArg s);
LuTextList* LuTextListFirst(LuTextList* node);
LuTextList* LuTextListLast(LuTextList* node);
// The text n nodes further on (n > 0) or back (n < 0); absent when the list
// ends first. The node itself for n = 0.
const LuText* LuTextListNth(const LuTextList* node, int32_t n);
// Copy of the whole list that holds `node`; returns the new head.
LuTextList* LuTextListCopy(const LuTextList* node);
// Frees the whole list that holds `node`.
void LuTextListFree(LuTextList* node);
// Unlinks and frees one node.
void LuTextListNodeFree(LuTextList* node);
int32_t LuTextListCount(const LuTextList* node);

using LuTextVec = std::vector<LuText>;

// Copies of the texts of the list from its head on; empty for no list.
LuTextVec LuTextListToVector(const LuTextList* list);
// Index (0-based from the head) of the name that `input` matches by the
// abbreviation rule: a full match wins (unless a second one follows: -1);
// else exactly one abbreviation gives its index, several -1, none -2.
int32_t LuTextListMatch(const LuTextList* list, LuTextArg input);
// Flag 1 for each node whose text matches the wildcard pattern ignoring
// case, else 0 (flags resized to the list); returns the number of 1 flags.
int32_t LuTextListWildFlags(LuTextArg pattern, const LuTextList* list, std::vector<int>& flags);

// The current search pattern of LuTextLineFindPattern, set by its caller.
void LuTextSearchPatternSet(LuTextArg pattern);
// From `line` on, the first node whose text holds the search pattern, with
// the pattern's position in that text. Without a pattern: `line` itself and
// position -1; when no later line holds it: null and -1.
LuTextList* LuTextLineFindPattern(LuTextList* line, int32_t& position);

// ---------------------------------------------------------------------------
// Text vectors (count = size; each slot owned or absent).

LuTextVec LuVecAlloc(int32_t n);
LuTextVec LuTextVecCopy(int32_t n, const LuTextVec& vector);
void LuTextVecFree(LuTextVec& vector, int32_t n);
int32_t LuTextVecIndex(const LuTextVec& vector, int32_t n, LuTextArg s);
int32_t LuTextVecIndexNoCase(LuTextArg s, const LuTextVec& vector, int32_t n);
// Index among `names` by the abbreviation rule, as LuTextListMatch.
int32_t LuOptionFind(std::span<const std::string> names, LuTextArg name);
int32_t LuOptionFind(const LuTextVec& names, int32_t n, LuTextArg name);
// Index of the one alternative that the number typed as `typed` equals
// (its text read as a number); -1 when several equal it, -2 when none does
// or `typed` is not a number.
int32_t LuOptionFindNumber(const LuTextVec& names, LuTextArg typed);
// The alternatives that `input` names: those it matches with its wildcards
// ("*", "&"), else those it equals or abbreviates.
LuTextVec LuOptionCandidates(const LuTextVec& names, LuTextArg input);
// "Ambiguous input: " + the input + "\n", then a line that names the
// candidates (the first twelve, and their count when there are more).
std::string LuAmbiguousText(std::string_view input, const LuTextVec& candidates);
int32_t LuTextVecWildFlags(std::vector<int>& flags, int32_t n, LuTextArg pattern,
                           const LuTextVec& vector);
// Flag 1 for each text whose number equals the number of s in single
// (double) precision; returns the count; 0 and all flags 0 when s is not a
// number in range.
int32_t LuTextVecFloatFlags(int32_t n, LuTextArg s, const LuTextVec& vector,
                            std::vector<int>& flags);
int32_t LuTextVecDoubleFlags(LuTextArg s, const LuTextVec& vector, int32_t n,
                             std::vector<int>& flags);
// Sorts the first n texts in place by the natural order (Shell sort).
void LuTextVecSortNatural(int32_t n, LuTextVec& vector);
// n fields of s: field i has widths[i] characters, fields separated by
// three characters (s is first filled up with blanks to the full length).
LuTextVec LuTextSplitFields(LuTextArg s, int32_t n, std::span<const int32_t> widths);
// One line of n columns of the given widths, three blanks between them;
// each text at the start of its column, cut to its width.
std::string LuTextJoinColumns(int32_t n, const LuTextVec& texts, std::span<const int32_t> widths);

// ---------------------------------------------------------------------------
// Numbers

// 1 and the value when s is a number: present, not blank, beginning with
// one of "0123456789.+-", "d"/"D" read as the exponent letter, only white
// space after it, finite. Else 0.
int32_t LuParseNumber(LuTextArg s, double& out);
// 1 and the integer when the number is whole and strictly between
// -2147483647 and 2147483647.
int32_t LuParseWhole(LuTextArg s, int32_t& out);
// 1 and the value when it lies strictly between +-3.4028235e38.
int32_t LuParseFloat(LuTextArg s, float& out);
std::string LuIntText(int32_t n);
// Tidy texts of single and double values in the current format of their kind.
std::string LuFloatText(float x);
std::string LuRealText(double x);
// Sets the format of single (double) value texts; absent restores the
// default ("%.6g" and "%.14g" on this machine). A format must be one
// conversion "%[flags][width][.precision]" of e, E, f, g or G and nothing
// else; 1 when taken, 0 when refused (the format stays).
int32_t LuFloatFormatSet(LuTextArg format);
int32_t LuRealFormatSet(LuTextArg format);
// 1.500 -> 1.5, 2. -> 2.0, 100 -> 100.0, 1e+20 -> 1.0e+20, 3e+00 -> 3.0.
std::string LuNumTextTidy(std::string_view text);

// ---------------------------------------------------------------------------
// Computational text vectors: each field's size is its width.

// n new texts from the fields' first `width` characters, without trailing
// blanks (the first character kept); empty when n or width is below 1, when
// there are fewer than n fields, or when memory runs out.
std::optional<LuTextVec> LuStrVecFromFixed(int32_t n, std::span<const std::string> fields,
                                           int32_t width);
// Fills n fields (each to `width`) from the vector; returns how many texts
// were cut.
int32_t LuStrVecToFixed(std::span<std::string> fields, int32_t n, const LuTextVec& vector,
                        int32_t width);
// A 20-character date or time field ended after 19 characters and cut of
// trailing white space.
std::string LuDateTextTrim(std::string_view field);

// ---------------------------------------------------------------------------
// Operating-system command

// Runs the command through "/bin/sh -c" in the working directory and waits
// for it. A command that cannot be started is reported as an error message,
// a non-zero exit code as a warning. Returns the exit code, -1 when the
// command could not be started, 0 for an absent or blank command (nothing
// run).
int32_t LuSystemCommand(LuTextArg command);
// Computational entry: the command without its trailing blanks.
void AISYSC(std::string_view command);

}  // namespace ui
