#pragma once
// Turns SDL mouse and touch events into pointer events: the left mouse button
// is pointer 0, fingers are pointers 1.. in the order they touch. Moves without
// a pressed button or finger are not pointer events. Returns whether the event
// was a pointer event.
#include <SDL2/SDL_events.h>

#include <map>

namespace engine {

class InputSystem;

class SdlPointerFeed {
 public:
  explicit SdlPointerFeed(InputSystem& input) : input_(input) {}
  // The window's size in pixels, for touch events (SDL gives fingers in 0..1).
  void SetWindowSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  bool Feed(const SDL_Event& e);

 private:
  InputSystem& input_;
  int width_ = 1, height_ = 1;
  bool mouseDown_ = false;
  std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine
