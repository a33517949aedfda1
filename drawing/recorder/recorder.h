#pragma once
// The recording device: the dummy device (code 1) writes, when a record
// file is named, one text line per picture-code block it receives and one
// per drawing and display begun and ended; otherwise it draws nothing.
//
// Block lines: "<group>.<kind> <parameter> <operands>", the parameter being
// the operation word's bits 8 and up (for groups 3, 9, 10 and 14, whose kind
// field carries a name or segment, "<group>.0 <identifier>"); operands of
// groups 4 and 5 are reals written with 5 significant digits, the
// characters of a text (group 7, parameter the number of characters) are
// written between double quotes, other
// operands as integers. Other lines: "BEGIN DRAWING <device>",
// "END DRAWING", "BEGIN DISPLAY <type> <name>", "END DISPLAY".

#include <string>
#include <string_view>

namespace gdrawing {

// Names the record file (written anew); an empty name stops recording.
// At the library's start the environment variable KELDAR_GRAPHICS_RECORD
// names it when set.
void set_record_file(const std::string& path);
// Puts the recording entry into the kernel's device table.
void install_recorder();
// The code under which the kernel knows a device of the library: the
// recording device is always opened in the kernel under a stand-in code
// (the kernel's dummy device takes no picture code), so that naming or
// stopping the record file never changes the device the kernel holds.
int32_t kernel_device(int32_t code);
// Writes LINE to the record file when one is named and the current device
// is the recording device.
void record_note(std::string_view line);

}  // namespace gdrawing
