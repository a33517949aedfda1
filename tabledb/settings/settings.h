#pragma once
// The settings dictionary: named integer, real, double and text settings
// (16-character keys, an initial and a current value, a reset flag) and
// integer, real, double and text arrays (24-character keys) in eight tables
// of the dictionary directory; the administration table of sessions; the
// switch into the dictionary directory; the library's default settings.
//
// Keys are stored upper case; a key given in lower case, or longer than its
// width (cut), names the same setting. Every operation switches into the
// dictionary directory and back, so callers may work in any directory.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace tabledb {

// Statuses of this library beside those of the table database.
inline constexpr int32_t kErrNoDictionary = -112;   // no dictionary directory installed
inline constexpr int32_t kErrArrayNotStored = -113;  // the array layer refused the values

inline constexpr int32_t kValueKeyWidth = 16, kArrayKeyWidth = 24, kTextValueWidth = 80;

// --- Tables ------------------------------------------------------------------
// Defines the eight dictionary tables in the current directory.
void DADCTB(int32_t& status);

// --- Value settings ------------------------------------------------------------
// Gets return true with the current value; false, with the message of the
// missing key and `value` untouched, when there is no such setting (or no
// dictionary directory). A text is cut or blank-padded to value.size().
bool DAGEIC(std::string_view key, int32_t& value);
bool DAGERC(std::string_view key, float& value);
bool DAGEDC(std::string_view key, double& value);
bool DAGETC(std::string_view key, std::string& value);
// Changes return true when the setting existed and was changed.
bool DACHIC(std::string_view key, int32_t value);
bool DACHRC(std::string_view key, float value);
bool DACHDC(std::string_view key, double value);
bool DACHTC(std::string_view key, std::string_view value);
// The single settings changed since the last mark keep their earlier
// values: settings_restore_to_mark puts them back (a command that did not
// complete leaves the settings as it found them), settings_mark lets the
// changes stand and starts a new record.
void settings_mark();
void settings_restore_to_mark();
// Creates the setting when its key is new (mode "RESET" sets the reset
// flag); an existing setting is left as it is.
void DAINIC(std::string_view key, int32_t value, std::string_view mode, int32_t& status);
void DAINRC(std::string_view key, float value, std::string_view mode, int32_t& status);
void DAINDC(std::string_view key, double value, std::string_view mode, int32_t& status);
void DAINTC(std::string_view key, std::string_view value, std::string_view mode, int32_t& status);

// --- Array settings ------------------------------------------------------------
// Fetches elements first.. (first below 1 counts as 1) into values: count
// in gives how many (0 or less: all), out how many were fetched. Status -1
// for an absent key, the number of elements that did not fit the capacity.
void DAGEIA(std::string_view key, int32_t capacity, int32_t first, int32_t& count, std::span<int32_t> values,
            int32_t& status);
void DAGERA(std::string_view key, int32_t capacity, int32_t first, int32_t& count, std::span<float> values,
            int32_t& status);
// Text elements have the caller's element length `elen`.
void DAGETA(std::string_view key, int32_t capacity, int32_t first, int32_t& count, std::span<std::string> values,
            int32_t elen, int32_t& status);
// Stores count values from element first on (first below 1 or beyond the
// end: appended), creating the array when the key is new.
void DACHIA(std::string_view key, int32_t count, std::span<const int32_t> values, int32_t first, int32_t& status);
void DACHRA(std::string_view key, int32_t count, std::span<const float> values, int32_t first, int32_t& status);
void DACHTA(std::string_view key, int32_t count, std::span<const std::string> values, int32_t elen, int32_t first,
            int32_t& status);
// Deletes the arrays whose key is the name or matches the pattern ("*" any
// run of characters, "&" one character).
void DADEIA(std::string_view pattern);
void DADERA(std::string_view pattern);
void DADETA(std::string_view pattern);

// True when a setting of the type ("IC", "RC", "DC", "TC", "IA", "RA", "DA",
// "TA", exactly) exists under the key.
bool DAEXIS(std::string_view type, std::string_view key);
// Deletes the matching records of one dictionary table, in the current directory.
void DADEKY(std::string_view pattern, int32_t idtab, int32_t idfld);
// Changes whenever a setting may have changed (a value or array changed,
// installed, deleted or restored, the dictionary made or installed), for
// one who keeps what a lookup found.
uint64_t settings_generation();

// --- Administration table and directory switch ---------------------------------------
void DADADM(int32_t& status);
// Actions "INIT", "CHANGE", "ENTER", "LAST", "EXIT". INIT, CHANGE and ENTER
// record a new session with the running program's name, version and data
// structure version as passed; ENTER then hands back those of the previous
// session (and its title, which the new session keeps). LAST reads the last
// session. Statuses: -1 no table, -2 INIT on sessions, -3 no session, -4
// another action. Works in the current directory.
void DACADM(std::string_view action, std::string& apn, std::string& apv, int32_t& dbv, std::string& ttl,
            int32_t& status);
// Closes the current session ("EXIT") in the dictionary directory; the
// application calls it when it closes the model database in order.
void close_session(int32_t& status);
// "INSTALL" (number: the dictionary directory), "DA" (into the dictionary
// directory; status -1 when none is installed), "RESET" (back). Switches
// nest: each RESET returns to the directory its DA left.
void DASDIR(std::string_view action, int32_t& number_or_status);

// --- Default settings ------------------------------------------------------------
// The drawing library's device lists, as the defaults need them: modes
// "DISPLAY-DEFAULT", "HARDCOPY-DEFAULT" (codes[0] in: the code to make the
// default when above 0; out: the default's code, names[0] its name; status 0
// or -2) and "DEVICE-NAME" (codes[0] in; status 1 screen, 2 hardcopy, -3
// unknown). Without a service no device is usable.
using DeviceService = std::function<void(std::string_view mode, std::span<std::string> names,
                                         std::span<int32_t> codes, int32_t capacity, int32_t& count,
                                         int32_t& status)>;
void set_device_service(DeviceService service);
bool device_service_installed();
// The device lists through the installed service, in the drawing library's
// modes: "DISPLAY-LIST" and "HARDCOPY-LIST" (at most CAPACITY names and
// codes, COUNT how many; status the position of the default in the list,
// -1 when the list was longer), "DISPLAY-DEFAULT" and "HARDCOPY-DEFAULT"
// (codes[0] in: made the default when above 0; out: the default's name and
// code; status 0, or -2 with "UNKNOWN"), "DEVICE-NAME" (status 1 screen, 2
// hardcopy, -3 with "UNKNOWN"); another mode -99. Without a service the
// lists are empty and every code is unknown. Names are 20 characters.
void GRDVCE(std::string_view mode, std::span<std::string> names, std::span<int32_t> codes, int32_t capacity,
            int32_t& count, int32_t& status);

// Installs the library's own settings of a new model database.
void DAINCD(std::string_view prefix, std::string_view name, std::string_view program, std::string_view version,
            std::string_view date, int32_t unit, int32_t& status);

// Registration record of the settings library (VERSION_6).
void VERSION_6(std::string& name, std::string& descr, std::string& version, std::string& update,
               std::string& spare, std::string& date);

}  // namespace tabledb
