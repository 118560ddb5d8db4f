#pragma once
// The two HTML logs, "AppLog.html" and "QuestLog.html".
//
// A statement is one chain: GetAppLog().BeginError().Write("Not found - ").Write(path);
// the accessor ends the previous line, so a line stays open until the next statement on the
// same log, or until EndOpenLine ends it at once. Every value is flushed at once, so the log
// is complete when the process dies.
// Before CreateLogWriters runs, statements go to the standard streams (the null writer).
// Writers are created once and live until the process ends; they take no locks.

#include <cstdint>
#include <fstream>
#include <string>

namespace VE {

class CLogWriter {
public:
    static constexpr uint16_t kErrorColor = 0x0C;

    // A writer whose file failed to open drops file writes; the console copy still works.
    CLogWriter(const std::string& path, const std::string& head, uint16_t defaultColor = 7);
    virtual ~CLogWriter();

    CLogWriter(const CLogWriter&) = delete;
    CLogWriter& operator=(const CLogWriter&) = delete;

    CLogWriter& Write(const std::string& text);
    CLogWriter& WriteWide(const std::u16string& text);
    CLogWriter& WriteFloat(float value);
    CLogWriter& WriteInt(int32_t value);
    CLogWriter& WriteUInt(uint32_t value);
    CLogWriter& BeginError();
    CLogWriter& EndError();
    // Console colour of the next value only.
    CLogWriter& SetColor(uint16_t color);
    CLogWriter& EndLine();
    // At the end of a statement: ends its line now, in the file and on the console, for a
    // line that must not wait for the next statement (which then starts its line without
    // ending another). Nothing when no line is open.
    CLogWriter& EndOpenLine();

    CLogWriter& operator<<(const std::string& text) { return Write(text); }
    CLogWriter& operator<<(const char* text) { return Write(text); }
    CLogWriter& operator<<(const std::u16string& text) { return WriteWide(text); }
    CLogWriter& operator<<(float value) { return WriteFloat(value); }
    CLogWriter& operator<<(double value) { return WriteFloat(float(value)); }
    CLogWriter& operator<<(int32_t value) { return WriteInt(value); }
    CLogWriter& operator<<(uint32_t value) { return WriteUInt(value); }
    // Counts beyond 32 bits are rare in logs; they are written in full all the same.
    CLogWriter& operator<<(int64_t value) { return WriteFormatted(std::to_string(value)); }
    CLogWriter& operator<<(uint64_t value) { return WriteFormatted(std::to_string(value)); }
    CLogWriter& operator<<(unsigned long long value) { return WriteFormatted(std::to_string(value)); }
    CLogWriter& operator<<(long long value) { return WriteFormatted(std::to_string(value)); }

    // The writer every statement reaches before the logs exist.
    static CLogWriter& NullWriter();

protected:
    CLogWriter();  // the null writer

private:
    CLogWriter& WriteFormatted(const std::string& text);

    bool m_isNull = false;
    bool m_inErrorEntry = false;
    int32_t m_errorCounter = 0;
    uint16_t m_defaultColor = 7;
    uint16_t m_nextColor = 7;
    uint16_t m_afterColor = 7;
    std::ofstream m_file;
    bool m_atLineStart = true;
    bool m_lineEnded = false;  // EndOpenLine has ended in the file the line the next accessor would end
};

class CLogWriter_Quest : public CLogWriter {
public:
    CLogWriter_Quest(const std::string& path, const std::string& head) : CLogWriter(path, head, 3) {}
};

// Creates both writers in the user-data folder, truncating their files, and writes their
// heads. Calling it again replaces the writers and rewrites the files.
void CreateLogWriters(const std::string& userDataFolder, const std::string& appLogName,
                      const std::string& questLogName);

CLogWriter& GetAppLog();
CLogWriter& GetQuestLog();

}  // namespace VE
