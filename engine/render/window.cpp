/*
 * Owns the SDL window and its renderer, turns SDL events into pointer samples and key names, and
 * drives the frame loop. Open builds everything or returns null, and Run then repeats events, one
 * runtime frame, present and an optional sleep until a quit event arrives. Mouse and touch
 * positions go through output pixels into the game view, then through the main camera, and end in
 * a sink shared by the whole process. The sinks stand apart from any window, so they can be set
 * before one exists and outlive it.
 */
#include "engine/render/window.h"

#include "engine/render/frame_pacer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/runtime.h"

namespace engine {

namespace {
// A function-local static is built on first use, so setting a sink during static initialisation
// works too.
PointerSink& Sink() {
  static PointerSink sink;
  return sink;
}
KeySink& Keys() {
  static KeySink sink;
  return sink;
}
}  // namespace

KeySink SetKeySink(KeySink sink) {
  // The moved-from function is left in an unspecified state, so it must be assigned before anyone
  // calls it. Returning the old sink lets a caller put it back later.
  KeySink old = std::move(Keys());
  Keys() = std::move(sink);
  return old;
}

std::string KeyName(int sdlKeycode, bool shift) {
  std::string name = SDL_GetKeyName(static_cast<SDL_Keycode>(sdlKeycode));
  return shift ? "Shift+" + name : name;
}

PointerSink SetPointerSink(PointerSink sink) {
  PointerSink old = std::move(Sink());
  Sink() = std::move(sink);
  return old;
}

void SendPointer(const WindowPointer& p) {
  // With no sink set the sample is dropped; calling an empty std::function would throw.
  if (Sink()) Sink()(p);
}

WindowPointer MakePointer(WindowPointer::Phase phase, int pointerId, Vec2 screen, bool pressed) {
  WindowPointer p;
  p.phase = phase;
  p.pointerId = pointerId;
  p.screen = screen;
  p.pressed = pressed;
  Camera* cam = Camera::main();
  p.world = cam ? cam->ScreenToWorldPoint(screen) : screen;
  return p;
}

// Holds the SDL handles, which may still be null when Open gives up halfway; the destructor copes
// with each such stage.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
  // Kept from the left button's down and up events, so that mouse moves can report whether they
  // are drags.
  bool mouseDown = false;
  bool quit = false;

  ~Impl() {
    // Teardown runs in reverse order of creation: the wrapper uses the SDL renderer, and that one
    // belongs to the window.
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    // Pairs with the init in Open. Impl is made only after that init succeeded, so the count stays
    // balanced on every failure path.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  // Window points (mouse) to pixels of the output, then to the game view.
  Vec2 MouseToScreen(int x, int y) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(sdl, &ow, &oh);
    // On a high-DPI display the two sizes differ: with a window 540 points wide and an output of
    // 1080 pixels, x = 270 becomes pixel 540. The max keeps a zero size from dividing.
    Vec2 px{x * static_cast<float>(ow) / std::max(1, ww), y * static_cast<float>(oh) / std::max(1, wh)};
    return WindowPixelToScreen(px, renderer->View());
  }
  // SDL gives touches as fractions of the window, so only the output size is needed: 0.5 of 1080
  // pixels is 540.
  Vec2 TouchToScreen(float nx, float ny) const {
    int ow = 1, oh = 1;
    SDL_GetRendererOutputSize(sdl, &ow, &oh);
    return WindowPixelToScreen({nx * ow, ny * oh}, renderer->View());
  }
};

std::unique_ptr<Window> Window::Open(const WindowOptions& o, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  w->impl_ = std::make_unique<Impl>();
  Impl& im = *w->impl_;
  // Hints are read when the window, renderer or textures are created, so they have to be set
  // before those calls.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (!o.renderDriver.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, o.renderDriver.c_str());
  // A software window draws into its own framebuffer, not into a GPU context behind it.
  if (o.renderDriver == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  im.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!im.window) {
    if (error) *error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(im.window, 180, 320);
  Uint32 rflags = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  im.sdl = SDL_CreateRenderer(im.window, -1, SDL_RENDERER_ACCELERATED | rflags);
  // No GPU renderer: the software one still plays.
  if (!im.sdl) im.sdl = SDL_CreateRenderer(im.window, -1, SDL_RENDERER_SOFTWARE);
  if (!im.sdl) {
    if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(im.sdl, &info) == 0) Log::Info(std::string("window: renderer ") + info.name);
  im.renderer = std::make_unique<SdlRenderer>(im.sdl);
  return w;
}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
Window::~Window() = default;

Renderer& Window::renderer() { return *impl_->renderer; }

ViewRect Window::View() const { return impl_->renderer->View(); }

// The desktop full-screen flag contains this bit, so the test covers both kinds of full screen.
bool Window::IsFullscreen() const { return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::SetFullscreen(bool on) {
  // the desktop's own resolution: no mode switch; the game stays letterboxed at 9:16
  if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warn(std::string("window: full screen cannot be switched: ") + SDL_GetError());
  impl_->renderer->UpdateView();
}

bool Window::PumpEvents() {
  Impl& im = *impl_;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        im.quit = true;
        break;
      case SDL_KEYDOWN:
        // F11 is consumed here and never reaches the key sink. Repeats are skipped, or holding it
        // would flip the mode back and forth.
        if (e.key.keysym.sym == SDLK_F11) {
          if (!e.key.repeat) SetFullscreen(!IsFullscreen());
          break;
        }
        // A held Escape counts once, while other keys, such as Tab, keep repeating to the sink.
        if (e.key.keysym.sym == SDLK_UNKNOWN || (e.key.repeat && e.key.keysym.sym == SDLK_ESCAPE)) break;
        if (Keys()) Keys()(KeyName(e.key.keysym.sym, (e.key.keysym.mod & KMOD_SHIFT) != 0));
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) im.renderer->UpdateView();
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL also makes mouse events out of touches; letting them through would deliver each
        // touch twice, once as pointer -1.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        im.mouseDown = true;
        SendPointer(MakePointer(WindowPointer::Phase::Down, -1, im.MouseToScreen(e.button.x, e.button.y), true));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        SendPointer(MakePointer(WindowPointer::Phase::Move, -1, im.MouseToScreen(e.motion.x, e.motion.y), im.mouseDown));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        im.mouseDown = false;
        SendPointer(MakePointer(WindowPointer::Phase::Up, -1, im.MouseToScreen(e.button.x, e.button.y), false));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        auto phase = e.type == SDL_FINGERDOWN   ? WindowPointer::Phase::Down
                     : e.type == SDL_FINGERUP ? WindowPointer::Phase::Up
                                              : WindowPointer::Phase::Move;
        // Folds SDL's finger ids into 0..63, clear of the mouse's -1: id 70 becomes 6, and a
        // negative id becomes 0.
        int finger = static_cast<int>(std::max<SDL_FingerID>(0, e.tfinger.fingerId) % 64);
        SendPointer(MakePointer(phase, finger, im.TouchToScreen(e.tfinger.x, e.tfinger.y), e.type != SDL_FINGERUP));
        break;
      }
      default:
        break;
    }
  }
  // The flag is never cleared, so once a quit has been seen every later call returns false as
  // well.
  return !im.quit;
}

void Window::Run(Runtime& runtime) {
  runtime.headless = false;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  auto seconds = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(impl_->window);
  // A refresh rate of 0 tells the pacer that the display's rate is unknown.
  FramePacer pacer(display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0);
  double last = seconds();
  while (PumpEvents()) {
    double start = seconds();
    // A stall (dragging the window, a breakpoint) must not become one huge step.
    double dt = std::clamp(start - last, 0.0, 0.1);
    last = start;
    runtime.Frame(dt);
    impl_->renderer->Present();
    Uint32 flags = SDL_GetWindowFlags(impl_->window);
    bool hidden = !(flags & SDL_WINDOW_SHOWN) || (flags & SDL_WINDOW_MINIMIZED);
    // Read before SleepAfterFrame, which can change the answer; comparing the two logs the message
    // only in the frame where it turns false.
    bool waited = pacer.PresentWaits();
    // A hidden or minimised window sleeps a flat 16 ms and leaves the pacer out, so those frames
    // do not enter its timing.
    double sleep = hidden ? 0.016 : pacer.SleepAfterFrame(start, seconds());
    if (waited && !pacer.PresentWaits())
      Log::Info("window: presents do not wait for the display; pacing frames to " +
                std::to_string(static_cast<int>(1 / pacer.Interval() + 0.5)) + " a second");
    if (sleep > 0) SDL_Delay(static_cast<Uint32>(sleep * 1000 + 0.5));
  }
}

}  // namespace engine
