// Feeds arbitrary bytes to a storyline's storage, once as its "navigation.xml" and once as a
// scene's "scene_load_scripts.xml", and looks every script up by its name.

#include "core/LogWriter.h"
#include "data/GameDatabase.h"
#include "data/SceneScriptStorage.h"
#include "support/FakeApplication.h"
#include "support/MemoryResourcePack.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static VE::Test::MemoryResourcePack pack;
    static VE::Test::FakeApplication app;
    static VE::CGameDatabase database;
    static const bool ready = [] {
        VE::CreateLogWriters("/dev", "null", "null");  // both logs go nowhere
        app.resourcePack = &pack;
        app.database = &database;
        pack.Add("data/locations/fuzz/scene/scene.xml", "<Scene uid=\"5c000000-0000-0000-0000-000000000001\"/>");
        database.sceneList.Load(VE::TPathTemplate());
        return true;
    }();
    (void)ready;

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    pack.Add("data/locations/fuzz/navigation.xml", bytes);
    pack.Add("data/locations/fuzz/scene/scene_load_scripts.xml", bytes);
    VE::CSceneScriptStorage storage("fuzz");
    for (const auto& [scene, group] : storage.GetReversed().GetGroups()) {
        for (const auto& [name, uid] : *group) {
            VE::TSceneLoadScriptPtr script;
            storage.FindScriptByName(name, script);
        }
    }
    return 0;
}
