#pragma once
// A guide file and its pictures in the in-memory resource pack of a test application; the
// process-wide guide is emptied after each test.

#include "data/GameDatabase.h"
#include "game/guide/StrategyGuide.h"
#include "resources/SpriteStandalone.h"
#include "support/ImageTestFixture.h"

#include <string>

namespace VE::Test {

inline const std::string kGuidePath = stratguide::kGuideFile;

// A guide file of the chapters' XML.
inline std::string GuideXml(const std::string& chapters) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<strategyguide>" + chapters + "</strategyguide>";
}

// Defines the guide picture `name` (a solid picture of the colour) in the scene textures.
inline void AddGuidePicture(ImageTestFixture& env, CGameDatabase& database, const std::string& name,
                            irr::video::SColor colour, uint32_t word) {
    irr::video::IImage* image = SolidImage(env.driver, irr::video::ECF_A8R8G8B8, 8, 8, colour);
    env.AddImage(std::string(stratguide::kGuideTextureFolder) + name + ".png", image, "a.png");
    image->drop();
    auto definition = std::make_shared<CTextureInfo>(TPathTemplate("data/locations/MISC/STRATEGYGUIDE/tex"));
    definition->file = name;
    definition->uid = TTextureGuid(word, 0x6d6d, 0, 0);
    database.textures.Set(definition->uid, definition);
}

// Sprites of the definitions' pictures, as the application makes them.
inline void UseStandaloneSprites(CGameDatabase& database) {
    database.SetSpriteMaker([](const CTextureInfo& definition) -> std::shared_ptr<ISprite> {
        return std::make_shared<CSpriteStandalone>("CreateStandalone_Spr", definition.GetPath());
    });
}

}  // namespace VE::Test
