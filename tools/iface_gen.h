#pragma once
// Independent writer of results interface files for tests, fuzz seeds and
// benchmarks, written from the file layouts alone:
// - direct access (.KVN): 8-byte file words of two 4-byte single words, a
//   head of packets from single word 1, data after the head's sector;
//   integer words are file words (integer precision 2); a card name's
//   header copy (packed name in K words, format word, type code, table base,
//   extents) is followed by its table of record pointers; a data base's
//   directory is the header copy of "PTAB    " whose entries point at the
//   header copies; the head's "RESULTS" packets give each data base's
//   reference and directory position;
// - formatted (.KVF): a name field of 8 characters and value fields of 16
//   characters in exponent form, 4 to a line;
// - unformatted (.KVU): records with 4-byte length markers before and after.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace iface_gen {

// --- Packed strings ----------------------------------------------------------------
inline float asFloat(int32_t v) {
  float f;
  std::memcpy(&f, &v, 4);
  return f;
}

// Item 1 = characters*256 + items, then 4 characters per item, blank-padded.
inline std::vector<int32_t> packedItems(const std::string& text) {
  const std::string t = text.substr(0, 80);
  const int32_t n = static_cast<int32_t>(t.size());
  const int32_t k = n == 0 ? 2 : (n + 3) / 4 + 1;
  std::vector<int32_t> items(static_cast<std::size_t>(k), 0);
  items[0] = n * 256 + k;
  std::string p = t;
  p.resize(static_cast<std::size_t>(4 * (k - 1)), ' ');
  for (int32_t i = 1; i < k; ++i) std::memcpy(&items[static_cast<std::size_t>(i)], p.data() + 4 * (i - 1), 4);
  return items;
}

// --- Cards ---------------------------------------------------------------------------
enum class Layout { kCounted, kFree, kText, kTextDesc };

struct Card {
  std::string name;
  Layout layout = Layout::kCounted;
  // Counted: the whole record (word 1 = length). Free: words 2.. (the
  // length is the reader's count). Text: the 4 values of the first line.
  // Text description: reference, then the lines' texts.
  std::vector<float> w;
  std::vector<std::string> lines;  // text lines (Text: 72 columns)
  int nameLines = 0;               // text description: name lines first
  int nameLength = 0, textLength = 0;
};

inline Card counted(const std::string& name, std::vector<float> fields) {
  Card c{name, Layout::kCounted, {}, {}, 0, 0, 0};
  c.w.push_back(static_cast<float>(fields.size() + 1));
  c.w.insert(c.w.end(), fields.begin(), fields.end());
  return c;
}

inline Card freeLength(const std::string& name, std::vector<float> fields) {
  return Card{name, Layout::kFree, std::move(fields), {}, 0, 0, 0};
}

// The record the card is in memory: what a reader delivers.
inline std::vector<float> record(const Card& c) {
  std::vector<float> r;
  switch (c.layout) {
    case Layout::kCounted:
      return c.w;
    case Layout::kFree:
      r.push_back(static_cast<float>(c.w.size() + 1));
      r.insert(r.end(), c.w.begin(), c.w.end());
      return r;
    case Layout::kText:
      r.push_back(0);
      r.insert(r.end(), c.w.begin(), c.w.end());
      for (const auto& l : c.lines) {
        std::string t = l;
        t.resize(72, ' ');
        for (int32_t v : packedItems(t)) r.push_back(asFloat(v));
      }
      r[0] = static_cast<float>(r.size());
      return r;
    case Layout::kTextDesc: {
      const int nt = static_cast<int>(c.lines.size()) - c.nameLines;
      r = {0, c.w.empty() ? 0.0f : c.w[0], static_cast<float>(c.nameLines * 100 + c.nameLength),
           static_cast<float>(nt * 100 + c.textLength)};
      for (std::size_t i = 0; i < c.lines.size(); ++i) {
        std::string t = c.lines[i];
        t.resize(static_cast<std::size_t>(static_cast<int>(i) < c.nameLines ? c.nameLength : c.textLength), ' ');
        for (int32_t v : packedItems(t)) r.push_back(asFloat(v));
      }
      r[0] = static_cast<float>(r.size());
      return r;
    }
  }
  return r;
}

// --- Sequential forms ------------------------------------------------------------------
inline std::string field(float v) {
  char b[40];
  std::snprintf(b, sizeof b, "%16.8E", static_cast<double>(v));
  return b;
}

inline std::string name8(const std::string& n) {
  std::string s = n.substr(0, 8);
  s.resize(8, ' ');
  return s;
}

// Lines of the formatted form. A raw line (a control card, a damaged line)
// can be given as a card whose name starts with '#': the rest is the line.
inline std::vector<std::string> kvfLines(const std::vector<Card>& cards) {
  std::vector<std::string> out;
  auto values = [&](const std::string& name, const float* v, std::size_t n) {
    std::string l = name8(name);
    for (std::size_t i = 0; i < n; ++i) l += field(v[i]);
    out.push_back(l);
  };
  auto rows = [&](const std::string& first, const std::vector<float>& v) {
    for (std::size_t i = 0; i < v.size() || i == 0; i += 4) values(i == 0 ? first : "", v.data() + i, std::min<std::size_t>(4, v.size() - i));
  };
  for (const auto& c : cards) {
    if (!c.name.empty() && c.name[0] == '#') {
      out.push_back(c.name.substr(1));
      continue;
    }
    switch (c.layout) {
      case Layout::kCounted:
      case Layout::kFree:
        rows(c.name, c.w);
        break;
      case Layout::kText:
        values(c.name, c.w.data(), 4);
        for (auto l : c.lines) {
          l.resize(72, ' ');
          out.push_back(l);
        }
        break;
      case Layout::kTextDesc: {
        const auto r = record(c);
        values(c.name, r.data(), 4);
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
          std::string t = c.lines[i];
          t.resize(static_cast<std::size_t>(static_cast<int>(i) < c.nameLines ? c.nameLength : c.textLength), ' ');
          out.push_back("        " + t);
        }
        break;
      }
    }
  }
  return out;
}

inline bool writeKvf(const std::string& path, const std::vector<Card>& cards) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  for (const auto& l : kvfLines(cards)) f << l << '\n';
  return static_cast<bool>(f);
}

// Unformatted records; continuation records of counted cards hold
// RECSIZE values each.
inline std::vector<std::vector<unsigned char>> kvuRecords(const std::vector<Card>& cards, int recsize = 1024) {
  std::vector<std::vector<unsigned char>> out;
  auto first = [&](const std::string& name, const float* v, std::size_t n) {
    std::vector<unsigned char> r(8 + 16, 0);
    std::memcpy(r.data(), name8(name).data(), 8);
    std::memcpy(r.data() + 8, v, 4 * std::min<std::size_t>(n, 4));
    out.push_back(r);
  };
  auto vals = [&](const float* v, std::size_t n) {
    std::vector<unsigned char> r(4 * n);
    std::memcpy(r.data(), v, 4 * n);
    out.push_back(r);
  };
  for (const auto& c : cards) {
    if (!c.name.empty() && c.name[0] == '#') continue;
    switch (c.layout) {
      case Layout::kCounted:
        first(c.name, c.w.data(), c.w.size());
        if (recsize <= 0) {
          // Record size 0: the rest in records laid out like first records,
          // a blank name and 4 values each (the last one zero-filled).
          for (std::size_t i = 4; i < c.w.size(); i += 4) first("", c.w.data() + i, c.w.size() - i);
          break;
        }
        for (std::size_t i = 4; i < c.w.size(); i += static_cast<std::size_t>(recsize))
          vals(c.w.data() + i, std::min<std::size_t>(static_cast<std::size_t>(recsize), c.w.size() - i));
        break;
      case Layout::kFree:
        for (std::size_t i = 0; i < c.w.size(); i += 4) {
          std::array<float, 4> g{};
          for (std::size_t k = 0; k < 4 && i + k < c.w.size(); ++k) g[k] = c.w[i + k];
          first(i == 0 ? c.name : "", g.data(), 4);
        }
        break;
      case Layout::kText:
        first(c.name, c.w.data(), 4);
        for (auto l : c.lines) {
          l.resize(72, ' ');
          out.emplace_back(l.begin(), l.end());
        }
        break;
      case Layout::kTextDesc: {
        const auto r = record(c);
        first(c.name, r.data(), 4);
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
          std::string t = c.lines[i];
          t.resize(static_cast<std::size_t>(static_cast<int>(i) < c.nameLines ? c.nameLength : c.textLength), ' ');
          out.emplace_back(t.begin(), t.end());
        }
        break;
      }
    }
  }
  return out;
}

inline std::vector<unsigned char> kvuBytes(const std::vector<std::vector<unsigned char>>& recs) {
  std::vector<unsigned char> b;
  for (const auto& r : recs) {
    const uint32_t n = static_cast<uint32_t>(r.size());
    unsigned char m[4];
    std::memcpy(m, &n, 4);
    b.insert(b.end(), m, m + 4);
    b.insert(b.end(), r.begin(), r.end());
    b.insert(b.end(), m, m + 4);
  }
  return b;
}

inline bool writeBytes(const std::string& path, const std::vector<unsigned char>& b) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  return static_cast<bool>(f);
}

// --- Direct access ------------------------------------------------------------------------
struct Table {
  std::string name;
  int32_t type = 0;                  // precision*100 + layout*10 + references
  std::array<int64_t, 3> alloc{};    // allocated extents
  bool expanded = false;             // extents in the expanded format
  // Records by reference positions; more than one forms a chain (layout 5).
  std::map<std::array<int64_t, 3>, std::vector<std::vector<float>>> records;
  std::array<int64_t, 3> usedOverride{-1, -1, -1};  // used extents, -1: from the records
};

struct DataBase {
  int32_t ref = 0;
  std::vector<int> tables;        // indices into File::tables
  bool zeroEntry = false;         // a directory entry of 0
  bool entryAtZeroCopy = false;   // an entry pointing at a copy whose first word is 0
  int64_t directoryCountOverride = -1;
};

struct File {
  std::vector<Table> tables;
  std::vector<DataBase> bases;
  int64_t endOverride = -1;  // end pointer the head claims, -1: the real end
};

class Image {
 public:
  explicit Image(int64_t nwr = 1024) : nwr_(nwr), s_(static_cast<std::size_t>(2 * nwr), 0) {}
  // Next free single pointer / integer pointer (file word).
  int64_t nextInt() {
    if (s_.size() % 2) s_.push_back(0);
    return static_cast<int64_t>(s_.size() / 2) + 1;
  }
  void putInt(int64_t ip, int64_t v) {
    ensure(2 * ip);
    s_[static_cast<std::size_t>(2 * ip - 2)] = static_cast<int32_t>(static_cast<uint32_t>(v & 0xffffffff));
    s_[static_cast<std::size_t>(2 * ip - 1)] = static_cast<int32_t>(v >> 32);
  }
  void putSingle(int64_t sp, int32_t v) {
    ensure(sp);
    s_[static_cast<std::size_t>(sp - 1)] = v;
  }
  void putFloat(int64_t sp, float f) {
    int32_t v;
    std::memcpy(&v, &f, 4);
    putSingle(sp, v);
  }
  int64_t nextSingle() const { return static_cast<int64_t>(s_.size()) + 1; }
  void ensure(int64_t n) {
    if (static_cast<int64_t>(s_.size()) < n) s_.resize(static_cast<std::size_t>(n), 0);
  }
  std::vector<int32_t>& singles() { return s_; }
  int64_t nwr() const { return nwr_; }

 private:
  int64_t nwr_;
  std::vector<int32_t> s_;
};

inline int nrefOf(int32_t t) { return t % 10; }
inline int layoutOf(int32_t t) { return (t % 100) / 10; }

// The header copy of NAME at the next integer word; returns IPHEAD.
template <class Im>
int64_t headerCopy(Im& im, const std::string& name, int64_t F, int64_t type, const std::vector<int64_t>& ext,
                   int64_t tableSize, int64_t& iptab) {
  const int64_t ip = im.nextInt();
  const auto items = packedItems(name8(name));
  const int64_t K = static_cast<int64_t>(items.size());
  for (int64_t k = 0; k < K; ++k) {
    int64_t v = 0;
    if (2 * k < K) v |= static_cast<int64_t>(static_cast<uint32_t>(items[static_cast<std::size_t>(2 * k)]));
    if (2 * k + 1 < K) v |= static_cast<int64_t>(items[static_cast<std::size_t>(2 * k + 1)]) << 32;
    im.putInt(ip + k, v);
  }
  iptab = ip + K + F;
  im.putInt(ip + K, F);
  im.putInt(ip + K + 1, type >= 100 && type <= 199 ? type - 100 : type);
  im.putInt(ip + K + 2, iptab);
  for (std::size_t i = 0; i < ext.size(); ++i) im.putInt(ip + K + 3 + static_cast<int64_t>(i), ext[i]);
  for (int64_t j = 1; j <= tableSize; ++j) im.putInt(iptab + j, 0);
  return ip;
}

// True when the extents of TB (used or allocated) do not fit the compact
// form: two references of up to 99,999 in one word, three of up to 999.
inline bool needsExpanded(const Table& tb) {
  const int nref = std::max(nrefOf(tb.type), 1);
  if (nref < 2) return false;
  const int64_t limit = nref == 2 ? 100000 : 1000;
  for (int i = 1; i < nref; ++i)
    if (tb.alloc[static_cast<std::size_t>(i)] >= limit) return true;
  for (const auto& [key, recs] : tb.records)
    for (int i = 1; i < nref; ++i)
      if (key[static_cast<std::size_t>(i)] >= limit) return true;
  // The first extent shares the word with the others: its product must stay
  // within one integer word.
  const int64_t scale = nref == 2 ? 100000 : 1000000;
  return tb.alloc[0] * scale + scale - 1 > 2147483647LL;
}

// The used extents of TB: the largest key of its records per reference,
// or its override.
inline std::array<int64_t, 3> usedExtents(const Table& tb) {
  std::array<int64_t, 3> used{0, 0, 0};
  for (const auto& [key, recs] : tb.records)
    for (std::size_t i = 0; i < 3; ++i) used[i] = std::max(used[i], key[i]);
  for (std::size_t i = 0; i < 3; ++i)
    if (tb.usedOverride[i] >= 0) used[i] = tb.usedOverride[i];
  return used;
}

// The header copy of table TB with used extents USED at the next integer
// word; returns IPHEAD, and the table base in IPTAB.
template <class Im>
int64_t tableHeader(Im& im, const Table& tb, const std::array<int64_t, 3>& used, int64_t& iptab) {
  const int nref = std::max(nrefOf(tb.type), 1);
  const auto& A = tb.alloc;
  int64_t size = A[0];
  if (nref >= 2) size *= A[1];
  if (nref >= 3) size *= A[2];
  std::vector<int64_t> ext;
  int64_t F = 5;
  if (nref == 1) ext = {used[0], A[0]};
  else if (nref == 2 && !tb.expanded) ext = {used[0] * 100000 + used[1], A[0] * 100000 + A[1]};
  else if (nref == 2) {
    F = 7;
    ext = {used[0], A[0], used[1], A[1]};
  } else if (!tb.expanded) {
    ext = {used[0] * 1000000 + used[1] * 1000 + used[2], A[0] * 1000000 + A[1] * 1000 + A[2]};
  } else {
    F = 9;
    ext = {used[0], A[0], used[1], A[1], used[2], A[2]};
  }
  return headerCopy(im, tb.name, F, tb.type, ext, size, iptab);
}

// The pointer-table entry of the record keyed KEY of a table based at IPTAB.
inline int64_t tableEntry(const Table& tb, int64_t iptab, const std::array<int64_t, 3>& key) {
  const int nref = std::max(nrefOf(tb.type), 1);
  const auto& A = tb.alloc;
  if (nref == 2) return iptab + (key[0] - 1) * A[1] + key[1];
  if (nref == 3) return iptab + ((key[0] - 1) * A[1] + (key[1] - 1)) * A[2] + key[2];
  return iptab + key[0];
}

// The head's packets: the file's end, its name (when NAMED) and each data
// base's reference and directory position.
inline std::vector<int32_t> headWords(const std::vector<int32_t>& refs, const std::vector<int64_t>& dirPos, int64_t end,
                                      bool named = true) {
  std::vector<int32_t> head;
  auto keyword = [&](const std::string& k, int32_t count) {
    for (int32_t v : packedItems(name8(k))) head.push_back(v);
    head.push_back(count);
  };
  keyword("KALMIR", 7);
  for (int32_t v : {0, 1, 2, static_cast<int32_t>(end & 0xffffffff), static_cast<int32_t>(end >> 32), 0}) head.push_back(v);
  if (named) {
    keyword("FILENAME", 4);
    for (int32_t v : packedItems("GENERATE")) head.push_back(v);
  }
  for (std::size_t b = 0; b < refs.size(); ++b) {
    keyword("RESULTS", 4);
    head.push_back(refs[b]);
    head.push_back(static_cast<int32_t>(dirPos[b] & 0xffffffff));
    head.push_back(static_cast<int32_t>(dirPos[b] >> 32));
  }
  keyword("IEND", 5);
  for (int k = 0; k < 4; ++k) head.push_back(0);
  return head;
}

inline std::vector<unsigned char> buildKvn(const File& file) {
  Image im;
  std::vector<int64_t> iphead(file.tables.size(), 0);
  // Tables and records.
  for (std::size_t t = 0; t < file.tables.size(); ++t) {
    const Table& tb = file.tables[t];
    int64_t iptab = 0;
    iphead[t] = tableHeader(im, tb, usedExtents(tb), iptab);
    const bool dbl = tb.type / 100 >= 2;
    const bool chained = layoutOf(tb.type) == 5;
    for (const auto& [key, recs] : tb.records) {
      const int64_t e = tableEntry(tb, iptab, key);
      int64_t previous = 0;  // chain word position of the previous record
      for (const auto& r : recs) {
        int64_t ptr = 0;
        if (dbl) {
          int64_t w = im.nextInt();
          if (chained) {
            im.putInt(w, 0);
            ++w;
          }
          ptr = w;  // double pointer = file word
          for (std::size_t i = 0; i < r.size(); ++i) {
            const double d = r[i];
            int64_t bits;
            std::memcpy(&bits, &d, 8);
            im.putInt(ptr + static_cast<int64_t>(i), bits);
          }
          if (chained && previous > 0) {
            const double d = static_cast<double>(ptr);
            int64_t bits;
            std::memcpy(&bits, &d, 8);
            im.putInt(previous, bits);
          }
          previous = chained ? ptr - 1 : 0;
        } else {
          int64_t s = im.nextSingle();
          if (chained) {
            im.putSingle(s, 0);
            im.putSingle(s + 1, 0);
            s += 2;
          }
          ptr = s;
          for (std::size_t i = 0; i < r.size(); ++i) im.putFloat(ptr + static_cast<int64_t>(i), r[i]);
          if (chained && previous > 0) {
            im.putSingle(previous, static_cast<int32_t>(ptr & 0xffffffff));
            im.putSingle(previous + 1, static_cast<int32_t>(ptr >> 32));
          }
          previous = chained ? ptr - 2 : 0;
        }
        if (&r == &recs.front()) im.putInt(e, ptr);
      }
    }
  }
  // A copy whose first word is 0.
  const int64_t zeroCopy = im.nextInt();
  for (int k = 0; k < 8; ++k) im.putInt(zeroCopy + k, 0);
  // Directories.
  std::vector<int64_t> dirPos;
  for (const auto& b : file.bases) {
    std::vector<int64_t> entries;
    if (b.zeroEntry) entries.push_back(0);
    for (int t : b.tables) entries.push_back(iphead[static_cast<std::size_t>(t)]);
    if (b.entryAtZeroCopy) entries.push_back(zeroCopy);
    const int64_t n = static_cast<int64_t>(entries.size());
    const int64_t count = b.directoryCountOverride >= 0 ? b.directoryCountOverride : n;
    int64_t base = 0;
    const int64_t d = headerCopy(im, "PTAB", 5, 0, {count, n}, n, base);
    for (int64_t i = 0; i < n; ++i) im.putInt(base + 1 + i, entries[static_cast<std::size_t>(i)]);
    dirPos.push_back(d);
  }
  // The head.
  const int64_t end = file.endOverride >= 0 ? file.endOverride : im.nextInt() - 1;
  std::vector<int32_t> refs;
  for (const auto& b : file.bases) refs.push_back(b.ref);
  const std::vector<int32_t> head = headWords(refs, dirPos, end);
  auto& s = im.singles();
  for (std::size_t i = 0; i < head.size(); ++i) s[i] = head[i];
  if (s.size() % 2) s.push_back(0);
  std::vector<unsigned char> bytes(s.size() * 4);
  std::memcpy(bytes.data(), s.data(), bytes.size());
  return bytes;
}

// A direct-access file written as it goes, for models too large to hold in
// memory: the bytes buildKvn writes for the same single-precision tables
// without chains, given table by table in the file's order with each
// table's records in key order. Words not written are zero, as in the
// image; two buffered cursors write the pointer table of the current table
// and everything else.
class KvnStream {
 public:
  explicit KvnStream(const std::string& path, int64_t nwr = 1024)
      : f_(std::fopen(path.c_str(), "wb")), size_(2 * nwr) {}
  ~KvnStream() {
    if (f_) std::fclose(f_);
  }
  KvnStream(const KvnStream&) = delete;
  KvnStream& operator=(const KvnStream&) = delete;

  // Integer and single words as the image places them (1-based).
  int64_t nextInt() {
    if (size_ % 2) ++size_;
    return size_ / 2 + 1;
  }
  int64_t nextSingle() const { return size_ + 1; }
  void putInt(int64_t ip, int64_t v) {
    const int32_t w[2] = {static_cast<int32_t>(static_cast<uint32_t>(v & 0xffffffff)), static_cast<int32_t>(v >> 32)};
    write(toPointers_ ? pointers_ : data_, 2 * ip - 2, w, 2);
    size_ = std::max(size_, 2 * ip);
  }
  void putSingles(int64_t sp, const float* v, std::size_t n) {
    write(data_, sp - 1, v, n);
    size_ = std::max(size_, sp - 1 + static_cast<int64_t>(n));
  }

  // Table TB (its name, type, allocated extents and form) with its used
  // extents USED; then its records in key order, then endTable().
  void beginTable(const Table& tb, const std::array<int64_t, 3>& used) {
    table_ = tb;
    table_.records.clear();
    iphead_.push_back(tableHeader(*this, table_, used, iptab_));
    flush(data_);  // the zero pointer table before any pointer is written into it
  }
  void record(const std::array<int64_t, 3>& key, const std::vector<float>& r) {
    const int64_t ptr = nextSingle();
    putSingles(ptr, r.data(), r.size());
    toPointers_ = true;
    putInt(tableEntry(table_, iptab_, key), ptr);
    toPointers_ = false;
  }
  void endTable() { flush(pointers_); }
  // A table held in memory, whole.
  void table(const Table& tb) {
    beginTable(tb, usedExtents(tb));
    for (const auto& [key, recs] : tb.records) record(key, recs.front());
    endTable();
  }

  // One data base of reference REF holding every table given; the file's
  // end and head. False when the file could not be written.
  bool finish(int32_t ref) {
    const int64_t zeroCopy = nextInt();
    for (int k = 0; k < 8; ++k) putInt(zeroCopy + k, 0);
    const int64_t n = static_cast<int64_t>(iphead_.size());
    int64_t base = 0;
    const int64_t d = headerCopy(*this, "PTAB", 5, 0, {n, n}, n, base);
    for (int64_t i = 0; i < n; ++i) putInt(base + 1 + i, iphead_[static_cast<std::size_t>(i)]);
    const int64_t end = nextInt() - 1;
    const std::vector<int32_t> head = headWords({ref}, {d}, end);
    write(data_, 0, head.data(), head.size());
    if (size_ % 2) ++size_;
    flush(data_);
    flush(pointers_);
    if (!f_ || !ok_ || std::fflush(f_) != 0) return false;
    // The words after the last one written are zero.
    std::fseek(f_, 0, SEEK_END);
    const long have = std::ftell(f_);
    const int64_t want = 4 * size_;
    if (have < want) {
      std::fseek(f_, static_cast<long>(want - 4), SEEK_SET);
      const int32_t zero = 0;
      ok_ = std::fwrite(&zero, 4, 1, f_) == 1;
    }
    return ok_ && std::fclose(std::exchange(f_, nullptr)) == 0;
  }

 private:
  struct Cursor {
    int64_t start = -1;  // byte position of the buffer's first byte
    std::vector<char> bytes;
  };
  template <class T>
  void write(Cursor& c, int64_t single, const T* v, std::size_t n) {
    const int64_t at = 4 * single;
    if (c.start < 0 || at != c.start + static_cast<int64_t>(c.bytes.size()) || c.bytes.size() >= (std::size_t{1} << 22)) {
      flush(c);
      c.start = at;
    }
    const char* p = reinterpret_cast<const char*>(v);
    c.bytes.insert(c.bytes.end(), p, p + 4 * n);
  }
  void flush(Cursor& c) {
    if (c.start >= 0 && !c.bytes.empty() && f_) {
      ok_ = ok_ && std::fseek(f_, static_cast<long>(c.start), SEEK_SET) == 0 &&
            std::fwrite(c.bytes.data(), 1, c.bytes.size(), f_) == c.bytes.size();
    }
    c.start = -1;
    c.bytes.clear();
  }

  std::FILE* f_;
  bool ok_ = true;
  int64_t size_;  // singles of the image so far
  Cursor data_, pointers_;
  bool toPointers_ = false;
  Table table_;
  int64_t iptab_ = 0;
  std::vector<int64_t> iphead_;
};

// A large file of one data base with one table of NREC counted cards of
// WORDS words under NAME (type 1: one reference in word 2), written in a
// stream so that its size needs no memory; for benchmarks.
inline bool writeLargeKvn(const std::string& path, const std::string& name, int64_t nrec, int64_t words) {
  Image im;
  int64_t iptab = 0;
  const int64_t ip = headerCopy(im, name, 5, 1, {nrec, nrec}, nrec, iptab);
  int64_t dir = 0;
  const int64_t d = headerCopy(im, "PTAB", 5, 0, {1, 1}, 1, dir);
  im.putInt(dir + 1, ip);
  // Records follow, each from a whole file word.
  const int64_t first = 2 * im.nextInt() - 1;
  const int64_t recWords = words + (words % 2);
  for (int64_t i = 0; i < nrec; ++i) im.putInt(iptab + 1 + i, first + i * recWords);
  const int64_t end = (first - 1 + nrec * recWords) / 2;
  const std::vector<int32_t> head = headWords({1}, {d}, end, false);
  auto& sg = im.singles();
  for (std::size_t i = 0; i < head.size(); ++i) sg[i] = head[i];
  im.ensure(first - 1);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(sg.data()), static_cast<std::streamsize>(4 * (first - 1)));
  std::vector<float> r(static_cast<std::size_t>(recWords), 0.25f);
  r[0] = static_cast<float>(words);
  for (int64_t i = 0; i < nrec && f; ++i) {
    r[1] = static_cast<float>(i + 1);
    f.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(4 * recWords));
  }
  return static_cast<bool>(f);
}

// --- The sample content used by tests and seeds -----------------------------------------
// Data bases 3 and 5; hierarchy 1{2{4},3}; node, coordinate, element,
// element-reference, stress-point, stress-result, chained load, text and
// three-reference cards; node 5 of data base 3 carries a wrong reference.
struct Sample {
  File file;
  int elementType = 0;  // element type of the element cards (4 nodes)
};

inline Table table(const std::string& name, int32_t type, std::array<int64_t, 3> alloc) {
  Table t;
  t.name = name;
  t.type = type;
  t.alloc = alloc;
  return t;
}

inline std::vector<float> hierarchCard(int s, int parent, std::vector<int> children) {
  std::vector<float> r = {0, static_cast<float>(s), 0, 0, 1, 0, static_cast<float>(parent),
                          static_cast<float>(children.size())};
  for (int c : children) r.push_back(static_cast<float>(c));
  r[0] = static_cast<float>(r.size());
  return r;
}

inline Sample sample(int elementType) {
  Sample smp;
  smp.elementType = elementType;
  File& f = smp.file;
  Table h = table("HIERARCH", 1, {4, 0, 0});
  h.records[{1, 0, 0}] = {hierarchCard(1, 0, {2, 3})};
  h.records[{2, 0, 0}] = {hierarchCard(2, 1, {4})};
  h.records[{3, 0, 0}] = {hierarchCard(3, 1, {})};
  h.records[{4, 0, 0}] = {hierarchCard(4, 2, {})};
  f.tables.push_back(h);  // 0
  Table gn = table("GNODE", 31, {6, 0, 0});
  for (int i = 1; i <= 4; ++i)
    gn.records[{i, 0, 0}] = {{5, static_cast<float>(100 + i), static_cast<float>(i), 6, 123456}};
  gn.records[{5, 0, 0}] = {{5, 105, 99, 6, 123456}};  // wrong reference word
  f.tables.push_back(gn);  // 1
  Table gc = table("GCOORD", 21, {4, 0, 0});
  for (int i = 1; i <= 4; ++i)
    gc.records[{i, 0, 0}] = {{5, static_cast<float>(i), 1.5f * static_cast<float>(i), -2.25f, 1e-3f * static_cast<float>(i)}};
  f.tables.push_back(gc);  // 2
  Table ge = table("GELMNT1", 31, {2, 0, 0});
  for (int e = 1; e <= 2; ++e)
    ge.records[{e, 0, 0}] = {{9, static_cast<float>(10 + e), static_cast<float>(e), static_cast<float>(elementType), 0, 1, 2, 3, 4}};
  f.tables.push_back(ge);  // 3
  Table gr = table("GELREF1", 21, {2, 0, 0});
  // Element 1: GEONO 5; element 2: GEONO and ECCNO node-wise, FIXNO 7.
  gr.records[{1, 0, 0}] = {{13, 1, 11, 12, 13, 14, 15, 16, 17, 5, 0, 0, 0}};
  gr.records[{2, 0, 0}] = {{21, 2, 11, 12, 13, 14, 15, 16, 17, -1, 7, -1, 3, 201, 202, 203, 204, 301, 302, 303, 304}};
  f.tables.push_back(gr);  // 4
  Table rp = table("RDPOINTS", 2, {1, 2, 0});
  // Alternative 1, element 2: a 1 x 2 x 3 table of cells, two points.
  rp.records[{1, 2, 0}] = {{0, 1, 2, 41, 42, 43, 10203, 44, 0, 7, 0.1f, 0.2f, 0.3f, -1, -1, 8, 0.4f, 0.5f, 0.6f, -1, -1}};
  rp.records[{1, 2, 0}][0][0] = static_cast<float>(rp.records[{1, 2, 0}][0].size());
  f.tables.push_back(rp);  // 5
  Table rs = table("RDSTRESS", 1, {3, 0, 0});
  rs.records[{2, 0, 0}] = {{7, 2, 3, 21, 22, 23, 0}};
  rs.records[{3, 0, 0}] = {{6, 3, 2, 31, 32, 0}};
  f.tables.push_back(rs);  // 6
  Table bd = table("BNDISPL", 52, {2, 2, 0});
  bd.records[{1, 1, 0}] = {{7, 1, 9, 9, 9, 1, 0.5f}, {7, 1, 8, 8, 8, 1, 0.75f}};
  bd.records[{2, 1, 0}] = {{7, 2, 7, 7, 7, 1, 0.25f}};
  f.tables.push_back(bd);  // 7
  Table td = table("TDNODE", 41, {3, 0, 0});
  {
    Card c{"TDNODE", Layout::kTextDesc, {2}, {"NODE-TWO", "first description line", "second line"}, 1, 8, 72};
    td.records[{2, 0, 0}] = {record(c)};
  }
  f.tables.push_back(td);  // 8
  Table tx = table("TEXT", 40, {1, 0, 0});
  {
    Card c{"TEXT", Layout::kText, {0, 0, 2, 72}, {"FIRST TEXT LINE", "SECOND TEXT LINE"}, 0, 0, 0};
    tx.records[{1, 0, 0}] = {record(c)};
  }
  f.tables.push_back(tx);  // 9
  Table a3 = table("AMDSTIFF", 3, {2, 3, 4});
  a3.records[{2, 3, 4}] = {{5, 2, 3, 4, 8.5f}};
  a3.records[{1, 1, 1}] = {{5, 1, 1, 1, 1.5f}};
  f.tables.push_back(a3);  // 10
  Table g5 = table("GNODE", 31, {2, 0, 0});
  g5.records[{1, 0, 0}] = {{5, 501, 1, 3, 0}};
  f.tables.push_back(g5);  // 11
  DataBase b3;
  b3.ref = 3;
  b3.tables = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  DataBase b5;
  b5.ref = 5;
  b5.tables = {0, 11};
  b5.zeroEntry = true;
  b5.entryAtZeroCopy = true;
  f.bases = {b3, b5};
  return smp;
}

// Sequential sample: counted cards of 9 and 10 words, a text card, a text
// description, an end card, an information record, a change to width 24
// and a free-length card last.
inline std::vector<Card> sequentialSample() {
  std::vector<Card> c;
  c.push_back(Card{"HIERARCH", Layout::kCounted, hierarchCard(1, 0, {2}), {}, 0, 0, 0});  // 9 words
  c.push_back(counted("RDSTRESS", {2, 6, 21, 22, 23, 24, 25, 26, 0}));                    // 10 words
  c.push_back(freeLength("GNODE", {101, 1, 6, 123456}));
  c.push_back(Card{"TEXT", Layout::kText, {0, 0, 2, 72}, {"FIRST TEXT LINE", "SECOND TEXT LINE"}, 0, 0, 0});
  c.push_back(Card{"TDNODE", Layout::kTextDesc, {2}, {"NODE-TWO", "first description line", "second line"}, 1, 8, 72});
  c.push_back(freeLength("GCOORD", {1, 1.5f, -2.25f, 0.001f, 2, 3.0f, -4.5f, 0.002f}));
  c.push_back(counted("RDSTRESS", {3, 2, 31, 32}));
  c.push_back(freeLength("GCOORD", {3, 4.5f, 1.0f, 2.0f}));
  return c;
}

// --- A finite-element model for locating points in its elements ---------------------------
// Node coordinates (GCOORD), elements (GELMNT1: external number, internal
// number, type, a zero word, the internal node numbers), their references
// (GELREF1: the element, 11 reference words MATNO ... TRANSNO, then the
// node-wise lists of negative references in that order), shell thicknesses
// (GELTH: geometry number, thickness) and eccentricities (GECCEN: number,
// x, y, z), in one data base.
struct ModelElement {
  int internal = 0, external = 0, type = 0;
  std::vector<int> nodes;  // internal node numbers
  std::vector<int> geono;  // none, one reference, or a node-wise list (more than one)
  std::vector<int> eccno;  // likewise
  int words = -1;          // GELMNT1 words to write, -1: all (a shorter card is damaged)
};

struct Model {
  int ref = 1;
  std::map<int, std::array<float, 3>> coords;
  std::vector<ModelElement> elements;
  std::map<int, float> thickness;
  std::map<int, std::array<float, 3>> eccentricity;
};

inline File modelFile(const Model& m) {
  File f;
  auto maxKey = [](const auto& map) { return map.empty() ? 1 : std::max(1, map.rbegin()->first); };
  Table gc = table("GCOORD", 21, {maxKey(m.coords), 0, 0});
  for (const auto& [n, c] : m.coords) gc.records[{n, 0, 0}] = {{5, static_cast<float>(n), c[0], c[1], c[2]}};
  int maxElement = 1;
  for (const auto& e : m.elements) maxElement = std::max(maxElement, e.internal);
  Table ge = table("GELMNT1", 31, {maxElement, 0, 0});
  Table gr = table("GELREF1", 21, {maxElement, 0, 0});
  for (const auto& e : m.elements) {
    std::vector<float> w = {0, static_cast<float>(e.external), static_cast<float>(e.internal),
                            static_cast<float>(e.type), 0};
    for (int n : e.nodes) w.push_back(static_cast<float>(n));
    if (e.words >= 0 && e.words < static_cast<int>(w.size())) w.resize(static_cast<std::size_t>(e.words));
    w[0] = static_cast<float>(w.size());
    ge.records[{e.internal, 0, 0}] = {w};
    if (e.geono.empty() && e.eccno.empty()) continue;
    auto refWord = [](const std::vector<int>& r) { return r.empty() ? 0.0f : r.size() == 1 ? static_cast<float>(r[0]) : -1.0f; };
    std::vector<float> g = {0, static_cast<float>(e.internal), 0, 0, 0, 0, 0, 0, 0, refWord(e.geono), 0, refWord(e.eccno), 0};
    for (const auto* list : {&e.geono, &e.eccno})
      if (list->size() > 1)
        for (int r : *list) g.push_back(static_cast<float>(r));
    g[0] = static_cast<float>(g.size());
    gr.records[{e.internal, 0, 0}] = {g};
  }
  Table th = table("GELTH", 21, {maxKey(m.thickness), 0, 0});
  for (const auto& [n, t] : m.thickness) th.records[{n, 0, 0}] = {{3, static_cast<float>(n), t}};
  Table ec = table("GECCEN", 21, {maxKey(m.eccentricity), 0, 0});
  for (const auto& [n, c] : m.eccentricity) ec.records[{n, 0, 0}] = {{5, static_cast<float>(n), c[0], c[1], c[2]}};
  f.tables = {gc, ge, gr, th, ec};
  DataBase b;
  b.ref = m.ref;
  b.tables = {0, 1, 2, 3, 4};
  f.bases = {b};
  return f;
}

// --- Stress results of a model -----------------------------------------------------------
// Cards added to a model's file (one data base) for the stress reading:
// stress-point definitions (RDPOINTS: alternative, element, coordinate
// reference, type, number of points, grid code, number of transformations,
// a zero word, then per grid position -1 or the point's number and its
// coordinates, third index fastest, then the transformations row by row),
// grid-line coordinates (RDIELCOR: reference, a zero word, then the lines
// of the first, second and third direction), stress types (RDSTRESS:
// reference, count, codes), result references (RDRESREF: the load case
// number in word 2, word 5 0 for a usable case), combinations (RDRESCMB:
// slots of three words from word 5, member case and factor first),
// stresses (RVSTRESS: case, element, alternative, stress type, values),
// nodes (GNODE: external, internal, 6 degrees of freedom), node
// transformations (BNDOF: node, transformation; BNTRCOS: number, nine
// cosines row by row).
struct StressPoint {
  int number = -1;  // -1: no point at this grid position
  float x = 0, y = 0, z = 0;
};

inline void addCard(File& f, const std::string& name, int32_t type, std::array<int64_t, 3> key,
                    std::vector<float> fields) {
  fields.insert(fields.begin(), static_cast<float>(fields.size() + 1));
  auto it = std::find_if(f.tables.begin(), f.tables.end(), [&](const Table& t) { return t.name == name; });
  if (it == f.tables.end()) {
    f.tables.push_back(table(name, type, {1, 0, 0}));
    for (auto& b : f.bases) b.tables.push_back(static_cast<int>(f.tables.size()) - 1);
    it = f.tables.end() - 1;
  }
  for (int i = 0; i < 3; ++i)
    if (key[static_cast<std::size_t>(i)] > 0)
      it->alloc[static_cast<std::size_t>(i)] = std::max(it->alloc[static_cast<std::size_t>(i)], key[static_cast<std::size_t>(i)]);
  it->records[key] = {fields};
}

// The fields of a stress-point card (without its length word). GRID:
// positions with the third index fastest; NOK, NOJ, NOI the counts.
inline std::vector<float> stressPointFields(int alternative, int element, int coordRef, int type, int nok, int noj,
                                            int noi, const std::vector<StressPoint>& grid,
                                            const std::vector<std::array<float, 9>>& transforms = {}, int points = -1) {
  int n = 0;
  for (const auto& p : grid) n += p.number > 0 ? 1 : 0;
  std::vector<float> w = {static_cast<float>(alternative), static_cast<float>(element), static_cast<float>(coordRef),
                          static_cast<float>(type), static_cast<float>(points >= 0 ? points : n),
                          static_cast<float>(nok * 10000 + noj * 100 + noi), static_cast<float>(transforms.size()), 0};
  for (const auto& p : grid) {
    w.push_back(static_cast<float>(p.number));
    if (p.number > 0) w.insert(w.end(), {p.x, p.y, p.z});
  }
  for (const auto& t : transforms) w.insert(w.end(), t.begin(), t.end());
  return w;
}

inline void addStressPoints(File& f, int alternative, int element, int coordRef, int type, int nok, int noj, int noi,
                            const std::vector<StressPoint>& grid, const std::vector<std::array<float, 9>>& transforms = {},
                            int points = -1) {
  addCard(f, "RDPOINTS", 2, {alternative, element, 0},
          stressPointFields(alternative, element, coordRef, type, nok, noj, noi, grid, transforms, points));
}

inline void addGridLines(File& f, int ref, const std::vector<float>& first, const std::vector<float>& second,
                         const std::vector<float>& third) {
  std::vector<float> w = {static_cast<float>(ref), 0};
  for (const auto* v : {&first, &second, &third}) w.insert(w.end(), v->begin(), v->end());
  addCard(f, "RDIELCOR", 1, {ref, 0, 0}, w);
}

inline void addStressType(File& f, int ref, const std::vector<int>& codes) {
  std::vector<float> w = {static_cast<float>(ref), static_cast<float>(codes.size())};
  for (int c : codes) w.push_back(static_cast<float>(c));
  addCard(f, "RDSTRESS", 1, {ref, 0, 0}, w);
}

inline void addResultRef(File& f, int loadCase, int word5 = 0) {
  addCard(f, "RDRESREF", 1, {loadCase, 0, 0}, {static_cast<float>(loadCase), 0, 0, static_cast<float>(word5)});
}

// MEMBERS: (member case, factor) pairs.
inline void addCombination(File& f, int running, const std::vector<std::pair<int, float>>& members) {
  std::vector<float> w = {static_cast<float>(running), 0, 0};
  for (const auto& [c, factor] : members) w.insert(w.end(), {static_cast<float>(c), factor, 0});
  addCard(f, "RDRESCMB", 1, {running, 0, 0}, w);
}

inline void addStresses(File& f, int resultCase, int element, int alternative, int stressType,
                        const std::vector<float>& values) {
  std::vector<float> w = {static_cast<float>(resultCase), static_cast<float>(element), static_cast<float>(alternative),
                          static_cast<float>(stressType)};
  w.insert(w.end(), values.begin(), values.end());
  addCard(f, "RVSTRESS", 2, {resultCase, element, 0}, w);
}

inline void addNode(File& f, int internal, int external) {
  addCard(f, "GNODE", 31, {internal, 0, 0}, {static_cast<float>(external), static_cast<float>(internal), 6, 123456});
}

inline void addNodeTransformation(File& f, int node, int number, const std::array<float, 9>& cosines) {
  addCard(f, "BNDOF", 21, {node, 0, 0}, {static_cast<float>(node), static_cast<float>(number)});
  std::vector<float> w = {static_cast<float>(number)};
  w.insert(w.end(), cosines.begin(), cosines.end());
  addCard(f, "BNTRCOS", 21, {number, 0, 0}, w);
}

// --- A model with materials, node names and result cases ------------------------------------
// What a transfer of a superelement reads besides the element model: the
// hierarchy card of the superelement (number = the data base's reference),
// external node numbers (GNODE: external, internal, 6 degrees of freedom),
// isotropic materials (MISOSEL: number, E, Poisson's ratio, density,
// damping, thermal expansion), each element's material number (word 3 of
// GELREF1) and the result cases: RDRESREF (internal case, run, external
// case, analysis type, a spare word, the triple count, then triples of
// kind, identification, value) and WDRESREF (internal case, order 1, the
// triple count, triples: kind 1 a wave direction in radians, 2 a wave
// frequency in rad/s, 3 a time instant, 4 an encounter frequency).
struct ResultCase {
  int internal = 0, external = 0, analysis = 0;
  std::vector<std::array<float, 3>> rdTriples;  // on RDRESREF
  std::vector<std::array<float, 3>> wdTriples;  // on WDRESREF; none: no WDRESREF card
};

struct TransferModel {
  Model model;
  std::map<int, int> nodeNames;                     // internal -> external node number
  std::map<int, std::array<float, 5>> materials;    // number -> E, nu, rho, damping, alpha
  std::map<int, int> elementMaterial;               // internal element -> material number
  std::vector<ResultCase> cases;
};

// Wave cases for every (frequency, direction): internal numbers from
// FIRST on, frequencies in the outer loop; directions in degrees.
inline std::vector<ResultCase> waveCases(const std::vector<float>& directionsDeg, const std::vector<float>& omegas,
                                         int first = 1) {
  std::vector<ResultCase> r;
  int n = first;
  for (float w : omegas)
    for (float d : directionsDeg) {
      ResultCase c;
      c.internal = n;
      c.external = 100 + n;
      c.analysis = 4;
      const float rad = static_cast<float>(static_cast<double>(d) * 3.14159265358979323846 / 180.0);
      c.rdTriples = {{1, 1, rad}, {2, 1, w}};
      c.wdTriples = {{1, 1, rad}, {2, 1, w}};
      r.push_back(c);
      ++n;
    }
  return r;
}

// The wave cases of CASES as a results file without WDRESREF cards holds
// them: on RDRESREF of a harmonic analysis (type 2) with the direction as
// code 5 and the frequency as code 7, each identified by its number in
// order of first appearance.
inline void wavesOnRdresrefOnly(std::vector<ResultCase>& cases) {
  std::vector<float> dirs, omegas;
  auto number = [](std::vector<float>& seen, float v) {
    auto it = std::find(seen.begin(), seen.end(), v);
    if (it == seen.end()) it = seen.insert(seen.end(), v);
    return static_cast<float>(it - seen.begin() + 1);
  };
  for (ResultCase& c : cases) {
    if (c.wdTriples.empty()) continue;
    std::vector<std::array<float, 3>> rd;
    for (const auto& t : c.wdTriples) {
      if (t[0] == 1.0f) rd.push_back({5.0f, number(dirs, t[2]), t[2]});
      if (t[0] == 2.0f) rd.push_back({7.0f, number(omegas, t[2]), t[2]});
    }
    c.rdTriples = rd;
    c.analysis = 2;
    c.wdTriples.clear();
  }
}

inline File transferFile(const TransferModel& t) {
  File f = modelFile(t.model);
  Table& gr = f.tables[2];  // GELREF1 of modelFile
  for (const auto& e : t.model.elements) {
    auto it = gr.records.find({e.internal, 0, 0});
    const auto m = t.elementMaterial.find(e.internal);
    const float matno = m == t.elementMaterial.end() ? 0.0f : static_cast<float>(m->second);
    if (it == gr.records.end()) {
      gr.records[{e.internal, 0, 0}] = {{13, static_cast<float>(e.internal), matno, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    } else {
      it->second[0][2] = matno;
    }
  }
  auto maxKey = [](const auto& map) { return map.empty() ? 1 : std::max(1, map.rbegin()->first); };
  Table h = table("HIERARCH", 1, {std::max(1, t.model.ref), 0, 0});
  h.records[{t.model.ref, 0, 0}] = {hierarchCard(t.model.ref, 0, {})};
  Table gn = table("GNODE", 31, {maxKey(t.nodeNames), 0, 0});
  for (const auto& [in, ex] : t.nodeNames)
    gn.records[{in, 0, 0}] = {{5, static_cast<float>(ex), static_cast<float>(in), 6, 123456}};
  Table mt = table("MISOSEL", 21, {maxKey(t.materials), 0, 0});
  for (const auto& [n, p] : t.materials)
    mt.records[{n, 0, 0}] = {{7, static_cast<float>(n), p[0], p[1], p[2], p[3], p[4]}};
  int maxCase = 1;
  for (const auto& c : t.cases) maxCase = std::max(maxCase, c.internal);
  Table rd = table("RDRESREF", 21, {maxCase, 0, 0});
  Table wd = table("WDRESREF", 21, {maxCase, 0, 0});
  for (const auto& c : t.cases) {
    std::vector<float> r = {0, static_cast<float>(c.internal), 1, static_cast<float>(c.external),
                            static_cast<float>(c.analysis), 0, static_cast<float>(c.rdTriples.size())};
    for (const auto& tr : c.rdTriples) r.insert(r.end(), tr.begin(), tr.end());
    r[0] = static_cast<float>(r.size());
    rd.records[{c.internal, 0, 0}] = {r};
    if (c.wdTriples.empty()) continue;
    std::vector<float> w = {0, static_cast<float>(c.internal), 1, static_cast<float>(c.wdTriples.size())};
    for (const auto& tr : c.wdTriples) w.insert(w.end(), tr.begin(), tr.end());
    w[0] = static_cast<float>(w.size());
    wd.records[{c.internal, 0, 0}] = {w};
  }
  const int base = static_cast<int>(f.tables.size());
  f.tables.push_back(h);
  f.tables.push_back(gn);
  f.tables.push_back(mt);
  f.tables.push_back(rd);
  if (!wd.records.empty()) f.tables.push_back(wd);
  for (int i = base; i < static_cast<int>(f.tables.size()); ++i) f.bases[0].tables.push_back(i);
  return f;
}

// --- Wave scatter diagrams ---------------------------------------------------------------
// WSCATTER, keys (diagram n, record r): word 1 the length, 2 n, 3 r; the
// first record then has 4 the WDRESREF reference g (0: omnidirectional),
// 5 the kind (2: occurrences, else probabilities), 6 the sea states NS,
// 7 the sea states M in the first record, 8 the columns C, and from word 9
// M rows; every further record holds words 4 to 8 as 0 and up to PER more
// rows from word 9. TDSCATTE (n): the diagram's name and one text line.
// WDRESREF (g): order 1 and one triple of kind 1, the direction in radians.
struct ScatterDiagram {
  int number = 1;
  int directionRef = 0;
  int kind = 1;
  std::vector<std::vector<float>> rows;  // the values of each sea state
  int columns = 3;                       // word 8
  int declaredStates = -1;               // word 6; -1: the rows given
  int firstRows = -1;                    // word 7 and the rows of record 1; -1: all
  int perRecord = 0;                     // rows per further record; 0: all the rest
  int missingRecord = 0;                 // a further record left out; 0: none
  std::string name, text;                // TDSCATTE; empty name: no card
};

inline File scatterFile(const std::vector<ScatterDiagram>& diagrams, const std::map<int, float>& directionsDeg) {
  File f;
  int maxN = 1, maxRec = 1, maxG = 1;
  for (const auto& [g, d] : directionsDeg) maxG = std::max(maxG, g);
  Table ws = table("WSCATTER", 2, {1, 1, 0});
  Table td = table("TDSCATTE", 41, {1, 0, 0});
  for (const ScatterDiagram& d : diagrams) {
    maxN = std::max(maxN, d.number);
    const int total = static_cast<int>(d.rows.size());
    const int first = d.firstRows < 0 ? total : std::min(d.firstRows, total);
    const float ns = static_cast<float>(d.declaredStates < 0 ? total : d.declaredStates);
    std::vector<float> r = {0, static_cast<float>(d.number), 1, static_cast<float>(d.directionRef),
                            static_cast<float>(d.kind), ns, static_cast<float>(d.firstRows < 0 ? total : d.firstRows),
                            static_cast<float>(d.columns)};
    for (int i = 0; i < first; ++i) r.insert(r.end(), d.rows[static_cast<std::size_t>(i)].begin(), d.rows[static_cast<std::size_t>(i)].end());
    r[0] = static_cast<float>(r.size());
    ws.records[{d.number, 1, 0}] = {r};
    int rec = 2;
    for (int i = first; i < total; ++rec) {
      const int take = d.perRecord > 0 ? std::min(d.perRecord, total - i) : total - i;
      std::vector<float> c = {0, static_cast<float>(d.number), static_cast<float>(rec), 0, 0, 0, 0, 0};
      for (int j = i; j < i + take; ++j) c.insert(c.end(), d.rows[static_cast<std::size_t>(j)].begin(), d.rows[static_cast<std::size_t>(j)].end());
      c[0] = static_cast<float>(c.size());
      if (rec != d.missingRecord) ws.records[{d.number, rec, 0}] = {c};
      maxRec = std::max(maxRec, rec);
      i += take;
    }
    if (!d.name.empty()) {
      Card c{"TDSCATTE", Layout::kTextDesc, {static_cast<float>(d.number)}, {d.name, d.text}, 1, 8, 72};
      td.records[{d.number, 0, 0}] = {record(c)};
    }
  }
  ws.alloc = {maxN, maxRec, 0};
  td.alloc = {maxN, 0, 0};
  Table wd = table("WDRESREF", 21, {maxG, 0, 0});
  for (const auto& [g, deg] : directionsDeg) {
    const float rad = static_cast<float>(static_cast<double>(deg) * 3.14159265358979323846 / 180.0);
    wd.records[{g, 0, 0}] = {{7, static_cast<float>(g), 1, 1, 1, 1, rad}};
  }
  DataBase b;
  b.ref = 1;
  f.tables.push_back(ws);
  b.tables.push_back(0);
  if (!td.records.empty()) {
    f.tables.push_back(td);
    b.tables.push_back(static_cast<int>(f.tables.size()) - 1);
  }
  if (!wd.records.empty()) {
    f.tables.push_back(wd);
    b.tables.push_back(static_cast<int>(f.tables.size()) - 1);
  }
  f.bases = {b};
  return f;
}

// A small model of shell and solid elements for transfers and process
// tests: a 4-node shell (type 24), a 3-node shell (type 25) and an 8-node
// solid (type 21) on 12 nodes, node names 1000 + internal number, two
// materials (elements 1 and 2 of the first, 3 of the second), wave cases for
// every (frequency, direction) and one static case with an external load.
inline TransferModel shellSolidModel(std::vector<float> directionsDeg = {0.0f, 30.0f},
                                     std::vector<float> omegas = {0.5f, 1.0f, 1.5f}) {
  TransferModel t;
  t.model.ref = 1;
  for (int n = 1; n <= 12; ++n)
    t.model.coords[n] = {static_cast<float>(n), 2.0f * static_cast<float>(n), -0.5f * static_cast<float>(n)};
  t.model.elements = {{1, 101, 24, {1, 2, 3, 4}, {}, {}, -1},
                      {2, 102, 25, {2, 5, 3}, {}, {}, -1},
                      {3, 103, 21, {5, 6, 7, 8, 9, 10, 11, 12}, {}, {}, -1}};
  for (int n = 1; n <= 12; ++n) t.nodeNames[n] = 1000 + n;
  t.materials[1] = {2.1e11f, 0.3f, 7850.0f, 0.02f, 1.2e-5f};
  t.materials[2] = {7.0e10f, 0.33f, 2700.0f, 0.0f, 2.3e-5f};
  t.elementMaterial = {{1, 1}, {2, 1}, {3, 2}};
  t.cases = waveCases(directionsDeg, omegas);
  ResultCase s;
  s.internal = static_cast<int>(t.cases.size()) + 1;
  s.external = 7;
  s.analysis = 0;
  s.rdTriples = {{11, 1, 0.0f}};
  t.cases.push_back(s);
  return t;
}

}  // namespace iface_gen
