/*
 * Builds a dialog template by value, so a caller can alter its copy without touching the next one.
 * The ids in the enum tie each template item to the code that looks controls up.
 */
#pragma once
// The fixture dialog of the window system's tests and of the fixture
// program: one control of every kind, in dialog units.

#include "platform/win/win.h"

namespace platform::win::fixture {

// Ids start at 100, clear of IDOK (1) and IDCANCEL (2), which share the same dialog.
enum : int {
  kNameLabel = 100, kName = 101, kNotesLabel = 102, kNotes = 103, kItemsLabel = 104, kItems = 105,
  kKind = 106, kVerbose = 107, kOne = 108, kTwo = 109, kSwatch = 110
};

inline DLGTEMPLATE Dialog() {
  DLGTEMPLATE t;
  // DS_SETFONT makes fontFace and pointSize count; since they also set the dialog units, changing
  // either rescales the whole layout.
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
  t.x = 10;
  t.y = 10;
  // Cancel ends at 145 + 50 = 195 across and 130 + 14 = 144 down, just inside 200 by 150.
  t.cx = 200;
  t.cy = 150;
  t.caption = "Fixture";
  t.fontFace = "MS Sans Serif";
  t.pointSize = 8;
  // Order matters: Tab follows it, and a group runs until the next WS_GROUP. kTwo lacks that flag,
  // so it joins kOne and checking one clears the other.
  t.items = {
      {"static", "&Name:", kNameLabel, 7, 8, 40, 9, WS_VISIBLE | WS_GROUP, 0},
      {"edit", "", kName, 50, 6, 80, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, 0},
      {"static", "Notes:", kNotesLabel, 7, 24, 40, 9, WS_VISIBLE | WS_GROUP, 0},
      {"edit", "", kNotes, 50, 22, 80, 30,
       WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_GROUP | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, 0},
      {"static", "Items:", kItemsLabel, 7, 58, 40, 9, WS_VISIBLE | WS_GROUP, 0},
      {"listbox", "", kItems, 50, 56, 60, 44,
       WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_GROUP | LBS_NOTIFY | LBS_EXTENDEDSEL, 0},
      {"combobox", "", kKind, 120, 56, 72, 60, WS_VISIBLE | WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST, 0},
      {"button", "&Verbose", kVerbose, 120, 74, 70, 10, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 0},
      {"button", "One", kOne, 120, 86, 70, 10, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
      {"button", "Two", kTwo, 120, 97, 70, 10, WS_VISIBLE | BS_AUTORADIOBUTTON, 0},
      {"button", "", kSwatch, 7, 104, 24, 20, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_OWNERDRAW, 0},
      {"button", "OK", IDOK, 90, 130, 50, 14, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0},
      {"button", "Cancel", IDCANCEL, 145, 130, 50, 14, WS_VISIBLE | WS_TABSTOP, 0},
  };
  return t;
}

}  // namespace platform::win::fixture
