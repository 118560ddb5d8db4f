#pragma once
// The script engine of the script benchmarks: started with the built-in modules over a base
// folder of the benchmark's own (an empty script package), which becomes the current folder
// and holds the application log. Prints the failure and answers false when it cannot start.

#include "core/LogWriter.h"
#include "script/ScriptEngine.h"
#include "scriptapi/ScriptModules.h"
#include "support/TempDir.h"

#include <cstdio>
#include <filesystem>
#include <optional>

namespace VE::Bench {

inline bool StartScriptEngine(VE::Test::TempDir& base, std::optional<VE::CScriptEngine>& engine) {
    base.Write("scripts/__init__.py", "");
    base.Write("scripts/pystartup.py", "");
    std::filesystem::current_path(base.Path());
    VE::CreateLogWriters(base.Path(), "AppLog.html", "QuestLog.html");
    engine.emplace();
    if (const std::optional<std::string> failure = engine->Start(VE::Scripting::GetBuiltinModules())) {
        std::fprintf(stderr, "%s\n", failure->c_str());
        return false;
    }
    return true;
}

}  // namespace VE::Bench
