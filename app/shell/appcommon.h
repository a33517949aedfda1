#pragma once
// The app/ layer, the top of the program: the command surface and the
// composition root, above display/. It may use every other folder of the
// program (the fatigue check of fatigue/, the displays and exports of
// display/, the front ends, the drawing library and the drivers among
// them); no folder but the tests, fuzz targets and benches uses it. Its
// folders stack from the bottom up: app/print (the result prints) on
// fatigue/ and display/; app/setmenu (the Set menu) apart on base/, ui/,
// tabledb/ and drawing/; app/shell on top of all of them.
//
// app/shell is the composition root: the keldar executable, the start-up
// registration of every library and command callback by name, the hooks
// that connect the libraries to one another (run_link, drawing_link), the
// wind-up and session safety, the FILE command, the start-up of model
// databases and the shell's services. It may use every library of the
// program; nothing outside it but the tests, fuzz targets and benches
// includes it.
//
// The application's shared state: the model database the program works on,
// the program's identity, the session, the wave data of the transferred
// superelement, the result directories, the run switches and the state of
// the current run. One block, reached through appCommon(); the shell's
// routines keep it, the commands read it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// I/O units and sizes of the model database and the interface files.
inline constexpr int32_t kDatabaseUnit = 30;
inline constexpr int32_t kMaxDirectories = 50;
inline constexpr int32_t kDirectorySlots = 33;  // directories open at a time
inline constexpr int32_t kDirectoryTables = 96;
inline constexpr int32_t kDirectoryFields = 576;  // the most a directory with dynamic arrays may have

// New directories take the largest address space that record addresses
// allow (2^28 words); a stored directory keeps the size it was made with.
inline constexpr int32_t kDirectorySize = 1 << 28;
inline constexpr const char* kDatabaseExtension = ".mod";
// The one results interface file number (the toolkit is started with one
// MD file) and the interface-file units.
inline constexpr int32_t kResultsFile = 1;
inline constexpr int32_t kInterfaceStoreUnit = 12;
// The result directories that the first transfer creates: FS1, FS2 and
// the per-sea-state tables.
inline constexpr std::array<int32_t, 3> kResultDirectories = {3, 4, 5};
// A further result directory of a result group (1 FS1, 2 FS2, 3 the
// per-sea-state tables), which saved results go to when the group's
// directory is full.
struct FurtherResults {
  int32_t group = 0;
  int32_t directory = 0;
  // Holds rows of deleted runs only: given to no later run; released as
  // the database next opens.
  bool retired = false;
};

// The wave data of the current superelement: frequencies (rad/s),
// directions (radians) and, per (frequency, direction), the RES record of
// its result case (index f * directions + d).
struct WaveData {
  bool forward_speed = false;
  bool shared_frequencies = true;  // every direction has the same frequencies within 1e-5
  std::vector<float> frequencies;
  std::vector<float> directions;
  std::vector<int32_t> result_cases;
};

// One kind of element among the elements of a run.
struct ElementKind {
  int32_t type = 0;
  int32_t row = 0;  // node-order row, 1 to 10
  std::string keyword;
  int32_t count = 0;
};

struct AppCommon {
  // The model database.
  bool database_open = false;
  std::string database_file;
  int32_t session_index = 0;  // ADM.INX of this session
  int32_t model_directory = 0;  // directory of the current superelement, 0 none
  // Program identification (11 characters each, description 72).
  std::string program_name, program_version, program_date, program_description;
  // The interface-file toolkit has been started.
  bool toolkit_started = false;
  // Results interface file opened by FILE OPEN (0 none), its RIF record.
  int32_t open_results_rif = 0;
  std::string results_prefix, results_name, loadset;
  // Transferred wave data and the reference wave direction (FWD record).
  WaveData waves;
  int32_t reference_direction = 0;
  int32_t frequency_count = 0;
  // RES records of the external loads (static cases of attribute 11).
  std::vector<int32_t> external_loads;
  // The current run.
  int32_t run_record = -1;
  // The further result directories open in this session.
  std::vector<FurtherResults> further_results;
  std::string run_name = std::string(8, ' ');
  int32_t direction_index = 0;
  std::string check_kind = "ELEMENT ";
  // Run switches.
  bool save_results = true, dump = false, vtf = false;
  std::string shell_side = "BOTTOM  ";
  // Element kinds of the run (KDCNTE) and the shells-present flag.
  std::vector<ElementKind> element_kinds;
  bool shells_present = false;
  // Long-term limits of the tension and compression factors.
  float fac_lim_ten = 1.0f, fac_lim_com = 0.6f;
  // Progress mode "ANA" or "POS".
  std::string progress_mode = "ANA";
  // The wind-up flag of FILE EXIT: set once the database is closed.
  bool exited = false;
};

AppCommon& appCommon();

}  // namespace app
