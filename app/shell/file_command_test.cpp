// The FILE command: OPEN, TRANSFER and EXIT of a generated results
// interface file, driven through the exchange buffer as a front end does.

#include "app/shell/file_command.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>

#include "app/shell/result_directories.h"
#include "app/shell/session_safety.h"
#include "app/shell/shell_test_support.h"
#include "respdata/access/access.h"
#include "respdata/access/rowio.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respdata/superel/superel.h"
#include "platform/fortio/units.h"
#include "platform/sys/alloc.h"
#include "platform/sys/sync.h"
#include "platform/sys/signals.h"
#include "platform/sys/stop.h"
#include "tabledb/core/ds.h"
#include "tools/iface_gen.h"

namespace app {
namespace {

using testing_support::fixture;
using testing_support::kPi;
using testing_support::ShellTest;

class KdfileTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_EQ(start("New"), 0);
  }
  // A new database, saved, then changed as a command would change it:
  // settings that span several pages of directory 1, not saved yet.
  void start_new_with_a_change() {
    const std::vector<int32_t> values(20000, 7);
    std::filesystem::remove(path("MODEL.mod"));
    lines.clear();
    ASSERT_EQ(start("New"), 0) << testing::PrintToString(lines);
    ASSERT_EQ(save_after_command(), 0);
    int32_t st = 0;
    tabledb::DACHIA("TEST VALUES", static_cast<int32_t>(values.size()), values, 1, st);
    ASSERT_EQ(st, 0);
  }
  // MSDIR of directory DIR of the model database.
  static int32_t directory_size(int32_t dir) {
    DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(dir, st);
    std::string name, it, ct, wt, rt;
    int32_t mxtab = 0, mxfld = 0, msdir = 0, szdir = 0, sddir = 0, nddir = 0;
    tabledb::DSDIRQ(name, it, ct, wt, rt, mxtab, mxfld, msdir, szdir, sddir, nddir);
    return msdir;
  }
  std::vector<unsigned char> bytes(const std::string& file) {
    std::ifstream f(path(file), std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
};

TEST_F(KdfileTest, OpenListsTheSuperelementsAndRecordsTheFileReadOnly) {
  write("MODEL", fixture());
  EXPECT_EQ(open("MODEL"), 0) << testing::PrintToString(lines);
  EXPECT_TRUE(saw("THE CONTENTS OF YOUR RESULTS FILE IS AS FOLLOWS"));
  const auto rif = rows(1, "RIF");
  ASSERT_EQ(rif.size(), 1u);
  DirectoryGuard keep;
  int32_t st = 0;
  respdata::RSSDIR(1, st);
  EXPECT_EQ(respdata::get_int(fid("RIF"), rif[0], fid("RIF.IDX")), kResultsFile);
  EXPECT_EQ(respdata::get_text(fid("RIF"), rif[0], fid("RIF.LSN"), 16), "WAVES           ");
  EXPECT_EQ(respdata::get_text(fid("RIF"), rif[0], fid("RIF.NAM"), 5), "MODEL");
  EXPECT_EQ(text_setting("FIL RIF NAME"), "MODEL");
  EXPECT_EQ(text_setting("FIL RIF PRFX", 200), dir.string() + "/");
  // The next FILE OPEN offers the file of the last one.
  EXPECT_EQ(call("KDFILE", "Fil+Ope+Upd"), 0);
  std::string name(16, ' ');
  ui::XSGTXT("RifNam", name, st);
  EXPECT_EQ(name, "MODEL           ");
}

TEST_F(KdfileTest, OpenRefusesWhatIsNotAResultsFile) {
  { std::ofstream(path("ZERO.KVN")); }
  ASSERT_TRUE(iface_gen::writeBytes(path("NOBASE.KVN"), iface_gen::buildKvn(iface_gen::File{})));
  struct Case {
    const char* name;
    const char* message;
  } const cases[] = {{"MISSING", "Results file cannot be found"},
                     {"ZERO", "Results file holds no results"},
                     {"NOBASE", "Results file holds no results"}};
  for (const Case& c : cases) {
    lines.clear();
    EXPECT_EQ(open(c.name), 1) << c.name;
    EXPECT_TRUE(saw(c.message)) << c.name << testing::PrintToString(lines);
  }
  EXPECT_TRUE(rows(1, "RIF").empty());
  EXPECT_FALSE(std::filesystem::exists(path("MISSING.KVN")));
}

// A FILE OPEN that fails takes the place of the file opened before: a
// TRANSFER after it is refused instead of reading a closed file.
TEST_F(KdfileTest, AFailedOpenLeavesNoResultsFileToTransferFrom) {
  write("MODEL", fixture());
  { std::ofstream(path("ZERO.KVN")); }
  for (const char* failing : {"MISSING", "ZERO"}) {
    ASSERT_EQ(open("MODEL", "WAVES"), 0);
    lines.clear();
    EXPECT_EQ(open(failing, "OTHER"), 1) << failing;
    EXPECT_EQ(transfer(1), 1) << failing;
    EXPECT_TRUE(saw("No results file is open. Use FILE OPEN first.")) << failing << testing::PrintToString(lines);
    EXPECT_EQ(slot_dir(2), 0);
    EXPECT_TRUE(rows(1, "RES").empty());
  }
  // A good open afterwards transfers as usual.
  ASSERT_EQ(open("MODEL", "WAVES"), 0);
  EXPECT_EQ(transfer(1), 0) << testing::PrintToString(lines);
  EXPECT_EQ(slot_dir(2), 2);
}

TEST_F(KdfileTest, TransferGivesTheModelResultCasesAndWaveDirectionsOfTheFile) {
  const iface_gen::TransferModel t = fixture();
  write("MODEL", t);
  const auto before = bytes("MODEL.KVN");
  ASSERT_EQ(open("MODEL"), 0);
  EXPECT_EQ(text_setting("FATIGUE CHECK"), "AUTO");
  ASSERT_EQ(transfer(1), 0) << testing::PrintToString(lines);
  EXPECT_EQ(bytes("MODEL.KVN"), before);
  // Slot 2 holds directory 2, which is current; the result directories follow.
  EXPECT_EQ(slot_dir(2), 2);
  EXPECT_EQ(current(), 2);
  EXPECT_EQ(slot_dir(3), 3);
  EXPECT_EQ(slot_dir(5), 5);
  EXPECT_EQ(text_setting("SUPERELEMENT"), "TOP");
  EXPECT_EQ(text_setting("LOADSET"), "WAVES");
  EXPECT_EQ(text_setting("FATIGUE CHECK"), "STOCHASTIC");

  // Members: name = external number, type, result points, material, joints.
  const auto mem = rows(2, "MEM");
  ASSERT_EQ(mem.size(), 3u);
  const struct {
    const char* name;
    int32_t internal, type, points, joints;
    const char* material;
  } members[] = {{"     101", 1, 24, 10, 4, "       1"}, {"     102", 2, 25, 8, 3, "       1"},
                 {"     103", 3, 21, 8, 8, "       2"}};
  const int32_t m = fid("MEM");
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(respdata::get_text(m, mem[i], fid("MEM.NAM"), 8), members[i].name);
    EXPECT_EQ(respdata::dyn_ints(m, mem[i], fid("MEM.CON"), 5), std::vector<int32_t>{members[i].internal});
    EXPECT_EQ(respdata::get_int(m, mem[i], fid("MEM.TYP")), members[i].type);
    EXPECT_EQ(respdata::get_int(m, mem[i], fid("MEM.NSP")), members[i].points);
    EXPECT_EQ(respdata::get_int(m, mem[i], fid("MEM.KEY")), 1);
    EXPECT_EQ(respdata::get_texts(m, mem[i], fid("MEM.MAT"), 1, 8)[0], members[i].material);
    EXPECT_EQ(respdata::dyn_count(m, mem[i], fid("MEM.JNT")), members[i].joints);
  }
  // Joints: one per node used, named by the external node number.
  const auto jnt = rows(2, "JNT");
  ASSERT_EQ(jnt.size(), 12u);
  const int32_t j = fid("JNT");
  const auto shell_joints = respdata::dyn_ints(m, mem[0], fid("MEM.JNT"), 10);
  ASSERT_EQ(shell_joints.size(), 4u);
  for (int32_t k = 0; k < 4; ++k) {
    const int32_t rec = shell_joints[static_cast<std::size_t>(k)];
    const int32_t node = k + 1;
    EXPECT_EQ(respdata::get_text(j, rec, fid("JNT.NAM"), 8), "    " + std::to_string(1000 + node));
    EXPECT_EQ(respdata::get_int(j, rec, fid("JNT.INT")), node);
    const auto xyz = respdata::get_reals(j, rec, fid("JNT.XYZ"), 3);
    EXPECT_EQ(xyz, (std::vector<float>{t.model.coords.at(node)[0], t.model.coords.at(node)[1], t.model.coords.at(node)[2]}));
  }
  // Node 2 and 3 are shared by both shells, node 5 by the triangle and the solid.
  EXPECT_EQ(respdata::dyn_ints(j, shell_joints[1], fid("JNT.MEM"), 5), (std::vector<int32_t>{mem[0], mem[1]}));
  // Materials.
  const auto mat = rows(2, "MAT");
  ASSERT_EQ(mat.size(), 2u);
  EXPECT_EQ(respdata::get_text(fid("MAT"), mat[1], fid("MAT.NAM"), 8), "       2");
  const auto pro = respdata::get_reals(fid("MAT"), mat[1], fid("MAT.PRO"), 20);
  EXPECT_EQ(std::vector<float>(pro.begin(), pro.begin() + 6), (std::vector<float>{7.0e10f, 0.33f, 2700.0f, 0.0f, 2.3e-5f, 0.0f}));

  // Directory 1: result cases, the loadset, the wave directions, the superelement.
  int32_t st = 0;
  respdata::RSSDIR(1, st);
  const auto res = rows(1, "RES");
  ASSERT_EQ(res.size(), 7u);
  const int32_t r = fid("RES");
  for (std::size_t i = 0; i < 6; ++i) {
    const iface_gen::ResultCase& c = t.cases[i];
    EXPECT_EQ(respdata::get_text(r, res[i], fid("RES.NAM"), 8), "       " + std::to_string(c.internal));
    EXPECT_EQ(respdata::get_int(r, res[i], fid("RES.IRS")), c.internal);
    EXPECT_EQ(respdata::get_int(r, res[i], fid("RES.ERS")), c.external);
    EXPECT_EQ(respdata::get_int(r, res[i], fid("RES.CAL")), 4);
    EXPECT_EQ(respdata::get_int(r, res[i], fid("RES.CPX")), 1);
    EXPECT_EQ(respdata::get_int(r, res[i], fid("RES.RIF")), kResultsFile);
    EXPECT_EQ(respdata::get_ints(r, res[i], fid("RES.ATR"), 2), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(respdata::get_reals(r, res[i], fid("RES.REF"), 2), (std::vector<float>{c.wdTriples[0][2], c.wdTriples[1][2]}));
  }
  EXPECT_EQ(respdata::get_int(r, res[6], fid("RES.CAL")), 0);
  EXPECT_EQ(respdata::get_int(r, res[6], fid("RES.CPX")), 0);
  EXPECT_EQ(appCommon().external_loads, std::vector<int32_t>{res[6]});
  const int32_t lst = respdata::find_named(fid("LST"), fid("LST.NAM"), "WAVES", 16);
  ASSERT_NE(lst, 0);
  EXPECT_EQ(respdata::dyn_ints(fid("LST"), lst, fid("LST.REC"), 20), res);
  EXPECT_EQ(respdata::get_int(fid("LST"), lst, fid("LST.CMP")), 1);
  EXPECT_EQ(respdata::get_int(fid("LST"), lst, fid("LST.UTS")), respdata::units_code());
  const auto fwd = rows(1, "FWD");
  ASSERT_EQ(fwd.size(), 2u);
  const int32_t w = fid("FWD");
  // Cases run frequency by frequency over the two directions.
  const std::vector<std::vector<int32_t>> cases_of = {{res[0], res[2], res[4]}, {res[1], res[3], res[5]}};
  const int32_t keys[2] = {36000, 39000};
  for (std::size_t d = 0; d < 2; ++d) {
    EXPECT_EQ(respdata::get_int(w, fwd[d], fid("FWD.DIR")), keys[d]);
    EXPECT_NEAR(respdata::get_real(w, fwd[d], fid("FWD.ANG")), d == 0 ? 0.0f : kPi / 6.0f, 1e-6f);
    EXPECT_EQ(respdata::get_reals(w, fwd[d], fid("FWD.OMG"), 3), (std::vector<float>{0.5f, 1.0f, 1.5f}));
    EXPECT_EQ(respdata::get_ints(w, fwd[d], fid("FWD.RES"), 3), cases_of[d]);
    EXPECT_EQ(respdata::get_real(w, fwd[d], fid("FWD.PRB")), 0.0f);
    EXPECT_EQ(respdata::get_text(w, fwd[d], fid("FWD.STA"), 8), "$NONE   ");
  }
  int32_t idir = 0;
  respdata::SUPDIR(respdata::SuperelementOption::kGet, "TOP", idir, st);
  EXPECT_EQ(idir, 2);
  // The wave data of the superelement.
  const WaveData& wd = appCommon().waves;
  EXPECT_EQ(wd.frequencies, (std::vector<float>{0.5f, 1.0f, 1.5f}));
  ASSERT_EQ(wd.directions.size(), 2u);
  EXPECT_TRUE(wd.shared_frequencies);
  EXPECT_FALSE(wd.forward_speed);
  EXPECT_EQ(wd.result_cases, (std::vector<int32_t>{res[0], res[1], res[2], res[3], res[4], res[5]}));
  EXPECT_EQ(appCommon().reference_direction, fwd[0]);
  EXPECT_EQ(appCommon().frequency_count, 3);
}

// A joint lists its members in element order, and every dynamic array of
// the model (an element's internal number and joints, a joint's members) is
// stored whole: one chain record each, where member-by-member appends took
// one record per member and filled the directory of a large model. Short
// arrays are written as chains here (as all arrays once were), so that each
// array's records are seen.
// The closing line of a transfer of a million elements is longer than a
// message line: it wraps between its pieces, every count whole.
TEST_F(KdfileTest, TheTransferMessageWrapsBetweenWords) {
  lines.clear();
  report_transferred("DECK", 1026596, 1035337, 48);
  // The words of the lines, in order: the sentence, no word cut.
  std::string words;
  for (const std::string& l : lines) {
    std::istringstream in(l);
    for (std::string w; in >> w;) words += (words.empty() ? "" : " ") + w;
  }
  EXPECT_EQ(words, "** Superelement DECK transferred: 1026596 elements, 1035337 joints, 48 result cases.");
  EXPECT_GE(lines.size(), 2u) << words;
}

TEST_F(KdfileTest, EveryJointListsItsMembersInOneRecord) {
  tabledb::ds_short_arrays_inline(false);
  write("MODEL", fixture());
  ASSERT_EQ(open("MODEL"), 0);
  ASSERT_EQ(transfer(1), 0) << testing::PrintToString(lines);
  DirectoryGuard keep;
  int32_t st = 0;
  respdata::RSSDIR(2, st);
  const int32_t m = fid("MEM"), j = fid("JNT");
  std::map<int32_t, std::vector<int32_t>> expected;
  std::size_t arrays = 0;
  for (const int32_t rec : rows(2, "MEM")) {
    arrays += respdata::dyn_count(m, rec, fid("MEM.CON")) > 0 ? 1 : 0;
    const auto joints = respdata::dyn_ints(m, rec, fid("MEM.JNT"), 100);
    arrays += joints.empty() ? 0 : 1;
    for (const int32_t jr : joints) expected[jr].push_back(rec);
  }
  const auto jnt = rows(2, "JNT");
  ASSERT_EQ(jnt.size(), expected.size());
  for (const int32_t rec : jnt) {
    EXPECT_EQ(respdata::dyn_ints(j, rec, fid("JNT.MEM"), 100), expected[rec]) << rec;
    arrays += 1;
  }
  EXPECT_EQ(rows(2, "VAR").size(), arrays);
}

TEST_F(KdfileTest, WaveDirectionKeysAreHundredthsOfADegreePlus36000) {
  write("MODEL", fixture({0.0f, 30.0f, -45.0f, 359.995f}, {1.0f}));
  ASSERT_EQ(open("MODEL"), 0);
  ASSERT_EQ(transfer(1), 0) << testing::PrintToString(lines);
  std::vector<int32_t> keys;
  int32_t st = 0;
  respdata::RSSDIR(1, st);
  for (int32_t rec : rows(1, "FWD")) keys.push_back(respdata::get_int(fid("FWD"), rec, fid("FWD.DIR")));
  EXPECT_EQ(keys, (std::vector<int32_t>{31500, 36000, 39000, 72000}));
}

// A results file whose wave cases are described by RDRESREF alone (codes 5
// and 7 of a harmonic analysis, no WDRESREF card) gives the same wave
// directions, frequencies and complex result cases as one with WDRESREF.
TEST_F(KdfileTest, WaveCasesOnRdresrefAloneGiveTheWaveDirectionsAndFrequencies) {
  iface_gen::TransferModel t = fixture({0.0f, 30.0f, 90.0f}, {0.4f, 0.8f});
  iface_gen::wavesOnRdresrefOnly(t.cases);
  ASSERT_EQ(t.cases.size(), 7u);
  ASSERT_TRUE(t.cases[0].wdTriples.empty());
  write("RDONLY", t);
  ASSERT_EQ(open("RDONLY"), 0);
  ASSERT_EQ(transfer(1), 0) << testing::PrintToString(lines);
  EXPECT_EQ(text_setting("FATIGUE CHECK"), "STOCHASTIC");
  int32_t st = 0;
  respdata::RSSDIR(1, st);
  const auto res = rows(1, "RES");
  ASSERT_EQ(res.size(), 7u);
  const int32_t r = fid("RES");
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(respdata::get_int(r, res[i], fid("RES.CPX")), 1) << i;
    EXPECT_EQ(respdata::get_int(r, res[i], fid("RES.CAL")), 2) << i;
  }
  EXPECT_EQ(respdata::get_int(r, res[6], fid("RES.CPX")), 0);
  const auto fwd = rows(1, "FWD");
  ASSERT_EQ(fwd.size(), 3u);
  const int32_t w = fid("FWD");
  const int32_t keys[3] = {36000, 39000, 45000};
  for (std::size_t d = 0; d < 3; ++d) {
    EXPECT_EQ(respdata::get_int(w, fwd[d], fid("FWD.DIR")), keys[d]);
    EXPECT_NEAR(respdata::get_real(w, fwd[d], fid("FWD.ANG")), static_cast<float>(d == 2 ? 3 : d) * kPi / 6.0f, 1e-6f);
    EXPECT_EQ(respdata::get_reals(w, fwd[d], fid("FWD.OMG"), 2), (std::vector<float>{0.4f, 0.8f}));
    EXPECT_EQ(respdata::get_ints(w, fwd[d], fid("FWD.RES"), 2), (std::vector<int32_t>{res[d], res[d + 3]}));
  }
  EXPECT_EQ(appCommon().frequency_count, 2);
  EXPECT_EQ(appCommon().waves.directions.size(), 3u);
}

TEST_F(KdfileTest, StaticCasesOnlyLeaveTheFatigueCheckAuto) {
  iface_gen::TransferModel t = fixture({}, {});
  write("STATIC", t);
  ASSERT_EQ(open("STATIC", "LOADS"), 0);
  ASSERT_EQ(transfer(1), 0) << testing::PrintToString(lines);
  EXPECT_EQ(text_setting("FATIGUE CHECK"), "AUTO");
  EXPECT_TRUE(rows(1, "FWD").empty());
  EXPECT_EQ(appCommon().frequency_count, 0);
}

TEST_F(KdfileTest, RefusedTransfersWriteNothingAndKeepTheCurrentDirectory) {
  iface_gen::TransferModel uneven = fixture();
  uneven.cases.erase(uneven.cases.begin() + 5);  // direction 30 loses its last frequency
  write("UNEVEN", uneven);
  EXPECT_EQ(transfer(1), 1);
  EXPECT_TRUE(saw("No results file is open. Use FILE OPEN first."));
  ASSERT_EQ(open("UNEVEN"), 0);
  const int32_t before = current();
  struct Case {
    int32_t ref;
    const char* message;
  } const cases[] = {{7, "Superelement 7 is not on the results file."},
                     {1, "The wave directions of the results file have different numbers of frequencies."}};
  for (const Case& c : cases) {
    lines.clear();
    EXPECT_EQ(transfer(c.ref), 1);
    EXPECT_TRUE(saw(c.message)) << c.message << testing::PrintToString(lines);
    EXPECT_EQ(current(), before);
  }
  EXPECT_EQ(slot_dir(2), 0);
  EXPECT_TRUE(rows(1, "RES").empty());
  EXPECT_EQ(text_setting("SUPERELEMENT"), "$NONE");
}

// A transfer that cannot store the whole model stores none of it: a store
// failing at any point (the directories, members, joints, result cases,
// wave directions) leaves the database as it was, also when reopened, and
// a later transfer works.
// Ctrl-C during a transfer stops it: nothing of the superelement is kept,
// and the next transfer, with the interrupt taken, stores it whole.
TEST_F(KdfileTest, AnInterruptedTransferKeepsNothing) {
  write("MODEL", fixture());
  ASSERT_EQ(open("MODEL"), 0);
  lines.clear();
  platform::sys::raise_recorded(SIGINT);
  EXPECT_NE(transfer(1), 0);
  EXPECT_TRUE(saw("The transfer was interrupted.")) << testing::PrintToString(lines);
  EXPECT_TRUE(saw("Nothing of the superelement is kept in the model database.")) << testing::PrintToString(lines);
  EXPECT_FALSE(directory_open(2));
  EXPECT_EQ(appCommon().model_directory, 0);
  EXPECT_TRUE(rows(1, "RES").empty());
  EXPECT_TRUE(platform::sys::take_interrupt());
  EXPECT_EQ(transfer(1), 0);
  EXPECT_EQ(rows(2, "MEM").size(), 3u);
}

TEST_F(KdfileTest, ATransferRefusedPartWayKeepsTheDatabaseAsItWas) {
  write("MODEL", fixture());
  ASSERT_EQ(open("MODEL"), 0);
  const auto rif = rows(1, "RIF");
  const std::string kept = "Nothing of the superelement is kept in the model database.";
  int refused = 0;
  bool elements = false;
  for (int64_t after = 0;; after += 5) {
    SCOPED_TRACE(after);
    lines.clear();
    platform::sys::inject_alloc_failure("DSIDAL", after, -1);
    const int32_t st = transfer(1);
    platform::sys::clear_alloc_failures();
    if (st == 0) break;
    ++refused;
    elements = elements || saw("The elements cannot be stored.") || saw("The joints cannot be stored.");
    EXPECT_TRUE(saw(kept)) << testing::PrintToString(lines);
    EXPECT_FALSE(directory_open(2));
    EXPECT_EQ(appCommon().model_directory, 0);
    EXPECT_TRUE(rows(1, "RES").empty());
    EXPECT_TRUE(rows(1, "FWD").empty());
    EXPECT_EQ(rows(1, "RIF"), rif);
    EXPECT_EQ(text_setting("SUPERELEMENT"), "$NONE");
    if (HasFailure()) return;
    // Saved and reopened, the database holds no superelement.
    if (refused == 2) {
      EXPECT_EQ(call("KDFILE", "Fil+Exi+Acc"), -1);
      ASSERT_EQ(start("Old"), 0) << testing::PrintToString(lines);
      EXPECT_EQ(appCommon().model_directory, 0);
      EXPECT_EQ(slot_dir(2), 0);
      EXPECT_TRUE(rows(1, "RES").empty());
      ASSERT_EQ(open("MODEL"), 0);
    }
  }
  EXPECT_GT(refused, 5);
  EXPECT_TRUE(elements);
  EXPECT_EQ(rows(2, "MEM").size(), 3u);
  EXPECT_EQ(rows(1, "RES").size(), 7u);
  // A new database's directories take the largest size records allow.
  EXPECT_EQ(directory_size(2), 1 << 28);
}

// The save after a command fails once (one EIO at a write of the file, or
// at a flush of the file or of the journal), at each write and flush of the
// save in turn. FILE EXIT then closes the database at its last save and
// says so (not "saved"), and the reopened database holds nothing of the
// command. A failed flush of the journal's emptying, which commits the save,
// is a failed save too, said to be perhaps not on the disc; the session
// goes on from that save, which the reopened database holds.
TEST_F(KdfileTest, AFailedSaveEndsTheSessionAtTheLastSave) {
  const char* const sites[] = {nullptr, "tabledb.database", "tabledb.journal"};  // nullptr: a write
  auto stored = [] { return tabledb::DAEXIS("IA", "TEST VALUES"); };
  ASSERT_EQ(call("KDFILE", "Fil+Exi+Acc"), -1);
  for (const char* site : sites) {
    int failed = 0, unconfirmed = 0;
    for (int64_t n = 0;; ++n) {
      SCOPED_TRACE(std::string(site ? site : "write") + " " + std::to_string(n));
      ASSERT_NO_FATAL_FAILURE(start_new_with_a_change());
      int32_t st = 0;
      if (site == nullptr)
        platform::fortio::inject_write_failure(n, EIO);
      else
        platform::sys::inject_sync_failure(site, n);
      st = save_after_command();
      platform::fortio::inject_write_failure(0, 0, 0);
      platform::sys::clear_sync_failures();
      if (st == 0) break;
      if (st == tabledb::kErrCommitUnflushed) {
        ++unconfirmed;
        EXPECT_TRUE(saw("may NOT be on the disc")) << testing::PrintToString(lines);
        EXPECT_TRUE(save_failed());
        EXPECT_FALSE(unsaved_after_save_failure());
        EXPECT_EQ(call("KDFILE", "Fil+Exi+Acc"), -1);
        ASSERT_EQ(start("Old"), 0) << testing::PrintToString(lines);
        EXPECT_TRUE(stored());
        EXPECT_EQ(call("KDFILE", "Fil+Exi+Acc"), -1);
        if (HasFailure()) return;
        continue;
      }
      ++failed;
      EXPECT_TRUE(saw("could not be saved after the command")) << testing::PrintToString(lines);
      EXPECT_EQ(call("KDFILE", "Fil+Exi+Acc"), -1);
      EXPECT_TRUE(saw("Model database " + path("MODEL.mod") + " closed at its last save"))
          << testing::PrintToString(lines);
      EXPECT_FALSE(saw("saved and closed")) << testing::PrintToString(lines);
      lines.clear();
      ASSERT_EQ(start("Old"), 0) << testing::PrintToString(lines);
      EXPECT_FALSE(saw("NOT BEEN CLOSED")) << testing::PrintToString(lines);
      EXPECT_FALSE(stored());
      EXPECT_EQ(call("KDFILE", "Fil+Exi+Acc"), -1);
      if (HasFailure()) return;
    }
    EXPECT_GT(failed, 0) << "no write or flush of the save failed";
    // Only the journal's flush can fail after the commit.
    EXPECT_EQ(unconfirmed > 0, site != nullptr && std::string(site) == "tabledb.journal");
    // The save that completed is kept.
    lines.clear();
    EXPECT_EQ(call("KDFILE", "Fil+Exi+Acc"), -1);
    EXPECT_TRUE(saw("saved and closed"));
    ASSERT_EQ(start("Old"), 0) << testing::PrintToString(lines);
    EXPECT_TRUE(stored());
    EXPECT_EQ(call("KDFILE", "Fil+Exi+Acc"), -1);
  }
}

// A session that ends without FILE EXIT (at the end of its input) has its
// closing save as it ends: a write or a flush of it that fails is a failed
// save (exit code 6), said so, and the database keeps its last save; one
// that succeeds ends the session with exit code 0.
TEST_F(KdfileTest, AnEndWithoutFileExitTellsAFailedClosingSave) {
  ASSERT_EQ(call("KDFILE", "Fil+Exi+Acc"), -1);
  const platform::sys::StopHandler before =
      platform::sys::set_stop_handler([](int code) { throw platform::sys::StopRequested{code}; });
  install_session_safety();
  // Nothing failing first: a failed save is remembered to the end.
  const std::function<void()> fail[] = {[] {},
                                        [] { platform::fortio::inject_write_failure(0, EIO); },
                                        [] { platform::sys::inject_sync_failure("tabledb.database"); },
                                        [] { platform::sys::inject_sync_failure("tabledb.journal"); }};
  for (size_t k = 0; k < std::size(fail); ++k) {
    SCOPED_TRACE(k);
    ASSERT_NO_FATAL_FAILURE(start_new_with_a_change());
    fail[k]();
    int code = -1;
    try {
      platform::sys::stop(0);
    } catch (const platform::sys::StopRequested& s) {
      code = s.code;
    }
    platform::fortio::inject_write_failure(0, 0, 0);
    platform::sys::clear_sync_failures();
    const bool failing = k > 0;
    EXPECT_EQ(code, failing ? kExitSaveFailed : 0) << testing::PrintToString(lines);
    EXPECT_FALSE(appCommon().database_open);
    if (failing) {
      EXPECT_TRUE(saw("could not be saved and closed") || saw("may NOT be on the disc"))
          << testing::PrintToString(lines);
    }
    ASSERT_EQ(start("Old"), 0) << testing::PrintToString(lines);
    EXPECT_FALSE(saw("NOT BEEN CLOSED")) << testing::PrintToString(lines);
    EXPECT_EQ(call("KDFILE", "Fil+Exi+Acc"), -1);
  }
  platform::sys::set_stop_handler(before);
}

TEST_F(KdfileTest, ASuperelementNameIsTransferredOnce) {
  write("MODEL", fixture());
  ASSERT_EQ(open("MODEL"), 0);
  ASSERT_EQ(transfer(1), 0);
  EXPECT_EQ(transfer(1), 1);
  EXPECT_TRUE(saw("Superelement TOP exists already in the model database."));
  EXPECT_EQ(open("MODEL"), 1);
  EXPECT_TRUE(saw("Loadset WAVES exists already in the model database."));
}

// The database holds the model of one transfer: a second FILE OPEN (of
// another results file or under another loadset) or FILE TRANSFER (under
// another name) is refused before it changes anything, in the session of
// the transfer and after a reopen, and the reopened model is the first.
TEST_F(KdfileTest, ASecondModelIsRefusedBeforeItChangesAnything) {
  write("MODEL", fixture());
  write("OTHER", fixture());
  ASSERT_EQ(open("MODEL"), 0);
  ASSERT_EQ(transfer(1), 0);
  const auto tables = [] {
    std::vector<std::vector<int32_t>> t;
    for (const char* name : {"RIF", "LST", "RES", "SUP", "FWD"}) t.push_back(rows(1, name));
    return t;
  };
  const auto before = tables();
  const auto mem = rows(2, "MEM");
  struct Case {
    const char* what;
    std::function<int32_t()> command;
  } const cases[] = {
      {"open of another file", [&] { return open("OTHER", "LS2"); }},
      {"open under another loadset", [&] { return open("MODEL", "LS2"); }},
      {"transfer under another name", [&] { return transfer(1, "DECK2"); }},
  };
  for (const char* when : {"in the session", "after a reopen"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " " + when);
      lines.clear();
      EXPECT_EQ(c.command(), 1);
      EXPECT_TRUE(saw("This model database holds the transferred superelement TOP")) << testing::PrintToString(lines);
      EXPECT_EQ(tables(), before);
      EXPECT_EQ(text_setting("SUPERELEMENT"), "TOP");
      EXPECT_EQ(text_setting("LOADSET"), "WAVES");
      EXPECT_EQ(text_setting("FIL RIF NAME"), "MODEL");
      EXPECT_EQ(appCommon().model_directory, 2);
      EXPECT_FALSE(directory_in_file(6));
    }
    EXPECT_EQ(call("KDFILE", "Fil+Exi+Acc"), -1);
    ASSERT_EQ(start("Old"), 0) << testing::PrintToString(lines);
    EXPECT_EQ(slot_dir(2), 2);
    EXPECT_EQ(rows(2, "MEM"), mem);
    EXPECT_FALSE(saw("No model has been transferred")) << testing::PrintToString(lines);
  }
}

// Results files opened and never transferred are dropped by the transfer:
// reopened, the model's load cases read the file they came from, whatever
// the order of the openings.
TEST_F(KdfileTest, TheTransferKeepsOnlyTheResultsFileOfItsLoadset) {
  write("MODEL", fixture());
  write("OTHER", fixture({}, {}));
  ASSERT_EQ(open("MODEL"), 0);
  ASSERT_EQ(open("OTHER", "LS2"), 0);
  ASSERT_EQ(open("MODEL"), 0);  // takes the first row again
  ASSERT_EQ(rows(1, "RIF").size(), 2u);
  ASSERT_EQ(transfer(1), 0) << testing::PrintToString(lines);
  const auto rif = rows(1, "RIF");
  ASSERT_EQ(rif.size(), 1u);
  DirectoryGuard keep;
  int32_t st = 0;
  respdata::RSSDIR(1, st);
  EXPECT_EQ(respdata::get_text(fid("RIF"), rif[0], fid("RIF.LSN"), 16), "WAVES           ");
  EXPECT_EQ(respdata::get_text(fid("RIF"), rif[0], fid("RIF.NAM"), 5), "MODEL");
}

TEST_F(KdfileTest, ExitThenReopenKeepsEverything) {
  write("MODEL", fixture());
  ASSERT_EQ(open("MODEL"), 0);
  ASSERT_EQ(transfer(1), 0);
  const auto mem = rows(2, "MEM");
  const auto res = rows(1, "RES");
  const auto fwd = rows(1, "FWD");
  EXPECT_EQ(call("KDFILE", "Fil+Exi+Acc"), -1);
  EXPECT_FALSE(appCommon().database_open);
  EXPECT_TRUE(saw("Model database " + path("MODEL.mod") + " saved and closed."));
  lines.clear();
  ASSERT_EQ(start("Old"), 0) << testing::PrintToString(lines);
  EXPECT_FALSE(saw("NOT BEEN CLOSED"));
  EXPECT_EQ(slot_dir(1), 1);
  EXPECT_EQ(slot_dir(2), 2);
  EXPECT_EQ(current(), 2);
  EXPECT_EQ(appCommon().model_directory, 2);
  EXPECT_EQ(rows(2, "MEM"), mem);
  EXPECT_EQ(rows(1, "RES"), res);
  EXPECT_EQ(rows(1, "FWD"), fwd);
  EXPECT_EQ(rows(2, "JNT").size(), 12u);
  EXPECT_EQ(text_setting("SUPERELEMENT"), "TOP");
  EXPECT_EQ(text_setting("LOADSET"), "WAVES");
  EXPECT_EQ(text_setting("FATIGUE CHECK"), "STOCHASTIC");
  EXPECT_EQ(appCommon().loadset, "WAVES");
  EXPECT_EQ(appCommon().session_index, 2);
}

// A program whose first start reopens the database: the loadset's results
// file is found again. The database is made by a child process.
class KdfileReopenTest : public ShellTest {};

TEST_F(KdfileReopenTest, AReopenAsTheFirstStartFindsTheLoadsetsResultsFile) {
  GTEST_FLAG_SET(death_test_style, "fast");
  write("MODEL", fixture());
  EXPECT_EXIT(
      {
        if (start("New") != 0 || open("MODEL") != 0 || transfer(1) != 0) std::_Exit(1);
        if (call("KDFILE", "Fil+Exi+Acc") != -1) std::_Exit(2);
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
  ASSERT_TRUE(std::filesystem::exists(path("MODEL.mod")));
  ASSERT_EQ(start("Old"), 0) << testing::PrintToString(lines);
  EXPECT_EQ(appCommon().loadset, "WAVES");
  EXPECT_EQ(text_setting("LOADSET"), "WAVES");
  int32_t st = 0;
  respdata::RSSDIR(1, st);
  const int32_t lst = respdata::find_named(fid("LST"), fid("LST.NAM"), "WAVES", 16);
  ASSERT_NE(lst, 0);
  EXPECT_EQ(respdata::get_int(fid("LST"), lst, fid("LST.USE")), 0);
  EXPECT_FALSE(saw("You cannot use Loadset"));
}

TEST_F(KdfileTest, AnIllegalActionIsReported) {
  EXPECT_EQ(call("KDFILE", "Fil+Odd+Acc"), 1);
  EXPECT_TRUE(saw("Callback to S/R KDFILE is illegal. Action code: Fil+Odd+Acc"));
}

}  // namespace
}  // namespace app
