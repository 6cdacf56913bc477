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
#include <memory>
#include <regex>
#include <set>
#include <sstream>

#include "app/command.h"
#include "app/temp_folder.h"
#include "app/worker_pool.h"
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
  int jobs = 0;  // 0: the machine's cores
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
  // The store stays open from run to run and is emptied: making a new file
  // for every run cost more than many a short run itself.
  void Fresh() {
    if (!opened_) {
      engine::Store::UsePrefsFile(dir_ / "prefs.sqlite");
      opened_ = true;
    }
    engine::Store::Prefs().DeleteAll();
  }

 private:
  fs::path dir_;
  std::string error_;
  bool opened_ = false;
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

// What a level's check printed, and whether it passed.
struct Verdict {
  bool pass = false;
  std::string line;  // without the level's name
};

// Hint run (and its variations), all pins at once, and the losing runs.
Verdict VerifyLevel(ThrowAwayData& data, const game::LevelScene& level) {
  game::LevelRunResult hint = Play(data, level.name, true);
  if (hint.outcome == game::LevelOutcome::NotLoaded) return {false, "FAIL  " + Describe(hint)};
  bool pass = true;
  std::ostringstream line;
  for (const std::string& e : hint.layoutErrors) {
    pass = false;
    line << "layout: " << e << "; ";
  }
  if (hint.hintRun.empty())
    return {false, "FAIL  " + line.str() + "hint run: lstKeyHint is empty, the level can never be won"};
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
  return {pass, std::string(pass ? "PASS" : "FAIL") + "  " + line.str()};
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

// What the orders of one level need: its pins (sorted, the first order) and
// the hint's waits; or, when it has no orders to play, its final line.
struct OrderProbe {
  std::string line;  // set: nothing to play, this is the level's line
  bool pass = true;
  std::vector<std::string> pins;
  std::vector<float> hintWaits;
  bool allAtOnceWins = false;
  static OrderProbe Final(std::string line, bool pass) {
    OrderProbe p;
    p.line = std::move(line);
    p.pass = pass;
    return p;
  }
  int Orders() const {
    int n = 1;
    for (size_t i = 2; i <= pins.size(); ++i) n *= static_cast<int>(i);
    return line.empty() ? n : 0;
  }
};

OrderProbe ProbeOrders(ThrowAwayData& data, const game::LevelScene& level) {
  OrderProbe probe;
  game::LevelRunResult first = Play(data, level.name, true);
  if (first.outcome == game::LevelOutcome::NotLoaded) return OrderProbe::Final("FAIL  " + Describe(first), false);
  for (const auto& p : first.pins) probe.pins.push_back(p.name);
  if (probe.pins.empty()) return OrderProbe::Final("no pins", true);
  if (static_cast<int>(probe.pins.size()) > kMaxOrderPins)
    return OrderProbe::Final("skipped: " + std::to_string(probe.pins.size()) + " pins (at most " + std::to_string(kMaxOrderPins) + ")", true);
  // at the hint's pace the i-th pull waits as the i-th hint step does; pulls
  // beyond the hint list wait as its last
  for (size_t i = 0; i < probe.pins.size(); ++i)
    probe.hintWaits.push_back(i < first.hintRun.size() ? first.hintRun[i].time
                              : first.hintRun.empty()  ? 1.0f
                                                       : first.hintRun.back().time);
  std::sort(probe.pins.begin(), probe.pins.end());
  probe.allAtOnceWins = first.checks.allAtOnceWins;
  return probe;
}

engine::Json ProbeToJson(const OrderProbe& p) {
  return {{"line", p.line}, {"pass", p.pass}, {"pins", p.pins}, {"hintWaits", p.hintWaits}, {"allAtOnceWins", p.allAtOnceWins}};
}

OrderProbe ProbeFromJson(const engine::Json& j) {
  OrderProbe p;
  p.line = j.at("line").get<std::string>();
  p.pass = j.at("pass").get<bool>();
  p.pins = j.at("pins").get<std::vector<std::string>>();
  p.hintWaits = j.at("hintWaits").get<std::vector<float>>();
  p.allAtOnceWins = j.at("allAtOnceWins").get<bool>();
  return p;
}

// The three paces an order is played at, and what each outcome is written as.
constexpr Pace kPaces[] = {Pace::Quick, Pace::Hint, Pace::Slow};
char OutcomeCode(game::LevelOutcome o) {
  return o == game::LevelOutcome::Completed ? 'W' : o == game::LevelOutcome::Lost ? 'L' : 'U';
}

// The orders [first, first + count) of a level (in next_permutation order from
// the sorted pins), each played at the three paces: three codes per order.
std::string PlayOrders(ThrowAwayData& data, const game::LevelScene& level, const OrderProbe& probe, int first, int count) {
  std::vector<std::string> order = probe.pins;
  for (int i = 0; i < first; ++i) std::next_permutation(order.begin(), order.end());
  std::string codes;
  for (int k = 0; k < count; ++k) {
    for (Pace pace : kPaces) {
      std::vector<game::TimedPull> pulls;
      for (size_t i = 0; i < order.size(); ++i) {
        float wait = pace == Pace::Quick ? kQuickGap : pace == Pace::Slow ? kSlowGap : probe.hintWaits[i];
        pulls.push_back({wait, order[i]});
      }
      codes += OutcomeCode(Play(data, level.name, false, pulls).outcome);
    }
    std::next_permutation(order.begin(), order.end());
  }
  return codes;
}

// A level's line from the codes of all its orders.
Verdict SummarizeOrders(const OrderProbe& probe, const std::string& codes) {
  const int total = static_cast<int>(codes.size() / 3);
  PaceCount quick, hint, slow;
  std::vector<std::string> rescued;  // orders won quickly but lost at the hint's pace
  std::vector<std::string> order = probe.pins;
  for (int k = 0; k < total; ++k) {
    const char q = codes[3 * k], h = codes[3 * k + 1], sl = codes[3 * k + 2];
    for (auto [code, count] : {std::pair{q, &quick}, std::pair{h, &hint}, std::pair{sl, &slow}}) {
      if (code == 'W') ++count->wins;
      if (code == 'L') ++count->losses;
    }
    if (q == 'W' && h == 'L') rescued.push_back(OrderText(order));
    std::next_permutation(order.begin(), order.end());
  }
  bool pass = true;
  std::string verdict;
  if (hint.wins == total) {
    // a level whose answer is every pin at once (the tutorial) is meant to be won
    if (probe.allAtOnceWins) {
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
  std::ostringstream line;
  line << total << " orders: at the hint's pace " << Share(hint, total) << "; tapped " << kQuickGap << " s apart "
       << Share(quick, total) << "; " << kSlowGap << " s apart " << Share(slow, total) << verdict;
  return {pass, line.str()};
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
  // never the player's saved state or log: each worker plays on its own throw-away copy
  ThrowAwayData folder;
  if (!folder.ok()) {
    std::cerr << "verify: cannot make a throw-away data folder: " << folder.error() << "\n";
    return 1;
  }
  app::GlobalOptions local = global;
  local.dataDir = folder.dir().string();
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
  std::cout.flush();

  std::unique_ptr<ThrowAwayData> data;
  std::string setUpError;
  app::WorkerPool pool;
  pool.jobs = o.jobs > 0 ? o.jobs : app::DefaultJobs();
  pool.setUp = [&] {
    data = std::make_unique<ThrowAwayData>();
    if (!data->ok()) return;
    app::GlobalOptions mine = global;
    mine.dataDir = data->dir().string();
    app::ApplyGlobalOptions(mine, true);
  };
  pool.tearDown = [&] { data.reset(); };
  auto report = [&](const game::LevelScene& level, const Verdict& v) {
    std::cout << level.name << "  " << v.line << "\n" << std::flush;
    (v.pass ? passed : failed) += 1;
  };
  auto died = [](const std::string& result) { return result.rfind(app::kWorkerDied, 0) == 0; };
  auto noData = [&] { return !data || !data->ok(); };
  const std::string noDataText = "FAIL  cannot make a throw-away data folder for a worker";

  if (!o.orders) {
    pool.run = [&](int i) -> std::string {
      if (noData()) return "F" + noDataText;
      Verdict v = VerifyLevel(*data, levels[i]);
      return (v.pass ? "P" : "F") + v.line;
    };
    pool.done = [&](int i, const std::string& r) {
      if (died(r)) return report(levels[i], {false, "FAIL  " + r});
      report(levels[i], {r[0] == 'P', r.substr(1)});
    };
    if (!pool.Run(static_cast<int>(levels.size()))) {
      std::cerr << "verify: cannot start a worker process\n";
      return 1;
    }
  } else {
    // first each level's pins, then its orders in chunks, so one level of
    // 720 orders spreads over every worker
    std::vector<OrderProbe> probes(levels.size());
    pool.run = [&](int i) -> std::string {
      if (noData()) return ProbeToJson(OrderProbe::Final(noDataText, false)).dump();
      return ProbeToJson(ProbeOrders(*data, levels[i])).dump();
    };
    pool.done = [&](int i, const std::string& r) {
      probes[i] = died(r) ? OrderProbe::Final("FAIL  " + r, false) : ProbeFromJson(engine::Json::parse(r));
    };
    if (!pool.Run(static_cast<int>(levels.size()))) {
      std::cerr << "verify: cannot start a worker process\n";
      return 1;
    }
    constexpr int kOrdersPerTask = 12;
    struct Chunk {
      size_t level;
      int first, count;
    };
    std::vector<Chunk> chunks;
    std::vector<int> lastChunk(levels.size(), -1);
    for (size_t l = 0; l < levels.size(); ++l)
      for (int f = 0; f < probes[l].Orders(); f += kOrdersPerTask) {
        chunks.push_back({l, f, std::min(kOrdersPerTask, probes[l].Orders() - f)});
        lastChunk[l] = static_cast<int>(chunks.size()) - 1;
      }
    std::vector<std::string> codes(levels.size());
    std::vector<std::string> problems(levels.size());
    size_t printed = 0;
    auto printReady = [&](int upToChunk) {
      while (printed < levels.size() && lastChunk[printed] <= upToChunk) {
        const OrderProbe& p = probes[printed];
        if (!p.line.empty()) {
          report(levels[printed], {p.pass, p.line});
        } else if (!problems[printed].empty()) {
          report(levels[printed], {false, "FAIL  " + problems[printed]});
        } else {
          report(levels[printed], SummarizeOrders(p, codes[printed]));
        }
        ++printed;
      }
    };
    printReady(-1);
    pool.run = [&](int c) -> std::string {
      if (noData()) return std::string(app::kWorkerDied) + "no throw-away data folder";
      const Chunk& ch = chunks[c];
      return PlayOrders(*data, levels[ch.level], probes[ch.level], ch.first, ch.count);
    };
    pool.done = [&](int c, const std::string& r) {
      const Chunk& ch = chunks[c];
      if (died(r) || r.size() != static_cast<size_t>(3 * ch.count)) {
        if (problems[ch.level].empty()) problems[ch.level] = "orders from " + std::to_string(ch.first + 1) + ": " + r;
      } else {
        codes[ch.level] += r;
      }
      printReady(c);
    };
    if (!pool.Run(static_cast<int>(chunks.size()))) {
      std::cerr << "verify: cannot start a worker process\n";
      return 1;
    }
    printReady(static_cast<int>(chunks.size()));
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
                  sub.add_option("--jobs,-j", o->jobs, "worker processes (default: the machine's cores; 1 plays in this process)")
                      ->check(CLI::Range(0, 256));
                  return [o, &global] { return RunVerify(*o, global); };
                });
