#include "core/Scheduler.h"

#include <utility>

namespace VE {

void CScheduler::Schedule(uint64_t delay, TCall call) { m_pending[m_now + delay].push_back(std::move(call)); }

void CScheduler::Advance(uint64_t elapsed) {
    if (m_pauseCount > 0) return;
    m_now += elapsed;
    if (m_pending.empty() || m_pending.begin()->first > m_now) return;

    // The due entries leave the map before any call runs, so a call scheduled meanwhile,
    // even at a due time collected here, lands in a fresh entry and runs at a later advance.
    std::vector<TCall> run;
    auto entry = m_pending.begin();
    for (; entry != m_pending.end() && entry->first <= m_now; ++entry)
        for (TCall& call : entry->second) run.push_back(std::move(call));
    m_pending.erase(m_pending.begin(), entry);

    const uint64_t abandons = m_abandons;
    for (TCall& call : run) {
        if (m_abandons != abandons) return;
        call();
    }
}

void CScheduler::Clear() { m_pending.clear(); }

void CScheduler::Abandon() {
    m_pending.clear();
    ++m_abandons;
}

}  // namespace VE
