// The worker processes: the same results for any number of them, and workers killed in the
// middle of a round, whose rounds are played again or, when that keeps happening, counted
// as missing.
#include "app/lab/worker_pool.h"

#include <signal.h>

#include <set>

#include "app/lab/lab_results.h"
#include "tests/lab/lab_fixture.h"

namespace {

class WorkerPool : public LabFixture {
protected:
    void SetUp() override {
        LabFixture::SetUp();
        // A finger that reacts a second late loses within seconds, each round at its own time.
        plan.rounds = 3;
        plan.roundCap = 8;
        plan.axes.resize(2);
        ASSERT_EQ(parseSweepAxis("touchDelay=0.1:0.3:0.2", plan.axes[0]), "");
        ASSERT_EQ(parseSweepAxis("reaction=1", plan.axes[1]), "");
        ASSERT_EQ(parsePlayers("careful,careless", plan.players), "");
        tasks = plan.shardTasks();
    }

    std::vector<RoundRecord> records(const PoolOutcome& outcome) const {
        std::vector<RoundRecord> rows;
        for (size_t i = 0; i < tasks.size(); ++i)
            rows.push_back(recordOf(tasks[i], outcome.rounds[i]));
        return rows;
    }

    // Kills the worker that starts `victim`'s round, `times` times over.
    class Killer : public PoolObserver {
    public:
        Killer(uint64_t victim, int times) : victim_(victim), times_(times) {}
        void roundStarted(pid_t worker, uint64_t task) override {
            if (task == victim_ && kills_ < times_ && kill(worker, SIGKILL) == 0) ++kills_;
        }
        void workerDied(const std::string& report) override { reports.push_back(report); }
        std::vector<std::string> reports;

    private:
        uint64_t victim_;
        int times_, kills_ = 0;
    };

    LabPlan plan;
    std::vector<uint64_t> tasks;
    PoolObserver quiet;
};

TEST_F(WorkerPool, GivesTheSameResultsForOneWorkerAndForFour) {
    PoolOutcome one = playInWorkers(plan, tasks, 1, quiet);
    PoolOutcome four = playInWorkers(plan, tasks, 4, quiet);
    ASSERT_EQ(one.failure, "");
    ASSERT_EQ(four.failure, "");
    EXPECT_EQ(one.missing + four.missing, 0u);
    EXPECT_EQ(records(one), records(four));
    std::set<int64_t> survival;
    for (const RoundRecord& row : records(one))
        survival.insert(row.survivalMs);
    EXPECT_GT(survival.size(), 3u) << "rounds that differ from one another";
}

TEST_F(WorkerPool, PlaysTheRoundOfAKilledWorkerAgain) {
    PoolOutcome clean = playInWorkers(plan, tasks, 2, quiet);
    Killer killer(tasks[5], 1);
    PoolOutcome killed = playInWorkers(plan, tasks, 2, killer);
    ASSERT_EQ(killed.failure, "");
    ASSERT_EQ(killer.reports.size(), 1u);
    EXPECT_NE(killer.reports[0].find("was killed by signal 9"), std::string::npos);
    EXPECT_NE(
        killer.reports[0].find("round 2 of touchDelay=0.1 reaction=1 (careless); playing it again"),
        std::string::npos)
        << killer.reports[0];
    EXPECT_EQ(killed.missing, 0u);
    EXPECT_EQ(records(killed), records(clean));
}

TEST_F(WorkerPool, CountsARoundMissingWhenItsWorkersDieTwice) {
    Killer killer(tasks[2], 10);
    PoolOutcome outcome = playInWorkers(plan, tasks, 3, killer);
    ASSERT_EQ(outcome.failure, "");
    ASSERT_EQ(killer.reports.size(), 2u);
    EXPECT_NE(killer.reports[1].find("counted as missing"), std::string::npos);
    EXPECT_EQ(outcome.missing, 1u);
    for (size_t i = 0; i < tasks.size(); ++i)
        EXPECT_EQ(outcome.rounds[i].has_value(), i != 2) << "round " << i;
}

}  // namespace
