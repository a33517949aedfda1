// Numbers into the fixed-width fields of the message buffer, through the
// edit-descriptor engine.

#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "base/msg/message_internal.h"
#include "platform/fortio/format.h"

namespace base::msg_detail {
namespace {

using platform::fortio::Format;
using platform::fortio::FormattedWriter;

// Writes one value with `format` into exactly `width` characters of `out`.
template <class V>
bool write_field(const Format& format, V value, int32_t width, char* out) {
  std::string record;
  int records = 0;
  FormattedWriter w(
      format,
      [&](std::string_view r) {
        ++records;
        record.assign(r);
        return 0;
      },
      static_cast<std::size_t>(width));
  w.put(value);
  if (w.finish() != 0 || records != 1 || record.size() > static_cast<std::size_t>(width)) {
    return false;
  }
  // Right-adjusted descriptors fill the whole field; pad in case.
  std::memset(out, ' ', static_cast<std::size_t>(width));
  std::memcpy(out + (width - static_cast<int32_t>(record.size())), record.data(), record.size());
  return true;
}

// Integer formats are parsed once per width: they serve every integer put.
const Format* integer_format(int32_t width) {
  static std::array<std::optional<Format>, 100> formats;
  if (width < 1 || width >= static_cast<int32_t>(formats.size())) return nullptr;
  std::optional<Format>& f = formats[static_cast<std::size_t>(width)];
  if (!f) {
    Format parsed;
    if (Format::parse("(I" + std::to_string(width) + ")", parsed) != 0) return nullptr;
    f = std::move(parsed);
  }
  return &*f;
}

}  // namespace

bool format_integer(int32_t ival, int32_t width, char* out) {
  const Format* f = integer_format(width);
  return f != nullptr && write_field(*f, ival, width, out);
}

bool format_real(double value, bool single, char kind, int32_t width, int32_t dec, char* out) {
  if (width < 1 || width >= 100 || dec < 0 || dec >= 100) return false;
  std::string text;
  switch (kind) {
    case 'E': text = "(1PE"; break;
    case 'F': text = "(F"; break;
    case 'G': text = "(G"; break;
    default: return false;
  }
  text += std::to_string(width) + "." + std::to_string(dec) + ")";
  Format f;
  if (Format::parse(text, f) != 0) return false;
  return single ? write_field(f, static_cast<float>(value), width, out)
                : write_field(f, value, width, out);
}

}  // namespace base::msg_detail
