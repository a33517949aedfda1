// Reading single words of an MD file that is only read, without the buffer
// pool: with pread on the file's own descriptor, which any thread may do at
// the same time, no buffer of the store being touched.
#include <unistd.h>

#include <cerrno>

#include "festore/store/store_internal.h"

namespace festore {

bool direct_view(int64_t ifile, DirectView& view) {
  view = DirectView();
  auto& a = bufferArea();
  auto& p = dhsParameters();
  if (p.IERR < 0 || ifile < 1 || ifile > p.NMDF || ifile > kMaxFiles) return false;
  const FileFacts& facts = a.files[static_cast<std::size_t>(ifile)];
  // Only a file this run has not written, in this byte order, in one
  // piece, of two singles to a word, read through sectors without a
  // transfer hook or a trace: its words on disk are what the pool would
  // give.
  if (facts.changed || facts.created) return false;
  if (a.swap_setting[static_cast<std::size_t>(ifile)] == 2 || a.transfer != nullptr) return false;
  if (p.IPSWMD() > 0 || p.IPSWMD() < -2) return false;
  if (p.NSPI != 2 || a.desc(ifile, 14) <= 0 || a.desc(ifile, 15) == 0 || a.desc(ifile, 9) > 0) return false;
  const int64_t head = md_head(ifile);
  const int64_t unit = a.at(head - 3);
  if (unit <= 0 || static_cast<std::size_t>(unit + 6) >= a.w.size()) return false;
  const int64_t physical = a.at(unit), fd = a.at(unit + 6);
  if (physical < 0 || fd < 0) return false;
  view.fd = fd;
  view.words = std::min(physical, a.desc(ifile, 19));
  return view.words > 0;
}

bool read_singles(const DirectView& view, int64_t ipt, int64_t nw, float* out) {
  if (view.fd < 0 || ipt < 1 || nw < 0 || ipt - 1 + nw > 2 * view.words) return false;
  std::byte* to = reinterpret_cast<std::byte*>(out);
  const std::size_t bytes = static_cast<std::size_t>(nw) * 4;
  const off_t start = static_cast<off_t>((ipt - 1) * 4);
  std::size_t done = 0;
  while (done < bytes) {
    const ssize_t r = ::pread(static_cast<int>(view.fd), to + done, bytes - done, start + static_cast<off_t>(done));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    done += static_cast<std::size_t>(r);
  }
  return true;
}

}  // namespace festore
