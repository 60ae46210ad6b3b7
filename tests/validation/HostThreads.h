#pragma once

#include <atomic>
#include <functional>
#include <vector>

namespace lumivex::validation
{

/** Runs `task` on the message thread (this program's main thread) and waits for it: loading,
    preparing and deleting instances, as a host does them. Only from a job of `runJobs`. */
void onMessageThread (const std::function<void()>& task);

/** Runs `jobs` on up to `threads` threads of their own and returns when all are done. Meanwhile
    the message thread (the caller) runs the tasks that the jobs hand it, and delivers messages only
    when `deliverMessages` is set: the framework's VST3 hosting hands each parameter change to the
    plug-in's controller on a timer as well, which reaches the plug-in's parameters at moments of
    the message thread's choosing, so a seeded run that is to repeat exactly delivers none. */
void runJobs (const std::vector<std::function<void()>>& jobs, int threads, bool deliverMessages);

/** Waits, yielding, until another job sets `flag`. */
void waitFor (const std::atomic<bool>& flag);

} // namespace lumivex::validation
