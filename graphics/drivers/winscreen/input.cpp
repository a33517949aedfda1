// The screen driver's input: waiting for a locator or pick input ('F'),
// answering and sampling ('H'), and the input settings ('I'), through the
// layer's pick and poll loops; client pixels become positions of the
// window's unit square.

#include <algorithm>

#include "graphics/drivers/winscreen/driver_state.h"

namespace gdrivers::winscreen {

using gkernel::DEVREQ;
using gkernel::PICBLK;
using gkernel::PictureCodeArea;

namespace {

// The highest integer word an answer may use: the reals begin above it.
constexpr int32_t kMaxWords = 79;

// Both axes are divided by the same scale, so proportions are kept, and y is turned over because
// client rows count downwards. With scale 500 and ymax 399, the pixel (250, 149) becomes (0.5,
// 0.5). A number outside 1 to kGwWindows has no record to read and gives (0, 0).
void normalise(int32_t w, int32_t px, int32_t py, float out[2]) {
  const State& s = state();
  if (w < 1 || w > kGwWindows) {
    out[0] = out[1] = 0;
    return;
  }
  const WindowRecord& r = s.windows[static_cast<std::size_t>(w)];
  const float S = r.scale > 0 ? r.scale : 1.0f;
  out[0] = static_cast<float>(px) / S;
  out[1] = static_cast<float>(r.ymax - py) / S;
}

// The window that a pick names: input events give a 1-based position in
// the pick list, window events (kinds 11 to 13) the window number itself.
int32_t pick_window_of(const GwPickResult& r, int32_t returned) {
  const State& s = state();
  if (r.kind >= 11 && r.kind <= 13) return returned >= 1 && returned <= kGwWindows ? returned : 0;
  // A position outside the list gives 0, which normalise turns into (0, 0). With the list {3, 5},
  // position 2 names window 5.
  if (returned < 1 || returned > static_cast<int32_t>(s.picks.size())) return 0;
  return s.picks[static_cast<std::size_t>(returned - 1)];
}

// The mouse now: the pick window and its normalised point when the
// mouse's window is listed; else window 0 at (0, 0).
bool poll_mouse(int32_t button, int32_t& button_state, float pos[2]) {
  State& s = state();
  int32_t x = 0, y = 0, w = 0;
  GwPoll(x, y, w, button, button_state);
  if (w >= 1 && std::find(s.picks.begin(), s.picks.end(), w) != s.picks.end()) {
    s.pick_window = w;
    normalise(w, x, y, pos);
    return true;
  }
  // A miss overwrites the pick window too, so the inquiry that sampled reports window 0 and not
  // the window of an earlier pick.
  s.pick_window = 0;
  pos[0] = pos[1] = 0;
  return false;
}

// The high part of the word counts hundreds and the low byte is added: 513 is 2 * 256 + 1 and
// gives 201, while 3 stays 3.
int32_t function_of(int32_t word) { return (word / 256) * 100 + word % 256; }

// Whether a pick ended without a position: the user pressed Escape, or the
// window was closed (or nothing more can come) while the program does not
// take window events as input. The kernel is then told that no input came,
// so that the caller does not act on a made-up position.
bool cancelled(const GwPickResult& r) {
  if (r.kind == 2 && r.value == 27) return true;
  return r.kind == 13 && gw_report_window_events() == 0;
}

}  // namespace

// Both positions go back to the middle of the unit square and the list follows the current window
// again. fixed_pos keeps its old value, which does no harm to sampling: it is read only while
// fixed is set, and the setting that turns fixed on writes it first.
void reset_input() {
  State& s = state();
  s.picks = {1};
  s.follow = true;
  s.pick_window = 1;
  s.locator_mode = -1;
  s.rubber = 0;
  s.start_flag = false;
  s.fixed = false;
  s.reference_outline = false;
  s.locator_result = GwPickResult{};
  s.locator_pos[0] = s.locator_pos[1] = 0.5f;
  s.locator_available = false;
  s.pick_mode = 0;
  s.pick_options = {};
  s.pick_result = GwPickResult{};
  s.pick_pos[0] = s.pick_pos[1] = 0.5f;
  s.second_pos[0] = s.second_pos[1] = 0.5f;
  s.sample = false;
}

void input_wait() {
  State& s = state();
  if (s.in_picture != 0) flush_line();
  // While the list follows, it is rebuilt at each wait, so a window selected since the last wait
  // is the one that takes the input.
  if (s.follow) s.picks = {s.current};
  // Extents marked for rereading are asked for before the pick, because normalise works with the
  // ymax and scale of these records once the pick returns.
  for (int32_t w : s.picks)
    if (window_exists(w) && s.windows[static_cast<std::size_t>(w)].reread) ask_extents(w, true);
  const int32_t f = function_of(PICBLK().integer(1));
  // With no window to pick in, or a function that is not an input wait, the answer is 0 at once;
  // the status word and the last results stay as they were.
  if (s.picks.empty() || (f != 3 && f != 201 && f != 211)) {
    argument(2) = 0;
    return;
  }
  argument(2) = 1;
  int32_t x = 0, y = 0, sx = 0, sy = 0, returned = 0;
  GwPickResult r;
  if (f == 3) {
    const std::array<int32_t, 5> options{s.start_flag ? 1 : 0, 0, 0, 0, 0};
    GwPick(s.locator_mode, options, {s.start[0], s.start[1]}, s.picks, static_cast<int32_t>(s.picks.size()), x, y,
           sx, sy, r, returned);
    // The pick window has to be found first: normalise needs it to choose the scale and ymax for
    // the returned pixel.
    s.pick_window = pick_window_of(r, returned);
    s.locator_result = r;
    normalise(s.pick_window, x, y, s.locator_pos);
    // This makes the next inquiry for function 3 answer with validity and window. That inquiry
    // clears the flag, so a further one gets the event record instead.
    s.locator_available = true;
  } else {
    // The last pick position goes in as the starting point, and the new one replaces it after the
    // call.
    GwPick(s.pick_mode, s.pick_options, {s.pick_pos[0], s.pick_pos[1]}, s.picks,
           static_cast<int32_t>(s.picks.size()), x, y, sx, sy, r, returned);
    s.pick_window = pick_window_of(r, returned);
    s.pick_result = r;
    normalise(s.pick_window, x, y, s.pick_pos);
    // Modes above 0 have a second point. Only an event of kind 1 brings one; for other kinds it is
    // set to the first point, so that no point of an earlier pick remains.
    if (s.pick_mode > 0) {
      if (r.kind == 1) {
        normalise(s.pick_window, sx, sy, s.second_pos);
      } else {
        s.second_pos[0] = s.pick_pos[0];
        s.second_pos[1] = s.pick_pos[1];
      }
    }
  }
  // The wait's answer: 1 input came, -1 the user cancelled it.
  status_word() = cancelled(r) ? -1 : 1;
  s.pen = 2;
}

bool input_inquiry(int32_t f) {
  State& s = state();
  const bool sample = s.sample;
  // A sample request holds for one inquiry. It is taken off before the function is looked at, so
  // even an inquiry that is refused uses it up.
  s.sample = false;
  // The limit leaves room for the window number, which goes into the word after the wanted ones:
  // at most word 80.
  const int32_t wanted = std::clamp(argument(1), 0, kMaxWords);
  PictureCodeArea& a = PICBLK();
  int32_t dummy = 0;
  if (f == 3) {
    float pos[2] = {s.locator_pos[0], s.locator_pos[1]};
    int32_t validity = s.pick_window >= 1 ? -1 : 0;
    if (sample) {
      // With a fixed position set, sampling does not ask the mouse; it gives the fixed point, or
      // (0, 0) when there is no pick window.
      if (s.fixed) {
        if (s.pick_window >= 1) {
          pos[0] = s.fixed_pos[0], pos[1] = s.fixed_pos[1];
        } else {
          pos[0] = pos[1] = 0;
        }
      } else {
        validity = poll_mouse(0, dummy, pos) ? -1 : 0;
      }
    }
    if (sample || s.locator_available) {
      for (int32_t k = 1; k <= wanted; ++k) a.integer(k) = validity;
      // The kernel's hit search reads the window in word 2 whatever the
      // count it asked for.
      if (wanted >= 2) a.integer(2) = s.pick_window;
    } else {
      // The position is handed over twice: through real_word in words 5 and 6 here, and as reals 1
      // and 2 below. Wanted words after the sixth are 0.
      const std::array<int32_t, 6> record{s.locator_result.value, s.locator_result.kind, s.locator_result.modifiers,
                                          s.locator_result.extra, gkernel::real_word(s.locator_pos[0]),
                                          gkernel::real_word(s.locator_pos[1])};
      for (int32_t k = 1; k <= wanted; ++k) a.integer(k) = k <= 6 ? record[static_cast<std::size_t>(k - 1)] : 0;
    }
    a.integer(wanted + 1) = s.pick_window;
    a.set_real(1, pos[0]);
    a.set_real(2, pos[1]);
    if (s.pick_window >= 1) {
      // The third real tells the kind of rubber shape by a negative value, so it cannot be taken
      // for a coordinate or an aperture. Rubber 2, set by word 9, gives -20.5.
      if (s.rubber >= 1 && s.rubber <= 3) {
        static const float kinds[3] = {-10.5f, -20.5f, -30.5f};
        a.set_real(3, kinds[s.rubber - 1]);
      } else if (s.start_flag) {
        a.set_real(3, s.start[0]);
        a.set_real(4, s.start[1]);
      } else {
        // The aperture is 3 divided by mm: reals[3] = 0.3 makes mm 300 and the aperture 0.01. A
        // size of zero or less gives 0 instead of a division by zero.
        const float mm = s.reals[3] * 1000.0f;
        const float aperture = mm > 0 ? 3.0f / mm : 0.0f;
        a.set_real(3, aperture);
        a.set_real(4, aperture);
      }
    }
    s.locator_available = false;
    return true;
  }
  if (f == 201 || f == 211) {
    // Sampling renews only the first position and the pick window; the event record and the second
    // point still come from the last wait.
    if (sample) poll_mouse(0, dummy, s.pick_pos);
    if (wanted > 0) {
      const std::array<int32_t, 4> record{s.pick_result.value + (f == 201 ? 538976256 : 0), s.pick_result.kind,
                                          s.pick_result.modifiers, s.pick_result.extra};
      for (int32_t k = 1; k <= std::min(wanted, 4); ++k) a.integer(k) = record[static_cast<std::size_t>(k - 1)];
      a.integer(wanted + 1) = s.pick_window;
    }
    a.set_real(1, s.pick_pos[0]);
    a.set_real(2, s.pick_pos[1]);
    a.set_real(3, s.second_pos[0]);
    a.set_real(4, s.second_pos[1]);
    return true;
  }
  if (f >= 401 && f <= 405) {
    int32_t down = 0;
    if (sample) {
      // Functions 401 to 405 ask for buttons 1 to 5. Without a sample request the mouse is not
      // read and the button counts as up.
      poll_mouse(f - 400, down, s.pick_pos);
    }
    a.integer(1) = sample ? (down == 1 ? 1 : 0) : 0;
    a.integer(2) = s.pick_window;
    return true;
  }
  return false;
}

bool input_setting(int32_t f) {
  State& s = state();
  const int32_t count = std::clamp(argument(1), 0, 80);
  const int32_t nreal = std::clamp(argument(3), 0, 40);
  // Words and reals beyond the given counts read as 0, so the cases below can look at optional
  // values without testing the count each time.
  const auto word = [&](int32_t k) { return k <= count ? PICBLK().integer(k) : 0; };
  const auto real = [&](int32_t k) { return k <= nreal ? PICBLK().real(k) : 0.0f; };
  const int32_t w1 = word(1);
  // The single word -2 asks for a sample: it changes no setting and only arms the next call of
  // input_inquiry.
  if ((f == 3 || f == 201 || f == 211 || (f >= 401 && f <= 405)) && w1 == -2 && count == 1) {
    s.sample = true;
    s.pending = 0;
    return true;
  }
  if (f == 3) {
    s.pending = 0;
    if (w1 == -3 && count == 1) {
      s.reference_outline = true;
      return true;
    }
    // The reals of words 5 and 31 are a start point and a fixed position, so they must not move
    // the locator; word 32 leaves it alone too.
    if (w1 != 5 && w1 != 31 && w1 != 32) {
      if (nreal >= 1) s.locator_pos[0] = real(1);
      if (nreal >= 2) s.locator_pos[1] = real(2);
    }
    switch (w1) {
      case 4:
        s.rubber = 0;
        s.locator_mode = -1;
        break;
      case 8:
      case 9:
      case 10: {
        // Word 2 must be 1 for the drawn modes, else the mode is -1. With the reference outline
        // the mode is -3 and words 8 to 10 become rubber 1 to 3; without it the mode is -2 and
        // rubber is 0.
        int32_t mode = -2;
        if (s.reference_outline) {
          s.rubber = w1 - 7;
          mode = -3;
        } else {
          s.rubber = 0;
        }
        s.locator_mode = (count >= 2 && word(2) == 1) ? mode : -1;
        break;
      }
      case 5:
        if (nreal >= 1) {
          s.start_flag = true;
          s.start[0] = real(1);
          // A single real serves for both coordinates of the start point.
          s.start[1] = nreal >= 2 ? real(2) : real(1);
        }
        s.rubber = 0;
        s.locator_mode = word(2) == 1 ? -2 : -1;
        break;
      case 31:
        s.fixed = word(2) == 1;
        if (s.fixed) {
          s.fixed_pos[0] = real(1);
          s.fixed_pos[1] = real(2);
          if (count > 2) s.pick_window = std::min(word(3), kGwWindows);
        }
        break;
      case 32: break;
      default: s.rubber = 0; break;
    }
    return true;
  }
  if (f == 201 || f == 211) {
    s.pending = 0;
    if (w1 != 6 && w1 != 31) {
      if (nreal >= 1) s.pick_pos[0] = real(1);
      if (nreal >= 2) s.pick_pos[1] = real(2);
    }
    switch (w1) {
      case 7:
      case 8:
        s.pick_mode = w1;
        s.pick_options[0] = 0;
        break;
      case 17:
      case 18:
        // Words 17 and 18 are modes 7 and 8 again, with option 0 set to 1 instead of 0.
        s.pick_mode = w1 - 10;
        s.pick_options[0] = 1;
        break;
      case 31: s.pick_options[2] = word(2) == 1 ? 1 : 0; break;
      case 11: s.pick_options[4] = word(2) == 1 ? 1 : 0; break;
      case 32: break;
      default: s.pick_mode = 0; break;
    }
    return true;
  }
  if (f >= 401 && f <= 405) {
    s.pending = 0;
    return true;
  }
  if (f == 802) {
    s.pending = 0;
    if (w1 == -1) {
      s.picks = {s.current};
      s.follow = true;
    } else if (w1 == 0) {
      s.follow = false;
      // Word 0 replaces the whole list: by all existing windows if the second word is not 0, else
      // by an empty list, with which input_wait answers 0 without waiting.
      s.picks.clear();
      if (word(2) != 0)
        for (int32_t w = 1; w <= kGwWindows; ++w)
          if (window_exists(w)) s.picks.push_back(w);
    } else if (w1 < 1 || w1 > kGwWindows) {
      // A number out of range leaves 1051 and a window that does not exist 1001. The result is
      // still true, because the request was one of those handled here.
      s.pending = 1051;
    } else if (!window_exists(w1)) {
      s.pending = 1001;
    } else {
      // The first change to a following list starts from the current window and then stops the
      // following: with window 2 current, adding 5 gives {2, 5}.
      if (s.follow) s.picks = {s.current};
      s.follow = false;
      const auto at = std::find(s.picks.begin(), s.picks.end(), w1);
      if (word(2) == 1) {
        // A window already listed is not added again, so each position in the list names a
        // different window.
        if (at == s.picks.end() && s.picks.size() < static_cast<std::size_t>(kGwWindows)) s.picks.push_back(w1);
      } else if (at != s.picks.end()) {
        s.picks.erase(at);
      }
    }
    return true;
  }
  if (f == 901) {
    const int32_t w = w1;
    if (w < 0 || w > kGwWindows) {
      s.pending = 1051;
    } else if (!window_exists(w)) {
      s.pending = 1001;
    } else {
      s.pending = 0;
      GwSetCursor(w, word(2));
    }
    return true;
  }
  return false;
}

}  // namespace gdrivers::winscreen
