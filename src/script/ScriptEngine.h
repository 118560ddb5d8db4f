#pragma once
// The host of the embedded interpreter, one per process, kept by the application. Start
// registers the built-in modules the caller hands it, starts the interpreter, imports each
// built-in module (so that all their classes are known from the start) and then the start-up
// module "pystartup" of the "scripts" package; destroying the engine that started it
// finalises the interpreter, after which nothing may call into scripts. Everything runs on
// the main thread.
//
// Script objects are boost::python::object handles; every one must be released before the
// engine is destroyed.

#include <boost/python.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace VE {

// A module built into the interpreter: its import name, its entry point, and the error entry
// written when the interpreter refuses to register it.
struct TBuiltinModule {
    const char* name;
    PyObject* (*init)();
    const char* registrationFailure;
};

class CScriptEngine {
public:
    CScriptEngine() = default;
    // Finalises the interpreter when this engine started it.
    ~CScriptEngine();
    CScriptEngine(const CScriptEngine&) = delete;
    CScriptEngine& operator=(const CScriptEngine&) = delete;

    // The start-up sequence; once per process (I/O). The error entry of a built-in module that
    // could not be registered or whose registration raised, or of a second start in the
    // process: start-up writes it and ends the program.
    [[nodiscard]] std::optional<std::string> Start(const std::vector<TBuiltinModule>& modules);

    // Imports "scripts." + name; None on failure, which is logged and shown (I/O).
    static boost::python::object ImportModule(const std::string& name);
    // ExecScript in the start-up module.
    static void Exec(const std::string& text);
    // Exec for a script text of a data record, which the record names for the author ("s_start
    // of quest ..."): a script error it raises is the error entry "Script error in
    // CScriptEngine.ExecScript: " + text + " -- " + record with the traceback, said once for
    // the whole run per record.
    static void ExecRecordText(const std::string& text, const std::string& record);
    // The start-up module, None until start-up has imported it (or when that failed).
    static boost::python::object GetStartupModule();
    // Runs the release just before the interpreter is finalised: for script objects that
    // process-wide state keeps, which must not outlive the interpreter.
    static void AddReleaseBeforeFinalize(std::function<void()> release);

private:
    bool m_started = false;
};

// Runs the statements with the module's namespace as globals and locals; nothing for an
// empty text; a script error is logged.
void ExecScript(const boost::python::object& module, const std::string& text);
// Evaluates the expression in the module's namespace; None for an empty text or on a
// logged script error.
boost::python::object CallScript(const boost::python::object& module, const std::string& text);

// The source of a record's function: "def " + name + "(self[, params]):" and the body's
// lines, each indented by four blanks; "pass" for an empty body. Allocates.
std::string MakeClassMemberSource(const std::string& name, const std::string& params, const std::string& body);
// Compiles that source in a copy of the class's namespace (the class is not changed) and
// answers the function, or None after logging a script error.
boost::python::object GenerateClassMember(const boost::python::object& scriptClass, const std::string& name,
                                          const std::string& params, const std::string& body);

// The truth of the expression evaluated in the start-up module; a script error is raised
// to the caller as boost::python::error_already_set.
bool ExecScriptSnippet(const std::string& text);

}  // namespace VE
