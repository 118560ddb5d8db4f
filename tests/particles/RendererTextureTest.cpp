// The quad renderer's texture: what the device's driver gives for the renderer's texture
// path, found through the driver's own file access below the base folder (the working
// folder), before any particle animator loads one itself.

#include "particles/ParticleTestSupport.h"
#include "support/ImageFixtures.h"
#include "support/RowName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>

using namespace QRT;

namespace {

// Builds a quad renderer on a null-driver device over a temporary folder tree and compares its
// texture with one of three outcomes: none, one loaded from a file, or the very object added to
// the driver beforehand. SetUp prepares the pictures, the held texture and the working folder; a
// row then supplies the path.
enum class ETexture { None, FromFile, Held };

struct TTextureRow {
    const char* name;
    std::string texture;  // "<root>" stands for the folder above the base folder
    ETexture expected;
};

class ParticleRendererTexture : public ::testing::TestWithParam<TTextureRow> {
protected:
    void SetUp() override {
        char cwd[PATH_MAX];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        // Kept before the device changes the working folder of the whole process. It stays empty
        // when getcwd fails, and TearDown then leaves the folder alone.
        m_cwd = cwd;
        m_device = VE::Test::CreateTestDevice(irr::video::EDT_NULL);
        ASSERT_NE(m_device, nullptr);
        irr::video::IVideoDriver* driver = m_device->getVideoDriver();
        irr::video::IImage* image = VE::Test::SolidImage(driver, irr::video::ECF_A8R8G8B8, 4, 4, 0xFFFFFFFF);
        const std::string png = VE::Test::EncodeImage(m_device, image, "glow.png");
        ASSERT_FALSE(png.empty());
        m_root.Write("base/glow.png", png);
        m_root.Write("base/fx/glow.png", png);
        m_root.Write("outside.png", png);
        // No file of this name is written, so only the driver's own list of textures can supply
        // it.
        m_held = driver->addTexture("held.png", image);
        image->drop();
        // The program's working folder is the game's base folder.
        ASSERT_TRUE(m_device->getFileSystem()->changeWorkingDirectoryTo(m_root.File("base").c_str()));
    }
    void TearDown() override {
        // TearDown also runs when SetUp stopped early, so the device may be null. The driver owns
        // m_held, which goes with the device and is not dropped here.
        if (m_device) m_device->drop();
        // Runs before m_root is destroyed, so the process no longer stands inside the temporary
        // folder by then.
        if (!m_cwd.empty()) EXPECT_EQ(chdir(m_cwd.c_str()), 0);
    }

    VE::Test::TempDir m_root;
    std::string m_cwd;
    irr::IrrlichtDevice* m_device = nullptr;
    irr::video::ITexture* m_held = nullptr;
};

// "fx/../../base/glow.png" climbs above the base folder and returns to a picture that exists, yet
// it has to give none: leaving the folder on the way is enough.
const TTextureRow kTextureRows[] = {
    {"APictureInTheBaseFolder", "glow.png", ETexture::FromFile},
    {"APictureBelowTheBaseFolder", "fx/glow.png", ETexture::FromFile},
    {"ATextureTheDriverHolds", "held.png", ETexture::Held},
    {"NoSuchFile", "missing.png", ETexture::None},
    {"NoPath", "", ETexture::None},
    {"APathIntoTheParentFolder", "../outside.png", ETexture::None},
    {"APathOutAndBackIn", "fx/../../base/glow.png", ETexture::None},
    {"AnAbsolutePath", "<root>/outside.png", ETexture::None},
};

INSTANTIATE_TEST_SUITE_P(Rows, ParticleRendererTexture, ::testing::ValuesIn(kTextureRows), VE::Test::RowName());

TEST_P(ParticleRendererTexture, IsWhatTheDriverFindsAtThePath) {
    std::string texture = GetParam().texture;
    // The temporary path is known only at run time. "<root>" has six characters, so substr(6)
    // keeps "/outside.png".
    if (texture.rfind("<root>", 0) == 0) texture = m_root.Path() + texture.substr(6);
    const CSparkLoader loader(VE::Test::OneGroupText("<Renderer name=\"r\" texture=\"" + texture + "\"/>"));
    const auto renderer = loader.FindGroup("g")->CreateRenderer("r", m_device);
    // A texture that is not found must still leave a renderer.
    ASSERT_NE(renderer, nullptr);
    switch (GetParam().expected) {
    case ETexture::None:
        EXPECT_EQ(renderer->GetTexture(), nullptr);
        break;
    case ETexture::FromFile:
        ASSERT_NE(renderer->GetTexture(), nullptr);
        EXPECT_NE(renderer->GetTexture(), m_held);
        EXPECT_NE(std::string(renderer->GetTexture()->getName().getPath().c_str()).find("glow.png"), std::string::npos);
        break;
    case ETexture::Held:
        EXPECT_EQ(renderer->GetTexture(), m_held);
        break;
    }
}

}  // namespace
