#pragma once
// The scene kinds: the process-wide table from a scene type (the scene list's "scenetype") to
// the maker of its scene class. A type without a row (GAME, CUTSCENE, a code outside the
// list) makes a game scene (CBaseGameScene). The application makes every scene of its layers
// through it.
//
// A new scene kind is one class and one row: `SceneKinds().Set(Kind, MakeScene<CKind>)`,
// among the engine's rows in SceneKinds.cpp for a kind of this folder, in AddGameKinds
// (src/game/GameKinds.cpp) for a kind of the game folder, or where the game layer sets up its
// application for a class of its own.

#include "core/KindTable.h"
#include "generated/MScene.h"
#include "scene_interfaces/IScene.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VE {

// Makers take the scene's name and its layer.
using CSceneKinds = CKindTable<Generated::SceneType, std::shared_ptr<IScene>, const std::string&, int32_t>;

CSceneKinds& SceneKinds();

// The maker of a row: a new scene of the class, made with the name and the layer.
template <class TScene>
std::shared_ptr<IScene> MakeScene(const std::string& name, int32_t layer) {
    return std::make_shared<TScene>(name, layer);
}

// A new scene of the kind's class with the name for the layer; none when the row makes none
// or memory runs out. I/O: the scene loads its folder.
std::shared_ptr<IScene> MakeSceneOfKind(Generated::SceneType kind, const std::string& name, int32_t layer);

}  // namespace VE
