#pragma once
// The SDL2 window: portrait 540x960 by default, resizable, letterboxed to
// 9:16, high-DPI aware, vsync; F11 switches full screen on and off. Mouse
// and touch stand in for a finger and reach the input layer as pointer
// samples in screen and world space; other keys reach it by name. Only the
// window's close button ends the game.
#include <functional>
#include <memory>
#include <string>

#include "engine/base/math.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace engine {

class Runtime;
class SdlRenderer;

// One pointer event from the window. Mouse: pointerId -1 (left button);
// touch: the finger's index from 0.
struct WindowPointer {
  enum class Phase { Down, Move, Up };
  Phase phase = Phase::Down;
  int pointerId = -1;
  Vec2 screen;  // screen space of the game view (origin bottom-left)
  Vec2 world;   // through the main camera at that moment; equals screen when there is none
  bool pressed = false;  // a button or finger is down (for moves)
};

// Where the window sends pointer samples; the input layer sets it. Returns
// the previous sink.
using PointerSink = std::function<void(const WindowPointer&)>;
PointerSink SetPointerSink(PointerSink sink);
// Sends a sample to the sink (the window loop, and tests that drive input).
void SendPointer(const WindowPointer& p);
// Where the window sends the names of pressed keys ("Escape", "Tab",
// "Shift+Tab"); the input layer sets it. Returns the previous sink.
using KeySink = std::function<void(const std::string& name)>;
KeySink SetKeySink(KeySink sink);
// A key's name as the window reports it: SDL's name, with "Shift+" in front while a shift is held.
std::string KeyName(int sdlKeycode, bool shift);

// Builds a sample from a point of the game view, converting through the main camera.
WindowPointer MakePointer(WindowPointer::Phase phase, int pointerId, Vec2 screen, bool pressed);

struct WindowOptions {
  std::string title = "Pinfold";
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  bool vsync = true;
  bool hidden = false;
  // "software", "opengl", ... ; empty lets SDL choose.
  std::string renderDriver;
};

class Window {
 public:
  // nullptr (and `error`) when SDL cannot open a window.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
  ~Window();

  Renderer& renderer();
  // Handles pending events; false once the player closed the window.
  bool PumpEvents();
  // The letterboxed view in output pixels.
  ViewRect View() const;
  bool IsFullscreen() const;
  void SetFullscreen(bool on);

  // Plays the runtime's frames until the window closes: events -> pointer
  // input, Runtime::Frame(dt), render, present.
  void Run(Runtime& runtime);

 private:
  Window() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
