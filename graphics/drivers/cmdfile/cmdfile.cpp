// Device code 8: the picture-code command file.

#include "graphics/drivers/cmdfile/cmdfile.h"

#include <array>
#include <bit>
#include <cstddef>
#include <string>
#include <vector>

#include "graphics/drivers/frame/frame.h"
#include "graphics/kernel/device/device.h"
#include "platform/fortio/units.h"

namespace gdrivers {

namespace {

namespace fio = platform::fortio;

struct CommandFileState {
  std::array<int32_t, kCommandRecordWords> record{};
  int32_t fill = 1;            // last buffer word filled (1: only the mark)
  bool reduce = true;          // drop the z coordinate of group-5 points
  int32_t z_omitted = 1024;    // bit 10 of a group-5 operation word
  int32_t pending = 0;
  bool open = false;
  bool failed = false;         // a record write failed: nothing more is written
  std::string name;
};

CommandFileState& state() {
  static CommandFileState s;
  return s;
}

void initialise() {
  CommandFileState& s = state();
  s.record.fill(0);
  s.record[0] = kCommandRecordMark;
  s.fill = 1;
  s.reduce = true;
  s.z_omitted = 1024;
}

bool write_record() {
  std::array<std::byte, kCommandRecordWords * 4> bytes;
  for (std::size_t w = 0; w < state().record.size(); ++w) {
    const auto u = static_cast<uint32_t>(state().record[w]);
    for (std::size_t b = 0; b < 4; ++b) bytes[w * 4 + b] = static_cast<std::byte>((u >> (8 * b)) & 0xFF);
  }
  // Each record goes to the file as it is written, so that a failure shows
  // with the block that caused it.
  return fio::write_record(kCommandFileUnit, std::span<const std::byte>(bytes)) == 0 &&
         fio::flush_unit(kCommandFileUnit) == 0;
}

void say(std::string_view text) { fio::write_record(6, std::string(" ") + std::string(text)); }

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0' || text.back() == '\r')) text.pop_back();
  return text;
}

void open() {
  CommandFileState& s = state();
  open_result(3) = 9;
  if (option(3) == 1) s.reduce = false;
  std::array<int32_t, 1> none{};
  std::array<int32_t, 1> lengths{};
  std::array<std::string, 1> names{std::string(256, ' ')};
  gkernel::G1INST(none, 0, none, 0, lengths, names, 1);
  std::string name = lengths[0] > 0 ? trimmed(names[0].substr(0, static_cast<std::size_t>(lengths[0]))) : "";
  if (name.empty()) {
    say("Name of file where QELM-F commands are to be stored:");
    std::string answer;
    if (fio::read_record(5, answer) == 0) name = trimmed(answer);
  }
  s.pending = 0;
  s.failed = false;
  s.open = false;
  s.name = name;
  // The whole name is used; one the file layer cannot take is refused, never
  // cut to a shorter name that may be another file.
  if (static_cast<int32_t>(name.size()) > kCommandFileNameLimit) {
    say("File name too long for the command file");
    s.pending = kStatusFailed;
    return;
  }
  fio::OpenOptions o;
  o.status = fio::OpenStatus::kUnknown;
  o.form = fio::Form::kUnformatted;
  o.access = fio::Access::kSequential;
  if (name.empty() || fio::open_unit(kCommandFileUnit, name, o) != 0) {
    say("Error when opening file");
    s.pending = kStatusFailed;
    return;
  }
  s.open = true;
}

void store_block() {
  CommandFileState& s = state();
  gkernel::PictureCodeArea& a = gkernel::PICBLK();
  if (a.op() == 0) return;  // the presence probe: left as it is
  if (s.failed || !s.open) {
    if (s.failed) a.answer() = kReplyFailed;
    return;
  }
  int32_t n = block_length();
  int32_t op = a.op();
  if (s.reduce && n >= 2 && (op & 15) == 5 && (op & s.z_omitted) == 0) {
    n -= 1;
    op |= s.z_omitted;
  }
  const int32_t before = s.fill;
  for (int32_t k = 0; k < n; ++k) {
    s.fill += 1;
    s.record[static_cast<std::size_t>(s.fill - 1)] = k == 0 ? op : a.operand(k);
    if (s.fill == kCommandRecordWords) {
      s.fill = 1;
      if (!write_record()) {
        s.fill = before;
        s.failed = true;
        a.answer() = kReplyFailed;
        return;
      }
    }
  }
}

void release() {
  CommandFileState& s = state();
  if (!s.open) return;
  if (!s.failed) write_record();
  fio::close_unit(kCommandFileUnit);
  s.open = false;
}

void request() {
  switch (request_number()) {
    case 0:
      open();
      break;
    case 1: {
      static constexpr std::array<float, 6> reals = {1.0f, 1.0f, 1.0f, 1.0f, std::bit_cast<float>(0x3B0039B3),
                                                     0.001f};
      reply_capabilities({}, reals);
      break;
    }
    case 3:
      answer_status(state().pending);
      break;
    default:
      break;
  }
}

}  // namespace

void CFDRIV(int32_t control) {
  switch (control) {
    case gkernel::kControlInit:
      initialise();
      break;
    case gkernel::kControlBlock:
      store_block();
      break;
    case gkernel::kControlRequest:
      request();
      break;
    default:
      release();
      break;
  }
}

}  // namespace gdrivers
