#include "mdump/CrashDumpHandler.h"

#include "platform/Paths.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace VE {

namespace {

constexpr size_t kPathSize = 4096;
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// Everything the handler needs is prepared at installation: it may allocate nothing.
char g_appName[256] = "";
char g_dumpPath[kPathSize] = "";
bool g_installed = false;
alignas(16) char g_signalStack[64 * 1024];

// A fixed buffer that text and numbers are appended to, cut off at its end.
struct TMessage {
    char text[kPathSize + 256];
    size_t length = 0;

    TMessage& operator<<(const char* part) {
        while (*part && length + 1 < sizeof(text)) text[length++] = *part++;
        text[length] = '\0';
        return *this;
    }
    TMessage& operator<<(long value) {
        char digits[24];
        size_t count = 0;
        const bool negative = value < 0;
        unsigned long rest = negative ? 0ul - (unsigned long)value : (unsigned long)value;
        do {
            digits[count++] = char('0' + rest % 10);
            rest /= 10;
        } while (rest);
        if (negative) *this << "-";
        char reversed[2] = {0, 0};
        while (count) {
            reversed[0] = digits[--count];
            *this << reversed;
        }
        return *this;
    }
    void WriteTo(int fd) const {
        for (size_t done = 0; done < length;) {
            const ssize_t written = write(fd, text + done, length - done);
            if (written <= 0) return;
            done += size_t(written);
        }
    }
};

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGILL: return "SIGILL";
        case SIGFPE: return "SIGFPE";
        case SIGABRT: return "SIGABRT";
        default: return "signal";
    }
}

// Writes the report; false with errno set when the file could not be written.
bool WriteReport(int fd, int signal) {
    TMessage head;
    head << g_appName << " crash report\nSignal " << long(signal) << " (" << SignalName(signal) << ")\nBacktrace:\n";
    head.WriteTo(fd);
    void* frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, fd);
    return fsync(fd) == 0;
}

void OnFatalSignal(int signal, siginfo_t*, void*) {
    const int savedErrno = errno;
    // A report of this user's earlier crash makes way; anything else at that name (a link,
    // another user's file) stays and the creation below fails.
    struct stat old {};
    if (lstat(g_dumpPath, &old) == 0 && S_ISREG(old.st_mode) && old.st_uid == geteuid()) unlink(g_dumpPath);

    TMessage message;
    const int fd = open(g_dumpPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        message << "Failed to create dump file '" << g_dumpPath << "' (error " << long(errno) << ")\n";
    } else if (WriteReport(fd, signal)) {
        message << "Saved dump file to '" << g_dumpPath << "'\n";
    } else {
        message << "Failed to save dump file to '" << g_dumpPath << "' (error " << long(errno) << ")\n";
    }
    if (fd >= 0) close(fd);
    message.WriteTo(STDERR_FILENO);
    errno = savedErrno;
    // The handler was reset to the default on entry: the signal ends the process now.
    raise(signal);
}

void CopyText(char* target, size_t size, const char* text) {
    std::strncpy(target, text, size - 1);
    target[size - 1] = '\0';
}

}  // namespace

CCrashDumpHandler::CCrashDumpHandler(const char* name) {
    assert(!g_installed && "only one crash-dump handler may exist");
    g_installed = true;
    CopyText(g_appName, sizeof(g_appName), name ? name : "Application");
    CopyText(g_dumpPath, sizeof(g_dumpPath), (Platform::GetTempFolder() + "/" + g_appName + ".dmp").c_str());

    // The first backtrace loads the unwinder, which must not happen inside the handler.
    void* frame[1];
    backtrace(frame, 1);

    // A stack of its own, so that a stack overflow still gets its report.
    stack_t stack{};
    stack.ss_sp = g_signalStack;
    stack.ss_size = sizeof(g_signalStack);
    sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_sigaction = &OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals) sigaction(signal, &action, nullptr);
}

}  // namespace VE
