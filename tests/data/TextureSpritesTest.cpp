/*
 * Checks that a sprite is looked up by picture path in a store of texture definitions and then
 * built by the maker installed in the database. The fixture's maker notes each path it is given,
 * so the cases can tell how often, and for what, a sprite was made.
 */
#include "data/GameDatabase.h"
#include "resources/SpriteStandalone.h"
#include "data/TextureSprites.h"
#include "support/ImageTestFixture.h"

#include <gtest/gtest.h>

using namespace irr;
using namespace irr::video;
using namespace VE;
using namespace VE::Test;

namespace {

class TextureSpritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fixture.Start(EDT_NULL));
        // The lookup functions take just a path, so the database has to be reachable through the
        // application.
        fixture.app.database = &database;
        // The maker the application installs: a standalone sprite of the definition's picture.
        database.SetSpriteMaker([this](const CTextureInfo& definition) -> std::shared_ptr<ISprite> {
            madeFrom.push_back(definition.GetPath().GetString());
            return std::make_shared<CSpriteStandalone>("CreateStandalone_Spr", definition.GetPath());
        });
        IImage* image = SolidImage(fixture.driver, ECF_A8R8G8B8, 8, 8, SColor(255, 1, 2, 3));
        fixture.AddImage("data/loc/tex/a.png", image, "a.png");
        // Irrlicht images are reference counted; this gives up the reference held here.
        image->drop();
    }
    // The store is keyed by uid, so each definition needs its own word.
    void Define(CTextureStorageBase& storage, const char* folder, const char* file, uint32_t word) {
        auto definition = std::make_shared<CTextureInfo>(TPathTemplate(folder));
        definition->file = file;
        definition->uid = TTextureGuid(word, 0, 0, 0);
        storage.Set(definition->uid, definition);
    }

    ImageTestFixture fixture;
    CGameDatabase database;
    std::vector<std::string> madeFrom;
};

}  // namespace

TEST_F(TextureSpritesTest, FindsTheDefinitionByLowerCasedPath) {
    Define(database.textures, "data/loc/tex", "a.png", 1);
    std::shared_ptr<ISprite> first = GetTextureSprite("Data/Loc/Tex/A.png");
    std::shared_ptr<ISprite> second = GetTextureSprite("data/loc/tex/a.png");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);  // a new sprite on every call
    // The maker sees the definition's path, not the caller's spelling, so both calls note the same
    // lower-case text.
    EXPECT_EQ(madeFrom, (std::vector<std::string>{"data/loc/tex/a.png", "data/loc/tex/a.png"}));
    EXPECT_TRUE(first->IsValid());
}

TEST_F(TextureSpritesTest, EachLookupUsesItsOwnStore) {
    Define(database.itemTextures, "data/loc/items/tex", "i.png", 2);
    EXPECT_EQ(GetTextureSprite("data/loc/items/tex/i.png"), nullptr);
    EXPECT_NE(GetItemTextureSprite("data/loc/items/tex/i.png"), nullptr);
    EXPECT_EQ(GetItemTextureSprite("data/loc/tex/a.png"), nullptr);
    // Three lookups but one sprite: a path without a definition in the store asked gives null
    // before the maker is called.
    EXPECT_EQ(madeFrom.size(), 1u);
}
