/*
 * Feeds synthetic SDL events to a hidden window and checks what its pump passes on. SetUp opens
 * the window and installs a pointer sink that records into a vector; a test then queues events,
 * calls PumpEvents and compares. Mouse input comes out as pointers, keys as names through a second
 * sink, and a quit event as a false return.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/window.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using engine::WindowPointer;

// A hidden window on SDL's offscreen driver, fed with synthetic events.
class WindowEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WindowOptions o;
    o.hidden = true;
    o.vsync = false;
    o.renderDriver = "software";
    std::string error;
    window = engine::Window::Open(o, &error);
    ASSERT_TRUE(window) << error;
    old = engine::SetPointerSink([this](const WindowPointer& p) { got.push_back(p); });
    // Opening a window can queue events of its own, which would otherwise mix with the ones a test
    // pushes.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // The installed lambda holds this, so it must go before the fixture does.
  void TearDown() override { engine::SetPointerSink(std::move(old)); }
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }

  engine::Runtime rt;
  std::unique_ptr<engine::Window> window;
  std::vector<WindowPointer> got;
  engine::PointerSink old;
};

TEST_F(WindowEvents, MouseBecomesAPointerInScreenAndWorldSpace) {
  rendertest::AddCamera(rt, {1, 0}, 5, engine::Color::Black());
  engine::ViewRect v = window->View();
  ASSERT_EQ(v.w, 540);
  ASSERT_EQ(v.h, 960);
  Mouse(SDL_MOUSEBUTTONDOWN, 270, 0);  // the top middle of the window
  Mouse(SDL_MOUSEMOTION, 370, 480);
  Mouse(SDL_MOUSEBUTTONUP, 370, 480);
  EXPECT_TRUE(window->PumpEvents());
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].phase, WindowPointer::Phase::Down);
  // Screen y counts from the bottom: 960 - 0 = 960.
  EXPECT_EQ(got[0].screen, (engine::Vec2{270, 960}));
  EXPECT_NEAR(got[0].world.x, 1, 1e-4f);
  EXPECT_NEAR(got[0].world.y, 5, 1e-4f);
  EXPECT_EQ(got[1].phase, WindowPointer::Phase::Move);
  // The pushed motion event has no button state, so the press is remembered from the button down.
  EXPECT_TRUE(got[1].pressed);
  // Size 5 shows 10 units over 960 pixels, so 96 pixels make one unit.
  EXPECT_NEAR(got[1].world.x, 1 + 100 / 96.0f, 1e-4f);
  EXPECT_EQ(got[2].phase, WindowPointer::Phase::Up);
  EXPECT_FALSE(got[2].pressed);
}

TEST_F(WindowEvents, KeysGoToTheGameByNameAndEscapeDoesNotEndTheLoop) {
  std::vector<std::string> keys;
  engine::KeySink before = engine::SetKeySink([&](const std::string& k) { keys.push_back(k); });
  auto press = [](SDL_Keycode sym, Uint16 mod) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = sym;
    key.key.keysym.mod = mod;
    SDL_PushEvent(&key);
  };
  press(SDLK_ESCAPE, KMOD_NONE);
  press(SDLK_TAB, KMOD_LSHIFT);
  press(SDLK_RETURN, KMOD_NONE);
  press(SDLK_F11, KMOD_NONE);  // the window's own: full screen
  EXPECT_TRUE(window->PumpEvents()) << "only closing the window ends the game";
  EXPECT_EQ(keys, (std::vector<std::string>{"Escape", "Shift+Tab", "Return"}));
  // The lambda refers to the local keys, so it must not stay installed past this test.
  engine::SetKeySink(std::move(before));
}

TEST_F(WindowEvents, QuitEventEndsTheLoop) {
  EXPECT_TRUE(window->PumpEvents());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(window->PumpEvents());
}

}  // namespace
