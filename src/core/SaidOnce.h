#pragma once
// Lines the log says once for the whole run, however often what they report comes up again:
// an author's mistake met at every read of its file, a picture missing at every draw. One
// process-wide memory of what was said serves every such line.

#include <set>
#include <string>

namespace VE {

class CSaidOnce {
public:
    // True the first time the key comes in the run; the key names what the line reports.
    bool First(const std::string& key) { return m_said.insert(key).second; }

private:
    std::set<std::string> m_said;
};

// The run's memory.
CSaidOnce& SaidOnce();

}  // namespace VE
