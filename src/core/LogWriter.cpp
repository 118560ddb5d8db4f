/*
 * Writes an application log and a quest log as HTML files and mirrors their text to the console.
 * Fetching a log through its getter ends the line left open before, so a statement needs no line
 * end of its own and its line stays open until the next fetch. The first write on a new line puts
 * the time in front. Until CreateLogWriters has run, the getters return a shared null writer that
 * uses only the standard streams.
 */
#include "core/LogWriter.h"

#include "core/PathTemplate.h"
#include "core/TextEncoding.h"
#include "platform/Console.h"

#include <ctime>
#include <iostream>
#include <sstream>
#include <utility>

namespace VE {

namespace {

// Finishes the head that AppHead or QuestHead opened. The link's target, error0, is the anchor
// BeginError gives the first error.
const char* const kStyleLines =
    "body { color: gray; font-size: 8pt; }\n"
    ".e { color: red; font-size: 10pt; }\n"
    ".s { color: blue; font-size: 10pt; }\n"
    "a.nav { border:1px solid gray; font-decoration:none; background:#ffa; color:red; padding:2px; "
    "margin-right:4px; } \n"
    "</STYLE></HEAD>\n"
    "<BODY><PRE>\n"
    "<a class='nav' href='#error0'>find error</a>\n";

std::string AppHead() {
    return std::string("<HEAD>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\n<STYLE>\n") +
           kStyleLines;
}

std::string QuestHead() { return std::string("<HEAD><STYLE>\n") + kStyleLines; }

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%a, %H:%M:%S: ", &local);
    return text;
}

// Numbers as a default-configured output stream prints them (floats: %g, six digits).
template <class T>
std::string Format(T value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

CLogWriter* g_appLog = nullptr;
CLogWriter* g_questLog = nullptr;
// Both logs share the console: a line ended at once leaves it at a fresh line, which the next
// statement of either log starts on without ending another.
bool g_consoleLineEnded = false;

}  // namespace

CLogWriter::CLogWriter() : m_isNull(true) {}

CLogWriter::CLogWriter(const std::string& path, const std::string& head, uint16_t defaultColor)
    : m_defaultColor(defaultColor), m_nextColor(defaultColor), m_afterColor(defaultColor) {
    m_file.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    m_file << "<HTML>" << head;
    m_file.flush();
}

CLogWriter::~CLogWriter() {
    if (m_isNull) return;
    m_file << "</PRE></BODY></HTML>";
    m_file.close();
}

CLogWriter& CLogWriter::NullWriter() {
    static CLogWriter nullWriter;
    return nullWriter;
}

CLogWriter& CLogWriter::WriteFormatted(const std::string& text) {
    if (m_isNull) {
        std::cout << text;
        return *this;
    }
    if (m_atLineStart) {
        // The time goes to the file only; the console gets the bare text.
        m_file << TimeStamp() << ' ';
        m_atLineStart = false;
        m_lineEnded = false;
    }
    g_consoleLineEnded = false;
    if (Platform::IsConsoleEnabled()) {
        if (Platform::IsConsoleColored()) Platform::SetConsoleColor(std::cout, m_nextColor);
        std::cout << text;
        // A colour set by SetColor or BeginError lasts for one console write, then the colour
        // saved before it returns. With the console off the pair stays as it is.
        m_nextColor = m_afterColor;
    }
    m_file << text;
    // Flushing after each write keeps the text in the file if the program ends abruptly.
    m_file.flush();
    return *this;
}

CLogWriter& CLogWriter::Write(const std::string& text) { return WriteFormatted(text); }
CLogWriter& CLogWriter::WriteWide(const std::u16string& text) { return WriteFormatted(WideToUtf8(text)); }
CLogWriter& CLogWriter::WriteFloat(float value) { return WriteFormatted(Format(value)); }
CLogWriter& CLogWriter::WriteInt(int32_t value) { return WriteFormatted(Format(value)); }
CLogWriter& CLogWriter::WriteUInt(uint32_t value) { return WriteFormatted(Format(value)); }

CLogWriter& CLogWriter::BeginError() {
    if (m_isNull) {
        std::cerr << "[ERR!] ";
        return *this;
    }
    m_inErrorEntry = true;
    // Errors count from 0 and link to their neighbours: the third has n = 2, links back to error1
    // and on to error3.
    const int32_t n = m_errorCounter;
    if (n > 0) m_file << "<a class='nav' href='#error" << n - 1 << "'>&laquo; prev</a>";
    m_file << "<a class='nav' href='#error" << n + 1 << "'>next &raquo;</a>";
    m_file << "<a name='error" << n << "' />";
    m_file << "<div class='e'>[ERROR] ";
    m_file.flush();
    ++m_errorCounter;
    m_afterColor = m_nextColor;
    m_nextColor = kErrorColor;
    return *this;
}

CLogWriter& CLogWriter::EndError() {
    if (m_isNull) return *this;
    m_inErrorEntry = false;
    m_file << "</div>";
    m_file.flush();
    m_afterColor = m_nextColor;
    m_nextColor = m_defaultColor;
    return *this;
}

CLogWriter& CLogWriter::SetColor(uint16_t color) {
    if (m_isNull) return *this;
    m_afterColor = m_nextColor;
    m_nextColor = color;
    return *this;
}

CLogWriter& CLogWriter::EndLine() {
    if (m_isNull) {
        std::cout << '\n' << std::flush;
        return *this;
    }
    // Reads and clears the shared flag in one step, so an early line end spares just one console
    // newline, whichever log comes next.
    const bool consoleLineEnded = std::exchange(g_consoleLineEnded, false);
    if (Platform::IsConsoleEnabled() && !consoleLineEnded) std::cout << '\n' << std::flush;
    // EndOpenLine has already ended this line in the file, so this call only uses up the mark.
    if (m_lineEnded) {
        m_lineEnded = false;
        return *this;
    }
    m_file << '\n';
    m_atLineStart = true;
    // An error entry ends with its line, so callers needn't call EndError themselves.
    if (m_inErrorEntry) EndError();
    return *this;
}

// Ends the line now instead of at the next fetch. Both flags are set after EndLine, which would
// otherwise clear or consume them. If the other log is fetched next, the console gets no blank
// line, but that log's own file still ends its line.
CLogWriter& CLogWriter::EndOpenLine() {
    if (m_isNull || m_atLineStart) return *this;
    EndLine();
    m_file.flush();
    m_lineEnded = true;
    g_consoleLineEnded = true;
    return *this;
}

void CreateLogWriters(const std::string& userDataFolder, const std::string& appLogName,
                      const std::string& questLogName) {
    // The old writer goes first, so its closing tags are written and its file closed before the
    // same path may be opened and truncated. References from earlier fetches die here.
    delete g_appLog;
    g_appLog = new CLogWriter(JoinPathStrings(userDataFolder, appLogName), AppHead());
    delete g_questLog;
    g_questLog = new CLogWriter_Quest(JoinPathStrings(userDataFolder, questLogName), QuestHead());
}

CLogWriter& GetAppLog() { return (g_appLog ? *g_appLog : CLogWriter::NullWriter()).EndLine(); }
CLogWriter& GetQuestLog() { return (g_questLog ? *g_questLog : CLogWriter::NullWriter()).EndLine(); }

}  // namespace VE
