#pragma once

// Runs job(0) .. job(count - 1) on `jobs` threads, each taking the next index as it comes
// free. A job returns an empty text when it went well, else what went wrong; each such text
// reaches `report` (one at a time) with its index. Answers how many jobs failed.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tools {

template <class Job, class Report>
int runInParallel(std::size_t count, unsigned jobs, Job&& job, Report&& report) {
    std::atomic<std::size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex reportMutex;
    auto worker = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            std::string error = job(i);
            if (error.empty()) continue;
            std::lock_guard<std::mutex> lock(reportMutex);
            report(i, error);
            ++failures;
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < std::max(1u, jobs); ++t)
        threads.emplace_back(worker);
    for (auto& t : threads)
        t.join();
    return failures;
}

} // namespace tools
