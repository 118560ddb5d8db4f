/*
 * Scopes form a stack through g_running: each saves the current owner and puts it back, so they
 * must end in reverse order.
 */
#include "script/RunningScript.h"

namespace VE {

namespace {
const void* g_running = nullptr;
}

CRunningScriptObject::CRunningScriptObject(const void* owner) : m_outer(g_running) {
    if (owner && owner != Py_None) g_running = owner;
}

CRunningScriptObject::~CRunningScriptObject() { g_running = m_outer; }

const void* CRunningScriptObject::Current() { return g_running; }

}  // namespace VE
