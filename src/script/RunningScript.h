#pragma once
// Whose code runs: the scene whose handler, record text, delayed call or load the engine is
// running now (the innermost such call), known by its script object; while that object is
// being made (the module's code that the scene's load runs, its class's __init__), by the
// scene itself. What a script declares for its scene (a carry of its own) is the running
// scene's. The owner is only compared, never used: its caller holds it for the call. Main
// thread only.

#include <boost/python.hpp>

namespace VE {

class CRunningScriptObject {
public:
    // The owner's code runs until the end of the scope: a scene's script object, or the scene
    // whose object is being made. None (a scene without a script) runs as the outer code's.
    explicit CRunningScriptObject(const void* owner);
    ~CRunningScriptObject();
    CRunningScriptObject(const CRunningScriptObject&) = delete;
    CRunningScriptObject& operator=(const CRunningScriptObject&) = delete;

    // The innermost running one; none outside every scene's code.
    static const void* Current();

private:
    const void* m_outer;
};

}  // namespace VE
