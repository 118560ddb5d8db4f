#include "app/Startup.h"

#include "core/LogWriter.h"

#include <cstdlib>

namespace VE {

void EndWithFatalError(const std::string& entry) {
    GetAppLog().BeginError() << entry;
    GetAppLog();  // closes the entry before the process ends
    std::exit(1);
}

std::unique_ptr<IResourcePack> OpenResourcePackOrEnd(const std::string& packPath) {
    std::string error;
    std::unique_ptr<IResourcePack> files = CreateResourcePack(packPath, error);
    if (!files) EndWithFatalError(error);
    return files;
}

void StartScriptEngineOrEnd(CScriptEngine& engine, const std::vector<TBuiltinModule>& modules) {
    if (const std::optional<std::string> failure = engine.Start(modules)) EndWithFatalError(*failure);
}

}  // namespace VE
