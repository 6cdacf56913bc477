/*
 * Turns a JSON script into a time-sorted list of pointer and key events and plays them as the game
 * clock advances. Parse checks the entries in file order and expands each into one gesture plus
 * the events that follow its path, linked by index. InputPlayer hooks itself into InputSystem's
 * beforeInput, so Feed runs ahead of the queue being drained and pushes whatever has come due.
 * Named points stay names until playback, when Resolve asks the finder registered for their kind;
 * kinds therefore have to be registered before Parse, which rejects unknown ones.
 */
#include "engine/input/input_script.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>

#include "engine/base/log.h"
#include "engine/base/outside_data.h"
#include "engine/base/paths.h"
#include "engine/input/input_system.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr size_t kMaxEvents = 100000;
constexpr double kMaxTime = 24 * 3600;
constexpr size_t kMaxName = 200;

struct Fail {
  std::string message;
};

std::map<std::string, InputScript::TargetFinder>& Targets() {
  static std::map<std::string, InputScript::TargetFinder> targets;
  return targets;
}

std::string KnownTargets() {
  std::string out;
  for (const auto& [kind, find] : Targets()) out += (out.empty() ? "" : ", ") + ("{\"" + kind + "\": NAME}");
  return out;
}

// Checks and converts single values. Parse moves `where` on from event to event, so an error reads
// like "run.json: event 3: missing 'at'". Error throws a Fail, which Parse catches at its end.
struct Reader {
  std::string file;
  std::string where;
  [[noreturn]] void Error(const std::string& what) const { throw Fail{file + ": " + where + ": " + what}; }
  Vec2 Point(const nlohmann::json& v, const char* key) const {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      Error(std::string("'") + key + "' expects [x, y]" + (Targets().empty() ? "" : " or " + KnownTargets()));
    double x = v[0].get<double>(), y = v[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e7 || std::fabs(y) > 1e7)
      Error(std::string("'") + key + "' is out of range");
    return {static_cast<float>(x), static_cast<float>(y)};
  }
  // [x, y], or a thing of the scene by name: {"pin": "PinDam", "offset": [dx, dy]}.
  ScriptPoint Place(const nlohmann::json& v, const char* key) const {
    // A plain pair leaves kind empty, which is how Named and Resolve tell it from a named point.
    if (!v.is_object()) return {Point(v, key), "", ""};
    ScriptPoint p;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it.key() == "offset") {
        p.position = Point(it.value(), "offset");
      } else if (Targets().count(it.key())) {
        if (!p.kind.empty()) Error(std::string("'") + key + "' names both a " + p.kind + " and a " + it.key());
        if (!it.value().is_string() || it.value().get<std::string>().empty() || it.value().get<std::string>().size() > kMaxName)
          Error(std::string("'") + key + "': '" + it.key() + "' expects a name");
        p.kind = it.key();
        p.name = it.value().get<std::string>();
      } else {
        Error(std::string("'") + key + "': unknown member '" + it.key() + "'" +
              (Targets().empty() ? "" : " (a point is [x, y] or " + KnownTargets() + ")"));
      }
    }
    if (p.kind.empty()) Error(std::string("'") + key + "' names nothing" + (Targets().empty() ? "" : ": " + KnownTargets()));
    return p;
  }
  double Seconds(const nlohmann::json& v, const char* key, double lo) const {
    if (!v.is_number()) Error(std::string("'") + key + "' expects seconds");
    double s = v.get<double>();
    if (!std::isfinite(s) || s < lo || s > kMaxTime) Error(std::string("'") + key + "' is out of range");
    return s;
  }
  bool Coordinates(const nlohmann::json& v) const {
    if (v == "world") return true;
    if (v == "screen") return false;
    Error("'coordinates' is \"world\" or \"screen\"");
  }
};

}  // namespace

void InputScript::RegisterTarget(const std::string& kind, TargetFinder find) { Targets()[kind] = std::move(find); }

bool ScriptGesture::Named() const {
  return std::any_of(path.begin(), path.end(), [](const ScriptPoint& p) { return !p.kind.empty(); });
}

// Returns a script only when the whole file is valid; the first error abandons the partly built
// one. `down` tracks, per pointer, whether the entries read so far leave it pressed, and that
// decides if a move, a release or a new press is accepted.
std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& file, std::string* error) {
  Reader r{file, "file"};
  try {
    std::string why;
    auto parsed = ParseJson(text, &why);
    if (!parsed) throw Fail{file + ": " + why};
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) r.Error("expected an object with \"events\"");
    bool world = true;
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (it.key() != "coordinates" && it.key() != "events") r.Error("unknown member '" + it.key() + "'");
    if (doc.contains("coordinates")) world = r.Coordinates(doc["coordinates"]);
    if (!doc.contains("events") || !doc["events"].is_array()) r.Error("expected \"events\": [...]");
    InputScript s;
    s.file_ = file;
    std::map<int, bool> down;
    double last = 0;
    const auto& list = doc["events"];
    for (size_t i = 0; i < list.size(); ++i) {
      r.where = "event " + std::to_string(i);
      const auto& e = list[i];
      if (!e.is_object()) r.Error("expected an object");
      static const char* known[] = {"at", "tap", "hold", "drag", "duration", "release", "down", "move", "up", "key", "pointer", "coordinates"};
      for (auto it = e.begin(); it != e.end(); ++it)
        if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }))
          r.Error("unknown member '" + it.key() + "'");
      if (!e.contains("at")) r.Error("missing 'at'");
      double at = r.Seconds(e["at"], "at", 0);
      if (at < last) r.Error("'at' goes back in time");
      last = at;
      int pointer = 0;
      if (e.contains("pointer")) {
        if (!e["pointer"].is_number_integer() || e["pointer"].get<long long>() < 0 || e["pointer"].get<long long>() > 9)
          r.Error("'pointer' expects 0..9");
        pointer = e["pointer"].get<int>();
      }
      bool w = e.contains("coordinates") ? r.Coordinates(e["coordinates"]) : world;
      int kinds = e.contains("tap") + e.contains("drag") + e.contains("down") + e.contains("move") + e.contains("up") +
                  e.contains("key");
      if (kinds != 1) r.Error("expected exactly one of tap, drag, down, move, up, key");
      ScriptGesture g;
      g.event = i;
      g.world = w;
      // The index this gesture will have once it is pushed at the end of the loop; add stores it
      // in events made before that.
      const size_t gesture = s.gestures_.size();
      auto add = [&](double t, PointerPhase ph, float along, bool keep = false) {
        // The cap counts generated events, not entries: a default drag of 0.25 s makes 1 press, 15
        // moves and 1 release, 17 in all.
        if (s.events_.size() >= kMaxEvents) r.Error("too many events");
        s.events_.push_back({t, ph, gesture, along, keep, pointer});
      };
      if (e.contains("key")) {
        g.member = "key";
        const auto& k = e["key"];
        if (!k.is_string() || k.get<std::string>().empty() || k.get<std::string>().size() > 32)
          r.Error("'key' expects a key's name (\"Tab\", \"Return\")");
        // Only the time and the name of a key event matter; Feed sends it before looking at phase
        // or path.
        add(at, PointerPhase::Down, 0);
        s.events_.back().key = k.get<std::string>();
      } else if (e.contains("tap")) {
        g.member = "tap";
        if (down[pointer]) r.Error("tap while the pointer is down");
        g.path.push_back(r.Place(e["tap"], "tap"));
        double hold = e.contains("hold") ? r.Seconds(e["hold"], "hold", 0) : 0;
        add(at, PointerPhase::Down, 0);
        // At least half a frame separates press and release. For a tap at 1.5 the release is due
        // at about 1.5083, so a press landing exactly on a 60 Hz frame is released on the next
        // one.
        add(at + std::max(hold, kFrame * 0.5), PointerPhase::Up, 0);
      } else if (e.contains("drag")) {
        g.member = "drag";
        const auto& path = e["drag"];
        if (!path.is_array() || path.size() < 2) r.Error("'drag' expects a list of at least two points");
        for (const auto& p : path) g.path.push_back(r.Place(p, "drag"));
        double duration = e.contains("duration") ? r.Seconds(e["duration"], "duration", 0) : 0.25;
        bool release = true;
        if (e.contains("release")) {
          if (!e["release"].is_boolean()) r.Error("'release' expects true or false");
          release = e["release"].get<bool>();
        }
        if (down[pointer]) r.Error("drag while the pointer is down");
        add(at, PointerPhase::Down, 0);
        // One move per 1/60 s, and at least one even for duration 0. The 1e-9 absorbs rounding, so
        // 0.25 s, which is 15 frames, does not become 16.
        int steps = std::max(1, static_cast<int>(std::ceil(duration / kFrame - 1e-9)));
        if (static_cast<size_t>(steps) > kMaxEvents) r.Error("'duration' is too long");
        // k / steps reaches 1 in the last round, so the path's final point is hit: a 0.05 s drag
        // takes 3 moves, at 1/3, 2/3 and 1.
        for (int k = 1; k <= steps; ++k)
          add(at + duration * k / steps, PointerPhase::Move, static_cast<float>(k) / static_cast<float>(steps));
        // Half a frame later than the last move, so the release sorts after it.
        if (release) add(at + duration + kFrame * 0.5, PointerPhase::Up, 1);
        else down[pointer] = true;
      } else if (e.contains("down")) {
        g.member = "down";
        if (down[pointer]) r.Error("'down' while the pointer is down");
        g.path.push_back(r.Place(e["down"], "down"));
        add(at, PointerPhase::Down, 0);
        down[pointer] = true;
      } else if (e.contains("move")) {
        g.member = "move";
        if (!down[pointer]) r.Error("'move' while the pointer is up");
        g.path.push_back(r.Place(e["move"], "move"));
        add(at, PointerPhase::Move, 0);
      } else {
        g.member = "up";
        if (!down[pointer]) r.Error("'up' while the pointer is up");
        // {"up": null} gives no point: the path stays empty and Feed uses the pointer's last known
        // position.
        if (e["up"].is_null()) add(at, PointerPhase::Up, 0, true);
        else {
          g.path.push_back(r.Place(e["up"], "up"));
          add(at, PointerPhase::Up, 0);
        }
        down[pointer] = false;
      }
      s.gestures_.push_back(std::move(g));
    }
    // Entries are ordered by their start only, and a drag can run past the next entry: one from
    // 3.0 to 3.5 overlaps a tap at 3.2. Feed stops at the first event not yet due and Duration
    // reads the last one, so both need time order. A stable sort keeps events of equal time in the
    // order they were made.
    std::stable_sort(s.events_.begin(), s.events_.end(),
                     [](const ScriptedPointer& a, const ScriptedPointer& b) { return a.at < b.at; });
    return s;
  } catch (const Fail& f) {
    if (error) *error = f.message;
  } catch (const std::exception& e) {
    if (error) *error = file + ": " + e.what();
  }
  return std::nullopt;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
  std::string why;
  auto text = Paths::ReadText(path, &why);
  if (!text) {
    if (error) *error = path + ": " + why;
    return std::nullopt;
  }
  return Parse(*text, path, error);
}

std::optional<std::vector<Vec2>> InputScript::Resolve(const ScriptGesture& g, Runtime& rt, std::string* error) const {
  std::vector<Vec2> out;
  for (const ScriptPoint& p : g.path) {
    if (p.kind.empty()) {
      out.push_back(p.position);
      continue;
    }
    auto target = Targets().find(p.kind);
    std::optional<Vec2> at = target != Targets().end() ? target->second(rt, p.name) : std::nullopt;
    if (!at) {
      if (error)
        *error = file_ + ": event " + std::to_string(g.event) + ": '" + g.member + "' names " + p.kind + " '" + p.name +
                 "', and the scene has no " + p.kind + " of that name";
      return std::nullopt;
    }
    // Finders answer in world coordinates, so the offset is added there first, and only a screen
    // gesture converts the sum.
    Vec2 world = *at + p.position;
    out.push_back(g.world ? world : InputSystem::Of(rt).WorldToScreen(world));
  }
  return out;
}

Vec2 InputScript::PointAlong(const std::vector<Vec2>& path, float along) {
  if (path.empty()) return {};
  if (path.size() == 1 || along >= 1) return path.back();
  float total = 0;
  for (size_t k = 1; k < path.size(); ++k) total += Vec2::Distance(path[k - 1], path[k]);
  float left = total * along;
  for (size_t m = 1; m < path.size(); ++m) {
    float seg = Vec2::Distance(path[m - 1], path[m]);
    // The last segment takes any remainder left by float rounding, and a zero-length one returns
    // its end instead of dividing by zero.
    if (left <= seg || m + 1 == path.size())
      return Vec2::Lerp(path[m - 1], path[m], seg > 0 ? std::min(left / seg, 1.f) : 1.f);
    left -= seg;
  }
  return path.back();
}

// script_ is declared before paths_ and so is initialized first, which sizing paths_ from it
// depends on. The hook captures `this`, and the destructor writes to input_, so the player has to
// be destroyed before the InputSystem.
InputPlayer::InputPlayer(InputSystem& input, InputScript script)
    : input_(input), script_(std::move(script)), paths_(script_.Gestures().size()) {
  input_.beforeInput = [this] { Feed(); };
}

InputPlayer::~InputPlayer() { input_.beforeInput = nullptr; }

// A non-empty error_ makes Feed return at once from then on. next_ is not advanced, so Done()
// stays false and Error() is what tells a caller that playback has ended.
void InputPlayer::Fail(std::string error) {
  error_ = std::move(error);
  Log::Error(error_);
}

void InputPlayer::Feed() {
  Runtime* rt = Runtime::Current();
  if (!rt || !error_.empty()) return;
  if (!started_) {
    started_ = true;
    // Playback starts one frame back, so an event at 0 is due in the first Feed: at time 10 with a
    // 0.02 s frame, start_ is 9.98.
    start_ = rt->clock.time - rt->clock.deltaTime;
    // every name is checked before the first touch plays
    for (const ScriptGesture& g : script_.Gestures()) {
      std::string error;
      if (g.Named() && !script_.Resolve(g, *rt, &error)) return Fail(error);
    }
  }
  const auto& ev = script_.Events();
  // The 1e-9 keeps rounding from delaying an event by a frame. After a long frame, the loop pushes
  // all that came due, in order.
  while (next_ < ev.size() && start_ + ev[next_].at <= rt->clock.time + 1e-9) {
    const ScriptedPointer& e = ev[next_];
    if (!e.key.empty()) {
      ++next_;
      input_.PushKey(e.key);
      continue;
    }
    const ScriptGesture& g = script_.Gestures()[e.gesture];
    // a gesture finds its named points once, as it presses
    auto& path = paths_[e.gesture];
    if (!path) {
      std::string error;
      // A thing present at the first check may be gone by now, so this can still fail.
      path = script_.Resolve(g, *rt, &error);
      if (!path) return Fail(error);
    }
    ++next_;
    if (e.keepPosition) {
      input_.Push(e.phase, input_.PointerPosition(e.pointerId), e.pointerId);
    } else if (g.world) {
      input_.PushWorld(e.phase, InputScript::PointAlong(*path, e.along), e.pointerId);
    } else {
      input_.Push(e.phase, InputScript::PointAlong(*path, e.along), e.pointerId);
    }
  }
}

}  // namespace engine
