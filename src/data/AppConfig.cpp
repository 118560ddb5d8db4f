/*
 * Keeps the settings in one XML file under a "Config" element, with the model reading and writing
 * the fields. Save stamps the current version and Load compares against it. A parse failure or
 * another version leads to ResetToDefaults, whose temporary rewrites the file through the
 * destructor.
 */
#include "data/AppConfig.h"

#include "interfaces/IApplication.h"
#include "core/LogWriter.h"
#include "core/PathTemplate.h"
#include "platform/AtomicFile.h"

#include <pugixml.hpp>

#include <filesystem>
#include <sstream>
#include <system_error>

namespace VE {

std::string GetConfigFilePath() {
    IApplication* application = GetApplication();
    if (!application) return {};
    return JoinPathStrings(application->GetUserDataFolder(), application->GetAppIdentifier() + ".ini");
}

// Runs while the MGameConfig base is still alive, so its fields can still be written out.
CAppConfig::~CAppConfig() { Save(); }

void CAppConfig::Save() {
    const std::string path = GetConfigFilePath();
    // Stamped before the path check, so the object carries the current version even when no file
    // is written.
    conf_version = kVersion;
    if (path.empty()) return;
    pugi::xml_document document;
    MGameConfig::Save(document.append_child("Config"));

    std::ostringstream text;
    document.save(text, "\t", pugi::format_default);
    const Platform::TWriteResult written = Platform::WriteFileAtomically(path, text.str());
    if (!written.ok) GetAppLog().BeginError() << "AppConfig: cannot write " << path << " (" << written.error << ")";
}

void CAppConfig::Load() {
    const std::string path = GetConfigFilePath();
    std::error_code error;
    // The error_code overload gives false instead of throwing. A missing file therefore never sets
    // the load-error flag below.
    const bool exists = !path.empty() && std::filesystem::exists(path, error);

    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(path.c_str());
    MGameConfig::Load(document.child("Config"));

    if (exists && !parsed) {
        ResetToDefaults();
        if (IApplication* application = GetApplication()) application->SetConfigLoadErrorFlag(true);
    } else if (conf_version != kVersion) {
        GetAppLog() << "CONFIG RESET TO DEFAULT - different savegame version supported";
        ResetToDefaults();
    }
}

// The temporary's destructor writes the defaults (with the current version) to the file,
// while this configuration keeps conf_version 0 until its next save.
void CAppConfig::ResetToDefaults() {
    CAppConfig defaults;
    *this = defaults;
}

}  // namespace VE
