// An author's mistake in a scene's texture file: a definition whose picture file is not in the
// folder. It is said once, as an error entry naming the textures.xml and the texture's uid,
// however often the scene loads and whichever way its widgets' sprites are made (packed onto
// the scene's pages, or with a texture of their own); the other pictures draw as before.

#include "SceneTestSupport.h"

#include "interfaces/ISprite.h"
#include "interfaces/SceneLayer.h"
#include "scenery/DatabaseMakers.h"
#include "support/ImageFixtures.h"

#include <stdexcept>

using namespace VE;
using namespace VE::Test;

namespace {

constexpr const char* kScene = "authors/hall";
constexpr const char* kTextures = "data/locations/authors/hall/tex/textures.xml";

std::string TextureXml(const char* uid, const char* file, const char* size) {
    return std::string("<Texture uid=\"") + uid + "\" file=\"" + file + "\" rawsz=\"" + size + "\" format=\"jpg24+8\"/>";
}
std::string PictureWidgetXml(const char* id, const char* texture) {
    return std::string("<Widget id=\"") + id + "\" size=\"64;64\" rgba=\"255;255;255;255\" img=\"" + texture + "\"/>";
}

class TextureMistakes : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        device = CreateTestDevice(irr::video::EDT_NULL);
        ASSERT_NE(device, nullptr);
        app.device = device;
        app.videoDriver = device->getVideoDriver();
        InstallDatabaseMakers(database);
    }
    void TearDown() override {
        SceneTest::TearDown();  // the scenes with their sprites go while the driver lives
        app.videoDriver = nullptr;
        app.device = nullptr;
        if (device) device->drop();
    }
    // The widget of that id of the scene.
    static CWidget& Widget(CBaseScene& scene, const std::string& id) {
        for (IWidget* widget : scene.GetWidgetList())
            if (widget->id == id) return dynamic_cast<CWidget&>(*widget);
        throw std::runtime_error("no widget " + id);
    }
    // A PNG file of one colour, 8 x 8.
    std::string Png() const {
        irr::video::IImage* image =
            SolidImage(app.videoDriver, irr::video::ECF_A8R8G8B8, 8, 8, irr::video::SColor(255, 1, 2, 3));
        std::string bytes = EncodeImage(device, image, "picture.png");
        image->drop();
        return bytes;
    }
    // The hall's texture definitions and widgets, the scripts started and the definitions read.
    void StartHall(const std::string& textures, const std::string& widgets) {
        WriteSceneInfo(kScene, kSceneUid);
        WriteSceneFile(kScene, "tex/textures.xml", "<Scene>" + textures + "</Scene>");
        WriteSceneFile(kScene, "widgets.xml", "<Scene>" + widgets + "</Scene>");
        WriteModule("AUTHORS_HALL", "class AUTHORS_HALL:\n    def __init__(self, layer):\n        pass\n");
        Start();
        ASSERT_TRUE(database.textures.Load(TPathTemplate()));
    }
    // The hall made and loaded, as a visit does.
    CBaseScene& VisitHall() {
        CBaseScene& hall = MakeScene(kScene, int32_t(EApplicationSceneLayer::SCENE));
        hall.OnSceneLoad();
        return hall;
    }

    irr::IrrlichtDevice* device = nullptr;
};

// The lamp's picture is small enough for the scene's pages, the wall's is not; both files are
// missing, and two widgets show the lamp. The rug's picture is there.
TEST_F(TextureMistakes, AMissingPictureFileIsSaidOnceAndTheOtherPicturesDraw) {
    base.Write("data/locations/authors/hall/tex/rug.png", Png());
    StartHall(TextureXml("7e000000-0000-0000-0000-000000000001", "lamp", "64;64") +
                  TextureXml("7e000000-0000-0000-0000-000000000002", "wall", "512;384") +
                  TextureXml("7e000000-0000-0000-0000-000000000003", "rug", "8;8"),
              PictureWidgetXml("lamp", "7e000000-0000-0000-0000-000000000001") +
                  PictureWidgetXml("lamp_again", "7e000000-0000-0000-0000-000000000001") +
                  PictureWidgetXml("wall", "7e000000-0000-0000-0000-000000000002") +
                  PictureWidgetXml("rug", "7e000000-0000-0000-0000-000000000003"));
    for (int visit = 0; visit < 2; ++visit) {
        CBaseScene& hall = VisitHall();
        for (const char* missing : {"lamp", "lamp_again", "wall"}) {
            ASSERT_NE(Widget(hall, missing).GetSprite(), nullptr) << missing;
            EXPECT_FALSE(Widget(hall, missing).GetSprite()->IsValid()) << missing;
        }
        ASSERT_NE(Widget(hall, "rug").GetSprite(), nullptr);
        EXPECT_TRUE(Widget(hall, "rug").GetSprite()->IsValid());
    }
    EXPECT_EQ(log.EntriesBeginningWith(kTextures),
              (std::vector<LogEntry>{
                  {true, std::string(kTextures) + ": Texture 7e000000-0000-0000-0000-000000000001 file \"lamp\" names "
                                                  "no picture file: it draws nothing"},
                  {true, std::string(kTextures) + ": Texture 7e000000-0000-0000-0000-000000000002 file \"wall\" names "
                                                  "no picture file: it draws nothing"}}));
    EXPECT_EQ(log.Count("_LoadImage"), 0u);  // nor the loader's line for the file, at any load
}

// Both pictures are there but cut short, the lamp's packed onto the scene's pages, the wall's
// with a texture of its own. They draw nothing, and the loader's line for each file is said
// once, however often the scene loads and a script gives the widgets their textures again.
TEST_F(TextureMistakes, APictureFileCutShortIsSaidOnceHoweverOftenItIsSet) {
    const char* const lamp = "7e000000-0000-0000-0000-000000000001";
    const char* const wall = "7e000000-0000-0000-0000-000000000002";
    for (const char* file : {"lamp", "wall"})
        WriteSceneFile(kScene, std::string("tex/") + file + ".png", Png().substr(0, 50));
    StartHall(TextureXml(lamp, "lamp", "64;64") + TextureXml(wall, "wall", "512;384"),
              PictureWidgetXml("lamp", lamp) + PictureWidgetXml("wall", wall));
    for (int visit = 0; visit < 2; ++visit) {
        CBaseScene& hall = VisitHall();
        for (const auto& [id, texture] : {std::pair{"lamp", lamp}, std::pair{"wall", wall}}) {
            Widget(hall, id).SetImage(StringToGuid<GUID_TEXTURE>(texture));
            ASSERT_NE(Widget(hall, id).GetSprite(), nullptr) << id;
            EXPECT_FALSE(Widget(hall, id).GetSprite()->IsValid()) << id;
        }
    }
    for (const char* file : {"lamp", "wall"})
        EXPECT_EQ(log.Count(std::string("_LoadImage: PNG data cut short: data/locations/authors/hall/tex/") + file +
                            ".png"),
                  1u)
            << log.Text();
}

}  // namespace
