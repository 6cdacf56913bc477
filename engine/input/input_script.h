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
//      {"at": 4.4, "up": [1.5, 1]},
//      {"at": 5.0, "key": "Tab"}]}                       a key of the keyboard, by name
// "at" is seconds of game time from the start of playback. Any event may
// carry "pointer": N (0..9, default 0) and "coordinates" of its own. Start
// times must not go backwards; moves and releases need the pointer to be down.
//
// A point may also name a thing of the scene instead of giving its place, in
// a kind the game registers: {"at": 2, "tap": {"pin": "PinDam"}} lands on
// that pin wherever the layout puts it, and "offset": [dx, dy] (world units)
// shifts it. A tap or drag finds its named points once, when it presses, so
// a drag [{"pin": "PinDam"}, {"pin": "PinDam", "offset": [2, 0]}] pulls the
// pin two units from where it was grabbed. Every name is checked when
// playback starts; one the scene lacks stops playback with an error naming
// the file and the event.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/pointer_event.h"

namespace engine {

class InputSystem;
class Runtime;

// A point of an input file: given, or named and found in the scene.
struct ScriptPoint {
  Vec2 position;  // the point, or the offset from the named one
  std::string kind;  // empty when given
  std::string name;
};

// One tap, drag or single event of the file, with the points its events follow.
struct ScriptGesture {
  size_t event = 0;  // its index in the file
  std::string member;  // "tap", "drag", "down", "move", "up" or "key"
  bool world = true;  // its given points are world coordinates, else screen pixels
  std::vector<ScriptPoint> path;
  bool Named() const;
};

struct ScriptedPointer {
  double at = 0;
  PointerPhase phase = PointerPhase::Down;
  size_t gesture = 0;
  float along = 0;  // how far along the gesture's path, 0 its first point, 1 its last
  bool keepPosition = false;  // a release where the pointer is
  int pointerId = 0;
  std::string key;  // set: a key press instead of a pointer event
};

class InputScript {
 public:
  // Where a named thing of the running scene is (world coordinates);
  // nullopt when the scene has none of that name.
  using TargetFinder = std::function<std::optional<Vec2>(Runtime& rt, const std::string& name)>;
  // Lets input files name things of `kind` ("pin"); the game registers its kinds.
  static void RegisterTarget(const std::string& kind, TargetFinder find);

  // nullopt with `error` naming the file, event and member at fault.
  static std::optional<InputScript> Parse(const std::string& text, const std::string& file, std::string* error);
  static std::optional<InputScript> Load(const std::string& path, std::string* error);

  const std::vector<ScriptedPointer>& Events() const { return events_; }
  const std::vector<ScriptGesture>& Gestures() const { return gestures_; }
  const std::string& File() const { return file_; }
  double Duration() const { return events_.empty() ? 0 : events_.back().at; }

  // The gesture's points in its own coordinates, named ones found in `rt`;
  // nullopt with `error` naming the file, the event and the name it lacks.
  std::optional<std::vector<Vec2>> Resolve(const ScriptGesture& g, Runtime& rt, std::string* error) const;
  // The point `along` (0..1) of the way along `path`, by length.
  static Vec2 PointAlong(const std::vector<Vec2>& path, float along);

 private:
  std::string file_;
  std::vector<ScriptedPointer> events_;
  std::vector<ScriptGesture> gestures_;
};

// Feeds a script into an InputSystem as game time passes.
class InputPlayer {
 public:
  InputPlayer(InputSystem& input, InputScript script);
  ~InputPlayer();
  InputPlayer(const InputPlayer&) = delete;
  InputPlayer& operator=(const InputPlayer&) = delete;
  bool Done() const { return next_ >= script_.Events().size(); }
  // Why playback stopped (a name the scene lacks); empty while all is well.
  const std::string& Error() const { return error_; }

 private:
  void Feed();
  void Fail(std::string error);
  InputSystem& input_;
  InputScript script_;
  size_t next_ = 0;
  bool started_ = false;
  double start_ = 0;
  // each gesture's points, found when it presses
  std::vector<std::optional<std::vector<Vec2>>> paths_;
  std::string error_;
};

}  // namespace engine
