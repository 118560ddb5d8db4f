#pragma once
// The signals that ask the program to end: SIGTERM (a logout, a shutdown, `kill`), SIGINT
// (Ctrl+C) and SIGHUP (its terminal gone). The handler only notes the first of them; the main
// loop reads the note and ends the game as closing its window does. A signal that is ignored
// when the program starts (as `nohup` ignores SIGHUP) stays ignored.

namespace VE::Platform {

// Installs the handler for the three signals; system calls they interrupt go on. Called before
// the script interpreter starts, which then leaves SIGINT to the program.
void InstallStopSignalHandlers();

// "SIGTERM", "SIGINT" or "SIGHUP": the first of them this process received since the handler
// was installed; null while none came.
const char* GetStopSignal();

}  // namespace VE::Platform
