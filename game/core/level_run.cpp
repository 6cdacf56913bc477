#include "game/core/level_run.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

#include "engine/base/paths.h"
#include "engine/base/random.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/actors/player.h"
#include "game/core/game_controller.h"
#include "game/core/key_base.h"
#include "game/core/level_base.h"
#include "game/core/level_zones.h"
#include "game/progress/game_managers.h"

namespace game {

namespace {

// Pulls pins by name at timed waits once play starts, the way the hint run does.
class ScriptedPulls : public engine::Component {
  // The waits add up: times 1 and 2 pull at about 1 and 3 seconds after play starts. The routine
  // walks the member vector across its waits, so pulls must not change once it is running.
  PINFOLD_TYPE(ScriptedPulls)
 public:
  std::vector<TimedPull> pulls;
  void Start() override { StartRoutine(IEPull()); }

 private:
  engine::Routine IEPull() {
    co_await engine::WaitUntil{[] {
      GameController* gc = GameController::Instance();
      return gc && gc->GetGameState() != GameState::Setup;
    }};
    for (const TimedPull& p : pulls) {
      co_await engine::WaitForSeconds{p.time};
      // Pins are looked up anew at each pull, so none is held across a wait during which it could
      // be destroyed. The first pin of that name is pulled, and a name with no match is passed
      // over.
      for (KeyBase* key : engine::Runtime::Current()->FindObjectsOfType<KeyBase>())
        if (key->name() == p.key) {
          key->AutoPull();
          break;
        }
    }
  }
};

// Sees the level reach LevelCompleted.
class CompletionWatch : public engine::Component {
  // Binds once, then only holds the flag, which nothing here resets. Until the level script is
  // bound, Update tries again every frame.
  PINFOLD_TYPE(CompletionWatch)
 public:
  bool completed = false;
  bool bound = false;
  void Update() override {
    // bound after the level script's start, which replaces every handler
    if (bound || !LevelBase::Instance() || !GameController::LevelCompleted.IsBoundTo(LevelBase::Instance())) return;
    GameController::LevelCompleted.Add(this, [this] { completed = true; });
    bound = true;
  }
};

// Keeps three decimals for reports, so 1.23456 becomes 1.235.
double Round3(double v) { return std::round(v * 1000) / 1000; }

// Fills only conversions not already set. The main camera is looked up at each call, since this
// runs before the scenes load; with no camera a point passes through unchanged.
void InstallCameraConversions(engine::InputSystem& input) {
  if (!input.screenToWorld)
    input.screenToWorld = [](engine::Vec2 s) {
      engine::Camera* cam = engine::Camera::main();
      return cam ? cam->ScreenToWorld(s, engine::Screen::Size()) : s;
    };
  if (!input.worldToScreen)
    input.worldToScreen = [](engine::Vec2 w) {
      engine::Camera* cam = engine::Camera::main();
      return cam ? cam->WorldToScreen(w, engine::Screen::Size()) : w;
    };
}

// The completion zones against the spawned hero and the win run: a zone on
// the win run's side of the hero's start, with the hero's tag; a LevelDone
// zone when the win needs one.
std::vector<std::string> LayoutErrors(engine::Runtime& rt, const LevelBase& level, const Player* hero,
                                      const std::string& file) {
  std::vector<std::string> out;
  std::vector<LevelCompleted*> zones = rt.FindObjectsOfType<LevelCompleted>(true);
  const bool left = level.winRunDirection == DIRECTION::Left;
  engine::SceneObject* start = level.playerStartPosition.Get();
  // Without a start object the side test measures from x = 0.
  const float startX = start ? start->transform.Position().x : 0.0f;
  const std::string heroTag = hero ? hero->gameObject().tag : std::string("Player");
  bool onPath = false;
  for (LevelCompleted* z : zones) {
    // A zone ignores objects whose tag differs from its playerTag, so a mismatch means the hero
    // can never complete the level there.
    if (z->playerTag != heroTag)
      out.push_back(file + ": object '" + z->gameObject().Path() + "' component 'LevelCompleted' field 'playerTag': '" +
                    z->playerTag + "' is not the hero's tag '" + heroTag + "'");
    float x = z->gameObject().transform.Position().x;
    // The comparison is strict. For a run to the right from x = -2, a zone at 3 counts and one at
    // -2 does not.
    if (left ? x < startX : x > startX) onPath = true;
  }
  if (zones.empty()) {
    out.push_back(file + ": no LevelCompleted zone: the win run has nowhere to end");
  } else if (!onPath) {
    out.push_back(file + ": no LevelCompleted zone lies " + (left ? "left" : "right") +
                  " of the hero's start, where the win run (winRunDirection " + engine::EnumName(level.winRunDirection) +
                  ") goes");
  }
  if (level.isCheckLevelDone && rt.FindObjectsOfType<LevelDone>(true).empty())
    out.push_back(file + ": object '" + level.gameObject().Path() + "' component '" + level.TypeName() +
                  "' field 'isCheckLevelDone': set, but the level has no LevelDone zone");
  return out;
}

// The HUD a level is played under: the level title, the replay and hint
// buttons and the banner strip, in canvas units.
struct HudPiece {
  std::string path;
  engine::ui::UiRect bounds;
  float scale = 1;  // screen pixels per canvas unit
};
std::vector<HudPiece> HudOf(engine::Runtime& rt) {
  std::vector<HudPiece> out;
  // headless nothing draws, so nothing has laid the canvases out
  for (engine::ui::Canvas* c : engine::ui::Canvas::ActiveCanvases()) c->Layout();
  // the replay and hint buttons count while hidden too: they show in play
  for (engine::ui::RectTransform* r : rt.FindObjectsOfType<engine::ui::RectTransform>(true)) {
    engine::SceneObject& o = r->gameObject();
    engine::SceneObject* parent = o.transform.Parent() ? &o.transform.Parent()->Owner() : nullptr;
    bool hud = (parent && parent->name == "Hud") || o.name == "Banner";
    if (!hud || !r->canvas()) continue;
    engine::ui::UiRect b = r->CanvasBounds();
    if (b.w > 0 && b.h > 0) out.push_back({o.Path(), b, r->canvas()->scaleFactor()});
  }
  return out;
}

// Every pin must take a touch on its round handle (the end of its grip it is
// pulled to), whatever the level draws there: the game's own picking decides,
// and a finger must be able to get there: on the screen, off the HUD.
std::vector<std::string> PinHandleErrors(engine::Runtime& rt, const std::vector<HudPiece>& hud, const std::string& file) {
  std::vector<std::string> out;
  engine::InputSystem& input = engine::InputSystem::Of(rt);
  const engine::Vec2 screen = engine::Screen::Size();
  // the handle's middle at least this far inside the screen's edges, in pixels
  constexpr float kEdge = 10;
  for (KeyBase* k : rt.FindObjectsOfType<KeyBase>(false)) {
    if (k->type != KeyType::Normal || k->IsDone()) continue;
    engine::Vec2 handle = k->HandlePoint();
    std::ostringstream where;
    where << "(" << Round3(handle.x) << ", " << Round3(handle.y) << ")";
    const std::string pin = file + ": object '" + k->gameObject().Path() + "' component 'KeyBase': ";
    engine::Vec2 at = input.WorldToScreen(handle);
    if (at.x < kEdge || at.y < kEdge || at.x > screen.x - kEdge || at.y > screen.y - kEdge) {
      out.push_back(pin + "its handle at " + where.str() + " is off the screen, out of a finger's reach");
      continue;
    }
    if (auto p = std::find_if(hud.begin(), hud.end(), [&](const HudPiece& h) { return h.bounds.Contains(at / h.scale); });
        p != hud.end()) {
      out.push_back(pin + "its handle at " + where.str() + " lies under the HUD's '" + p->path + "'");
      continue;
    }
    engine::Collider2D* hit = input.PickAt(handle);
    engine::SceneObject* handler = hit ? engine::InputSystem::HandlerOf(hit) : nullptr;
    if (handler == &k->gameObject()) continue;
    out.push_back(pin + "a touch on its handle at " + where.str() + " reaches " +
                  (handler ? "'" + handler->Path() + "'" : std::string("nothing")));
  }
  return out;
}

// Pins whose drawing reaches over the HUD, the first time each does. The
// HUD and the pins are taken once, when play starts; the HUD stays put.
class HudWatch {
 public:
  void Start(engine::Runtime& rt) {
    hud_ = HudOf(rt);
    for (KeyBase* k : rt.FindObjectsOfType<KeyBase>(false)) pins_.emplace_back(k);
  }
  void Frame(engine::Runtime& rt, double at, const std::string& file) {
    if (hud_.empty()) return;
    engine::InputSystem& input = engine::InputSystem::Of(rt);
    for (engine::Ref<KeyBase>& ref : pins_) {
      KeyBase* k = ref.Get();
      if (!k) continue;
      for (const HudPiece& piece : hud_) {
        engine::Vec2 lo, hi;
        bool first = true;
        for (engine::Vec2 w : k->DrawnCorners()) {
          engine::Vec2 c = input.WorldToScreen(w) / piece.scale;
          lo = first ? c : engine::Vec2{std::min(lo.x, c.x), std::min(lo.y, c.y)};
          hi = first ? c : engine::Vec2{std::max(hi.x, c.x), std::max(hi.y, c.y)};
          first = false;
        }
        // a few canvas units of grace for anti-aliased edges
        constexpr float kGrace = 3;
        engine::Vec2 pmin = piece.bounds.Min(), pmax = piece.bounds.Max();
        bool overlaps = lo.x < pmax.x - kGrace && hi.x > pmin.x + kGrace && lo.y < pmax.y - kGrace && hi.y > pmin.y + kGrace;
        if (!overlaps) continue;
        std::ostringstream o;
        o << file << ": object '" << k->gameObject().Path() << "' component 'KeyBase': the pin " << (k->IsDone() ? "rests" : "reaches")
          << " over the HUD's '" << piece.path << "' at " << Round3(at) << " s; a pin must stay inside the level's frame";
        errors.push_back(o.str());
        ref = engine::Ref<KeyBase>();  // reported once
        break;
      }
    }
  }
  std::vector<std::string> errors;

 private:
  std::vector<HudPiece> hud_;
  std::vector<engine::Ref<KeyBase>> pins_;
};

// Why a level that neither won nor lost stalled.
std::string StallReason(LevelBase& level) {
  // Tests run from the most specific cause to the most general, and the first match is reported. A
  // missing or dead hero gives an empty string, meaning no reason can be told.
  Player* hero = level.player.Get();
  if (!hero || hero->IsDead()) return "";
  if (level.isWin) return "the level was won but the hero never reached a LevelCompleted zone";
  for (const KeyHint& h : level.lstKeyHint)
    if (KeyBase* k = h.key.Get(); k && h.isCheckWin && !k->IsDone())
      return "hint pin '" + k->name() + "' is not done";
  if (level.isCheckLevelDone && !level.isLevelDone) return "the hero never reached the LevelDone zone";
  if (level.CheckWinLevel())
    return "the win condition holds, but nothing fired CheckWin after it became true";
  return "the script's own win condition never held";
}

}  // namespace

std::string RunLengthError(const engine::InputScript& input, const std::string& file) {
  if (input.Duration() <= kMostRunSeconds) return {};
  std::ostringstream s;
  s << file << ": a touch at " << input.Duration() << " s lies beyond the " << kMostRunSeconds
    << " s a run may last";
  return s.str();
}

int LevelIndexOf(const std::string& scene) {
  static const std::regex re("Level([0-9]{2,3})");
  std::smatch m;
  // The whole name must match, with two or three digits: "Level07" gives 7, while "Level7" and
  // "Level07b" give -1. Three digits at most also keep stoi from overflowing.
  if (!std::regex_match(scene, m, re)) return -1;
  return std::stoi(m[1].str());
}

std::vector<LevelScene> ListLevelScenes() {
  std::vector<LevelScene> out;
  std::error_code ec;
  // With the error code overload, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& e : std::filesystem::directory_iterator(engine::Paths::Assets() / "scenes", ec)) {
    if (e.path().extension() != ".json") continue;
    std::string name = e.path().stem().string();
    int index = LevelIndexOf(name);
    // The name must survive the round trip: "Level007" parses as 7, but index 7 is spelled
    // "Level07", so it is left out and no index is listed twice.
    if (index >= 0 && LevelBase::LevelSceneName(index) == name) out.push_back({index, name});
  }
  // Directory order is unspecified, so the list is sorted by index.
  std::sort(out.begin(), out.end(), [](const LevelScene& a, const LevelScene& b) { return a.index < b.index; });
  return out;
}

LevelRunResult RunLevel(const LevelRunOptions& o) {
  LevelRunResult result;
  engine::Random::Seed(o.seed);
  GameController::ClearHooks();
  LevelBase::OnWinLevel.Clear();
  int index = LevelIndexOf(o.scene);
  if (index >= 0) GameManagers::LevelCurrent = index;

  engine::Runtime rt;
  rt.headless = true;
  InstallCameraConversions(engine::InputSystem::Of(rt));
  auto gameplay = rt.LoadSceneAsync("GamePlay", engine::LoadSceneMode::Single);
  auto level = rt.LoadSceneAsync(o.scene, engine::LoadSceneMode::Additive);
  rt.RunUntil([&] { return gameplay->isDone && level->isDone; }, 5);
  if (!gameplay->error.empty() || !level->error.empty() || !gameplay->isDone || !level->isDone) {
    result.error = !gameplay->error.empty() ? gameplay->error
                   : !level->error.empty()  ? level->error
                                            : "the scenes did not finish loading";
    return result;
  }
  if (!LevelBase::Instance() || !GameController::Instance()) {
    result.error = !GameController::Instance() ? "scenes/GamePlay.json has no GameController"
                                               : "scenes/" + o.scene + ".json has no level script";
    return result;
  }
  if (const engine::SceneInfo* info = rt.FindScene(o.scene)) result.checks = LevelChecksOf(*info);
  for (const KeyHint& h : LevelBase::Instance()->lstKeyHint)
    if (KeyBase* k = h.key.Get()) result.hintRun.push_back({h.time, k->name()});

  if (o.hint) {
    if (GameManagers* gm = GameManagers::Instance()) {
      gm->SetIsGameHint(true);
    } else {
      GameController::Instance()->IsTestLevelHint = true;
    }
  }
  engine::SceneObject* driver = rt.CreateObject("LevelRunDriver");
  engine::Ref<CompletionWatch> watch(driver->AddComponent<CompletionWatch>());
  if (!o.pulls.empty()) driver->AddComponent<ScriptedPulls>()->pulls = o.pulls;
  std::optional<engine::InputPlayer> input;
  if (o.input) input.emplace(engine::InputSystem::Of(rt), *o.input);

  // the actors present at the start, so those destroyed since are reported dead
  std::vector<std::pair<std::string, engine::Ref<engine::Component>>> living;
  for (engine::SceneObject* obj : rt.LiveObjects(true))
    for (auto& c : obj->Components())
      if (dynamic_cast<Living*>(c.get())) living.emplace_back(obj->name, engine::Ref<engine::Component>(c.get()));

  const double start = rt.clock.time;
  const double limit = std::min(kMostRunSeconds, o.forSeconds > 0   ? o.forSeconds
                                                 : o.timeLimit > 0 ? o.timeLimit
                                                                   : result.checks.timeLimit);
  GameController* gc = GameController::Instance();
  engine::Ref<GameController> gcRef(gc);
  bool completedSeen = false;
  // a loss stays a loss once seen: the lose screen's countdown later starts the level again
  bool lostSeen = false;
  bool layoutChecked = false;
  bool handlesChecked = false;
  std::map<std::string, engine::Vec2> handles;
  HudWatch hud;
  const std::string file = "scenes/" + o.scene + ".json";
  engine::Ref<LevelBase> levelRef(LevelBase::Instance());
  while (rt.clock.time - start < limit - 1e-9) {
    if (o.frame) {
      o.frame(rt, engine::Runtime::kHeadlessFrame);
    } else {
      rt.Frame(engine::Runtime::kHeadlessFrame);
    }
    // a touch that names no pin of the level: the run cannot be played as written
    if (input && !input->Error().empty()) {
      result.error = input->Error();
      return result;
    }
    // after the first frame the level script has started and spawned the hero
    if (!layoutChecked && levelRef) {
      layoutChecked = true;
      GameController* c = gcRef.Get();
      result.layoutErrors = LayoutErrors(rt, *levelRef.Get(), c ? c->player.Get() : nullptr, "scenes/" + o.scene + ".json");
    }
    GameController* c = gcRef.Get();
    if (result.playStartedAt < 0 && c && c->GetGameState() != GameState::Setup)
      result.playStartedAt = rt.clock.time - start;
    // once play starts the pins' grips are in the physics and nothing has moved yet
    if (!handlesChecked && c && c->GetGameState() == GameState::Play) {
      handlesChecked = true;
      for (KeyBase* k : rt.FindObjectsOfType<KeyBase>(false)) handles[k->name()] = k->HandlePoint();
      hud.Start(rt);
      for (std::string& e : PinHandleErrors(rt, HudOf(rt), file)) result.layoutErrors.push_back(std::move(e));
    }
    // the HUD is judged from the start of play, once the camera has settled
    if (handlesChecked) hud.Frame(rt, rt.clock.time - start, file);
    bool lost = c && c->IsLose();
    if (lost) lostSeen = true;
    if (watch && watch->completed) completedSeen = true;
    if (result.decidedAt < 0 && (completedSeen || lost)) {
      result.decidedAt = rt.clock.time - start;
      if (o.forSeconds <= 0) break;
    }
  }
  for (std::string& e : hud.errors) result.layoutErrors.push_back(std::move(e));
  result.elapsed = rt.clock.time - start;
  result.completed = completedSeen;
  if (GameController* c = gcRef.Get()) {
    result.lost = c->IsLose();
    result.state = c->GetGameState();
    if (Player* p = c->player.Get()) {
      result.hasHero = true;
      result.heroAlive = !p->IsDead();
      result.heroPosition = p->transform().Position().xy();
    }
  }
  result.lost = result.lost || lostSeen;
  // a completed level stays won even if something kills the hero afterwards
  result.outcome = result.completed ? LevelOutcome::Completed : result.lost ? LevelOutcome::Lost : LevelOutcome::Undecided;
  if (result.completed && result.lost) result.outcome = LevelOutcome::Completed;
  if (result.outcome == LevelOutcome::Undecided)
    if (LevelBase* l = levelRef.Get()) result.stall = StallReason(*l);
  for (KeyBase* k : rt.FindObjectsOfType<KeyBase>(true)) {
    auto h = handles.find(k->name());
    result.pins.push_back({k->name(), k->IsDone(), h != handles.end() ? h->second : k->HandlePoint()});
  }
  for (auto& [name, ref] : living) {
    engine::Component* c = ref.Get();
    engine::Vec2 at = c ? c->transform().Position().xy() : engine::Vec2{};
    result.actors.push_back({name, c && dynamic_cast<Living*>(c)->IsAlive(), at});
  }
  return result;
}

engine::Json LevelRunResult::ToJson() const {
  engine::Json j;
  j["outcome"] = engine::EnumName(outcome);
  if (outcome == LevelOutcome::NotLoaded) {
    j["error"] = error;
    return j;
  }
  j["state"] = engine::EnumName(state);
  j["completed"] = completed;
  j["lost"] = lost;
  j["elapsed"] = Round3(elapsed);
  if (decidedAt >= 0) j["decidedAt"] = Round3(decidedAt);
  if (playStartedAt >= 0) j["playStartedAt"] = Round3(playStartedAt);
  engine::Json jp = engine::Json::array();
  for (const Pin& p : pins)
    jp.push_back({{"name", p.name}, {"isDone", p.isDone}, {"handle", {Round3(p.handle.x), Round3(p.handle.y)}}});
  j["pins"] = jp;
  if (hasHero) {
    j["hero"] = {{"alive", heroAlive}, {"position", {Round3(heroPosition.x), Round3(heroPosition.y)}}};
  } else {
    j["hero"] = nullptr;
  }
  engine::Json ja = engine::Json::array();
  for (const Actor& a : actors)
    ja.push_back({{"name", a.name}, {"alive", a.alive}, {"position", {Round3(a.position.x), Round3(a.position.y)}}});
  j["actors"] = ja;
  if (!layoutErrors.empty()) j["layoutErrors"] = layoutErrors;
  if (!stall.empty()) j["stall"] = stall;
  return j;
}

}  // namespace game
