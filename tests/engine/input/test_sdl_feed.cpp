// SDL mouse and finger events become pointer events with the right ids.
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/input/sdl_pointer.h"

using namespace engine;

namespace {

// Records what reaches the UI: every pointer is over it here.
class Recorder : public PointerUi {
 public:
  bool IsPointerOver(Vec2) const override { return true; }
  // Each line reads "phase@pointer:x,y", with the phase as its enum number and the coordinates cut
  // to whole numbers.
  void OnPointer(PointerPhase phase, const PointerEventData& e) override {
    lines.push_back(std::to_string(static_cast<int>(phase)) + "@" + std::to_string(e.pointerId) + ":" +
                    std::to_string(static_cast<int>(e.position.x)) + "," + std::to_string(static_cast<int>(e.position.y)));
  }
  std::vector<std::string> lines;
};

// SDL_Event is a union and keeps motion and button data in different members, so the type decides
// which one is filled. Button events are for the left button.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
  }
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, not in pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

TEST(SdlPointerFeed, MouseAndFingersBecomePointers) {
  Runtime rt;
  auto& input = InputSystem::Of(rt);
  Recorder ui;
  input.SetPointerUi(&ui);
  SdlPointerFeed feed(input);
  // Needed to turn finger fractions into pixels: (0.5, 0.25) becomes 0.5 * 400 = 200 and 0.25 *
  // 800 = 200.
  feed.SetWindowSize(400, 800);
  EXPECT_FALSE(feed.Feed(Mouse(SDL_MOUSEMOTION, 5, 5)));  // hovering is no pointer event
  EXPECT_TRUE(feed.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20)));
  // The same kind of event as the hover above, but accepted now because the button is held.
  EXPECT_TRUE(feed.Feed(Mouse(SDL_MOUSEMOTION, 12, 20)));
  EXPECT_TRUE(feed.Feed(Mouse(SDL_MOUSEBUTTONUP, 12, 21)));
  EXPECT_FALSE(feed.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID)));  // the synthetic copy of a touch
  // SDL's finger ids can be any number. The mouse is pointer 0, and fingers 77 and 78 become
  // pointers 1 and 2 in the order they land.
  EXPECT_TRUE(feed.Feed(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f)));
  EXPECT_TRUE(feed.Feed(Finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f)));
  EXPECT_TRUE(feed.Feed(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f)));
  EXPECT_FALSE(feed.Feed(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f)));  // already up
  rt.RunFrames(1);
  // Phases 0, 1 and 2 are down, move and up. The refused events leave no line, and finger 78 at
  // (0.1, 0.1) gives 40,80.
  EXPECT_EQ(ui.lines, (std::vector<std::string>{"0@0:10,20", "1@0:12,20", "2@0:12,21", "0@1:200,200", "0@2:40,80",
                                                "2@1:200,400"}));
  // The recorder is destroyed before the runtime, so the input system must not keep pointing at
  // it.
  input.SetPointerUi(nullptr);
}

}  // namespace
