#pragma once
// What start-up does when a service it cannot run without fails: the program ends here, and
// only here, with exit code 1 after the failure's error entry. Library code reports instead.

#include "resources/IResourcePack.h"
#include "script/ScriptEngine.h"

#include <memory>
#include <string>
#include <vector>

namespace VE {

// Writes the error entry, then ends the process with exit code 1.
[[noreturn]] void EndWithFatalError(const std::string& entry);

// CreateResourcePack, or the end of the program with the pack's error entry. Does I/O.
std::unique_ptr<IResourcePack> OpenResourcePackOrEnd(const std::string& packPath);

// Starts the engine with the built-in modules, or ends the program when one cannot be
// registered. Does I/O.
void StartScriptEngineOrEnd(CScriptEngine& engine, const std::vector<TBuiltinModule>& modules);

}  // namespace VE
