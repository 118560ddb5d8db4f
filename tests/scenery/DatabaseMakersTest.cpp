/*
 * Checks that the installed makers give the database its sprites and animators when it loads a
 * small game folder. SetUp writes an animator file, installs the makers and then reloads, and the
 * tests look the results up by path or by uid.
 */
#include "data/DataTestSupport.h"
#include "data/TextureSprites.h"
#include "scenery/DatabaseMakers.h"

using namespace VE;

namespace {

class DatabaseMakers : public Test::DataTest {
protected:
    void SetUp() override {
        UseGameFolder("game");
        AddGameFile("data/locations/animators.xml",
                    R"(<Scene><Animator uid="0000000a-0000-0000-0000-000000000000" animatortype="envelope" _name="fade"/>
                       <Animator uid="0000000b-0000-0000-0000-000000000000" animatortype="script"/></Scene>)");
        // The makers must be installed before Reload, since the records read there are what they
        // act on.
        InstallDatabaseMakers(database);
        database.Reload();
    }
};

TEST_F(DatabaseMakers, TexturePicturesHaveSprites) {
    EXPECT_NE(GetTextureSprite(TPathTemplate("data/locations/loc_a/scene1/tex/MSG_KEY")), nullptr);
    EXPECT_NE(GetItemTextureSprite(TPathTemplate("data/locations/loc_a/items/tex/Key_Icon")), nullptr);
    // A path without a picture gives null rather than a placeholder sprite.
    EXPECT_EQ(GetTextureSprite(TPathTemplate("data/locations/loc_a/scene1/tex/none")), nullptr);
    const CInventoryItem& key = *database.items.GetRoot().children[0]->value;
    EXPECT_NE(key.GetTexture(), nullptr);
    EXPECT_NE(key.GetMessageTexture(), nullptr);
}

TEST_F(DatabaseMakers, GlobalAnimatorsComeFromTheLocationsFolder) {
    EXPECT_EQ(database.globalAnimators.Count(), 2);
    std::shared_ptr<IWidgetAnimator> fade;
    // The uid is written in hex in the file: 0000000a is 10 here. The second animator has no _name
    // but still counts as a record.
    ASSERT_TRUE(database.globalAnimators.TryGet(GuidT<GUID_ANIMATOR>(10, 0, 0, 0), fade));
    EXPECT_EQ(fade->GetName(), "fade");
    EXPECT_TRUE(Logged("CInfoStorage: animators.xml - Loaded 2 records"));
}

}  // namespace
