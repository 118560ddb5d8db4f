#pragma once
// The engine's own script texts were written for Python 2; this interpreter is Python 3.
// Installs what those texts rely on, once, right after the interpreter starts:
// - the built-in "reload" (importlib.reload);
// - Python 2's implicit relative import inside the "scripts" package: "import NAME" run in
//   a module of the package (the start-up module included) binds the package's own module
//   "scripts.NAME" when the package has one, so that a scene's "import M\nreload(M)" reloads
//   the very module object that CScriptEngine::ImportModule answers. Other packages keep
//   Python 3's absolute imports.
// A failure raises boost::python::error_already_set.

namespace VE::Internal {

void InstallPython2Compatibility();

}  // namespace VE::Internal
