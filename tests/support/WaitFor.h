#pragma once
// Waiting for something another process or the X server does: the condition is polled until
// it holds or the time limit has passed.

#include <chrono>
#include <functional>
#include <thread>

namespace VE::Test {

inline bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace VE::Test
