// Formatted and unformatted interface files read card by card.
#include <cstring>
#include <limits>

#include "iface/cards/cards_test_support.h"

namespace iface {
namespace {

using test::CardTest;
using iface_gen::Card;

// Helpers that turn cards into a file of the wanted form and open it for sequential reading. A
// test writes its cards first, then takes them back with next(), whose argument is the buffer
// length in words, and compares status, name and words with what it wrote.
struct SequentialTest : CardTest {
  // An ASSERT in a void helper leaves the helper but not the test. When the write fails, the file
  // stays unopened and the reads that follow in the test fail as well.
  void writeKvf(const std::vector<Card>& cards, const std::string& name = "s.kvf") {
    ASSERT_TRUE(iface_gen::writeKvf(path(name), cards));
    openSequential(name, true);
  }
  void writeKvu(const std::vector<Card>& cards, const std::string& name = "s.kvu") {
    ASSERT_TRUE(iface_gen::writeBytes(path(name), iface_gen::kvuBytes(iface_gen::kvuRecords(cards))));
    openSequential(name, false);
  }
  // The text goes in behind a '#' with no values of its own, so a test spells out the whole line,
  // blanks and damaged digits included.
  Card raw(const std::string& line) { return Card{"#" + line, iface_gen::Layout::kCounted, {}, {}, 0, 0, 0}; }
  // A line of a name and values in fields of WIDTH (FORM a printf form).
  Card line(const std::string& name, std::vector<double> v, const char* form = "%16.2f") {
    std::string l = iface_gen::name8(name);
    for (double x : v) {
      char b[64];
      // The form sets a least width, not a largest one. A value that prints wider than its field
      // would shift the fields after it. Four values of 16 behind the name make a line of 72
      // characters.
      std::snprintf(b, sizeof b, form, x);
      l += b;
    }
    return raw(l);
  }
  void expectSample() {
    for (const auto& c : iface_gen::sequentialSample()) {
      SCOPED_TRACE(c.name);
      auto r = next();
      EXPECT_EQ(r.status, 0) << out.text();
      EXPECT_EQ(r.name, iface_gen::name8(c.name));
      EXPECT_EQ(r.words, iface_gen::record(c));
    }
    auto end = next();
    // The negative status marks the physical end of the file. An IEND card with 0 as its first
    // value gives the positive 7301 instead, as EndCardsAndWidthChanges shows.
    EXPECT_EQ(end.status, -7301);
    EXPECT_TRUE(printed("     End of result file data."));
  }
};

TEST_F(SequentialTest, FormattedSampleReadsAsWritten) {
  writeKvf(iface_gen::sequentialSample());
  expectSample();
}

TEST_F(SequentialTest, UnformattedSampleReadsAsWritten) {
  writeKvu(iface_gen::sequentialSample());
  expectSample();
}

TEST_F(SequentialTest, CutCountedCardLeavesItsLinesToBeSkipped) {
  const auto cards = iface_gen::sequentialSample();  // card 2 has 10 words
  writeKvf({cards[1], cards[0]});
  // A formatted line holds four values, so a buffer of 6 takes the first line and stops: 4 words
  // and status 7304. The other 6 words stand on two lines, of 4 and 2 values.
  auto r = next(6);
  EXPECT_EQ(r.status, 7304);
  EXPECT_EQ(r.words.size(), 4u);
  auto s = next();
  EXPECT_EQ(s.name, "HIERARCH");
  const std::string t = out.text();
  std::size_t n = 0;
  // Two lines are left over, so the message must come twice. Searching on from p + 1 counts an
  // occurrence once.
  for (std::size_t p = t.find("Unsupported data type ignored."); p != std::string::npos;
       p = t.find("Unsupported data type ignored.", p + 1))
    ++n;
  EXPECT_EQ(n, 2u);
}

TEST_F(SequentialTest, RestOfACutCountedCardIsDeliveredByTheContinuation) {
  const auto cards = iface_gen::sequentialSample();
  writeKvf({cards[1], cards[0]});
  // The first read leaves 10 - 4 = 6 words behind, and GREM73 must carry on from there without
  // being told the position.
  auto r = next(6);
  ASSERT_EQ(r.status, 7304);
  std::vector<float> b(20, -1);
  int32_t nw = 0, len = 20, st = 0;
  GREM73("RDSTRESS", nw, {}, 0, 1, b, len, st);
  EXPECT_EQ(st, 0) << out.text();
  ASSERT_EQ(nw, 6);
  const auto whole = iface_gen::record(cards[1]);
  // The continuation starts at index 4 of the whole card, its fifth word. The 14 places of b
  // behind the 6 delivered words are not compared.
  EXPECT_EQ(std::vector<float>(b.begin(), b.begin() + 6), std::vector<float>(whole.begin() + 4, whole.end()));
  EXPECT_EQ(next().name, "HIERARCH");
}

TEST_F(SequentialTest, EndCardsAndWidthChanges) {
  // FORMAT24 changes the field width for the lines after it, so the last two lines are written 24
  // wide. The first IEND comes back as an ordinary card of 3 words, the one with 1 ends a
  // superelement (7302).
  writeKvf({line("IEND", {3, 0, 0, 0}), line("IEND", {1, 0, 0, 0}), line("FORMAT24", {2, 24.16}),
            line("HIERARCH", {4, 1, 0, 0}, "%24.16E"), line("IEND", {0, 0, 0, 0}, "%24.2f")});
  auto a = next();
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.words.size(), 3u);
  EXPECT_EQ(next().status, 7302);
  auto f = next();
  EXPECT_EQ(f.status, 7354);
  EXPECT_TRUE(f.words.empty());
  auto h = next();
  EXPECT_EQ(h.status, 0) << out.text();
  EXPECT_EQ(h.words, (std::vector<float>{4, 1, 0, 0}));
  EXPECT_EQ(next().status, 7301);
}

TEST_F(SequentialTest, FreeLengthCardBeforeAWidthChangeKeepsItPending) {
  auto cards = iface_gen::sequentialSample();
  // A free-length card has no count and ends where the next named line begins. The reader has by
  // then consumed the FORMAT24 line, and must keep it so that the next call still reports the
  // width change.
  writeKvf({cards[5], line("FORMAT24", {2, 24.16})});
  auto a = next();
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.words, iface_gen::record(cards[5]));
  EXPECT_EQ(next().status, 7354);
  EXPECT_EQ(next().status, -7301);
}

TEST_F(SequentialTest, InformationRecordsAreNotCards) {
  auto cards = iface_gen::sequentialSample();
  Card info = iface_gen::counted("RDSTRESS", {});
  // A negative first word marks an information record, and its size matches the number of words:
  // -4 with 4 words, -5 with 5. The second one runs on to a continuation line, which has to be
  // passed over too.
  info.w = {-4, 1, 50, 0};
  Card info5 = iface_gen::counted("BNDISPL", {});
  info5.w = {-5, 52, 3, 4, 6};
  writeKvf({info, info5, cards[0]});
  auto r = next();
  EXPECT_EQ(r.status, 0) << out.text();
  EXPECT_EQ(r.name, "HIERARCH");
}

TEST_F(SequentialTest, ValueThatOverflowsNamesTheCard) {
  // 1e99 fits a double but not a float, whose largest value is about 3.4E+38. On the first line of
  // a card this is an error, unlike on a continuation line.
  writeKvf({line("HIERARCH", {4, 1e99, 0, 0}, "%16.8E")});
  auto r = next();
  EXPECT_EQ(r.status, -7326);
  EXPECT_TRUE(printed("Overflow or Underflow occurred when reading formatted results file."));
  EXPECT_TRUE(printed("IDGR: HIERARCH"));
}

TEST_F(SequentialTest, LargestFloatReadsAsItself) {
  // E16.8 of the largest float is 3.40282347E+38, which rounds to it.
  const float big = std::numeric_limits<float>::max();
  // The extreme values stand in first lines and in continuation lines, with both signs, because
  // the two kinds of line are read by different paths.
  const std::vector<Card> cards = {iface_gen::counted("RDSTRESS", {big, 2, -big, 4, 5, big, 7, -big}),
                                   iface_gen::freeLength("GCOORD", {big, 2, 3, 4, -big, 6, 7, big})};
  writeKvf(cards);
  for (const auto& c : cards) {
    SCOPED_TRACE(c.name);
    auto r = next();
    EXPECT_EQ(r.status, 0) << out.text();
    EXPECT_EQ(r.words, iface_gen::record(c));
  }
  EXPECT_EQ(next().status, -7301);
  // The printed 3.40282347E+38 lies slightly above the exact largest float. A range check on the
  // decimal value before rounding would report an overflow here.
  EXPECT_FALSE(printed("Overflow"));
}

TEST_F(SequentialTest, OverflowOnAContinuationLineOfACountedCardKeepsItsStatus) {
  const std::string cont = "        " + iface_gen::field(5) + "  1.00000000E+39" + iface_gen::field(7) +
                           " -1.00000000E+45";
  const std::string cont2 = "        " + iface_gen::field(9) + iface_gen::field(10);
  // The card has 10 words on lines of 4, 4 and 2. A length of 100 takes them whole with status 0;
  // a length of 8 takes two lines and gives 7304.
  struct Case {
    int32_t length, status;
    std::size_t words;
  } cases[] = {{100, 0, 10}, {8, 7304, 8}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.length);
    const std::string name = "o" + std::to_string(k.length) + ".kvf";
    ASSERT_TRUE(iface_gen::writeKvf(
        path(name), {line("RDSTRESS", {10, 2, 3, 4}, "%16.8E"), raw(cont), raw(cont2), iface_gen::sequentialSample()[0]}));
    openSequential(name, true, 40 + k.length);
    // The output builds up over both cases, so the checks look only at what was printed after this
    // point.
    const std::size_t from = out.text().size();
    auto r = next(k.length);
    const std::string said = out.text().substr(from);
    EXPECT_EQ(r.status, k.status);
    ASSERT_EQ(r.words.size(), k.words);
    EXPECT_EQ(r.words[4], 5.0f);
    // An overflow on a continuation line becomes an infinity with the sign of the value. The
    // message is printed, but the status stays what the length alone gives.
    EXPECT_EQ(r.words[5], std::numeric_limits<float>::infinity());
    EXPECT_EQ(r.words[7], -std::numeric_limits<float>::infinity());
    EXPECT_NE(said.find("     Overflow or Underflow occurred when reading formatted results file."), std::string::npos);
    EXPECT_NE(said.find("     Fortran I/O Status value:"), std::string::npos);
    EXPECT_EQ(said.find("ERROR RETURN FROM GREC73"), std::string::npos);
    // The card ends where it should: the next card follows.
    for (auto n = next(); n.status == 0; n = next())
      if (n.name != "        ") {
        EXPECT_EQ(n.name, "HIERARCH");
        break;
      }
  }
}

TEST_F(SequentialTest, UnformattedRecordSizeZeroReadsTheShortLastRecord) {
  // With record size 0 the words after the first four follow in records of
  // a blank name and 4 values; the last one carries what is left.
  for (int nwg : {5, 6, 8, 9, 10, 12}) {
    SCOPED_TRACE(nwg);
    std::vector<float> fields;
    // A value shows its place in the card: word 7 is 70. A lost or shifted record is then plain
    // from the numbers.
    for (int i = 2; i <= nwg; ++i) fields.push_back(static_cast<float>(10 * i));
    const Card card = iface_gen::counted("RDSTRESS", fields);
    const Card after = iface_gen::counted("HIERARCH", {1, 2, 3});  // one record
    const auto recs = iface_gen::kvuRecords({iface_gen::counted("IRECSIZE", {0}), card, after}, 0);
    // One record for IRECSIZE, one for the card's first four words, its continuation records and
    // one for the card after. With 9 words (9 - 1) / 4 = 2 records follow the first, the last
    // holding a single word.
    ASSERT_EQ(recs.size(), 2 + (card.w.size() - 1) / 4 + 1);
    const std::string name = "z" + std::to_string(nwg) + ".kvu";
    ASSERT_TRUE(iface_gen::writeBytes(path(name), iface_gen::kvuBytes(recs)));
    openSequential(name, false, 30 + nwg);
    const std::size_t from = out.text().size();
    auto r = next();
    EXPECT_EQ(r.status, 0) << out.text();
    EXPECT_EQ(r.words, iface_gen::record(card));
    auto s = next();
    EXPECT_EQ(s.name, "HIERARCH");
    EXPECT_EQ(s.words, iface_gen::record(after));
    // A reader that stopped one record early would meet the remainder as a blank-named card and
    // print this message.
    EXPECT_EQ(out.text().find("Unsupported data type ignored.", from), std::string::npos);
  }
}

TEST_F(SequentialTest, DamagedLinesAndRecordsGiveAStatus) {
  writeKvf({raw("HIERARCH    4.0000abcE+00  1.00000000E+00")});
  EXPECT_EQ(next().status, -7326);
  EXPECT_TRUE(printed("     Error reading formatted results file."));
  // A record marker that promises more than the file holds.
  std::vector<unsigned char> bad = {200, 0, 0, 0, 'G', 'N'};
  iface_gen::writeBytes(path("bad.kvu"), bad);
  openSequential("bad.kvu", false, 31);
  EXPECT_EQ(next().status, -7327);
}

TEST_F(SequentialTest, BlankNamedLineIsSkipped) {
  auto cards = iface_gen::sequentialSample();
  writeKvf({line("", {1}, "%16.8E"), cards[0]});
  auto r = next();
  EXPECT_EQ(r.name, "HIERARCH");
  EXPECT_TRUE(printed("     Unsupported data type ignored."));
}

TEST_F(SequentialTest, TextCardLongerThanTheBufferGoesOnWithTheContinuation) {
  auto cards = iface_gen::sequentialSample();  // card 4: TEXT with 2 lines
  writeKvf({cards[3], cards[0]});
  // The card has 5 words and two packed lines of 19, in all 43. After 24 words the second line
  // would need 43 places, so a buffer of 30 stops there.
  auto r = next(30);
  EXPECT_EQ(r.status, 7304);
  EXPECT_EQ(r.words.size(), 24u);  // 5 words and one packed line
  std::vector<float> b(40, -1);
  int32_t nw = 0, len = 40, st = 0;
  GREM73("TEXT", nw, {}, 0, 1, b, len, st);
  EXPECT_EQ(st, 0) << out.text();
  EXPECT_EQ(nw, 19);
  const auto whole = iface_gen::record(cards[3]);
  ASSERT_EQ(whole.size(), 43u);
  EXPECT_EQ(std::vector<float>(b.begin(), b.begin() + 19), std::vector<float>(whole.begin() + 24, whole.end()));
  EXPECT_EQ(next().name, "HIERARCH");
}

TEST_F(SequentialTest, PositioningIsNotNeededOnSequentialFiles) {
  writeKvf(iface_gen::sequentialSample());
  // Starting from -1 shows that GPOS73 itself sets the status to 0.
  int32_t st = -1;
  GPOS73("GNODE", 1, st);
  EXPECT_EQ(st, 0);
}

}  // namespace
}  // namespace iface
