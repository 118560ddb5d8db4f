#pragma once
// The interpreter's standard output and standard error: what scripts print reaches the
// application log one whole line at a time.

#include <string>

namespace VE::Scripting {

class CPyAppLogger {
public:
    // Buffers the text; once the buffer holds a line feed it becomes one log entry (I/O).
    void write(const std::string& text);
    // Python 3 flushes its standard streams; a partial line stays buffered until its line feed.
    void flush() {}

private:
    std::string m_buffer;
};

}  // namespace VE::Scripting
