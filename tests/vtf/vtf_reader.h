#pragma once
// A reader of VTF result files written for the tests from the file format
// alone (line kinds, blocks and their data columns), sharing nothing with
// the program's writer. It collects every departure from the format as an
// error text; a file that passes has no errors.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vtftest {

struct Element {
  std::string kind;  // the keyword option, e.g. "%QUADS"
  int64_t id = 0;
  std::vector<int64_t> nodes;
};
struct ElementBlock {
  int64_t id = 0;
  std::string name, description;
  int64_t nodeBlock = 0;
  std::vector<Element> elements;
};
struct ResultBlock {
  int64_t id = 0;
  bool perNode = false;
  int64_t elementBlock = 0;
  std::vector<double> values;  // (1PE12.4) lines, or (I4) lines as whole numbers
  bool integers = false;
};
struct ScalarBlock {
  int64_t id = 0;
  std::string name, description;
  int64_t results = 0;
};
struct Series {
  int64_t number = 0;
  std::string name;
  std::vector<std::string> comments;
  std::vector<std::pair<double, double>> points;
};
struct PlotSeriesBlock {
  int64_t id = 0;
  std::string name, xAxis, yAxis;
  std::vector<Series> series;
  bool phase = false;  // data lines of the (1X,F10.7,2X,F9.3) form
};
struct VtfFile {
  std::vector<std::string> errors;
  std::map<int64_t, std::vector<int64_t>> nodeBlocks;  // block id -> node ids in order
  std::vector<ElementBlock> elementBlocks;
  std::vector<ResultBlock> resultBlocks;
  std::vector<ScalarBlock> scalarBlocks;
  std::vector<PlotSeriesBlock> plotBlocks;
  std::vector<int64_t> geometry;  // element blocks listed by the geometry block
  int geometryBlocks = 0;
  std::vector<std::string> comments;
};

VtfFile readVtf(std::string_view text);
// The errors joined one to a line ("" when none), for test messages.
std::string errorText(const VtfFile& f);

}  // namespace vtftest
