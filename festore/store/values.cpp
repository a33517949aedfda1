// Reading and writing values at value pointers of MD files: single-precision
// half words, integers and whole words; buffered, direct-transfer files and
// continuation chains; and the per-file precision accessors.
#include <algorithm>
#include <cstring>
#include <vector>

#include "festore/store/store_internal.h"

namespace festore {

namespace {

constexpr int64_t kMaxChain = kMaxFiles;


struct Call {
  const char* name;
  int64_t ifile, ipt, nw;
};

void enteringLine(const Call& c, bool withMrc) {
  std::string l = std::string("     ENTERING ") + c.name + " : IFILE=" + fmt_i(c.ifile, 4) + " IPT=" + fmt_i(c.ipt, 15) +
                  " NW=" + fmt_i(c.nw, 8);
  if (withMrc && c.ifile >= 1 && c.ifile <= dhsParameters().NMDF)
    l += " MRC=" + fmt_i(bufferArea().desc(c.ifile, 19), 12);
  put_line(l);
}

void valueError(const Call& c, int64_t code, const std::string& msg, bool errorFirst = false) {
  auto& p = dhsParameters();
  p.IERR = code;
  auto message = [&] {
    if (msg.empty()) return;
    put_empty();
    put_line("     " + msg);
  };
  if (!errorFirst) message();
  put_empty(3);
  put_line(std::string(" *** ERROR RETURN FROM ") + c.name + " ***");
  if (errorFirst) message();
  put_line("     ERROR FLAG =" + fmt_i(code, 3));
  enteringLine(c, true);
  if (p.IPSWMD() > 0) {
    auto& t = traceBlock();
    t.activity = 3;
    t.INDX = md_head(c.ifile);
    t.N = c.nw;
    t.IP = c.ipt;
    ITRC00(0);
  }
}

// Reads NWW file words from file word IPW of file F into OUT, following the
// continuation chain past the file's end (MRC for single values, the limit
// for the others). Returns 0 or an error code.
int64_t readFileWords(int64_t f, int64_t ipw, int64_t nww, int64_t* out, bool byLimit, int64_t noChainCode) {
  auto& a = bufferArea();
  auto& p = dhsParameters();
  int64_t file = f, pos = ipw, left = nww, place = 0;
  for (int64_t hop = 0; left > 0; ++hop) {
    if (hop > kMaxChain) return -3;
    const int64_t d = md_head(file);
    const int64_t lim = a.desc(file, 15);
    const int64_t end = byLimit ? (lim < 0 ? -lim : lim) : a.desc(file, 19);
    int64_t n = left;
    if (pos + left - 1 > end) n = std::max<int64_t>(0, end - pos + 1);
    if (n > 0) {
      int64_t q = pos;
      const int64_t r = IBRD02(d, n, std::span<std::byte>(reinterpret_cast<std::byte*>(out + place),
                                                          static_cast<std::size_t>(n * 8)), q);
      if (r <= 0) return -1;
      place += n;
      left -= n;
      pos += n;
    }
    if (left == 0) break;
    const int64_t next = a.desc(file, 9);
    if (next <= 0 || next % kDescriptorLength != 0 || next / kDescriptorLength > p.NMDF) return noChainCode;
    pos = pos + p.NWR - end;
    file = next / kDescriptorLength;
  }
  return 0;
}

int64_t writeFileWords(int64_t f, int64_t ipw, int64_t nww, const int64_t* in, bool chain) {
  auto& a = bufferArea();
  auto& p = dhsParameters();
  int64_t file = f, pos = ipw, left = nww, place = 0;
  for (int64_t hop = 0; left > 0; ++hop) {
    if (hop > kMaxChain) return -4;
    const int64_t lim = a.desc(file, 15);
    if (lim == 0) return -218;
    if (lim < 0) return -219;
    int64_t n = left;
    if (pos + left - 1 > lim) n = std::max<int64_t>(0, lim - pos + 1);
    if (n > 0) {
      int64_t q = pos;
      const int64_t r = IBWT02(md_head(file), n, std::span<const std::byte>(reinterpret_cast<const std::byte*>(in + place),
                                                                           static_cast<std::size_t>(n * 8)), q);
      if (r <= 0) return p.IERR == -7 ? -7 : -1;
      place += n;
      left -= n;
      pos += n;
    }
    if (left == 0) break;
    const int64_t next = a.desc(file, 9);
    if (!chain || next <= 0 || next % kDescriptorLength != 0 || next / kDescriptorLength > p.NMDF) return -4;
    pos = pos - lim + p.NWR;
    file = next / kDescriptorLength;
  }
  return 0;
}

// Direct-transfer file (negative sector size A): whole sectors from a sector
// start. Returns 0 or an error code and N, the first file word after the data.
int64_t directTransfer(bool write, int64_t f, int64_t ipw, int64_t nww, int64_t* words, int64_t& n) {
  auto& a = bufferArea();
  auto& p = dhsParameters();
  const int64_t sec = -a.desc(f, 14);
  if ((ipw - 1) % sec != 0) return -5;
  if (!write && (ipw - 1) + nww > a.desc(f, 19)) return -3;
  if (write && ipw + nww - 1 > a.desc(f, 15)) return a.desc(f, 15) == 0 ? -218 : (a.desc(f, 15) < 0 ? -219 : -4);
  int64_t pos = ipw, left = nww, place = 0;
  const int64_t unit = a.desc(f, 16);
  while (left > 0) {
    a.desc(f, 11) = left;
    if (p.IPSWMD() != 0) {
      auto& t = traceBlock();
      t.activity = write ? 4 : 5;
      t.INDX = md_head(f);
      t.N = left;
      t.IP = pos;
      ITRC00(5);
    }
    std::span<std::byte> part(reinterpret_cast<std::byte*>(words + place), static_cast<std::size_t>(left * 8));
    const int64_t r = write ? IOUT00(unit, left, part, pos - 1, md_head(f) - 18)
                            : IINP00(unit, left, part, pos - 1, md_head(f) - 18);
    a.desc(f, 11) = 0;
    if (r <= 0) return r == -7 ? -7 : -6;
    const int64_t moved = std::min(r, left);
    pos += moved;
    place += moved;
    left -= moved;
    if (pos - 1 > a.desc(f, 19)) a.desc(f, 19) = pos - 1;
  }
  if (write) a.files[static_cast<std::size_t>(f)].changed = true;
  n = pos;
  return 0;
}

int64_t nspiValue() { return dhsParameters().NSPI; }

// Single-precision values as 4-byte items.
void readSingles(int64_t ifile, int64_t& ipt, int64_t nw, std::byte* out, std::size_t cap) {
  auto& p = dhsParameters();
  auto& a = bufferArea();
  if (p.IERR < 0) return;
  const Call c{"MARS02", ifile, ipt, nw};
  if (p.IPSWMD() > 0) {
    put_empty();
    enteringLine(c, false);
  }
  auto leaving = [&] {
    if (p.IPSWMD() > 0) {
      put_empty();
      put_line("     LEAVING MARS02 : IPT=" + fmt_i(ipt, 15));
    }
  };
  if (ifile <= 0 || ifile > p.NMDF) return valueError(c, -2, "Error in input argument."), leaving();
  if (nw == 0) return leaving();
  const int64_t nspi = nspiValue();
  if (nw < 0 || ipt <= 0 || cap < static_cast<std::size_t>(nw) || (nspi != 1 && nspi != 2))
    return valueError(c, -2, "Error in input argument."), leaving();
  const int64_t ipw = (ipt - 1) / nspi + 1;
  const int64_t nww = nspi == 1 ? nw : (ipt + nw) / nspi - ipw + 1;
  // A read of a record's size takes the words in the thread's buffer, kept
  // from one read to the next; a larger one has its own.
  constexpr int64_t kKeptWords = 8192;
  thread_local std::vector<int64_t> kept;
  std::vector<int64_t> own;
  std::vector<int64_t>& words = nww <= kKeptWords ? kept : own;
  words.assign(static_cast<std::size_t>(nww), 0);
  const int64_t sec = a.desc(ifile, 14);
  int64_t newIpt = ipt + nw;
  if (a.desc(ifile, 15) == 0 || sec == 0) return valueError(c, -2, "Error in input argument."), leaving();
  if (sec < 0) {
    int64_t n = 0;
    const int64_t r = directTransfer(false, ifile, ipw, nww, words.data(), n);
    if (r == -5) return valueError(c, -5, "Pointer is not a sector boundary on direct transfer."), leaving();
    if (r == -3) return valueError(c, -3, "Attempt to read outside written data."), leaving();
    if (r < 0) return valueError(c, -6, "Error status from direct transfer routine." + fmt_i(r, 8)), leaving();
    newIpt = nspi * ((n - 2) / -sec + 1) * -sec + 1;
  } else {
    const int64_t r = readFileWords(ifile, ipw, nww, words.data(), false, -3);
    if (r == -3) return valueError(c, -3, "Attempt to read outside written data."), leaving();
    if (r < 0) return valueError(c, -1, ""), leaving();
  }
  for (int64_t k = 0; k < nw; ++k) {
    const int64_t v = ipt - 1 + k;
    const int64_t word = v / nspi + 1 - ipw;
    const int64_t half = v % nspi;
    std::memcpy(out + 4 * k, reinterpret_cast<const std::byte*>(&words[static_cast<std::size_t>(word)]) + 4 * half, 4);
  }
  ipt = newIpt;
  leaving();
}

void writeSingles(int64_t ifile, int64_t& ipt, int64_t nw, const std::byte* in, std::size_t cap) {
  auto& p = dhsParameters();
  auto& a = bufferArea();
  if (p.IERR < 0) return;
  const Call c{"MAWS02", ifile, ipt, nw};
  if (p.IPSWMD() > 0) enteringLine(c, false);
  auto leaving = [&] {
    if (p.IPSWMD() > 0) put_line("     LEAVING MAWS02 : IPT=" + fmt_i(ipt, 15) + " IPV=" + fmt_i(0, 12));
  };
  if (ifile <= 0 || ifile > p.NMDF) return valueError(c, -2, "Error in input argument.");
  if (nw == 0) return;
  const int64_t nspi = nspiValue();
  if (nw < 0 || ipt <= 0 || cap < static_cast<std::size_t>(nw) || (nspi != 1 && nspi != 2))
    return valueError(c, -2, "Error in input argument.");
  const int64_t lim = a.desc(ifile, 15);
  if (lim < 0) return valueError(c, -219, "File is protected against writing. IFILE=" + fmt_i(ifile, 4));
  if (lim == 0) return valueError(c, -218, "File is not open. IFILE" + fmt_i(ifile, 4));
  const int64_t ipw = (ipt - 1) / nspi + 1;
  const int64_t nww = nspi == 1 ? nw : (ipt + nw) / nspi - ipw + 1;
  std::vector<int64_t> words(static_cast<std::size_t>(nww), 0);
  const int64_t sec = a.desc(ifile, 14);
  if (sec == 0) return valueError(c, -2, "Error in input argument.");
  const int64_t mrc = a.desc(ifile, 19);
  // Half-filled first and last words keep their other half.
  if (nspi == 2 && sec > 0) {
    const bool firstHalfKept = (ipt - 1) % 2 == 1;
    const bool lastHalfKept = (ipt + nw - 1) % 2 == 1;
    auto fetch = [&](int64_t word, int64_t& into) {
      if (word > mrc) return true;
      int64_t q = word;
      const int64_t r = IBRD02(md_head(ifile), 1, std::span<std::byte>(reinterpret_cast<std::byte*>(&into), 8), q);
      return r > 0;
    };
    if (firstHalfKept && !fetch(ipw, words[0])) return valueError(c, -1, "");
    if (lastHalfKept && (nww > 1 || !firstHalfKept) && !fetch(ipw + nww - 1, words[static_cast<std::size_t>(nww - 1)]))
      return valueError(c, -1, "");
  }
  for (int64_t k = 0; k < nw; ++k) {
    const int64_t v = ipt - 1 + k;
    const int64_t word = v / nspi + 1 - ipw;
    const int64_t half = v % nspi;
    std::memcpy(reinterpret_cast<std::byte*>(&words[static_cast<std::size_t>(word)]) + 4 * half, in + 4 * k, 4);
  }
  int64_t newIpt = ipt + nw;
  if (sec < 0) {
    int64_t n = 0;
    const int64_t r = directTransfer(true, ifile, ipw, nww, words.data(), n);
    if (r == -5) return valueError(c, -5, "Pointer is not a sector boundary on direct transfer.");
    if (r == -218 || r == -219 || r == -4)
      return valueError(c, r, r == -4 ? "Attempt to write outside file limit." : "File is not open. IFILE");
    if (r < 0) return valueError(c, -6, "Error status from direct transfer routine." + fmt_i(r, 8));
    newIpt = nspi * ((n - 2) / -sec + 1) * -sec + 1;
  } else {
    const int64_t r = writeFileWords(ifile, ipw, nww, words.data(), true);
    if (r == -4) return valueError(c, -4, "Attempt to write outside file limit.");
    if (r == -218) return valueError(c, -218, "File is not open. IFILE" + fmt_i(ifile, 4));
    if (r == -219) return valueError(c, -219, "File is protected against writing. IFILE=" + fmt_i(ifile, 4));
    if (r < 0) return valueError(c, -1, "");
  }
  ipt = newIpt;
  leaving();
}

// Whole-word values (integers of 8 bytes, doubles): IPR file words per value,
// the first word of each group carrying the value.
void readWhole(const char* name, int64_t ifile, int64_t& ipt, int64_t nw, int64_t* out, std::size_t cap) {
  auto& p = dhsParameters();
  auto& a = bufferArea();
  const Call c{name, ifile, ipt, nw};
  const bool isD = std::strcmp(name, "MARD02") == 0;
  if (p.IPSWMD() > 0) {
    put_empty();
    enteringLine(c, false);
  }
  if (ifile <= 0 || ifile > p.NMDF) return valueError(c, -2, "Error in input argument.", isD);
  if (nw == 0) return;
  if (nw < 0 || ipt <= 0 || cap < static_cast<std::size_t>(nw)) return valueError(c, -2, "Error in input argument.", isD);
  const int64_t ipr = a.desc(ifile, 13) % 1000;
  if (ipr <= 0) return valueError(c, -8, "Error in file control information.", isD);
  const int64_t ipw = ipr * (ipt - 1) + 1;
  const int64_t nww = ipr * nw;
  const int64_t sec = a.desc(ifile, 14);
  if (a.desc(ifile, 15) == 0 || sec == 0) return valueError(c, -2, "Error in input argument.", isD);
  std::vector<int64_t> temp;
  int64_t* dst = out;
  if (ipr != 1) {
    temp.resize(static_cast<std::size_t>(nww));
    dst = temp.data();
  }
  int64_t n = ipw + nww;
  if (sec < 0) {
    const int64_t r = directTransfer(false, ifile, ipw, nww, dst, n);
    if (r == -5) return valueError(c, -5, "Pointer is not a sector boundary on direct transfer.", isD);
    if (r == -3) return valueError(c, -3, "Attempt to read outside written data.", isD);
    if (r < 0) return valueError(c, r == -7 ? -7 : -6, "Error status from direct transfer routine." + fmt_i(r, 8), isD);
    n = ((n - 2) / -sec + 1) * -sec + 1;
  } else {
    const int64_t r = readFileWords(ifile, ipw, nww, dst, true, isD ? -3 : -4);
    if (r == -3) return valueError(c, -3, "Attempt to read outside written data.", isD);
    if (r == -4) return valueError(c, -4, "Attempt to write outside file limit.", isD);
    if (r < 0) return valueError(c, -1, "", isD);
  }
  if (ipr != 1)
    for (int64_t k = 0; k < nw; ++k) out[k] = temp[static_cast<std::size_t>(k * ipr)];
  ipt = (n - 1) / ipr + 1;
  if (p.IPSWMD() > 0) {
    put_empty();
    put_line(std::string("     LEAVING ") + name + " : IPT=" + fmt_i(ipt, 15));
  }
}

void writeWhole(const char* name, int64_t ifile, int64_t& ipt, int64_t nw, const int64_t* in, std::size_t cap) {
  auto& p = dhsParameters();
  auto& a = bufferArea();
  const Call c{name, ifile, ipt, nw};
  const bool isT = std::strcmp(name, "MAWT02") == 0;
  if (p.IPSWMD() > 1) put_line(std::string("ENTERING ") + name + ": IFILE=" + fmt_i(ifile, 4) + "  IPT=" +
                               fmt_i(ipt, 15) + "  NW=" + fmt_i(nw, isT ? 12 : 8));
  if (p.IPSWMD() >= 1 && nw >= 10000)
    put_line("Large MD transfer:  IFILE=" + fmt_i(ifile, 4) + "  IPT=" + fmt_i(ipt, 15) + "  NW=" + fmt_i(nw, 12));
  if (ifile <= 0 || ifile > p.NMDF || nw < 0) return valueError(c, -2, "Error in input argument.");
  if (nw == 0) return;
  if (ipt <= 0 || cap < static_cast<std::size_t>(nw)) return valueError(c, -2, "Error in input argument.");
  const int64_t ipr = a.desc(ifile, 13) % 1000;
  if (ipr <= 0) return valueError(c, -8, "Error in file control information.");
  const int64_t ipw = ipr * (ipt - 1) + 1;
  const int64_t nww = ipr * nw;
  const int64_t lim = a.desc(ifile, 15);
  if (ipw + nww - 1 > lim) {
    if (isT && lim == 0) return valueError(c, -218, "File is not open. IFILE" + fmt_i(ifile, 4));
    if (isT && lim < 0) return valueError(c, -219, "File is protected against writing. IFILE=" + fmt_i(ifile, 4));
    return valueError(c, -4, "Attempt to write outside file limit.");
  }
  const int64_t sec = a.desc(ifile, 14);
  if (sec == 0) return valueError(c, -2, "Error in input argument.");
  std::vector<int64_t> temp;
  const int64_t* src = in;
  if (ipr != 1) {
    temp.assign(static_cast<std::size_t>(nww), 0);
    for (int64_t k = 0; k < nw; ++k) temp[static_cast<std::size_t>(k * ipr)] = in[k];
    src = temp.data();
  }
  int64_t n = ipw + nww;
  if (sec < 0) {
    const int64_t r = directTransfer(true, ifile, ipw, nww, const_cast<int64_t*>(src), n);
    if (r == -5) return valueError(c, -5, "Pointer is not a sector boundary on direct transfer.");
    if (r < 0) return valueError(c, r == -7 ? -7 : -6, "Error status from direct transfer routine." + fmt_i(r, 8));
    n = ((n - 2) / -sec + 1) * -sec + 1;
  } else {
    const int64_t r = writeFileWords(ifile, ipw, nww, src, false);
    if (r == -7)
      return valueError(c, -7, "Unable to increase file size. IST=" + fmt_i(r, 6) + " INDF=" +
                                   fmt_i(a.desc(ifile, 16), 6) + " MRC=" + fmt_i(a.desc(ifile, 19), 12) +
                                   "KMAX=" + fmt_i(lim, 14));
    if (r < 0) return valueError(c, r == -4 ? -4 : -1, r == -4 ? "Attempt to write outside file limit." : "");
  }
  ipt = (n - 1) / ipr + 1;
  if (p.IPSWMD() > 1) put_line(std::string("LEAVING ") + name + " : IPT=" + fmt_i(ipt, 15));
}

}  // namespace

void MARS02(int64_t ifile, int64_t& ipt, int64_t nw, std::span<float> buf) {
  readSingles(ifile, ipt, nw, reinterpret_cast<std::byte*>(buf.data()), buf.size());
}
void MARS02(int64_t ifile, int64_t& ipt, int64_t nw, std::span<int32_t> buf) {
  readSingles(ifile, ipt, nw, reinterpret_cast<std::byte*>(buf.data()), buf.size());
}
void MAWS02(int64_t ifile, int64_t& ipt, int64_t nw, std::span<const float> data) {
  writeSingles(ifile, ipt, nw, reinterpret_cast<const std::byte*>(data.data()), data.size());
}
void MAWS02(int64_t ifile, int64_t& ipt, int64_t nw, std::span<const int32_t> data) {
  writeSingles(ifile, ipt, nw, reinterpret_cast<const std::byte*>(data.data()), data.size());
}

void MARI02(int64_t ifile, int64_t& ipt, int64_t nw, std::span<int64_t> buf) {
  auto& p = dhsParameters();
  if (p.IERR < 0) return;
  if (ifile >= 1 && ifile <= p.NMDF && bufferArea().desc(ifile, 13) / 1000 == 1 && p.NSPI != 1) {
    const Call c{"MARI02", ifile, ipt, nw};
    if (nw > 1024) return valueError(c, -9, "Unable to convert integer data.");
    if (nw < 0 || buf.size() < static_cast<std::size_t>(nw)) return valueError(c, -2, "Error in input argument.");
    std::vector<int32_t> half(static_cast<std::size_t>(nw));
    MARS02(ifile, ipt, nw, std::span<int32_t>(half));
    if (p.IERR >= 0)
      for (int64_t k = 0; k < nw; ++k) buf[static_cast<std::size_t>(k)] = half[static_cast<std::size_t>(k)];
    return;
  }
  readWhole("MARI02", ifile, ipt, nw, buf.data(), buf.size());
}

void MARD02(int64_t ifile, int64_t& ipt, int64_t nw, std::span<double> buf) {
  if (dhsParameters().IERR < 0) return;
  readWhole("MARD02", ifile, ipt, nw, reinterpret_cast<int64_t*>(buf.data()), buf.size());
}

void MAWI02(int64_t ifile, int64_t& ipt, int64_t nw, std::span<const int64_t> data) {
  auto& p = dhsParameters();
  if (p.IERR < 0) return;
  if (ifile >= 1 && ifile <= p.NMDF && bufferArea().desc(ifile, 13) / 1000 == 1 && p.NSPI != 1) {
    const Call c{"MAWI02", ifile, ipt, nw};
    if (nw > 1024) return valueError(c, -9, "Unable to convert integer data.");
    if (nw < 0 || data.size() < static_cast<std::size_t>(nw)) return valueError(c, -2, "Error in input argument.");
    std::vector<int32_t> half(static_cast<std::size_t>(nw));
    for (int64_t k = 0; k < nw; ++k) half[static_cast<std::size_t>(k)] = static_cast<int32_t>(data[static_cast<std::size_t>(k)]);
    MAWS02(ifile, ipt, nw, std::span<const int32_t>(half));
    return;
  }
  writeWhole("MAWI02", ifile, ipt, nw, data.data(), data.size());
}

void MAWT02(int64_t ifile, int64_t& ipt, int64_t nw, std::span<const double> data) {
  if (dhsParameters().IERR < 0) return;
  writeWhole("MAWT02", ifile, ipt, nw, reinterpret_cast<const int64_t*>(data.data()), data.size());
}

int64_t MDIP02(int64_t ifile) {
  auto& p = dhsParameters();
  if (p.IERR < 0) return 0;
  if (ifile > p.NMDF || ifile < 1) {
    p.IERR = -1;
    put_empty();
    put_line(" *** ERROR RETURN FROM MDIP02 ***");
    put_line("     ERROR FLAG =" + fmt_i(-1, 3));
    return 0;
  }
  return bufferArea().desc(ifile, 13) / 1000;
}

int64_t MDPR02(int64_t ifile) {
  auto& p = dhsParameters();
  if (p.IERR < 0) return 0;
  if (ifile > p.NMDF || ifile < 1) {
    p.IERR = -1;
    put_empty();
    put_line(" *** ERROR RETURN FROM MDPR02 ***");
    put_line("     ERROR FLAG =" + fmt_i(-1, 3));
    return 0;
  }
  return bufferArea().desc(ifile, 13) % 1000;
}

int64_t NWSI02(int64_t ifile) {
  auto& p = dhsParameters();
  if (p.IERR < 0) return 0;
  if (ifile <= 0 || ifile > p.NMDF) {
    p.IERR = -1;
    put_line(" *** ERROR RETURN FROM NWSI02 ***");
    put_line("     ERROR FLAG =" + fmt_i(-1, 3));
    put_line(" IFILE=" + fmt_i(ifile, 6));
    return 0;
  }
  auto& a = bufferArea();
  if (a.desc(ifile, 15) == 0) return 0;
  const int64_t ipr = a.desc(ifile, 13) % 1000;
  const int64_t q = ipr == 0 ? a.desc(ifile, 14) : a.desc(ifile, 14) / ipr;
  return q == 0 ? 1 : q;
}

}  // namespace festore
