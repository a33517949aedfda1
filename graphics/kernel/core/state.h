#pragma once
// The kernel's common blocks: the state that the kernel's modules share, one
// struct per block, each reached through its accessor (inline, since the
// drawing path reads them for every point). Only the kernel's own
// modules include this header; callers and drivers use the public routines
// and the protocol header.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace gkernel::detail {

// Kernel error record: error number, routine number, argument number,
// severity, call number, value, kernel version.
struct ErrorRecord {
  int32_t error = 0;
  int32_t routine = 0;
  int32_t argument = 0;
  int32_t severity = 0;
  int32_t call = 0;
  int32_t value = 0;
  int32_t version = 9408;
};
inline ErrorRecord theErrorRecord;
inline ErrorRecord& errorRecord() { return theErrorRecord; }

// The ten module start flags: [0] the kernel's, [1] the 3-D package's, [2]
// the diagram package's, [3] graphic input's, the rest spare.
struct ModuleFlags {
  std::array<int32_t, 10> flag{};
};
inline ModuleFlags theModuleFlags;
inline ModuleFlags& moduleFlags() { return theModuleFlags; }

// Entry and picture state.
struct KernelState {
  int32_t calls = 0;            // call counter
  int32_t picture = 0;          // open picture segment, 0 none
  int32_t no_picture_flag = -1; // -1 idle, 0 picture open, 1 warning given
  bool fatal_end = false;       // a fatal end is under way
};
inline KernelState theKernelState;
inline KernelState& kernelState() { return theKernelState; }

// Devices: the four slots, the current device and one record per slot.
struct DeviceRecord {
  int32_t device_class = 0;
  int32_t features = 0;
  int32_t capability = 0;
  int32_t max_pattern = 127;
  int32_t max_hatch = 127;
  int32_t device_window = 1;
  std::array<int32_t, 8> intensity{100, 0, 60, 30, 20, 50, 10, 40};
  int32_t fill_marks = 0;
};
struct DeviceState {
  std::array<int32_t, 4> slot_index{};  // table index open in each slot, 0 free
  std::array<DeviceRecord, 4> record{};
  int32_t current_slot = 0;             // 0 none, 1 to 4
  int32_t current_index = 0;            // dispatcher's table index
  int32_t current_code = -1;            // -1 none
  int32_t last_open_status = 0;         // outcome of the last NITDEV
};
inline DeviceState theDeviceState;
inline DeviceState& deviceState() { return theDeviceState; }
// The record of the current device (slot 1's when none is current).
DeviceRecord& currentDevice();

// Installation parameters of the next open.
struct InstallParams {
  std::array<int32_t, 20> table1{};
  std::array<int32_t, 20> table2{};
  std::array<std::string, 10> names{};
  std::array<int32_t, 10> lengths{};
};
inline InstallParams theInstallParams;
inline InstallParams& installParams() { return theInstallParams; }

// Modelling transformation, stack, window, viewport.
struct ViewState {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // modelling matrix, by columns
  bool changed = false;               // false while m is the identity
  int32_t mode = 0;                   // combination mode
  std::array<float, 16> t{};          // working transformation
  std::array<std::array<float, 16>, 10> stack{};
  std::array<bool, 10> stack_changed{};
  int32_t mode_bits = 0;
  int32_t depth = 0;
  std::array<float, 16> inverse{};    // kept inverse of m
  bool inverse_kept = false;
  int32_t window_dim = 0;
  std::array<float, 6> bounds{0, 1, 0, 1, 0, 1};  // xmin xmax ymin ymax zmin zmax
  std::array<float, 3> extent{1, 1, 1};
  std::array<float, 3> centre{0.5f, 0.5f, 0.5f};
  int32_t viewport_dim = 0;
  std::array<float, 3> vp_extent{1, 1, 1};
  std::array<float, 3> vp_centre{0.5f, 0.5f, 0.5f};
  float tolerance = 1e-6f;
  bool clip = false;
};
inline ViewState theViewState;
inline ViewState& viewState() { return theViewState; }

// Lines and polygons.
struct LineState {
  std::array<float, 3> user{};        // current user position
  std::array<float, 4> point{};       // current point (homogeneous)
  std::array<float, 4> previous{};    // previous position (homogeneous)
  bool needs_move = true;
  int32_t draw_mode = 0;
  int32_t line_code_sent = 1;
  int32_t fill_index = 1;
};
inline LineState theLineState;
inline LineState& lineState() { return theLineState; }

// Attributes: colour, line width, markers, characters.
struct AttributeState {
  int32_t colour = 1;
  int32_t line_width = 10;
  int32_t char_line_width = 10;
  float marker_size = 0.0f;
  bool marker_changed = false;
  float char_width = 0.0125f;
  float char_height = 0.025f;
  float char_prop_w = 0.7f;
  float char_prop_h = 0.5f;
  float char_sin = 0.0f;
  float char_cos = 1.0f;
  float char_slant = 0.0f;
  float char_angle = 0.0f;
  bool explicit_size = false;
  int32_t software_chars = 1;
  float just_h = 0.0f;
  float just_v = 0.0f;
  // Changed flags of the text settings: 1 to be sent, 0 sent and recorded,
  // 2 sent to the device but not recorded.
  int32_t just_flag = 0;
  int32_t escape = 42;
  int32_t font = 0;
  int32_t font_low = 0;
  int32_t font_flag = 0;
  int32_t settings_flag = 1;  // proportions to be sent with the next device text
  int32_t national = 2;       // national variant of the 21-unit fonts
  int32_t precision = 2;
};
inline AttributeState theAttributeState;
inline AttributeState& attributeState() { return theAttributeState; }

// Picture segments, retention, named groups and caller buffers.
struct SegmentState {
  int32_t area = 0;          // the open segment's area, 0 not recorded
  std::array<int32_t, 6> area_params{};
  int32_t retain = 0;
  int32_t name_depth = 0;
  int32_t buffer_head = 0;   // handle of the newest buffer, 0 none
  int32_t current_buffer = 0;
  int32_t buffer_kind = 0;
};
inline SegmentState theSegmentState;
inline SegmentState& segmentState() { return theSegmentState; }

// The segment store's own words, the delivery switches and the picture-code
// recorder and replay (graphics/kernel/store).
struct StoreState {
  int32_t store_mode = 0;        // 0 until the first buffer is lent
  int32_t open_buffer = 0;       // buffer of the open area
  int32_t found_buffer = 0;      // buffer of the last look-up that found
  int32_t found_area = 0;
  // Delivery switches (0 or -1) and the slot they were set for.
  int32_t send = -1;
  int32_t record_only = 0;
  int32_t record_and_send = 0;
  int32_t switch_slot = 0;
  // Recorder.
  int32_t mode = 0;
  int32_t buffer = 0;
  int32_t area = 0;
  int32_t last_word = 0;
  int32_t position = 0;
  bool new_word = true;          // the next item starts a new buffer word
  std::array<int32_t, 50> staged{};
  int32_t staged_count = -1;     // -1 empty
  int32_t staged_first = 0;
  int32_t open_segment = 0;
  int32_t replay_at_end = 0;
  float sx = 0, ox = 0, sy = 0, oy = 0;
  int32_t addressed_buffer = 0;
  int32_t addressed_area = 0;
  int32_t words_used = 0;
  // The kernel's base word array (word indices count from its first word)
  // and the address of each lent buffer by handle.
  std::array<int32_t, 1> base_words{};
  std::vector<std::pair<int32_t, int64_t>> buffer_addresses;
};
inline StoreState theStoreState;
inline StoreState& storeState() { return theStoreState; }

// Graphic input.
struct InputState {
  float locator_x = 0.0f;
  float locator_y = 0.0f;
};
inline InputState theInputState;
inline InputState& inputState() { return theInputState; }

// Resets every block to its starting values (the kernel's initialisation).
void reset_all_state();

}  // namespace gkernel::detail
