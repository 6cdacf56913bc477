/*
 * Checks a level scene while it loads and reads its "checks" section. During static initialisation
 * it registers a section reader and a whole-scene check with the engine. The scene check tests the
 * hint steps and pin indexes of each level script, then the pin types if the scene is level 0, and
 * last the pin names in the losing runs. Indexes come from a process-wide table that has to be
 * filled through Declare before a scene loads. The shared LoadContext carries the place being
 * checked, so it is set before a failure is raised.
 */
#include "game/core/level_file.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>

#include "engine/scene/scene_object.h"
#include "game/core/key_base.h"
#include "game/core/level_base.h"

namespace game {

namespace {

// A function-local static, built on first call: PINFOLD_LEVEL_KEYS declares from static
// initialisers in other source files, whose order relative to this one is not fixed.
std::map<std::string, std::vector<int>>& KeyUses() {
  static std::map<std::string, std::vector<int>> uses;
  return uses;
}

void CheckTime(float t, engine::LoadContext& ctx) {
  // The isfinite test is needed for NaN, which compares false with < 0 and would otherwise pass.
  if (!std::isfinite(t) || t < 0) ctx.Fail("a wait is a number of seconds, 0 or more");
}

// A level script against its pins: hint steps and the indexes the script reads.
void CheckLevelScript(const LevelBase& level, engine::LoadContext& ctx) {
  ctx.object = level.gameObject().Path();
  ctx.component = level.TypeName();
  std::unordered_set<const KeyBase*> keys;
  // An entry that names no pin goes in as nullptr, but cannot match a hint step: a null hint pin
  // fails before the lookup.
  for (const auto& r : level.lstKeys) keys.insert(r.Get());
  auto inKeys = [&](const KeyBase* k) { return keys.count(k) > 0; };
  for (size_t i = 0; i < level.lstKeyHint.size(); ++i) {
    const KeyHint& h = level.lstKeyHint[i];
    ctx.field = "lstKeyHint[" + std::to_string(i) + "].key";
    const KeyBase* k = h.key.Get();
    // Relies on Fail not returning, since the next line dereferences k.
    if (!k) ctx.Fail("a hint step needs a pin");
    if (!inKeys(k)) ctx.Fail("pin '" + k->gameObject().Path() + "' is not in lstKeys");
    ctx.field = "lstKeyHint[" + std::to_string(i) + "].time";
    CheckTime(h.time, ctx);
  }
  for (int index : LevelKeyUse::Of(level.TypeName())) CheckPinRead(level, index, ctx);
  // Cleared so that a failure in a later check is not reported against this level script.
  ctx.object.clear();
  ctx.component.clear();
  ctx.field.clear();
}

// The tutorial pulls every pin at once with one click: move pins would only
// take one step each.
void CheckTutorialPins(const std::vector<engine::SceneObject*>& objects, engine::LoadContext& ctx) {
  for (engine::SceneObject* o : objects)
    if (KeyBase* k = o->GetComponent<KeyBase>(); k && k->type != KeyType::Normal) {
      ctx.object = o->Path();
      ctx.component = "KeyBase";
      ctx.field = "type";
      ctx.Fail("the tutorial level has Normal pins only");
    }
}

// The losing runs name pins of this file.
void CheckChecksSection(const std::vector<engine::SceneObject*>& objects, const engine::Json& sections,
                        engine::LoadContext& ctx) {
  if (!sections.is_object() || !sections.contains("checks")) return;
  LevelChecks checks = ReadLevelChecks(sections["checks"], ctx);
  for (size_t r = 0; r < checks.losingRuns.size(); ++r) {
    const LosingRun& run = checks.losingRuns[r];
    for (size_t i = 0; i < run.pulls.size(); ++i) {
      const std::string& key = run.pulls[i].key;
      // Needs both the exact name and a KeyBase, so a namesake without one does not count.
      bool found = std::any_of(objects.begin(), objects.end(), [&](engine::SceneObject* o) {
        return o->name == key && o->GetComponent<KeyBase>() != nullptr;
      });
      if (!found) {
        ctx.field = "checks.losingRuns[" + std::to_string(r) + "].pulls[" + std::to_string(i) + "].key";
        ctx.Fail("no object '" + key + "' with a KeyBase in this file");
      }
    }
  }
}

[[maybe_unused]] const bool kRegistered = [] {
  engine::RegisterSceneSection("checks", [](const engine::Json& value, engine::LoadContext& ctx) {
    // The result is dropped; the call is made for its failures alone.
    ReadLevelChecks(value, ctx);
  });
  engine::RegisterSceneCheck(
      [](const std::vector<engine::SceneObject*>& objects, const engine::Json& sections, engine::LoadContext& ctx) {
        for (engine::SceneObject* o : objects)
          for (LevelBase* level : o->GetComponents<LevelBase>()) CheckLevelScript(*level, ctx);
        if (ctx.file == "scenes/" + LevelBase::LevelSceneName(0) + ".json") CheckTutorialPins(objects, ctx);
        CheckChecksSection(objects, sections, ctx);
      });
  return true;
}();

}  // namespace

LevelChecks ReadLevelChecks(const engine::Json& section, engine::LoadContext& ctx) {
  LevelChecks checks;
  // Put back on success, so the caller's place in the file survives this call.
  std::string outer = ctx.field;
  ctx.field = "checks";
  engine::FieldCodec<LevelChecks>::Read(section, checks, ctx);
  ctx.field = "checks.timeLimit";
  // 0 is refused and 3600 is accepted.
  if (!std::isfinite(checks.timeLimit) || checks.timeLimit <= 0 || checks.timeLimit > 3600)
    ctx.Fail("a time limit is between 0 and 3600 seconds");
  for (size_t r = 0; r < checks.losingRuns.size(); ++r) {
    const LosingRun& run = checks.losingRuns[r];
    std::string at = "checks.losingRuns[" + std::to_string(r) + "]";
    ctx.field = at + ".pulls";
    if (run.pulls.empty()) ctx.Fail("a losing run pulls at least one pin");
    for (size_t i = 0; i < run.pulls.size(); ++i) {
      std::string p = at + ".pulls[" + std::to_string(i) + "]";
      ctx.field = p + ".time";
      CheckTime(run.pulls[i].time, ctx);
      ctx.field = p + ".key";
      if (run.pulls[i].key.empty()) ctx.Fail("a pull names its pin");
    }
  }
  ctx.field = outer;
  return checks;
}

LevelChecks LevelChecksOf(const engine::SceneInfo& scene) {
  // The defaults are a 30 second limit, no losing runs and allAtOnceWins false.
  if (!scene.sections.is_object() || !scene.sections.contains("checks")) return {};
  engine::LoadContext ctx;
  ctx.file = "scenes/" + scene.name + ".json";
  try {
    return ReadLevelChecks(scene.sections["checks"], ctx);
  } catch (const engine::DataError&) {
    return {};  // checked when the file loaded
  }
}

void CheckPinRead(const LevelBase& level, int index, engine::LoadContext& ctx) {
  // With three entries, index 2 passes and index 3 fails. This has to come before the element
  // access below.
  if (index < 0 || static_cast<size_t>(index) >= level.lstKeys.size()) {
    ctx.field = "lstKeys";
    ctx.Fail("the script reads pin " + std::to_string(index) + " but lstKeys has " +
             std::to_string(level.lstKeys.size()) + (level.lstKeys.size() == 1 ? " entry" : " entries"));
  }
  if (!level.lstKeys[static_cast<size_t>(index)].Get()) {
    ctx.field = "lstKeys[" + std::to_string(index) + "]";
    ctx.Fail("the script reads this pin but the entry names none");
  }
}

void LevelKeyUse::Declare(const std::string& scriptType, std::vector<int> indexes) {
  // Sorted first because unique drops only neighbouring repeats: {3, 0, 3} becomes {0, 3, 3}, then
  // {0, 3}.
  std::sort(indexes.begin(), indexes.end());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  // A second declaration for the same type replaces the first; the two are not merged.
  KeyUses()[scriptType] = std::move(indexes);
}

// The span views the vector held in the table, so declaring the same type again invalidates it;
// declaring other types does not.
std::span<const int> LevelKeyUse::Of(const std::string& scriptType) {
  auto it = KeyUses().find(scriptType);
  if (it == KeyUses().end()) return {};
  return it->second;
}

}  // namespace game
