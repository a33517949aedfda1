// Extended print module: state, registration, program heading and the
// logical devices.

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/callname/callname.h"
#include "base/print/print.h"
#include "base/util/util.h"
#include "base/xprint/xprint.h"
#include "base/xprint/xprint_internal.h"
#include "platform/fortio/units.h"

namespace base {

namespace xprint_detail {

ExtendedPrintState::ExtendedPrintState() {
  for (auto& l : heading) l.assign(kHeadingLineWidth, ' ');
  for (auto& n : names) n.assign(kNameWidth, ' ');
}

ExtendedPrintState& extendedPrintState() {
  static ExtendedPrintState state;
  return state;
}

std::string_view trim(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
  return text.substr(0, n);
}

std::string fixed(std::string_view value, std::size_t width) {
  std::string s(value.substr(0, std::min(value.size(), width)));
  s.resize(width, ' ');
  return s;
}

int32_t check_device_name(std::string_view name) {
  const std::size_t len = trim(name).size();
  if (len == 0) return 92;
  if (len > 10) return 93;
  if (name.find_first_not_of(" \0", 0, 2) == std::string_view::npos) return 94;
  return 0;
}

int32_t find_device(std::string_view name) {
  const ExtendedPrintState& s = extendedPrintState();
  const std::string key = fixed(trim(name), 10);
  for (int32_t d = 1; d <= s.device_count; ++d) {
    if (s.devices[d].name == key) return d;
  }
  return 0;
}

}  // namespace xprint_detail

using namespace xprint_detail;

namespace {

bool is_file_kind(int32_t kind) { return kind == kDevicePrintFile || kind == kDeviceSemicolonFile; }

std::string without_leading_blanks(std::string_view text, std::size_t width) {
  const std::size_t first = text.find_first_not_of(' ');
  return fixed(first == std::string_view::npos ? std::string_view() : text.substr(first), width);
}

// Closes a device's unit; every device printing on that unit loses its
// open mark, so that no print goes to the closed unit.
int32_t close_device(int32_t d) {
  ExtendedPrintState& s = extendedPrintState();
  const int32_t unit = s.devices[d].unit;
  int32_t ios = 0;
  CLSUNI(unit, ios);
  for (int32_t k = 1; k <= s.device_count; ++k) {
    if (s.devices[k].unit == unit) s.devices[k].open = 0;
  }
  return ios == 0 ? 0 : 119;
}

}  // namespace

void set_print_line_writer(PrintLineWriter writer) { extendedPrintState().line_writer = writer; }
bool print_line_writer_installed() { return static_cast<bool>(extendedPrintState().line_writer); }

void VERSION_7(std::string& name, std::string& descr, std::string& version, std::string& update,
               std::string& remark, std::string& date) {
  fill_library_record("BELTRO", "ORVEL Extended Print Module", "5.5-05", "May 14 2014", name, descr,
                      version, update, remark, date);
}

void PTINIT(int32_t dump_unit, int32_t& status) {
  ExtendedPrintState& s = extendedPrintState();
  const PrintLineWriter writer = s.line_writer;
  s = ExtendedPrintState();
  s.line_writer = writer;
  s.dump_unit = dump_unit;
  status = 0;
}

void set_banner_program(std::string_view system, std::string_view program, std::string_view long_text,
                        std::string_view version, std::string_view version2, std::string_view title,
                        std::string_view date) {
  ExtendedPrintState& s = extendedPrintState();
  s.system_name = fixed(system, 8);
  s.program_name = fixed(program, 9);
  s.long_text = fixed(long_text, 256);
  s.version = fixed(version, 8);
  s.version2 = fixed(version2, 8);
  s.title = fixed(title, 131);
  s.date = fixed(date, 11);
}

void PTPHDG(std::string_view system, std::string_view program, std::string_view long_text,
            std::string_view version, std::string_view version2, std::string_view title,
            std::string_view date, int32_t nuser, std::span<const std::string> user_lines,
            int32_t& status) {
  ExtendedPrintState& s = extendedPrintState();
  // The page heading holds 5 lines: the PROGRAM line, a blank line and at
  // most three user lines.
  if (nuser >= 4) {
    status = 3;
    return;
  }
  set_banner_program(system, program, long_text, version, version2, title, date);
  std::string line = fixed("PROGRAM: SSSSSSSS PPPPPPPPP VV.V-VV DD-MMM-YYYY", kHeadingLineWidth);
  line.replace(9, 8, fixed(system, 8));
  line.replace(18, 9, fixed(program, 9));
  line.replace(28, 7, fixed(version, 7));
  line.replace(36, 11, fixed(date, 11));
  for (auto& l : s.heading) l.assign(kHeadingLineWidth, ' ');
  s.heading[1] = line;
  const int32_t n = std::clamp<int32_t>(nuser, 0, static_cast<int32_t>(user_lines.size()));
  for (int32_t i = 0; i < n; ++i) s.heading[3 + i] = fixed(user_lines[i], kHeadingLineWidth);
  s.heading_count = n + 2;
  status = 0;
}

void PTDDEV(std::string_view name, int32_t unit, int32_t kind, int32_t& device, int32_t& status) {
  ExtendedPrintState& s = extendedPrintState();
  if ((status = check_device_name(name)) != 0) return;
  if (kind < 0 || kind > 2) {
    status = 62;
    return;
  }
  if (int32_t d = find_device(name)) {
    device = d;
    status = 95;
    return;
  }
  if (s.device_count >= kMaxDevices) {
    status = 1;
    return;
  }
  const int32_t d = ++s.device_count;
  Device& dev = s.devices[d];
  dev = Device();
  dev.name = fixed(trim(name), 10);
  dev.unit = unit;
  dev.kind = kind;
  dev.open = 0;
  if (kind == kDeviceScreen) {
    dev.width = 79;
    dev.page_length = 24;
  } else {
    dev.width = 131;
    dev.page_length = PAGLEN();
  }
  // A semicolon file is named ".csv" from the start, so that it never
  // shares its file with the print file.
  dev.ext = kind == kDeviceSemicolonFile ? ".csv" : ".LIS";
  device = d;
  status = 0;
}

void PTSDEV(std::string_view name, int32_t& device, int32_t& status) {
  ExtendedPrintState& s = extendedPrintState();
  if ((status = check_device_name(name)) != 0) return;
  const int32_t d = find_device(name);
  if (d == 0) {
    status = 89;
    return;
  }
  s.current_device = d;
  device = d;
  status = 0;
}

void PTFDEV(std::string_view name, int32_t& unit, int32_t& status) {
  const ExtendedPrintState& s = extendedPrintState();
  if ((status = check_device_name(name)) != 0) return;
  if (s.device_count == 0) {
    status = 126;
    return;
  }
  const int32_t d = find_device(name);
  if (d == 0) {
    status = 125;
    return;
  }
  unit = s.devices[d].unit;
  status = 0;
}

int32_t PTPREP() {
  ExtendedPrintState& s = extendedPrintState();
  if (s.current_device < 1 || s.current_device > s.device_count) return 0;
  const Device& dev = s.devices[s.current_device];
  if (dev.kind == kDeviceScreen) set_page_line(0);
  set_page_width_class(dev.width <= 80 ? kWidthNarrow : dev.width <= 132 ? kWidthNormal : kWidthWide);
  s.sub_page_restart = true;
  return dev.width;
}

void PTDSIZ(int32_t device, int32_t page_length, int32_t width, int32_t& status) {
  ExtendedPrintState& s = extendedPrintState();
  if (device < 1 || device > s.device_count) {
    status = 2;
    return;
  }
  Device& dev = s.devices[device];
  if (width > 0) dev.width = std::min(width, kMaxWidth);
  if (page_length > 0) dev.page_length = page_length;
  status = 0;
}

void PTFDFN(std::string_view device, std::string_view prefix, std::string_view file, int32_t& status) {
  ExtendedPrintState& s = extendedPrintState();
  const int32_t d = find_device(device);
  if (trim(device).empty() || d == 0) {
    status = 89;
    return;
  }
  Device& dev = s.devices[d];
  if (dev.kind == kDeviceScreen) {
    status = 118;
    return;
  }
  if (trim(file).empty()) {
    status = 117;
    return;
  }
  if (dev.open == 1) {
    PTCDEV(0, d, status);
    if (status != 0) return;
  }
  dev.prefix = without_leading_blanks(prefix, 80);
  dev.file = without_leading_blanks(file, 80);
  dev.ext = dev.kind == kDeviceSemicolonFile ? ".csv" : ".LIS";
  dev.open = 0;
  status = 0;
}

void PTCDEV(int32_t which, int32_t device, int32_t& status) {
  ExtendedPrintState& s = extendedPrintState();
  status = 0;
  if (which == 0) {
    if (device < 1 || device > s.device_count) {
      status = 2;
      return;
    }
    // A screen has no file of its own: its unit (the standard output, as
    // a rule) stays open.
    if (is_file_kind(s.devices[device].kind)) status = close_device(device);
    return;
  }
  for (int32_t d = 1; d <= s.device_count; ++d) {
    if (is_file_kind(s.devices[d].kind) && s.devices[d].open == 1) {
      if ((status = close_device(d)) != 0) return;
    }
  }
}

std::string print_file_path(std::string_view prefix, std::string_view file, std::string_view ext) {
  const auto lead = [](std::string_view t) {
    const std::size_t first = t.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : trim(t.substr(first));
  };
  const std::string_view p = lead(prefix) == "[]" ? std::string_view() : lead(prefix);
  std::string path(255, ' ');
  int32_t length = 0;
  FILNAM(p, lead(file), lead(ext), path, length);
  path.resize(static_cast<std::size_t>(std::clamp<int32_t>(length, 0, 255)));
  return path;
}

std::string print_file_refusal(const std::string& path) {
  if (path.empty() || path.back() == '/') return "it names a folder, not a file";
  std::error_code ec;
  const std::filesystem::path file(path);
  if (std::filesystem::is_directory(file, ec)) return "it is a folder";
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  if (!std::filesystem::is_directory(folder, ec)) return "the folder " + folder.string() + " does not exist";
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return "the folder " + folder.string() + " cannot be written (" + std::strerror(errno) + ")";
  if (std::filesystem::exists(file, ec) && ::access(file.c_str(), W_OK) != 0)
    return "the file cannot be written (" + std::string(std::strerror(errno)) + ")";
  return {};
}

bool print_file_can_open(const std::string& path) { return print_file_refusal(path).empty(); }

void PTOPNF(int32_t device, int32_t& status) {
  ExtendedPrintState& s = extendedPrintState();
  if (device < 1 || device > s.device_count) {
    status = 2;
    return;
  }
  Device& dev = s.devices[device];
  // "[]" stands for the current directory.
  const std::string_view prefix = trim(dev.prefix) == "[]" ? std::string_view() : trim(dev.prefix);
  int32_t ios = 0;
  OPNPRT(dev.unit, prefix, trim(dev.file), trim(dev.ext), "NEW", ios);
  if (ios != 0) {
    status = 120;
    return;
  }
  dev.open = 1;
  status = 0;
}

}  // namespace base
