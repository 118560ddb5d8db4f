#pragma once
// A scene's script block: its script module, class and object (None until the scene binds
// them) and its fixed handler slots. Destroying it releases the three objects, so a scene
// must be gone before the interpreter is finalised.

#include "script/ScriptCallback.h"

#include <boost/python.hpp>

#include <array>

namespace VE {

struct CSceneScriptHandlers {
    static constexpr size_t kSlotCount = 15;

    boost::python::object module;
    boost::python::object scriptClass;
    boost::python::object scriptObject;
    std::array<CScriptCallback, kSlotCount> slots;
};

}  // namespace VE
