// `pinfold verify [A-B]`: headless, on a throw-away saved state, plays each
// level's hint run (must reach LevelCompleted), the same pulls with every
// wait scaled by 0.7 and by 1.5 and at a steady 1.5 s pace (each must win:
// a player is no metronome), every pin pulled at once (must lose, unless the
// level's checks say that is its answer), and each losing run of its
// "checks" (must end in Lose); one line per level, then "N passed, M failed";
// exit status 1 on any failure.
// `pinfold verify --orders [A-B]`: for levels with at most six pins, plays
// every pull order at three paces (taps 0.35 s apart, the hint run's waits,
// 2.5 s apart) and counts wins and losses at each. A level that every order
// wins fails, and so does an order that wins when tapped quickly but loses at
// the hint's pace: speed must not rescue a wrong order.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>

#include "app/command.h"
#include "app/temp_folder.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/store/store.h"
#include "game/core/level_base.h"
#include "game/core/level_run.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaxOrderPins = 6;

struct VerifyOptions {
  std::vector<std::string> ranges;
  bool orders = false;
};

// A fresh, empty saved state for every run, in a folder removed at the end.
class ThrowAwayData {
 public:
  ThrowAwayData() {
    if (auto d = app::MakeTempFolder("pinfold-verify", &error_)) dir_ = *d;
  }
  ~ThrowAwayData() {
    engine::Store::ClosePrefs();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  bool ok() const { return !dir_.empty(); }
  const std::string& error() const { return error_; }
  const fs::path& dir() const { return dir_; }
  void Fresh() {
    engine::Store::ClosePrefs();
    std::error_code ec;
    for (const char* f : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm"}) fs::remove(dir_ / f, ec);
    engine::Store::UsePrefsFile(dir_ / "prefs.sqlite");
  }

 private:
  fs::path dir_;
  std::string error_;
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

// The hint run's pulls with every wait scaled.
std::vector<game::TimedPull> Scaled(std::vector<game::TimedPull> pulls, float k) {
  for (auto& p : pulls) p.time *= k;
  return pulls;
}

// The hint run's pins, one every `gap` seconds from the start of play.
std::vector<game::TimedPull> Steady(std::vector<game::TimedPull> pulls, float gap) {
  for (auto& p : pulls) p.time = gap;
  return pulls;
}

// A player's wait before the first pull when they swipe every pin at once.
constexpr float kAllAtOnceLook = 0.5f;
constexpr float kAllAtOnceSpan = 0.1f;

// Every pin within 0.1 s: the hint run's pins in its order, then the rest.
std::vector<game::TimedPull> AllAtOnce(const game::LevelRunResult& hint) {
  std::vector<std::string> order;
  for (const auto& p : hint.hintRun)
    if (std::find(order.begin(), order.end(), p.key) == order.end()) order.push_back(p.key);
  for (const auto& p : hint.pins)
    if (std::find(order.begin(), order.end(), p.name) == order.end()) order.push_back(p.name);
  std::vector<game::TimedPull> pulls;
  const float gap = order.size() > 1 ? kAllAtOnceSpan / static_cast<float>(order.size() - 1) : 0;
  for (size_t i = 0; i < order.size(); ++i) pulls.push_back({i == 0 ? kAllAtOnceLook : gap, order[i]});
  return pulls;
}

// Hint run (and its variations), all pins at once, and the losing runs;
// true when the level passes.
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
    std::cout << level.name << "  FAIL  " << line.str() << "hint run: lstKeyHint is empty, the level can never be won\n";
    return false;
  }
  if (hint.outcome != game::LevelOutcome::Completed) {
    pass = false;
    line << "hint run " << Describe(hint) << " (must reach LevelCompleted)";
  } else {
    line << "hint run " << Describe(hint);
  }
  // the hint's pulls as a player taps them: slower, quicker, steadily
  struct Variation {
    const char* name;
    std::vector<game::TimedPull> pulls;
  };
  const Variation variations[] = {
      {"waits x0.7", Scaled(hint.hintRun, 0.7f)},
      {"waits x1.5", Scaled(hint.hintRun, 1.5f)},
      {"steady 1.5 s", Steady(hint.hintRun, 1.5f)},
  };
  std::string wonAt;
  for (const Variation& v : variations) {
    game::LevelRunResult r = Play(data, level.name, false, v.pulls);
    if (r.outcome == game::LevelOutcome::Completed) {
      wonAt += std::string(wonAt.empty() ? "" : ", ") + v.name;
    } else {
      pass = false;
      line << "; the hint's pulls at " << v.name << " " << Describe(r) << " (must reach LevelCompleted)";
    }
  }
  if (!wonAt.empty()) line << "; also won at " << wonAt;
  // every pin at once: the answer of the tutorial, a loss everywhere else
  game::LevelRunResult all = Play(data, level.name, false, AllAtOnce(hint));
  const bool allWins = hint.checks.allAtOnceWins;
  const bool allOk = allWins ? all.outcome == game::LevelOutcome::Completed : all.outcome == game::LevelOutcome::Lost;
  if (!allOk) {
    pass = false;
    line << "; every pin at once " << Describe(all) << (allWins ? " (must win: checks.allAtOnceWins)" : " (must end in Lose)");
  } else {
    line << "; every pin at once " << Describe(all);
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

// The three paces a pull order is played at.
enum class Pace { Quick, Hint, Slow };
constexpr float kQuickGap = 0.35f;
constexpr float kSlowGap = 2.5f;

struct PaceCount {
  int wins = 0, losses = 0;
};

std::string Share(const PaceCount& c, int total) {
  std::ostringstream o;
  o << c.wins << " win, " << c.losses << " lose, " << (total - c.wins - c.losses) << " undecided ("
    << (total ? (c.losses * 100 + total / 2) / total : 0) << "% lose)";
  return o.str();
}

std::string OrderText(const std::vector<std::string>& pins) {
  std::string s;
  for (const auto& p : pins) s += (s.empty() ? "" : ", ") + p;
  return s;
}

// Every pull order of a level's pins at the three paces; false when the
// level fails (does not load, every order wins, or speed rescues an order).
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
  // at the hint's pace the i-th pull waits as the i-th hint step does; pulls
  // beyond the hint list wait as its last
  std::vector<float> hintWaits;
  for (size_t i = 0; i < pins.size(); ++i)
    hintWaits.push_back(i < first.hintRun.size() ? first.hintRun[i].time
                        : first.hintRun.empty()  ? 1.0f
                                                 : first.hintRun.back().time);
  auto play = [&](const std::vector<std::string>& order, Pace pace) {
    std::vector<game::TimedPull> pulls;
    for (size_t i = 0; i < order.size(); ++i) {
      float wait = pace == Pace::Quick ? kQuickGap : pace == Pace::Slow ? kSlowGap : hintWaits[i];
      pulls.push_back({wait, order[i]});
    }
    return Play(data, level.name, false, pulls).outcome;
  };
  std::sort(pins.begin(), pins.end());
  int total = 0;
  PaceCount quick, hint, slow;
  std::vector<std::string> rescued;  // orders won quickly but lost at the hint's pace
  do {
    ++total;
    game::LevelOutcome atHint = play(pins, Pace::Hint);
    game::LevelOutcome atQuick = play(pins, Pace::Quick);
    game::LevelOutcome atSlow = play(pins, Pace::Slow);
    for (auto [outcome, count] : {std::pair{atQuick, &quick}, std::pair{atHint, &hint}, std::pair{atSlow, &slow}}) {
      if (outcome == game::LevelOutcome::Completed) ++count->wins;
      if (outcome == game::LevelOutcome::Lost) ++count->losses;
    }
    if (atQuick == game::LevelOutcome::Completed && atHint == game::LevelOutcome::Lost) rescued.push_back(OrderText(pins));
  } while (std::next_permutation(pins.begin(), pins.end()));
  // a level whose answer is every pin at once (the tutorial) is meant to be won
  const bool allWinsMeant = first.checks.allAtOnceWins;
  bool pass = true;
  std::string verdict;
  if (hint.wins == total) {
    if (allWinsMeant) {
      verdict = "  (every pin at once is its answer)";
    } else {
      pass = false;
      verdict = "  FAIL: every order wins, not a puzzle";
    }
  }
  if (!rescued.empty()) {
    pass = false;
    verdict += "  FAIL: " + std::to_string(rescued.size()) + " order(s) won by tapping quickly but lost at the hint's pace: " +
               rescued.front() + (rescued.size() > 1 ? " (and " + std::to_string(rescued.size() - 1) + " more)" : "");
  }
  std::cout << level.name << "  " << total << " orders: at the hint's pace " << Share(hint, total) << "; tapped "
            << kQuickGap << " s apart " << Share(quick, total) << "; " << kSlowGap << " s apart " << Share(slow, total)
            << verdict << "\n";
  return pass;
}

int RunVerify(const VerifyOptions& o, const app::GlobalOptions& global) {
  std::vector<std::pair<int, int>> ranges;
  for (const std::string& text : o.ranges) {
    int lo = 0, hi = 0;
    if (!ParseRange(text, &lo, &hi)) {
      std::cerr << "verify: '" << text << "' is not a level range (A or A-B, zero-based, A <= B)\n";
      return 2;
    }
    ranges.emplace_back(lo, hi);
  }
  auto wanted = [&](int index) {
    return ranges.empty() || std::any_of(ranges.begin(), ranges.end(), [&](const std::pair<int, int>& r) {
             return index >= r.first && index <= r.second;
           });
  };
  ThrowAwayData data;
  if (!data.ok()) {
    std::cerr << "verify: cannot make a throw-away data folder: " << data.error() << "\n";
    return 1;
  }
  // never the player's saved state or log
  app::GlobalOptions local = global;
  local.dataDir = data.dir().string();
  app::ApplyGlobalOptions(local, true);

  std::vector<game::LevelScene> levels;
  for (const auto& l : game::ListLevelScenes())
    if (wanted(l.index)) levels.push_back(l);
  int passed = 0, failed = 0;
  // a range that names levels asks for each of them
  std::set<int> present;
  for (const auto& l : levels) present.insert(l.index);
  std::set<int> named;
  for (const auto& [lo, hi] : ranges)
    for (int i = lo; i <= hi; ++i) named.insert(i);
  for (int i : named)
    if (!present.count(i)) {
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
                  sub.add_option("ranges", o->ranges, "levels A or A-B, one or more (zero-based scene numbers, default all)");
                  sub.add_flag("--orders", o->orders, "count winning and losing pull orders (levels with at most 6 pins)");
                  return [o, &global] { return RunVerify(*o, global); };
                });
