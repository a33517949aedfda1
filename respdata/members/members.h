#pragma once
// Member selections: walks over the members named by a selection text, the
// copy of the current selection into a member set, selection by section,
// joint line, displayed window and pick; walks over joints; and the text
// utilities of the member commands.
//
// A selection text is 8 characters, right-justified: blank or " CURRENT"
// the current selection, "     ALL" all members, else a member name, else
// a member set. Members with a negative MEM.KEY are left out of the walk
// over all members and of the selectors.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace respdata {

// The current selection and walk, shared with the SELECT commands.
struct SelectionState {
  int32_t current_set = 0;  // > 0 a member set, 0 none, < 0 no selection defined
  int32_t position = -1;    // MEM record of the walk, -1 at start or end
  bool walking = false;     // a set or all members are being walked
  int32_t open_set = 0;     // the set the walk opened, closed by its end
};
SelectionState& selectionState();

// A walk: FSMINI, FSMNXT until -1, FSMEND. FSMINI ends a walk still open
// before it starts; FSMEND closes the set the walk opened and keeps the
// current selection (and a single member not yet delivered), so that it
// may be called again and the selection copied or walked afterwards.
void FSMINI(std::string_view text, int32_t& iarec);
void FSMNXT(int32_t& iarec);
void FSMEND();
// Makes member set SETNAME hold exactly the members that TEXT selects, as a
// walk delivers them (blank: the current selection; with no set current the
// " DEFAULT" set when it holds members, else every member). Nothing changes
// when SETNAME is that selection's own set or when the text selects nothing
// (status -1 after the message).
void FSMADD(std::string_view text, std::string_view setname, int32_t& status);
// Names member set SET (8 characters, as given): the name DMFIND finds it by.
void name_member_set(int32_t set, std::string_view name);

// The member-name sort key: MEM.NAM upper-cased, four characters per word.
void FSMKEY(int32_t idir, int32_t type, int32_t iarec, int32_t idfld, std::array<int32_t, 2>& key);

// Walk over all joints (JNT) in list order.
void FSJINI(int32_t& iarec);
void FSJNXT(int32_t& iarec);
void FSJEND();

// What the selectors need of the graphics display, the drawing library and
// the member display; installed by the application (a recording fake in
// tests). Without a service no display is established.
struct DisplayService {
  std::function<bool()> established;
  // A picked point in normalised device coordinates; false when the pick fails.
  std::function<bool(float& x, float& y)> pick;
  std::function<void(float x, float y, float z, float& wx, float& wy, float& wz)> ndc_to_window;
  std::function<void(std::array<float, 16>& t)> model_transform;  // column major
  std::function<void(std::string_view action, int32_t iarec)> show_member;
};
void set_display_service(DisplayService service);

// Selectors: ACTION "Include" or "Only" adds, "Exclude" removes each member
// found in SET (directory IDIR, sub-directory ISUB).
void FSMSEC(std::string_view action, int32_t set, int32_t idir, int32_t isub, int32_t& status);
void FSMJTL(std::string_view action, int32_t set, int32_t idir, int32_t isub, int32_t& status);
void FSMWIN(std::string_view action, int32_t set, int32_t idir, int32_t isub, int32_t& status);
void FSMPCK(std::string_view action, int32_t set, int32_t idir, int32_t isub, int32_t& status);

// Section lookup: status 0 found here, 1 found in directory 1, -2 not found,
// -1 found but marked deleted.
void FGCADR(std::string_view name, int32_t& idir, int32_t& iarec, int32_t& status);

// Text utilities.
void FGDTXT(std::string_view key, std::string& text, int32_t& status);
void FCLADJ(std::string& text);
void FCITXT(int32_t ivalue, std::string& text, int32_t width);
void FCJNAM(std::string_view words, float value, std::string& text);

}  // namespace respdata
