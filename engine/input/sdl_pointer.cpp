/*
 * SDL mouse and finger events become pointer phases pushed onto the input queue; false is returned
 * for those not used. The pressed button and the finger map persist between calls, so a move or
 * release without an accepted press is dropped.
 */
#include "engine/input/sdl_pointer.h"

#include "engine/input/input_system.h"

namespace engine {

bool SdlPointerFeed::Feed(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // touches also arrive as synthetic mouse events: the finger events carry them
      if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) return false;
      mouseDown_ = true;
      input_.Push(PointerPhase::Down, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, 0);
      return true;
    case SDL_MOUSEMOTION:
      if (!mouseDown_ || e.motion.which == SDL_TOUCH_MOUSEID) return false;
      input_.Push(PointerPhase::Move, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, 0);
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
      mouseDown_ = false;
      input_.Push(PointerPhase::Up, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, 0);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Fractions of the window become pixels: 0.5 of a width of 800 gives x = 400.
      Vec2 p{e.tfinger.x * static_cast<float>(width_), e.tfinger.y * static_cast<float>(height_)};
      auto it = fingers_.find(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) return false;
        // Finds the lowest free id, rescanning after each step because the map is ordered by
        // finger, not id. With 1 and 3 in use, the next finger gets 2.
        int id = 1;
        for (bool taken = true; taken;) {
          taken = false;
          for (auto& [f, n] : fingers_)
            if (n == id) taken = true;
          if (taken) ++id;
        }
        // A tenth finger is not recorded, so its later events are dropped too.
        if (id > 9) return false;
        fingers_[e.tfinger.fingerId] = id;
        input_.Push(PointerPhase::Down, p, id);
        return true;
      }
      if (it == fingers_.end()) return false;
      int id = it->second;
      if (e.type == SDL_FINGERUP) fingers_.erase(it);
      input_.Push(e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move, p, id);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine
