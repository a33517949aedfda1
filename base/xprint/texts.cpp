// Extended print module: status texts, wrapped texts with directives and
// the module dump.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/util/util.h"
#include "base/xprint/xprint.h"
#include "base/xprint/xprint_internal.h"
#include "platform/fortio/units.h"

namespace base {

using namespace xprint_detail;

namespace {

constexpr const char* kPositive[] = {
    "Number of logical devices req. exceed number of available",
    "Requested logical device does not exist",
    "There are too many text lines specified for program heading",
    "Table name length is out of range",
    "Table mode is undefined",
    "Table name is a blank line",
    "Another table is under definition already",
    "Table is not being defined",
    "No more lines available in table header",
    "Text line is too long for text buffer",
    "No more lines available in table leading text",
    "Table can not be defined when another is in change status",
    "Table is not in change status",
    "No more lines available in nomenclature text",
    "No such logical table number exists",
    "No more text lines available in text buffer",
    "Logical table number is not the one being defined",
    "Specified line does not exist in record for current table",
    "There is not room for another group definition",
    "No group exists with specified logical number",
    "New group member is not on the same line as previous members",
    "Field sequential number is out of range",
    "Fields are not in sequential order",
    "One of the fields is already a member in a group",
    "Group name length is out of range",
    "Unknown field type",
    "Group with specified name already exists",
    "Record is already under definition",
    "Record for current table has already been defined",
    "Specified number of lines in record is out of range",
    "Width of integer field is out of range",
    "Unknown format specification for real value",
    "Width of real field is out of range",
    "Width of character field is out of range",
    "Record is not under definition",
    "Illegal wrap mode specified for lines in table record",
    "Specified line number is out of range",
    "Number of lines for record has not been specified",
    "Specified line number does not exist in record",
    "Sequential field number is too large",
    "A field can not have a sequential number less than one",
    "Specified sequential field number is already defined",
    "Specified sequential field is not the next in sequence",
    "No more fields available in buffer",
    "Specified sequential field does not exist on specified line",
    "Field name has been specified previously",
    "Field name length is out of range",
    "",
    "No more name fields available in buffer",
    "",
    "",
    "",
    "Field explanatory text is to long",
    "Specified field adjustment method does not exist",
    "There is at least one line specified without any fields on",
    "Left adjustment within field can only be used for characters",
    "Centering of string can only be used for a character field",
    "Right adjustment within field can only be used for character",
    "Adjusted field can not be on the same line is ref. field",
    "Field can not be put in front of field in front of itself",
    "Field can not be put behind a field that is behind itself",
    "Device type is not screen (1) or file (0)",
    "Invalid mode specification for table",
    "All fields must have an absolute location for table mode 1",
    "Fields are overlapping each other for mode 1 table",
    "The 1:st field on the first line can not have a relative loc",
    "Too many decimals for field width",
    "A chain of field dependencies can not be handled/positioned",
    "The absolute position for field is outside the table width",
    "Absolute field positioning can only be used for mode 1 table",
    "Relative field location can not be used for mode 1 table",
    "Logical table number is not the one being defined or changed",
    "No more logical dependencies can be specified (full buffer)",
    "Record has not been defined or is under definition",
    "Field is already member in a group",
    "New group member is not a neighbour of an old group member",
    "Field is union member and can not be a member in a group",
    "Field is already a union member",
    "Field is group member and can not be a member in a union",
    "A field can not make a union with itself",
    "Field to build union with already has a previous field",
    "Field to build union with already has a next field",
    "Additional text lines in nomenclature can not have length 0",
    "Additional text lines in nomenclature can not be blank lines",
    "The table leading text line can not have the length zero",
    "The table leading text line can not be a blank line",
    "The table name text line can not be a blank line",
    "Specified table does not exist",
    "Specified logical device does not exist",
    "Field in selected table is wider than output device width",
    "Field could not be found on line in internal routine GLINE!!",
    "Logical device name can not be of length zero",
    "Logical device name is too long",
    "Logical device name can not be a blank line",
    "Logical device already exists",
    "Requested text line is not stored in text buffer",
    "Text string in buffer is longer than supplied char. variable",
    "Call back function name length is out of range",
    "Call back function name is a blank line",
    "Action argument in call to PTSEND is out of range",
    "Specified logical table has not been activated",
    "Text line 1 in call to PTWTXT is longer than output device",
    "Text line could not be wrapped",
    "Line indentation can not be more than half the device width",
    "Routine PTPTXW can not be called with two blank lines",
    "A wrap position less or equal to zero can not be used",
    "Specified field is not of type integer",
    "Number of transferred integers to PTPIAR is less than one",
    "Number of transf. integers to PTPIAR is more than nr. int.f.",
    "Number of transferred reals to PTPRAR is less than one",
    "Number of transf. reals to PTPRAR is more than nr.of real f.",
    "Number of transf. char. strings to PTPCAR is less than one",
    "Specified field is not of type real",
    "Specified field is not of type character",
    "Numb of tran. char. strings to PTPCAR is more than nr.chr.f.",
    "No device has been activated",
    "Device file name length is equal to zero",
    "Selected device is not directed to a file",
    "Error during close of old print file",
    "Error during open of print file",
    "No table defined with specified name",
    "Error during output of ORVEL header page to print file",
    "Line exists in table where no fields has been defined",
    "Logical dep. is allowed for integer & character fields only",
    "Logical device name does not exist",
    "No logical device names exist",
};
static_assert(std::size(kPositive) == 126);

constexpr const char* kNegative[] = {
    "Data base application is not implemented.",
    "BELTRO module ERROR detected in routine PTPIVA",
    "BELTRO module ERROR detected in routine PTPIAR",
    "BELTRO module ERROR detected in routine PTPRVA",
    "BELTRO module ERROR detected in routine PTPRAR",
    "BELTRO module ERROR detected in routine PTPCVA",
    "BELTRO module ERROR detected in routine PTPCAR",
    "PTPEND has not been called since last output of data",
    "BELTRO module ERROR detected in routine PTPFTX",
};

constexpr const char* kWriteErrorText = "Error during output to print file";

// An integer right-adjusted in W columns; asterisks when it does not fit.
std::string num(int64_t v, int w) {
  char buf[32];
  const int n = std::snprintf(buf, sizeof buf, "%*lld", w, static_cast<long long>(v));
  if (n > w) return std::string(static_cast<std::size_t>(w), '*');
  return std::string(buf, static_cast<std::size_t>(n));
}

}  // namespace

void PTMESS(int32_t code, std::string& text) {
  if (text.empty()) text.assign(60, ' ');
  std::string message;
  if (code >= 1 && code <= 126) {
    message = kPositive[code - 1];
  } else if (code >= -9 && code <= -1) {
    message = kNegative[-code - 1];
  } else if (code == kPrintWriteError) {
    message = kWriteErrorText;
  } else {
    // Formed here, so that lines waiting in the message buffer stay as
    // they are.
    message = "MESSAGE OUT OF RANGE, REQUESTED NR = " + num(code, 9);
  }
  message.resize(60, ' ');
  text = fixed(message, text.size());
}

namespace {

void wrap_text(std::string_view label, std::string_view text, int32_t indent, int32_t hanging, int32_t mode,
               int32_t& status) {
  ExtendedPrintState& s = extendedPrintState();
  if (s.active_table < 1 || s.active_device < 1) {
    status = 101;
    return;
  }
  const int32_t device = s.active_device;
  const int32_t w = s.devices[device].width;
  const int32_t e = std::max(indent, 0);
  const std::string_view lab = trim(label);
  const std::string_view txt = trim(text);
  const int32_t d = static_cast<int32_t>(lab.size());
  const int32_t a = static_cast<int32_t>(txt.size());
  status = 0;
  if (d > w) {
    status = 102;
    return;
  }
  if (e > w / 2) {
    status = 104;
    return;
  }
  if (d == 0 && a == 0) return;
  const int32_t u = w - e;
  // At least 1, so that a line never passes the device width.
  const int32_t f = hanging <= 0 ? 1 : std::max(1, std::min(u / 2, hanging));

  auto find_first_form = [](std::string_view piece, std::initializer_list<std::string_view> forms) {
    for (std::string_view form : forms) {
      const std::size_t p = piece.find(form);
      if (p != std::string_view::npos) return static_cast<int64_t>(p);
    }
    return int64_t{-1};
  };
  auto emit = [&](std::string_view line) -> bool {
    if (!PTROOM(device, 1, mode)) return false;
    PTWRLN(device, line);
    return true;
  };

  int32_t pos = 0;
  bool first = true;
  for (;;) {
    int32_t col, roomw;
    if (first && d >= f) {
      col = e + d + 2;
      roomw = u - d - 1;
    } else {
      col = e + f;
      roomw = u - f + 1;
    }
    roomw = std::max(roomw, 0);
    const int32_t piece_end = std::min(pos + roomw, a);
    std::string_view piece = txt.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(piece_end - pos));
    const int64_t br = find_first_form(piece, {".BR.", ".Br.", ".bR.", ".br."});
    const int64_t sp = find_first_form(piece, {".SP.", ".Sp.", ".sP.", ".sp."});
    bool empty_after = false;
    int32_t skip = 0;
    if (sp >= 0 && (br < 0 || sp < br)) {
      piece = piece.substr(0, static_cast<std::size_t>(sp));
      empty_after = true;
      skip = 4;
    } else if (br >= 0) {
      piece = piece.substr(0, static_cast<std::size_t>(br));
      skip = 4;
    } else if (piece_end < a) {
      const std::size_t cut = piece.find_last_of(" -");
      if (cut == std::string_view::npos) {
        status = 103;
        return;
      }
      piece = piece.substr(0, cut + 1);
    }
    std::string line(static_cast<std::size_t>(std::max(col - 1, 0)), ' ');
    if (first && d > 0) line.replace(static_cast<std::size_t>(e), lab.size(), lab);
    line.append(piece);
    if (!emit(line)) return;
    if (empty_after && !emit(" ")) return;
    first = false;
    pos += static_cast<int32_t>(piece.size()) + skip;
    while (pos < a && txt[static_cast<std::size_t>(pos)] == ' ') ++pos;
    if (pos >= a) return;
  }
}

}  // namespace

void PTWTXT(std::string_view label, std::string_view text, int32_t indent, int32_t hanging, int32_t mode,
            int32_t& status) {
  wrap_text(label, text, indent, hanging, mode, status);
  // A failed write of its lines is reported, whatever else stopped it.
  const int32_t out = output_status();
  if (out != 0) status = out;
}

void PTDUMP() {
  const ExtendedPrintState& s = extendedPrintState();
  const int32_t unit = s.dump_unit;
  int32_t ios = 0;
  OPNSEQ(unit, " ", "PTDUMP", ".DMP", "NEW", "FORMATTED", ios);
  if (ios != 0) {
    int32_t ignored = 0;
    CLSUNI(unit, ignored);
    return;
  }
  auto put = [unit](const std::string& r) { platform::fortio::write_record(unit, r); };
  auto gap = [&] {
    put("");
    put("");
  };
  // Numbers in rows of at most PER_LINE, each row behind LABEL.
  auto rows = [&](const std::string& label, const std::vector<int32_t>& values, int w, std::size_t per_line) {
    std::string line = label;
    std::size_t in_line = 0;
    for (int32_t v : values) {
      if (in_line == per_line) {
        put(line);
        line = label;
        in_line = 0;
      }
      line += num(v, w);
      ++in_line;
    }
    put(line);
  };
  gap();
  const struct {
    const char* label;
    int32_t value;
  } counts[] = {
      {" Number of tables                         :", s.tables_used},
      {" Number of defined logical devices        :", s.device_count},
      {" Table being defined at the moment        :", s.defining ? s.defining_table : 0},
      {" Number of fields used in field buffer    :", s.slots_used},
      {" Number of names used in name buffer      :", s.names_used},
      {" Last table used in common block          :", s.reuse},
      {" Number of lines in program heading print :", s.heading_count},
      {" Number of lines in text buffer           :", s.texts_used},
  };
  for (const auto& c : counts) put(std::string(c.label) + num(c.value, 8));
  gap();
  put(" The following devices have been defined:");
  for (int32_t d = 1; d <= s.device_count; ++d) {
    const Device& dev = s.devices[d];
    put("     Device" + num(d, 3) + ":" + num(dev.open, 4) + num(dev.unit, 4) + num(dev.kind, 4) +
        num(dev.width, 4) + num(dev.page_length, 4));
  }
  for (int32_t t = 1; t <= s.tables_used; ++t) {
    const Table& tab = s.tables[t];
    gap();
    put(" Table number:" + num(t, 4) + " with data:" + num(tab.mode, 5) + num(tab.side, 5) +
        num(tab.record_width, 5));
  }
  for (int32_t t = 1; t <= s.tables_used; ++t) {
    const Table& tab = s.tables[t];
    gap();
    put(" Table number:" + num(t, 4) + " with the following table header lines");
    std::vector<int32_t> v = {tab.name_lines};
    for (int32_t i = 1; i <= tab.name_lines; ++i) v.push_back(tab.name_line[i]);
    rows(" ", v, 3, 20);
  }
  for (int32_t t = 1; t <= s.tables_used; ++t) {
    gap();
    put(" Table nomenclature:" + num(t, 4) + " with the following additional text");
    put(num(0, 3));
  }
  for (int32_t t = 1; t <= s.tables_used; ++t) {
    const Table& tab = s.tables[t];
    gap();
    put(" Table number " + num(t, 4) + ", with the following specification:");
    put("     Number of lines in record        :" + num(tab.lines, 4));
    put("     Pointer to default integer size  :" + num(tab.defaults[1], 4));
    put("     Pointer to default real size     :" + num(tab.defaults[2], 4));
    put("     Pointer to default character size:" + num(tab.defaults[3], 4));
    // The first number of the wrap-mode row is the default double field.
    put("     Wrap mode for lines (l/r):");
    std::vector<int32_t> v = {tab.defaults[4]};
    for (int32_t l = 1; l <= tab.lines; ++l) v.push_back(tab.wrap[l]);
    rows("     ", v, 3, 19);
    put("     Number of defined groups:" + num(tab.groups, 4));
  }
  for (int32_t t = 1; t <= s.tables_used; ++t) {
    const Table& tab = s.tables[t];
    gap();
    put(" Table number:" + num(t, 4) + ", is defined by" + num(tab.lines, 4) + " lines with fields");
    for (int32_t l = 1; l <= tab.lines; ++l) {
      std::vector<int32_t> v;
      for (int32_t q = 1; q <= tab.fields[l]; ++q) v.push_back(tab.field[l][q]);
      rows("     Fields:", v, 4, 15);
    }
  }
  gap();
  put(" The following fields have been defined:");
  gap();
  for (int32_t k = 1; k <= s.slots_used; ++k) {
    std::string line = " Fld" + num(k, 3) + ":";
    for (int32_t a = 1; a <= kAttributes; ++a) line += num(s.slots[k].attr[a], 3);
    put(line);
  }
  gap();
  put(" The following table names have been specified:");
  gap();
  for (int32_t t = 1; t <= s.tables_used; ++t) put("     " + s.tables[t].name);
  gap();
  put(" The following fields have been defined:");
  gap();
  for (int32_t k = 1; k <= s.names_used; ++k) put("     " + fixed(s.names[k], kNameWidth));
  gap();
  put(" The following text strings have been specified:");
  gap();
  for (int32_t k = 1; k <= s.texts_used; ++k) {
    put(" String number: " + num(k, 5) + " continued on line:" + num(s.texts[k].next, 5));
    put(" " + fixed(s.texts[k].text, kMaxTextLength));
  }
  int32_t ignored = 0;
  CLSUNI(unit, ignored);
}

}  // namespace base
