#include "engine/MainThread.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

namespace {
// A default id names no thread: nothing is the main thread until one is adopted.
std::atomic<std::thread::id> g_mainThread{};

std::mutex& queueMutex() {
    static std::mutex mutex;
    return mutex;
}

struct Pending {
    std::string kind; // empty: a task of no kind, never replaced
    std::function<void()> task;
};

std::vector<Pending>& queue() {
    static std::vector<Pending> tasks;
    return tasks;
}
} // namespace

bool MainThread::isCurrent() {
    return g_mainThread.load(std::memory_order_acquire) == std::this_thread::get_id();
}

void MainThread::adoptCurrentThread() {
    g_mainThread.store(std::this_thread::get_id(), std::memory_order_release);
}

MainThread::Handoff MainThread::perform(std::function<void()> task, std::string_view kind) {
    if (!task) return Handoff::ran;
    if (!isCurrent()) return post(std::move(task), kind);
    task();
    return Handoff::ran;
}

MainThread::Handoff MainThread::post(std::function<void()> task, std::string_view kind) {
    if (!task) return Handoff::ran;
    Pending replaced;
    Handoff handoff = Handoff::queued;
    {
        std::lock_guard lock(queueMutex());
        std::vector<Pending>& tasks = queue();
        auto older = kind.empty() ? tasks.end()
                                  : std::find_if(tasks.begin(), tasks.end(), [&](const Pending& pending) {
                                        return pending.kind == kind;
                                    });
        if (older != tasks.end()) {
            replaced = std::move(*older);
            tasks.erase(older);
            handoff = Handoff::replaced;
        } else if (tasks.size() >= kMaxPending) {
            return Handoff::dropped;
        }
        tasks.push_back({std::string(kind), std::move(task)});
    }
    // The replaced task is destroyed outside the lock, as in discardPending.
    return handoff;
}

std::size_t MainThread::pendingCount() {
    std::lock_guard lock(queueMutex());
    return queue().size();
}

void MainThread::runPending() {
    std::vector<Pending> due;
    {
        std::lock_guard lock(queueMutex());
        due.swap(queue());
    }
    // NOTE: run outside the lock, so a task may post again (it waits for the next frame).
    for (Pending& pending : due)
        pending.task();
}

void MainThread::discardPending() {
    std::vector<Pending> dropped;
    {
        std::lock_guard lock(queueMutex());
        dropped.swap(queue());
    }
    // Destroyed outside the lock: a task's captures may post or log when they go.
}

} // namespace engine
