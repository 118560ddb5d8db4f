#pragma once
// Whose code runs: the script object of the scene whose handler, record text or delayed call
// the engine is running now (the innermost such call). What a script declares for its scene
// (a carry of its own) is the running scene's. The object is only compared, never used: its
// caller holds it for the call. Main thread only.

#include <boost/python.hpp>

namespace VE {

class CRunningScriptObject {
public:
    // The object's code runs until the end of the scope; None (a scene without a script) runs
    // as the outer code's.
    explicit CRunningScriptObject(const PyObject* object);
    ~CRunningScriptObject();
    CRunningScriptObject(const CRunningScriptObject&) = delete;
    CRunningScriptObject& operator=(const CRunningScriptObject&) = delete;

    // The innermost running one; none outside every scene's code.
    static const PyObject* Current();

private:
    const PyObject* m_outer;
};

}  // namespace VE
