#include "engine/store/store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <vector>

#include "engine/store/checkpointer.h"

namespace fs = std::filesystem;
using engine::Store;
using engine::StoreType;
using engine::StoreValue;

namespace {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs in parallel from sharing a directory.
    dir = fs::temp_directory_path() / ("pinfold-store-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "prefs.sqlite";
  }
  void TearDown() override {
    // The prefs store is static and outlives the test, so it is closed before its file is deleted
    // under it.
    Store::ClosePrefs();
    fs::remove_all(dir);
  }
  fs::path dir, file;
};

TEST_F(StoreTest, EachTypeReadsBackAsWritten) {
  Store s(file);
  struct Case {
    const char* key;
    StoreValue value;
  };
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so an integer that passed through
  // floating point would come back as ...992. The text with a quote would break a statement put
  // together by joining strings.
  const Case cases[] = {
      {"i", StoreValue{int64_t{-42}}},
      {"big", StoreValue{int64_t{9007199254740993}}},
      {"f", StoreValue{0.1}},
      {"t", StoreValue{std::string("12")}},  // text that looks like a number stays text
      {"empty", StoreValue{std::string()}},
      {"quote", StoreValue{std::string("'; DROP TABLE prefs; --")}},
      {"utf8", StoreValue{std::string("Xin chào \xF0\x9F\x91\x8B")}},
  };
  for (auto& c : cases) ASSERT_TRUE(s.Set(c.key, c.value)) << c.key;
  for (auto& c : cases) {
    auto v = s.Get(c.key);
    ASSERT_TRUE(v) << c.key;
    EXPECT_EQ(*v, c.value) << c.key;
  }
  EXPECT_EQ(s.TypeOf("t"), StoreType::Text);
  EXPECT_FALSE(s.GetInt("t"));  // a getter of another type finds nothing
  EXPECT_FALSE(s.HasKey("missing"));
  EXPECT_EQ(s.List().size(), std::size(cases));
}

TEST_F(StoreTest, SetReplacesValueAndType) {
  Store s(file);
  s.SetInt("k", 1);
  s.SetText("k", "one");
  EXPECT_EQ(s.GetText("k"), "one");
  // The key has one value with one type, so writing text makes the integer unreadable rather than
  // leaving both.
  EXPECT_FALSE(s.GetInt("k"));
  EXPECT_TRUE(s.Delete("k"));
  EXPECT_FALSE(s.HasKey("k"));
  s.SetInt("a", 1);
  s.SetInt("b", 2);
  EXPECT_TRUE(s.DeleteAll());
  EXPECT_TRUE(s.List().empty());
}

TEST_F(StoreTest, SecondConnectionSeesEverySet) {
  Store writer(file);
  // Both connections stay open throughout, so a reader that kept an old value in memory would fail
  // in the second pass.
  Store reader(file);
  for (int i = 0; i < 50; ++i) {
    writer.SetInt("Gold", i);
    writer.SetText("note", "n" + std::to_string(i));
    ASSERT_EQ(reader.GetInt("Gold"), i);
    ASSERT_EQ(reader.GetText("note"), "n" + std::to_string(i));
  }
  EXPECT_EQ(reader.IntegrityCheck(), "ok");
}

// Every set appends to the write-ahead log; a thread of the store's own copies
// it into the database while the writer goes on, so the database file grows
// while the store is open and the log stays bounded.
TEST_F(StoreTest, TheLogIsCheckpointedBesideTheWriterAndStaysBounded) {
  Store s(file);
  const std::string filler(200, 'x');
  const auto dbSizeAtStart = fs::file_size(file);
  uintmax_t largestLog = 0;
  for (int i = 0; i < 6000; ++i) {
    ASSERT_TRUE(s.SetText("key" + std::to_string(i % 2500), filler + std::to_string(i)));
    largestLog = std::max(largestLog, fs::file_size(fs::path(file.string() + "-wal")));
  }
  // the thread may still be copying the last pages
  for (int wait = 0; wait < 500 && fs::file_size(file) <= dbSizeAtStart * 10; ++wait) ::usleep(10000);
  EXPECT_GT(fs::file_size(file), dbSizeAtStart * 10);
  EXPECT_LT(largestLog, static_cast<uintmax_t>(engine::Checkpointer::kMostPages + 64) * 4096);
  Store reader(file);
  EXPECT_EQ(reader.GetText("key17"), filler + std::to_string(5017));
  EXPECT_EQ(reader.IntegrityCheck(), "ok");
}

// A process forked while a store's checkpoint thread is alive (verification's
// workers): it opens a store of its own, writes (with a checkpoint thread of
// its own) and closes it, and leaves as the workers do; the parent writes on.
TEST_F(StoreTest, AForkedProcessWritesAndClosesItsInheritedStore) {
  auto s = std::make_unique<Store>(file);
  for (int i = 0; i < 3000; ++i) ASSERT_TRUE(s->SetInt("before" + std::to_string(i % 100), i));
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    {
      Store own(dir / "child.sqlite");
      for (int i = 0; i < 3000; ++i)
        if (!own.SetInt("k" + std::to_string(i % 100), i)) ::_exit(3);
    }
    ::_exit(0);
  }
  int status = 0;
  for (int wait = 0; wait < 1000 && ::waitpid(pid, &status, WNOHANG) == 0; ++wait) ::usleep(10000);
  if (::waitpid(pid, &status, WNOHANG) == 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    FAIL() << "the child hung in SQLite";
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(s->SetInt("after", 1));
  EXPECT_EQ(Store(dir / "child.sqlite").GetInt("k99"), 2999);
}

TEST_F(StoreTest, ForeignDatabaseIsRefusedAndKeptAside) {
  {
    std::ofstream(file) << "this is not a database, just some text that must survive";
  }
  try {
    Store s(file);
    FAIL() << "opened a file that is not a store";
  } catch (const engine::StoreError& e) {
    EXPECT_TRUE(e.IsBroken());
    EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos);
  }
  // The game's store starts afresh and keeps the old file beside it.
  Store::UsePrefsFile(file);
  // Opening the file directly threw, but the prefs path moves the unusable file aside and makes a
  // new store under the same name.
  Store::Prefs().SetInt("Gold", 5);
  EXPECT_EQ(Store::Prefs().GetInt("Gold"), 5);
  int kept = 0;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".broken-") != std::string::npos &&
        e.path().extension() != ".sqlite-wal" && fs::file_size(e.path()) > 10)
      ++kept;
  EXPECT_EQ(kept, 1);
}

// A player's store (WAL mode, small pages) whose middle leaf page was
// overwritten: made by tests/fixtures/store/make-damaged-store.sh.
const fs::path kDamagedStore = fs::path(PINFOLD_SOURCE_DIR) / "tests/fixtures/store/damaged-page.sqlite";

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(StoreTest, DamagedPageIsFoundWhenTheStoreOpens) {
  fs::copy_file(kDamagedStore, file);
  try {
    Store s(file);
    FAIL() << "opened a damaged store";
  } catch (const engine::StoreError& e) {
    EXPECT_EQ(e.GetFault(), engine::StoreError::Fault::Damaged);
    EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("damaged"), std::string::npos) << e.what();
  }
}

TEST_F(StoreTest, GameStoreSetsADamagedFileAsideAndKeepsWhatCanBeRead) {
  fs::copy_file(kDamagedStore, file);
  Store::UsePrefsFile(file);
  Store& s = Store::Prefs();
  // the pages before and after the damaged one
  EXPECT_EQ(s.GetInt("Gold"), 1234);
  EXPECT_EQ(s.GetInt("LevelMax"), 57);
  EXPECT_EQ(s.GetInt("Story39"), 1);
  EXPECT_EQ(s.GetInt("GameMusic"), 0);
  // the damaged page held these
  EXPECT_FALSE(s.HasKey("Story05"));
  EXPECT_EQ(s.IntegrityCheck(), "ok");
  EXPECT_TRUE(s.SetInt("Story05", 1));
  EXPECT_TRUE(Store::PrefsProblem().empty()) << Store::PrefsProblem();
  // the damaged file is kept as it was, for whoever wants to look at it, with nothing beside it
  std::vector<fs::path> kept;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".broken-") != std::string::npos) kept.push_back(e.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(Bytes(kept[0]) == Bytes(kDamagedStore));
}

TEST_F(StoreTest, GameStoreReportsWhenProgressIsNotSaved) {
  // A folder that cannot be made: the game plays on in memory, and says so.
  std::ofstream(dir / "plain-file") << "x";
  Store::UsePrefsFile(dir / "plain-file" / "prefs.sqlite");
  EXPECT_TRUE(Store::PrefsProblem().empty());  // nothing opened yet
  EXPECT_TRUE(Store::Prefs().SetInt("Gold", 5));
  EXPECT_NE(Store::PrefsProblem().find("nothing will be saved"), std::string::npos) << Store::PrefsProblem();

  // A disk that refuses a write: a child process whose file size limit (64 KiB,
  // above the store's files) the next save exceeds.
  Store::UsePrefsFile(file);
  Store::Prefs().SetInt("Gold", 1);
  Store::ClosePrefs();
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{65536, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    Store::UsePrefsFile(file);
    bool saved = Store::Prefs().SetText("sc_remote_config", std::string(200000, 'x'));
    const std::string& problem = Store::PrefsProblem();
    bool named = problem.find("cannot save 'sc_remote_config'") != std::string::npos &&
                 Store::Prefs().WriteError().find("sc_remote_config") != std::string::npos;
    ::_exit(saved ? 2 : named ? 0 : 3);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: the save was reported as done; 3: the refusal was not reported";
  // and what was saved before is still there
  EXPECT_EQ(Store(file).GetInt("Gold"), 1);
}

TEST_F(StoreTest, CopyIsASnapshotThatLeavesTheSourceAlone) {
  {
    Store s(file);
    s.SetInt("Gold", 300);
    s.SetText("SkinsProgress", "[{\"Type\":0}]");
  }
  std::string before = Bytes(file);
  Store writer(file);  // a running game holds the store open
  writer.SetInt("LevelMax", 4);
  std::string error;
  ASSERT_TRUE(Store::Copy(file, dir / "copy.sqlite", &error)) << error;
  {
    Store copy(dir / "copy.sqlite");
    EXPECT_EQ(copy.GetInt("Gold"), 300);
    EXPECT_EQ(copy.GetInt("LevelMax"), 4);
    copy.SetInt("Gold", 0);
  }
  EXPECT_EQ(writer.GetInt("Gold"), 300);
  // a copy never overwrites, and a missing source is an error naming it
  EXPECT_FALSE(Store::Copy(file, dir / "copy.sqlite", &error));
  EXPECT_NE(error.find("exists"), std::string::npos) << error;
  EXPECT_FALSE(Store::Copy(dir / "missing.sqlite", dir / "other.sqlite", &error));
  EXPECT_NE(error.find("missing.sqlite"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(dir / "other.sqlite"));
}

// A writer process is killed at random moments; every value it reported as
// committed must read back, and the file must stay sound.
TEST_F(StoreTest, KilledWriterLosesNothingItReported) {
  // The fixed seed repeats the same waits from run to run, though how far a writer gets still
  // depends on the machine.
  std::mt19937 rng(7);
  std::map<std::string, int64_t> reported;
  // Numbering goes on across rounds, so the values written to a key grow and "not older" can be
  // tested with a simple comparison.
  int64_t next = 1;
  for (int round = 0; round < 55; ++round) {
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(pipefd[0]);
      // The child must never return into the test framework, so it leaves by _exit; codes 2, 3 and
      // 4 tell an exception, a failed Set and a failed pipe write apart.
      try {
        Store s(file);
        for (int64_t i = next;; ++i) {
          std::string key = "k" + std::to_string(i % 17);
          // Keys also change type over time: 3 is stored as text under k3, and 20 as an integer
          // under the same key.
          bool ok = i % 3 == 0 ? s.SetText(key, std::to_string(i)) : s.SetInt(key, i);
          if (!ok) ::_exit(3);
          // The number is sent only after Set has returned true, so whatever the parent reads was
          // reported as committed. A write this small to a pipe is not split.
          if (::write(pipefd[1], &i, sizeof i) != sizeof i) ::_exit(4);
        }
      } catch (...) {
        ::_exit(2);
      }
    }
    ::close(pipefd[1]);
    // Let it write for a random while, then kill it mid-stream.
    std::uniform_int_distribution<int> wait(0, 20000);
    ::usleep(static_cast<useconds_t>(wait(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A writer that failed and exited by itself would otherwise look like one that was killed.
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself, status " << status;
    int64_t i;
    // Reading ends at end of file, which comes only because the parent has closed its own write
    // end and the child's died with it.
    while (::read(pipefd[0], &i, sizeof i) == sizeof i) {
      reported["k" + std::to_string(i % 17)] = i;
      next = i + 1;
    }
    ::close(pipefd[0]);

    Store s(file);
    ASSERT_EQ(s.IntegrityCheck(), "ok") << "round " << round;
    for (auto& [key, value] : reported) {
      auto v = s.Get(key);
      ASSERT_TRUE(v) << key << " round " << round;
      // Index 0 is the integer alternative; otherwise the value is text holding the same number in
      // decimal.
      int64_t stored = v->index() == 0 ? std::get<int64_t>(*v) : std::stoll(std::get<std::string>(*v));
      // A later write may have committed without being reported; never an earlier one.
      ASSERT_GE(stored, value) << key << " round " << round;
    }
  }
  // Guards against a run in which each writer was killed before it reported anything, which would
  // leave nothing checked.
  EXPECT_GT(reported.size(), 0u);
}

}  // namespace
