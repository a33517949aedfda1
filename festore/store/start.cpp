// Starting the store: checks, buffer-area layout, MD-file and control-data
// descriptors, buffer frames and hashing table, allocation accounts and the
// first heads of the MD files.
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/util/util.h"
#include "festore/store/store_internal.h"
#include "platform/sys/alloc.h"

namespace festore {

namespace {

// Holds the one identification text of the process. IDNT00 fills it at the start of OPEN00, so
// store_identification returns an empty string until the first OPEN00.
std::string& identification() {
  static std::string id;
  return id;
}

void IDNT00() {
  // The finite-element file library of this build: KALMIRD 8.4-02 of 14-MAY-2014.
  const std::string version = "8.4-02 ";
  const std::string date = "14-MAY-2014";
  const std::string library = "KALMIRD";
  identification() = "KALMIR " + version + "/" + date + (library == "KALMIRS" ? "/SP" : "/DP") + " ";
}

// Each group of twenty values begins with a line break, the first group too, so a label put in
// front stands on a line of its own. For example, 45 values give lines of 20, 20 and 5; no values
// give an empty string.
std::string listLines(std::span<const int64_t> v) {
  std::string out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i % 20 == 0) out += "\n     ";
    out += fmt_i(v[i], 6);
  }
  return out;
}

// The spans are cut to the given counts without a check here, so the caller must know that they
// are long enough. OPEN00 calls this only when its flag for sane counts and span sizes is set.
void dumpArguments(int64_t ncda, int64_t nmdf, int64_t nsf, int64_t nwr, std::span<int64_t> mnwsr,
                   std::span<const int64_t> mnws, std::span<const int64_t> mcdfu,
                   std::span<const int64_t> mmdfu, std::span<const int64_t> msfu) {
  put_empty();
  put_line("     ENTERING OPEN00 : NCDA=" + fmt_i(ncda, 4) + " NMDF=" + fmt_i(nmdf, 4) + " NSF=" +
           fmt_i(nsf, 4) + " NWR=" + fmt_i(nwr, 5));
  auto list = [&](const char* label, std::span<const int64_t> v) {
    put_empty();
    std::string text = std::string("      ") + label + listLines(v);
    std::size_t start = 0;
    // Prints the text piece by piece, one put_line per line break. The last piece has no break
    // after it and ends the loop.
    while (start <= text.size()) {
      auto nl = text.find('\n', start);
      put_line(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
  };
  if (nsf > 0) list("MNWSR=", std::span<const int64_t>(mnwsr.data(), static_cast<std::size_t>(nsf)));
  if (nmdf > 0) list("MNWS=", mnws.subspan(0, static_cast<std::size_t>(nmdf)));
  if (ncda > 0) list("MCDFU=", mcdfu.subspan(0, 2));
  if (nmdf > 0) list("MMDFU=", mmdfu.subspan(0, static_cast<std::size_t>(nmdf)));
  if (nsf > 0) list("MSFU=", msfu.subspan(0, static_cast<std::size_t>(nsf)));
}

bool clearArea() {
  auto& a = bufferArea();
  auto& p = dhsParameters();
  if (p.LENGT <= 0) return true;
  // Cutting the area to one word first drops what an earlier start left there, so that old
  // descriptors and buffer frames are not carried into the new layout.
  a.w.assign(1, kDescriptorLength);
  if (!platform::sys::try_resize(a.w, static_cast<std::size_t>(p.LENGT + 1), "OPEN00")) {
    put_line(" /OPEN00/ ERROR IN MEMORY ALLOCATION");
    return false;
  }
  a.w[0] = kDescriptorLength;
  return true;
}

// Lays the MD-file descriptors at the front of the buffer area, one for each file, and moves NEXT
// past them. The later steps append at NEXT, so this one, which allocates the area and sets NEXT
// to 1, has to run first.
void MDOP00(int64_t nmdf, std::span<const int64_t> mnws, std::span<const int64_t> mmdfu) {
  auto& p = dhsParameters();
  auto& a = bufferArea();
  auto fail = [&](int64_t code, const std::string& msg) {
    p.IERR = code;
    put_line("     " + msg);
    error_return("MDOP00");
  };
  if (!clearArea()) return fail(-1, "BUFFER AREA NOT ALLOCATED");
  p.NEXT = 1;
  p.NMDF = nmdf;
  a.use = 1;
  for (int64_t f = 1; f <= nmdf; ++f) {
    const int64_t next = p.NEXT;
    const int64_t unit = mmdfu[static_cast<std::size_t>(f - 1)];
    const int64_t u = unit < 0 ? -unit : unit;
    const int64_t code = mnws[static_cast<std::size_t>(f - 1)];
    // A unit of 0 reserves the descriptor without opening a file. Word 15 is not set on this path,
    // and MDHW00 uses a zero there to pass over the slot.
    if (u == 0) {
      a.desc(f, 11) = -1;
      a.desc(f, 13) = p.NIPRL;
      a.desc(f, 14) = code;
      // Both chain words point at the head itself, which makes an empty ring: no buffer belongs to
      // this file yet.
      a.desc(f, 17) = a.desc(f, 18) = md_head(f);
      if (p.IPSWMD() >= 0)
        put_line("     MD-FILE" + fmt_i(f, 5) + " RESERVED IO PACKET WITH INDEX" + fmt_i(next, 4));
    } else {
      if (code == 0) {
        return fail(-6, "*** MNWS(I)=0 I=" + fmt_i(f, 8) + " ILLEGAL FOR STANDARD VERSION ***");
      }
      // The code picks the sector size: 1 means NWR, a negative code means its absolute value, and
      // another positive code means itself. With NWR 1024, codes 1, -512 and 2048 give 1024, 512
      // and 2048. The scratch file is opened with this size only for a negative code, otherwise
      // with NWR.
      const int64_t s = code == 1 ? p.NWR : (code < 0 ? -code : code);
      int64_t number = u;
      int64_t maxlen = 0;
      // The number goes in as the unit and is used afterwards as the index of the opened file, in
      // word 16 and to look up the file name. A negative result ends the start.
      const int64_t r = ISCR00(number, code < 0 ? s : p.NWR, maxlen);
      if (r < 0)
        return fail(-1, "*** FILE NOT ESTABLISHED. STATUS:" + fmt_i(r, 8) + " WORDS ***");
      // Kept beside the descriptor because ALOP03 needs the length for the file's allocation
      // account.
      a.maxlen[static_cast<std::size_t>(f)] = maxlen;
      a.desc(f, 11) = 0;
      // Packs two values into one word: with NSPI 2 and NIPRL 128 the word is 2128. MDHW00 copies
      // it into the SCRATCH packet.
      a.desc(f, 13) = p.NSPI * 1000 + p.NIPRL % 1000;
      a.desc(f, 14) = code < 0 ? -s : s;  // the sector size the code names
      a.desc(f, 15) = maxlen;
      a.desc(f, 16) = number;
      a.desc(f, 17) = a.desc(f, 18) = md_head(f);
      a.desc(f, 19) = 0;
      a.files[static_cast<std::size_t>(f)] = FileFacts{};
      a.files[static_cast<std::size_t>(f)].name = a.unit_name[number];
      a.files[static_cast<std::size_t>(f)].created = true;
      if (p.IPSWMD() >= 0)
        put_line("     MD-FILE" + fmt_i(f, 5) + " OPENED ON UNIT" + fmt_i(u, 4) + " WITH INDEX" +
                 fmt_i(number, 4) + " MAX LENGTH=" + fmt_i(maxlen, 12) + " WORDS AND BLOCKSIZE=" +
                 fmt_i(s, 6));
    }
    p.NEXT += kDescriptorLength;
  }
  // An early check that at least three frames fit after the descriptors; with NWR 1024 a frame
  // takes 1029 words, so 3087 words must be left. BUOP01 counts again once the control-data
  // headers and the hashing table have to fit as well.
  const int64_t nbuf = (p.LENGT - p.NEXT + 1) / (p.NWR + 5);
  if (nbuf <= 2)
    return fail(-2, "*** BUFFER AREA" + fmt_i(p.LENGT - p.NEXT + 1, 8) + " WORDS TOO SMALL FOR BUFFER SIZE" +
                        fmt_i(p.NWR + 5, 5) + " WORDS ***");
}

// Opens the save files and reserves a descriptor's length for each slot. The array mnwsr works
// both ways: it brings the sector size in and takes the file number out.
void SAOP00(int64_t nsf, std::span<int64_t> mnwsr, std::span<const int64_t> msfu) {
  auto& p = dhsParameters();
  if (p.NEXT == 0) {
    if (!clearArea()) {
      p.IERR = -1;
      error_return("SAOP00");
      return;
    }
    p.NEXT = 1;
  }
  if (p.NEXT < 0) {
    p.IERR = -4;
    error_return("SAOP00");
    return;
  }
  for (int64_t i = 0; i < nsf; ++i) {
    const int64_t unit = msfu[static_cast<std::size_t>(i)];
    const int64_t next = p.NEXT;
    if (unit == 0) {
      if (p.IPSWSA() >= 0)
        put_line("     SAVE-FILE" + fmt_i(i + 1, 3) + " RESERVED IO PACKET WITH INDEX" + fmt_i(next, 4));
    } else {
      int64_t number = unit;
      int64_t maxlen = 0;
      const int64_t r = ISCR00(number, mnwsr[static_cast<std::size_t>(i)], maxlen);
      if (r < 0) {
        p.IERR = -1;
        error_return("SAOP00");
        return;
      }
      if (p.IPSWSA() >= 0) {
        const int64_t u = unit < 0 ? -unit : unit;
        if (unit < 0)
          put_line("     SAVE-FILE" + fmt_i(i + 1, 3) + " OPENED ON UNIT" + fmt_i(u, 4) + " WITH INDEX" +
                   fmt_i(number, 4) + " ON MAGNETIC TAPE WITH BLOCKSIZE=" +
                   fmt_i(mnwsr[static_cast<std::size_t>(i)], 6) + " WORDS");
        else
          put_line("     SAVE-FILE" + fmt_i(i + 1, 3) + " OPENED ON UNIT" + fmt_i(u, 4) + " WITH INDEX" +
                   fmt_i(number, 4) + " MAX LENGTH=" + fmt_i(maxlen, 10) + " WORDS AND BLOCKSIZE=" +
                   fmt_i(mnwsr[static_cast<std::size_t>(i)], 6) + " WORDS");
      }
      // Overwrites the sector size with the file number, so this has to follow the messages above,
      // which still print the size. A slot with unit 0 keeps its value.
      mnwsr[static_cast<std::size_t>(i)] = number;
    }
    p.NEXT += kDescriptorLength;
  }
}

// Control data: the master file and the CD file (or, with a unit of 0, an
// unnamed scratch file that stands in for memory), then the array headers.
void CDOP00(int64_t ncda, std::span<const int64_t> mcdfu) {
  auto& p = dhsParameters();
  auto& a = bufferArea();
  const bool inMemory = mcdfu[0] == 0 || mcdfu[1] == 0;
  auto fail = [&](const std::string& msg) {
    p.IERR = -1;
    if (!msg.empty()) put_line("     " + msg);
    error_return("CDOP00");
  };
  int64_t units[2] = {mcdfu[0], mcdfu[1]};
  if (inMemory) {
    p.NCDF = 0;
    // Units above the range of the program's own units keep the data.
    units[0] = 0;
    units[1] = 999999;
    if (p.IPSWCD() >= 0)
      put_line("     CD-STORAGE OPENED IN VIRTUAL MEMORY FOR" + fmt_i(ncda, 5) + " CD-ARRAYS IN" +
               fmt_i(0, 5) + " BUFFERS");
  } else {
    p.NCDF = 2;
  }
  for (int k = 0; k < 2; ++k) {
    // NEXT is the first word of the descriptor and d its last, so the other words are addressed
    // backwards from d. The last word starts at 0 and the two before it form an empty ring, as in
    // the MD-file descriptors.
    const int64_t d = p.NEXT + kDescriptorLength - 1;  // descriptor end index
    if (units[k] > 0) {
      int64_t number = units[k];
      int64_t maxlen = 0;
      if (ISCR00(number, p.NWR, maxlen) < 0) return fail("");
      a.at(d - 5) = p.NWR;    // word 14: sector size
      a.at(d - 4) = maxlen;   // word 15
      a.at(d - 3) = number;   // word 16
    }
    a.at(d - 2) = a.at(d - 1) = d;
    a.at(d) = 0;
    if (k == 0) a.master_desc = d;
    else a.ICDHB = d;
    p.NEXT += kDescriptorLength;
  }
  if (!inMemory && p.IPSWCD() >= 0)
    put_line("     MASTER-FILE AND CD-FILE OPENED ON UNITS" + fmt_i(mcdfu[0], 4) + " AND" + fmt_i(mcdfu[1], 4) +
             " FOR" + fmt_i(ncda, 5) + " CD-ARRAYS WITH BLOCKSIZE " + fmt_i(p.NWR, 6));
  // The array headers follow the CD descriptor directly, four words each, with the index naming
  // the last of the four. With ICDHB at 76 and ten arrays, the first header is words 77 to 80, the
  // tenth ends at 116, and NEXT becomes 117.
  for (int64_t ia = 1; ia <= ncda; ++ia) {
    const int64_t indx = a.ICDHB + 4 * ia;
    a.at(indx) = 0;
    a.at(indx - 1) = a.at(indx - 2) = indx;
    a.at(indx - 3) = 0;
    if (p.IPSWCD() >= 0) put_line("     CD-ARRAY INDX=" + fmt_i(indx, 8));
  }
  a.cd_sectors = 0;
  a.cd_sector.clear();
  p.NEXT = a.ICDHB + 4 * ncda + 1;
}

// Trial division by odd numbers only, so the argument must be odd. The 1 added to the rounded root
// keeps a root that was rounded down from ending the search early: for 49 the limit is 8 and the
// divisor 7 is tried.
bool isPrime(int64_t h) {
  const int64_t limit = static_cast<int64_t>(std::llround(std::sqrt(static_cast<double>(h)))) + 1;
  for (int64_t d = 3; d <= limit && d < h; d += 2)
    if (h % d == 0) return false;
  return true;
}

}  // namespace

// Smallest odd prime above 3 * estimate, as the pool's table size.
bool reserve_buffers(int64_t n) {
  auto& p = dhsParameters();
  auto& a = bufferArea();
  // Requests are capped at 65536 buffers in all, not 65536 new ones; a pool that already holds
  // enough is left as it is.
  n = std::min<int64_t>(n, 65536);
  // OPEN00 zeroes IXHASH before it lays out a new pool, so the second test refuses calls made
  // while there is no free chain to add frames to.
  if (!a.started || a.IXHASH <= 0) return false;
  const int64_t have = a.total_buffers();
  if (have >= n) return true;
  // The extended area's frames follow one another after the main area;
  // new ones go at its end, on the free end of the pool's chain.
  const int64_t lngtbf = p.NWR + 5;
  // The request counts buffers of both areas, so only the shortfall is added to the extended
  // frames. With 57 main buffers, no extended ones and a request for 160, frames becomes 103.
  const int64_t frames = a.NXB + (n - have);
  const auto words = static_cast<std::size_t>(p.LENGT + 1 + frames * lngtbf);
  // The size never goes below the present one. On failure the function leaves before any frame is
  // linked or NXB is changed, so the pool stays usable as it was.
  if (!platform::sys::try_resize(a.w, std::max(words, a.w.size()), "DHSBUF")) return false;
  for (int64_t k = a.NXB; k < frames; ++k) {
    const int64_t b = p.LENGT + 3 + k * lngtbf;
    // Clears the whole frame before it joins the free chain: two link words before b, three header
    // words from b on, then NWR data words, which makes NWR + 5. The hashing table keeps the size
    // it had; only the number of frames grows.
    for (int64_t i = b - 2; i < b + 3 + p.NWR; ++i) a.at(i) = 0;
    chain_link_after(a.at(a.IXHASH - 2), b);
  }
  a.at(a.IXHASH) = p.LENGT + 3;
  a.NXB = frames;
  return true;
}

int64_t buffer_count() { return bufferArea().total_buffers(); }

// Tripling the estimate gives about three table entries for each buffer, which keeps collisions
// few. The loop steps by 2 before it tests, so for an estimate of 57 it goes from 171 to 173,
// which is prime and is returned.
int64_t hashing_table_size(int64_t estimate) {
  int64_t h = 3 * estimate;
  if (h % 2 == 0) h += 1;
  do {
    h += 2;
  } while (!isPrime(h));
  return h;
}

namespace {

// Turns what is left of the area after NEXT into the buffer pool: free-chain head, hashing table,
// then frames. It takes all the remaining space, so each step that reserves words at NEXT must
// come before it.
void BUOP01() {
  auto& p = dhsParameters();
  auto& a = bufferArea();
  if (p.IPSWAL() > 1) {
    put_empty();
    put_line("     ENTERING BUOP01");
  }
  a.use = 1;
  const int64_t lngtbf = p.NWR + 5;
  int64_t extFrames = 0;
  // The flag lets the extended area be sized once; a later start that finds it set gets no
  // extended frames from here.
  if (!a.extended_asked) {
    a.extended_asked = true;
    int64_t s = 0;
    base::GETMSZ("DHSBUF", s);
    // The limit comes in bytes and LENEXT counts words. With 8 bytes a word, a limit of 8000000
    // gives 1000000 words; it replaces a LENEXT of 0 or less and otherwise caps it.
    if (s > 0) p.LENEXT = p.LENEXT <= 0 ? s / p.NBYIN : std::min(p.LENEXT, s / p.NBYIN);
    // A LENEXT just above NWR passes this test and still holds no whole frame of NWR + 5 words,
    // hence the check for less than one frame below.
    if (p.LENEXT > p.NWR) {
      extFrames = p.LENEXT / lngtbf;
      if (extFrames < 1) {
        put_line("   * WARNING FROM BUOP01 *");
        put_line(" EXTENDED BUFFER AREA NOT ALLOCATED.");
        put_line("     REQUESTED BYTES:" + fmt_i(p.LENEXT * p.NBYIN, 10) + "  GRANTED BYTES:" +
                 fmt_i(p.LENEXT * p.NBYIN, 10));
      } else if (!platform::sys::try_resize(
                     a.w, static_cast<std::size_t>(p.LENGT + 1 + extFrames * lngtbf), "DHSBUF")) {
        extFrames = 0;  // nothing granted: no extended area, no line
      }
    }
  }
  // Estimates the main frames before the table size is known, charging each frame three table
  // entries on top of its own words and setting aside three entries for each extended frame. With
  // LENGT 60000, NEXT 117, NWR 1024 and no extended area this is 59681 / 1032 = 57.
  const int64_t n0 = (p.LENGT - (p.NEXT + 3) - 3 * extFrames - 199) / (lngtbf + 3);
  if (n0 < 3) {
    p.IERR = -5;
    put_empty(3);
    put_line(" *** ERROR RETURN FROM BUOP01 *** ERROR FLAG =" + fmt_i(-5, 3));
    put_line("Insufficient buffer area: LENGTH=" + fmt_i(p.LENGT, 6) + " NEXT=" + fmt_i(p.NEXT, 5) +
             " LNGTBF=" + fmt_i(lngtbf, 5));
    return;
  }
  a.NWHASH = hashing_table_size(extFrames + n0);
  // Two words are left before IXHASH for the ends of the free chain: IXHASH - 2 leads to the last
  // free frame and IXHASH - 1 to the first. Pointing both at IXHASH makes the chain empty.
  a.IXHASH = p.NEXT + 2;
  a.at(a.IXHASH - 2) = a.at(a.IXHASH - 1) = a.IXHASH;
  a.at(a.IXHASH + 1) = a.NWHASH;
  if (p.IPSWAL() >= 0)
    put_line("     HASHING TABLE WITH " + fmt_i(a.NWHASH, 6) + " ENTRIES AT INDEX" + fmt_i(a.IXHASH, 5));
  const int64_t afterTable = a.IXHASH + 3 + a.NWHASH;
  // Counts the frames again with the real table size. In the example above the table has 173
  // entries, IXHASH is 119, the frames start at word 295, and 59506 / 1029 again gives 57. The
  // first buffer index is 297, two words into its frame.
  a.NBUF = (p.LENGT - afterTable - 199) / lngtbf;
  a.first_buffer = afterTable + 2;
  auto addFree = [&](int64_t b) {
    for (int64_t i = b - 2; i < b + 3 + p.NWR; ++i) a.at(i) = 0;
    chain_link_after(a.at(a.IXHASH - 2), b);  // at the end: lowest index first
  };
  for (int64_t k = 0; k < a.NBUF; ++k) addFree(a.first_buffer + k * lngtbf);
  a.NXB = extFrames;
  // Holds the index of the first extended frame, or 0 when there is none; reserve_buffers sets it
  // when it adds the first ones.
  a.at(a.IXHASH) = extFrames > 0 ? p.LENGT + 3 : 0;
  for (int64_t k = 0; k < extFrames; ++k) addFree(p.LENGT + 3 + k * lngtbf);
  if (p.IPSWAL() >= 0) {
    put_line("     BUFFER AREA=" + fmt_i(p.LENGT, 8) + " BUFFER SIZE=" + fmt_i(p.NWR, 6) +
             " NUMBER OF BUFFERS=" + fmt_i(a.NBUF, 5));
    if (extFrames > 0)
      put_line("     EXTENDED BUFFER AREA=" + fmt_i(extFrames * lngtbf, 12) + " BUFFER SIZE=" + fmt_i(p.NWR, 6) +
               " NUMBER OF BUFFERS=" + fmt_i(extFrames, 5));
  }
  if (p.IPSWAL() > 1) {
    put_empty();
    put_line("     LEAVING BUOP01");
  }
}

// Writes the allocation accounts into CD array 10: ten head words, ten words for each MD file, one
// word for each CD array, and then blocks of NWR - 3 words for the files with a positive unit.
// OPEN00 calls it only with ten or more arrays, so array 10 and its own table word exist.
void ALOP03(int64_t ncda, int64_t nmdf, std::span<const int64_t> mmdfu) {
  auto& p = dhsParameters();
  auto& a = bufferArea();
  const int64_t nwr = p.NWR, lb = nwr - 3;
  const int64_t ifftab = 10 * nmdf + 11;
  std::vector<int64_t> head(10, 0);
  head[0] = nwr;
  head[1] = lb;
  head[9] = ifftab;
  int64_t ip = 1;
  NCDW01(10, ip, 10, head);
  // Rounds up to the first block start behind the table. With 2 MD files, 10 arrays and NWR 1024,
  // the table is words 31 to 40, a block has 1021 words, and the first file block starts at 1022,
  // the next at 2043.
  int64_t block = ((ifftab + ncda - 2) / lb + 1) * lb + 1;
  const int64_t p0 = block;
  for (int64_t f = 1; f <= nmdf; ++f) {
    std::vector<int64_t> acc(10, 0);
    // Both positions start just past the first sector, at 1025 for an NWR of 1024, and the next
    // word is one past the greatest length of the file.
    acc[4] = acc[6] = nwr + 1;
    acc[5] = a.maxlen[static_cast<std::size_t>(f)] + 1;
    if (mmdfu[static_cast<std::size_t>(f - 1)] > 0) {
      acc[0] = 1;
      acc[7] = block;
      block += lb;
    }
    int64_t q = 10 * f + 1;
    NCDW01(10, q, 10, acc);
  }
  int64_t q = ifftab;
  CDAC01(10, q, ncda, 1);
  if (block > p0) {
    int64_t c = p0;
    CDAC01(10, c, block - p0, 0);
  }
  // This is the table word of array 10 itself. It is written after the table has been filled and
  // the blocks counted, because it has to hold the first index behind the last block.
  int64_t ffq = ifftab + 9;
  const int64_t top[1] = {block};
  NCDW01(10, ffq, 1, top);
  if (p.IERR < 0) {
    p.IERR = -1;
    error_return("ALOP03");
    return;
  }
  if (p.IPSWAL() >= 0) {
    put_line("     ALLOCATION ACCOUNT OPENED FOR" + fmt_i(ncda, 4) + " CD-ARRAYS");
    for (int64_t f = 1; f <= nmdf; ++f)
      if (mmdfu[static_cast<std::size_t>(f - 1)] > 0)
        put_line("     ALLOCATION ACCOUNT OPENED FOR MD-FILE NO." + fmt_i(f, 4));
  }
}

}  // namespace

// Writes the packets of a head from single-word position IPT on.
void write_packet(int64_t f, int64_t& ipt, std::string_view keyword, const std::vector<int32_t>& data) {
  auto words = pack_text(keyword);
  // The length word counts itself as well as the data, so the four data words of the IEND packet
  // give a length of 5.
  words.push_back(static_cast<int32_t>(data.size() + 1));
  words.insert(words.end(), data.begin(), data.end());
  MAWS02(f, ipt, static_cast<int64_t>(words.size()), std::span<const int32_t>(words));
}

void account_words(const std::vector<int64_t>& acc, std::vector<int32_t>& out) {
  const int64_t nspi = dhsParameters().NSPI;
  for (int64_t v : acc) {
    if (nspi >= 2) {
      // The low half goes first and the high half second: 4294967301 becomes 5 and then 1. With
      // one single word per integer, only the low 32 bits are kept.
      out.push_back(static_cast<int32_t>(static_cast<uint64_t>(v) & 0xffffffffu));
      out.push_back(static_cast<int32_t>(static_cast<uint64_t>(v) >> 32));
    } else {
      out.push_back(static_cast<int32_t>(v));
    }
  }
}

namespace {

// Writes the first head of each opened MD file as a run of packets. The position ipt is handed
// from one write_packet call to the next, so the order of the calls is the order in the file.
void MDHW00(int64_t nmdf) {
  auto& p = dhsParameters();
  auto& a = bufferArea();
  for (int64_t f = 1; f <= nmdf; ++f) {
    // Passes over reserved slots, whose length word is still 0, and files opened with a negative
    // sector code.
    if (a.desc(f, 15) == 0 || a.desc(f, 14) < 0) continue;
    int64_t ipt = 1;
    const std::vector<int32_t> scratch = {static_cast<int32_t>(a.desc(f, 19)), static_cast<int32_t>(a.desc(f, 13)),
                                          static_cast<int32_t>(p.NSPI), 0, 0};
    write_packet(f, ipt, "SCRATCH ", scratch);
    // Word ICDHB + 40 is the last header word of array 10. It must reach the end of this file's
    // account before the account is read. When the control data have no units of their own, ALOP03
    // does not run and the ALLOCATE packet is left out.
    const bool accounts = p.NCDA >= 10 && a.at(a.ICDHB + 40) >= 10 * f + 10;
    if (accounts && ICDR00(10, 10 * f + 1) != 0) {
      std::vector<int64_t> acc(10, 0);
      int64_t q = 10 * f + 1;
      NCDR01(10, q, 10, acc);
      std::vector<int32_t> words;
      account_words(acc, words);
      write_packet(f, ipt, "ALLOCATE", words);
    }
    write_packet(f, ipt, "IEND    ", {0, 0, 0, 0});
    if (p.IERR < 0) {
      p.IERR = -1;
      error_return("MDHW00");
      return;
    }
  }
}

}  // namespace

const std::string& store_identification() { return identification(); }

// Checks all arguments before it touches the area, then runs the layout steps in the order of
// their place in the buffer area. The caller reads the outcome from IERR; nsf, nwr and mnwsr may
// come back changed.
void OPEN00(int64_t ncda, int64_t nmdf, int64_t& nsf, int64_t& nwr, std::span<int64_t> mnwsr,
            std::span<const int64_t> mnws, std::span<const int64_t> mcdfu,
            std::span<const int64_t> mmdfu, std::span<const int64_t> msfu) {
  auto& p = dhsParameters();
  auto& a = bufferArea();
  p.IERR = 0;
  IDNT00();
  bool restart = false;
  // A negative count asks for a restart. The sign is removed here so that the checks and messages
  // below see the plain count.
  if (nsf < 0) {
    nsf = -nsf;
    restart = true;
  }
  if (p.IPSWAL() >= 0) {
    put_line("1    CONTROL INFORMATION FROM KALMIR DATA HANDLING SYSTEM.");
    put_line("     " + std::string(53, '*'));
    put_empty();
    put_line("     Subroutine library version : " + identification());
  }
  // Compares the span lengths with the counts, so that the direct indexing in the later steps
  // stays inside the arrays.
  auto argsOk = [&] {
    return (nmdf <= 0 || (mnws.size() >= static_cast<std::size_t>(nmdf) &&
                          mmdfu.size() >= static_cast<std::size_t>(nmdf))) &&
           (nsf <= 0 || (mnwsr.size() >= static_cast<std::size_t>(nsf) &&
                         msfu.size() >= static_cast<std::size_t>(nsf))) &&
           (ncda <= 0 || mcdfu.size() >= 2);
  };
  const bool sized = ncda >= 0 && ncda <= 200 && nmdf >= 0 && nmdf <= 25 && nsf >= 0 && nsf <= 25 && argsOk();
  if (p.IPSWAL() > 2 && sized) dumpArguments(ncda, nmdf, nsf, nwr, mnwsr, mnws, mcdfu, mmdfu, msfu);
  p.NCDA = ncda;
  p.nmdf_asked = nmdf;
  p.nsf_asked = nsf;
  p.NMDF = p.NSF = p.NCDF = p.NEXT = 0;
  if (nwr > 0) p.NWR = nwr;
  else nwr = p.NWR;
  a.ICDHB = 0;
  a.IXHASH = a.NWHASH = a.NBUF = a.NXB = 0;
  a.sector_index.clear();
  traceBlock().lines = 0;
  if (p.IPSWAL() >= 0) put_line("     ");
  auto refuse = [&](int64_t code) {
    p.IERR = code;
    put_empty(3);
    put_line(" *** ERROR RETURN FROM OPEN00 ***");
    put_line("     ERROR FLAG =" + fmt_i(p.IERR, 3));
    // When a step after SAOP00 fails, the MNWSR list printed here shows file numbers for the
    // opened save files, not their sector sizes.
    if (sized) dumpArguments(ncda, nmdf, nsf, nwr, mnwsr, mnws, mcdfu, mmdfu, msfu);
    if (p.IPSWAL() > 2) put_line("     LEAVING OPEN00");
  };
  if (ncda < 0 || ncda > 200) return refuse(-2);
  if (nmdf < 0 || nmdf > 25) return refuse(-3);
  if (nsf < 0 || nsf > 25) return refuse(-4);
  if (!argsOk()) return refuse(-2);
  bool anySector = false;
  for (int64_t f = 0; f < nmdf; ++f) anySector = anySector || mnws[static_cast<std::size_t>(f)] > 0;
  if ((ncda > 0 || anySector) && (p.NWR < 1 || p.NWR >= p.LENGT)) return refuse(-5);
  if (p.NWR < 4) return refuse(-5);  // a frame needs its three header words
  for (int64_t i = 0; i < nsf; ++i) {
    const int64_t r = mnwsr[static_cast<std::size_t>(i)];
    // A save-file sector has to fit the work area twice with 111 words to spare; a sector of 1024
    // words needs NIWORK of at least 2159.
    if (r <= 0 || 2 * r + 111 > p.NIWORK) return refuse(-6);
  }
  if (ncda > 0 && (mcdfu[0] < 0 || mcdfu[1] < 0)) return refuse(-8);
  bool anyUnit = false;
  for (int64_t f = 0; f < nmdf; ++f) anyUnit = anyUnit || mmdfu[static_cast<std::size_t>(f)] > 0;
  // The accounts of MD files with a positive unit live in CD array 10, so such a file needs at
  // least ten arrays.
  if (anyUnit && ncda < 10) return refuse(-2);
  if (restart) {
    // Restarting a saved store (reading its control data back from the
    // master file) is not available in this build.
    put_line("     RESTART OF A SAVED STORE IS NOT AVAILABLE.");
    return refuse(-1);
  }
  auto stepLine = [&] {
    if (p.IPSWAL() >= 0) put_line("     ");
  };
  // Whatever negative code a step has set, the caller gets -1; the step's own messages, printed
  // before, tell the cases apart.
  auto failed = [&] {
    if (p.IERR < 0) {
      p.IERR = -1;
      refuse(-1);
      return true;
    }
    return false;
  };
  MDOP00(nmdf, mnws, mmdfu);
  nwr = p.NWR;
  stepLine();
  if (failed()) return;
  if (nsf > 0) {
    SAOP00(nsf, mnwsr, msfu);
    p.NSF = nsf;
    stepLine();
    if (failed()) return;
  }
  if (ncda > 0) {
    CDOP00(ncda, mcdfu);
    stepLine();
    if (failed()) return;
  }
  BUOP01();
  stepLine();
  if (failed()) return;
  if (ncda > 0) {
    // Accounts are written only when both control-data files have units. They must be in array 10
    // before MDHW00, which copies them into the heads of the MD files.
    if (ncda >= 10 && mcdfu[0] > 0 && mcdfu[1] > 0) {
      ALOP03(ncda, nmdf, mmdfu);
      if (failed()) return;
    }
    MDHW00(nmdf);
    if (failed()) return;
  }
  // Set only after each step has succeeded; reserve_buffers refuses to work before the first such
  // start.
  a.started = true;
  if (p.IPSWAL() > 2) put_line("     LEAVING OPEN00");
}

}  // namespace festore
