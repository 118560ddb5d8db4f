#pragma once
// The application's scene layers, drawn from SCENE up to CURSOR; each holds at most one scene.
// Scoped: the names UI and DIALOG are taken by namespaces and other enumerators. Layers travel
// as int32_t (scripts and saved references pass plain numbers).

#include <cstdint>

namespace VE {

enum class EApplicationSceneLayer : int32_t {
    SCENE = 0,
    COMMON_ANIM = 1,
    POCKET = 2,
    SUBPOCKET = 3,
    UI = 4,
    TUTORIAL = 5,
    DIALOG = 6,
    POPUPS = 7,
    CURSOR = 8,
};

// The number of layers; also the value that names no layer.
constexpr int32_t kSceneLayerCount = 9;

}  // namespace VE
