#pragma once
// Test fixture of the drivers: plays the kernel's side of the driver
// protocol (open with options, status, blocks, requests, release), makes a
// scratch directory, and reads back the files the drivers write, including
// unformatted sequential records (a 4-byte little-endian length before and
// after each record).

#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>
#include <algorithm>

#include "graphics/kernel/protocol/protocol.h"

namespace gdrivers::testing {

using gkernel::DEVREQ;
using gkernel::PICBLK;

struct ScratchDir {
  std::filesystem::path path;
  ScratchDir() {
    std::string t = (std::filesystem::temp_directory_path() / "drvtest.XXXXXX").string();
    path = ::mkdtemp(t.data());
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string file(const std::string& name) const { return (path / name).string(); }
};

inline std::string read_bytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Unformatted sequential records of a file; a damaged frame fails the test.
inline std::vector<std::string> read_records(const std::string& file) {
  const std::string bytes = read_bytes(file);
  std::vector<std::string> records;
  std::size_t at = 0;
  while (at < bytes.size()) {
    uint32_t n = 0, m = 0;
    if (at + 4 > bytes.size()) {
      ADD_FAILURE() << "file ends inside a record marker";
      break;
    }
    std::memcpy(&n, bytes.data() + at, 4);
    if (at + 8 + n > bytes.size()) {
      ADD_FAILURE() << "record passes the end of the file";
      break;
    }
    std::memcpy(&m, bytes.data() + at + 4 + n, 4);
    EXPECT_EQ(n, m) << "markers disagree";
    records.push_back(bytes.substr(at + 4, n));
    at += 8 + n;
  }
  return records;
}

template <class T>
std::vector<T> words_of(const std::string& record) {
  std::vector<T> w(record.size() / 4);
  std::memcpy(w.data(), record.data(), w.size() * 4);
  return w;
}

// The kernel's side of the protocol for one driver entry.
struct Kernel {
  gkernel::DriverEntry entry;

  void init() { entry(gkernel::kControlInit); }
  // '@' with the hundreds part of the device number and options 1 to 10;
  // returns open result 3.
  int32_t open(int32_t hundreds, std::initializer_list<int32_t> options = {}, int32_t code = 0) {
    DEVREQ().words.fill(0);
    DEVREQ().op() = (16 << 8) | '@';
    DEVREQ().p(1) = hundreds;
    DEVREQ().p(3) = code * 256 + 2;
    int k = 7;
    for (int32_t v : options) DEVREQ().p(k++) = v;
    entry(gkernel::kControlRequest);
    return DEVREQ().p(6);
  }
  int32_t status() {
    DEVREQ().op() = (1 << 8) | 'C';
    DEVREQ().p(1) = 0;
    entry(gkernel::kControlRequest);
    return DEVREQ().p(1);
  }
  void request(int32_t code, int32_t status_word = 0, std::initializer_list<int32_t> ints = {},
               std::initializer_list<float> reals = {}) {
    DEVREQ().op() = (5 << 8) | code;
    DEVREQ().p(1) = status_word;
    DEVREQ().p(2) = static_cast<int32_t>(ints.size());
    DEVREQ().p(4) = static_cast<int32_t>(reals.size());
    int k = 1;
    for (int32_t v : ints) PICBLK().integer(k++) = v;
    k = 1;
    for (float v : reals) PICBLK().set_real(k++, v);
    entry(gkernel::kControlRequest);
  }
  // One block: operation word and integer operands; returns the reply.
  int32_t block(int32_t op, std::initializer_list<int32_t> operands = {}) {
    PICBLK().answer() = 0;
    PICBLK().count() = 1 + static_cast<int32_t>(operands.size());
    PICBLK().op() = op;
    int k = 1;
    for (int32_t v : operands) PICBLK().operand(k++) = v;
    entry(gkernel::kControlBlock);
    return PICBLK().answer();
  }
  int32_t reals(int32_t op, std::initializer_list<float> operands) {
    PICBLK().answer() = 0;
    PICBLK().count() = 1 + static_cast<int32_t>(operands.size());
    PICBLK().op() = op;
    int k = 1;
    for (float v : operands) PICBLK().operand(k++) = gkernel::real_word(v);
    entry(gkernel::kControlBlock);
    return PICBLK().answer();
  }
  // A point of kind k (1 move, 3 draw, 5 point A, 9 point B).
  int32_t point(int32_t kind, float x, float y, float z = 0.0f) { return reals(5 | (kind << 4), {x, y, z}); }
  // Operation G.K with parameter p and no operands.
  int32_t op(int32_t group, int32_t kind, int32_t p = 0) { return block(group | (kind << 4) | (p << 8)); }
  // Text 7.1 of the characters of s.
  int32_t text(const std::string& s) {
    std::vector<int32_t> w((s.size() + 1) / 2, 0);
    for (std::size_t i = 0; i < s.size(); ++i)
      w[i / 2] |= static_cast<int32_t>(static_cast<unsigned char>(s[i])) << (i % 2 == 0 ? 8 : 0);
    PICBLK().answer() = 0;
    PICBLK().count() = 1 + static_cast<int32_t>(w.size());
    PICBLK().op() = 7 | (1 << 4) | (static_cast<int32_t>(s.size()) << 8);
    for (std::size_t i = 0; i < w.size(); ++i) PICBLK().operand(static_cast<int>(i + 1)) = w[i];
    entry(gkernel::kControlBlock);
    return PICBLK().answer();
  }
  void release() {
    op(8, 4, 255);
    entry(gkernel::kControlRelease);
  }
};

// A descriptor driver writing into a scratch file: open with option 1 the
// file's descriptor and options 2 onwards as given, and what the driver
// wrote since the last look (after a flush request), up to where its output
// stands: an ending that a flush leaves past it for a reader of the file
// (PostScript's) is written over by what follows.
struct FileOutput {
  ScratchDir dir;
  std::string file = dir.file("plot.out");
  int fd = -1;
  std::size_t seen = 0;
  Kernel k;
  explicit FileOutput(gkernel::DriverEntry entry) : k{entry} {}
  ~FileOutput() {
    if (fd >= 0) ::close(fd);
  }
  // Returns open result 3.
  int32_t open(int32_t code, const std::vector<int32_t>& rest = {}) {
    if (fd >= 0) ::close(fd);
    fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_GE(fd, 0);
    seen = 0;
    std::vector<int32_t> options = {fd};
    options.insert(options.end(), rest.begin(), rest.end());
    DEVREQ().words.fill(0);
    DEVREQ().op() = (16 << 8) | '@';
    DEVREQ().p(3) = code * 256 + 2;
    for (std::size_t i = 0; i < options.size() && i < 10; ++i) DEVREQ().p(static_cast<int>(7 + i)) = options[i];
    k.entry(gkernel::kControlRequest);
    const int32_t result3 = DEVREQ().p(6);
    EXPECT_EQ(k.status(), 0);
    return result3;
  }
  std::string written() {
    k.request('G');
    const std::string all = read_bytes(file);
    const off_t at = fd >= 0 ? ::lseek(fd, 0, SEEK_CUR) : -1;
    const std::size_t stands = at >= 0 ? std::min(static_cast<std::size_t>(at), all.size()) : all.size();
    const std::string fresh = all.substr(std::min(seen, stands), stands - std::min(seen, stands));
    seen = stands;
    return fresh;
  }
};

}  // namespace gdrivers::testing
