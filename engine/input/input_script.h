#pragma once
// A recorded finger: timed presses, drags and releases read from an input
// file, played into the InputSystem so tests and headless runs drive the game
// exactly as touches would.
//
// The file (JSON):
//   {"coordinates": "world",            "world" (default) or "screen"
//    "events": [
//      {"at": 1.5, "tap": [0.5, 2]},                     press and release; "hold": seconds
//                                                        between them (default: the next frame)
//      {"at": 3.0, "drag": [[0, 0], [2, 0]], "duration": 0.5},
//                                                        press at the first point, move along
//                                                        the points over `duration`, release
//                                                        at the end unless "release": false
//      {"at": 4.0, "down": [1, 1]},                      the three single events; "up" without
//      {"at": 4.2, "move": [1.5, 1]},                    a position releases where the pointer is
//      {"at": 4.4, "up": [1.5, 1]}]}
// "at" is seconds of game time from the start of playback. Any event may
// carry "pointer": N (0..9, default 0) and "coordinates" of its own. Start
// times must not go backwards; moves and releases need the pointer to be down.
#include <optional>
#include <string>
#include <vector>

#include "engine/input/pointer_event.h"

namespace engine {

class InputSystem;

struct ScriptedPointer {
  double at = 0;
  PointerPhase phase = PointerPhase::Down;
  Vec2 position;
  bool world = true;
  bool keepPosition = false;  // a release where the pointer is
  int pointerId = 0;
};

class InputScript {
 public:
  // nullopt with `error` naming the file, event and member at fault.
  static std::optional<InputScript> Parse(const std::string& text, const std::string& file, std::string* error);
  static std::optional<InputScript> Load(const std::string& path, std::string* error);

  const std::vector<ScriptedPointer>& Events() const { return events_; }
  double Duration() const { return events_.empty() ? 0 : events_.back().at; }

 private:
  std::vector<ScriptedPointer> events_;
};

// Feeds a script into an InputSystem as game time passes.
class InputPlayer {
 public:
  InputPlayer(InputSystem& input, InputScript script);
  ~InputPlayer();
  InputPlayer(const InputPlayer&) = delete;
  InputPlayer& operator=(const InputPlayer&) = delete;
  bool Done() const { return next_ >= script_.Events().size(); }

 private:
  void Feed();
  InputSystem& input_;
  InputScript script_;
  size_t next_ = 0;
  bool started_ = false;
  double start_ = 0;
};

}  // namespace engine
