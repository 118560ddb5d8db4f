/*
 * Gives widget tests a small world whose drawing can be inspected. WidgetWorld connects the
 * application to the database, the pack and the scene, and gives the database a sprite maker that
 * creates recording sprites. When a widget takes a picture, the resulting sprite lands in a list,
 * where a test finds it by file name and reads what was asked of it. WidgetTest adds the test
 * framework and the captured log.
 */
#pragma once
// Widgets in a scene-base stand-in on the SCENE layer, with a fake application whose widget
// factory makes plain widgets, a game database, an in-memory resource pack and the
// application log in a temporary folder.

#include "SceneDoubles.h"
#include "interfaces/SceneLayer.h"
#include "data/GameDatabase.h"
#include "platform/Console.h"
#include "interfaces/ISprite.h"
#include "scenery/Widget.h"
#include "script/ScriptTestSupport.h"
#include "support/FakeApplication.h"
#include "support/LayerNumbers.h"
#include "support/LogCapture.h"
#include "support/MemoryResourcePack.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace VE::Test {

constexpr float kHalfPi = 1.5707964f;

// Fills the first word only, so number 1 equals the id written as
// 00000001-0000-0000-0000-000000000000 in XML.
inline GuidT<GUID_WIDGET> WidgetUid(uint32_t w0) { return GuidT<GUID_WIDGET>(w0, 0, 0, 0); }

// A sprite that draws nothing and remembers how it was asked to draw.
class RecordingSprite final : public ISprite {
public:
    struct TQuad {
        irr::video::SColor colour;
        irr::core::vector3df corners[4];
    };

    irr::video::ITexture* GetTexture() override { return nullptr; }
    uint32_t GetWidth() override { return 0; }
    uint32_t GetHeight() override { return 0; }
    // Reports itself valid although it has no texture and a size of zero.
    bool IsValid() override { return true; }
    void SetSourceRect(int32_t, int32_t, int32_t, int32_t) override {}
    irr::core::rectf GetTextureRect() const override { return textureRect; }
    void SetBilinearFilter(bool on) override { bilinear = on; }
    void SetBlending(int32_t mode) override { blending = mode; }
    void Draw(const irr::core::vector2df&, irr::video::SColor, const irr::core::vector2df&) override {}
    void DrawVertices(const irr::video::S3DVertex2TCoords* vertices, uint32_t vertexCount, const uint16_t*,
                      uint32_t) override {
        // Keeps the vertices of the latest call only, while the counter goes on rising; the
        // indices are not recorded.
        drawn.assign(vertices, vertices + vertexCount);
        ++vertexDraws;
    }
    void DrawQuad(irr::video::SColor colour, const irr::core::vector3df& p0, const irr::core::vector3df& p1,
                  const irr::core::vector3df& p2, const irr::core::vector3df& p3) override {
        // Quads pile up over all calls, unlike the vertices above, so a test that draws twice
        // finds both, oldest first.
        quads.push_back({colour, {p0, p1, p2, p3}});
    }
    // Leaves no trace, and neither does Draw: a test can't tell from this sprite that either was
    // called.
    void DrawQuadUV(irr::video::SColor, const irr::core::vector3df&, const irr::core::vector3df&,
                    const irr::core::vector3df&, const irr::core::vector3df&, const irr::core::vector2df&,
                    const irr::core::vector2df&, const irr::core::vector2df&, const irr::core::vector2df&) override {}
    bool SaveToFile(const std::string&) override { return false; }
    void SetMaterialFlag(bool) override {}

    // The whole texture by default; a test may set a smaller part, as for a picture on a shared
    // page.
    irr::core::rectf textureRect{0, 0, 1, 1};
    bool bilinear = false;
    // -1 means that no mode has been set yet.
    int32_t blending = -1;
    int vertexDraws = 0;
    std::vector<irr::video::S3DVertex2TCoords> drawn;
    std::vector<TQuad> quads;
};

// The application, database and scene that widgets live in.
class WidgetWorld {
protected:
    // The application gets pointers to members and the sprite maker captures this object, so it
    // must stay where it was built.
    WidgetWorld() {
        app.database = &database;
        app.resourcePack = &pack;
        app.scenes[kScene] = &scene;
        // Sprites of texture definitions are recording sprites, kept by file name.
        database.SetSpriteMaker([this](const CTextureInfo& definition) {
            auto sprite = std::make_shared<RecordingSprite>();
            // The list shares ownership, so a sprite can still be examined after its widget has
            // let go of it. A file appears once for every sprite made from it.
            sprites.push_back({definition.file, sprite});
            return std::shared_ptr<ISprite>(sprite);
        });
    }

    std::shared_ptr<CWidget> Root(uint32_t uid, const std::string& name = "") {
        auto widget = MakeWidget(&scene, nullptr, "");
        // The id and name are set before the widget is added, so the scene receives it already
        // identified.
        widget->uid = WidgetUid(uid);
        widget->id = name;
        return scene.AddRoot(widget);
    }
    // Built directly, not through the widget factory, so the kind tables have no say in it.
    std::shared_ptr<CWidget> Child(IWidget& parent, uint32_t uid, const std::string& name = "") {
        auto widget = std::make_shared<CWidget>(&scene, "");
        widget->uid = WidgetUid(uid);
        widget->id = name;
        parent.AddChild(widget);
        return widget;
    }
    // A scene texture definition named file; its sprites are recorded under that name.
    GuidT<GUID_TEXTURE> AddTexture(uint32_t uid, const std::string& file) {
        auto definition = std::make_shared<CTextureInfo>(TPathTemplate("data/tex"));
        definition->uid = GuidT<GUID_TEXTURE>(uid, 0, 0, 0);
        definition->file = file;
        // A format with alpha; a test that needs an opaque picture changes the definition before a
        // widget uses it.
        definition->format = Generated::Format::Jpg24Alpha8;
        database.textures.Set(definition->uid, definition);
        return definition->uid;
    }
    // The last sprite made for the file.
    std::shared_ptr<RecordingSprite> SpriteOf(const std::string& file) const {
        // Searches from the newest entry back, since a file may have several sprites. Null means
        // that none was made, which tests may check for.
        for (auto it = sprites.rbegin(); it != sprites.rend(); ++it)
            if (it->first == file) return it->second;
        return nullptr;
    }

    MemoryResourcePack pack;
    CGameDatabase database;
    FakeApplication app;
    std::vector<std::pair<std::string, std::shared_ptr<RecordingSprite>>> sprites;
    // Declared last, so it is destroyed first, while the database and the application are still
    // there.
    WidgetScene scene{kScene};
};

class WidgetTest : public ::testing::Test, public WidgetWorld {
protected:
    WidgetTest() { Platform::SetConsoleEnabled(false); }

    std::vector<LogEntry> Log() const { return log.Entries(); }
    bool Logged(const LogEntry& entry) const {
        const std::vector<LogEntry> entries = Log();
        // The entry must match in full, flag and text alike; its position and the number of times
        // it occurs don't matter.
        return std::find(entries.begin(), entries.end(), entry) != entries.end();
    }

    LogCapture log;
};

}  // namespace VE::Test
