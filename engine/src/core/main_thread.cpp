#include "engine/MainThread.h"

#include <atomic>
#include <mutex>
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

std::vector<std::function<void()>>& queue() {
    static std::vector<std::function<void()>> tasks;
    return tasks;
}
} // namespace

bool MainThread::isCurrent() {
    return g_mainThread.load(std::memory_order_acquire) == std::this_thread::get_id();
}

void MainThread::adoptCurrentThread() {
    g_mainThread.store(std::this_thread::get_id(), std::memory_order_release);
}

void MainThread::perform(std::function<void()> task) {
    if (!task) return;
    if (isCurrent())
        task();
    else
        post(std::move(task));
}

void MainThread::post(std::function<void()> task) {
    if (!task) return;
    std::lock_guard lock(queueMutex());
    queue().push_back(std::move(task));
}

std::size_t MainThread::pendingCount() {
    std::lock_guard lock(queueMutex());
    return queue().size();
}

void MainThread::runPending() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(queueMutex());
        due.swap(queue());
    }
    // NOTE: run outside the lock, so a task may post again (it waits for the next frame).
    for (std::function<void()>& task : due)
        task();
}

void MainThread::discardPending() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(queueMutex());
        dropped.swap(queue());
    }
    // Destroyed outside the lock: a task's captures may post or log when they go.
}

} // namespace engine
