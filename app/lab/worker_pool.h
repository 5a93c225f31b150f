// The rounds of a sweep played in worker processes. Each worker is a fork of this process
// that starts the game once and then plays the rounds it is handed, one scene each: the
// engine's singletons make one game per process the clean unit. Results are kept by the
// round's place in the list, so the outcome is the same whatever the number of workers.
//
// A worker that dies is reported, and the round it was playing is played again by another;
// a round whose worker dies twice is counted as missing. Rounds it held but had not begun
// go back to the queue.
#pragma once

#include <sys/types.h>

#include <csignal>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/game/round_player.h"
#include "app/lab/lab_plan.h"

class PoolObserver {
public:
    virtual ~PoolObserver() = default;
    virtual void roundStarted(pid_t /*worker*/, uint64_t /*task*/) {}
    virtual void roundFinished(size_t /*finished*/, size_t /*total*/) {}
    // One line: which worker, how it ended, which round it played and what becomes of it.
    virtual void workerDied(const std::string& /*report*/) {}
};

struct PoolOutcome {
    // One per task of the list, in its order; empty for a missing round.
    std::vector<std::optional<RoundResult>> rounds;
    size_t missing = 0;
    std::string failure;  // why the run stopped early; empty when it did not
    bool interrupted = false;
};

// Plays `tasks` (task numbers of `plan`) in up to `jobs` workers. Polls `stop` a few times a
// second; once it is set, the workers finish the round they play and leave.
PoolOutcome playInWorkers(const LabPlan& plan, const std::vector<uint64_t>& tasks, int jobs,
                          PoolObserver& observer, const volatile sig_atomic_t* stop = nullptr);

// The cores this process may run on.
int availableCores();
