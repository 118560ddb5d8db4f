// The program: installs the crash report and the stop signals' handler, takes part in the
// display-mode hand-over, claims its user-data folder, builds the game's application, opens its
// window and data, requests the first scenes and runs the main loop. The process ends here and
// only here: a failed start returns exit code 1 after its error entry (the window cannot be
// made, or start-up reports that the data or scripts cannot be opened), a second game on the
// same user-data folder 1 after a line on standard error, a normal end, a stop signal or the
// display-mode hand-over 0. A fatal failure while playing (a video picture that cannot be
// decoded) ends the main loop as quitting does, and the program with 1.

#include "ApplicationLnfw3.h"
#include "ProgramIcon.h"
#include "core/LogWriter.h"
#include "core/MessageBox.h"
#include "mdump/CrashDumpHandler.h"
#include "platform/FileLock.h"
#include "platform/Paths.h"
#include "platform/RestartLock.h"
#include "platform/StopSignals.h"
#include "scriptapi/ScriptModules.h"

#include <iostream>
#include <memory>
#include <string>

namespace {

constexpr const char* kTitle = "Hidden Object Adventure";
constexpr const char* kIdentifier = "lnfw3";
constexpr const char* kCompany = "VisualEngine";
constexpr const char* kShortCode = "LNFW3";
constexpr int32_t kIconSide = 32;

// The arguments from the first one on, joined by blanks.
std::string JoinArguments(int argc, char** argv, int first) {
    std::string line;
    for (int i = first; i < argc; ++i) {
        if (i > first) line += ' ';
        line += argv[i];
    }
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace VE;
    CCrashDumpHandler crashDumpHandler(kShortCode);
    // Before the interpreter starts, which leaves a handled SIGINT alone.
    Platform::InstallStopSignalHandlers();

    const bool restarted = Platform::IsRestartRequested(JoinArguments(argc, argv, 0));
    std::string handOverFailure;
    if (restarted) Platform::WaitForRestartHandOver(handOverFailure);
    // One game per user-data folder, claimed before anything in it is opened: a second one
    // leaves the first one's log, configuration and saved games alone. The instance a hand-over
    // started waits instead; the old one lets the lock go as its process ends.
    const std::string userData = Platform::GetUserDataFolder(kCompany, kIdentifier);
    std::string lockFailure;
    const Platform::EProcessLock folderLock =
        Platform::LockForProcess(userData + "/" + kIdentifier + ".lock", restarted, lockFailure);
    if (folderLock == Platform::EProcessLock::HeldElsewhere) {
        std::cerr << "The game already runs for the user-data folder " << userData << std::endl;
        return 1;
    }

    auto application = std::make_unique<CApplicationLnfw3>(kTitle, kIdentifier, kCompany, JoinArguments(argc, argv, 1));
    if (!handOverFailure.empty()) GetAppLog().BeginError() << "Restart: cannot wait for the old instance: " << handOverFailure;
    // Without the lock (a file system that has none) the game goes on unguarded.
    if (folderLock == Platform::EProcessLock::Failed)
        GetAppLog().BeginError() << "Cannot lock the user-data folder: " << lockFailure;
    application->SetProgramIcon(kIconSide, MakeProgramIcon(kIconSide));
    try {
        application->Init(1024, 768, 1024, 768, true);
    } catch (const CApplication::XInitError& error) {
        ShowMessageBox(error.what(), "Error");
        return 1;
    }

    GetAppLog() << "INITIAL PATH " << application->GetBaseDirectory();
    application->SetScriptModules(Scripting::GetBuiltinModules());
    if (!application->SetBaseDirectory(application->GetBaseDirectory())) return 1;

    application->ChangeScene(int32_t(EApplicationSceneLayer::UI), "UI/INV");
    application->ChangeScene(int32_t(EApplicationSceneLayer::SCENE), "MISC/2LOGO");
    application->ChangeScene(int32_t(EApplicationSceneLayer::CURSOR), "ui/cursor");
    application->OpenFirstScenes("MISC/2LOGO");
    application->Run();
    const int exitCode = application->GetExitCode();

    // After a hand-over the lock stays held until this process has ended.
    if (!application->HasHandedOver()) Platform::ReleaseRestartMutex();
    application.reset();
    return exitCode;
}
