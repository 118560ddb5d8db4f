#pragma once
// Widgets of one scene drawn on the real OpenGL device: the scene on the SCENE layer of the
// test application, its database making the sprites of texture definitions.

#include "SceneDoubles.h"
#include "data/GameDatabase.h"
#include "resources/SpriteRenderTest.h"
#include "scenery/DatabaseMakers.h"
#include "support/LayerNumbers.h"

namespace VE::Test {

class SceneRenderTest : public SpriteRenderTest {
protected:
    void SetUp() override {
        SpriteRenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fixture.app.database = &database;
        fixture.app.scenes[kScene] = &scene;
        InstallDatabaseMakers(database);
    }
    // Every root of the scene drawn over the background colour.
    void DrawRoots(irr::video::SColor background) {
        Render(background, [&] {
            for (IWidget* root : scene.tree.GetRoots()) root->Render(1);
        });
    }

    CGameDatabase database;
    WidgetScene scene{kScene};
};

}  // namespace VE::Test
