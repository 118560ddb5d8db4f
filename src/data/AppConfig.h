#pragma once
// The player's settings in memory and in "<identifier>.ini" of the user-data folder. A file
// that is missing, unparsable or of another version is replaced by the defaults at once.
// Every CAppConfig saves itself when destroyed (the application's one at shutdown).

#include "generated/MGameConfig.h"

#include <string>

namespace VE {

class CAppConfig : public Generated::MGameConfig {
public:
    static constexpr int kVersion = 9;

    CAppConfig() = default;
    CAppConfig(const CAppConfig&) = default;
    CAppConfig& operator=(const CAppConfig&) = default;
    virtual ~CAppConfig();

    // The model's reading and writing of one "Config" element stay available.
    using MGameConfig::Load;
    using MGameConfig::Save;

    // Reads the file (I/O); no result: what went wrong shows in the settings, the log and the
    // application's configuration-load-error flag.
    void Load();
    // Writes the file atomically; a failure is an error entry (I/O).
    void Save();

private:
    void ResetToDefaults();
};

// User-data folder joined with the application identifier and ".ini"; empty without an
// application.
std::string GetConfigFilePath();

}  // namespace VE
