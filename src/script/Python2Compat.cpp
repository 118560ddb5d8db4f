#include "script/Python2Compat.h"

#include <boost/python.hpp>

#include <string>

namespace VE::Internal {

namespace bp = boost::python;

namespace {

bool IsInScriptsPackage(const std::string& package) {
    const std::string root = "scripts";
    return package.compare(0, root.size(), root) == 0 &&
           (package.size() == root.size() || package[root.size()] == '.');
}

// The package of the importing module when it lies in the scripts package, else empty.
std::string ScriptsPackageOf(PyObject* globals) {
    if (!globals || !PyDict_Check(globals)) return {};
    PyObject* package = PyDict_GetItemString(globals, "__package__");  // borrowed
    if (!package || !PyUnicode_Check(package)) return {};
    const char* text = PyUnicode_AsUTF8(package);
    if (!text) {
        PyErr_Clear();
        return {};
    }
    return IsInScriptsPackage(text) ? std::string(text) : std::string();
}

// True when the pending error is "no module named <fullName>" itself, not one raised while
// importing an existing module.
bool IsMissingModule(const std::string& fullName) {
    if (!PyErr_ExceptionMatches(PyExc_ModuleNotFoundError)) return false;
    PyObject* type = nullptr;
    PyObject* value = nullptr;
    PyObject* traceback = nullptr;
    PyErr_Fetch(&type, &value, &traceback);
    PyErr_NormalizeException(&type, &value, &traceback);
    PyObject* name = value ? PyObject_GetAttrString(value, "name") : nullptr;
    const char* text = name && PyUnicode_Check(name) ? PyUnicode_AsUTF8(name) : nullptr;
    const bool missing = text && fullName == text;
    Py_XDECREF(name);
    PyErr_Restore(type, value, traceback);
    return missing;
}

// builtins.__import__ with Python 2's implicit relative import inside the scripts package:
// the package's own module first, then the absolute name. Runs on every import statement.
PyObject* ImportWithImplicitRelative(PyObject*, PyObject* args, PyObject* keywords) {
    static const char* names[] = {"name", "globals", "locals", "fromlist", "level", nullptr};
    PyObject* name = nullptr;
    PyObject* globals = nullptr;
    PyObject* locals = nullptr;
    PyObject* fromlist = nullptr;
    int level = 0;
    if (!PyArg_ParseTupleAndKeywords(args, keywords, "U|OOOi:__import__", const_cast<char**>(names), &name,
                                     &globals, &locals, &fromlist, &level))
        return nullptr;
    const std::string package = level == 0 ? ScriptsPackageOf(globals) : std::string();
    if (!package.empty()) {
        const char* text = PyUnicode_AsUTF8(name);
        if (!text) return nullptr;
        const std::string fullName(text);
        const std::string sibling = package + "." + fullName.substr(0, fullName.find('.'));
        PyObject* module = PyImport_ImportModuleLevelObject(name, globals, locals, fromlist, 1);
        if (module || !IsMissingModule(sibling)) return module;
        PyErr_Clear();
    }
    return PyImport_ImportModuleLevelObject(name, globals, locals, fromlist, level);
}

PyMethodDef g_importDefinition = {
    "__import__", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(ImportWithImplicitRelative)),
    METH_VARARGS | METH_KEYWORDS, nullptr};

}  // namespace

void InstallPython2Compatibility() {
    bp::object builtins = bp::import("builtins");
    builtins.attr("reload") = bp::import("importlib").attr("reload");
    bp::object import(bp::handle<>(PyCFunction_New(&g_importDefinition, nullptr)));
    builtins.attr("__import__") = import;
}

}  // namespace VE::Internal
