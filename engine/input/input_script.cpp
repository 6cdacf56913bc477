/*
 * Turns a JSON list of taps, drags and single pointer events into a time-sorted event list, then
 * plays it into an InputSystem. Parse checks the entries in order and expands them into Down, Move
 * and Up events; a failed check throws Fail, which Parse catches itself to return nullopt with the
 * message. InputPlayer hooks Feed into `beforeInput`, and each call pushes the events that have
 * come due on the runtime clock.
 */
#include "engine/input/input_script.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/input/input_system.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr size_t kMaxEvents = 100000;
constexpr double kMaxTime = 24 * 3600;

// Not derived from std::exception, so Parse can tell its own checks apart from errors thrown by
// the JSON library.
struct Fail {
  std::string message;
};

struct Reader {
  std::string file;
  // The place being read; Parse updates it for each entry, so a message can read "file: event 3:
  // missing 'at'".
  std::string where;
  [[noreturn]] void Error(const std::string& what) const { throw Fail{file + ": " + where + ": " + what}; }
  Vec2 Point(const nlohmann::json& v, const char* key) const {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      Error(std::string("'") + key + "' expects [x, y]");
    double x = v[0].get<double>(), y = v[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e7 || std::fabs(y) > 1e7)
      Error(std::string("'") + key + "' is out of range");
    return {static_cast<float>(x), static_cast<float>(y)};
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

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& file, std::string* error) {
  Reader r{file, "file"};
  try {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, true, false);
    if (!doc.is_object()) r.Error("expected an object with \"events\"");
    bool world = true;
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (it.key() != "coordinates" && it.key() != "events") r.Error("unknown member '" + it.key() + "'");
    if (doc.contains("coordinates")) world = r.Coordinates(doc["coordinates"]);
    if (!doc.contains("events") || !doc["events"].is_array()) r.Error("expected \"events\": [...]");
    InputScript s;
    // Whether each pointer is down after the entries read so far; a pointer not seen yet reads as
    // false.
    std::map<int, bool> down;
    double last = 0;
    const auto& list = doc["events"];
    for (size_t i = 0; i < list.size(); ++i) {
      r.where = "event " + std::to_string(i);
      const auto& e = list[i];
      if (!e.is_object()) r.Error("expected an object");
      static const char* known[] = {"at", "tap", "hold", "drag", "duration", "release", "down", "move", "up", "pointer", "coordinates"};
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
      int kinds = e.contains("tap") + e.contains("drag") + e.contains("down") + e.contains("move") + e.contains("up");
      if (kinds != 1) r.Error("expected exactly one of tap, drag, down, move, up");
      // The limit counts expanded events, not entries, so one long drag can use up much of it.
      auto add = [&](double t, PointerPhase ph, Vec2 p, bool keep = false) {
        if (s.events_.size() >= kMaxEvents) r.Error("too many events");
        s.events_.push_back({t, ph, p, w, keep, pointer});
      };
      if (e.contains("tap")) {
        if (down[pointer]) r.Error("tap while the pointer is down");
        Vec2 p = r.Point(e["tap"], "tap");
        double hold = e.contains("hold") ? r.Seconds(e["hold"], "hold", 0) : 0;
        add(at, PointerPhase::Down, p);
        // The half frame keeps press and release apart: at 60 frames a second a tap at 1.5
        // releases at 1.508, after the frame at 1.5 and in time for the one at 1.517.
        add(at + std::max(hold, kFrame * 0.5), PointerPhase::Up, p);
      } else if (e.contains("drag")) {
        const auto& path = e["drag"];
        if (!path.is_array() || path.size() < 2) r.Error("'drag' expects a list of at least two points");
        std::vector<Vec2> pts;
        for (const auto& p : path) pts.push_back(r.Point(p, "drag"));
        double duration = e.contains("duration") ? r.Seconds(e["duration"], "duration", 0) : 0.25;
        bool release = true;
        if (e.contains("release")) {
          if (!e["release"].is_boolean()) r.Error("'release' expects true or false");
          release = e["release"].get<bool>();
        }
        if (down[pointer]) r.Error("drag while the pointer is down");
        add(at, PointerPhase::Down, pts[0]);
        float total = 0;
        for (size_t k = 1; k < pts.size(); ++k) total += Vec2::Distance(pts[k - 1], pts[k]);
        // One move per 1/60 s, so 0.5 s gives 30. Taking off 1e-9 keeps a rounding error just
        // above 30 from making 31, and a zero duration still gets one move.
        int steps = std::max(1, static_cast<int>(std::ceil(duration / kFrame - 1e-9)));
        if (static_cast<size_t>(steps) > kMaxEvents) r.Error("'duration' is too long");
        for (int k = 1; k <= steps; ++k) {
          // Places the move by distance, so the speed is even over the whole path. For (0,0),
          // (2,0), (2,2) the total is 4: step 24 of 30 is 3.2 along, the first segment takes 2,
          // and the remaining 1.2 of 2 gives (2, 1.2).
          float along = total * static_cast<float>(k) / static_cast<float>(steps);
          Vec2 q = pts.back();
          for (size_t m = 1; m < pts.size(); ++m) {
            float seg = Vec2::Distance(pts[m - 1], pts[m]);
            if (along <= seg || m + 1 == pts.size()) {
              // The final step uses the end point itself, free of rounding; a repeated point makes
              // a segment of length 0, which must not be divided by.
              q = k == steps ? pts.back() : Vec2::Lerp(pts[m - 1], pts[m], seg > 0 ? std::min(along / seg, 1.f) : 1.f);
              break;
            }
            along -= seg;
          }
          add(at + duration * k / steps, PointerPhase::Move, q);
        }
        // Half a frame later, so the release sorts behind the last move. Without a release the
        // pointer stays down for later move and up entries.
        if (release) add(at + duration + kFrame * 0.5, PointerPhase::Up, pts.back());
        else down[pointer] = true;
      } else if (e.contains("down")) {
        if (down[pointer]) r.Error("'down' while the pointer is down");
        add(at, PointerPhase::Down, r.Point(e["down"], "down"));
        down[pointer] = true;
      } else if (e.contains("move")) {
        if (!down[pointer]) r.Error("'move' while the pointer is up");
        add(at, PointerPhase::Move, r.Point(e["move"], "move"));
      } else {
        if (!down[pointer]) r.Error("'up' while the pointer is up");
        // A null position is filled in by Feed at playback, from where the pointer then is.
        if (e["up"].is_null()) add(at, PointerPhase::Up, {}, true);
        else add(at, PointerPhase::Up, r.Point(e["up"], "up"));
        down[pointer] = false;
      }
    }
    // Entries start in order, but their events can overlap: a drag at 3.0 lasting 0.5 s runs past
    // another pointer's tap at 3.2. The stable sort keeps a press before a move at the same time,
    // as in a drag of zero duration.
    std::stable_sort(s.events_.begin(), s.events_.end(),
                     [](const ScriptedPointer& a, const ScriptedPointer& b) { return a.at < b.at; });
    return s;
  } catch (const Fail& f) {
    if (error) *error = f.message;
  } catch (const std::exception& e) {
    if (error) *error = file + ": not valid JSON: " + e.what();
  }
  return std::nullopt;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), path, error);
}

InputPlayer::InputPlayer(InputSystem& input, InputScript script) : input_(input), script_(std::move(script)) {
  // The hook holds `this`, so the player must stay in place until its destructor clears the hook,
  // and the InputSystem has to outlive it.
  input_.beforeInput = [this] { Feed(); };
}

InputPlayer::~InputPlayer() { input_.beforeInput = nullptr; }

void InputPlayer::Feed() {
  Runtime* rt = Runtime::Current();
  // Without a runtime there is no clock, so playback does not start yet.
  if (!rt) return;
  if (!started_) {
    started_ = true;
    // Script time 0 is the start of the first frame fed, so events inside that frame are due at
    // once: at time 2.0 with a delta of 0.1, the start is 1.9.
    start_ = rt->clock.time - rt->clock.deltaTime;
  }
  const auto& ev = script_.Events();
  // Several events can be due in one frame and go out in order; 1e-9 admits an event that misses
  // the clock by rounding alone.
  while (next_ < ev.size() && start_ + ev[next_].at <= rt->clock.time + 1e-9) {
    const ScriptedPointer& e = ev[next_++];
    if (e.keepPosition) {
      input_.Push(e.phase, input_.PointerPosition(e.pointerId), e.pointerId);
    } else if (e.world) {
      input_.PushWorld(e.phase, e.position, e.pointerId);
    } else {
      input_.Push(e.phase, e.position, e.pointerId);
    }
  }
}

}  // namespace engine
