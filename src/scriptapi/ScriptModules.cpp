/*
 * One table, built on the first call and shared by later ones, ties module names to init functions
 * and failure messages.
 */
#include "scriptapi/ScriptModules.h"

namespace VE::Scripting {

const std::vector<TBuiltinModule>& GetBuiltinModules() {
    static const std::vector<TBuiltinModule> modules{
        {"ve", PyInit_ve, "ScriptEngine: Module 'VE' registration failed"},
        {"scenery", PyInit_scenery, "ScriptEngine: Module 'scenery' registration failed"},
    };
    return modules;
}

}  // namespace VE::Scripting
