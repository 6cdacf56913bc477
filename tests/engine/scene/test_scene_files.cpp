// Scene files and templates: fields, references, errors, async loads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/base/paths.h"
#include "engine/scene/runtime.h"
#include "test_support.h"

using namespace engine;
namespace fs = std::filesystem;
using enginetest::Journal;
using enginetest::Recorder;

namespace {
struct SceneFiles : ::testing::Test {
  Runtime rt;
  void SetUp() override {
    Journal().clear();
    // The assets folder is global state and one test below points it elsewhere, so it is set again
    // before each test.
    Paths::SetAssets(std::filesystem::path(PINFOLD_SOURCE_DIR) / "tests/fixtures/assets");
  }
  // Returns the error text, empty on success, so a test can compare the result with "" or search
  // it for names. Single mode makes each successful load replace the scene before it.
  std::string Load(const std::string& text) {
    std::string error;
    rt.LoadSceneFromJson("Inline", text, LoadSceneMode::Single, &error);
    return error;
  }
};
}  // namespace

// Hero refers to Box and Box/Lid, which come later in the file, so references can only be resolved
// once the objects exist. A slash in a reference walks down to a child, and a component reference
// names the object that carries the component.
TEST_F(SceneFiles, FieldsAndReferencesAreFilledFromTheFile) {
  ASSERT_EQ(Load(R"({"objects": [
    {"name": "Hero", "tag": "Player", "layer": 9, "position": [1, 2, 3], "rotation": 30, "scale": [-1, 1, 1],
     "components": [{"type": "Recorder", "label": "hero", "count": 3, "speed": 2.5, "numbers": [1, 2],
                     "friendObject": "Box/Lid", "friendRecorder": "Box",
                     "onPoke": [{"target": "Box", "method": "PokeWith", "arg": 4}]}]},
    {"name": "Box", "components": [{"type": "Recorder", "label": "box"}],
     "children": [{"name": "Lid", "active": false}]}
  ]})"), "");
  SceneObject* hero = rt.Find("Hero");
  ASSERT_TRUE(hero);
  auto* r = hero->GetComponent<Recorder>();
  EXPECT_EQ(hero->tag, "Player");
  EXPECT_EQ(hero->layer, 9);
  EXPECT_FLOAT_EQ(hero->transform.Position().z, 3);
  EXPECT_FLOAT_EQ(hero->transform.localScale.x, -1);
  EXPECT_EQ(r->count, 3);
  EXPECT_FLOAT_EQ(r->speed, 2.5f);
  EXPECT_EQ(r->numbers, (std::vector<int>{1, 2}));
  ASSERT_TRUE(r->friendObject);
  EXPECT_EQ(r->friendObject->name, "Lid");
  // An inactive object can still be the target of a reference.
  EXPECT_FALSE(r->friendObject->ActiveSelf());
  Recorder* box = rt.Find("Box")->GetComponent<Recorder>();
  EXPECT_EQ(r->friendRecorder.Get(), box);
  r->onPoke.Invoke();
  // The call listed in the file reaches the other object's recorder, and its arg 4 arrives as the
  // parameter.
  EXPECT_EQ(box->poked, 1);
  EXPECT_FLOAT_EQ(box->lastArg, 4);
}

// Every error names the file, the object, the component and the field.
TEST_F(SceneFiles, ErrorsNameWhereTheFaultIs) {
  struct Case {
    std::string text;
    std::vector<const char*> mentions;
  };
  // Far past the limit of 256, and deep enough that a reader recursing once per level could run
  // out of stack.
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  // In the friendRecorder case B exists but has no Recorder, so finding the object is not enough.
  // The deep value is tried both in a component field and in a top-level member, as the limit must
  // hold in either place.
  const Case cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", {"Inline", "A", "Nope"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "colour": 1}]}]})",
       {"Inline", "A", "Recorder", "colour"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "count": "three"}]}]})",
       {"Inline", "A", "Recorder", "count"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "friendObject": "Ghost"}]}]})",
       {"Inline", "A", "Recorder", "friendObject", "Ghost"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "friendRecorder": "B"}]}, {"name": "B"}]})",
       {"Inline", "A", "friendRecorder", "B"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder",
           "onPoke": [{"target": "A", "method": "Explode"}]}]}]})",
       {"Inline", "A", "onPoke", "Explode"}},
      {R"({"objects": [{"name": "A", "template": "NoSuchTemplate"}]})", {"Inline", "A", "NoSuchTemplate"}},
      {R"({"objects": [{"name": "A"}], "surprise": {}})", {"Inline", "surprise"}},
      {R"({"objects": [)", {"Inline"}},
      {R"([1, 2])", {"Inline"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "numbers": )" + deep + "}]}]}",
       {"Inline", "nested deeper than 256 levels"}},
      {R"({"objects": [{"name": "A"}], "physics": )" + deep + "}", {"Inline", "nested deeper than 256 levels"}},
  };
  for (const Case& c : cases) {
    std::string error = Load(c.text);
    ASSERT_FALSE(error.empty()) << c.text;
    for (const char* m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error << " lacks " << m;
    // The runtime is shared by the cases, so an object left by one would still be there for the
    // next.
    EXPECT_EQ(rt.Find("A"), nullptr) << "a failed load leaves nothing behind: " << c.text;
  }
}

TEST_F(SceneFiles, TemplatesInstantiateByNameWithScopedReferences) {
  SceneObject* a = rt.Instantiate("TestCrate", {3, 0, 0});
  SceneObject* b = rt.Instantiate("TestCrate", {-3, 0, 0});
  ASSERT_TRUE(a && b);
  Recorder* ra = a->GetComponent<Recorder>();
  Recorder* rb = b->GetComponent<Recorder>();
  // each copy's "Lid" is its own child
  EXPECT_EQ(&ra->friendObject->transform.Parent()->Owner(), a);
  EXPECT_EQ(&rb->friendObject->transform.Parent()->Owner(), b);
  EXPECT_FLOAT_EQ(ra->friendObject->transform.Position().x, 3);
  EXPECT_EQ(rt.Instantiate("Missing"), nullptr);
  EXPECT_EQ(rt.Instantiate("../etc/passwd"), nullptr);
}

TEST_F(SceneFiles, ATemplatePlacedUnderALiveObjectWakesAndUpdates) {
  SceneObject* holder = rt.CreateObject("Holder");
  Journal().clear();
  SceneObject* crate = rt.Instantiate("TestCrate", {1, 0, 0}, 0, &holder->transform);
  ASSERT_TRUE(crate);
  // Each object gets Awake and OnEnable before its child gets either. The labels are already those
  // of the template, so fields are filled before Awake, unlike with a bare AddComponent.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"crate.Awake", "crate.OnEnable", "lid.Awake", "lid.OnEnable"}));
  rt.RunFrames(2);
  EXPECT_EQ(crate->GetComponent<Recorder>()->updates, 2);
}

TEST_F(SceneFiles, TemplateInstancesInAScenesOverrideFields) {
  ASSERT_EQ(Load(R"({"objects": [{"name": "Mine", "template": "TestCrate", "position": [1, 1, 0],
    "components": [{"type": "Recorder", "count": 7}]}]})"), "");
  SceneObject* o = rt.Find("Mine");
  ASSERT_TRUE(o);
  EXPECT_EQ(o->GetComponent<Recorder>()->count, 7);
  // The entry's Recorder is laid over the template's own: count is replaced, and the label it does
  // not mention stays.
  EXPECT_EQ(o->GetComponent<Recorder>()->label, "crate");
}

TEST_F(SceneFiles, ATemplatesParametersFillTheFieldsTheyNameAndTheEntrySaysTheLastWord) {
  ASSERT_EQ(Load(R"({"objects": [
    {"name": "A", "template": "TestPlank", "count": 4, "label": "brass"},
    {"name": "B", "template": "TestPlank", "count": 4, "components": [{"type": "Recorder", "count": 9}]},
    {"name": "C", "template": "TestPlank"}]})"), "");
  struct Case {
    const char* object;
    int count, nailCount;
    const char* nailLabel;
  };
  // A's count 4 reaches both the root and its nail, and its label reaches the nail. B passes 4 to
  // both as well, but its own component entry then sets the root to 9 and leaves the nail at 4. C
  // passes nothing, so the values stay at 1, 0 and "nail".
  for (const Case& c : {Case{"A", 4, 4, "brass"}, Case{"B", 9, 4, "nail"}, Case{"C", 1, 0, "nail"}}) {
    SCOPED_TRACE(c.object);
    SceneObject* o = rt.Find(c.object);
    ASSERT_TRUE(o);
    Recorder* nail = o->transform.Find("Nail")->Owner().GetComponent<Recorder>();
    EXPECT_EQ(o->GetComponent<Recorder>()->count, c.count);
    EXPECT_EQ(nail->count, c.nailCount);
    EXPECT_EQ(nail->label, c.nailLabel);
  }
}

TEST_F(SceneFiles, ParameterMistakesNameTheirFileAndMember) {
  struct Case {
    const char* text;
    std::vector<std::string> mentions;
  };
  // The TestBadPlank case expects the object Board in the message, as the mistake lies in the
  // template and not in the scene. The last case shows that a scene entry may not declare
  // parameters itself.
  const Case cases[] = {
      {R"({"objects": [{"name": "A", "template": "TestPlank", "count": "many"}]})", {"Inline", "count"}},
      {R"({"objects": [{"name": "A", "template": "TestPlank", "length": 3}]})", {"Inline", "length", "unknown member"}},
      {R"({"objects": [{"name": "A", "template": "TestBadPlank", "count": 3}]})", {"count", "Board"}},
      {R"({"objects": [{"name": "A", "parameters": {"count": ["Recorder.count"]}}]})", {"Inline", "parameters"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error = Load(c.text);
    ASSERT_FALSE(error.empty());
    for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
  }
}

// Inside a template, a reference to the root must hold even when the scene gives that root another
// name. Two cells are placed so that a lookup across the whole scene could land in the wrong one.
TEST_F(SceneFiles, ATemplateRenamedByASceneStillNamesItsOwnRoot) {
  ASSERT_EQ(Load(R"({"objects": [{"name": "CellA", "template": "TestCell"}, {"name": "CellB", "template": "TestCell"}]})"), "");
  for (const char* name : {"CellA", "CellB"}) {
    SCOPED_TRACE(name);
    SceneObject* cell = rt.Find(name);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->GetComponent<Recorder>()->friendObject.Get(), cell);
    SceneObject* mark = &cell->transform.Children().at(0)->Owner();
    EXPECT_EQ(mark->GetComponent<Recorder>()->friendObject.Get(), cell);
  }
}

TEST_F(SceneFiles, AsyncPairActivatesTogetherAndAwakesBeforeAnyStart) {
  auto first = rt.LoadSceneAsync("TestA", LoadSceneMode::Single);
  // Requested while the first load is still pending; being additive, it joins that scene instead
  // of replacing it.
  auto second = rt.LoadSceneAsync("TestB", LoadSceneMode::Additive);
  std::vector<float> progress;
  // The cap of 20 frames lets a load that never finishes fail at the assertion below instead of
  // hanging the test.
  for (int i = 0; i < 20 && !second->isDone; ++i) {
    rt.RunFrames(1);
    progress.push_back(first->progress);
  }
  ASSERT_TRUE(first->isDone && second->isDone);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FLOAT_EQ(first->progress, 1);
  // One more frame, so that Start has run even if the scenes became active only at the end of the
  // last one.
  rt.RunFrames(1);
  // every creation hook of both scenes ran before the first Start
  auto& j = Journal();
  auto firstStart = std::find_if(j.begin(), j.end(), [](const std::string& s) { return s.ends_with(".Start"); });
  ASSERT_NE(firstStart, j.end());
  // A hook that never ran fails too: find then gives j.end(), which is not before firstStart.
  for (const char* awake : {"a.Awake", "b.Awake", "c.Awake"})
    EXPECT_LT(std::find(j.begin(), j.end(), awake), firstStart) << awake;
  // A's reference still points to the B that is live now.
  EXPECT_EQ(rt.Find("A")->GetComponent<Recorder>()->friendRecorder.Get(), rt.Find("B")->GetComponent<Recorder>());
}

TEST_F(SceneFiles, SingleLoadReplacesScenesButKeepsSurvivors) {
  ASSERT_TRUE(rt.LoadScene("TestA"));
  SceneObject* keep = rt.Find("B");
  rt.DontDestroyOnLoad(keep);
  ObjRef a(rt.Find("A"));
  ASSERT_TRUE(rt.LoadScene("TestB"));
  EXPECT_FALSE(a);
  // The same pointer as before the load: the object itself was carried over, not made again.
  EXPECT_EQ(rt.Find("B"), keep);
  EXPECT_TRUE(rt.Find("C"));
}

TEST_F(SceneFiles, TemplateFilesTooDeepOrTooLargeAreErrorsNamingTheFile) {
  // The process id keeps test processes running at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("pinfold-templates-" + std::to_string(::getpid()));
  fs::create_directories(dir / "templates");
  Paths::SetAssets(dir);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before FindTemplate reads it.
  std::ofstream(dir / "templates" / "Deep.json")
      << R"({"name": "Deep", "components": [{"type": "Recorder", "numbers": )" << std::string(50000, '[')
      << std::string(50000, ']') << "}]}";
  // One byte over the limit. Blanks are not valid JSON either, so getting the size message shows
  // that the size is checked before the text is parsed.
  std::ofstream(dir / "templates" / "Huge.json") << std::string(Paths::kMaxFileBytes + 1, ' ');
  for (const char* name : {"Deep", "Huge"}) {
    std::string error;
    // The checks in this loop are EXPECTs, so a failed one still lets the test reach the clean-up
    // at the end.
    EXPECT_EQ(rt.FindTemplate(name, &error), nullptr) << name;
    EXPECT_NE(error.find(std::string("templates/") + name + ".json"), std::string::npos) << error;
    EXPECT_NE(error.find(name == std::string("Deep") ? "nested deeper than 256 levels" : "larger than 16 MB"),
              std::string::npos)
        << error;
  }
  fs::remove_all(dir);
}

TEST_F(SceneFiles, AMissingSceneIsAnErrorNotACrash) {
  auto op = rt.LoadSceneAsync("NoSuchScene", LoadSceneMode::Single);
  rt.RunFrames(5);
  // The failure is reported through the operation, which the caller still holds after the frames
  // have run.
  EXPECT_FALSE(op->error.empty());
  EXPECT_NE(op->error.find("NoSuchScene"), std::string::npos);
}

namespace {
// Stands in the list as pending work and counts how often it is copied; the call operator lets it
// be stored as a task.
struct CopyCounter {
  static inline int copies = 0;
  CopyCounter() = default;
  // Declaring this constructor leaves the type without an implicit move, so moving a CopyCounter
  // counts as a copy too.
  CopyCounter(const CopyCounter&) { ++copies; }
  void operator()() const {}
};
}  // namespace

// A reference keeps the place it was read at, never a copy of the work
// pending before it: that copy made a list of n references load in n² time.
TEST(SceneReferences, AReferenceDoesNotCopyTheWorkPendingBeforeIt) {
  LoadContext ctx;
  ctx.file = "Inline";
  ctx.deferred.push_back(CopyCounter{});
  // Putting the counter in the list may itself have copied it; only copies made while reading the
  // references are to count.
  CopyCounter::copies = 0;
  std::vector<ObjRef> refs;
  Json list = Json::array();
  for (int i = 0; i < 100; ++i) list.push_back("Pin" + std::to_string(i));
  FieldCodec<std::vector<ObjRef>>::Read(list, refs, ctx);
  // The one counter plus a task for each of the 100 names: reading only queues the lookups and
  // resolves none of them yet.
  EXPECT_EQ(ctx.deferred.size(), 101u);
  // Must be zero even though the list of tasks grew a hundredfold with the counter at its front.
  EXPECT_EQ(CopyCounter::copies, 0);
}
