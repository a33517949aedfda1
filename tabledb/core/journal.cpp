// The rollback journal of a DATABASE file: what makes a saved state survive
// a crash at any moment, with the file's own format unchanged.
//
// The saved state of a directory is what the file holds after its last
// completed save (or after its creation or opening, when it was not saved
// since). Between saves the page cache writes evicted dirty pages in place,
// and a save overwrites pages and control-area records of the previous save
// one after the other; a process killed then would leave a file that mixes
// two states. So, before any record that belongs to a directory's saved
// state is overwritten for the first time, its saved image is appended to a
// journal beside the file and the journal is flushed to the disc (fsync);
// only then is the record written. Records reserved after the save (past
// the last record in use at that save) belong to no saved state and are
// written without an image. The header area (times opened and closed, the
// directory entries, the last record in use) and the opening time of a
// directory (control-area words 26..30) are written in place without an
// image: a save writes the same entry again, the last record in use only
// grows and the recount on opening restores it, the opening time belongs to
// no saved content, and a torn write of a record whose other bytes are
// unchanged changes nothing else.
//
// The journal is named after the file with the suffix kJournalSuffix. Its
// layout, in the machine's 32-bit little-endian words:
//   header, 512 bytes: "KDRBJNL1", version 1, page bytes 16384, a 64-bit
//     salt drawn when the journal is begun, the file's header words 0..27
//     as they stood then; at bytes 136..159 the count: a 64-bit tag
//     (kCountTag), the number of entries made whole on the disc before any
//     record that they keep was overwritten, and the journal's length after
//     them; zeros, and at bytes 504..511 a 64-bit checksum of bytes 0..503;
//   entries, one after the other: kind (1 a saved image, 2 a directory's
//     commit), directory number, record number, 0, the salt, a 64-bit
//     checksum of these 24 bytes and of the image (so of the image and of
//     its place), then for kind 1 the 16,384 bytes of the record as saved.
// Before the first record that new images keep is overwritten, the images
// are flushed, then the header is written with the count that includes
// them and flushed in its turn. So every entry inside the count was whole on
// the disc before the file changed, and the entries past it (the tail) were
// never followed by an overwrite. On opening, a journal whose header fails
// its checksum, whose count reaches past the journal's end, or one of whose
// counted entries fails its checksum, carries another salt or another kind
// is damaged: the file may not be its last save and cannot be made it, so
// the opening is refused (kErrJournalDamaged) with the file and the journal
// left exactly as found, never rolled back in part. The tail may be torn (a
// kill while it was being written): it is ignored. A count of nothing means
// that no record was changed after the journal was begun (kErrJournalTorn).
// A power cut may tear the header's own rewrite: a header that fails its
// checksum but whose checksum is that of the same header counting some of
// the entries that check is such a rewrite, and every entry that checks is
// played (judge_torn_header). A journal shorter than its header that begins
// as one is its first header cut short, before any flush: nothing to play.
// The reading is bounded by the journal's own size: a count past it is
// refused before anything is read.
//
// A journal of the earlier layout (no count tag: zeros at bytes 136..159)
// is read as its writer meant it: every entry up to the journal's end must
// check, but for a last entry cut short, the tail of a kill while it was
// appended (its flush, and so its overwrite, never came); a damaged entry
// before that is refused as above. The count leaves the header at version
// 1: an earlier reader, which knows no count, reads a journal of this
// layout as one of its own.
//
// A journal whose header names another file (header words 0..4 and 10..26
// differ from the file's: another file, or another use of it) is foreign: it
// is set aside under the journal's name with ".bak" and not applied.
//
// A save writes its runs, control area, directory entry and header, flushes
// the file, and then commits: the journal is emptied (truncated to nothing
// and flushed) when no other directory of the file has images in it, else a
// commit entry of the directory is appended, flushed and counted. Rolling
// back, on opening after an unclosed use and on closing without saving,
// writes back every counted image that no later counted commit entry of its
// directory follows, the earliest image of a record last, and flushes the
// file; then the unclosed-use report and the recount follow as before. A
// file that is closed is flushed and its journal removed. A file that cannot
// be written (read-only) is never written: a journal that needs a rollback
// refuses the opening (kErrNeedsRollback), a damaged one refuses it as for
// any file, any other journal is left alone.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/util/util.h"
#include "platform/fortio/units.h"
#include "platform/sys/sync.h"
#include "tabledb/core/ds_state.h"

namespace tabledb::detail {

namespace {

constexpr char kMagic[8] = {'K', 'D', 'R', 'B', 'J', 'N', 'L', '1'};
constexpr int64_t kHeaderBytes = 512;
constexpr int64_t kPageBytes = 4096 * 4;
constexpr int64_t kEntryHead = 32;
constexpr int64_t kImageEntry = kEntryHead + kPageBytes;
// Marks a header that keeps the count of whole entries ("KDRBCNT1").
constexpr uint64_t kCountTag = 0x31544e4342524b44ull;
constexpr uint32_t kImage = 1, kCommit = 2;
constexpr const char* kSyncSite = "tabledb.database";
constexpr const char* kJournalSite = "tabledb.journal";

uint64_t checksum(const void* data, size_t n, uint64_t h = kChecksumSeed) {
  const auto* p = static_cast<const unsigned char*>(data);
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 0x100000001b3ull;
    h ^= h >> 29;
  }
  for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  return h ^ (h >> 32);
}

}  // namespace

uint64_t journal_checksum(const void* data, size_t n, uint64_t h) { return checksum(data, n, h); }

namespace {

struct EntryHead {
  uint32_t kind = 0;
  int32_t iddir = 0, record = 0;
  uint32_t zero = 0;
  uint64_t salt = 0, sum = 0;
};
static_assert(sizeof(EntryHead) == kEntryHead);

uint64_t entry_sum(const EntryHead& e, const int32_t* image) {
  uint64_t h = checksum(&e, 24);
  return image == nullptr ? h : checksum(image, kPageBytes, h);
}

struct Header {
  char magic[8];
  uint32_t version, page_bytes;
  uint64_t salt;
  int32_t ident[28];
  uint64_t count_tag;      // kCountTag; 0 in a journal of the earlier layout
  uint64_t whole_entries;  // entries made whole before an overwrite
  uint64_t whole_bytes;    // the journal's length after them
  char pad[kHeaderBytes - 8 - 8 - 8 - 112 - 24 - 8];
  uint64_t sum;
};
static_assert(sizeof(Header) == kHeaderBytes);
static_assert(offsetof(Header, count_tag) == 136 && offsetof(Header, sum) == kHeaderBytes - 8);

// The header words that stay the same while one use of the file lasts.
bool same_file(const int32_t* a, const std::array<int32_t, 28>& b) {
  for (int k = 0; k <= 26; ++k)
    if ((k <= 4 || k >= 10) && a[k] != b[k]) return false;
  return true;
}

bool read_all(int fd, void* buf, int64_t n, int64_t at) {
  auto* p = static_cast<char*>(buf);
  while (n > 0) {
    const ssize_t got = ::pread(fd, p, static_cast<size_t>(n), at);
    if (got <= 0) {
      if (got < 0 && errno == EINTR) continue;
      return false;
    }
    p += got;
    n -= got;
    at += got;
  }
  return true;
}

int write_all(int fd, const void* buf, int64_t n, int64_t at) {
  const int fault = platform::sys::write_fault_due();
  if (fault == platform::sys::kWriteCut) {
    const iovec piece{const_cast<void*>(buf), static_cast<size_t>(n)};
    platform::sys::cut_write(fd, &piece, 1, at);
  }
  if (fault != 0) return fault;
  const auto* p = static_cast<const char*>(buf);
  while (n > 0) {
    const ssize_t put = ::pwrite(fd, p, static_cast<size_t>(n), at);
    if (put < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += put;
    n -= put;
    at += put;
  }
  return 0;
}

FileJournal* journal_of(int32_t dbuni) {
  for (FileJournal& j : dsBlock().journals)
    if (j.unit == dbuni) return &j;
  return nullptr;
}

JournalDir* dir_of(FileJournal& j, int32_t iddir) {
  for (JournalDir& d : j.dirs)
    if (d.iddir == iddir) return &d;
  return nullptr;
}

int32_t journal_failure(const FileJournal& j, int err) {
  ds_error(kErrJournalWrite, "DSJRNL", {err}, j.db);
  return kErrJournalWrite;
}

// One parsed entry of a journal read back.
struct Parsed {
  uint32_t kind;
  int32_t iddir, record;
  int64_t at;  // offset of the image
};

// The entries from the header up to END, each read and checked in turn.
// STOP is where the reading stopped: END when every entry checked, else
// the offset of the first entry that did not (SHORT: it does not fit before
// END, whatever it holds).
struct Entries {
  std::vector<Parsed> list;
  int64_t stop = kHeaderBytes;
  bool short_entry = false;
};
Entries read_entries(int fd, uint64_t salt, int64_t end) {
  Entries out;
  std::vector<int32_t> image(4096);
  int64_t& at = out.stop;
  while (at < end) {
    EntryHead e;
    if (at + kEntryHead > end) {
      out.short_entry = true;
      break;
    }
    if (!read_all(fd, &e, kEntryHead, at)) break;
    if (e.kind == kImage && at + kImageEntry > end) {
      out.short_entry = true;
      break;
    }
    if (e.salt != salt || e.zero != 0 || e.iddir < 1) break;
    if (e.kind == kImage) {
      if (!read_all(fd, image.data(), kPageBytes, at + kEntryHead)) break;
      if (e.sum != entry_sum(e, image.data()) || e.record < 1) break;
      out.list.push_back({e.kind, e.iddir, e.record, at + kEntryHead});
      at += kImageEntry;
    } else if (e.kind == kCommit) {
      if (e.sum != entry_sum(e, nullptr) || e.record != 0) break;
      out.list.push_back({e.kind, e.iddir, 0, 0});
      at += kEntryHead;
    } else {
      break;
    }
  }
  return out;
}

// A journal read back: the entries that count, or where it is damaged.
struct Judged {
  bool damaged = false;
  int64_t damaged_at = 0;  // the offset of the damage
  bool counted = false;    // a header with a count
  int64_t whole = 0;       // entries counted whole (the count)
  int64_t tail = 0;        // bytes past the entries played (ignored)
  std::vector<Parsed> entries;
};

// Judges the entries of a journal whose header checks. With a count, the
// counted entries must all check and end where the count says (a count
// past the journal's end is damage found without reading an entry); what
// follows them is the tail and not read. Without one (the earlier layout),
// every entry must check up to the journal's end, but for a last one cut
// short.
Judged judge_entries(int fd, const Header& h, int64_t size) {
  Judged j;
  if (h.count_tag == kCountTag) {
    j.counted = true;
    const uint64_t bytes = h.whole_bytes, n = h.whole_entries;
    // Each entry takes at least kEntryHead bytes, at most kImageEntry.
    if (bytes < static_cast<uint64_t>(kHeaderBytes) || bytes > static_cast<uint64_t>(size) ||
        n > (bytes - kHeaderBytes) / kEntryHead || n * static_cast<uint64_t>(kImageEntry) < bytes - kHeaderBytes) {
      j.damaged = true;
      j.damaged_at = bytes > static_cast<uint64_t>(size) ? size : 0;
      return j;
    }
    Entries e = read_entries(fd, h.salt, static_cast<int64_t>(bytes));
    if (e.stop != static_cast<int64_t>(bytes) || e.list.size() != n) {
      j.damaged = true;
      j.damaged_at = e.stop != static_cast<int64_t>(bytes) ? e.stop : 0;  // else the count itself
      return j;
    }
    j.whole = static_cast<int64_t>(n);
    j.tail = size - static_cast<int64_t>(bytes);
    j.entries = std::move(e.list);
    return j;
  }
  if (h.count_tag != 0 || h.whole_entries != 0 || h.whole_bytes != 0) {
    j.damaged = true;  // neither layout
    return j;
  }
  Entries e = read_entries(fd, h.salt, size);
  if (e.stop != size && !e.short_entry) {
    j.damaged = true;
    j.damaged_at = e.stop;
    return j;
  }
  j.whole = static_cast<int64_t>(e.list.size());
  j.tail = size - e.stop;
  j.entries = std::move(e.list);
  return j;
}

// Judges a journal whose header does not check, as a kill or a power cut
// in the middle of its rewrite with a new count leaves it: each of its
// bytes is then that of the rewrite or of the header before it, and the two
// differ only in the count and the checksum. Every entry counted by either
// was whole on the disc before the rewrite began (the rewrite follows their
// flush), and no record was overwritten after the rewrite's entries were
// appended. So the header is taken as torn when its other words name the
// file and its checksum is that of the header counting some number of the
// entries that check in turn from its end (the count before the rewrite, or
// the rewrite's own): then every entry that checks counts, since writing
// back an image whose record was not overwritten yet changes nothing. Any
// other header that does not check is damaged.
Judged judge_torn_header(int fd, const Header& h, int64_t size, const std::array<int32_t, 28>& hd) {
  Judged j;
  j.damaged = true;
  if (std::memcmp(h.magic, kMagic, 8) != 0 || h.version != 1 || h.page_bytes != kPageBytes ||
      h.count_tag != kCountTag || !same_file(h.ident, hd))
    return j;
  Entries e = read_entries(fd, h.salt, size);
  Header c = h;
  int64_t bytes = kHeaderBytes;
  for (size_t i = 0; i <= e.list.size(); ++i) {
    c.whole_entries = i;
    c.whole_bytes = static_cast<uint64_t>(bytes);
    if (checksum(&c, kHeaderBytes - 8) == h.sum) {
      j.damaged = false;
      break;
    }
    if (i < e.list.size()) bytes += e.list[i].kind == kImage ? kImageEntry : kEntryHead;
  }
  if (j.damaged) return j;
  j.counted = true;
  j.whole = static_cast<int64_t>(e.list.size());
  j.tail = size - e.stop;
  j.entries = std::move(e.list);
  return j;
}

// Whether the SIZE bytes of a journal shorter than its header are the
// start of a header of this layout, as the first write of a header cut
// short leaves them.
bool header_begun(int fd, int64_t size) {
  Header h{};
  if (!read_all(fd, &h, size, 0)) return false;
  Header want{};
  std::memcpy(want.magic, kMagic, 8);
  want.version = 1;
  want.page_bytes = kPageBytes;
  return std::memcmp(&h, &want, static_cast<size_t>(std::min<int64_t>(size, 16))) == 0;
}

// The images to write back: those that no later commit of their directory
// follows, latest first (so that the earliest image of a record is written
// last). DIRS, when not empty, limits them to one directory.
std::vector<Parsed> images_to_restore(const std::vector<Parsed>& entries, int32_t only_dir) {
  std::vector<int32_t> committed;
  std::vector<Parsed> out;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->kind == kCommit) {
      committed.push_back(it->iddir);
      continue;
    }
    if (only_dir != 0 && it->iddir != only_dir) continue;
    if (std::find(committed.begin(), committed.end(), it->iddir) == committed.end()) out.push_back(*it);
  }
  return out;
}

// Writes the images back to the file on DBUNI and flushes it.
int32_t restore(int32_t dbuni, const std::string& db, int fd, const std::vector<Parsed>& images) {
  std::vector<int32_t> image(4096);
  for (const Parsed& p : images) {
    if (!read_all(fd, image.data(), kPageBytes, p.at)) {
      ds_error(-13, "DSJRNL", {-1, dbuni}, db);
      return -13;
    }
    int32_t st = 0;
    base::DIRRWR("W", dbuni, p.record, std::span<int32_t>(image), 4096, st);
    if (st != 0) {
      ds_error(-14, "DSJRNL", {st, dbuni}, db);
      return -14;
    }
  }
  return sync_database(dbuni);
}

void drop_images(JournalDir& d) {
  d.kept.clear();
  d.kept_list.clear();
  d.kept_at.clear();
}

// Appends an entry, head and image in one write; the image is read from
// the file on DBUNI.
int append(FileJournal& j, uint32_t kind, int32_t iddir, int32_t record, const int32_t* image) {
  EntryHead e;
  e.kind = kind;
  e.iddir = iddir;
  e.record = record;
  e.salt = j.salt;
  e.sum = entry_sum(e, image);
  thread_local std::vector<char> entry(kImageEntry);
  std::memcpy(entry.data(), &e, kEntryHead);
  if (image != nullptr) std::memcpy(entry.data() + kEntryHead, image, kPageBytes);
  const int64_t n = image != nullptr ? kImageEntry : kEntryHead;
  const int err = write_all(j.fd, entry.data(), n, j.end);
  if (err == 0) {
    j.end += n;
    ++j.entries;
  }
  return err;
}

// The journal's header, counting the first WHOLE entries (BYTES long with
// the header) as made whole.
Header make_header(const FileJournal& j, int64_t whole, int64_t bytes) {
  Header h{};
  std::memcpy(h.magic, kMagic, 8);
  h.version = 1;
  h.page_bytes = kPageBytes;
  h.salt = j.salt;
  std::copy(j.ident.begin(), j.ident.end(), h.ident);
  h.count_tag = kCountTag;
  h.whole_entries = static_cast<uint64_t>(whole);
  h.whole_bytes = static_cast<uint64_t>(bytes);
  h.sum = checksum(&h, kHeaderBytes - 8);
  return h;
}

// Opens the journal file (creating it) and writes its header, which counts
// no entry yet.
int begin_journal(FileJournal& j, int32_t dbuni) {
  if (j.fd < 0) return EBADF;  // made when the file was opened
  int32_t st = 0;
  read_header(dbuni, j.ident, st);
  if (st != 0) return EIO;
  std::random_device rd;
  j.salt = (static_cast<uint64_t>(rd()) << 32) ^ rd() ^ static_cast<uint64_t>(::getpid());
  const Header h = make_header(j, 0, kHeaderBytes);
  if (::ftruncate(j.fd, 0) != 0) return errno;
  const int err = write_all(j.fd, &h, kHeaderBytes, 0);
  if (err == 0) {
    j.end = kHeaderBytes;
    j.entries = 0;
  }
  return err;
}

// Makes every entry appended so far count, short of the last flush: they
// are flushed, then the header that counts them is written.
int count_entries(FileJournal& j) {
  const int err = platform::sys::sync_fd(j.fd, kJournalSite);
  if (err != 0) return err;
  platform::sys::crash_point("tabledb.journal.count");
  const Header h = make_header(j, j.entries, j.end);
  return write_all(j.fd, &h, kHeaderBytes, 0);
}

// Makes every entry appended so far count: they are flushed, then the
// header that counts them is written and flushed. Only then may a record
// whose image they keep be overwritten.
int make_whole(FileJournal& j) {
  const int err = count_entries(j);
  return err != 0 ? err : platform::sys::sync_fd(j.fd, kJournalSite);
}

// The commit (the journal emptied, or a commit entry counted) is made:
// every later reading of the journal in this session finds nothing to roll
// back, so the session goes on from the save. A flush of it that fails does
// not undo it, but the disc may not hold it: a power cut may yet bring back
// the journal, which returns the file to the save before. So the save is
// not confirmed, and the caller reports it as failed.
void commit_flushed(FileJournal& j) {
  const int err = platform::sys::sync_fd(j.fd, kJournalSite);
  if (err != 0) {
    ds_error(kErrCommitUnflushed, "DSJRNL", {err}, j.db);
    dsBlock().save_unconfirmed = true;
  }
}

// Empties the journal: nothing in it is needed any more.
int empty_journal(FileJournal& j) {
  if (j.fd < 0 || j.end == 0) return 0;
  platform::sys::crash_point("tabledb.commit");
  if (::ftruncate(j.fd, 0) != 0) return errno;
  j.end = 0;
  j.entries = 0;
  commit_flushed(j);
  return 0;
}

}  // namespace

int32_t sync_database(int32_t dbuni) {
  int err = platform::fortio::flush_unit(dbuni);
  const std::string db = file_name_of(dbuni);
  if (err != 0) {
    ds_error(-14, "DSSYNC", {err, dbuni}, db);
    return -14;
  }
  platform::fortio::UnitInquiry info;
  platform::fortio::inquire_unit(dbuni, info);
  err = platform::sys::sync_path(info.name.empty() ? db : info.name, kSyncSite);
  if (err != 0) {
    ds_error(kErrSync, "DSSYNC", {err}, db);
    return kErrSync;
  }
  return 0;
}

int32_t journal_recover(int32_t dbuni, const std::string& db, const std::array<int32_t, 28>& hd,
                        bool& rolled_back, bool& kept, bool read_only, bool& closing_uncounted) {
  rolled_back = false;
  kept = false;
  closing_uncounted = false;
  const std::string path = db + std::string(kJournalSuffix);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  kept = true;
  struct stat st {};
  const int64_t size = ::fstat(fd, &st) == 0 ? st.st_size : 0;
  Header h{};
  const bool whole = size >= kHeaderBytes && read_all(fd, &h, kHeaderBytes, 0) &&
                     std::memcmp(h.magic, kMagic, 8) == 0 && h.version == 1 && h.page_bytes == kPageBytes &&
                     h.sum == checksum(&h, kHeaderBytes - 8);
  int32_t status = 0;
  auto remove_journal = [&]() {
    if (read_only) return;
    std::error_code ec;
    std::filesystem::remove(path, ec);
    platform::sys::sync_folder_of(path, kJournalSite);
  };
  // The file may not be its last save and nothing here can make it so: the
  // opening is refused, the file and the journal left as they are.
  auto refuse = [&](int64_t at) {
    ds_error(kErrJournalDamaged, "DSDBFO", {static_cast<int32_t>(std::min<int64_t>(at, JMXINT))}, path);
    status = kErrJournalDamaged;
    kept = false;
  };
  if (size == 0) {
    remove_journal();
  } else if (size < kHeaderBytes && header_begun(fd, size)) {
    // The first write of its header never completed: it was followed by no
    // flush, so by no overwrite.
    ds_error(kErrJournalTorn, "DSDBFO", {}, db);
    remove_journal();
  } else if (whole && !same_file(h.ident, hd)) {
    ds_error(kErrJournalForeign, "DSDBFO", {}, db);
    kept = false;
    if (!read_only) move_aside(path, path + ".bak");
  } else {
    const Judged judged = whole ? judge_entries(fd, h, size) : judge_torn_header(fd, h, size, hd);
    if (judged.damaged) {
      refuse(judged.damaged_at);
    } else if (judged.counted && judged.whole == 0 && whole && judged.tail == 0 && h.ident[4] == hd[4] &&
               h.ident[5] == hd[4] && hd[5] + 1 == hd[4]) {
      // The last use closed the file at its last save and could not count
      // that closing (journal_note_uncounted_closing).
      ds_error(kErrClosingUncounted, "DSDBFO", {}, db);
      closing_uncounted = true;
      remove_journal();
    } else if (judged.counted && judged.whole == 0) {
      // Begun, and no record changed after it: nothing to write back.
      ds_error(kErrJournalTorn, "DSDBFO", {}, db);
      remove_journal();
    } else {
      const std::vector<Parsed> images = images_to_restore(judged.entries, 0);
      if (!images.empty() && read_only) {
        ds_error(kErrNeedsRollback, "DSDBFO", {}, db);
        status = kErrNeedsRollback;
      } else if (!images.empty()) {
        status = restore(dbuni, db, fd, images);
        if (status == 0) ds_error(kErrRolledBack, "DSDBFO", {static_cast<int32_t>(images.size())}, db);
        rolled_back = status == 0;
      }
      // A tail (entries that no count made whole, whole or cut by a kill)
      // is said to be ignored.
      if (status == 0 && judged.tail > 0)
        ds_error(kErrJournalTail, "DSDBFO", {static_cast<int32_t>(std::min<int64_t>(judged.tail, JMXINT))}, db);
      if (status == 0) remove_journal();
    }
  }
  ::close(fd);
  return status;
}

void journal_note_uncounted_closing(int32_t dbuni, const std::array<int32_t, 28>& hd) {
  FileJournal* j = journal_of(dbuni);
  // A journal that holds images is needed as it is by the next opening.
  if (j == nullptr || j->fd < 0 || j->end != 0) return;
  FileJournal note = *j;
  note.ident = hd;
  const Header h = make_header(note, 0, kHeaderBytes);
  // Without the note the next opening says that the file was not closed.
  if (::ftruncate(j->fd, 0) != 0 || write_all(j->fd, &h, kHeaderBytes, 0) != 0) return;
  j->end = kHeaderBytes;
  j->entries = 0;
  platform::sys::sync_fd(j->fd, kJournalSite);
}

int32_t journal_attach(int32_t dbuni, const std::string& db) {
  DsBlock& b = dsBlock();
  std::erase_if(b.journals, [&](const FileJournal& j) { return j.unit == dbuni; });
  FileJournal j;
  j.unit = dbuni;
  j.db = db;
  j.path = db + std::string(kJournalSuffix);
  j.fd = ::open(j.path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  int err = j.fd < 0 ? errno : platform::sys::sync_folder_of(j.path, kJournalSite);
  if (err != 0) {
    if (j.fd >= 0) {
      ::close(j.fd);
      std::error_code ec;
      std::filesystem::remove(j.path, ec);
    }
    ds_error(kErrJournalMake, "DSDBFO", {err}, j.path);
    return kErrJournalMake;
  }
  b.journals.push_back(std::move(j));
  return 0;
}

void journal_begin_dir(int32_t dbuni, int32_t iddir, int32_t base_last) {
  FileJournal* j = journal_of(dbuni);
  if (j == nullptr) return;
  JournalDir* d = dir_of(*j, iddir);
  if (d == nullptr) {
    j->dirs.push_back(JournalDir{});
    d = &j->dirs.back();
    d->iddir = iddir;
  }
  drop_images(*d);
  d->base_last = base_last;
}

int32_t journal_protect(int32_t dbuni, int32_t iddir, int32_t first, int32_t n, bool sync) {
  FileJournal* j = journal_of(dbuni);
  if (j == nullptr) return 0;
  JournalDir* d = dir_of(*j, iddir);
  if (d == nullptr) return 0;
  bool any = false;
  std::vector<int32_t> image(4096);
  for (int32_t r = first; r < first + n && r <= d->base_last; ++r) {
    if (r < static_cast<int32_t>(d->kept.size()) && d->kept[r]) continue;
    int32_t st = 0;
    base::DIRRWR("R", dbuni, r, std::span<int32_t>(image), 4096, st);
    if (st == -3) continue;  // not on the file yet: nothing saved to keep
    if (st != 0) {
      ds_error(-13, "DSJRNL", {st, dbuni}, j->db);
      return -13;
    }
    int err = j->end == 0 ? begin_journal(*j, dbuni) : 0;
    if (err == 0) err = append(*j, kImage, iddir, r, image.data());
    if (err != 0) return journal_failure(*j, err);
    if (static_cast<int32_t>(d->kept.size()) <= r) d->kept.resize(static_cast<size_t>(r) + 1 + r / 2, false);
    d->kept[r] = true;
    d->kept_list.push_back(r);
    d->kept_at.push_back(j->end - kPageBytes);
    any = true;
  }
  if (any) j->unsynced = true;
  return sync ? journal_sync(dbuni) : 0;
}

int32_t journal_sync(int32_t dbuni) {
  FileJournal* j = journal_of(dbuni);
  if (j == nullptr || !j->unsynced) return 0;
  platform::sys::crash_point(kJournalSite);
  const int err = make_whole(*j);
  if (err != 0) {
    // The images stay in the journal: they hold the saved state all the
    // same, and the overwrite does not happen.
    return journal_failure(*j, err);
  }
  j->unsynced = false;
  return 0;
}

void journal_fresh(int32_t dbuni, int32_t iddir, int32_t first, int32_t n) {
  FileJournal* j = journal_of(dbuni);
  if (j == nullptr) return;
  JournalDir* d = dir_of(*j, iddir);
  if (d == nullptr) return;
  // Marked as kept without an image: the records hold nothing of the
  // directory's saved state until its next save, which clears the marks.
  for (int32_t r = first; r < first + n && r <= d->base_last; ++r) {
    if (static_cast<int32_t>(d->kept.size()) <= r) d->kept.resize(static_cast<size_t>(r) + 1 + r / 2, false);
    d->kept[static_cast<size_t>(r)] = true;
  }
}

int32_t journal_commit(int32_t dbuni, int32_t iddir, int32_t base_last) {
  FileJournal* j = journal_of(dbuni);
  if (j == nullptr) return 0;
  JournalDir* d = dir_of(*j, iddir);
  if (d == nullptr) return 0;
  bool others = false;
  for (const JournalDir& o : j->dirs)
    if (o.iddir != iddir && !o.kept_list.empty()) others = true;
  int err = 0;
  if (!others) {
    err = empty_journal(*j);
  } else if (!d->kept_list.empty()) {
    platform::sys::crash_point("tabledb.commit");
    err = append(*j, kCommit, iddir, 0, nullptr);
    // The commit entry counts once the header that counts it is written.
    if (err == 0) err = count_entries(*j);
    if (err == 0) commit_flushed(*j);
  }
  if (err != 0) return journal_failure(*j, err);
  drop_images(*d);
  d->base_last = base_last;
  return 0;
}

int32_t journal_commit_all(int32_t dbuni, const std::vector<std::pair<int32_t, int32_t>>& dirs) {
  FileJournal* j = journal_of(dbuni);
  if (j == nullptr) return 0;
  auto in_group = [&](int32_t iddir) {
    return std::any_of(dirs.begin(), dirs.end(), [&](const auto& d) { return d.first == iddir; });
  };
  bool others = false;
  for (const JournalDir& o : j->dirs)
    if (!in_group(o.iddir) && !o.kept_list.empty()) others = true;
  if (!others) {
    // Emptying the journal commits every directory of the group at once.
    const int err = empty_journal(*j);
    if (err != 0) return journal_failure(*j, err);
    for (const auto& [iddir, base_last] : dirs) {
      JournalDir* d = dir_of(*j, iddir);
      if (d == nullptr) continue;
      drop_images(*d);
      d->base_last = base_last;
    }
    return 0;
  }
  // Another directory's images must stay: each directory commits by an
  // entry of its own, one after the other.
  for (const auto& [iddir, base_last] : dirs) {
    const int32_t st = journal_commit(dbuni, iddir, base_last);
    if (st != 0) return st;
  }
  return 0;
}

int32_t journal_rollback_dir(int32_t dbuni, int32_t iddir) {
  FileJournal* j = journal_of(dbuni);
  if (j == nullptr) return 0;
  JournalDir* d = dir_of(*j, iddir);
  if (d == nullptr || d->kept_list.empty()) return 0;
  std::vector<Parsed> images;
  for (size_t k = d->kept_list.size(); k-- > 0;) images.push_back({kImage, iddir, d->kept_list[k], d->kept_at[k]});
  const int32_t st = restore(dbuni, j->db, j->fd, images);
  if (st != 0) return st;
  return journal_commit(dbuni, iddir, d->base_last);
}

void journal_end_dir(int32_t dbuni, int32_t iddir) {
  FileJournal* j = journal_of(dbuni);
  // A directory whose images could not be written back keeps them, so that
  // the next opening rolls it back.
  if (j != nullptr)
    std::erase_if(j->dirs, [&](const JournalDir& d) { return d.iddir == iddir && d.kept_list.empty(); });
}

void journal_close(int32_t dbuni) {
  DsBlock& b = dsBlock();
  FileJournal* j = journal_of(dbuni);
  if (j == nullptr) return;
  const bool needed = std::any_of(j->dirs.begin(), j->dirs.end(), [](const JournalDir& d) { return !d.kept_list.empty(); });
  if (j->fd >= 0) {
    ::close(j->fd);
    j->fd = -1;
  }
  if (!needed) {
    std::error_code ec;
    std::filesystem::remove(j->path, ec);
    platform::sys::sync_folder_of(j->path, kJournalSite);
  }
  std::erase_if(b.journals, [&](const FileJournal& x) { return x.unit == dbuni; });
}

}  // namespace tabledb::detail
