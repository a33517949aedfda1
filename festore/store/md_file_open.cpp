// Opening MD files: status keywords, the file head (write for new files,
// bounded walk and checks for existing ones), extension files and the
// allocation-account packet.
#include <algorithm>
#include <cstring>
#include <vector>

#include "base/msg/message.h"
#include "festore/store/store_internal.h"

namespace festore {

std::vector<int32_t> pack_text(std::string_view text) {
  const int64_t n = static_cast<int64_t>(text.size());
  const int64_t items = (n + 3) / 4;
  std::vector<int32_t> out(static_cast<std::size_t>(items + 1), 0);
  out[0] = static_cast<int32_t>(n * 256 + items + 1);
  std::string padded(text);
  padded.resize(static_cast<std::size_t>(items * 4), ' ');
  if (items > 0) std::memcpy(&out[1], padded.data(), static_cast<std::size_t>(items * 4));
  return out;
}

std::string unpack_chars(const int32_t* words, int64_t nchars) {
  std::string s(static_cast<std::size_t>(nchars), ' ');
  if (nchars > 0) std::memcpy(s.data(), words, static_cast<std::size_t>(nchars));
  return s;
}

void SWPH00(std::span<int32_t> words) {
  for (auto& w : words) {
    auto u = static_cast<uint32_t>(w);
    u = (u >> 24) | ((u >> 8) & 0xff00u) | ((u << 8) & 0xff0000u) | (u << 24);
    w = static_cast<int32_t>(u);
  }
}

void drop_buffers(int64_t x) {
  auto& a = bufferArea();
  int64_t n = 0;
  for (int64_t c = a.at(x - 1); a.is_buffer(c) && n <= a.total_buffers(); ++n) {
    const int64_t next = a.at(c - 1);
    if (a.at(c + 1) != 0) hash_remove(c);
    chain_unlink(c);
    a.at(c) = a.at(c + 1) = a.at(c + 2) = 0;
    chain_link_after(a.at(a.IXHASH - 2), c);
    c = next;
  }
  a.at(x - 1) = a.at(x - 2) = x;
}

namespace {

constexpr int kMaxHeadPackets = 64;

std::string trimmed(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\0')) --n;
  return std::string(s.substr(0, n));
}

int64_t openStatusOf(const std::string& key) {
  if (key == "NEW") return 1;
  if (key == "OLD" || key == "RESTART" || key == "EXTEND") return 2;
  if (key == "ANY" || key == "UNKNOWN") return 3;
  if (key == "SCRATCH") return 5;
  if (key == "READ") return 6;
  return 3;  // "EMPTY" and others: create when missing
}

// Reads N single words at position IPT of file F (swapped text put back by
// the caller). False on a read failure (IERR is then negative).
bool readSingles(int64_t f, int64_t ipt, int64_t n, std::vector<int32_t>& out) {
  out.assign(static_cast<std::size_t>(n), 0);
  int64_t q = ipt;
  MARS02(f, q, n, std::span<int32_t>(out));
  return dhsParameters().IERR >= 0;
}

bool fileSwapped(int64_t f) { return f >= 1 && f <= 100 && bufferArea().swap_setting[static_cast<std::size_t>(f)] == 2; }

// Keyword of the packet at IPT: its 8 characters, the group size and the
// count word L. False when no packed keyword of 8 characters stands there.
bool readKeyword(int64_t f, int64_t ipt, std::string& key, int64_t& group, int64_t& count) {
  std::vector<int32_t> w;
  if (!readSingles(f, ipt, 4, w)) return false;
  const int64_t nchars = (w[0] >> 8) & 0xffffff;
  group = w[0] & 0xff;
  if (nchars != 8 || group != 3) return false;
  if (fileSwapped(f)) SWPH00(std::span<int32_t>(w.data() + 1, 2));
  key = unpack_chars(w.data() + 1, 8);
  count = w[3];
  return true;
}

void protectLines(int64_t f) {
  put_line(" *** Integer data type in file:" + fmt_i(f, 4) + " cannot be processed by this library version.");
  WRLINE(" *** Integer data type in file:" + fmt_i(f, 4) + " cannot be processed by this library version.");
}

void maopError(int64_t code) {
  dhsParameters().IERR = code;
  error_return("MAOP02");
}

// A file whose open or head failed: its unit is closed without a word
// written and its descriptor cleared, so that nothing later writes to it.
void giveUp(int64_t f) {
  auto& a = bufferArea();
  drop_buffers(md_head(f));
  if (a.desc(f, 16) > 0) ICLS00(a.desc(f, 16));
  for (int n = 13; n <= 19; ++n) a.desc(f, n) = 0;
  a.desc(f, 17) = a.desc(f, 18) = md_head(f);
  a.files[static_cast<std::size_t>(f)] = FileFacts{};
}

std::vector<int64_t> newAccount(int64_t maxlen) {
  const int64_t nwr = dhsParameters().NWR;
  return {1, 0, 0, 0, nwr + 1, maxlen + 1, nwr + 1, 0, 0, 0};
}

// Stores an account in array 10, giving the file a cleared free-area table
// block of this run (the block of an earlier run is not kept in the file).
void storeAccount(int64_t f, std::vector<int64_t> acc) {
  auto& p = dhsParameters();
  if (p.NCDA < 10) return;
  int64_t q = 10 * f + 1;
  const int64_t lb = p.NWR - 3;
  auto& a = bufferArea();
  int64_t& block = a.table_block[static_cast<std::size_t>(f)];
  if (block <= 0 && a.at(a.ICDHB + 40) >= 10 * f + 8) block = ICDR00(10, 10 * f + 8);
  if (acc[0] > 0 && acc[0] != 3) {
    if (block <= 0) block = IACD03(10, lb);
    if (p.IERR < 0) return;
    acc[7] = block;
    int64_t c = block;
    CDAC01(10, c, lb, 0);
  }
  NCDW01(10, q, 10, acc);
}

}  // namespace

void ALMD03(int64_t ifile, int64_t nwr, int64_t iunit, int64_t maxlen, std::string_view status_in, int64_t& ipt) {
  auto& p = dhsParameters();
  auto& a = bufferArea();
  if (p.IERR < 0) return;
  const std::string status = trimmed(status_in);
  const int64_t f = ifile;
  (void)nwr;
  if (status == "SCRATCH" || status == "UNKNOWN" || (status == "ANY" && iunit > 0) || status == "NEW" ||
      status == "EMPTY") {
    if (ipt == 1) {
      std::string key;
      int64_t group = 0, count = 0;
      if (readKeyword(f, 1, key, group, count) && count > 0) ipt = 1 + group + count;
      p.IERR = std::min<int64_t>(p.IERR, 0) < 0 ? p.IERR : 0;
    }
    const auto acc = newAccount(maxlen);
    std::vector<int32_t> words;
    account_words(acc, words);
    a.files[static_cast<std::size_t>(f)].account_pos = ipt + 4;
    write_packet(f, ipt, "ALLOCATE", words);
    storeAccount(f, acc);
    return;
  }
  if (status == "OLD" || status == "RESTART" || status == "READ") {
    std::string key;
    int64_t group = 0, count = 0;
    std::vector<int64_t> acc(10, 0);
    const int64_t ip = a.desc(f, 13) / 1000 == 1 ? 1 : 2;
    bool ok = readKeyword(f, ipt, key, group, count) && key == "ALLOCATE" && count - 1 >= 10 * ip;
    std::vector<int32_t> w;
    if (ok) ok = readSingles(f, ipt + group + 1, 10 * ip, w);
    if (ok) {
      for (int k = 0; k < 10; ++k) {
        if (ip == 2)
          acc[static_cast<std::size_t>(k)] = static_cast<int64_t>(
              (static_cast<uint64_t>(static_cast<uint32_t>(w[static_cast<std::size_t>(2 * k + 1)])) << 32) |
              static_cast<uint32_t>(w[static_cast<std::size_t>(2 * k)]));
        else
          acc[static_cast<std::size_t>(k)] = w[static_cast<std::size_t>(k)];
      }
      if (ip == 1 && p.NSPI == 2)
        for (int k = 2; k <= 6; ++k) acc[static_cast<std::size_t>(k)] /= p.NSPI;
      ok = acc[0] == 1 || acc[0] == 2;
      // Pointers read from the file must describe a possible account.
      const int64_t lim = maxlen < 0 ? -maxlen : maxlen;
      const int64_t first = p.NWR + 1;
      ok = ok && acc[4] >= first && acc[6] >= first && acc[5] >= acc[4] && acc[5] <= lim + 1 &&
           (acc[2] <= 0 || (acc[2] >= first && acc[3] >= acc[2] && acc[3] <= acc[4]));
    }
    if (!ok) {
      if (p.IERR < 0) p.IERR = 0;
      storeAccount(f, std::vector<int64_t>(10, 0));
      return;
    }
    acc[1] = 0;
    acc[8] = acc[9] = 0;
    if (status == "READ") {
      acc[0] = 3;
      acc[7] = 0;
    }
    a.files[static_cast<std::size_t>(f)].account_pos = ipt + group + 1;
    storeAccount(f, acc);
    if (p.IPSWAL() >= 0)
      put_line("     MD-FILE" + fmt_i(f, 4) +
               (status == "READ" ? " ALLOCATION ACCOUNT OPENED" : " ALLOCATION ACCOUNT MODIFIED"));
    return;
  }
  p.IERR = -2;
  put_line("     UNKNOWN FILE STATUS KEYWORD:" + status);
  error_return("ALMD03");
}

namespace {

void openFile(int64_t f, int64_t& nws, int64_t iunit, std::string& cname, std::string& status, int depth);

// Walks the head of an existing file. Returns false after a failure that
// gave up the file.
bool walkHead(int64_t f, int64_t iunit, const std::string& key, int64_t openStatus, std::string& cname,
              std::string& status, bool& results, int depth, bool restart = false) {
  auto& p = dhsParameters();
  auto& a = bufferArea();
  const int64_t phys = ILEN00(a.desc(f, 16));
  a.desc(f, 19) = std::max(p.NWR, phys);  // the head may continue anywhere in the file
  bool endSet = false;
  int64_t endPointer = p.NWR;
  auto fail204 = [&] {
    status = "ERROR";
    maopError(-204);
    protectLines(f);
    giveUp(f);
    return false;
  };
  int64_t pos = 1;
  for (int step = 0;; ++step) {
    if (step >= kMaxHeadPackets) {
      put_line("     Head packets of file" + fmt_i(f, 4) + " form a loop.");
      return fail204();
    }
    std::string k;
    int64_t group = 0, count = 0;
    if (!readKeyword(f, pos, k, group, count)) {
      if (p.IERR < 0) return fail204();
      break;
    }
    if (count <= 0) break;
    std::vector<int32_t> data;
    if (k == "KALMIR  " || k == "IEXT    " || k == "EXTEND  ") {
      if (count > 1000) return fail204();
      if (!readSingles(f, pos + group, count, data)) return fail204();
    }
    auto dw = [&](int64_t i) -> int64_t { return i < static_cast<int64_t>(data.size()) ? data[static_cast<std::size_t>(i)] : 0; };
    const int64_t after = pos + group + count;
    if (k == "KALMIR  " && restart) {
      // A restart takes the identification as it stands: a 64-bit end
      // pointer when the packet has one, else data words 1 and 2.
      const int64_t ipFile = dw(3);
      int64_t end = dw(1), prec = dw(2);
      if (ipFile == 2 && count > 4) {
        prec = dw(2) + 2000;
        end = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(dw(5))) << 32) |
                                   static_cast<uint32_t>(dw(4)));
      }
      if (end < 0 || end > kMaxDirectLength) return fail204();
      a.desc(f, 13) = prec;
      endPointer = end;
      endSet = true;
      if (end <= (after - 1) / std::max<int64_t>(p.NSPI, 1) + 1) status = "EMPTY";
    } else if (restart && k != "FILENAME" && k != "ALLOCATE") {
      break;
    } else if (k == "KALMIR  ") {
      const int64_t l = count;
      if (l < 3 || l > 10) return fail204();
      int64_t end = dw(1);
      int64_t prec = dw(2);
      const int64_t ip = l == 3 ? 1 : dw(3);
      if (ip != p.NSPI) {
        if (ip == 1) {
          if (!(l == 3 && p.NSPI <= 1)) {
            end = p.NSPI > 0 ? (end + 1) / p.NSPI : end;
            prec += 1000;
          }
        } else {
          return fail204();
        }
      } else if (l > 4 && ip == 2) {
        prec = dw(2) + 2000;
        end = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(dw(5))) << 32) |
                                   static_cast<uint32_t>(dw(4)));
      }
      if (end < 0 || end > kMaxDirectLength || prec % 1000 <= 0) return fail204();
      a.desc(f, 13) = prec;
      endPointer = end;
      endSet = true;
      if (key == "OLD" && (end <= (after - 1) / std::max<int64_t>(p.NSPI, 1) + 1 || end <= p.NWR)) status = "EMPTY";
    } else if (k == "FILENAME") {
    } else if (k == "ALLOCATE") {
      if (iunit > 0) {
        int64_t q = pos;
        a.desc(f, 19) = std::max(a.desc(f, 19), phys);
        ALMD03(f, p.NWR, iunit, a.desc(f, 15),
               key == "READ" || openStatus == 6 ? "READ" : (restart ? "RESTART" : "OLD"), q);
        if (p.IERR < 0) return fail204();
      }
    } else if (k == "RESULTS ") {
      if (p.IPSWMD() > 0) put_line("MD-FILE" + fmt_i(f, 4) + " Is Kalmir direct access Results file.");
      results = true;
    } else if (k == "IEXT    ") {
      int64_t next = dw(2);
      if (a.desc(f, 13) / 1000 > 1)
        next = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(dw(3))) << 32) |
                                    static_cast<uint32_t>(dw(2)));
      if (next < 1) return fail204();
      pos = next;
      continue;
    } else if (k == "EXTEND  ") {
      int64_t lim = dw(1);
      std::string name;
      if (data.size() > 5) {
        std::vector<int32_t> s(data.begin() + 5, data.end());
        const int64_t nch = (s[0] >> 8) & 0xffffff;
        const int64_t items = (s[0] & 0xff) - 1;
        if (nch >= 0 && items >= 0 && items + 1 <= static_cast<int64_t>(s.size()) && nch <= 4 * items) {
          if (fileSwapped(f)) SWPH00(std::span<int32_t>(s.data() + 1, static_cast<std::size_t>(items)));
          name = trimmed(unpack_chars(s.data() + 1, nch));
        }
      }
      // Only a bare name beside the main file is accepted.
      const bool bare = !name.empty() && name.find_first_of("/\\:") == std::string::npos && name != "." &&
                        name != ".." && name.find('\0') == std::string::npos;
      const int64_t link = a.desc(f, 9);
      if (!bare || link >= 0 || lim <= 0 || lim > kMaxDirectLength || depth >= p.NMDF) {
        p.IERR = -7;
        put_line("     Extension file control packet not defined.");
        put_line("     Unable to open Extension file:" + name);
        error_return("MAOP02");
        status = "ERROR";
        giveUp(f);
        return false;
      }
      a.desc(f, 15) = (key == "READ" || openStatus == 6 || a.desc(f, 15) < 0) ? -lim : lim;
      a.desc(f, 9) = -link;
      const int64_t e = -link / kDescriptorLength;
      if (-link % kDescriptorLength != 0 || e < 1 || e > p.NMDF || e == f) {
        p.IERR = -7;
        put_line("     Extension file control packet not defined.");
        error_return("MAOP02");
        status = "ERROR";
        giveUp(f);
        return false;
      }
      if (a.desc(e, 19) != 0) {
        put_line(" *** File is open, IFILE:" + fmt_i(e, 4));
        maopError(-208);
        status = "ERROR";
        giveUp(f);
        return false;
      }
      if (endSet) a.desc(f, 19) = endPointer;
      const std::string& main = a.files[static_cast<std::size_t>(f)].name;
      const auto slash = main.rfind('/');
      std::string extName = (slash == std::string::npos ? std::string() : main.substr(0, slash + 1)) + name;
      // An extension named by an existing file is read, never written.
      std::string extStatus = "READ";
      int64_t extNws = a.desc(f, 14) < 0 ? a.desc(f, 14) : std::max<int64_t>(a.desc(f, 14), 1);
      openFile(e, extNws, -a.desc(e, 16), extName, extStatus, depth + 1);
      if (extStatus == "ERROR") {
        status = "ERROR";
        giveUp(f);
        return false;
      }
      cname = extName;
      status = "EXTEND";
      return true;
    } else {
      break;
    }
    pos = after;
  }
  a.desc(f, 19) = endSet ? endPointer : p.NWR;
  return true;
}

void openFile(int64_t f, int64_t& nws, int64_t iunit, std::string& cname, std::string& status, int depth) {
  auto& p = dhsParameters();
  auto& a = bufferArea();
  const std::string key = trimmed(status);
  const int64_t openStatus = openStatusOf(key);
  if (a.desc(f, 19) != 0 && a.desc(f, 15) != 0) {
    put_line(" *** File is open, IFILE:" + fmt_i(f, 4));
    maopError(-208);
    status = "ERROR";
    return;
  }
  const int64_t u = iunit < 0 ? -iunit : iunit;
  if (nws == 0) {
    put_line("*** NWS=0 I=" + fmt_i(f, 4) + " ILLEGAL FOR STANDARD VERSION ***");
    maopError(-206);
    status = "ERROR";
    return;
  }
  const int64_t size = nws == 1 ? p.NWR : (nws < 0 ? -nws : nws);
  if (key == "NEW" && DAOP00(cname, 1) != 0) {
    WRLINE("     RENAME failed, IER = " + fmt_i(-205, 6));
    maopError(-205);
    status = "ERROR";
    return;
  }
  const int64_t indu = kDescriptorLength * (f - 1) + 1;
  int64_t maxlen = 0;
  int64_t istat = openStatus;
  // The pool moves whole buffers of NWR words: a buffered file's unit
  // transfers in those; its own sector size stays the unit of allocation.
  const int64_t unitSector = nws < 0 ? size : p.NWR;
  const int64_t r = ICAT00(indu, unitSector, maxlen, u, cname, istat, 2);
  if (r != 0) {
    p.IERR = r;
    if (p.IPSWMD() != -1) {
      put_line(" *** MD-FILE" + fmt_i(f, 4) + " NOT OPENED. UNIT" + fmt_i(u, 4) + " INDEX" + fmt_i(indu, 5) +
               " STATUS:" + fmt_i(r, 6));
      put_line("                  NAME   " + cname);
      put_line("                  STATUS " + key);
    }
    status = "ERROR";
    for (int n = 13; n <= 19; ++n) a.desc(f, n) = 0;
    return;
  }
  if (p.IPSWMD() >= 0) {
    put_line("MD-FILE" + fmt_i(f, 4) + " OPENED ON UNIT" + fmt_i(u, 4) + " WITH INDEX" + fmt_i(indu, 5) +
             " MAX LENGTH=" + fmt_i(maxlen, 14) + " WORDS AND BLOCKSIZE=" + fmt_i(size, 6));
    put_line("                  NAME   " + cname);
    put_line("                  STATUS " + key);
  }
  if (nws > 1) nws = size;
  else if (nws < 0) nws = -size;
  a.desc(f, 11) = -1;
  if (a.desc(f, 13) == 0) a.desc(f, 13) = p.NIPRL;
  a.desc(f, 14) = nws < 0 ? -size : size;
  a.desc(f, 15) = maxlen;
  a.desc(f, 16) = indu;
  a.desc(f, 17) = a.desc(f, 18) = md_head(f);
  a.desc(f, 19) = 0;
  auto& facts = a.files[static_cast<std::size_t>(f)];
  facts = FileFacts{};
  facts.name = a.unit_name[indu];
  const bool swapped = istat == 6 && key != "READ" ? true : fileSwapped(f);
  if (key == "READ" || swapped) {
    a.desc(f, 15) = -maxlen;
    facts.input = true;
    if (openStatus == 2 && swapped) {
      base::MSGPUT("Only Reading is allowed from existing file ");
      base::MSGUSE(2);
    }
  }
  bool results = false;
  // A file holding data is never given a new head by UNKNOWN or ANY.
  const bool holdsData = istat == 3 || istat == 6;
  std::string headKey = key;
  if ((key == "UNKNOWN" || key == "ANY" || key == "EMPTY") && holdsData) headKey = "OLD";
  if (headKey == "OLD" || headKey == "EXTEND" || headKey == "READ" || headKey == "RESTART") {
    a.desc(f, 19) = p.NWR;
    if (!walkHead(f, iunit, key == "READ" ? "READ" : headKey, swapped ? 6 : openStatus, cname, status, results, depth,
                  headKey == "RESTART"))
      return;
    if (status == "EXTEND") return;
  } else if (headKey == "NEW" || headKey == "SCRATCH" || headKey == "UNKNOWN" || headKey == "EMPTY") {
    const int64_t ipr = a.desc(f, 13) % 1000;
    a.desc(f, 13) = p.NSPI * 1000 + ipr;
    facts.created = true;
    int64_t ipt = 1;
    std::vector<int32_t> ident;
    if (p.NSPI <= 1) {
      ident = {0, static_cast<int32_t>(ipr), static_cast<int32_t>(p.NSPI)};
      if (headKey == "NEW") ident.push_back(0);
    } else {
      ident = {0, static_cast<int32_t>(ipr), static_cast<int32_t>(p.NSPI), 0, 0};
      ident.resize(static_cast<std::size_t>(p.NSPI + 4), 0);
    }
    std::string word = headKey == "NEW" ? "KALMIR  " : (headKey + "        ").substr(0, 8);
    write_packet(f, ipt, word, ident);
    if (headKey == "NEW") {
      const std::string name = cname.substr(0, std::min<std::size_t>(80, cname.size()));
      write_packet(f, ipt, "FILENAME", pack_text(name));
    }
    if (iunit > 0) ALMD03(f, p.NWR, iunit, maxlen, headKey, ipt);
    write_packet(f, ipt, "IEND    ", {0, 0, 0, 0});
    // The head's sector is the file's first sector, whatever was written.
    a.desc(f, 19) = std::max(a.desc(f, 19), p.NWR);
    status = "EMPTY";
  }
  if (p.IERR < 0) {
    status = "ERROR";
    return;
  }
  if (results) status = "RESULTS";
}

}  // namespace

void MAOP02(int64_t ifile, int64_t& nws, int64_t iunit, std::string& cname, std::string& status) {
  auto& p = dhsParameters();
  if (p.IERR < 0) return;
  const int64_t f = ifile % (int64_t{1} << 30);
  if (f <= 0 || f > p.NMDF) {
    put_line(" *** FILE NUMBER IS WRONG" + fmt_i(f, 8) + " MAXIMUM" + fmt_i(p.NMDF, 8));
    maopError(-202);
    status = "ERROR";
    return;
  }
  openFile(f, nws, iunit, cname, status, 0);
}

}  // namespace festore
