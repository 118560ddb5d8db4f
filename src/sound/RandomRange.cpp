/*
 * Turns a text of numbers and ranges into entries and draws random values from them.
 */
#include "sound/RandomRange.h"

#include "core/Random.h"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>

#include <algorithm>
#include <cstdlib>

namespace VE {

void CRandomRange::Parse(const std::string& text) {
    std::vector<std::string> items;
    boost::split(items, text, boost::is_any_of(",;"));
    for (const std::string& item : items) {
        if (item.find('/') == std::string::npos) {
            const float value = float(std::atof(item.c_str()));
            // A fixed value gets equal bounds, so Next needs no separate case for it.
            m_entries.push_back({value, value});
            continue;
        }
        std::vector<std::string> bounds;
        boost::split(bounds, item, boost::is_any_of("/"));
        // The "/" found above guarantees at least two parts; further ones are ignored.
        m_entries.push_back({float(std::atof(bounds[0].c_str())), float(std::atof(bounds[1].c_str()))});
    }
}

float CRandomRange::Next() const {
    if (m_entries.empty()) return 0.0f;
    const TEntry& entry = m_entries[RandomUInt32() % m_entries.size()];
    // Reversed bounds work too: 0.6/0.4 with a random 0.5 gives 0.5.
    return entry.min + RandomFloat01() * (entry.max - entry.min);
}

float CRandomRange::Lowest() const {
    float lowest = 0.0f;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const float low = std::min(m_entries[i].min, m_entries[i].max);
        // The first entry replaces the starting 0, which would otherwise hide a lowest value of
        // 0.5.
        lowest = i == 0 ? low : std::min(lowest, low);
    }
    return lowest;
}

}  // namespace VE
