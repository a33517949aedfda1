#pragma once
// State shared by the card routines: the header table, the connection table
// with the per-kind sequential state, the array slots, the scratch tables of
// open size, the chunk allocator, and small helpers for lines and words.
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "festore/params/params.h"
#include "iface/cards/cards.h"

namespace iface {

// Header words.
enum HeaderWord : int {
  kIATAB = 0,
  kIPTAB = 1,
  kNWTAB = 2,
  kNWALL = 3,
  kIDSEQ = 4,
  kIFTAB = 5,
  kNRTAB = 6,
  kIPSEQ = 7,
  kIORTAB = 8,
  kIPHEAD = 9,
  kIPDIR = 10,
  kIREFW = 11,
  kNWTAB2 = 12,
  kNWTAB3 = 13,
  kNWALL2 = 14,
  kNWALL3 = 15,
  kIDSEQ2 = 16,
  kIDSEQ3 = 17,
};

inline constexpr int kMaxHeaders = 200;
inline constexpr int kConnections = 10;
inline constexpr int kSlots = 99;
// Bound of every walk through file-given chains (head packets, record chains).
inline constexpr int64_t kMaxWalk = 100000;

using Header = std::array<int64_t, 18>;

struct HeaderTable {
  std::array<std::string, kMaxHeaders> names;  // 8 characters, blank-padded
  std::array<Header, kMaxHeaders> h{};
  int64_t NGROUP = 0;
  bool setup = false;
  int64_t expandedArray = 0;
  std::vector<int64_t> tempArrays;  // arrays for open-size tables; negative while in use
  int64_t readCache = 0;            // place L (1-based), 0 none
  int64_t writeCache = 0;
  int64_t selectPlace = 0;          // CSEL73's running place
  HeaderTable() { names.fill(std::string(8, ' ')); }
};
HeaderTable& headerTable();

struct Connection {
  std::string kind = std::string(11, ' ');
  int64_t file = 0;
  std::string NXNAME = std::string(8, ' ');
  int64_t IFWDTH = 0;
  int64_t IRSIZE = 0;
  std::array<float, 4> NXVAL{};
  std::array<double, 4> NXDVAL{};
  int64_t order = 1;      // walking order of new headers
  int64_t dirPos = 0;     // directory of the selected data base
  int64_t selRef = -1;    // selected data base, -1 none
  std::vector<float> pendingTail;  // words already read past a pending first line
};

struct CardInterface {
  std::array<Connection, kConnections> conn;
  int read = 0;   // 1-based entry, 0 none
  int write = 0;
  int64_t S = 0;  // print switch
  bool first = true;
  std::array<int32_t, kSlots + 1> slotStatus{};
  std::array<std::string, kSlots + 1> slotKind;
  std::array<std::string, kSlots + 1> slotName;
  int32_t slotLast = 0;
  bool slotsSet = false;
  int64_t nmdf = 0;
  std::vector<int64_t> units;
  // Open-size tables: the words of each scratch slot's table (1-based index).
  std::map<int64_t, std::vector<int64_t>> scratch;
  std::array<int64_t, 3> lastItab{};  // ITAB of the last information record read
  // File words of MD files opened for reading only: no walk goes beyond
  // them, whatever end the file's head claims.
  std::map<int64_t, int64_t> readOnlyWords;
  CardInterface();
};
CardInterface& cardInterface();

struct ChunkAllocator {
  std::string name = std::string(8, ' ');
  int64_t file = 0;
  int64_t CS = 0;
  int64_t N = 0;
  int64_t NSPI = 1;
  std::array<int64_t, 51> PTR{};
  std::array<int64_t, 51> LEFT{};
};
ChunkAllocator& chunkAllocator();

// --- Helpers -----------------------------------------------------------------
std::string pad(std::string_view s, std::size_t n);  // cut or blank-pad
std::string name8(std::string_view idgr);
bool blank(std::string_view s);
inline Header& hdr(int32_t ind) { return headerTable().h[static_cast<std::size_t>((ind + 17) / 18 - 1)]; }
inline int64_t place(int32_t ind) { return (ind + 17) / 18; }
inline int32_t indOf(int64_t l) { return static_cast<int32_t>(18 * l - 17); }

Connection* readConn();
Connection* writeConn();
std::string kindOf(const Connection* c);  // 11 characters, blank when none

void line(std::string_view text);             // one line on the print unit
std::string I(int64_t v, int w);              // integer field
std::string E16(float v);                     // 1PE16.8-style field
std::string E12(float v);                     // E12.4 field
void errorReturn(std::string_view routine, int32_t istat);  // " *** ERROR RETURN FROM ..."

// Store error flag.
inline int64_t& IERR() { return festore::dhsParameters().IERR; }

// Integer precision and byte order of a store file.
int64_t intPrecision(int64_t ifile);
bool swapped(int64_t ifile);

// Whether N values of KIND (1 single, 2 integer, 3 double) from pointer IP
// lie inside the physical file F (always true for writable files).
bool insideFile(int64_t f, int kind, int64_t ip, int64_t n);

// Integer words at an integer pointer of a file, or of a scratch table.
bool readInts(int64_t ifile, int64_t iatab, int64_t ip, std::span<int64_t> out);
bool writeInts(int64_t ifile, int64_t iatab, int64_t ip, std::span<const int64_t> in);
int64_t readEntry(const Header& h, int64_t e, bool& ok);
bool writeEntry(const Header& h, int64_t e, int64_t v);

// Type code digits.
inline int32_t precisionKind(int64_t t) { return t / 100 >= 2 ? 2 : 1; }
inline int32_t irecOf(int64_t t) { return static_cast<int32_t>((t % 100) / 10); }
inline int32_t nrefOf(int64_t t) { return static_cast<int32_t>(t % 10); }

// True when the position and extents of the pointer table of header H
// (NREF references), as read from a file, can be those of a table of a
// file: the position within 2^40 words, every extent below 2^31 and the
// table no larger than 2^40 words, so that no address within it overflows.
bool plausibleExtents(const Header& h, int nref);

// Entry address of positions (1-based) in a table with allocated extents.
int64_t entryAddress(const Header& h, int nref, int64_t i1, int64_t i2, int64_t i3);

// Reads a record's single-precision or double-precision words into BUF.
bool readRecordWords(int64_t ifile, int64_t pk, int64_t ptr, int64_t n, std::span<float> buf);

// Reads the header copy at IPHEAD of file F: name and the F items after it.
// Returns false on a store error; name is blank when the copy is not valid.
struct HeaderCopy {
  std::string name;
  int64_t K = 0;
  std::vector<int64_t> items;  // items K+1 .. K+F
  std::array<int64_t, 6> first{};
};
bool readHeaderCopy(int64_t f, int64_t ipos, HeaderCopy& c, bool wantItems);

// Removes header at place L (1-based), keeping NGROUP consistent.
void dropHeader(int64_t l);
// NGROUP lowered past the blank, unused headers at the end of the table.
void trimHeaderCount();

// Sequential-form line output / input helpers (seqio.cpp).
int writeLine(const Connection& c, std::string_view text);
int writeUnfRecord(const Connection& c, std::span<const std::byte> bytes);
int readLine(const Connection& c, std::string& text);
int readUnfRecord(const Connection& c, std::vector<std::byte>& rec);
// Parses a value field; returns 0, 1 overflow/underflow, 2 bad characters.
int parseField(std::string_view f, float& v);
std::string formatValues(std::string_view name, std::span<const float> v, int width);
std::string formatFixed(std::string_view name, std::span<const float> v);

// Layout-5 chain word in front of the record at POINTER.
bool readChainWord(int64_t f, int64_t pk, int64_t pointer, int64_t& chain);
bool writeChainWord(int64_t f, int64_t pk, int64_t pointer, int64_t chain);

// Sequential reading helpers (seqread.cpp).
bool formatted(const Connection& c);
int widthOf(const Connection& c);
int readFirstLine(Connection& c, std::string& name, std::array<float, 4>& v, bool& overflow);
int readContinuation(Connection& c, std::span<float> out, bool& overflow);
int readTextLine(Connection& c, std::size_t skip, std::size_t len, std::string& text);
int64_t packInto(const std::string& text, std::span<float> buf, int64_t p, int64_t cap);
int64_t packedWords(int64_t chars);
void readFailure(Connection& c, int ios, int32_t& istat, std::string_view routine, bool errorLine);

// Sequential writing helpers (write.cpp).
int writeValueLines(Connection& c, std::string_view name, std::span<const float> first,
                    std::span<const float> rest, int width);

}  // namespace iface
