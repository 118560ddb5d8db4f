#include "app/Startup.h"

#include "core/LogWriter.h"

namespace VE {

bool ReportFatalFailure(const std::string& entry) {
    GetAppLog().BeginError() << entry;
    GetAppLog();  // closes the entry, so it is in the log before the program ends
    return false;
}

std::unique_ptr<IResourcePack> OpenResourcePackOrReport(const std::string& packPath) {
    std::string error;
    std::unique_ptr<IResourcePack> files = CreateResourcePack(packPath, error);
    if (!files) ReportFatalFailure(error);
    return files;
}

bool StartScriptEngineOrReport(CScriptEngine& engine, const std::vector<TBuiltinModule>& modules) {
    const std::optional<std::string> failure = engine.Start(modules);
    return !failure || ReportFatalFailure(*failure);
}

}  // namespace VE
