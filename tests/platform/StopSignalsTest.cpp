/*
 * Checks that SIGTERM, SIGINT and SIGHUP no longer end the process but leave a note for the main
 * loop to read through GetStopSignal. The first signal stays noted when others follow. A signal
 * already ignored when the handlers are installed stays ignored.
 */
#include "platform/StopSignals.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <vector>

using namespace VE;

namespace {

struct StopRow {
    const char* name;
    std::vector<int> ignoredAtStart;
    std::vector<int> raised;  // in this order
    const char* noted;        // nullptr: none
};

class StopSignals : public ::testing::TestWithParam<StopRow> {};

// A null expectation demands that nothing is noted; strcmp is reached only when both strings
// exist.
bool Noted(const char* expected) {
    const char* noted = Platform::GetStopSignal();
    return expected ? noted && std::strcmp(noted, expected) == 0 : noted == nullptr;
}

}  // namespace

// Each case in a process of its own: the note is the process's.
TEST_P(StopSignals, OnlyNoteTheFirstSignalForTheMainLoop) {
    // raise returns after the handler has run, so the note can be read straight away. Signals to
    // be ignored are set before the installation, which has to find them that way. Exit code 2
    // means a note was there before any signal, 3 that the wrong one or none was left.
    EXPECT_EXIT(
        {
            for (const int signal : GetParam().ignoredAtStart) ::signal(signal, SIG_IGN);
            Platform::InstallStopSignalHandlers();
            if (!Noted(nullptr)) _exit(2);
            for (const int signal : GetParam().raised) raise(signal);
            _exit(Noted(GetParam().noted) ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StopSignals,
    ::testing::Values(StopRow{"Terminate", {}, {SIGTERM}, "SIGTERM"}, StopRow{"Interrupt", {}, {SIGINT}, "SIGINT"},
                      StopRow{"HangUp", {}, {SIGHUP}, "SIGHUP"},
                      StopRow{"FirstOfSeveral", {}, {SIGINT, SIGTERM, SIGHUP}, "SIGINT"},
                      StopRow{"None", {}, {}, nullptr},
                      // As under `nohup`: the game lives on after its terminal has gone.
                      StopRow{"IgnoredAtStartStaysIgnored", {SIGHUP}, {SIGHUP}, nullptr},
                      StopRow{"OthersStillEndTheGameWhenOneIsIgnored", {SIGHUP}, {SIGHUP, SIGTERM}, "SIGTERM"}),
    VE::Test::RowName());
