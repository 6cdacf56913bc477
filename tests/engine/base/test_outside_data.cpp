// Outside data within limits: nesting depth of JSON and XML, file sizes, and
// the settings read from a file and from the environment.
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>
#include <fstream>

#include "engine/base/log.h"
#include "engine/base/outside_data.h"
#include "engine/base/paths.h"
#include "engine/base/settings.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Arrays(2) is "[[]]": depth counts the brackets, and the innermost array is empty.
std::string Arrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
// Objects(2) is {"a":{"a":1}}; the innermost value is a number, so it adds no level.
std::string Objects(int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += "{\"a\":";
  return s + "1" + std::string(depth, '}');
}
// The root is the first level, so both loops start at 1: Elements(3) is a root with two nested e
// elements. The text inside adds no level.
std::string Elements(int depth) {
  std::string s = "<root>";
  for (int i = 1; i < depth; ++i) s += "<e>";
  s += "text";
  for (int i = 1; i < depth; ++i) s += "</e>";
  return s + "</root>";
}

// A scratch folder removed with its contents on scope exit. The process id keeps test programs
// running side by side apart, but two TempDirs in one process share the folder, and the first to
// go would delete the other's files.
struct TempDir {
  fs::path dir = fs::temp_directory_path() / ("pinfold-base-" + std::to_string(::getpid()));
  TempDir() { fs::create_directories(dir); }
  ~TempDir() { fs::remove_all(dir); }
  fs::path Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
  }
};

// The cases sit on both sides of the limit: 256 levels parse and 257 do not, also when an array
// around 256 objects supplies the extra one. The ordered and the plain JSON type must agree on
// each.
TEST(OutsideJson, NestingStopsAtTheLimitBeforeAnythingIsBuilt) {
  struct Case {
    std::string text;
    const char* error;  // empty: parses
  } cases[] = {
      {Arrays(kMaxNesting), ""},
      {Objects(kMaxNesting), ""},
      {Arrays(kMaxNesting + 1), "nested deeper than 256 levels"},
      {Objects(kMaxNesting + 1), "nested deeper than 256 levels"},
      {"[" + Objects(kMaxNesting) + "]", "nested deeper than 256 levels"},
      {Arrays(50000), "nested deeper than 256 levels"},
      {std::string(100000, '['), "nested deeper than 256 levels"},  // unclosed: refused for depth first
      {"[" + Arrays(10) + ", " + Arrays(10) + "]", ""},  // siblings do not add up
      {"[1, 2", "not valid JSON"},
      {"[1e999]", "not valid JSON"},
  };
  for (const Case& c : cases) {
    // Cut to 40 characters, as some texts run to 100000.
    SCOPED_TRACE(c.text.substr(0, 40));
    for (bool ordered : {false, true}) {
      std::string error;
      bool ok = ordered ? ParseJson<nlohmann::ordered_json>(c.text, &error).has_value()
                        : ParseJson(c.text, &error).has_value();
      EXPECT_EQ(ok, !*c.error) << error;
      if (*c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    }
  }
  std::string error;
  // The third argument allows comments; without it, a text with the same kind of comment is
  // refused.
  auto doc = ParseJson("// a note\n{\"a\": [1, {\"b\": 2}]}", &error, true);
  ASSERT_TRUE(doc) << error;
  EXPECT_EQ((*doc)["a"][1]["b"], 2);
  EXPECT_FALSE(ParseJson("// a note\n{}", &error));
}

TEST(OutsideXml, ElementsNestAtMostToTheLimit) {
  struct Case {
    std::string text;
    const char* error;
  } cases[] = {
      {Elements(kMaxNesting), ""},
      {Elements(kMaxNesting + 1), "elements nested deeper than 256 levels"},
      {Elements(100000), "elements nested deeper than 256 levels"},
      {"<a><b/><c><d/></c></a>", ""},
      {"<a><b></a>", "not an XML document"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    pugi::xml_document doc;
    std::string error;
    EXPECT_EQ(ParseXml(c.text, doc, &error), !*c.error) << error;
    if (*c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

// The cap is inclusive: the two bytes of "{}" pass with a cap of 2 and fail with 1. The endless
// device shows that reading itself must stop at the cap, since waiting for an end of file would
// never finish.
TEST(OutsideFiles, ReadingStopsAtTheCapAndSaysWhy) {
  TempDir t;
  fs::path small = t.Write("small.json", "{}");
  fs::create_directories(t.dir / "folder");
  struct Case {
    fs::path file;
    size_t cap;
    const char* error;
  } cases[] = {
      {small, 2, ""},
      {small, 1, "larger than 1 bytes"},
      {t.dir / "missing.json", Paths::kMaxFileBytes, "not found"},
      {t.dir / "folder", Paths::kMaxFileBytes, "cannot be read"},
      {"/dev/zero", Paths::kMaxFileBytes, "larger than 16 MB"},  // a device without an end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    std::string error;
    auto text = Paths::ReadText(c.file, &error, c.cap);
    EXPECT_EQ(text.has_value(), !*c.error);
    if (*c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
  EXPECT_EQ(Paths::ReadText(small), "{}");
}

// Settings and the environment belong to the whole process, so both are cleaned up here; otherwise
// a value left by one test would answer the reads of the next.
struct SettingsTest : ::testing::Test {
  void SetUp() override { Settings::Clear(); }
  void TearDown() override {
    Settings::Clear();
    ::unsetenv("PINFOLD_TEST_DEEP");
    ::unsetenv("PINFOLD_TEST_SEEN");
  }
};

// Reads are kept between changes; every kind of change is seen by the next read.
TEST_F(SettingsTest, EachChangeIsSeenByTheNextRead) {
  TempDir t;
  const fs::path one = t.Write("one.json", R"({"test": {"seen": 1}})"), two = t.Write("two.json", R"({"test.seen": 2})");
  // The order matters, as each step builds on the state before it. The environment wins over a
  // loaded file (3 over 2), and Set wins over the environment (5 over 4). Clear drops the file and
  // Set values but not the environment, so 4 returns, and unsetting that leaves the default 0.
  const std::vector<std::pair<std::function<void()>, int>> steps = {
      {[] {}, 0},
      {[&] { Settings::Load(one, true); }, 1},
      {[&] { Settings::Load(two, true); }, 2},
      {[] { ::setenv("PINFOLD_TEST_SEEN", "3", 1); }, 3},
      {[] { ::setenv("PINFOLD_TEST_SEEN", "4", 1); }, 4},
      {[] { Settings::Set("test.seen", 5); }, 5},
      {[] { Settings::Set("test.seen", 6); }, 6},
      {[] { Settings::Clear(); }, 4},
      {[] { ::unsetenv("PINFOLD_TEST_SEEN"); }, 0},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    steps[i].first();
    // The first read must notice the change, and the second must get the same answer from what was
    // kept.
    for (int read = 0; read < 2; ++read) EXPECT_EQ(Settings::GetInt("test.seen", 0), steps[i].second) << "step " << i;
  }
}

TEST_F(SettingsTest, ABrokenFileIsNamedAndKeepsWhatWasLoadedBefore) {
  TempDir t;
  ASSERT_EQ(Settings::Load(t.Write("good.json", R"({"ads": {"seed": 7}})"), true), "");
  // The new seed stands before the deep part, so a loader that applied values as it met them would
  // leave 9 behind instead of 7.
  const std::string deep = R"({"ads": {"seed": 9, "x": )" + Arrays(50000) + "}}";
  // Three kinds of failure: nested too deep, larger than the cap, and valid JSON whose root is not
  // an object.
  for (const fs::path& file : {t.Write("deep.json", deep), fs::path("/dev/zero"), t.Write("list.json", "[1]")}) {
    std::string error = Settings::Load(file, true);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_EQ(Settings::GetInt("ads.seed", 0), 7) << file;
  }
  EXPECT_NE(Settings::Load(t.dir / "deep.json", true).find("nested deeper than 256 levels"), std::string::npos);
}

TEST_F(SettingsTest, ADeepEnvironmentValueIsIgnoredAndNamedOnce) {
  ::setenv("PINFOLD_TEST_DEEP", Arrays(50000).c_str(), 1);
  Log::Capture log;
  EXPECT_TRUE(Settings::Get("test.deep").is_null());
  // This second read of the same unchanged value must not log again, which is what the count of 1
  // below checks.
  EXPECT_EQ(Settings::GetInt("test.deep", 3), 3);
  EXPECT_EQ(log.Count("PINFOLD_TEST_DEEP"), 1u);
  EXPECT_TRUE(log.Contains("test.deep"));
  // a value that is no JSON at all is a plain text, as before
  ::setenv("PINFOLD_TEST_DEEP", "[not json", 1);
  EXPECT_EQ(Settings::GetString("test.deep", ""), "[not json");
}

}  // namespace
