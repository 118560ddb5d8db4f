/*
 * Casts enumerators of EApplicationSceneLayer to int32_t at compile time, so each constant follows
 * the enum when its values change, and a renamed or removed enumerator stops the build. Being
 * inline, each constant is one object across the sources that include it.
 */
#pragma once
// The scene layers as the numbers the application's and the scenes' calls take.

#include "interfaces/SceneLayer.h"

#include <cstdint>

namespace VE::Test {

inline constexpr int32_t kScene = int32_t(EApplicationSceneLayer::SCENE);
inline constexpr int32_t kCommon = int32_t(EApplicationSceneLayer::COMMON_ANIM);
inline constexpr int32_t kPocket = int32_t(EApplicationSceneLayer::POCKET);
inline constexpr int32_t kSubpocket = int32_t(EApplicationSceneLayer::SUBPOCKET);
inline constexpr int32_t kUi = int32_t(EApplicationSceneLayer::UI);
inline constexpr int32_t kTutorial = int32_t(EApplicationSceneLayer::TUTORIAL);
inline constexpr int32_t kDialog = int32_t(EApplicationSceneLayer::DIALOG);
inline constexpr int32_t kPopups = int32_t(EApplicationSceneLayer::POPUPS);
inline constexpr int32_t kCursor = int32_t(EApplicationSceneLayer::CURSOR);

}  // namespace VE::Test
