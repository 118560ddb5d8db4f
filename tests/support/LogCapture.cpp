/*
 * Redirects the logs into a temporary folder and parses the HTML application log back into
 * entries. The constructor saves the said-once record before clearing it, and the destructor puts
 * back that record. Nothing read is cached: each query reads the file anew, so it also sees what
 * was logged since the last one.
 */
#include "support/LogCapture.h"

#include <algorithm>
#include <regex>
#include <sstream>

namespace VE::Test {

LogCapture::LogCapture() : m_saidBefore(SaidOnce()) {
    CreateLogWriters(m_dir.Path(), "AppLog.html", "QuestLog.html");
    SaidOnce() = CSaidOnce();
}

LogCapture::~LogCapture() { SaidOnce() = m_saidBefore; }

std::string LogCapture::Text() const {
    GetAppLog();
    return ReadFileBytes(m_dir.File("AppLog.html"));
}

size_t LogCapture::Count(const std::string& text) const {
    const std::string log = Text();
    size_t count = 0;
    // Resuming behind the whole match keeps hits from overlapping: "aa" in "aaaa" counts 2. The
    // text must not be empty, as the search would then not advance.
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++count;
    return count;
}

size_t LogCapture::CountErrors(const std::string& text) const {
    const std::vector<LogEntry> entries = Entries();
    return size_t(std::count_if(entries.begin(), entries.end(), [&text](const LogEntry& entry) {
        return entry.error && entry.text.find(text) != std::string::npos;
    }));
}

std::vector<LogEntry> LogCapture::Entries() const {
    GetAppLog();
    return ReadLogEntries(m_dir.File("AppLog.html"));
}

std::vector<LogEntry> LogCapture::EntriesBeginningWith(const std::string& prefix) const {
    std::vector<LogEntry> entries = Entries();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const LogEntry& entry) { return entry.text.compare(0, prefix.size(), prefix) != 0; }),
                  entries.end());
    return entries;
}

std::vector<LogEntry> ReadLogEntries(const std::string& path) {
    static const std::regex stamp("(Mon|Tue|Wed|Thu|Fri|Sat|Sun), \\d\\d:\\d\\d:\\d\\d:  ");
    std::vector<LogEntry> entries;
    std::istringstream in(ReadFileBytes(path));
    bool inBody = false;
    for (std::string line; std::getline(in, line);) {
        if (!inBody) {
            // The line with this link still belongs to the head; a file without it gives no
            // entries.
            inBody = line.find("find error</a>") != std::string::npos;
            continue;
        }
        std::smatch match;
        if (!std::regex_search(line, match, stamp)) continue;
        LogEntry entry;
        entry.error = line.find("[ERROR] ") != std::string::npos;
        entry.text = match.suffix();
        const size_t div = entry.text.rfind("</div>");
        // An error whose text breaks off at a line feed may have no closing tag on its first line,
        // and erase would throw on npos.
        if (entry.error && div != std::string::npos) entry.text.erase(div);
        entries.push_back(entry);
    }
    return entries;
}

}  // namespace VE::Test
