#pragma once
// The two built-in script modules, "ve" and "scenery", as the table the program's start-up
// hands to CScriptEngine::Start. Each module logs one line when it is first imported.

#include "script/ScriptEngine.h"

#include <Python.h>

#include <vector>

extern "C" PyObject* PyInit_ve();
extern "C" PyObject* PyInit_scenery();

namespace VE::Scripting {

const std::vector<TBuiltinModule>& GetBuiltinModules();

}  // namespace VE::Scripting
