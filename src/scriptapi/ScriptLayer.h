#pragma once
// Layer numbers that scripts pass: only the nine scene layers; any other number raises a
// script error (ValueError) instead of reaching the application.

#include "interfaces/SceneLayer.h"

#include <boost/python.hpp>

#include <cstdint>
#include <string>

namespace VE::Scripting {

inline int32_t CheckedLayer(int32_t layer) {
    if (layer < 0 || layer >= kSceneLayerCount) {
        const std::string text = "layer " + std::to_string(layer) + " is not a scene layer (0 to " +
                                 std::to_string(kSceneLayerCount - 1) + ")";
        PyErr_SetString(PyExc_ValueError, text.c_str());
        boost::python::throw_error_already_set();
    }
    return layer;
}

}  // namespace VE::Scripting
