#include "script/ScriptError.h"

#include "core/LogWriter.h"
#include "core/SaidOnce.h"

namespace VE {

void ReportScriptError(const std::string& context) {
    if (!PyErr_Occurred()) return;
    GetAppLog().BeginError() << "Script error in " << context;
    // PyErr_Print would end the process on SystemExit; a script must not end the game.
    PyObject* type = nullptr;
    PyObject* value = nullptr;
    PyObject* traceback = nullptr;
    PyErr_Fetch(&type, &value, &traceback);
    PyErr_NormalizeException(&type, &value, &traceback);
    // The pending traceback is the one to show: the import machinery trims its own frames there.
    if (value) PyException_SetTraceback(value, traceback ? traceback : Py_None);
    PyErr_Display(type, value, traceback);
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(traceback);
    PyErr_Clear();
}

void ReportScriptErrorOnce(const std::string& key, const std::string& context) {
    if (SaidOnce().First("script error\n" + key))
        ReportScriptError(context);
    else
        PyErr_Clear();
}

}  // namespace VE
