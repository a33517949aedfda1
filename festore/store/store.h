#pragma once
// The festore/ layer: the direct-access store under the results interface
// files (store/) with its parameters and error flag (params/). It uses only
// base/ and platform/ (file units, system calls); nothing above it. Its users
// are the card interface (iface/) and the stress readers of fatigue/stress.
//
// The direct-access store: MD files (direct-access files of 8-byte words in
// sectors) reached at value pointers through a pool of sector buffers with a
// hashing table, control-data arrays paged through the same pool, per-file
// allocation accounts, and the unit layer beneath them.
//
// Conventions shared by every routine here:
// - No status arguments: routines set the store-wide IERR (festore/params).
//   A routine called while IERR is negative does nothing (returns 0 where it
//   has a result). Positive IERR values are warnings.
// - All integers are signed 64-bit; logical true is -1.
// - Word reads and writes advance their pointer argument past what they moved.
// - Lines go to the print unit IW; failures of the unit layer also reach the
//   print page (WRLINE).
// - A caller's buffer is never read or written past its size: a span shorter
//   than the count asked is a bad argument.
//
// This module uses festore/params, base/ (messages, utilities) and platform/
// (file units, system calls); nothing else.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "festore/params/params.h"

namespace festore {

// --- Unit layer ---------------------------------------------------------------
// ISTAT of ICAT00: 1 NEW, 2 OLD, 3 UNKNOWN, 5 SCRATCH, 6 READ. On return:
// 0 an existing file opened OLD/READ is empty; 3 holds data; 4 empty (new);
// 5 scratch; 6 found in the other byte order (read only).
int64_t ICAT00(int64_t indu, int64_t nws, int64_t& maxlen, int64_t iuinp, std::string_view cname,
               int64_t& istat, int64_t iorg);
int64_t ISCR00(int64_t& number, int64_t nws, int64_t& maxlen);
int64_t IOPN00(int64_t& number, int64_t nws, int64_t& maxlen, std::string_view cname);
// Sector transfers of a direct-access unit: IOUT00 writes for a positive INDU
// and reads for a negative one, IINP00 the reverse. BUF must hold the words
// moved; a write raised to whole sectors pads with zeros beyond BUF.
int64_t IOUT00(int64_t indu, int64_t nw, std::span<std::byte> buf, int64_t iadr, int64_t ix);
int64_t IINP00(int64_t indu, int64_t nw, std::span<std::byte> buf, int64_t iadr, int64_t ix);
// Sequential records of NWS words.
int64_t ITPO00(int64_t indu, std::span<std::byte> buf);
int64_t ITPI00(int64_t indu, std::span<std::byte> buf);
int64_t ITPR00(int64_t indu);
int64_t ITPB00(int64_t indu);
int64_t IBEG00(int64_t indu);
int64_t ICHK00(int64_t idu, int64_t ix);
int64_t IWAT00(int64_t indu);
int64_t ILEN00(int64_t indu);
int64_t IFLU00(int64_t indu);
int64_t ICLS00(int64_t indu);
int64_t IDRC00(int64_t op, int64_t iunit, int64_t irecno, std::span<std::byte> buf, int64_t nw);
int64_t DAOP00(std::string_view cname, int64_t istat);

// Replaces the C-level block transfer under the unit layer (fault injection
// in tests: ENOSPC, EIO, short reads). nullptr restores the default.
using BlockTransfer = void (*)(int64_t fd, int64_t iop, int64_t ipos, int64_t nwords,
                               std::span<std::byte> buf, int64_t& ierr, int64_t& ndone);
void set_block_transfer(BlockTransfer fn);

// --- Start ---------------------------------------------------------------------
void OPEN00(int64_t ncda, int64_t nmdf, int64_t& nsf, int64_t& nwr, std::span<int64_t> mnwsr,
            std::span<const int64_t> mnws, std::span<const int64_t> mcdfu,
            std::span<const int64_t> mmdfu, std::span<const int64_t> msfu);
// Adds buffers to the extended buffer area of a started store until it
// holds at least N (at most 65,536), so that a reader whose working set is
// known (the sectors of a run's result cases) keeps it in its buffers.
// False when the store is not started or the memory is refused (the store
// goes on with the buffers it has).
bool reserve_buffers(int64_t n);
// The buffers of the store, main and extended areas together.
int64_t buffer_count();
// The identification of the store's library ("KALMIR 8.4-02 /14-MAY-2014/DP ").
const std::string& store_identification();

// --- Control-data arrays ------------------------------------------------------------
void NCDR01(int64_t ia, int64_t& ip, int64_t nw, std::span<int64_t> buf);
void NCDW01(int64_t ia, int64_t& ip, int64_t nw, std::span<const int64_t> buf);
int64_t ICDR00(int64_t ia, int64_t ip);
void CDAC01(int64_t iarr, int64_t& ip, int64_t nw, int64_t icd);
int64_t IACD03(int64_t iarr, int64_t nw);
void RECD03(int64_t iarr, int64_t ip, int64_t nw);

// --- Buffer pool and buffered transfers ---------------------------------------------
int64_t IBTS02(int64_t x, int64_t ip, int64_t activity, int64_t& nwl);
int64_t IBGT02(int64_t x, int64_t addr, int64_t indx, int64_t unused = 0);
int64_t SWPSET(int64_t value, int64_t n);
void MOVW00(const int64_t* source, int64_t* target, int64_t n);
int64_t IBRD02(int64_t indx, int64_t nw, std::span<std::byte> buf, int64_t& ip);
int64_t IBWT02(int64_t indx, int64_t nw, std::span<const std::byte> buf, int64_t& ip);
int64_t IWRB01(int64_t ia, int64_t jj, int64_t& indi);

// --- Values at a pointer ----------------------------------------------------------
void MARS02(int64_t ifile, int64_t& ipt, int64_t nw, std::span<float> buf);
void MARS02(int64_t ifile, int64_t& ipt, int64_t nw, std::span<int32_t> buf);
void MARI02(int64_t ifile, int64_t& ipt, int64_t nw, std::span<int64_t> buf);
void MARD02(int64_t ifile, int64_t& ipt, int64_t nw, std::span<double> buf);
void MAWS02(int64_t ifile, int64_t& ipt, int64_t nw, std::span<const float> data);
void MAWS02(int64_t ifile, int64_t& ipt, int64_t nw, std::span<const int32_t> data);
void MAWI02(int64_t ifile, int64_t& ipt, int64_t nw, std::span<const int64_t> data);
void MAWT02(int64_t ifile, int64_t& ipt, int64_t nw, std::span<const double> data);

// --- Reading without the pool ---------------------------------------------------------
// The descriptor of an MD file and the words on disk that hold its data,
// for reading its single words on any thread, no buffer of the store
// touched. DIRECT_VIEW is called on the thread that owns the store; false
// when the file cannot be read so (not opened to be read, written by this
// run, in the other byte order, chained, traced or under a transfer hook):
// it is then read through the pool.
//
// The file is also mapped read-only, once while it stays open (the kernel
// pages it in; nothing of it is held in the process's own memory), and
// shared by every thread that reads it: MAP is its first byte and MAPPED
// the bytes the file had when it was mapped (null and 0 where mapping
// failed). Reads that end before the last page mapped copy from the map;
// the others, and those past the mapped bytes (a file grown since), go to
// the descriptor (pread). A file that shrinks under the reader makes the
// copy fault (each copy also touches the page after its last, which faults
// when the file ends inside the copy): the fault is caught and the read
// goes to the descriptor, whose short read fails it. The map lives until
// the file is closed or opened again.
struct DirectView {
  int64_t fd = -1;
  int64_t words = 0;
  const std::byte* map = nullptr;
  int64_t mapped = 0;
};
bool direct_view(int64_t ifile, DirectView& view);
// The NW singles from pointer IPT on (as MARS02 gives them) into OUT; false
// when they lie outside the data or the read fails (nothing reported).
bool read_singles(const DirectView& view, int64_t ipt, int64_t nw, float* out);
// The integers at the integer pointers IPS of IFILE, as MARI02 gives them
// one by one, copied from the file's read-only map (VIEW, from direct_view
// of IFILE) under one guard, on the store's thread, no buffer touched:
// false when any of them must be read through the pool (no map, an integer
// past the words on disk or the file's limit, in or past the last page
// mapped, the map faulted, a form of integers MARI02 refuses); OUT is then
// left unspecified.
bool read_mapped_integers(int64_t ifile, const DirectView& view, std::span<const int64_t> ips, int64_t* out);

// --- MD files -------------------------------------------------------------------------
// Opens MD file IFILE; STATUS is the keyword in and the status word out
// ("EMPTY", "RESULTS", "ERROR", "EXTEND" or the keyword). CNAME receives the
// extension's name when the open goes on to an extension file.
void MAOP02(int64_t ifile, int64_t& nws, int64_t iunit, std::string& cname, std::string& status);
void ALMD03(int64_t ifile, int64_t nwr, int64_t iunit, int64_t maxlen, std::string_view status,
            int64_t& ipt);
void MACL02(int64_t ifil);
void CLOS02();
void HCHK02();

// --- Allocation --------------------------------------------------------------------
int64_t IAMS03(int64_t& ifile, int64_t nw);
int64_t IAMD03(int64_t& ifile, int64_t nw);
int64_t IAMI03(int64_t& ifile, int64_t nw);
void ALPF03(int64_t f, int64_t start, int64_t end);
void ALGF03(int64_t f);
void REMS03(int64_t ifile, int64_t ip, int64_t nw);
void REMD03(int64_t ifile, int64_t ip, int64_t nw);
void REMI03(int64_t ifile, int64_t ip, int64_t nw);
// Gives back the whole sectors inside the unused tail of an area handed out
// by IAMS03: the NW single-precision values from pointer IP on. A tail that
// begins or ends inside a sector keeps that sector; the call never leaves
// IERR changed (a refusal is only reported), so that a close that follows it
// still runs.
void release_unused_tail(int64_t ifile, int64_t ip, int64_t nw);
int64_t MDIP02(int64_t ifile);
int64_t MDPR02(int64_t ifile);
int64_t NWSI02(int64_t ifile);
void ALDP03(int64_t ifile);
int64_t CDRM03(int64_t ia, int64_t ip);
void MDCI02(int64_t ifile, int64_t& ip, int64_t nw, int64_t i);

// --- I/O trace ----------------------------------------------------------------------
struct TraceBlock {
  int64_t activity = 0, INDX = 0, N = 0, IP = 0, IA = 0, INDI = 0, IST = 0;
  int64_t lines = 0;
};
TraceBlock& traceBlock();
void ITRC00(int64_t op);

}  // namespace festore
