// Reading single words of an MD file that is only read, without the buffer
// pool, which any thread may do at the same time, no buffer of the store
// being touched: copied from a read-only map of the file shared by every
// reader, or read with pread on the file's own descriptor past the bytes
// mapped or where the file cannot be mapped.
//
// A mapped file that shrinks under its readers (truncated by another
// program) turns a copy from its lost pages into SIGBUS. The copies are made
// under a guard: a SIGBUS inside a map while the thread copies from it
// returns from the copy, and the read goes to the descriptor, whose short
// read then fails it as it fails without a map. Any other SIGBUS goes on to
// the disposition that was in place before. A cut made while a copy is
// under way may still leave that one copy with the bytes of both sides of
// it, as a read racing a cut may with pread; a cut made before the copy
// never passes for data.
#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "festore/store/store_internal.h"

namespace festore {

struct FileMap {
  int64_t fd = -1;
  const std::byte* base = nullptr;
  int64_t bytes = 0;
};

namespace {

// The copy from a map this thread is making, for the SIGBUS handler: the
// map's bytes and where the copy returns to after a fault inside them.
struct GuardedCopy {
  const std::byte* from = nullptr;
  const std::byte* to = nullptr;
  sigjmp_buf* back = nullptr;
};
thread_local GuardedCopy t_copy;
struct sigaction g_before;

void on_sigbus(int sig, siginfo_t* info, void* context) {
  const GuardedCopy& c = t_copy;
  const auto* at = static_cast<const std::byte*>(info != nullptr ? info->si_addr : nullptr);
  if (c.back != nullptr && at >= c.from && at < c.to) siglongjmp(*c.back, 1);
  if ((g_before.sa_flags & SA_SIGINFO) != 0 && g_before.sa_sigaction != nullptr) {
    g_before.sa_sigaction(sig, info, context);
    return;
  }
  if (g_before.sa_handler != SIG_DFL && g_before.sa_handler != SIG_IGN && g_before.sa_handler != nullptr) {
    g_before.sa_handler(sig);
    return;
  }
  // The default action: the fault is not one of the guarded copies.
  ::signal(SIGBUS, SIG_DFL);
  ::raise(SIGBUS);
}

// The handler installed once, before the first map is made. SA_NODEFER
// leaves SIGBUS unblocked after the jump out of the handler, so that the
// guard needs no signal mask saved (a system call) on every copy.
bool guardInstalled() {
  static const bool installed = [] {
    struct sigaction sa{};
    sa.sa_sigaction = on_sigbus;
    sa.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&sa.sa_mask);
    return ::sigaction(SIGBUS, &sa, &g_before) == 0;
  }();
  return installed;
}

int64_t pageBytes() {
  static const int64_t bytes = [] {
    const long n = ::sysconf(_SC_PAGESIZE);
    return n > 0 ? static_cast<int64_t>(n) : int64_t{4096};
  }();
  return bytes;
}

// COPY (copies from MAP only) run, and the byte at PROBE read; false when
// the map faulted (the file shrank under it).
template <class Copy>
bool guarded(const FileMap& map, const std::byte* probe, const Copy& copy) {
  sigjmp_buf back;
  GuardedCopy& c = t_copy;
  if (sigsetjmp(back, 0) != 0) {
    c = GuardedCopy();
    // Where the handler ran with SIGBUS blocked after all (a runtime that
    // wraps the handlers), it is unblocked again for the next fault.
    sigset_t bus;
    sigemptyset(&bus);
    sigaddset(&bus, SIGBUS);
    pthread_sigmask(SIG_UNBLOCK, &bus, nullptr);
    return false;
  }
  c.from = map.base, c.to = map.base + map.bytes, c.back = &back;
  // The guard is in place for the handler before the copy begins, and
  // stays until it ends (the compiler keeps the stores around the copy).
  std::atomic_signal_fence(std::memory_order_seq_cst);
  copy();
  const volatile std::byte* touch = probe;
  (void)*touch;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  c = GuardedCopy();
  return true;
}

// BYTES from FROM, inside MAP, into TO, and the byte at PROBE read; false
// when the map faulted.
bool guardedCopy(const FileMap& map, const std::byte* from, std::size_t bytes, std::byte* to, const std::byte* probe) {
  return guarded(map, probe, [&] { std::memcpy(to, from, bytes); });
}

// The first byte of the page after the one that holds byte END - 1.
int64_t pageAfter(int64_t end) {
  const int64_t page = pageBytes();
  return ((end - 1) / page + 1) * page;
}

// The map of the file open on FD, made at the first view of it; a map
// without bytes where the file cannot be mapped (its readers use pread).
std::shared_ptr<const FileMap> mapOf(int64_t fd) {
  const auto unmap = [](const FileMap* m) {
    if (m->base != nullptr) ::munmap(const_cast<std::byte*>(m->base), static_cast<std::size_t>(m->bytes));
    delete m;
  };
  std::shared_ptr<FileMap> map(new FileMap, unmap);
  map->fd = fd;
  struct stat st{};
  if (!guardInstalled() || ::fstat(static_cast<int>(fd), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0)
    return map;
  void* at = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_SHARED, static_cast<int>(fd), 0);
  if (at == MAP_FAILED) return map;
  map->base = static_cast<const std::byte*>(at);
  map->bytes = st.st_size;
  return map;
}

bool readDescriptor(int64_t fd, std::byte* to, std::size_t bytes, off_t start) {
  std::size_t done = 0;
  while (done < bytes) {
    const ssize_t r = ::pread(static_cast<int>(fd), to + done, bytes - done, start + static_cast<off_t>(done));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    done += static_cast<std::size_t>(r);
  }
  return true;
}

}  // namespace

bool direct_view(int64_t ifile, DirectView& view) {
  view = DirectView();
  auto& a = bufferArea();
  auto& p = dhsParameters();
  if (p.IERR < 0 || ifile < 1 || ifile > p.NMDF || ifile > kMaxFiles) return false;
  FileFacts& facts = a.files[static_cast<std::size_t>(ifile)];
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
  if (view.words <= 0) return false;
  if (!facts.map || facts.map->fd != fd) facts.map = mapOf(fd);
  view.map = facts.map->base;
  view.mapped = facts.map->bytes;
  return true;
}

bool read_singles(const DirectView& view, int64_t ipt, int64_t nw, float* out) {
  if (view.fd < 0 || ipt < 1 || nw < 0 || ipt - 1 + nw > 2 * view.words) return false;
  std::byte* to = reinterpret_cast<std::byte*>(out);
  const int64_t bytes = nw * 4, start = (ipt - 1) * 4;
  if (view.map != nullptr && start + bytes <= view.mapped) {
    const FileMap map{view.fd, view.map, view.mapped};
    // A file cut inside a page reads as zeros from its new end to the end
    // of that page, and the pages after it fault. So that a copy never
    // takes such zeros for data, the first byte of the page after the
    // copy's last is read with it: when the file ends before the copy's
    // end, that page faults. A copy that ends in the last page mapped goes
    // to the descriptor.
    const int64_t next = bytes == 0 ? start : pageAfter(start + bytes);
    if (next < view.mapped &&
        guardedCopy(map, view.map + start, static_cast<std::size_t>(bytes), to, view.map + next))
      return true;
  }
  return readDescriptor(view.fd, to, static_cast<std::size_t>(bytes), static_cast<off_t>(start));
}

bool read_mapped_integers(int64_t ifile, const DirectView& view, std::span<const int64_t> ips, int64_t* out) {
  if (ips.empty()) return true;
  auto& a = bufferArea();
  auto& p = dhsParameters();
  if (p.IERR < 0 || ifile < 1 || ifile > p.NMDF || ifile > kMaxFiles) return false;
  if (view.map == nullptr || view.fd < 0 || view.words <= 0) return false;
  // MARI02's two forms: integers of one single each (taken as MARS02 takes
  // them) or of IPR whole words, the first carrying the value, read within
  // the file's limit.
  const int64_t form = a.desc(ifile, 13);
  const bool half = form / 1000 == 1 && p.NSPI != 1;
  const int64_t ipr = form % 1000, limit = a.desc(ifile, 15) < 0 ? -a.desc(ifile, 15) : a.desc(ifile, 15);
  if (p.NSPI != 2 || a.desc(ifile, 14) <= 0 || limit == 0 || (!half && ipr <= 0)) return false;
  int64_t end = 0;
  for (const int64_t ip : ips) {
    if (ip < 1) return false;
    if (half) {
      if (ip > 2 * view.words) return false;
      end = std::max(end, ip * 4);
    } else {
      if (ip > view.words || ipr * ip > std::min(view.words, limit)) return false;
      end = std::max(end, (ipr * (ip - 1) + 1) * 8);
    }
  }
  // As in read_singles: every copy ends before the last page mapped, whose
  // following page is read with them.
  const int64_t next = pageAfter(end);
  if (next >= view.mapped) return false;
  const FileMap map{view.fd, view.map, view.mapped};
  return guarded(map, view.map + next, [&] {
    if (half) {
      for (std::size_t k = 0; k < ips.size(); ++k) {
        int32_t v = 0;
        std::memcpy(&v, view.map + (ips[k] - 1) * 4, 4);
        out[k] = v;
      }
    } else {
      for (std::size_t k = 0; k < ips.size(); ++k) std::memcpy(&out[k], view.map + ipr * (ips[k] - 1) * 8, 8);
    }
  });
}

}  // namespace festore
