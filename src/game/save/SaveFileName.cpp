/*
 * Vets a name before it is joined to the user-data folder. The length cap and the platform's own
 * test give the verdict, the checking call logs a refusal, and the existence test answers false on
 * one before it touches the disk.
 */
#include "game/save/SaveFileName.h"

#include "interfaces/IApplication.h"
#include "core/LogWriter.h"
#include "platform/Paths.h"

#include <filesystem>

namespace VE {

namespace {

// The casts matter where char is signed: a UTF-8 byte above 127 would be negative there and count
// as below 32.
bool IsControl(char c) { return uint8_t(c) < 32 || uint8_t(c) == 127; }

}  // namespace

bool IsPlainSaveFileName(const std::string& name) {
    return name.size() <= kMaxSaveFileNameBytes && Platform::IsPlainFileName(name);
}

bool CheckSaveFileName(const std::string& name, const char* what) {
    if (IsPlainSaveFileName(name)) return true;
    std::string shown = name.substr(0, kMaxSaveFileNameBytes);
    for (char& c : shown)
        if (IsControl(c)) c = '?';
    GetAppLog() << what << " refused as a file name: \"" << shown << "\"";
    return false;
}

bool CheckpointExists(const std::string& name) {
    IApplication* application = GetApplication();
    if (!application || (!name.empty() && !CheckSaveFileName(name, "Checkpoint name"))) return false;
    const std::string folder = application->GetUserDataFolder();
    return std::filesystem::exists(name.empty() ? folder : folder + "/" + name);
}

}  // namespace VE
