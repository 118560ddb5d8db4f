// The program: installs the crash report, takes part in the display-mode hand-over, builds
// the game's application, opens its window and data, requests the first scenes and runs the main
// loop. The process ends here and only here: a failed start returns exit code 1 after its error
// entry (the window cannot be made, or start-up reports that the data or scripts cannot be
// opened), a normal end or the display-mode hand-over 0. A fatal failure while playing (a video
// picture that cannot be decoded) ends the main loop as quitting does, and the program with 1.

#include "ApplicationLnfw3.h"
#include "ProgramIcon.h"
#include "core/LogWriter.h"
#include "core/MessageBox.h"
#include "mdump/CrashDumpHandler.h"
#include "platform/RestartLock.h"
#include "scriptapi/ScriptModules.h"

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

    std::string handOverFailure;
    if (Platform::IsRestartRequested(JoinArguments(argc, argv, 0))) Platform::WaitForRestartHandOver(handOverFailure);

    auto application = std::make_unique<CApplicationLnfw3>(kTitle, kIdentifier, kCompany, JoinArguments(argc, argv, 1));
    if (!handOverFailure.empty()) GetAppLog().BeginError() << "Restart: cannot wait for the old instance: " << handOverFailure;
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
