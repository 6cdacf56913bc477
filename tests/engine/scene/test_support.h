/*
 * Gives the scene tests one component whose behaviour can be observed from outside. Its lifecycle
 * calls are appended to a shared journal under its label, while updates and pokes are counted in
 * members. Describe lists the fields and methods that scene files, templates and timed calls reach
 * by name.
 */
#pragma once
// Small components used by the engine core tests.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event_list.h"
#include "engine/scene/registry.h"

namespace enginetest {

// Records its lifecycle calls into a shared journal.
inline std::vector<std::string>& Journal() {
  // One list for the whole test program, since the function is inline. It outlives each test, so
  // fixtures must clear it in SetUp.
  static std::vector<std::string> j;
  return j;
}

class Recorder : public engine::Component {
  PINFOLD_TYPE(Recorder)
 public:
  std::string label = "r";
  int count = 0;
  float speed = 1;
  std::vector<int> numbers;
  engine::ObjRef friendObject;
  engine::Ref<Recorder> friendRecorder;
  engine::EventList onPoke;
  int poked = 0;
  float lastArg = 0;

  // The quoted names are what the JSON and Invoke use, so renaming one breaks fixture files. The
  // counters are left out, and a file cannot set them.
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("label", &Recorder::label);
    f.Field("count", &Recorder::count);
    f.Field("speed", &Recorder::speed);
    f.Field("numbers", &Recorder::numbers);
    f.Field("friendObject", &Recorder::friendObject);
    f.Field("friendRecorder", &Recorder::friendRecorder);
    f.Field("onPoke", &Recorder::onPoke);
    f.Method("Poke", &Recorder::Poke);
    f.Method("PokeWith", &Recorder::PokeWith);
  }

  void Poke() { ++poked; }
  void PokeWith(float v) {
    ++poked;
    lastArg = v;
  }

  void Awake() override { Journal().push_back(label + ".Awake"); }
  void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
  void Start() override { Journal().push_back(label + ".Start"); }
  // Counted rather than journaled, so expected journals do not depend on the number of frames.
  void Update() override { ++updates; }
  void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
  void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
  int updates = 0;
};

}  // namespace enginetest
