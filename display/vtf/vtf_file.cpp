// The file of one VTF export: a new file written beside the old one and
// moved over it at the end, or an append that checks the file's end first
// and can put it back.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "display/vtf/vtf.h"
#include "platform/fortio/units.h"

namespace display {

// Carries one VTF export from opening to commit or abort, so that a failed export can be undone.
// vtfBegin either opens a temporary file beside the target or checks the end of the existing file,
// saves it in memory and cuts it off. vtfLine and vtfScratchLine then write through the units
// named in the writer's state. vtfCommit closes the units and moves a new file into place, while
// vtfAbort removes the temporary file or puts the saved end back. A single static record holds the
// open export, so there is one at a time.
VtfWriterState& vtfWriterState() {
  static VtfWriterState s;
  return s;
}

namespace {

namespace fio = platform::fortio;

// A new file uses the temporary name; an append uses the offset and the saved end.
struct Export {
  bool open = false;
  bool isNew = false;
  std::string path, temp;
  int64_t offset = 0;
  std::vector<char> tail;  // the old end of an appended file
};
Export& current() {
  static Export e;
  return e;
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// One line of the geometry list: identifiers separated by commas, each
// right-aligned in 5 columns; FIRST the identifier the line must start with.
// Every line but the file's last ends in a comma.
bool listLine(std::string_view line, int32_t first, bool lastLine, int32_t& last, int32_t& count) {
  // Walks through the line one identifier at a time, each having to be one more than the one
  // before. With FIRST 11, "   11,   12" as the last line gives LAST 12 and COUNT 2.
  count = 0;
  std::size_t i = 0;
  int32_t expect = first;
  while (i < line.size()) {
    std::size_t j = i;
    while (j < line.size() && line[j] == ' ') ++j;
    std::size_t k = j;
    while (k < line.size() && line[k] >= '0' && line[k] <= '9') ++k;
    // At most nine digits, so that the number fits 32 bits.
    if (k == j || k - j > 9) return false;
    const int32_t v = static_cast<int32_t>(std::strtol(std::string(line.substr(j, k - j)).c_str(), nullptr, 10));
    if (v != expect) return false;
    last = v, ++expect, ++count;
    if (k == line.size()) return lastLine;
    if (line[k] != ',') return false;
    i = k + 1;
    if (i == line.size()) return !lastLine;  // only the last identifier has no comma
  }
  return false;
}

// Accepts leading blanks and then digits up to the end of the line; a sign, a trailing blank or an
// empty line is refused.
bool integerLine(std::string_view line, int32_t& value) {
  std::size_t j = 0;
  while (j < line.size() && line[j] == ' ') ++j;
  std::size_t k = j;
  while (k < line.size() && line[k] >= '0' && line[k] <= '9') ++k;
  if (k == j || k != line.size() || k - j > 9) return false;
  value = static_cast<int32_t>(std::strtol(std::string(line.substr(j)).c_str(), nullptr, 10));
  return true;
}

}  // namespace

// Reads a piece from the end of the file, splits it into lines from the last one backwards, and
// takes a four times larger piece as long as the geometry block is not fully inside. VtfTail is
// filled only after all checks have passed.
int32_t vtfReadTail(const std::string& path, VtfTail& tail, std::string& message) {
  tail = VtfTail();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    message = "The file cannot be read.";
    return 1;
  }
  in.seekg(0, std::ios::end);
  const int64_t size = static_cast<int64_t>(in.tellg());
  auto refuse = [&](const char* why) {
    message = why;
    return 1;
  };
  if (size <= 0) return refuse("The file is empty.");
  int64_t chunk = std::min<int64_t>(size, 65536);
  for (;;) {
    std::string buf(static_cast<std::size_t>(chunk), '\0');
    // A read up to the end may leave state flags set, which would make the next seek fail.
    in.clear();
    in.seekg(size - chunk);
    in.read(buf.data(), chunk);
    if (in.gcount() != chunk) return refuse("The file cannot be read.");
    // Lines from the end: start offsets within buf.
    std::vector<std::pair<std::size_t, std::size_t>> lines;  // [begin, end) without "\n"
    std::size_t end = buf.size();
    // The newline that ends the file would otherwise count as an empty last line.
    if (end > 0 && buf[end - 1] == '\n') --end;
    const bool wholeFile = chunk == size;
    bool complete = false;
    for (;;) {
      std::size_t b = buf.rfind('\n', end == 0 ? std::string::npos : end - 1);
      if (end == 0) b = std::string::npos;
      if (b == std::string::npos) {
        // Text before the first newline of a piece may be the rest of a longer line; it counts as
        // a line only when the piece is the whole file.
        if (wholeFile) {
          lines.emplace_back(0, end);
          complete = true;
        }
        break;
      }
      lines.emplace_back(b + 1, end);
      end = b;
      // Bounds the backward search in a file of very many short lines.
      if (lines.size() > 200000) break;
      // Enough lines once the geometry block and the line before it are in.
      if (lines.size() >= 6) {
        std::string_view first(buf.data() + lines[0].first, lines[0].second - lines[0].first);
        const std::size_t comma = first.rfind(',');
        std::string_view lastId = comma == std::string_view::npos ? first : first.substr(comma + 1);
        int32_t n = 0;
        if (!integerLine(lastId, n) || n < 1) return refuse("The file does not end in a list of element blocks.");
        // The block's length follows from its last identifier N: one list line per ten identifiers
        // plus four lines above them. N = 23 gives 22 / 10 + 5 = 7 lines, and one more is needed
        // for the result identifier before the block.
        const std::size_t k = static_cast<std::size_t>((n - 1) / 10 + 5);
        if (lines.size() >= k + 1) {
          complete = true;
          break;
        }
      }
    }
    auto line = [&](std::size_t fromEnd) {  // 1 = last line
      const auto& p = lines[fromEnd - 1];
      std::string_view l(buf.data() + p.first, p.second - p.first);
      if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
      return l;
    };
    if (!complete || lines.size() < 6) {
      if (wholeFile || lines.size() > 200000) return refuse("The file does not end in a geometry block.");
      // The block reaches beyond this piece, so a larger one is read and split anew.
      chunk = std::min<int64_t>(size, chunk * 4);
      continue;
    }
    std::string_view last = line(1);
    const std::size_t comma = last.rfind(',');
    int32_t n = 0;
    if (!integerLine(comma == std::string_view::npos ? last : last.substr(comma + 1), n) || n < 1)
      return refuse("The file does not end in a list of element blocks.");
    const int32_t listLines = (n - 1) / 10 + 1;
    const std::size_t k = static_cast<std::size_t>(listLines + 4);
    if (lines.size() < k + 1) return refuse("The file does not end in a geometry block.");
    // The list lines, oldest first: 1..N, ten to a line.
    int32_t next = 1;
    // Counting from the end, the highest number is the oldest list line, so the identifiers are
    // checked in rising order from 1.
    for (int32_t l = listLines; l >= 1; --l) {
      int32_t lastOnLine = 0, count = 0;
      if (!listLine(line(static_cast<std::size_t>(l)), next, l == 1, lastOnLine, count))
        return refuse("The geometry block's list of element blocks does not parse.");
      // Only the last list line may be short: 12 blocks need 1 to 10 on the first line and 11 and
      // 12 on the second.
      if (l > 1 && count != 10) return refuse("The geometry block's list of element blocks does not parse.");
      next = lastOnLine + 1;
    }
    if (next != n + 1) return refuse("The geometry block's list of element blocks does not parse.");
    if (line(k) != "*GLVIEWGEOMETRY 1") return refuse("The file does not end in a geometry block.");
    if (line(k - 1).substr(0, 6) != "%NAME " || line(k - 2).substr(0, 13) != "%DESCRIPTION " ||
        line(k - 3) != "%ELEMENTS")
      return refuse("The file does not end in a geometry block.");
    int32_t results = 0;
    if (!integerLine(line(k + 1), results))
      return refuse("The line before the geometry block does not hold the last result block.");
    tail.elementBlocks = n;
    tail.resultBlocks = results;
    // The line starts are relative to the piece, which itself begins at SIZE - CHUNK. In a file of
    // 100000 bytes a line at 65000 in a piece of 65536 lies at 34464 + 65000 = 99464.
    tail.offset = size - chunk + static_cast<int64_t>(lines[k - 1].first);
    return 0;
  }
}

int32_t vtfBegin(const std::string& path, std::string& mode, VtfTail& tail, std::string& message) {
  VtfWriterState& s = vtfWriterState();
  Export& e = current();
  // An export still open is given up first, as its record is overwritten next and its saved end
  // would be lost.
  if (e.open) vtfAbort();
  e = Export();
  tail = VtfTail();
  message.clear();
  if (path.empty()) {
    message = "The file has no name.";
    return fio::kIosFileNameError;
  }
  // Any mode but "NEW" means append, yet a file that does not exist is started as a new one.
  const bool append = mode != "NEW" && exists(path);
  if (!append) {
    mode = "NEW";
    // Beside the file, so that the move over it stays on one file system.
    std::string temp = path + ".XXXXXX";
    // mkstemp writes the name it chose into the string, so from here on the variable holds the
    // real path.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
      // Saved at once, because building the message may change errno.
      const int why = errno;
      message = "The file cannot be created beside " + path + ": " + std::strerror(why) + ".";
      return why == ENOENT ? fio::kIosFileNotFound : fio::kIosAccessNotAllowed;
    }
    // mkstemp makes the file for its owner alone; the export gets the mode
    // that the umask gives, as the print and plot files do.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);
    fio::OpenOptions o;
    // The file already exists, since mkstemp has just created it.
    o.status = fio::OpenStatus::kReplace;
    const int st = fio::open_unit(s.unit, temp, o);
    if (st != 0) {
      ::unlink(temp.c_str());
      return st;
    }
    e.open = true, e.isNew = true, e.path = path, e.temp = temp;
    return 0;
  }
  mode = "APPEND";
  // A refusal returns before anything is cut, so the file stays untouched.
  if (const int32_t st = vtfReadTail(path, tail, message); st != 0) return st;
  // Keep the old end, then continue the file from the start of its geometry block.
  {
    std::ifstream in(path, std::ios::binary);
    in.seekg(0, std::ios::end);
    const int64_t size = static_cast<int64_t>(in.tellg());
    // The saved bytes run from the geometry block to the end of the file. They have to be in
    // memory before the truncation below, which removes them from disk.
    e.tail.resize(static_cast<std::size_t>(size - tail.offset));
    in.seekg(tail.offset);
    in.read(e.tail.data(), static_cast<std::streamsize>(e.tail.size()));
    if (!in) {
      message = "The file cannot be read.";
      return fio::kIosReadError;
    }
  }
  if (::truncate(path.c_str(), tail.offset) != 0) {
    message = "The file cannot be written.";
    return fio::kIosAccessNotAllowed;
  }
  fio::OpenOptions o;
  o.status = fio::OpenStatus::kOld;
  o.access = fio::Access::kAppend;
  const int st = fio::open_unit(s.unit, path, o);
  // Recorded before the status is looked at: vtfAbort restores the end only for an open export,
  // and the file has already been cut here.
  e.open = true, e.isNew = false, e.path = path, e.offset = tail.offset;
  if (st != 0) {
    vtfAbort();
    return st;
  }
  return 0;
}

int32_t vtfLine(std::string_view line) { return fio::write_record(vtfWriterState().unit, vtfTrim(line)); }

int32_t vtfScratchLine(std::string_view line) {
  return fio::write_record(vtfWriterState().scratchUnit, vtfTrim(line));
}

bool vtfExportOpen() { return current().open; }

int32_t vtfCommit() {
  VtfWriterState& s = vtfWriterState();
  Export& e = current();
  if (!e.open) return 0;
  // The close comes before any rename, so that a failure to finish the file is seen while the old
  // one is still in place.
  int32_t st = fio::close_unit(s.unit);
  if (s.scratchInUse) fio::close_unit(s.scratchUnit, fio::CloseStatus::kDelete);
  s.scratchInUse = false;
  if (st != 0) {
    e.open = true;  // the unit is closed; put the file back
    vtfAbort();
    return st;
  }
  if (e.isNew) {
    if (exists(e.path)) {
      const std::string bak = e.path + ".bak";
      // The old file is moved aside first, replacing an earlier ".bak". If that fails, the new
      // file is not moved, and the old one keeps its name.
      if (std::rename(e.path.c_str(), bak.c_str()) != 0) st = fio::kIosAccessNotAllowed;
    }
    if (st == 0 && std::rename(e.temp.c_str(), e.path.c_str()) != 0) st = fio::kIosAccessNotAllowed;
    if (st != 0) ::unlink(e.temp.c_str());
  }
  e = Export();
  return st;
}

// Can be called with no export open; it then only closes the units. For a new file the target has
// not been touched, so removing the temporary file is enough. For an append the file is cut back
// to the old offset, which drops what was written since, and the saved end is added again.
void vtfAbort() {
  VtfWriterState& s = vtfWriterState();
  Export& e = current();
  // Closed before the file is cut, so that output still held by the unit cannot land after the
  // restored end.
  fio::close_unit(s.unit);
  if (s.scratchInUse) fio::close_unit(s.scratchUnit, fio::CloseStatus::kDelete);
  s.scratchInUse = false;
  if (!e.open) return;
  if (e.isNew) {
    ::unlink(e.temp.c_str());
  } else if (::truncate(e.path.c_str(), e.offset) == 0) {
    // Append mode puts the saved bytes exactly at the cut.
    std::FILE* f = std::fopen(e.path.c_str(), "ab");
    if (f != nullptr) {
      std::fwrite(e.tail.data(), 1, e.tail.size(), f);
      std::fclose(f);
    }
  }
  e = Export();
}

}  // namespace display
