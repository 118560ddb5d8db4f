#pragma once
// Script errors: every call from the engine into scripts is guarded at its calling site, and
// a script error is logged with the caller's fixed context name; the game then goes on.

#include <boost/python.hpp>

#include <string>

namespace VE {

// When a script error is pending: an error entry "Script error in " + context, the script's
// traceback after it (through the interpreter's redirected standard error), and the error
// cleared. Nothing when no error is pending (I/O).
void ReportScriptError(const std::string& context);

// ReportScriptError the first time the key comes in the run; afterwards a pending script error
// is only cleared: a script of the author's that raises at every scene load is told once.
void ReportScriptErrorOnce(const std::string& key, const std::string& context);

// Runs one call into scripts. A script error it raises is reported with the context and
// answers false; the caller decides what to do next.
template <class Call>
bool GuardScriptCall(const char* context, Call&& call) {
    try {
        call();
        return true;
    } catch (const boost::python::error_already_set&) {
        ReportScriptError(context);
        return false;
    }
}

}  // namespace VE
