#pragma once
// The base of the level scripts whose rules are a small reaction table: each
// rule is "when these pins are done (and the hero lives, and ...), once or on
// every pull, do these steps", where a step is an actor call, a log line, a
// wait (seconds, or until a condition holds) or a further test. Rules may
// also answer an actor's event (its death, a bait eaten) and replace the win
// run. A script lists its rules in Rules() and its own win condition with
// WinWhen(); references it needs are declared with Need() in its field list,
// so a scene that lacks one does not load.
//
//   void Rules() override {
//     When(Done(0)).Log("===============> Zombie attack!").Call(enemy, &EnemyBase::Attack, 1, Left, 0, 0);
//     When(Done(2) && Alive(dog)).Call(enemy6, &EnemyBase::Attack, 3, Left, 0, 0);
//     EveryPull().Wait(7).If(Done(1)).Call(enemy3, &EnemyBase::Attack, 2, Right, 0, 0);
//     When(Done(0)).Once().HeroRun(3, Right).WaitUntil(SameY(dog)).If(Alive(dog)).Call(dog, &Dog::Attack, 3, Right, 3, 2);
//     OnDeath(enemy3).If(Alive()).Do([](LevelScript& s) { s.WinLevel(); });
//     OnEaten(meat).Call(wolf, &EnemyBase::StopAttack);
//     WinRun().HeroRun(3, Left).Wait(1.5f).HeroRun(3, Right);
//   }
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/hook.h"
#include "engine/scene/scene_object.h"
#include "game/actors/directions.h"
#include "game/actors/enemy_base.h"
#include "game/core/game_window.h"
#include "game/core/key_base.h"
#include "game/core/level_base.h"
#include "game/items/weapons/bait_item.h"

namespace game {

class LevelScript;

// A test of the level's state, made when a rule is reached.
class Cond {
 public:
  Cond() = default;
  explicit Cond(std::function<bool(const LevelScript&)> test, std::vector<int> pins = {})
      : test_(std::move(test)), pins_(std::move(pins)) {}
  bool operator()(const LevelScript& s) const { return !test_ || test_(s); }
  // The pin indexes the test reads (checked against lstKeys at load).
  const std::vector<int>& Pins() const { return pins_; }

  friend Cond operator&&(const Cond& a, const Cond& b);
  friend Cond operator||(const Cond& a, const Cond& b);
  friend Cond operator!(const Cond& a);

 private:
  std::function<bool(const LevelScript&)> test_;
  std::vector<int> pins_;
};

// One rule of the table: guards, then steps in order. A wait suspends the
// rest of the steps in a routine of the level; an If after a wait tests the
// state found when the wait ends.
class Reaction {
 public:
  // Happens at most once per level (the flag is set before the first step).
  Reaction& Once() {
    once_ = true;
    return *this;
  }
  // Happens on every pull while the condition holds (the default).
  Reaction& Every() {
    once_ = false;
    return *this;
  }
  Reaction& If(Cond c);
  Reaction& Wait(float seconds);
  // Waits, testing every frame, until `c` holds (the rest never runs if it never does).
  Reaction& WaitUntil(Cond c);
  Reaction& Log(std::string line);
  Reaction& Do(std::function<void(LevelScript&)> action);
  Reaction& Show(engine::ObjRef& object) { return SetActive(object, true); }
  Reaction& Hide(engine::ObjRef& object) { return SetActive(object, false); }
  // The hero runs (if alive) with the run animation.
  Reaction& HeroRun(float speed, DIRECTION direction);
  Reaction& HeroRun(float speed, ATTACKDIRECTION direction);

  // `actor->method(args...)` when the actor is present; absent means skip.
  template <class T, class C, class R, class... P, class... A>
    requires std::is_base_of_v<C, T> && (sizeof...(P) == sizeof...(A))
  Reaction& Call(engine::Ref<T>& actor, R (C::*method)(P...), A... args) {
    engine::Ref<T>* ref = &actor;
    std::tuple<std::decay_t<P>...> values{static_cast<std::decay_t<P>>(args)...};
    return AddAction([ref, method, values](LevelScript&) {
      if (T* t = ref->Get()) std::apply([&](auto... v) { (static_cast<C*>(t)->*method)(v...); }, values);
    });
  }
  // The same on the list's entry `index` (skipped when the list is shorter).
  template <class T, class C, class R, class... P, class... A>
    requires std::is_base_of_v<C, T> && (sizeof...(P) == sizeof...(A))
  Reaction& Call(std::vector<engine::Ref<T>>& list, size_t index, R (C::*method)(P...), A... args) {
    std::vector<engine::Ref<T>>* lst = &list;
    std::tuple<std::decay_t<P>...> values{static_cast<std::decay_t<P>>(args)...};
    return AddAction([lst, index, method, values](LevelScript&) {
      if (index >= lst->size()) return;
      if (T* t = (*lst)[index].Get()) std::apply([&](auto... v) { (static_cast<C*>(t)->*method)(v...); }, values);
    });
  }
  // The same on every present entry of the list.
  template <class T, class C, class R, class... P, class... A>
    requires std::is_base_of_v<C, T> && (sizeof...(P) == sizeof...(A))
  Reaction& CallEach(std::vector<engine::Ref<T>>& list, R (C::*method)(P...), A... args) {
    std::vector<engine::Ref<T>>* lst = &list;
    std::tuple<std::decay_t<P>...> values{static_cast<std::decay_t<P>>(args)...};
    return AddAction([lst, method, values](LevelScript&) {
      for (auto& r : *lst)
        if (T* t = r.Get()) std::apply([&](auto... v) { (static_cast<C*>(t)->*method)(v...); }, values);
    });
  }

 private:
  friend class LevelScript;
  struct Step {
    enum Kind { Test, Pause, Until, Act } kind = Act;
    Cond test;
    float seconds = 0;
    std::function<void(LevelScript&)> action;
  };
  Reaction& AddStep(Step s);
  Reaction& AddAction(std::function<void(LevelScript&)> action);
  Reaction& SetActive(engine::ObjRef& object, bool active);

  bool once_ = false;
  bool fired_ = false;
  int count_ = 0;
  std::vector<Step> steps_;
};

class LevelScript : public LevelBase {
  PINFOLD_TYPE(LevelScript)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelBase::Describe(f);
  }

  // Short names for the table: attack directions.
  static constexpr ATTACKDIRECTION Left = ATTACKDIRECTION::Left;
  static constexpr ATTACKDIRECTION Right = ATTACKDIRECTION::Right;
  static constexpr ATTACKDIRECTION Up = ATTACKDIRECTION::Up;
  static constexpr ATTACKDIRECTION Down = ATTACKDIRECTION::Down;

  // --- operations, in the order they run
  // The base start, then the event rules listen to their actors.
  void Start() override;
  void StartGame() override;
  void PullOut() override;
  bool CheckWinLevel() override;
  // The table's own win run when it has one, else the base run.
  void StartWinRun() override;

  // Builds the table once (also at load, to check the pins it reads).
  void BuildRules();
  // Pin indexes the table reads, ascending.
  std::vector<int> PinsRead();
  // How many times each rule has happened, in table order (for tests and logs).
  std::vector<int> FiredCounts() const;

  bool PinDone(int index) const;
  bool HeroAlive() const { return IsPlayerAlive(); }
  bool IsLost() const;

  // A reference `name` that the scene must set (missing: a load error naming
  // the file, the object and the field); its kind is checked by the field itself.
  template <class Self, class V, class B>
  static void Need(engine::Fields<Self>& f, const char* name, V B::*member, size_t least = 1) {
    f.Field(name, member);
    AddNeed(Self::kTypeName, name, [member, least](const LevelBase& level) {
      auto* self = dynamic_cast<const B*>(&level);
      return self && IsSet(self->*member, least);
    });
  }
  // The references `type` needs that `level` lacks, by field name.
  static std::vector<std::string> MissingReferences(const std::string& type, const LevelBase& level);

 protected:
  // The rules of the level; called once.
  virtual void Rules() {}
  // Rules run after the base start (Init calls and the like).
  Reaction& OnStart();
  // Rules run after every pull.
  Reaction& When(Cond c);
  // A rule run after every pull, whichever pin it was.
  Reaction& EveryPull() { return When(Cond()); }
  // Rules run when `event` of `actor` fires (absent actor: never), or an event
  // of a whole kind (StoneItem::OnStoneDead); the pins need not be done.
  template <class T, class C, class... A>
    requires std::is_base_of_v<C, T>
  Reaction& On(engine::Ref<T>& actor, engine::Hook<A...> C::*event) {
    engine::Ref<T>* ref = &actor;
    return AddEventRule([ref, event](LevelScript& s, Reaction* r) {
      if (T* t = ref->Get()) (static_cast<C*>(t)->*event).Add(&s, [&s, r](A...) { s.Fire(*r); });
    });
  }
  template <class... A>
  Reaction& On(engine::Hook<A...>& event) {
    engine::Hook<A...>* hook = &event;
    return AddEventRule([hook](LevelScript& s, Reaction* r) { hook->Add(&s, [&s, r](A...) { s.Fire(*r); }); });
  }
  // An enemy's death; a bait eaten (by a beast or the hero it was meant for).
  template <class T>
  Reaction& OnDeath(engine::Ref<T>& enemy) {
    return On(enemy, &EnemyBase::OnEnemyDie);
  }
  template <class T>
  Reaction& OnEaten(engine::Ref<T>& bait) {
    return On(bait, &BaitItem::OnEaten);
  }
  // Steps that replace the base win run (they start where the hero would run off).
  Reaction& WinRun();
  // The level's own win condition, besides the base one.
  void WinWhen(Cond c) { winWhen_ = std::move(c); }

  // Conditions.
  Cond Done(int index) const;
  Cond NotLost() const;
  Cond Alive() const;  // the hero
  template <class T>
  static Cond Dead(engine::Ref<T>& actor) {
    engine::Ref<T>* ref = &actor;
    return Cond([ref](const LevelScript&) {
      T* t = ref->Get();
      return !t || t->IsDead();
    });
  }
  // The actor is present and alive.
  template <class T>
  static Cond Alive(engine::Ref<T>& actor) {
    return !Dead(actor);
  }
  // The hero and the actor stand at about the same height (|dy| < within).
  template <class T>
  static Cond SameY(engine::Ref<T>& actor, float within = 0.3f) {
    engine::Ref<T>* ref = &actor;
    return Cond([ref, within](const LevelScript& s) {
      T* t = ref->Get();
      return t && HeroAtHeightOf(s, t->transform(), within);
    });
  }
  template <class T>
  static Cond AllDead(std::vector<engine::Ref<T>>& list) {
    auto* lst = &list;
    return Cond([lst](const LevelScript&) {
      for (auto& r : *lst)
        if (T* t = r.Get(); t && !t->IsDead()) return false;
      return true;
    });
  }

 private:
  static void AddNeed(const std::string& type, const std::string& field, std::function<bool(const LevelBase&)> isSet);
  template <class T>
  static bool IsSet(const engine::Ref<T>& r, size_t) {
    return r.Get() != nullptr;
  }
  static bool IsSet(const engine::ObjRef& r, size_t) { return r.Get() != nullptr; }
  template <class T>
  static bool IsSet(const std::vector<engine::Ref<T>>& list, size_t least) {
    if (list.size() < least) return false;
    for (auto& r : list)
      if (!r.Get()) return false;
    return true;
  }

  static bool SameHeight(const engine::Transform& a, const engine::Transform& b, float within);
  // Whether the hero (when there is one) stands at about the height of `other`.
  static bool HeroAtHeightOf(const LevelScript& s, const engine::Transform& other, float within);
  std::vector<Reaction*> AllRules() const;
  using Subscribe = std::function<void(LevelScript&, Reaction*)>;
  Reaction& AddEventRule(Subscribe subscribe);
  void Fire(Reaction& r);
  void RunFrom(Reaction& r, size_t step);
  engine::Routine ResumeAfter(Reaction* r, size_t step);
  engine::Routine ResumeWhen(Reaction* r, size_t step);

  bool built_ = false;
  std::vector<std::unique_ptr<Reaction>> onStart_;
  std::vector<std::unique_ptr<Reaction>> onPull_;
  struct EventRule {
    Subscribe subscribe;
    std::unique_ptr<Reaction> reaction;
  };
  std::vector<EventRule> onEvent_;
  std::unique_ptr<Reaction> winRun_;
  Cond winWhen_;
};

}  // namespace game

namespace game {

// A level with no logic of its own: the base class and its scene do
// everything. One class serves them all; each is registered by its name.
class PlainLevel : public LevelBase {
 public:
  static constexpr const char* kTypeName = "PlainLevel";
  explicit PlainLevel(const char* name = kTypeName) : name_(name) {}
  const char* TypeName() const override { return name_; }
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelBase::Describe(f);
  }

 private:
  const char* name_;
};

// Registers `name` ("Level17") as a plain level script.
bool RegisterPlainLevel(const char* name);

}  // namespace game

#define PINFOLD_PLAIN_LEVEL_CONCAT_(a, b) a##b
#define PINFOLD_PLAIN_LEVEL_CONCAT(a, b) PINFOLD_PLAIN_LEVEL_CONCAT_(a, b)
// In a .cpp: PINFOLD_PLAIN_LEVEL(Level09);
#define PINFOLD_PLAIN_LEVEL(T) \
  static const bool PINFOLD_PLAIN_LEVEL_CONCAT(pinfoldPlainLevel_, __LINE__) = ::game::RegisterPlainLevel(#T)
