#include "script/RunningScript.h"

namespace VE {

namespace {
const PyObject* g_running = nullptr;
}

CRunningScriptObject::CRunningScriptObject(const PyObject* object) : m_outer(g_running) {
    if (object && object != Py_None) g_running = object;
}

CRunningScriptObject::~CRunningScriptObject() { g_running = m_outer; }

const PyObject* CRunningScriptObject::Current() { return g_running; }

}  // namespace VE
