#include "script/ScriptEngine.h"

#include "core/LogWriter.h"
#include "core/MessageBox.h"
#include "script/Python2Compat.h"
#include "script/ScriptError.h"

#include <filesystem>
#include <optional>

namespace VE {

namespace bp = boost::python;

namespace {

// The interpreter starts once and is finalised once per process.
enum class EInterpreterState { NotStarted, Running, Finalised };
EInterpreterState g_interpreter = EInterpreterState::NotStarted;
// Released before the interpreter is finalised, never at process exit.
std::optional<bp::object> g_startupModule;
std::vector<std::function<void()>>& Releases() {
    static std::vector<std::function<void()>> releases;
    return releases;
}

// Runs the statements with the module's namespace as globals and locals; false with the
// script error pending.
bool RunStatements(const bp::object& module, const std::string& text) {
    try {
        const bp::object scope = module.attr("__dict__");
        bp::exec(text.c_str(), scope, scope);
        return true;
    } catch (const bp::error_already_set&) {
        return false;
    }
}

std::string ExecScriptContext(const std::string& text) { return "CScriptEngine.ExecScript: " + text; }

}  // namespace

void CScriptEngine::AddReleaseBeforeFinalize(std::function<void()> release) {
    Releases().push_back(std::move(release));
}

CScriptEngine::~CScriptEngine() {
    if (!m_started) return;
    g_startupModule.reset();
    for (const std::function<void()>& release : Releases()) release();
    Py_Finalize();
    g_interpreter = EInterpreterState::Finalised;
}

std::optional<std::string> CScriptEngine::Start(const std::vector<TBuiltinModule>& modules) {
    // The caller writes the entry and ends start-up: a second start would leave the game
    // without scripts.
    if (g_interpreter != EInterpreterState::NotStarted)
        return std::string("ScriptEngine: Python can be started only once per process");
    GetAppLog() << "Starting Python...";
    for (const TBuiltinModule& module : modules)
        if (PyImport_AppendInittab(module.name, module.init) != 0) return std::string(module.registrationFailure);
    Py_Initialize();
    g_interpreter = EInterpreterState::Running;
    m_started = true;
    g_startupModule = bp::object();
    Internal::InstallPython2Compatibility();
    // Each module registers its classes when it is imported; imported here, all of them are
    // known before any script runs, so an engine object reaches a script as its class
    // whichever modules that script imported (a scene from "ve" is a class of "scenery").
    for (const TBuiltinModule& module : modules) {
        try {
            bp::import(module.name);
        } catch (const bp::error_already_set&) {
            PyErr_Print();  // the reason, on standard error: the log is not the interpreter's yet
            return std::string(module.registrationFailure);
        }
    }

    const bp::object logger = bp::import("ve").attr("PyAppLogger");
    bp::object sys = bp::import("sys");
    bp::list path(sys.attr("path"));
    const std::string base = std::filesystem::current_path().generic_string();
    path.append(base);
    path.append(base + "/lib");
    path.append(base + "/scripts");
    sys.attr("path") = path;
    GetAppLog() << bp::extract<std::string>(bp::str(path))();
    sys.attr("stdout") = logger();
    sys.attr("stderr") = logger();

    g_startupModule = ImportModule("pystartup");
    return std::nullopt;
}

bp::object CScriptEngine::ImportModule(const std::string& name) {
    GetAppLog() << "[Python] Importing module '" << name << "'";
    try {
        return bp::import(("scripts." + name).c_str());
    } catch (const bp::error_already_set&) {
        ReportScriptError("ImportModule_Original(" + name + ")");
        ShowMessageBox("Module import failed. Read log.", "Fatal error");
        return bp::object();
    }
}

void CScriptEngine::Exec(const std::string& text) { ExecScript(GetStartupModule(), text); }

void CScriptEngine::ExecRecordText(const std::string& text, const std::string& record) {
    if (!text.empty() && !RunStatements(GetStartupModule(), text))
        ReportScriptErrorOnce(record, ExecScriptContext(text) + " -- " + record);
}

bp::object CScriptEngine::GetStartupModule() { return g_startupModule.value_or(bp::object()); }

void ExecScript(const bp::object& module, const std::string& text) {
    if (!text.empty() && !RunStatements(module, text)) ReportScriptError(ExecScriptContext(text));
}

bp::object CallScript(const bp::object& module, const std::string& text) {
    if (text.empty()) return bp::object();
    try {
        const bp::object scope = module.attr("__dict__");
        return bp::eval(text.c_str(), scope, scope);
    } catch (const bp::error_already_set&) {
        ReportScriptError("CScriptEngine.CallScript: " + text);
        return bp::object();
    }
}

std::string MakeClassMemberSource(const std::string& name, const std::string& params, const std::string& body) {
    std::string source = "def " + name + "(self";
    if (!params.empty()) source += ", " + params;
    source += "):\n";
    if (body.empty()) return source + "    pass\n";
    // Every line feed ends a piece; the text after the last one is a piece too.
    for (size_t start = 0;;) {
        const size_t end = body.find('\n', start);
        source += "    " + body.substr(start, end - start) + "\n";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return source;
}

bp::object GenerateClassMember(const bp::object& scriptClass, const std::string& name, const std::string& params,
                               const std::string& body) {
    try {
        bp::dict scope(scriptClass.attr("__dict__"));
        bp::exec(MakeClassMemberSource(name, params, body).c_str(), scope);
        return scope[name];
    } catch (const bp::error_already_set&) {
        ReportScriptError("ScriptEngine.GenerateClassMember:" + name);
        return bp::object();
    }
}

bool ExecScriptSnippet(const std::string& text) {
    const bp::object scope = CScriptEngine::GetStartupModule().attr("__dict__");
    const bp::object result = bp::eval(text.c_str(), scope, scope);
    const int truth = PyObject_IsTrue(result.ptr());
    if (truth < 0) bp::throw_error_already_set();
    return truth != 0;
}

}  // namespace VE
