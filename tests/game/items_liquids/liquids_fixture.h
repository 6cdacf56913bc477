#pragma once
// The arena with what the liquid tests add: a probe that records every hit it
// takes, objects placed from templates, and counts of pieces by template.
#include <string>
#include <vector>

#include "arena_fixture.h"
#include "engine/scene/registry.h"
#include "game/items/can_take_damage.h"

namespace gametest {

constexpr int kLiquid = 15;

// A damageable stand-in that keeps the causes and instigators of its hits.
class CauseProbe : public engine::Component, public game::CanTakeDamage {
  PINFOLD_TYPE(CauseProbe)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {}
  std::vector<game::DeadType> causes;
  std::vector<std::string> instigators;
  void TakeDamage(game::DeadType cause, engine::SceneObject* instigator, const engine::AudioClip&) override {
    causes.push_back(cause);
    instigators.push_back(instigator ? instigator->name : "");
  }
};

inline std::string Num(float v) { return std::to_string(v); }

// An object from a template at (x, y), with optional member overrides ("tag": ...) and components.
inline std::string Placed(const std::string& name, const std::string& tmpl, float x, float y,
                          const std::string& components = "", const std::string& members = "") {
  std::string s = R"({"name": ")" + name + R"(", "template": ")" + tmpl + R"(", "position": [)" + Num(x) + ", " +
                  Num(y) + "]" + members;
  if (!components.empty()) s += R"(, "components": [)" + components + "]";
  return s + "}";
}

// A dynamic box carrying a CauseProbe on `layer`.
inline std::string Probe(const std::string& name, int layer, float x, float y, const std::string& tag = "Probe",
                         bool gravity = true) {
  return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "layer": )" + std::to_string(layer) +
         R"(, "position": [)" + Num(x) + ", " + Num(y) + R"(], "components": [
      {"type": "CauseProbe"}, {"type": "Rigidbody2D", "gravityScale": )" + (gravity ? "1" : "0") +
         R"(, "sleepMode": "NeverSleep"}, {"type": "BoxCollider2D", "size": [0.4, 0.4]}]})";
}

struct Liquids : Arena {
  // Live objects whose name starts with `prefix` (templates name their instances after themselves).
  int Count(const std::string& prefix) {
    int n = 0;
    for (engine::SceneObject* o : rt.LiveObjects(false))
      if (o->name.rfind(prefix, 0) == 0 && !o->IsDestroying()) ++n;
    return n;
  }
  CauseProbe* ProbeOf(const char* name) { return Find<CauseProbe>(name); }
};

}  // namespace gametest
