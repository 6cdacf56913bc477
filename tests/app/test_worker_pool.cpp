// Headless jobs spread over forked workers: results in task order, a worker's
// state its own, and a worker that dies reported with its task, not a hang.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "app/worker_pool.h"

namespace {

TEST(WorkerPool, ResultsArriveInTaskOrderWhateverOrderTheWorkersFinishIn) {
  for (int jobs : {1, 3}) {
    SCOPED_TRACE(jobs);
    app::WorkerPool pool;
    pool.jobs = jobs;
    // the early tasks take longest, so later ones finish first
    pool.run = [](int task) {
      ::usleep(static_cast<useconds_t>((10 - task) * 2000));
      return std::to_string(task * task);
    };
    std::vector<std::string> got;
    pool.done = [&](int task, const std::string& r) {
      EXPECT_EQ(task, static_cast<int>(got.size()));
      got.push_back(r);
    };
    ASSERT_TRUE(pool.Run(10));
    ASSERT_EQ(got.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(got[i], std::to_string(i * i));
  }
}

TEST(WorkerPool, EachWorkerHasItsOwnStateSetUpOnce) {
  static int setUps = 0, runsHere = 0;
  setUps = runsHere = 0;
  app::WorkerPool pool;
  pool.jobs = 4;
  pool.setUp = [] { ++setUps; };
  pool.run = [](int) {
    ++runsHere;
    return std::to_string(::getpid()) + " " + std::to_string(setUps) + " " + std::to_string(runsHere);
  };
  std::set<std::string> pids;
  int total = 0;
  pool.done = [&](int, const std::string& r) {
    pids.insert(r.substr(0, r.find(' ')));
    EXPECT_EQ(r.substr(r.find(' ') + 1, 1), "1") << r;  // set up once in that worker
    ++total;
  };
  ASSERT_TRUE(pool.Run(40));
  EXPECT_EQ(total, 40);
  EXPECT_GT(pids.size(), 1u);
  EXPECT_EQ(pids.count(std::to_string(::getpid())), 0u);  // none ran here
  EXPECT_EQ(setUps, 0);
  EXPECT_EQ(runsHere, 0);
}

TEST(WorkerPool, AWorkerThatDiesIsReportedWithItsTaskAndTheOthersGoOn) {
  app::WorkerPool pool;
  pool.jobs = 2;
  pool.run = [](int task) -> std::string {
    if (task == 3) ::kill(::getpid(), SIGKILL);  // as the kernel ends a runaway run
    return "ok";
  };
  std::vector<std::string> got;
  pool.done = [&](int, const std::string& r) { got.push_back(r); };
  ASSERT_TRUE(pool.Run(8));
  ASSERT_EQ(got.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    if (i == 3) {
      EXPECT_EQ(got[i].rfind(app::kWorkerDied, 0), 0u) << got[i];
      EXPECT_NE(got[i].find("signal 9"), std::string::npos) << got[i];
    } else {
      EXPECT_EQ(got[i], "ok");
    }
  }
}

}  // namespace
