// Lazily loaded data assets: absent, malformed, present, retried.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "game/foundation/resource_asset.h"

using game::ResourceAsset;

namespace {

// Each member has a default, so a file may leave fields out: {"count": 1} loads with an empty
// title and no values.
struct TestTable {
  int count = 0;
  std::string title;
  std::vector<int> values;
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("count", &TestTable::count);
    f.Field("title", &TestTable::title);
    f.Field("values", &TestTable::values);
  }
};

// An asset with its own parser, like the skin catalogue.
struct LineCount {
  int lines = 0;
  // Throwing is how a parser refuses its text: the handle then reads null and the exception's
  // message reaches the log, so the message starts with the file name.
  static LineCount Parse(const std::string& text, const std::string& file) {
    if (text.empty()) throw std::runtime_error(file + ": empty");
    // Counts newline characters, so "a\nb\n" gives 2 but "a\nb" gives 1.
    return LineCount{static_cast<int>(std::count(text.begin(), text.end(), '\n'))};
  }
};

struct Resources : ::testing::Test {
  std::filesystem::path dir;
  void SetUp() override {
    // The process id and test name keep tests running at the same time out of each other's
    // folders; clearing the folder first drops leftovers should an id come round again.
    dir = std::filesystem::temp_directory_path() /
          ("pinfold-resource-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    // An ofstream does not create folders, so without this Write would fail silently.
    std::filesystem::create_directories(dir / "Data");
    engine::Paths::SetAssets(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next read; an existing file is replaced.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
};

TEST_F(Resources, AbsentReadsNullAndIsTriedAgainOnTheNextRead) {
  ResourceAsset<TestTable> table("Data/Table");
  engine::Log::Capture log;
  EXPECT_EQ(table.Value(), nullptr);
  EXPECT_EQ(table.Value(), nullptr);
  EXPECT_EQ(log.Count("Data/Table.json: resource not found"), 1u);  // logged once, not per read
  Write("Data/Table.json", R"({"count": 3, "title": "Gold", "values": [1, 2]})");
  const TestTable* t = table.Value();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->count, 3);
  EXPECT_EQ(t->title, "Gold");
  EXPECT_EQ(t->values, (std::vector<int>{1, 2}));
  // loaded once: later changes to the file are not read
  Write("Data/Table.json", R"({"count": 9})");
  // The same pointer, not merely equal contents, shows that the second file was never parsed.
  EXPECT_EQ(table.Value(), t);
  EXPECT_EQ(table.path, "Data/Table");
}

TEST_F(Resources, MalformedFilesNameTheFileAndFieldAndReadNull) {
  struct C {
    std::string text;
    const char* error;
  };
  // Each error is matched as a part of a log line. Indexes count from 0, so the "x" in [1, "x"] is
  // values[1]. The 50000 brackets must end in a logged error, not an exhausted stack.
  const C cases[] = {
      {R"({"count": "three"})", "Data/Table.json field 'count': expected a whole number"},
      {R"({"count": 1, "colour": 2})", "Data/Table.json field 'colour': unknown field"},
      {R"({"values": [1, "x"]})", "Data/Table.json field 'values[1]'"},
      {R"([1, 2])", "Data/Table.json: expected an object"},
      {R"({"count": )", "Data/Table.json: not valid JSON"},
      {R"({"values": )" + std::string(50000, '[') + std::string(50000, ']') + "}",
       "Data/Table.json: nested deeper than 256 levels"},
  };
  for (const C& c : cases) {
    Write("Data/Table.json", c.text);
    // A new handle for each case, so no state from the previous one can affect the result.
    ResourceAsset<TestTable> table("Data/Table");
    engine::Log::Capture log;
    EXPECT_EQ(table.Value(), nullptr) << c.text;
    EXPECT_TRUE(log.Contains(c.error)) << c.text << (log.Lines().empty() ? "" : " -> " + log.Lines().back());
  }
  // mended, the same handle loads
  ResourceAsset<TestTable> table("Data/Table");
  Write("Data/Table.json", "{broken");
  EXPECT_EQ(table.Value(), nullptr);
  Write("Data/Table.json", R"({"count": 1})");
  ASSERT_NE(table.Value(), nullptr);
  EXPECT_EQ(table.Value()->count, 1);
}

TEST_F(Resources, PathsOutsideTheAssetsAreRefused) {
  Write("Data/Table.json", R"({"count": 1})");
  ResourceAsset<TestTable> table("../Data/Table");
  engine::Log::Capture log;
  EXPECT_EQ(table.Value(), nullptr);
  // The message matters here: null alone would also come from a file that is merely absent, as the
  // one written lies inside the assets.
  EXPECT_TRUE(log.Contains("not a plain asset name"));
}

TEST_F(Resources, TypesWithTheirOwnParserUseIt) {
  // This text is not JSON, so it can load only through LineCount::Parse.
  Write("Data/Lines.json", "a\nb\n");
  ResourceAsset<LineCount> lines("Data/Lines");
  ASSERT_NE(lines.Value(), nullptr);
  EXPECT_EQ(lines.Value()->lines, 2);
  Write("Data/Empty.json", "");
  ResourceAsset<LineCount> empty("Data/Empty");
  engine::Log::Capture log;
  EXPECT_EQ(empty.Value(), nullptr);
  EXPECT_TRUE(log.Contains("Data/Empty.json: empty"));
}

}  // namespace
