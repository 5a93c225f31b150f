// Worker processes for the rounds of a sweep.
//
// Parent and worker talk over a SOCK_SEQPACKET socket pair: every message arrives whole, a
// closed end reads as the end, and sends never raise SIGPIPE. The parent hands each worker up
// to two round numbers ahead; the worker says when it starts a round and sends its result.
#include "app/lab/worker_pool.h"

#include <poll.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>

namespace {
constexpr int kAttempts = 2;        // a round whose worker dies this often counts as missing
constexpr size_t kHandedAhead = 2;  // rounds a worker holds, so it never waits for the next
constexpr int kPollMs = 200;

struct ToWorker {
    uint64_t position;  // in the task list
};

struct FromWorker {
    enum Kind : uint8_t { Started, Finished, Failed } kind;
    uint64_t position;
    RoundResult result;
};

// Zero-filled first: the padding goes over the socket too.
FromWorker reply(FromWorker::Kind kind, uint64_t position, const RoundResult& result = {}) {
    FromWorker message;
    std::memset(static_cast<void*>(&message), 0, sizeof message);
    message.kind = kind;
    message.position = position;
    message.result = result;
    return message;
}

bool sendMessage(int fd, const void* message, size_t size) {
    ssize_t sent;
    do {
        sent = send(fd, message, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent == ssize_t(size);
}

volatile sig_atomic_t workerStopping = 0;

// Ctrl-C reaches the whole group: the parent decides. SIGTERM asks the worker to leave after
// the round it plays (a wait for the next round is cut short), tidying up after itself.
void listenToStops() {
    signal(SIGINT, SIG_IGN);
    struct sigaction action {};
    action.sa_handler = [](int) { workerStopping = 1; };
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);  // no SA_RESTART: a waiting recv returns
}

// A worker: the game once, then the rounds it is handed until the parent closes its end.
[[noreturn]] void workerMain(const LabPlan& plan, const std::vector<uint64_t>& tasks, int fd,
                             pid_t parent) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(1);
    listenToStops();
    int status = 0;
    {
        RoundPlayer player({plan.frameSize, plan.roundCap});
        bool failed = !player.ready();
        ToWorker asked{};
        while (!failed && !workerStopping && recv(fd, &asked, sizeof asked, 0) == sizeof asked) {
            FromWorker started = reply(FromWorker::Started, asked.position);
            sendMessage(fd, &started, sizeof started);
            std::optional<RoundResult> round =
                player.play(plan.roundSetup(plan.task(tasks[asked.position])));
            failed = !round;
            if (!round) break;
            FromWorker finished = reply(FromWorker::Finished, asked.position, *round);
            sendMessage(fd, &finished, sizeof finished);
        }
        if (failed) {
            FromWorker message = reply(FromWorker::Failed, asked.position);
            sendMessage(fd, &message, sizeof message);
            status = 3;
        }
    }  // the player goes first: its scratch folder with it
    _exit(status);
}

std::string howItEnded(int status) {
    if (WIFSIGNALED(status))
        return "was killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ")";
    if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
    return "ended";
}

class Pool {
public:
    Pool(const LabPlan& plan, const std::vector<uint64_t>& tasks, int jobs, PoolObserver& observer)
        : plan_(plan), tasks_(tasks), jobs_(jobs), observer_(observer), attempts_(tasks.size(), 0) {
        outcome_.rounds.resize(tasks.size());
        for (size_t i = 0; i < tasks.size(); ++i)
            queue_.push_back(i);
    }

    PoolOutcome run(const volatile sig_atomic_t* stop);

private:
    struct Worker {
        pid_t pid;
        int fd;
        std::deque<size_t> handed;      // positions, in the order the worker plays them
        std::optional<size_t> playing;  // started and not finished
    };

    bool startWorker();
    void handOut(Worker& worker);
    // Reads what the worker sent; false when it has gone.
    bool read(Worker& worker);
    void onMessage(Worker& worker, const FromWorker& message);
    void bury(Worker& worker);
    std::string roundName(size_t position) const;
    void stopWorkers(bool now);

    const LabPlan& plan_;
    const std::vector<uint64_t>& tasks_;
    const int jobs_;
    PoolObserver& observer_;
    std::vector<int> attempts_;
    std::deque<size_t> queue_;  // not handed out; rounds to play again go to the front
    std::vector<Worker> workers_;
    PoolOutcome outcome_;
    size_t finished_ = 0;        // played or missing
    int deathsSinceARound_ = 0;  // workers that died since a round was last finished
};

bool Pool::startWorker() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return false;
    std::fflush(nullptr);  // nothing buffered may be written twice
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) {
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    if (pid == 0) {
        // The other workers' ends would keep them from seeing the parent close theirs.
        for (const Worker& other : workers_)
            close(other.fd);
        close(ends[0]);
        workerMain(plan_, tasks_, ends[1], parent);
    }
    close(ends[1]);
    workers_.push_back({pid, ends[0], {}, {}});
    handOut(workers_.back());
    return true;
}

void Pool::handOut(Worker& worker) {
    while (worker.handed.size() < kHandedAhead && !queue_.empty()) {
        ToWorker message{queue_.front()};
        if (!sendMessage(worker.fd, &message, sizeof message)) return;  // it died: see read()
        worker.handed.push_back(queue_.front());
        queue_.pop_front();
    }
}

bool Pool::read(Worker& worker) {
    for (;;) {
        FromWorker message;
        ssize_t got = recv(worker.fd, &message, sizeof message, MSG_DONTWAIT);
        if (got == sizeof message) {
            onMessage(worker, message);
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) return true;
        return false;  // its end closed: the worker has gone
    }
}

void Pool::onMessage(Worker& worker, const FromWorker& message) {
    switch (message.kind) {
        case FromWorker::Started:
            worker.playing = message.position;
            observer_.roundStarted(worker.pid, tasks_[message.position]);
            break;
        case FromWorker::Finished:
            std::erase(worker.handed, message.position);
            worker.playing.reset();
            outcome_.rounds[message.position] = message.result;
            deathsSinceARound_ = 0;
            observer_.roundFinished(++finished_, tasks_.size());
            handOut(worker);
            break;
        case FromWorker::Failed:
            outcome_.failure =
                "a worker could not start the game or build a round's scene (see the log above)";
            break;
    }
}

std::string Pool::roundName(size_t position) const {
    LabTask task = plan_.task(tasks_[position]);
    return "round " + std::to_string(task.round + 1) + " of " + plan_.settingLabel(task.setting) +
           " (" + plan_.players[task.player].name + ")";
}

void Pool::bury(Worker& worker) {
    close(worker.fd);
    int status = 0;
    while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::string report = "worker " + std::to_string(worker.pid) + " " + howItEnded(status);
    if (worker.playing) {
        size_t position = *worker.playing;
        std::erase(worker.handed, position);
        report += " while playing " + roundName(position);
        if (++attempts_[position] >= kAttempts) {
            report +=
                "; counted as missing, its workers died " + std::to_string(kAttempts) + " times";
            ++outcome_.missing;
            observer_.roundFinished(++finished_, tasks_.size());
        } else {
            report += "; playing it again";
            worker.handed.push_front(position);
        }
    }
    // Rounds it held go back to the front of the queue, in order.
    queue_.insert(queue_.begin(), worker.handed.begin(), worker.handed.end());
    ++deathsSinceARound_;
    observer_.workerDied(report);
}

void Pool::stopWorkers(bool now) {
    for (Worker& worker : workers_) {
        kill(worker.pid, now ? SIGKILL : SIGTERM);
        close(worker.fd);
    }
    for (Worker& worker : workers_)
        while (waitpid(worker.pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    workers_.clear();
}

PoolOutcome Pool::run(const volatile sig_atomic_t* stop) {
    const int most = int(std::min<size_t>(size_t(std::max(jobs_, 1)), tasks_.size()));
    while (finished_ < tasks_.size() && outcome_.failure.empty()) {
        if (stop && *stop) {
            outcome_.interrupted = true;
            break;
        }
        while (int(workers_.size()) < most && !queue_.empty() && startWorker()) {
        }
        if (workers_.empty()) {
            outcome_.failure =
                std::string("no worker process could be started: ") + std::strerror(errno);
            break;
        }
        bool holding = !queue_.empty();
        for (const Worker& worker : workers_)
            holding = holding || !worker.handed.empty();
        if (!holding) {  // a fault of ours; better said than waited for
            outcome_.failure = "the workers were left with no rounds to play before the end";
            break;
        }
        if (deathsSinceARound_ > most + 2) {
            outcome_.failure = "the workers keep dying without finishing a round";
            break;
        }
        std::vector<pollfd> polled;
        for (const Worker& worker : workers_)
            polled.push_back({worker.fd, POLLIN, 0});
        if (poll(polled.data(), polled.size(), kPollMs) <= 0) continue;
        for (size_t i = workers_.size(); i-- > 0;) {
            if (polled[i].revents == 0 || read(workers_[i])) continue;
            bury(workers_[i]);
            workers_.erase(workers_.begin() + long(i));
        }
    }
    // Done or stopped: the workers leave after their round; a failed run kills them.
    stopWorkers(!outcome_.failure.empty());
    return std::move(outcome_);
}
}  // namespace

PoolOutcome playInWorkers(const LabPlan& plan, const std::vector<uint64_t>& tasks, int jobs,
                          PoolObserver& observer, const volatile sig_atomic_t* stop) {
    return Pool(plan, tasks, jobs, observer).run(stop);
}

int availableCores() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
    return std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
}
