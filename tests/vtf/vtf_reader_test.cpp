// The test reader itself: a well-formed file passes, and each kind of fault
// of a VTF file is caught.

#include <gtest/gtest.h>

#include <string>

#include "tests/vtf/vtf_reader.h"

namespace {

// The blocks form a chain of references that several fault cases break one link at a time: scalar
// 1 names results block 1, which names element block 1, which names node block 1. The single quad
// has four nodes, so the results block must hold exactly four values. The last coordinate,
// -1.00000000-101, has no E because Fortran drops the letter when the exponent needs three digits;
// the reader has to accept that form.
const char* const kGood =
    "*VTF-1.00\n"
    "*INTERNALSTRING 30001\n"
    "PROGRAM     1.0\n"
    "#\n"
    "# comment\n"
    "*NODES 1\n"
    "%WITH_ID\n"
    "       1   0.00000000E+00   0.00000000E+00   0.00000000E+00\n"
    "       2   1.00000000E+00   0.00000000E+00   0.00000000E+00\n"
    "       3   1.00000000E+00   1.00000000E+00   0.00000000E+00\n"
    "       4   0.00000000E+00   1.00000000E+00  -1.00000000-101\n"
    "*ELEMENTS 1\n"
    "%NAME  \"Run R1_1\"\n"
    "%DESCRIPTION  \"Elements of run R1\"\n"
    "%NODES #1\n"
    "%WITH_ID\n"
    "%QUADS\n"
    "        7        1        2        3        4\n"
    "*RESULTS 1\n"
    "%DIMENSION 1\n"
    "%PER_ELEMENT_NODE #1\n"
    "  1.0000E+00\n"
    "  2.0000E+00\n"
    "  3.0000E+00\n"
    "  4.0000E+00\n"
    "*GLVIEWSCALAR 1\n"
    "%NAME \"AccuDam: UsgFact Run R1_1\"\n"
    "%DESCRIPTION \"Element Fatigue Point Results. Accumulated Damage\"\n"
    "%STEP 1\n"
    "     1\n"
    "*GLVIEWGEOMETRY 1\n"
    "%NAME \"Superelement 1\"\n"
    "%DESCRIPTION \"Fatigue check model\"\n"
    "%ELEMENTS\n"
    "    1\n";

TEST(VtfReader, AcceptsAWellFormedFile) {
  const vtftest::VtfFile f = vtftest::readVtf(kGood);
  EXPECT_EQ(vtftest::errorText(f), "");
  // Stops the test here on a wrong count, since the next line indexes element 0.
  ASSERT_EQ(f.elementBlocks.size(), 1u);
  EXPECT_EQ(f.elementBlocks[0].name, "Run R1_1");
  ASSERT_EQ(f.resultBlocks.size(), 1u);
  EXPECT_EQ(f.resultBlocks[0].values, (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(f.geometry, (std::vector<int64_t>{1}));
}

// One edit of kGood: the first occurrence of `from` becomes `to`, and an empty `to` deletes it.
// `from` must therefore carry enough context to hit the intended place: "    1\n" alone would
// match inside the scalar's line, so the geometry cases start at "%ELEMENTS".
struct Fault {
  const char* name;
  const char* from;
  const char* to;
  const char* error;  // a piece of the error text expected
};

class VtfReaderFaults : public testing::TestWithParam<Fault> {};

TEST_P(VtfReaderFaults, AreReported) {
  const Fault& c = GetParam();
  std::string text = kGood;
  const std::size_t at = text.find(c.from);
  // Catches a case left behind by a change to kGood; replace() at npos would throw instead.
  ASSERT_NE(at, std::string::npos) << c.from;
  text.replace(at, std::string(c.from).size(), c.to);
  const std::string errors = vtftest::errorText(vtftest::readVtf(text));
  // Only a piece of the text is looked for, so further errors caused by the same edit do not fail
  // the case.
  EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
}

// The column cases keep the line's length, so length alone cannot reveal them: "  2.0000E+00" and
// "  2.000E+00 " are both 12 characters. The lambda turns `name` into the test's suffix, so names
// must be unique and hold no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, VtfReaderFaults,
    testing::Values(
        Fault{"TrailingBlank", "%WITH_ID\n       1", "%WITH_ID \n       1", "trailing blank"},
        Fault{"NodeColumns", "       2   1.00000000E+00", "      2   1.00000000E+00 ", "(I8,3(1X,1PE16.8))"},
        Fault{"NodeDecimals", "   1.00000000E+00   1.00000000E+00", "    1.0000000E+00   1.00000000E+00",
              "(I8,3(1X,1PE16.8))"},
        Fault{"ElementColumns", "        7        1", "       7         1", "(21(1X,I8))"},
        Fault{"MissingNode", "        3        4\n", "        3        9\n", "missing node"},
        Fault{"MissingNodeBlock", "%NODES #1", "%NODES #2", "missing node block"},
        Fault{"TooFewValues", "  4.0000E+00\n", "", "has 3 values for 4 element nodes"},
        Fault{"ValueFormat", "  2.0000E+00", "  2.000E+00 ", "(1PE12.4)"},
        Fault{"ScalarLine", "%STEP 1\n     1\n", "%STEP 1\n    1\n", "(I6)"},
        Fault{"ScalarReference", "%STEP 1\n     1\n", "%STEP 1\n     2\n", "missing results block"},
        Fault{"ResultsReference", "%PER_ELEMENT_NODE #1", "%PER_ELEMENT_NODE #3", "missing element block"},
        Fault{"GeometryList", "%ELEMENTS\n    1\n", "%ELEMENTS\n    2\n", "does not list every element block"},
        Fault{"NoGeometry", "*GLVIEWGEOMETRY 1\n%NAME \"Superelement 1\"\n%DESCRIPTION \"Fatigue check model\"\n%ELEMENTS\n    1\n",
              "", "exactly one geometry block"},
        Fault{"BlockAfterGeometry", "%ELEMENTS\n    1\n", "%ELEMENTS\n    1\n*RESULTS 2\n", "after the geometry block"},
        Fault{"IdentifierOrder", "*RESULTS 1", "*RESULTS 0", "identifier"},
        Fault{"CommentForm", "# comment", "#comment", "a comment is"},
        Fault{"DataAfterComment", "  1.0000E+00\n", "#\n  1.0000E+00\n", "after a comment"},
        Fault{"NoLineEnd", "%ELEMENTS\n    1\n", "%ELEMENTS\n    1", "no line end"}),
    [](const testing::TestParamInfo<Fault>& i) { return std::string(i.param.name); });

}  // namespace
