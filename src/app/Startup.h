#pragma once
// The start-up steps the game cannot run without. A step that fails writes its failure's error
// entry and answers so; start-up hands the answer on to the program's `main`, which returns
// exit code 1. Nothing here ends the process.

#include "interfaces/IResourcePack.h"
#include "script/ScriptEngine.h"

#include <memory>
#include <string>
#include <vector>

namespace VE {

// Writes the error entry of a failure start-up cannot go on from; always false, the answer
// to hand on.
bool ReportFatalFailure(const std::string& entry);

// CreateResourcePack, or null after the pack's error entry. Does I/O.
std::unique_ptr<IResourcePack> OpenResourcePackOrReport(const std::string& packPath);

// Starts the engine with the built-in modules; false after the error entry when one cannot be
// registered. Does I/O.
bool StartScriptEngineOrReport(CScriptEngine& engine, const std::vector<TBuiltinModule>& modules);

}  // namespace VE
