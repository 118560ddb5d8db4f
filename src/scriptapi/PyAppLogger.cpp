#include "scriptapi/PyAppLogger.h"

#include "core/LogWriter.h"

namespace VE::Scripting {

namespace {
constexpr uint16_t kScriptOutputColor = 6;
}

void CPyAppLogger::write(const std::string& text) {
    m_buffer += text;
    if (m_buffer.find('\n') == std::string::npos) return;
    const size_t end = m_buffer.find_last_not_of(" \t\r\n\v\f");
    m_buffer.erase(end == std::string::npos ? 0 : end + 1);
    // Ended at once: a line printed by a delayed call must not wait for the next log line.
    GetAppLog().SetColor(kScriptOutputColor).Write(m_buffer).EndOpenLine();
    m_buffer.clear();
}

}  // namespace VE::Scripting
