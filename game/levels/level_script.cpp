/*
 * Holds the builder, the runner and the load checks behind the levels' reaction tables. Rules()
 * runs once, through BuildRules(), and fills lists of Reaction objects for the start, the pulls
 * and actor events, plus an optional win run. Fire() tests a rule's leading conditions and hands
 * the rest to RunFrom(), which runs steps until one fails a test or has to wait; a routine then
 * re-enters RunFrom() at the following step. At load, a scene check builds the same table to
 * compare its pins and declared references with the scene.
 */
#include "game/levels/level_script.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/base/log.h"
#include "engine/routine/routine.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "game/actors/player.h"
#include "game/actors/player_animation.h"
#include "game/core/game_controller.h"
#include "game/core/key_base.h"
#include "game/core/level_file.h"

namespace game {

namespace {

struct NeededRef {
  std::string field;
  std::function<bool(const LevelBase&)> isSet;
};

// A function-local static exists from its first use, so registrations made during static
// initialisation can reach it in whatever order they run.
std::map<std::string, std::vector<NeededRef>>& Needs() {
  static std::map<std::string, std::vector<NeededRef>> needs;
  return needs;
}

std::vector<int> Merge(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  // unique() drops only adjacent repeats, so the sort must come first: {3, 1} and {1} give {1, 3}.
  std::sort(a.begin(), a.end());
  a.erase(std::unique(a.begin(), a.end()), a.end());
  return a;
}

}  // namespace

// --- conditions --------------------------------------------------------------

Cond operator&&(const Cond& a, const Cond& b) {
  // Both conditions are copied into the new one, so temporaries such as Done(0) && Done(2) may go;
  // the pins become {0, 2}.
  return Cond([a, b](const LevelScript& s) { return a(s) && b(s); }, Merge(a.pins_, b.pins_));
}

Cond operator||(const Cond& a, const Cond& b) {
  return Cond([a, b](const LevelScript& s) { return a(s) || b(s); }, Merge(a.pins_, b.pins_));
}

Cond operator!(const Cond& a) {
  // A negated test still reads the same pins, so they stay listed for the load check.
  return Cond([a](const LevelScript& s) { return !a(s); }, a.pins_);
}

// --- a rule ----------------------------------------------------------------------

Reaction& Reaction::AddStep(Step s) {
  steps_.push_back(std::move(s));
  return *this;
}

Reaction& Reaction::If(Cond c) { return AddStep({Step::Test, std::move(c), 0, nullptr}); }

Reaction& Reaction::Wait(float seconds) { return AddStep({Step::Pause, Cond(), seconds, nullptr}); }

Reaction& Reaction::WaitUntil(Cond c) { return AddStep({Step::Until, std::move(c), 0, nullptr}); }

Reaction& Reaction::AddAction(std::function<void(LevelScript&)> action) {
  return AddStep({Step::Act, Cond(), 0, std::move(action)});
}

Reaction& Reaction::Log(std::string line) {
  return AddAction([line = std::move(line)](LevelScript&) { engine::Log::Info("{}", line); });
}

Reaction& Reaction::Do(std::function<void(LevelScript&)> action) { return AddAction(std::move(action)); }

Reaction& Reaction::SetActive(engine::ObjRef& object, bool active) {
  // Keeps the address of the reference and looks the object up when the step runs, so the
  // reference must outlive the rule, as a level's field does.
  engine::ObjRef* ref = &object;
  return AddAction([ref, active](LevelScript&) {
    if (engine::SceneObject* o = ref->Get()) o->SetActive(active);
  });
}

Reaction& Reaction::HeroRun(float speed, DIRECTION direction) {
  return AddAction([speed, direction](LevelScript& s) {
    Player* p = s.player.Get();
    if (!p || p->IsDead()) return;
    if (p->playerAnimation) p->playerAnimation->PlayRun();
    p->StartMove(speed, direction);
  });
}

Reaction& Reaction::HeroRun(float speed, ATTACKDIRECTION direction) {
  // Any value other than Left, Up or Down turns into Right.
  DIRECTION d = direction == ATTACKDIRECTION::Left  ? DIRECTION::Left
                : direction == ATTACKDIRECTION::Up  ? DIRECTION::Up
                : direction == ATTACKDIRECTION::Down ? DIRECTION::Down
                                                     : DIRECTION::Right;
  return HeroRun(speed, d);
}

// --- the table -------------------------------------------------------------------

void LevelScript::BuildRules() {
  if (built_) return;
  // Set before Rules() runs, so a nested call returns at once instead of adding the rules twice.
  built_ = true;
  Rules();
}

Reaction& LevelScript::OnStart() {
  // Each rule has its own allocation: chained calls, event hooks and waiting routines keep its
  // address while the list grows.
  onStart_.push_back(std::make_unique<Reaction>());
  return *onStart_.back();
}

Reaction& LevelScript::When(Cond c) {
  onPull_.push_back(std::make_unique<Reaction>());
  // The condition becomes the rule's first Test step, so Fire() checks it before counting the rule
  // as happened.
  return onPull_.back()->If(std::move(c));
}

Reaction& LevelScript::AddEventRule(Subscribe subscribe) {
  onEvent_.push_back({std::move(subscribe), std::make_unique<Reaction>()});
  return *onEvent_.back().reaction;
}

Reaction& LevelScript::WinRun() {
  // A second call discards the earlier win run.
  winRun_ = std::make_unique<Reaction>();
  return *winRun_;
}

std::vector<Reaction*> LevelScript::AllRules() const {
  std::vector<Reaction*> out;
  for (auto* list : {&onStart_, &onPull_})
    for (auto& r : *list) out.push_back(r.get());
  for (const EventRule& e : onEvent_) out.push_back(e.reaction.get());
  if (winRun_) out.push_back(winRun_.get());
  return out;
}

std::vector<int> LevelScript::PinsRead() {
  BuildRules();
  std::vector<int> pins = winWhen_.Pins();
  // Only conditions held in steps are collected; a pin read inside a Do() action or a hand-written
  // Cond without a pin list does not show up here.
  for (Reaction* r : AllRules())
    for (auto& s : r->steps_)
      if (s.kind == Reaction::Step::Test || s.kind == Reaction::Step::Until) pins = Merge(pins, s.test.Pins());
  return pins;
}

std::vector<int> LevelScript::FiredCounts() const {
  std::vector<int> out;
  for (Reaction* r : AllRules()) out.push_back(r->count_);
  return out;
}

Cond LevelScript::Done(int index) const {
  // The pin is looked up whenever the condition is tested, not when the table is built.
  return Cond([index](const LevelScript& s) { return s.PinDone(index); }, {index});
}

Cond LevelScript::NotLost() const {
  return Cond([](const LevelScript& s) { return !s.IsLost(); });
}

Cond LevelScript::Alive() const {
  return Cond([](const LevelScript& s) { return s.HeroAlive(); });
}

bool LevelScript::SameHeight(const engine::Transform& a, const engine::Transform& b, float within) {
  return std::fabs(a.Position().y - b.Position().y) < within;
}

bool LevelScript::HeroAtHeightOf(const LevelScript& s, const engine::Transform& other, float within) {
  Player* hero = s.player.Get();
  return hero && SameHeight(hero->transform(), other, within);
}

bool LevelScript::PinDone(int index) const {
  // An index outside the list counts as not done, which makes !Done() of it true.
  if (index < 0 || static_cast<size_t>(index) >= lstKeys.size()) return false;
  KeyBase* k = lstKeys[index].Get();
  return k && k->IsDone();
}

bool LevelScript::IsLost() const {
  GameController* gc = GameController::Instance();
  return gc && gc->IsLose();
}

// --- running it -----------------------------------------------------------------

void LevelScript::Fire(Reaction& r) {
  if (r.once_ && r.fired_) return;
  // the leading tests decide whether the rule happens at all
  size_t i = 0;
  // A failed leading test leaves the rule unfired, so even a Once() rule can still happen later:
  // with Done(1) && Done(3), pulling pin 1 alone does not use it up.
  for (; i < r.steps_.size() && r.steps_[i].kind == Reaction::Step::Test; ++i)
    if (!r.steps_[i].test(*this)) return;
  // Marked before any step runs, so a Once() rule whose own action triggers it again is stopped
  // above.
  r.fired_ = true;
  r.count_ += 1;
  RunFrom(r, i);
}

void LevelScript::RunFrom(Reaction& r, size_t i) {
  for (; i < r.steps_.size(); ++i) {
    Reaction::Step& s = r.steps_[i];
    switch (s.kind) {
      case Reaction::Step::Test:
        // A test reached here ends this run only; the rule stays counted as fired.
        if (!s.test(*this)) return;
        break;
      case Reaction::Step::Pause:
        // The position travels in the routine's arguments, not in the rule, so a rule fired again
        // during the wait does not disturb the earlier run.
        StartRoutine(ResumeAfter(&r, i));
        return;
      case Reaction::Step::Until:
        // A condition that already holds continues in this same call, without starting a routine.
        if (s.test(*this)) break;
        StartRoutine(ResumeWhen(&r, i));
        return;
      case Reaction::Step::Act:
        s.action(*this);
        break;
    }
  }
}

engine::Routine LevelScript::ResumeAfter(Reaction* r, size_t step) {
  co_await engine::WaitForSeconds{r->steps_[step].seconds};
  RunFrom(*r, step + 1);
}

engine::Routine LevelScript::ResumeWhen(Reaction* r, size_t step) {
  // A reference suffices because the rule stays in the level's table and its steps are not changed
  // after building.
  const Cond& until = r->steps_[step].test;
  co_await engine::WaitUntil{[this, &until] { return until(*this); }};
  RunFrom(*r, step + 1);
}

void LevelScript::Start() {
  BuildRules();
  LevelBase::Start();
  // Needs the table built above; subscribing before that would find no event rules.
  for (EventRule& e : onEvent_) e.subscribe(*this, e.reaction.get());
}

void LevelScript::StartWinRun() {
  BuildRules();
  if (winRun_) {
    // The base run is not a fallback: if the table's win run fails a leading test, nothing runs in
    // its place.
    Fire(*winRun_);
  } else {
    LevelBase::StartWinRun();
  }
}

void LevelScript::StartGame() {
  BuildRules();
  LevelBase::StartGame();
  for (auto& r : onStart_) Fire(*r);
}

void LevelScript::PullOut() {
  LevelBase::PullOut();
  BuildRules();
  // Rules fire in table order, so a later rule sees what earlier ones changed in this pull.
  for (auto& r : onPull_) Fire(*r);
}

// Without WinWhen() the condition is empty and passes, leaving the base result to decide.
bool LevelScript::CheckWinLevel() { return LevelBase::CheckWinLevel() && winWhen_(*this); }

// --- references ---------------------------------------------------------------------

void LevelScript::AddNeed(const std::string& type, const std::string& field,
                          std::function<bool(const LevelBase&)> isSet) {
  auto& list = Needs()[type];
  // Declaring a field again replaces its entry, so a missing reference is reported once.
  std::erase_if(list, [&](const NeededRef& n) { return n.field == field; });
  list.push_back({field, std::move(isSet)});
}

std::vector<std::string> LevelScript::MissingReferences(const std::string& type, const LevelBase& level) {
  std::vector<std::string> out;
  auto it = Needs().find(type);
  if (it == Needs().end()) return out;
  for (const NeededRef& n : it->second)
    if (!n.isSet(level)) out.push_back(n.field);
  return out;
}

namespace {

// A level script against the references it needs and the pins its table reads.
void CheckScript(LevelBase& level, engine::LoadContext& ctx) {
  ctx.object = level.gameObject().Path();
  ctx.component = level.TypeName();
  for (const std::string& field : LevelScript::MissingReferences(level.TypeName(), level)) {
    ctx.field = field;
    ctx.Fail("the script needs this reference: name an object of the file with the right component");
  }
  // Plain levels derive from LevelBase directly and have no table to check.
  if (auto* script = dynamic_cast<LevelScript*>(&level)) {
    for (int index : script->PinsRead()) CheckPinRead(level, index, ctx);
  }
  // Cleared so that later load errors do not carry this level's names.
  ctx.object.clear();
  ctx.component.clear();
  ctx.field.clear();
}

[[maybe_unused]] const bool kRegistered = [] {
  engine::RegisterSceneCheck(
      [](const std::vector<engine::SceneObject*>& objects, const engine::Json&, engine::LoadContext& ctx) {
        for (engine::SceneObject* o : objects)
          for (LevelBase* level : o->GetComponents<LevelBase>()) CheckScript(*level, ctx);
      });
  return true;
}();

}  // namespace

bool RegisterPlainLevel(const char* name) {
  // Built on the first call and copied into each registered type, since all plain levels share the
  // same fields.
  static const engine::TypeTable table = [] {
    engine::TypeTable t;
    engine::Fields<PlainLevel> f(t);
    PlainLevel::Describe(f);
    return t;
  }();
  engine::ComponentType t;
  t.name = name;
  // Only the pointer is captured, so the name must live as long as the registry entry; the macro
  // passes a string literal.
  t.create = [name] { return std::make_unique<PlainLevel>(name); };
  t.self = [](engine::Component* c) -> void* { return static_cast<PlainLevel*>(c); };
  // The cast alone would accept any plain level, because Level67 and Level70 share one class;
  // comparing the name's text tells them apart.
  t.isA = [name](const engine::Component* c) {
    auto* p = dynamic_cast<const PlainLevel*>(c);
    return p && std::string_view(p->TypeName()) == name;
  };
  t.table = table;
  engine::ComponentRegistry::Get().Add(std::move(t));
  return true;
}

PINFOLD_COMPONENT(LevelScript);

}  // namespace game
