#pragma once
// The arena with what shooters and traps aim at: a recording victim that
// takes any blow, enemies of the base template, and the templates by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena_fixture.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "game/items/can_take_damage.h"

namespace gametest {

// Takes every blow and remembers its cause and who dealt it.
class Victim : public engine::Component, public game::CanTakeDamage {
  PINFOLD_TYPE(Victim)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {}
  struct Blow {
    game::DeadType cause;
    std::string by;
  };
  std::vector<Blow> blows;
  void TakeDamage(game::DeadType cause, engine::SceneObject* by, const engine::AudioClip&) override {
    blows.push_back({cause, by ? by->name : ""});
  }
};

struct Shooters : Arena {
  static std::string At(float x, float y) { return "[" + std::to_string(x) + ", " + std::to_string(y) + "]"; }
  // A template placed by name, with extra object members (",\"scale\": [-1, 1]").
  static std::string Place(const char* name, const char* templ, float x, float y, const std::string& extra = "") {
    return std::string(R"({"name": ")") + name + R"(", "template": ")" + templ + R"(", "position": )" + At(x, y) +
           extra + "}";
  }
  // A 0.6 x 1.2 body on `layer` that records blows.
  static std::string Target(const char* name, float x, float y, int layer = kHero, const char* tag = "Untagged") {
    return std::string(R"({"name": ")") + name + R"(", "tag": ")" + tag + R"(", "layer": )" + std::to_string(layer) +
           R"(, "position": )" + At(x, y) + R"(, "components": [
      {"type": "Victim"},
      {"type": "Rigidbody2D", "constraints": ["FreezeRotation"], "sleepMode": "NeverSleep"},
      {"type": "BoxCollider2D", "size": [0.6, 1.2], "offset": [0, 0.6], "friction": 0}]})";
  }
  // A static wall on the ground layer.
  static std::string Wall(const char* name, float x, float y, float w, float h) {
    return std::string(R"({"name": ")") + name + R"(", "layer": 8, "position": )" + At(x, y) +
           R"(, "components": [{"type": "BoxCollider2D", "size": [)" + std::to_string(w) + ", " + std::to_string(h) +
           "]}]}";
  }
  // Whether an object of that name exists, active or not.
  bool Ever(const std::string& name) {
    for (engine::SceneObject* o : rt.LiveObjects(true))
      if (o->name == name) return true;
    return false;
  }
  Victim& victim(const char* name) { return *Find<Victim>(name); }
  template <class T>
  size_t Count() {
    return rt.FindObjectsOfType<T>().size();
  }
};

}  // namespace gametest
