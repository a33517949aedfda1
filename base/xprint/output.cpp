// Extended print module: printing through a defined table on the current
// device (activation, fitting, column headings, fields, records, free lines,
// page control, the nomenclature, semicolon files and the screen pager).

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "base/print/print.h"
#include "base/util/util.h"
#include "base/xprint/xprint.h"
#include "base/xprint/xprint_internal.h"
#include "platform/fortio/format.h"
#include "platform/fortio/units.h"
#include "ui/core/msgout.h"

namespace base {

namespace xprint_detail {

bool PTROOM(int32_t device, int32_t lines, int32_t mode) {
  ExtendedPrintState& s = extendedPrintState();
  if (mode < 0 || mode > 2) mode = 1;
  if (lines < 0) lines = 0;
  if (s.devices[device].kind != kDeviceScreen) {
    NEWPAG(lines, mode);
    return true;
  }
  if (lines == 0 || static_cast<int64_t>(PAGLIN()) + lines >= PAGLEN()) {
    int32_t st = 0;
    PTSEND(st);
    if (s.quit) return false;
  } else if (s.quit) {
    return false;
  }
  NEWSCR(lines, mode);
  return true;
}

int PTWRLN(int32_t device, std::string_view text) {
  ExtendedPrintState& s = extendedPrintState();
  std::string_view t = trim(text);
  if (t.empty()) t = " ";
  if (s.devices[device].kind == kDeviceScreen) {
    WRSCR(t);
    return 0;
  }
  int st = 0;
  if (s.line_writer) {
    st = s.line_writer(t);
  } else {
    std::string record = " ";
    record.append(t);
    st = page_write_record(record);
    set_page_line(PAGLIN() + 1);
  }
  if (st != 0 && s.write_error == 0) s.write_error = st;
  return st;
}

int32_t output_status() {
  ExtendedPrintState& s = extendedPrintState();
  int ios = s.write_error;
  s.write_error = 0;
  const int page = take_page_write_status();
  if (ios == 0) ios = page;
  if (ios == 0) return 0;
  MSGPUT("Error during output to print file");
  MSGOPR(ios);
  MSGUSE(4);
  return kPrintWriteError;
}

}  // namespace xprint_detail

using namespace xprint_detail;

namespace {

bool option_headings(const Table& t) { return (t.option & 1) != 0; }

bool is_file_device(const Device& d) { return d.kind != kDeviceScreen; }

int32_t name_length(int32_t slot) {
  const ExtendedPrintState& s = extendedPrintState();
  const int32_t name = s.slots[slot].attr[kAttrName];
  return name >= 1 && name <= s.names_used ? static_cast<int32_t>(trim(s.names[name]).size()) : 0;
}

std::string_view field_name(int32_t slot) {
  const ExtendedPrintState& s = extendedPrintState();
  const int32_t name = s.slots[slot].attr[kAttrName];
  return name >= 1 && name <= s.names_used ? trim(s.names[name]) : std::string_view();
}

// Copies TEXT into LINE from column COL (1-based), growing LINE as needed.
void put_at(std::string& line, int32_t col, std::string_view text) {
  if (col < 1) col = 1;
  const std::size_t from = static_cast<std::size_t>(col - 1);
  if (line.size() < from + text.size()) line.resize(from + text.size(), ' ');
  line.replace(from, text.size(), text);
}

// Whether a cell reads as a number (then a leading sign is no formula).
bool is_number(std::string_view cell) {
  double v = 0;
  const char* b = cell.data();
  const char* e = b + cell.size();
  if (b != e && *b == '+') ++b;
  const auto r = std::from_chars(b, e, v);
  return r.ec == std::errc() && r.ptr == e;
}

// One cell of a semicolon file: a text that holds ";" or a double quote is
// quoted (quotes doubled); a text that begins with "=", "+", "-" or "@" and
// is no number gets a leading apostrophe, so that a spreadsheet does not run
// it as a formula.
std::string csv_cell(std::string_view segment, bool guard) {
  if (!guard) return std::string(segment);
  const std::size_t first = segment.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string(segment);
  std::string_view content = trim(segment.substr(first));
  const bool formula = std::string_view("=+-@").find(content.front()) != std::string_view::npos &&
                       !is_number(content);
  const bool quote = content.find_first_of(";\"") != std::string_view::npos;
  if (!formula && !quote) return std::string(segment);
  std::string value = formula ? "'" : "";
  value.append(content);
  if (!quote) return std::string(segment.substr(0, first)) + value;
  std::string cell = "\"";
  for (char c : value) {
    if (c == '"') cell += '"';
    cell += c;
  }
  cell += '"';
  return cell;
}

// A line of a semicolon file: the cells of the fields, ";" between them,
// ending after the last field.
std::string csv_line(std::string_view line, const std::vector<OutField>& fields, bool guard) {
  std::string out;
  int64_t from = 1;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const int64_t end = static_cast<int64_t>(fields[k].start) + fields[k].width - 1;
    std::string_view seg;
    if (end >= from && from - 1 < static_cast<int64_t>(line.size())) {
      const std::size_t b = static_cast<std::size_t>(from - 1);
      seg = line.substr(b, std::min<std::size_t>(static_cast<std::size_t>(end - from + 1), line.size() - b));
    }
    std::string cell = csv_cell(seg, guard);
    // Short segments keep their columns.
    if (end >= from && cell.size() < static_cast<std::size_t>(end - from + 1) && cell == seg) {
      cell.resize(static_cast<std::size_t>(end - from + 1), ' ');
    }
    out += cell;
    if (k + 1 < fields.size()) out += ';';
    from = std::max(from, end + 2);
  }
  return out;
}

// Builds the output layout of table T on a device of width W.
int32_t build_layout(int32_t table, int32_t w) {
  ExtendedPrintState& s = extendedPrintState();
  const Table& t = s.tables[table];
  s.out_lines.clear();
  for (auto& l : s.place) l.fill(OutPlace());
  if (t.record_width <= w) {
    for (int32_t l = 1; l <= t.lines; ++l) {
      OutLine ol;
      for (int32_t q = 1; q <= t.fields[l]; ++q) {
        const int32_t slot = t.field[l][q];
        OutField f{l, q, slot, s.slots[slot].attr[kAttrStart], s.slots[slot].attr[kAttrWidth]};
        ol.fields.push_back(f);
        ol.end = std::max(ol.end, f.start + f.width - 1);
      }
      s.out_lines.push_back(ol);
    }
  } else {
    // Fitting: a column that would pass the device's width starts a new
    // output line at column 1; the following fields keep their distances.
    struct Col {
      int32_t col, colw, w, kind;
    };
    std::vector<std::vector<Col>> cols;
    std::vector<bool> first_of_later_line;
    for (int32_t l = 1; l <= t.lines; ++l) {
      int32_t shift = 0;
      s.out_lines.emplace_back();
      cols.emplace_back();
      first_of_later_line.push_back(l >= 2);
      for (int32_t q = 1; q <= t.fields[l]; ++q) {
        const int32_t slot = t.field[l][q];
        const FieldSlot& f = s.slots[slot];
        const int32_t fw = f.attr[kAttrWidth];
        const int32_t c = std::max(fw, name_length(slot));
        if (c > w) return 90;
        const int32_t cs = f.attr[kAttrStart] - (c - fw) / 2;
        int32_t col = cs - shift;
        if (col + c - 1 > w) {
          if (!cols.back().empty()) {
            s.out_lines.emplace_back();
            cols.emplace_back();
            first_of_later_line.push_back(false);
          }
          shift = cs - 1;
          col = 1;
        }
        if (col < 1) col = 1;
        s.out_lines.back().fields.push_back(OutField{l, q, slot, 0, 0});
        cols.back().push_back(Col{col, c, fw, f.attr[kAttrKind]});
      }
    }
    int32_t greatest = 0;
    std::vector<int32_t> ends(s.out_lines.size(), 0);
    for (std::size_t i = 0; i < cols.size(); ++i) {
      for (const Col& c : cols[i]) ends[i] = std::max(ends[i], c.col + c.colw - 1);
      greatest = std::max(greatest, ends[i]);
    }
    for (std::size_t i = 0; i < cols.size(); ++i) {
      const int32_t shift = first_of_later_line[i] ? 0 : greatest - ends[i];
      OutLine& ol = s.out_lines[i];
      ol.end = 0;
      for (std::size_t k = 0; k < cols[i].size(); ++k) {
        const Col& c = cols[i][k];
        const int32_t colstart = c.col + shift;
        const int32_t move = c.kind == 2 ? (c.colw - c.w) / 2 : c.colw - c.w;
        OutField& f = ol.fields[k];
        f.start = colstart + move;
        // The field's layout reaches to the end of its column.
        f.width = colstart + c.colw - f.start;
        ol.end = std::max(ol.end, f.start + f.width - 1);
      }
    }
  }
  for (std::size_t i = 0; i < s.out_lines.size(); ++i) {
    for (const OutField& f : s.out_lines[i].fields) {
      s.place[f.record_line][f.seq] = OutPlace{static_cast<int32_t>(i), f.start, f.width};
    }
  }
  return 0;
}

void build_headings(int32_t table, const Device& dev) {
  ExtendedPrintState& s = extendedPrintState();
  s.headings.clear();
  std::size_t longest = 0;
  int32_t greatest = 0;
  for (const OutLine& ol : s.out_lines) {
    std::string line;
    for (const OutField& f : ol.fields) {
      const std::string_view name = field_name(f.slot);
      if (name.empty()) continue;
      const int32_t n = static_cast<int32_t>(name.size());
      const int32_t type = s.slots[f.slot].attr[kAttrType];
      int32_t offset = 0;
      if (type == kTypeInteger) offset = f.width - n;
      else if (type == kTypeReal || type == kTypeDouble) offset = (f.width - n) / 2;
      put_at(line, f.start + offset, name);
    }
    longest = std::max(longest, trim(line).size());
    greatest = std::max(greatest, ol.end);
    s.headings.push_back(line);
  }
  std::string underline(std::max<std::size_t>(longest, static_cast<std::size_t>(std::max(greatest, 0))), '-');
  if (dev.kind == kDeviceSemicolonFile) {
    for (std::size_t i = 0; i < s.headings.size(); ++i) {
      s.headings[i] = csv_line(s.headings[i], s.out_lines[i].fields, true);
    }
    if (!s.out_lines.empty()) underline = csv_line(underline, s.out_lines[0].fields, false);
  }
  s.headings.push_back(underline);
  (void)table;
}

int32_t check_active(int32_t table) {
  const ExtendedPrintState& s = extendedPrintState();
  if (table < 1 || table != s.active_table || !table_in_use(table)) return 101;
  return 0;
}

// The field (line, seq) of the active table: 0, 39 or 45.
int32_t find_field(int32_t table, int32_t line, int32_t seq) {
  const Table& t = extendedPrintState().tables[table];
  if (line < 1 || line > t.lines) return 39;
  if (seq < 1 || seq > t.fields[line]) return 45;
  return 0;
}

// Writes TEXT into the record buffer at the field's place, never beyond
// WIDTH characters.
void put_field(const OutPlace& p, std::string_view text, int32_t width) {
  ExtendedPrintState& s = extendedPrintState();
  if (p.line < 0 || static_cast<std::size_t>(p.line) >= s.record.size()) return;
  std::string& rec = s.record[static_cast<std::size_t>(p.line)];
  const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(std::max(width, 0)));
  if (p.start < 1) return;
  const std::size_t from = static_cast<std::size_t>(p.start - 1);
  if (from >= rec.size()) return;
  const std::size_t m = std::min(n, rec.size() - from);
  rec.replace(from, m, text.substr(0, m));
}

// The first output of a file device starts a new page.
void first_output(int32_t mode) {
  ExtendedPrintState& s = extendedPrintState();
  if (s.first_output && is_file_device(s.devices[s.active_device])) PTROOM(s.active_device, 0, mode);
  s.first_output = false;
}

std::string stars(int32_t w) { return std::string(static_cast<std::size_t>(std::max(w, 0)), '*'); }

// A real value in the field's format: Fw.d or sPEw.dEe.
std::string format_real(int32_t table, int32_t slot, double v, bool single) {
  const int32_t w = PTGFPR(table, slot, kAttrWidth);
  const int32_t form = PTGFPR(table, slot, kAttrForm);
  // Decimals of 0 count as unset: the default field's decimals apply.
  const int32_t d = PTGFPR(table, slot, kAttrDecimals);
  const int32_t e = PTGFPR(table, slot, kAttrExponent);
  const int32_t sc = PTGFPR(table, slot, kAttrScale);
  char fmt[64];
  if (form == 1) {
    bool fits = true;
    if (single) {
      const float f = static_cast<float>(v);
      const float p10d = std::pow(10.0f, static_cast<float>(d));
      fits = f >= 0 ? !(f > (std::pow(10.0f, static_cast<float>(w - 1)) - 1.0f) / p10d)
                    : !(f < (1.0f - std::pow(10.0f, static_cast<float>(w - 2))) / p10d);
    } else {
      const double p10d = std::pow(10.0, d);
      fits = v >= 0 ? !(v > (std::pow(10.0, w - 1) - 1.0) / p10d) : !(v < (1.0 - std::pow(10.0, w - 2)) / p10d);
    }
    if (!fits) return stars(w);
    std::snprintf(fmt, sizeof fmt, "(F%d.%d)", w, d);
  } else {
    if (e == 1 && std::fabs(v) > std::pow(10.0, sc + 9)) return stars(w);
    std::snprintf(fmt, sizeof fmt, "(%dPE%d.%dE%d)", sc, w, d, std::max(e, 1));
  }
  std::string out;
  const int st = single ? platform::fortio::write_internal(fmt, out, static_cast<float>(v))
                        : platform::fortio::write_internal(fmt, out, v);
  if (st != 0 || static_cast<int32_t>(out.size()) != w) return stars(w);
  return out;
}

void put_real(int32_t table, int32_t line, int32_t seq, double value, bool single, int32_t& status) {
  ExtendedPrintState& s = extendedPrintState();
  if ((status = check_active(table)) != 0) return;
  if ((status = find_field(table, line, seq)) != 0) return;
  const int32_t slot = s.tables[table].field[line][seq];
  const int32_t type = s.slots[slot].attr[kAttrType];
  // Both puts fill real and double fields, so that a value given for a
  // double field is printed.
  if (type != kTypeReal && type != kTypeDouble) {
    status = 113;
    return;
  }
  const OutPlace& p = s.place[line][seq];
  if (p.line < 0) {
    status = -4;
    return;
  }
  put_field(p, format_real(table, slot, value, single), PTGFPR(table, slot, kAttrWidth));
}

}  // namespace

void PTSLIM(int32_t mode) { extendedPrintState().new_page_mode = mode; }

void PTSTAB(std::string_view name, int32_t& table, int32_t& status) {
  ExtendedPrintState& s = extendedPrintState();
  if (s.defining) {
    status = 7;
    return;
  }
  const std::size_t len = trim(name).size();
  if (len < 1 || len > 10) {
    status = 4;
    return;
  }
  const std::string key = fixed(trim(name), 10);
  int32_t t = 0;
  for (int32_t k = 1; k <= s.tables_used && t == 0; ++k) {
    if (s.tables[k].name == key) t = k;
  }
  if (t == 0) {
    status = 88;
    return;
  }
  table = t;
  if (s.current_device < 1 || s.current_device > s.device_count) {
    status = 116;
    return;
  }
  const int32_t d = s.current_device;
  Device& dev = s.devices[d];
  const Table& tab = s.tables[t];
  if ((status = build_layout(t, dev.width)) != 0) return;
  // The page holds the headings: at most 14 output lines per record (15
  // heading lines with the underline) and room left for the records.
  const bool file = is_file_device(dev);
  const int32_t main_lines = file ? s.heading_count : 0;
  const int32_t sub_lines = file ? std::min(tab.name_lines, kSubHeadingLines) : 0;
  const int32_t table_lines = static_cast<int32_t>(s.out_lines.size()) + 1;
  if (table_lines > kTableHeadingLines || main_lines + sub_lines + table_lines >= dev.page_length ||
      dev.page_length < 2) {
    status = 9;
    return;
  }
  // A file device needs a unit of 1..99; a screen prints through the print
  // window, and its unit (often given as 0) only selects the page model.
  const bool unit_ok = dev.unit >= 1 && dev.unit <= 99;
  if (file && !unit_ok) {
    status = 120;
    return;
  }
  // A device whose unit was closed behind its back is opened again.
  if (file && dev.open == 1) {
    platform::fortio::UnitInquiry info;
    platform::fortio::inquire_unit(dev.unit, info);
    if (!info.opened) dev.open = 0;
  }
  build_headings(t, dev);

  // Step 1: the first output's new page, from the new-page mode.
  switch (s.new_page_mode) {
    case 0: s.first_output_choice = true; break;
    case 1: s.first_output_choice = false; break;
    case 2: s.first_output_choice = true, s.new_page_mode = 1; break;
    case 3: s.first_output_choice = false, s.new_page_mode = 0; break;
    default: break;
  }
  s.active_table = t;
  s.active_device = d;
  s.first_output = s.first_output_choice;

  // The page model.
  INIUNI(unit_ok ? dev.unit : 6);
  set_page_width_class(dev.width <= 80 ? kWidthNarrow : dev.width <= 132 ? kWidthNormal : kWidthWide);
  MAIHDG({}, 0, false);
  SUBHDG({}, 0, false);
  TABHDG({}, 0);
  INIPAG(dev.page_length, dev.width, 1, true);
  if (file) {
    const std::size_t main_room = static_cast<std::size_t>(main_heading_room());
    std::vector<std::string> main;
    for (int32_t i = 1; i <= s.heading_count; ++i) main.push_back(fixed(trim(s.heading[i]), main_room));
    MAIHDG(main, s.heading_count, dev.open == 0);
    const std::size_t sub_room = std::min<std::size_t>(132, static_cast<std::size_t>(sub_heading_room()));
    std::vector<std::string> sub;
    for (int32_t i = 1; i <= sub_lines; ++i) sub.push_back(fixed(chain_text(tab.name_line[i]), sub_room));
    SUBHDG(sub, sub_lines, s.sub_page_restart);
    s.sub_page_restart = false;
  } else {
    SUBHDG({}, 0, true);
  }
  std::vector<std::string> heads;
  for (const std::string& h : s.headings) heads.push_back(fixed(h, static_cast<std::size_t>(std::max(dev.width, 0))));
  TABHDG(heads, static_cast<int32_t>(heads.size()));

  // A new print file: open it and print the banner page.
  if (file && dev.open == 0) {
    PTOPNF(d, status);
    if (status != 0) {
      // Nothing can be printed: the table is not started.
      s.active_table = 0;
      const std::string path = print_file_path(dev.prefix, dev.file, dev.ext);
      MSGPUT("The print file " + path + " cannot be opened.");
      if (const std::string why = print_file_refusal(path); !why.empty()) {
        MSGPUT("It cannot be made or written:");
        MSGATX(1, why + ".");
      }
      MSGUSE(2);
      status = 120;
      return;
    }
    const int ios = banner_page(dev.unit, s.program_name, s.long_text, s.version, s.version2, s.title, s.date,
                                dev.width == 79 ? "NARROW" : "LONG");
    if (ios != 0) {
      MSGPUT("Error during output to print file");
      MSGOPR(ios);
      MSGUSE(4);
      status = 122;
      return;
    }
  }
  s.quit = false;
  int32_t buffer = std::max(dev.width, 1);
  for (const OutLine& ol : s.out_lines) buffer = std::max(buffer, ol.end);
  s.record.assign(s.out_lines.size(), std::string(static_cast<std::size_t>(buffer), ' '));
  status = 0;
}

void PTPIVA(int32_t table, int32_t line, int32_t seq, int32_t value, int32_t& status) {
  ExtendedPrintState& s = extendedPrintState();
  if ((status = check_active(table)) != 0) return;
  if ((status = find_field(table, line, seq)) != 0) return;
  const int32_t slot = s.tables[table].field[line][seq];
  if (s.slots[slot].attr[kAttrType] != kTypeInteger) {
    status = 107;
    return;
  }
  const OutPlace& p = s.place[line][seq];
  if (p.line < 0) {
    status = -2;
    return;
  }
  const int32_t w = PTGFPR(table, slot, kAttrWidth);
  char digits[16];
  const int n = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
  std::string text;
  if (w < n) {
    text = stars(w);
  } else {
    text.assign(static_cast<std::size_t>(w - n), ' ');
    text.append(digits, static_cast<std::size_t>(n));
  }
  put_field(p, text, w);
}

void PTPRVA(int32_t table, int32_t line, int32_t seq, float value, int32_t& status) {
  put_real(table, line, seq, value, true, status);
}

void PTPDVA(int32_t table, int32_t line, int32_t seq, double value, int32_t& status) {
  put_real(table, line, seq, value, false, status);
}

void PTPCVA(int32_t table, int32_t line, int32_t seq, std::string_view text, int32_t& status) {
  ExtendedPrintState& s = extendedPrintState();
  if ((status = check_active(table)) != 0) return;
  if ((status = find_field(table, line, seq)) != 0) return;
  const int32_t slot = s.tables[table].field[line][seq];
  if (s.slots[slot].attr[kAttrType] != kTypeCharacter) {
    status = 114;
    return;
  }
  const OutPlace& p = s.place[line][seq];
  if (p.line < 0) {
    status = -6;
    return;
  }
  if (trim(text).empty()) return;
  const int32_t w = PTGFPR(table, slot, kAttrWidth);
  put_field(p, fixed(text, static_cast<std::size_t>(std::max(w, 0))), w);
}

void PTPFTX(int32_t table, int32_t line, int32_t seq, std::string_view text, int32_t& mode,
            int32_t& status) {
  ExtendedPrintState& s = extendedPrintState();
  if ((status = check_active(table)) != 0) return;
  if ((status = find_field(table, line, seq)) != 0) return;
  const OutPlace& p = s.place[line][seq];
  if (p.line < 0) {
    status = -9;
    return;
  }
  if (mode != 2) mode = 1;
  const std::string_view t = trim(text);
  if (t.empty()) return;
  const int32_t room_left =
      mode == 1 ? p.width : static_cast<int32_t>(s.record[static_cast<std::size_t>(p.line)].size()) - p.start + 1;
  put_field(p, t, room_left);
}

void PTPEND(int32_t table, int32_t& status) {
  ExtendedPrintState& s = extendedPrintState();
  if ((status = check_active(table)) != 0) return;
  const Table& t = s.tables[table];
  const int32_t mode = option_headings(t) ? 1 : 0;
  const int32_t d = s.active_device;
  first_output(mode);
  if (PTROOM(d, static_cast<int32_t>(s.out_lines.size()), mode)) {
    const bool csv = s.devices[d].kind == kDeviceSemicolonFile;
    for (std::size_t i = 0; i < s.out_lines.size(); ++i) {
      std::string& rec = s.record[i];
      PTWRLN(d, csv ? csv_line(rec, s.out_lines[i].fields, true) : rec);
    }
  }
  for (std::string& rec : s.record) rec.assign(rec.size(), ' ');
  status = output_status();
}

void PTWLIN(int32_t table, std::string_view text, int32_t& status) {
  ExtendedPrintState& s = extendedPrintState();
  if ((status = check_active(table)) != 0) return;
  const int32_t d = s.active_device;
  first_output(0);
  if (PTROOM(d, 1, 0)) {
    const std::size_t w = static_cast<std::size_t>(std::max(s.devices[d].width, 1));
    PTWRLN(d, text.substr(0, std::min(text.size(), w)));
  }
  status = output_status();
}

void PTATXT(int32_t table, int32_t lines, int32_t mode, int32_t& status) {
  ExtendedPrintState& s = extendedPrintState();
  if ((status = check_active(table)) != 0) return;
  if (mode < 0 || mode > 1) mode = 1;
  const bool started = s.first_output && is_file_device(s.devices[s.active_device]);
  first_output(mode);
  // A page just started holds the lines; no second, empty page.
  if (!(started && lines == 0)) PTROOM(s.active_device, lines, mode);
  status = output_status();
}

void PTPAGE(int32_t table, int32_t& mode, int32_t& status) {
  ExtendedPrintState& s = extendedPrintState();
  if ((status = check_active(table)) != 0) return;
  const int32_t d = s.active_device;
  const int32_t hlines = static_cast<int32_t>(s.out_lines.size()) + 1;
  if (option_headings(s.tables[table])) {
    if (mode == 0) {
      PTROOM(d, hlines, 0);
    } else if (mode == 2) {
      PTROOM(d, hlines, 2);
    } else {
      mode = 1;
      PTROOM(d, 0, 1);
      s.first_output = false;
    }
  } else if (mode == 1) {
    PTROOM(d, 0, 0);
    s.first_output = false;
  }
  status = output_status();
}

void PTNOMN(int32_t table, int32_t& status) {
  ExtendedPrintState& s = extendedPrintState();
  if ((status = check_active(table)) != 0) return;
  const int32_t d = s.active_device;
  if (s.devices[d].kind == kDeviceScreen) return;
  first_output(0);
  if (PTROOM(d, 5, 0)) {
    PTWRLN(d, " ");
    PTWRLN(d, " ");
    PTWRLN(d, "NOMENCLATURE:");
    PTWRLN(d, " ");
    const Table& t = s.tables[table];
    int32_t longest = 0;
    for (int32_t l = 1; l <= t.lines; ++l) {
      for (int32_t q = 1; q <= t.fields[l]; ++q) longest = std::max(longest, name_length(t.field[l][q]));
    }
    if (longest > 0) {
      for (int32_t l = 1; l <= t.lines && status == 0; ++l) {
        for (int32_t q = 1; q <= t.fields[l] && status == 0; ++q) {
          const int32_t slot = t.field[l][q];
          const std::string_view name = field_name(slot);
          const int32_t tx = s.slots[slot].attr[kAttrText];
          const std::string text = tx >= 1 ? chain_text(tx) : std::string();
          if (name.empty() && text.empty()) continue;
          PTWTXT(name, text, 0, longest + 5, 0, status);
        }
      }
    }
  }
  const int32_t out = output_status();
  if (status == 0) status = out;
}

bool PTUSTP() { return extendedPrintState().quit; }

void PTSEND(int32_t& status) {
  ExtendedPrintState& s = extendedPrintState();
  const int32_t answer = ui::AIPAGE();
  if (answer == 1) {
    s.quit = false;
    status = 0;
  } else if (answer == 2) {
    s.quit = true;
    status = 0;
  } else {
    status = 100;
  }
}

}  // namespace base
