// What drivers call back while they are opened: output files by name, the
// identification texts of file headers and the installation parameters.

#include <algorithm>
#include <filesystem>
#include <vector>

#include "base/msg/message.h"
#include "base/util/util.h"
#include "graphics/kernel/core/core.h"
#include "graphics/kernel/core/state.h"
#include "graphics/kernel/device/device.h"

namespace gkernel {

using namespace detail;

namespace {

// Longest file name that the descriptor layer opens.
constexpr std::size_t kFileNameLimit = 79;

// Strips blanks only, so tabs and other white space stay. A text of nothing but blanks gives an
// empty view, which NITTTY treats as no name.
std::string_view trim_right(std::string_view s) {
  const auto end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

}  // namespace

// Codes 3 and 8 open nothing: they keep the name in the installation parameters, where G1INST
// finds it, and give 99. Other codes open a file and give the result of FDOPEN, or -1 when the
// name is empty or too long.
int32_t NITTTY(int32_t code, std::string_view name) {
  if (!G1ENTR(routine::NITTTY)) return -1;
  const std::string_view trimmed = trim_right(name);
  if (code == 8 || code == 3) {
    InstallParams& p = installParams();
    // Cut to 40 characters. A blank name is kept with length 0, for which G1INST leaves the
    // caller's string alone.
    const std::size_t len = std::min<std::size_t>(trimmed.size(), 40);
    p.names[0] = std::string(trimmed.substr(0, len));
    p.lengths[0] = static_cast<int32_t>(len);
    return 99;
  }
  if (trimmed.size() > kFileNameLimit) {
    base::MSGPUT("The plot file name is too long (at most 79 characters):");
    base::MSGPUT(trimmed);
    base::MSGUSE(2);
    return -1;
  }
  if (trimmed.empty()) return -1;
  std::error_code ec;
  const std::string file(trimmed);
  // With ec the test does not throw; a path that cannot be examined counts as no file and is not
  // renamed.
  if (std::filesystem::is_regular_file(file, ec)) {
    int32_t istat = 0;
    base::RENFIL(file, file + ".bak", istat);
  }
  std::vector<int32_t> chars(file.begin(), file.end());
  // Where char is signed, a byte such as 0xE9 arrives as -23; the mask turns it back into 233.
  for (int32_t& c : chars) c &= 0xff;
  return base::FDOPEN(chars, static_cast<int32_t>(chars.size()));
}

// The text has at least 24 characters on return and length is at least 1: what DATIME gives, else
// the creator name for code 1, else a single '?'.
void G1IDTX(int32_t code, std::string& text, int32_t& length) {
  if (text.size() < 24) text.resize(24, ' ');
  length = 0;
  std::array<int32_t, 40> chars{};
  int32_t n = 0;
  base::DATIME(code, chars, n);
  if (n > 0) {
    n = std::min<int32_t>(n, static_cast<int32_t>(text.size()));
    for (int32_t i = 0; i < n; ++i) text[static_cast<std::size_t>(i)] = static_cast<char>(chars[static_cast<std::size_t>(i)]);
    length = n;
  }
  if (code == 1 && length == 0) {
    constexpr std::string_view kCreator = "ORVEL(QELM-F)";
    text.replace(0, kCreator.size(), kCreator);
    length = static_cast<int32_t>(kCreator.size());
  }
  if (length < 1) {
    text[0] = '?';
    length = 1;
  }
}

// Each count is cut to the table size and to the caller's span, and a negative count to 0: count1
// = 50 with a span of 8 copies 8 values.
void G1INST(std::span<int32_t> ints1, int32_t count1, std::span<int32_t> ints2, int32_t count2,
            std::span<int32_t> lengths, std::span<std::string> names, int32_t count3) {
  const InstallParams& p = installParams();
  const auto n1 = std::min<std::size_t>({static_cast<std::size_t>(std::max(count1, 0)), 20, ints1.size()});
  std::copy_n(p.table1.begin(), n1, ints1.begin());
  const auto n2 = std::min<std::size_t>({static_cast<std::size_t>(std::max(count2, 0)), 20, ints2.size()});
  std::copy_n(p.table2.begin(), n2, ints2.begin());
  const auto n3 = std::min<std::size_t>({static_cast<std::size_t>(std::max(count3, 0)), 10, lengths.size(), names.size()});
  for (std::size_t i = 0; i < n3; ++i) {
    const int32_t len = p.lengths[i];
    lengths[i] = len;
    if (len <= 0) continue;
    std::string& element = names[i];
    // The caller's string is not extended. A stored length of 30 with an element of 16 characters
    // reports 30 and copies 16.
    const auto copy = std::min<std::size_t>(static_cast<std::size_t>(len), element.size());
    element.replace(0, copy, p.names[i].substr(0, copy));
  }
}

}  // namespace gkernel
