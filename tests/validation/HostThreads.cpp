/*
 * Passes closures from worker threads to the thread that called `runJobs`, through a single slot
 * guarded by a mutex and a condition variable. A job publishes its task's address and blocks; the
 * caller's loop runs the task, empties the slot and wakes the waiters. The loop ends once the last
 * worker has run out of jobs.
 */
#include "HostThreads.h"

#include "support/MessageLoop.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace lumivex::validation
{

namespace
{
/** The tasks that jobs hand to the message thread, one at a time. */
struct MessageThreadTasks
{
    std::mutex mutex;
    std::condition_variable changed;
    const std::function<void()>* pending = nullptr;
    bool finished = false;
};

// Points into the stack frame of the running `runJobs`, and is null outside it.
MessageThreadTasks* tasks = nullptr;
} // namespace

void onMessageThread (const std::function<void()>& task)
{
    std::unique_lock lock (tasks->mutex);
    tasks->changed.wait (lock, [] { return tasks->pending == nullptr; });
    tasks->pending = &task;
    tasks->changed.notify_all();
    // Compares with its own task, not with null: another job may have filled the slot before this
    // one wakes.
    tasks->changed.wait (lock, [&] { return tasks->pending != &task; });
}

void waitFor (const std::atomic<bool>& flag)
{
    while (! flag)
        std::this_thread::yield();
}

void runJobs (const std::vector<std::function<void()>>& jobs, int threads, bool deliverMessages)
{
    MessageThreadTasks jobTasks;
    tasks = &jobTasks;

    std::atomic<size_t> next { 0 };
    std::atomic<int> running { threads };
    std::vector<std::thread> workers;

    for (int i = 0; i < threads; ++i)
        workers.emplace_back ([&] {
            for (auto job = next++; job < jobs.size(); job = next++)
                jobs[job]();

            if (--running == 0)
            {
                // Set under the mutex, so that the loop cannot miss it between testing `finished`
                // and starting to wait.
                const std::scoped_lock lock (jobTasks.mutex);
                jobTasks.finished = true;
                jobTasks.changed.notify_all();
            }
        });

    for (std::unique_lock lock (jobTasks.mutex); ! jobTasks.finished;)
    {
        if (jobTasks.pending != nullptr)
        {
            lock.unlock();
            (*jobTasks.pending)();
            lock.lock();
            // Emptied only after the task has returned, since this is what releases the job that
            // waits for it.
            jobTasks.pending = nullptr;
            jobTasks.changed.notify_all();
            continue;
        }

        if (! deliverMessages)
        {
            jobTasks.changed.wait (lock);
            continue;
        }

        lock.unlock();
        orvanta::test::pumpMessages (5);
        lock.lock();
    }

    for (auto& worker : workers)
        worker.join();

    tasks = nullptr;
}

} // namespace lumivex::validation
