#pragma once
// Prints Google Benchmark's usual table and keeps the best real time of each
// benchmark over its repetitions, so a busy machine skews a ratio less.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace benchsupport {

class BestReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred && r.run_type == Run::RT_Iteration) {
        std::string name = r.run_name.function_name;
        double t = r.GetAdjustedRealTime();
        if (!best_.count(name) || t < best_[name]) best_[name] = t;
      }
    ConsoleReporter::ReportRuns(runs);
  }

  // The best time (in the benchmark's unit) of the first benchmark whose name
  // starts with `prefix`; 0 when none ran.
  double Best(const char* prefix) const {
    for (auto& [name, t] : best_)
      if (name.rfind(prefix, 0) == 0) return t;
    return 0;
  }

 private:
  std::map<std::string, double> best_;
};

}  // namespace benchsupport
