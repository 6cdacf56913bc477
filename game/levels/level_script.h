#pragma once
// The base of the level scripts whose rules are a small reaction table: each
// rule is "when these pins are done (and the hero lives, and ...), once or on
// every pull, do these steps", where a step is an actor call, a log line, a
// wait or a further test. A script lists its rules in Rules() and its own
// win condition with WinWhen(); references it needs are declared with Need()
// in its field list, so a scene that lacks one does not load.
//
//   void Rules() override {
//     When(Done(0)).Log("===============> Zombie attack!").Call(enemy, &EnemyBase::Attack, 1, Left, 0, 0);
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
#include "engine/scene/scene_object.h"
#include "game/actors/directions.h"
#include "game/core/game_window.h"
#include "game/core/key_base.h"
#include "game/core/level_base.h"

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
    enum Kind { Test, Pause, Act } kind = Act;
    Cond test;
    float seconds = 0;
    std::function<void(LevelScript&)> action;
  };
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
  void StartGame() override;
  void PullOut() override;
  bool CheckWinLevel() override;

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

  void Fire(Reaction& r);
  void RunFrom(Reaction& r, size_t step);
  engine::Routine ResumeAfter(Reaction* r, size_t step);

  bool built_ = false;
  std::vector<std::unique_ptr<Reaction>> onStart_;
  std::vector<std::unique_ptr<Reaction>> onPull_;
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
