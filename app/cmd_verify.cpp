// `pinfold verify [A-B]`: plays each level's hint run (must reach
// LevelCompleted) and each losing run of its "checks" (must end in Lose),
// headless, on a throw-away saved state; one line per level, then
// "N passed, M failed"; exit status 1 on any failure.
// `pinfold verify --orders [A-B]`: for levels with at most six pins, plays
// every pull order at the hint run's waits and counts wins and losses.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <regex>
#include <sstream>

#include "app/command.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/store/store.h"
#include "game/core/level_base.h"
#include "game/core/level_run.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaxOrderPins = 6;

struct VerifyOptions {
  std::string range;
  bool orders = false;
};

// A fresh, empty saved state for every run, in a folder removed at the end.
class ThrowAwayData {
 public:
  ThrowAwayData() {
    std::string pattern = (fs::temp_directory_path() / "pinfold-verify-XXXXXX").string();
    if (::mkdtemp(pattern.data())) dir_ = pattern;
  }
  ~ThrowAwayData() {
    engine::Store::ClosePrefs();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  bool ok() const { return !dir_.empty(); }
  const fs::path& dir() const { return dir_; }
  void Fresh() {
    engine::Store::ClosePrefs();
    std::error_code ec;
    for (const char* f : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm"}) fs::remove(dir_ / f, ec);
    engine::Store::UsePrefsFile(dir_ / "prefs.sqlite");
  }

 private:
  fs::path dir_;
};

bool ParseRange(const std::string& text, int* lo, int* hi) {
  static const std::regex re("([0-9]{1,3})(?:-([0-9]{1,3}))?");
  std::smatch m;
  if (!std::regex_match(text, m, re)) return false;
  *lo = std::stoi(m[1].str());
  *hi = m[2].matched ? std::stoi(m[2].str()) : *lo;
  return *lo <= *hi;
}

std::string Seconds(double s) {
  std::ostringstream o;
  o.setf(std::ios::fixed);
  o.precision(2);
  o << s << " s";
  return o.str();
}

std::string Describe(const game::LevelRunResult& r) {
  switch (r.outcome) {
    case game::LevelOutcome::Completed: return "completed at " + Seconds(r.decidedAt);
    case game::LevelOutcome::Lost: return "lost at " + Seconds(r.decidedAt);
    case game::LevelOutcome::Undecided:
      return "neither won nor lost in " + Seconds(r.elapsed) + (r.stall.empty() ? "" : " (" + r.stall + ")");
    case game::LevelOutcome::NotLoaded: return "not loaded: " + r.error;
  }
  return "?";
}

// One run on a fresh saved state, within the level's own time limit.
game::LevelRunResult Play(ThrowAwayData& data, const std::string& scene, bool hint,
                          std::vector<game::TimedPull> pulls = {}) {
  data.Fresh();
  game::LevelRunOptions o;
  o.scene = scene;
  o.hint = hint;
  o.pulls = std::move(pulls);
  return game::RunLevel(o);
}

// Hint run and losing runs; true when the level passes.
bool VerifyLevel(ThrowAwayData& data, const game::LevelScene& level) {
  game::LevelRunResult hint = Play(data, level.name, true);
  if (hint.outcome == game::LevelOutcome::NotLoaded) {
    std::cout << level.name << "  FAIL  " << Describe(hint) << "\n";
    return false;
  }
  bool pass = true;
  std::ostringstream line;
  for (const std::string& e : hint.layoutErrors) {
    pass = false;
    line << "layout: " << e << "; ";
  }
  if (hint.hintRun.empty()) {
    pass = false;
    line << "hint run: lstKeyHint is empty, the level can never be won";
  } else if (hint.outcome != game::LevelOutcome::Completed) {
    pass = false;
    line << "hint run " << Describe(hint) << " (must reach LevelCompleted)";
  } else {
    line << "hint run " << Describe(hint);
  }
  const auto& runs = hint.checks.losingRuns;
  int lostCount = 0;
  std::string lostAt;
  for (size_t i = 0; i < runs.size(); ++i) {
    game::LevelRunResult r = Play(data, level.name, false, runs[i].pulls);
    std::string name = runs[i].name.empty() ? "losing run " + std::to_string(i + 1) : "'" + runs[i].name + "'";
    if (r.outcome == game::LevelOutcome::Lost) {
      ++lostCount;
      lostAt += (lostAt.empty() ? "" : ", ") + Seconds(r.decidedAt);
    } else {
      pass = false;
      line << "; " << name << " " << Describe(r) << " (must end in Lose)";
    }
  }
  if (runs.empty()) {
    line << "; no losing runs";
  } else if (lostCount == static_cast<int>(runs.size())) {
    line << "; " << lostCount << (lostCount == 1 ? " losing run lost at " : " losing runs lost at ") << lostAt;
  }
  std::cout << level.name << "  " << (pass ? "PASS" : "FAIL") << "  " << line.str() << "\n";
  return pass;
}

// Every pull order of a level's pins; false when the level does not load.
bool CountOrders(ThrowAwayData& data, const game::LevelScene& level) {
  game::LevelRunResult first = Play(data, level.name, true);
  if (first.outcome == game::LevelOutcome::NotLoaded) {
    std::cout << level.name << "  FAIL  " << Describe(first) << "\n";
    return false;
  }
  std::vector<std::string> pins;
  for (const auto& p : first.pins) pins.push_back(p.name);
  if (pins.empty()) {
    std::cout << level.name << "  no pins\n";
    return true;
  }
  if (static_cast<int>(pins.size()) > kMaxOrderPins) {
    std::cout << level.name << "  skipped: " << pins.size() << " pins (at most " << kMaxOrderPins << ")\n";
    return true;
  }
  // the i-th pull waits as the i-th hint step does; pulls beyond the hint list wait as its last
  std::vector<float> waits;
  for (size_t i = 0; i < pins.size(); ++i)
    waits.push_back(i < first.hintRun.size() ? first.hintRun[i].time
                    : first.hintRun.empty()  ? 1.0f
                                             : first.hintRun.back().time);
  std::sort(pins.begin(), pins.end());
  int total = 0, wins = 0, losses = 0;
  do {
    std::vector<game::TimedPull> pulls;
    for (size_t i = 0; i < pins.size(); ++i) pulls.push_back({waits[i], pins[i]});
    game::LevelRunResult r = Play(data, level.name, false, pulls);
    ++total;
    if (r.outcome == game::LevelOutcome::Completed) ++wins;
    if (r.outcome == game::LevelOutcome::Lost) ++losses;
  } while (std::next_permutation(pins.begin(), pins.end()));
  int share = total ? (losses * 100 + total / 2) / total : 0;
  // the tutorial pulls every pin at once: it is meant to be won
  const char* verdict = wins < total ? "" : level.index == 0 ? "  (the tutorial)" : "  every order wins: not a puzzle";
  std::cout << level.name << "  " << total << " orders: " << wins << " win, " << losses << " lose, "
            << (total - wins - losses) << " undecided (" << share << "% lose)" << verdict << "\n";
  return true;
}

int RunVerify(const VerifyOptions& o, const app::GlobalOptions& global) {
  int lo = 0, hi = 999;
  if (!o.range.empty() && !ParseRange(o.range, &lo, &hi)) {
    std::cerr << "verify: '" << o.range << "' is not a level range (A or A-B, zero-based, A <= B)\n";
    return 2;
  }
  ThrowAwayData data;
  if (!data.ok()) {
    std::cerr << "verify: cannot make a throw-away data folder\n";
    return 1;
  }
  // never the player's saved state or log
  app::GlobalOptions local = global;
  local.dataDir = data.dir().string();
  app::ApplyGlobalOptions(local, true);

  std::vector<game::LevelScene> levels;
  for (const auto& l : game::ListLevelScenes())
    if (l.index >= lo && l.index <= hi) levels.push_back(l);
  int passed = 0, failed = 0;
  // a range that names levels asks for each of them
  if (!o.range.empty())
    for (int i = lo; i <= hi; ++i)
      if (std::none_of(levels.begin(), levels.end(), [&](const game::LevelScene& l) { return l.index == i; })) {
        std::string name = game::LevelBase::LevelSceneName(i);
        std::cout << name << "  FAIL  no scene file scenes/" << name << ".json\n";
        failed += 1;
      }
  for (const auto& level : levels) {
    bool ok = o.orders ? CountOrders(data, level) : VerifyLevel(data, level);
    (ok ? passed : failed) += 1;
  }
  std::cout << passed << " passed, " << failed << " failed\n";
  return failed ? 1 : 0;
}

}  // namespace

PINFOLD_COMMAND("verify", "play every level's hint run and losing runs headless",
                [](CLI::App& sub, const app::GlobalOptions& global) -> std::function<int()> {
                  auto o = std::make_shared<VerifyOptions>();
                  sub.add_option("range", o->range, "levels A-B (zero-based scene numbers, default all)");
                  sub.add_flag("--orders", o->orders, "count winning and losing pull orders (levels with at most 6 pins)");
                  return [o, &global] { return RunVerify(*o, global); };
                });
