#include "platform/StopSignals.h"

#include <signal.h>

#include <atomic>
#include <iterator>

namespace VE::Platform {

namespace {

struct TStopSignal {
    int number;
    const char* name;
};
constexpr TStopSignal kStopSignals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};

// 1 + the index of the first stop signal received, 0 while none. Lock-free, so the handler may
// write it on whichever thread the signal lands.
std::atomic<int> g_stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

void OnStopSignal(int signal) {
    for (int index = 0; index < int(std::size(kStopSignals)); ++index) {
        int none = 0;
        if (kStopSignals[index].number == signal) g_stopSignal.compare_exchange_strong(none, index + 1);
    }
}

}  // namespace

void InstallStopSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = &OnStopSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const TStopSignal& stop : kStopSignals) {
        struct sigaction current {};
        if (sigaction(stop.number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        sigaction(stop.number, &action, nullptr);
    }
}

const char* GetStopSignal() {
    const int noted = g_stopSignal.load();
    return noted == 0 ? nullptr : kStopSignals[noted - 1].name;
}

}  // namespace VE::Platform
