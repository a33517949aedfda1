// The application's line writer.

#include "app/shell/line_writer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/print/print.h"
#include "base/util/util.h"
#include "base/xprint/xprint.h"

namespace app {

namespace {

// A value wider than five characters, the sign included, becomes five asterisks, so the warning
// line keeps its columns: 42 gives "   42" and 123456 gives "*****".
std::string i5(int32_t v) {
  char buf[16];
  const int n = std::snprintf(buf, sizeof buf, "%5d", static_cast<int>(v));
  return n > 5 ? std::string(5, '*') : std::string(buf, static_cast<std::size_t>(n));
}

int line_writer(std::string_view text) { return WRLINE(text, static_cast<int32_t>(text.size())); }

}  // namespace

int32_t WRLINE(std::string_view text, int32_t length) {
  const base::PageView page = base::page_view();
  if (page.unit == 0) base::PAGERR("WRLINE", "IMPERMISSIBLE FORTRAN UNIT NO.", page.unit);
  const std::string_view line = text.substr(0, static_cast<std::size_t>(std::clamp<int64_t>(length, 0, text.size())));
  // Outside the wide class the text stops at 131 characters, which with the leading blank makes a
  // record of 132: width 132 gives 131, width 100 stays 100.
  const int32_t limit = page.width_class == base::kWidthWide ? page.width : std::min(page.width, 131);
  const int32_t len = base::TRMLEN(line);
  const bool truncated = len > limit;
  // Room for the warning lines and the text is asked for together, before the first record, so
  // that a page change does not fall between them.
  base::CHGPAG(truncated ? 3 : 1);
  int32_t status = 0;
  int32_t count = 0;
  auto put = [&](std::string_view record) {
    const int st = base::page_write_record(record);
    // The first failure is the status returned; later records are still tried and counted.
    if (st != 0 && status == 0) status = st;
    ++count;
  };
  if (truncated) {
    put("  ***WARNING*** FROM PRINT MODULE. ");
    put(" NEXT LINE HAS" + i5(len) + " CHARACTERS - TRUNCATED TO" + i5(limit));
  }
  std::string record = " ";
  record.append(line.substr(0, static_cast<std::size_t>(std::max(std::min(len, limit), 0))));
  put(record);
  for (int32_t k = 1; k < page.line_spacing; ++k) put("");
  base::set_page_line(base::PAGLIN() + count);
  return status;
}

int32_t WRLINE(std::string& text, int32_t length) {
  // The explicit view picks the other overload; passing TEXT itself would call this one again
  // without end.
  const int32_t status = WRLINE(std::string_view(text), length);
  if (base::page_view().clear_after_write) text.assign(text.size(), ' ');
  return status;
}

void install_line_writer() { base::set_print_line_writer(&line_writer); }

}  // namespace app
