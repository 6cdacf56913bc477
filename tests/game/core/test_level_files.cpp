// Level scene files: the errors a broken level gives when it loads, each
// naming the file, the object and the field, and the "checks" section.
#include <gtest/gtest.h>

#include "actors/test_actors.h"
#include "engine/scene/runtime.h"
#include "game/core/game_controller.h"
#include "game/core/level_file.h"

using namespace game;

namespace {

// Loads the text as one scene in a runtime that lives only for this call, and returns the error,
// or an empty string when the load succeeds. The scene name matters: it gives the file named in
// the message, and the pin rules of the tutorial level depend on it.
std::string LoadError(const std::string& objects, const std::string& sections = "", const char* scene = "Level05") {
  // The hooks are static and the runtime is not, so bindings from an earlier load are dropped
  // first.
  GameController::ClearHooks();
  engine::Runtime rt;
  std::string error;
  // sections is a bare member without outer braces. Objects {A} with "checks": {} give {"objects":
  // [{A}], "checks": {}}; an empty string adds no comma, which would make the JSON invalid.
  std::string text = R"({"objects": [)" + objects + "]" + (sections.empty() ? "" : ", " + sections) + "}";
  bool ok = rt.LoadSceneFromJson(scene, text, engine::LoadSceneMode::Single, &error);
  return ok ? "" : error;
}

// A list without its brackets, so that it can be a whole objects array or the tail of one. Enemy
// carries no KeyBase, which makes it the wrong kind of target for a pin reference.
constexpr const char* kPins = R"({"name": "PinA", "components": [{"type": "KeyBase"}]},
                                 {"name": "PinB", "components": [{"type": "KeyBase"}]},
                                 {"name": "Enemy", "components": [{"type": "TestEnemy"}]})";

// Puts the script object in front of the pins, so its references name objects that come later in
// the file. fields must hold at least one member, since a comma is written before it.
std::string Script(const std::string& type, const std::string& fields) {
  return R"({"name": "Level", "components": [{"type": ")" + type + R"(", )" + fields + "}]}, " + kPins;
}

TEST(LevelFiles, ABrokenLevelIsRefusedWithTheFileObjectAndFieldAtFault) {
  struct Case {
    const char* what;
    std::string objects;
    std::string sections;
    std::vector<std::string> expected;
  };
  // Each row breaks one thing and lists fragments the message must contain, not its full wording.
  // Indexes count from 0: in ["PinA", "PinC"] the missing pin is lstKeys[1]. The two rows about
  // pins a script reads need TestGuardLevel, which declares indexes 0 and 1; with one entry in
  // lstKeys, index 1 is the one reported. LevelBase declares none, so it can show the reference
  // errors alone.
  const Case cases[] = {
      {"unknown component", R"({"name": "PinA", "components": [{"type": "KeyBaes"}]})", "",
       {"scenes/Level05.json", "object 'PinA'", "component 'KeyBaes'", "unknown component type"}},
      {"unknown field", R"({"name": "PinA", "components": [{"type": "KeyBase", "speedMoveOutt": 3}]})", "",
       {"object 'PinA'", "field 'speedMoveOutt'", "unknown field"}},
      {"bad kind", R"({"name": "PinA", "components": [{"type": "KeyBase", "fields": {"type": "Drag"}}]})", "",
       {"object 'PinA'", "field 'type'", "Normal, Move"}},
      {"unresolved pin", Script("LevelBase", R"("lstKeys": ["PinA", "PinC"])"), "",
       {"object 'Level'", "field 'lstKeys[1]'", "PinC"}},
      {"reference of the wrong kind", Script("LevelBase", R"("lstKeys": ["PinA", "Enemy"])"), "",
       {"object 'Level'", "field 'lstKeys[1]'", "has no KeyBase"}},
      {"script reads a pin lstKeys lacks", Script("TestGuardLevel", R"("enemy": "Enemy", "lstKeys": ["PinA"])"), "",
       {"object 'Level'", "component 'TestGuardLevel'", "field 'lstKeys'", "reads pin 1", "has 1 entry"}},
      {"script reads an empty entry", Script("TestGuardLevel", R"("lstKeys": ["PinA", ""])"), "",
       {"field 'lstKeys[1]'", "names none"}},
      {"hint pin not in lstKeys",
       Script("LevelBase", R"("lstKeys": ["PinA"], "lstKeyHint": [{"time": 0.5, "key": "PinA"}, {"time": 1, "key": "PinB"}])"),
       "", {"object 'Level'", "field 'lstKeyHint[1].key'", "'PinB' is not in lstKeys"}},
      {"negative hint wait", Script("LevelBase", R"("lstKeys": ["PinA"], "lstKeyHint": [{"time": -1, "key": "PinA"}])"), "",
       {"field 'lstKeyHint[0].time'", "0 or more"}},
      {"unknown section", kPins, R"("chekcs": {})", {"scenes/Level05.json", "field 'chekcs'", "unknown section"}},
      {"unknown member of checks", kPins, R"("checks": {"losingRun": []})", {"field 'checks.losingRun'", "unknown field"}},
      {"losing run without pulls", kPins, R"("checks": {"losingRuns": [{"name": "x", "pulls": []}]})",
       {"field 'checks.losingRuns[0].pulls'", "at least one pin"}},
      {"losing run with a bad wait", kPins, R"("checks": {"losingRuns": [{"pulls": [{"time": "soon", "key": "PinA"}]}]})",
       {"field 'checks.losingRuns[0].pulls[0].time'", "expected a number"}},
      {"losing run naming no pin", kPins, R"("checks": {"losingRuns": [{"pulls": [{"time": 1, "key": "PinA"}, {"time": 1, "key": "Enemy"}]}]})",
       {"scenes/Level05.json", "field 'checks.losingRuns[0].pulls[1].key'", "no object 'Enemy' with a KeyBase"}},
      {"bad time limit", kPins, R"("checks": {"timeLimit": 0})", {"field 'checks.timeLimit'"}},
  };
  for (const Case& c : cases) {
    // The rows share the same assertion lines, so the trace is what tells which one failed.
    SCOPED_TRACE(c.what);
    std::string error = LoadError(c.objects, c.sections);
    // Ends the whole test at the first row that loads without error; a missing fragment below is
    // only noted, and the other rows still run.
    ASSERT_FALSE(error.empty());
    for (const std::string& part : c.expected) EXPECT_NE(error.find(part), std::string::npos) << error;
  }
}

TEST(LevelFiles, TheTutorialLevelTakesNormalPinsOnly) {
  // The pin's own field is called type, like the key that names the component, so it has to go
  // inside "fields".
  const std::string move = R"({"name": "Slider", "components": [{"type": "KeyBase", "fields": {"type": "Move"}}]})";
  std::string error = LoadError(move, "", "Level00");
  EXPECT_NE(error.find("scenes/Level00.json: object 'Slider' component 'KeyBase' field 'type'"), std::string::npos) << error;
  // The same text loads under another name, so it is the scene name that brings in the rule, not
  // the pin.
  EXPECT_EQ(LoadError(move, "", "Level01"), "");
}

TEST(LevelFiles, AWellFormedLevelLoadsAndItsChecksAreRead) {
  // Kept in one string because it is used twice: for the full load, and for reading the checks
  // back.
  std::string sections =
      R"("checks": {"timeLimit": 12, "losingRuns": [{"name": "B first", "pulls": [{"time": 0.5, "key": "PinB"}, {"time": 1, "key": "PinA"}]}]})";
  EXPECT_EQ(LoadError(Script("TestGuardLevel", R"("enemy": "Enemy", "lstKeys": ["PinA", "PinB"],
                                                   "lstKeyHint": [{"time": 0.5, "key": "PinB"}])"),
                      sections),
            "");
  // The runtime inside LoadError is gone by now, so the scene info is built by hand from the same
  // sections; the added braces turn the bare member into a JSON object.
  engine::SceneInfo info;
  info.name = "Level05";
  info.sections = engine::Json::parse("{" + sections + "}");
  LevelChecks checks = LevelChecksOf(info);
  EXPECT_FLOAT_EQ(checks.timeLimit, 12);
  ASSERT_EQ(checks.losingRuns.size(), 1u);
  EXPECT_EQ(checks.losingRuns[0].name, "B first");
  ASSERT_EQ(checks.losingRuns[0].pulls.size(), 2u);
  EXPECT_EQ(checks.losingRuns[0].pulls[1].key, "PinA");
  EXPECT_FLOAT_EQ(checks.losingRuns[0].pulls[1].time, 1);
}

// The lookup goes by type name, with no instance or scene loaded. The indexes 0 and 1 come from
// the key declaration in test_actors.cpp; a type that declares none gives an empty set.
TEST(LevelFiles, TheDeclaredPinIndexesOfAScriptAreKnownByItsTypeName) {
  auto used = LevelKeyUse::Of("TestGuardLevel");
  EXPECT_EQ(std::vector<int>(used.begin(), used.end()), (std::vector<int>{0, 1}));
  EXPECT_TRUE(LevelKeyUse::Of("LevelBase").empty());
}

}  // namespace
