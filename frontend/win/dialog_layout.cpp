// The automatic layout of a dialog whose items carry no PosLab/PosInp:
// while the dialog's items are created, the controls that each item makes
// are noted; then every such item is moved, one below the other: a field's
// label at the left and its input in one column for all fields of a group,
// a radio box's buttons indented under its label and the items of its
// buttons indented below them (the buttons' items share one place, since
// only the chosen button's are shown), the dialog's buttons at the bottom.
// Items placed by the description keep their places and push the flow down.
// A dialog that would grow taller than the screen goes on in a further
// column at the right. The dialog is then sized to its content when it is
// shown.

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "frontend/win/winfront.h"
#include "frontend/win/wiwidgets.h"

namespace frontend {

using namespace platform::win;
using T = ui::LuItemType;

namespace {

constexpr int kGap = 6;  // pixels between two items, one below the other

struct Made {
  std::vector<HWND> windows;  // every control made while the item was created
  bool placed = false;        // the description gave the item a place
};

std::vector<HWND> children_of(HWND dialog) {
  std::vector<HWND> out;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
  return out;
}

RECT client_rect_of(HWND dialog, HWND control) { return WiClientRectOf(dialog, control); }

// A place in layout units that gives exactly `pixel` (WiPixel truncates).
float unit_of(int pixel, int unit) { return (static_cast<float>(pixel) + 0.5f) / static_cast<float>(unit); }

class Layout {
 public:
  Layout(LuMenuItem* dialog, std::map<const LuMenuItem*, Made> made)
      : dialog_(dialog), window_(static_cast<HWND>(dialog->window)), made_(std::move(made)) {
    note_owners(dialog);
  }

  void run() {
    const WiMainState& s = wiMainState();
    const int left = WiPixel(1.0, s.W), top = WiPixel(1.0, s.H);
    std::vector<LuMenuItem*> buttons;
    int bottom = flow(dialog_, left, top, &buttons);
    for (LuMenuItem* b : buttons) {
      const std::vector<HWND>& all = made_[b].windows;
      // A dialog of buttons alone keeps the row where the buttons put it.
      if (all.empty() || bottom <= top) continue;
      bottom = place_block(all, left, bottom + kGap);
    }
  }

 private:
  struct Owner {
    LuMenuItem* item = nullptr;
    bool label = false;  // the item's label control, placed by PosLab
  };
  LuMenuItem* dialog_;
  HWND window_;
  std::map<const LuMenuItem*, Made> made_;
  std::map<HWND, Owner> owners_;
  std::set<HWND> placed_;  // the controls laid out so far
  int item_top_ = 0;        // the top of the dialog's item being laid out
  bool nested_columns_ = false;  // groups inside that item break into columns

  void note_owners(LuMenuItem* item) {
    for (LuMenuItem* c = item->first_child; c; c = c->next) {
      if (c->type == T::DialogBox) continue;
      if (c->window) owners_[static_cast<HWND>(c->window)] = {c, c->type == T::Label};
      if (c->label_window) owners_[static_cast<HWND>(c->label_window)] = {c, true};
      note_owners(c);
    }
  }

  RECT rect(HWND w) const { return client_rect_of(window_, w); }

  // Where a new column starts for a block `height` tall: at the right of
  // the laid-out controls that reach below its top, from the highest top
  // (the group's top `y`, or just below a placed control) that leaves the
  // least width used and keeps the block within `limit`. Inside a group
  // the column starts at the group's top, at the right of all.
  POINT column_spot(const std::set<HWND>& moving, int y, int height, int limit, bool any_top) const {
    const WiMainState& s = wiMainState();
    std::vector<int> tops{y};
    if (any_top)
      for (HWND w : placed_)
        if (!moving.count(w)) tops.push_back(static_cast<int>(rect(w).bottom) + kGap);
    POINT best{0, y};
    bool found = false;
    for (int t : tops) {
      if (t < y || t + height > limit) continue;
      int right = 0;
      for (HWND w : placed_) {
        if (moving.count(w)) continue;
        const RECT r = rect(w);
        if (r.bottom > t) right = std::max<int>(right, r.right);
      }
      const int x = right + 2 * s.W;
      if (!found || x < best.x || (x == best.x && t < best.y)) best = POINT{x, t}, found = true;
    }
    return best;
  }

  RECT bounds(const std::vector<HWND>& windows) const {
    RECT b{0, 0, 0, 0};
    bool any = false;
    for (HWND w : windows) {
      const RECT r = rect(w);
      if (!any) {
        b = r;
        any = true;
        continue;
      }
      b.left = std::min(b.left, r.left);
      b.top = std::min(b.top, r.top);
      b.right = std::max(b.right, r.right);
      b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
  }

  // Moves a control; the place of the item it belongs to follows, so that a
  // later refresh puts it where the layout did.
  void move(HWND w, int dx, int dy) {
    if (!w || (dx == 0 && dy == 0)) return;
    const RECT r = rect(w);
    MoveWindow(w, r.left + dx, r.top + dy, r.right - r.left, r.bottom - r.top, FALSE);
    auto o = owners_.find(w);
    if (o == owners_.end()) return;
    LuMenuItem* i = o->second.item;
    const WiMainState& s = wiMainState();
    ui::LuPair& p = o->second.label ? i->pos_lab : i->pos_inp;
    if (o->second.label ? !i->has_pos_lab : !i->has_pos_inp) return;
    p = {unit_of(WiPixel(p.x, s.W) + dx, s.W), unit_of(WiPixel(p.y, s.H) + dy, s.H)};
  }

  // The controls the item made itself, without those of its children that
  // were created as items of their own (its push buttons are its own).
  std::vector<HWND> own_windows(const LuMenuItem* item) {
    std::set<HWND> theirs;
    for (const LuMenuItem* c = item->first_child; c; c = c->next) {
      if (c->type == T::PushButton) continue;
      auto f = made_.find(c);
      if (f != made_.end()) theirs.insert(f->second.windows.begin(), f->second.windows.end());
    }
    std::vector<HWND> own;
    for (HWND w : made_[item].windows)
      if (!theirs.count(w)) own.push_back(w);
    return own;
  }

  bool has_made_children(const LuMenuItem* item) {
    for (const LuMenuItem* c = item->first_child; c; c = c->next) {
      if (c->type == T::PushButton) continue;
      auto f = made_.find(c);
      if (f != made_.end() && !f->second.windows.empty() && c->type != T::DialogBox) return true;
    }
    return false;
  }

  // Puts the controls at (x, top), their arrangement kept except that rows
  // (controls that start within a few pixels of each other) that reach into
  // the next row push it down, and controls of a row that reach into the
  // next one push it right. Returns the bottom.
  int place_block(std::vector<HWND> windows, int x, int top) {
    if (windows.empty()) return top;
    const RECT b = bounds(windows);
    for (HWND w : windows) move(w, x - b.left, top - b.top);
    placed_.insert(windows.begin(), windows.end());
    std::stable_sort(windows.begin(), windows.end(), [&](HWND a, HWND c) { return rect(a).top < rect(c).top; });
    int bottom = top, row_top = -1000000, shift = 0;
    std::vector<HWND> row;
    auto close_row = [&] {
      std::stable_sort(row.begin(), row.end(), [&](HWND a, HWND c) { return rect(a).left < rect(c).left; });
      int right = -1000000;
      for (HWND w : row) {
        const RECT r = rect(w);
        if (r.left < right) move(w, right - r.left, 0);
        right = std::max<int>(right, rect(w).right);
      }
      for (HWND w : row) bottom = std::max<int>(bottom, rect(w).bottom);
      row.clear();
    };
    for (HWND w : windows) {
      const RECT r = rect(w);
      if (r.top + shift > row_top + 3) {
        close_row();
        row_top = r.top + shift;
        if (row_top < bottom && bottom > top) {
          shift += bottom - row_top;
          row_top = bottom;
        }
      }
      move(w, 0, shift);
      row.push_back(w);
    }
    close_row();
    return bottom;
  }

  static bool two_part(const LuMenuItem* item) {
    switch (item->type) {
      case T::InputField:
      case T::OptionMenu: return item->label_window && item->window;
      default: return false;
    }
  }

  // Lays the children of `container` out from (x, y); returns the bottom of
  // what it placed. The dialog's button rows are handed back in `buttons`.
  // `buttons_placed`: the container's push buttons came with its own
  // controls (an item laid out as a block); a choice's branch lays its push
  // buttons out as its other items.
  int flow(LuMenuItem* container, int x, int y, std::vector<LuMenuItem*>* buttons, bool buttons_placed = false) {
    const WiMainState& s = wiMainState();
    // One input column for the fields of this group.
    int label_width = 0;
    for (LuMenuItem* c = container->first_child; c; c = c->next)
      if (two_part(c) && made_.count(c) && !made_[c].placed) {
        const RECT r = rect(static_cast<HWND>(c->label_window));
        label_width = std::max<int>(label_width, r.right - r.left);
      }
    const int input_x = x + label_width + s.W;
    int bottom = y;
    bool first = true;
    // An item that would pass the height a dialog may take on the screen
    // goes on in a new column: at the dialog's level beside what is placed,
    // from as high as it fits; inside an item (a choice's branch, a group)
    // at the right of everything placed, from the top of the group. Items
    // inside are laid out first, so a tall branch breaks where it passes.
    const int limit = GetSystemMetrics(SM_CYSCREEN) - 2 * GetSystemMetrics(SM_CYCAPTION) - 4 * s.H;
    int shift_x = 0, tallest = y;
    bool column_empty = true;
    auto relocate = [&](LuMenuItem* c) {
      std::vector<HWND>& all = made_[c].windows;
      for (HWND w : all) move(w, shift_x, 0);
      const RECT b = bounds(all);
      const bool top_level = container == dialog_;
      if (!top_level && !nested_columns_) return;
      const int floor = top_level ? y : item_top_;
      if ((column_empty && top_level) || b.bottom <= limit || b.bottom - b.top > limit - floor) {
        column_empty = false;
        return;
      }
      const std::set<HWND> mine(all.begin(), all.end());
      const POINT at = column_spot(mine, floor, b.bottom - b.top, limit, !top_level);
      tallest = std::max(tallest, b.top - kGap);
      const int dx = at.x - b.left, dy = at.y - b.top;
      for (HWND w : all) move(w, dx, dy);
      shift_x += dx;
      bottom = at.y + (b.bottom - b.top);
    };
    for (LuMenuItem* c = container->first_child; c; c = c->next) {
      auto found = made_.find(c);
      if (found == made_.end() || found->second.windows.empty() || c->type == T::DialogBox) continue;
      // A push button inside an item belongs to that item's own controls.
      if (c->type == T::PushButton && buttons_placed) continue;
      if (found->second.placed) {
        bottom = std::max<int>(bottom, bounds(found->second.windows).bottom);
        first = false;
        continue;
      }
      if (c->type == T::FinalButtons && buttons) {
        buttons->push_back(c);
        continue;
      }
      const int top = first ? y : bottom + kGap;
      first = false;
      auto lay = [&](int at_x, int at_top) {
        if (c->type == T::RadioBox) return radio_box(c, at_x, at_top);
        if (two_part(c)) {
          const int below = field(c, at_x, input_x + (at_x - x), at_top);
          return c->type == T::OptionMenu ? button_items(c, at_x + 2 * s.W, below) : below;
        }
        std::vector<HWND> own = own_windows(c);
        int end = at_top;
        // A label above the rest of the item.
        if (c->label_window) {
          const HWND label = static_cast<HWND>(c->label_window);
          own.erase(std::remove(own.begin(), own.end(), label), own.end());
          const int below = place_block({label}, at_x, at_top);
          end = own.empty() ? below : place_block(own, at_x, below);
        } else {
          end = place_block(own, at_x, at_top);
        }
        return has_made_children(c) ? flow(c, at_x, end + kGap, nullptr, true) : end;
      };
      bottom = lay(x, top);
      // An item of the dialog taller than a column is laid out again with
      // its own groups going on in further columns: where it stands (and
      // then moved beside what is placed when it passes the screen's end),
      // or from the top of a column of its own at the right of what is
      // placed, whichever leaves the dialog narrower.
      if (container == dialog_ && !nested_columns_) {
        const std::vector<HWND>& mine = made_[c].windows;
        const RECT b = bounds(mine);
        if (b.bottom - b.top > limit - y) {
          const int shift_before = shift_x, tallest_before = tallest;
          const bool empty_before = column_empty;
          auto in_columns = [&](int at_x, int at_top) {
            item_top_ = at_top;
            nested_columns_ = true;
            bottom = lay(at_x, at_top);
            nested_columns_ = false;
          };
          auto where_it_stands = [&] {
            shift_x = shift_before, tallest = tallest_before, column_empty = empty_before;
            lay(x, top);
            in_columns(x, top);
            relocate(c);
          };
          where_it_stands();
          if (empty_before) continue;
          const int right_there = static_cast<int>(bounds(mine).right);
          shift_x = shift_before, tallest = std::max(tallest_before, top - kGap), column_empty = false;
          int right = 0;
          for (HWND w : placed_)
            if (std::find(mine.begin(), mine.end(), w) == mine.end()) right = std::max<int>(right, rect(w).right);
          const int at_x = right + 2 * s.W;
          lay(at_x, y);
          in_columns(at_x, y);
          shift_x = at_x - x;
          if (bounds(mine).right >= right_there) where_it_stands();
          continue;
        }
      }
      relocate(c);
    }
    return std::max(bottom, tallest);
  }

  // The label at the left, the input (and what came with it) in the column.
  int field(LuMenuItem* item, int x, int input_x, int top) {
    const HWND label = static_cast<HWND>(item->label_window);
    std::vector<HWND> rest;
    for (HWND w : own_windows(item))
      if (w != label) rest.push_back(w);
    const int label_bottom = place_block({label}, x, top);
    const int rest_bottom = place_block(rest, input_x, top);
    return std::max(label_bottom, rest_bottom);
  }

  // The label, the buttons indented under it one a row, then the items of
  // the buttons.
  int radio_box(LuMenuItem* box, int x, int top) {
    const WiMainState& s = wiMainState();
    int y = box->label_window ? place_block({static_cast<HWND>(box->label_window)}, x, top) : top;
    const int bx = x + 2 * s.W;
    for (LuMenuItem* b = box->first_child; b; b = b->next)
      if (b->type == T::RadioButton && b->window) y = place_block({static_cast<HWND>(b->window)}, bx, y);
    return button_items(box, bx, y);
  }

  // The items of each choice of a radio box or option menu, all from one
  // place: only the chosen one's are shown.
  // Each choice is laid out as if the others were not there (they are
  // never shown together), so that one's columns do not push another's.
  int button_items(LuMenuItem* box, int x, int top) {
    int bottom = top;
    const std::set<HWND> before = placed_;
    std::set<HWND> all = before;
    for (LuMenuItem* b = box->first_child; b; b = b->next)
      if (has_made_children(b)) {
        placed_ = before;
        bottom = std::max(bottom, flow(b, x, top + kGap, nullptr));
        all.insert(placed_.begin(), placed_.end());
      }
    placed_ = std::move(all);
    return bottom;
  }
};

// The right edge of the dialog around its controls, in pixels from the
// dialog's left: the controls' right, the margin and the frames.
int content_right(HWND dialog) {
  const WiMainState& s = wiMainState();
  int right = 0;
  for (HWND w : children_of(dialog)) right = std::max<int>(right, client_rect_of(dialog, w).right);
  return right + WiPixel(1.0, s.W) + 2 * GetSystemMetrics(SM_CXFRAME);
}

// The lists of the dialog taller than ROWS rows made ROWS rows tall; false
// when none was.
bool shorten_lists(const std::map<const LuMenuItem*, Made>& made, int rows) {
  bool any = false;
  for (const auto& [item, m] : made) {
    if ((item->type != T::ListBox && item->type != T::MListBox) || !item->window) continue;
    const int had = WiListRows(item);
    if (had <= rows) continue;
    const HWND list = static_cast<HWND>(item->window);
    const int line = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    if (line <= 0) continue;
    RECT r;
    GetWindowRect(list, &r);
    const HWND dialog = GetParent(list);
    const RECT c = client_rect_of(dialog, list);
    MoveWindow(list, c.left, c.top, r.right - r.left, (r.bottom - r.top) - (had - rows) * line, FALSE);
    const_cast<LuMenuItem*>(item)->height = rows;
    any = true;
  }
  return any;
}

}  // namespace

RECT WiClientRectOf(HWND dialog, HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  POINT a{r.left, r.top}, b{r.right, r.bottom};
  ScreenToClient(dialog, &a);
  ScreenToClient(dialog, &b);
  return RECT{a.x, a.y, b.x, b.y};
}

WiDialogLayoutRecorder::WiDialogLayoutRecorder(LuMenuItem* dialog) : dialog_(dialog) {
  const HWND window = static_cast<HWND>(dialog->window);
  auto made = std::make_shared<std::map<const LuMenuItem*, Made>>();
  auto before = std::make_shared<std::map<const LuMenuItem*, std::vector<HWND>>>();
  made_ = made;
  previous_ = ui::LuItemSetCreateObserver([window, made, before](LuMenuItem* child, bool after) {
    if (!after) {
      (*made)[child].placed = child->has_pos_lab || child->has_pos_inp;
      (*before)[child] = children_of(window);
      return;
    }
    const std::vector<HWND>& was = (*before)[child];
    const std::set<HWND> old(was.begin(), was.end());
    for (HWND w : children_of(window))
      if (!old.count(w)) (*made)[child].windows.push_back(w);
    before->erase(child);
  });
}

WiDialogLayoutRecorder::~WiDialogLayoutRecorder() {
  if (!restored_) ui::LuItemSetCreateObserver(std::move(previous_));
}

void WiDialogLayoutRecorder::apply() {
  if (restored_) return;
  ui::LuItemSetCreateObserver(std::move(previous_));
  restored_ = true;
  auto made = std::static_pointer_cast<std::map<const LuMenuItem*, Made>>(made_);
  if (!dialog_ || !dialog_->window || !made) return;
  Layout(dialog_, *made).run();
  // A dialog still wider than the screen shows its lists shorter, down to
  // two rows (they scroll), and is laid out again.
  const HWND window = static_cast<HWND>(dialog_->window);
  for (const int rows : {3, 2}) {
    if (content_right(window) <= GetSystemMetrics(SM_CXSCREEN)) break;
    if (!shorten_lists(*made, rows)) continue;
    Layout(dialog_, *made).run();
  }
}

}  // namespace frontend
