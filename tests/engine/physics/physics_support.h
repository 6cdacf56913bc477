/*
 * Turns contact callbacks into text lines in one shared list and gives tests the means to load a
 * scene and search that list. A test puts the logging component on objects in its scene text, runs
 * the runtime, then counts lines or compares their places by exact text. The list outlives every
 * runtime, so a test that reads it should clear it first.
 */
#pragma once
// Small scene helpers and a contact journal for the physics tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/contact.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace phystest {

// The static of an inline function is one object for the whole program, so all files that include
// this header share the list.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

// A null collider is written as "<gone>", so the callback still leaves a line.
inline std::string NameOf(engine::Collider2D* c) { return c ? c->gameObject().name : "<gone>"; }

// Writes every contact callback as "self:Kind(other)".
class ContactLog : public engine::Component {
  PINFOLD_TYPE(ContactLog)
 public:
  // False keeps the repeated Stay lines out of the journal. Scene text can set it through the
  // field described below.
  bool stays = true;
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("stays", &ContactLog::stays);
  }
  void Note(const std::string& kind, const std::string& other) {
    Journal().push_back(gameObject().name + ":" + kind + "(" + other + ")");
  }
  void OnTriggerEnter2D(engine::Collider2D* o) override { Note("TriggerEnter", NameOf(o)); }
  void OnTriggerStay2D(engine::Collider2D* o) override {
    if (stays) Note("TriggerStay", NameOf(o));
  }
  void OnTriggerExit2D(engine::Collider2D* o) override { Note("TriggerExit", NameOf(o)); }
  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    Note("CollisionEnter", NameOf(c.collider));
    // Only Enter updates the copy, so it shows the contact as it began.
    lastCollision = c;
  }
  void OnCollisionStay2D(const engine::Collision2D& c) override {
    if (stays) Note("CollisionStay", NameOf(c.collider));
  }
  void OnCollisionExit2D(const engine::Collision2D& c) override { Note("CollisionExit", NameOf(c.collider)); }
  engine::Collision2D lastCollision;
};

// Loads a scene from text; fails the test when it does not load.
inline void Load(engine::Runtime& rt, const std::string& text, const std::string& name = "Test") {
  std::string error;
  // A fatal assertion returns from this helper only; the calling test goes on.
  ASSERT_TRUE(rt.LoadSceneFromJson(name, text, engine::LoadSceneMode::Single, &error)) << error;
}

inline size_t CountOf(const std::string& line) {
  size_t n = 0;
  for (auto& l : Journal()) n += l == line;
  return n;
}

// Place of the first match, or -1 if there is none; two results can be compared to check order.
inline long IndexOf(const std::string& line) {
  for (size_t i = 0; i < Journal().size(); ++i)
    if (Journal()[i] == line) return static_cast<long>(i);
  return -1;
}

}  // namespace phystest
