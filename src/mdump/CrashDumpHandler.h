#pragma once
// The crash report: installed first by the program entry, it catches the fatal signals
// (segmentation fault, bus error, illegal instruction, arithmetic error, abort, also what an
// uncaught exception ends in) and writes name + ".dmp" into the temporary folder: the signal
// and a symbolised backtrace. The file is created anew, never through a link and readable
// only by the user; a report of an earlier crash of the same user is replaced. What happened
// is said on standard error ("Saved dump file to '...'" or why not); then the process ends
// by the signal as it would have without the handler. Depends on nothing else in the engine.

namespace VE {

class CCrashDumpHandler {
public:
    // Stores the name ("Application" when none) and installs the handler for the whole run.
    // Only one handler may exist.
    explicit CCrashDumpHandler(const char* name = nullptr);
    CCrashDumpHandler(const CCrashDumpHandler&) = delete;
    CCrashDumpHandler& operator=(const CCrashDumpHandler&) = delete;
};

}  // namespace VE
