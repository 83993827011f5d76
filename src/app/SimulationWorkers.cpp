/*
 * Plays a batch of numbered jobs in forked processes, or in this one when a single worker is
 * enough, and gathers one tally per job. A shared mapping made before any fork carries everything
 * between the processes: one counter hands out job numbers, another counts finished games, and
 * each job has a slot for its tally. The parent maps the memory, starts the workers, waits for
 * them, copies the tallies out and only then unmaps. The result is all or nothing: a failed worker
 * or a slot not marked done leaves an error text and no tallies.
 */
#include "app/SimulationWorkers.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <new>

#include "app/ScratchDataDirectory.h"
#include "platform/DataDirectory.h"
#include "platform/Log.h"

namespace Crashyard {

namespace {

// A lock hidden behind an atomic could live in memory private to each process, and would then not
// keep the workers apart.
static_assert(std::atomic<std::int64_t>::is_always_lock_free,
              "the workers count in shared memory without locks");

// Written by one process and read by another, so a tally must hold its values in itself: memory
// that a worker allocates after the fork does not exist in the parent.
struct JobSlot {
    // Becomes 1 only after the tally is stored, so a slot showing 1 holds a whole tally.
    std::atomic<std::int32_t> done{0};
    SimulationTally tally;
};

// Shared between this process and its workers: the counters, then one slot per job.
struct SharedRun {
    // Runs past the job count, as each worker needs one number too many to learn that it is
    // finished: with 3 jobs and 2 workers, 3 and 4 are drawn as well.
    std::atomic<std::int64_t> nextJob{0};
    std::atomic<std::int64_t> gamesDone{0};
    JobSlot* slots = nullptr;
    std::size_t size = 0;

    // On failure returns null and leaves errno as mmap set it, for the caller's message.
    static SharedRun* Map(std::size_t jobCount) {
        // Rounds the header up so that the first slot is aligned: a header of 36 bytes and an
        // alignment of 8 would put the slots at byte 40.
        const std::size_t head =
            (sizeof(SharedRun) + alignof(JobSlot) - 1) / alignof(JobSlot) * alignof(JobSlot);
        const std::size_t size = head + sizeof(JobSlot) * jobCount;
        void* memory =
            ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) {
            return nullptr;
        }
        auto* run = new (memory) SharedRun;
        run->size = size;
        // A plain pointer serves the workers too, because fork keeps the mapping at the same
        // address.
        run->slots = reinterpret_cast<JobSlot*>(static_cast<char*>(memory) + head);
        for (std::size_t index = 0; index < jobCount; ++index) {
            new (&run->slots[index]) JobSlot;
        }
        return run;
    }

    // The size is read from the very memory being released; neither this object nor its slots may
    // be touched afterwards.
    void Unmap() { ::munmap(this, size); }
};

// Takes jobs until none are left.
void TakeJobs(SharedRun& run, std::size_t jobCount, const SimulationJobRunner& runJob,
              const std::function<void()>& gameDone) {
    for (;;) {
        // The atomic add gives each number to one worker alone, so the slots need no lock.
        const std::int64_t index = run.nextJob.fetch_add(1);
        if (index < 0 || static_cast<std::size_t>(index) >= jobCount) {
            return;
        }
        JobSlot& slot = run.slots[index];
        // If the job throws, its slot stays unmarked and nobody takes that number again.
        slot.tally = runJob(static_cast<std::size_t>(index), gameDone);
        slot.done.store(1);
    }
}

// The body of a worker process; never returns. Its data directory is made and removed by this
// process, so that even a worker that crashes leaves nothing behind.
[[noreturn]] void WorkInChild(SharedRun& run, std::size_t jobCount,
                              const SimulationJobRunner& runJob, const std::string& dataDirectory) {
    int status = 0;
    try {
        Platform::DataDirectory::SetOverride(dataDirectory);
        TakeJobs(run, jobCount, runJob, [&run] { run.gamesDone.fetch_add(1); });
    } catch (const std::exception&) {
        status = 1;
    }
    // No exit handlers: they belong to the parent.
    ::_exit(status);
}

void Nap() {
    // A tenth of a second; a signal may cut it short, which merely brings the next look forward.
    const timespec pause{0, 100'000'000};
    ::nanosleep(&pause, nullptr);
}

// Whether the worker has ended, and `failed` when it did not end well.
bool HasEnded(pid_t child, bool wait, bool& failed) {
    int status = 0;
    pid_t ended = 0;
    // An interrupted wait says nothing about the worker, so it is asked again.
    do {
        ended = ::waitpid(child, &status, wait ? 0 : WNOHANG);
    } while (ended < 0 && errno == EINTR);
    if (ended == 0) {
        return false;
    }
    // A failure sticks once set. Death by a signal counts as one, and so does an error from
    // waitpid, which also ends the wait for that worker.
    failed = failed || ended < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    return true;
}

// Waits for every worker, showing the progress meanwhile; false when one failed.
bool WaitForWorkers(SharedRun& run, std::vector<pid_t> children,
                    const std::function<void(std::int64_t)>& progress) {
    bool failed = false;
    while (!children.empty()) {
        // Without a progress callback this blocks on each worker in turn and one pass empties the
        // list; with one it only polls.
        std::erase_if(children, [&](pid_t child) { return HasEnded(child, !progress, failed); });
        if (progress) {
            progress(run.gamesDone.load());
            if (!children.empty()) {
                Nap();
            }
        }
    }
    return !failed;
}

// Plays all jobs in this process under a scratch data directory, then puts the previous directory
// setting back, also when a job ended in a standard exception.
bool RunHere(SharedRun& run, std::size_t jobCount, const SimulationJobRunner& runJob,
             const std::function<void(std::int64_t)>& progress) {
    ScratchDataDirectory scratch;
    const std::string previous = Platform::DataDirectory::CurrentSources().overridePath;
    Platform::DataDirectory::SetOverride(scratch.Path());
    // Starts at -1 so that the first game is reported: game 1 gives 0, games 2 to 9 give 0 again
    // and stay silent, and game 10 gives 1.
    std::int64_t lastShown = -1;
    bool ok = true;
    try {
        TakeJobs(run, jobCount, runJob, [&] {
            const std::int64_t games = run.gamesDone.fetch_add(1) + 1;
            if (progress && games / 10 != lastShown) {
                lastShown = games / 10;
                progress(games);
            }
        });
    } catch (const std::exception&) {
        ok = false;
    }
    if (previous.empty()) {
        Platform::DataDirectory::ClearOverride();
    } else {
        Platform::DataDirectory::SetOverride(previous);
    }
    return ok;
}

}  // namespace

int DefaultSimulationWorkers() {
    // sysconf answers -1 when it cannot tell, which counts as one processor.
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

SimulationWorkerRun RunSimulationWorkers(std::size_t jobCount, int workers,
                                         const SimulationJobRunner& runJob,
                                         const std::function<void(std::int64_t)>& progress) {
    SimulationWorkerRun result;
    SharedRun* run = SharedRun::Map(jobCount);
    if (run == nullptr) {
        result.error = std::string("no shared memory for the workers: ") + std::strerror(errno);
        return result;
    }
    // No more workers than jobs: 8 workers for 3 jobs become 3. The inner maximum keeps the upper
    // bound at 1 when there are no jobs, as clamp needs bounds in order.
    workers = std::clamp(workers, 1, static_cast<int>(std::max<std::size_t>(jobCount, 1)));
    // The games log the same lines again and again (round 9's bot table); a run keeps quiet.
    Platform::Log::SetConsoleEnabled(false);
    bool ok = true;
    if (workers == 1) {
        ok = RunHere(*run, jobCount, runJob, progress);
    } else {
        std::vector<std::unique_ptr<ScratchDataDirectory>> dataDirectories;
        std::vector<pid_t> children;
        for (int worker = 0; worker < workers && ok; ++worker) {
            // Made before the fork and kept until the workers have been waited for, as they play
            // inside these directories.
            dataDirectories.push_back(std::make_unique<ScratchDataDirectory>());
            const pid_t child = ::fork();
            if (child == 0) {
                WorkInChild(*run, jobCount, runJob, dataDirectories.back()->Path());
            }
            if (child < 0) {
                result.error = std::string("cannot start a worker: ") + std::strerror(errno);
                ok = false;
            } else {
                children.push_back(child);
            }
        }
        // The wait stands before the && so that workers already started are reaped even when a
        // later fork failed.
        ok = WaitForWorkers(*run, std::move(children), progress) && ok;
    }
    Platform::Log::SetConsoleEnabled(true);
    std::vector<SimulationTally> tallies;
    tallies.reserve(jobCount);
    // Copies the tallies while the mapping still exists, and stops at the first slot not marked
    // done.
    for (std::size_t index = 0; index < jobCount && ok; ++index) {
        ok = run->slots[index].done.load() == 1;
        tallies.push_back(run->slots[index].tally);
    }
    run->Unmap();
    if (ok) {
        result.tallies = std::move(tallies);
    } else if (result.error.empty()) {
        result.error = "a worker did not finish its games";
    }
    return result;
}

}  // namespace Crashyard
