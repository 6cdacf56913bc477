// Every command does its job or says why not, with exit status 1: never an
// abort, never a picture or a saved state that is silently wrong.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/store/store.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = PINFOLD_SOURCE_DIR;

// A file that cannot be opened reads as "", the same as an empty one, so a test comparing two
// files has to rule that out itself.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Result {
  int status = -1;  // the exit status; -1 when a signal ended it
  int signal = 0;
  std::string out, err;
};

// How a command is started: extra environment (NAME=value, or NAME= to
// remove), and a file size limit standing in for a full disk.
struct Launch {
  std::vector<std::string> env;
  rlim_t fileSizeLimit = RLIM_INFINITY;
};

// Gives each test a folder of its own, named after the process and the test, so that tests running
// side by side do not share files.
struct Commands : ::testing::Test {
  fs::path dir;

  void SetUp() override {
    dir = fs::temp_directory_path() / ("pinfold-app-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier run that had the same process number would otherwise leak its
    // files into this test.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the program in a child process and waits for it. Its output goes to files, not pipes, so
  // a long output cannot block the child while the parent waits. Each call overwrites both files,
  // and the Result keeps copies of their contents.
  Result Run(std::vector<std::string> args, const Launch& how = {}) {
    fs::path out = dir / "stdout", err = dir / "stderr";
    pid_t pid = ::fork();
    if (pid == 0) {
      for (const std::string& e : how.env) {
        // Each entry needs its '='. "TMPDIR=/no/such/folder" splits at index 6 into name and
        // value, while "DISPLAY=" leaves an empty value and so removes the variable.
        size_t eq = e.find('=');
        std::string name = e.substr(0, eq), value = e.substr(eq + 1);
        if (value.empty()) ::unsetenv(name.c_str());
        else ::setenv(name.c_str(), value.c_str(), 1);
      }
      // Both the limit and the ignored signal survive execv, so they hold inside the program. The
      // limit applies to each file it writes, the captured output included.
      if (how.fileSizeLimit != RLIM_INFINITY) {
        ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing
        rlimit limit{how.fileSizeLimit, how.fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
      }
      // Status 127 means the program was never started, and it differs from the 0 and 1 the tests
      // expect. _exit leaves without running the exit handlers copied from the test process.
      if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) ::_exit(127);
      // execv wants writable strings and a closing null pointer. The pointers into args stay valid
      // because args is not changed after this.
      std::vector<char*> argv{const_cast<char*>(PINFOLD_EXE)};
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(PINFOLD_EXE, argv.data());
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    Result r;
    // A child either exits or is ended by a signal, so one of the two fields keeps its default.
    if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    // Read after waitpid, when the child has finished writing.
    r.out = Bytes(out);
    r.err = Bytes(err);
    return r;
  }

  // The game's assets, with some scene files replaced.
  fs::path AssetsWith(const std::vector<std::pair<std::string, std::string>>& scenes) {
    fs::path assets = dir / "assets";
    fs::path real = kSource / "assets";
    fs::create_directories(assets / "scenes");
    // The other assets are linked whole, but "scenes" is a real folder of single links, so that
    // one scene can be swapped without copying the rest.
    for (auto& e : fs::directory_iterator(real))
      if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), assets / e.path().filename());
    for (auto& e : fs::directory_iterator(real / "scenes")) fs::create_symlink(e.path(), assets / "scenes" / e.path().filename());
    for (auto& [name, text] : scenes) {
      // The link has to go first: opening it for writing would follow it and overwrite the real
      // scene in the source tree.
      fs::remove(assets / "scenes" / (name + ".json"));
      std::ofstream(assets / "scenes" / (name + ".json"), std::ios::binary) << text;
    }
    return assets;
  }
};

// Checks for an ordinary failure: no signal, status 1, no message from an uncaught exception, and
// the expected words on stderr. Being a macro, it reports a failed check at the line of the test
// that used it, and do/while makes it a single statement.
#define EXPECT_FAILED_CLEANLY(r, needle)                                           \
  do {                                                                             \
    EXPECT_EQ((r).signal, 0) << "ended by signal " << (r).signal << "\n" << (r).err; \
    EXPECT_EQ((r).status, 1) << (r).err;                                           \
    EXPECT_EQ((r).err.find("terminate called"), std::string::npos) << (r).err;     \
    EXPECT_NE((r).err.find(needle), std::string::npos) << (r).err;                 \
  } while (0)

TEST_F(Commands, PrefsOnADamagedStoreFailsAndLeavesTheFileAlone) {
  fs::path store = dir / "data" / "prefs.sqlite";
  fs::create_directories(store.parent_path());
  fs::copy_file(kSource / "tests/fixtures/store/damaged-page.sqlite", store);
  // Compared again after each command, because a read that fails must leave the file as untouched
  // as a write that fails.
  const std::string before = Bytes(store);
  for (std::vector<std::string> args : {std::vector<std::string>{"prefs", "list"}, {"prefs", "get", "Gold"},
                                        {"prefs", "set", "Gold", "5"}}) {
    // The option follows the command here and precedes it in other tests, so both positions are
    // exercised.
    args.insert(args.end(), {"--data-dir", (dir / "data").string()});
    Result r = Run(args);
    EXPECT_FAILED_CLEANLY(r, "damaged");
    EXPECT_NE(r.err.find(store.string()), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << args[1];
    EXPECT_EQ(Bytes(store), before) << args[1];
  }
}

TEST_F(Commands, PrefsSetWritesAKnownKeyInItsOwnType) {
  // Each row first stores a value and then sets another through the command. Gold starts as the
  // text "5" and must end as the integer 7; GameSound starts as the real 1.0, and "true" must
  // become the integer 1.
  struct Case {
    const char* key;
    engine::StoreValue stored;  // written by other means
    const char* value;
    engine::StoreValue expected;
  } cases[] = {
      {"Gold", engine::StoreValue{std::string("5")}, "7", engine::StoreValue{int64_t{7}}},
      {"GameSound", engine::StoreValue{1.0}, "true", engine::StoreValue{int64_t{1}}},
      {"Story03", engine::StoreValue{std::string("yes")}, "1", engine::StoreValue{int64_t{1}}},
      // a key the game does not know keeps the type it has
      {"MyCountdownOn", engine::StoreValue{std::string("12")}, "30", engine::StoreValue{std::string("30")}},
  };
  fs::path data = dir / "data";
  fs::create_directories(data);
  for (const Case& c : cases) {
    // The temporary Store is destroyed at the end of this statement, before the command opens the
    // same file.
    engine::Store(data / "prefs.sqlite").Set(c.key, c.stored);
    Result r = Run({"--data-dir", data.string(), "prefs", "set", c.key, c.value});
    EXPECT_EQ(r.status, 0) << c.key << ": " << r.err;
    EXPECT_EQ(engine::Store(data / "prefs.sqlite").Get(c.key), c.expected) << c.key;
  }
  // a value that is not of the key's type is refused, and the stored one stays
  engine::Store(data / "prefs.sqlite").SetText("Gold", "5");
  Result r = Run({"--data-dir", data.string(), "prefs", "set", "Gold", "lots"});
  EXPECT_FAILED_CLEANLY(r, "whole number");
  // The old value must still be the text "5", not even converted to an integer.
  EXPECT_EQ(engine::Store(data / "prefs.sqlite").GetText("Gold"), "5");
}

TEST_F(Commands, EveryFailureIsAMessageAndExitStatusOne) {
  // Level03 is sound JSON that names an unknown component. Level04 holds the bytes FF and FE,
  // which do not occur in UTF-8; it is an ordinary literal because a raw one would keep the
  // escapes as written.
  fs::path assets = AssetsWith({
      {"Level03", R"({"objects": [{"name": "x", "components": [{"type": "NoSuchComponent"}]}]})"},
      {"Level04", "{\"objects\": [{\"name\": \"\xff\xfe\"}]}"},
  });
  // A regular file where a folder is needed makes saving fail even for a user whom permissions
  // would not stop.
  std::ofstream(dir / "plain-file") << "x";
  const std::string png = (dir / "out.png").string();
  struct Case {
    const char* what;
    std::vector<std::string> args;
    Launch how;
    const char* said;
  } cases[] = {
      {"a level that does not load", {"--assets", assets.string(), "shot", "Level03", "--out", png}, {}, "NoSuchComponent"},
      {"a scene file that is not UTF-8", {"--assets", assets.string(), "run", "Level04"}, {}, "UTF-8"},
      {"an output that takes no bytes", {"shot", "Home", "--out", "/dev/full"}, {}, "cannot write /dev/full"},
      {"no folder for throw-away files", {"shot", "Home", "--out", png}, {{"TMPDIR=/no/such/folder"}}, "TMPDIR"},
      {"no folder for throw-away files", {"verify", "0"}, {{"TMPDIR=/no/such/folder"}}, "TMPDIR"},
      {"progress that cannot be saved",
       {"--data-dir", (dir / "plain-file" / "data").string(), "run", "Level01", "--for", "1"}, {}, "not saved"},
      {"no display for the window",
       {"--data-dir", (dir / "data").string(), "play"},
       {{"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="}},
       "pinfold shot"},
  };
  for (const Case& c : cases) {
    // Adds the row's description to a failure, since all rows share the same checks.
    SCOPED_TRACE(c.what);
    Result r = Run(c.args, c.how);
    EXPECT_FAILED_CLEANLY(r, c.said);
    // The rows share one output path, so a picture left by a failed command shows up here.
    EXPECT_FALSE(fs::exists(png));
  }
  // the JSON printed for a file with bad bytes is still JSON
  Result r = Run({"--assets", assets.string(), "run", "Level04"});
  // With exceptions turned off, bad input gives a discarded value, which the next line tests
  // before the value is indexed.
  auto j = nlohmann::json::parse(r.out, nullptr, false);
  ASSERT_FALSE(j.is_discarded()) << r.out;
  EXPECT_EQ(j["outcome"], "NotLoaded");
}

TEST_F(Commands, ShotOnAFullDiskKeepsTheOldPictureAndLeavesNoPart) {
  fs::path png = dir / "home.png";
  std::ofstream(png) << "the picture of yesterday";
  Launch full;
  full.fileSizeLimit = 8 * 1024;  // a screen's PNG is several times larger
  Result r = Run({"shot", "Home", "--out", png.string()}, full);
  EXPECT_FAILED_CLEANLY(r, "cannot write " + png.string());
  // Comparing inside EXPECT_TRUE keeps raw picture bytes out of the failure message.
  EXPECT_TRUE(Bytes(png) == "the picture of yesterday");
  // A file with ".part" in its name would be an unfinished picture left behind by the failed
  // write.
  for (auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find(".part"), std::string::npos) << e.path();
}

TEST_F(Commands, ShotPlaysOnACopyOfTheSavedStateAndNeverChangesIt) {
  fs::path data = dir / "data";
  fs::create_directories(data);
  {
    // The inner block ends the Store's life before the file is read for comparison.
    engine::Store s(data / "prefs.sqlite");
    s.SetInt("Gold", 500);
    s.SetInt("LevelMax", 1);
  }
  const std::string before = Bytes(data / "prefs.sqlite");
  // level 2 played by its hint run: the win screen, paying its gold, is up by 16 s
  auto shot = [&](const std::string& out, bool withData) {
    std::vector<std::string> args{"shot", "Level01", "--hint", "--at", "16", "--out", out};
    if (withData) args.insert(args.end(), {"--data-dir", data.string()});
    Result r = Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return Bytes(out);
  };
  std::string first = shot((dir / "1.png").string(), true);
  std::string second = shot((dir / "2.png").string(), true);
  // Two missing pictures would both read as "" and pass the comparison below.
  ASSERT_FALSE(first.empty());
  // If the gold paid in the first shot had been saved, the second would start with more than 500
  // and its gold bar would differ.
  EXPECT_TRUE(first == second) << "the second shot saw what the first one paid";
  EXPECT_TRUE(Bytes(data / "prefs.sqlite") == before);
  // Neither a database side file nor a log may appear next to the saved state.
  EXPECT_FALSE(fs::exists(data / "prefs.sqlite-wal"));
  EXPECT_FALSE(fs::exists(data / "pinfold.log"));
  // and the shot does show the player's progress: the gold bar differs from a fresh start
  EXPECT_FALSE(shot((dir / "fresh.png").string(), false) == first);
}

}  // namespace
