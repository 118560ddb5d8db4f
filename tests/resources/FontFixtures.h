#pragma once
// Hand-written bitmap fonts for the font and printer tests, registered through the in-memory
// resource source of a test application; the font table is emptied after every test.

#include "resources/FontManager.h"
#include "support/ImageTestFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace VE::Test {

// "mono": size 20; every letter, digit and ',' is 8 x 12 on the page and advances 10, the
// blank advances 5 and has no picture; the pair A V kerns by -2. `pageLine` is put in as given.
inline std::string MonoFontDef(const std::string& pageLine = "") {
    std::string def = "info face=\"Mono\" size=20 bold=0\ncommon lineHeight=24 base=16 scaleW=256 scaleH=256 pages=1\n";
    def += pageLine;
    def += "chars count=64\n";
    def += "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0\n";
    int index = 0;
    auto add = [&](int code) {
        const int x = 1 + (index % 16) * 10, y = 1 + (index / 16) * 14;
        def += "char id=" + std::to_string(code) + " x=" + std::to_string(x) + " y=" + std::to_string(y) +
               " width=8 height=12 xoffset=1 yoffset=4 xadvance=10 page=0\n";
        ++index;
    };
    for (int c = 'a'; c <= 'z'; ++c) add(c);
    for (int c = 'A'; c <= 'Z'; ++c) add(c);
    for (int c = '0'; c <= '9'; ++c) add(c);
    add(',');
    add('?');
    def += "kernings count=1\nkerning first=65 second=86 amount=-2\n";
    return def;
}

// Registers `definition` as data/fonts/<id>.fnt under the id.
inline void LoadTestFont(ImageTestFixture& env, const std::string& id, const std::string& definition) {
    env.pack.Add("data/fonts/" + id + ".fnt", definition);
    CFontManager::LoadFont(id, TPathTemplate("data/fonts").Join(id + ".fnt"));
}

// "<id>" of size and line height 16 whose one glyph, "a", is a solid white 8 x 12 block 1 right
// of and 2 below the pen, advancing 10. Its page is a picture: the device must be started.
inline void LoadBlockFont(ImageTestFixture& env, const std::string& id) {
    irr::video::IImage* page = env.driver->createImage(irr::video::ECF_A8R8G8B8, {32, 32});
    page->fill(irr::video::SColor(0, 255, 255, 255));
    for (irr::u32 y = 1; y < 13; ++y)
        for (irr::u32 x = 1; x < 9; ++x) page->setPixel(x, y, irr::video::SColor(255, 255, 255, 255));
    env.AddImage("data/fonts/" + id + "_0.png", page, "page.png");
    page->drop();
    LoadTestFont(env, id,
                 "info size=16\ncommon lineHeight=16 scaleW=32 scaleH=32\npage id=0 file=\"" + id + "_0.png\"\n"
                 "char id=97 x=1 y=1 width=8 height=12 xoffset=1 yoffset=2 xadvance=10\n");
}

// Puts the sample fonts that the build made (ve_sample_fonts) below data/fonts.
inline void AddSampleFonts(ImageTestFixture& env) {
    for (const auto& entry : std::filesystem::directory_iterator(VE_BINARY_DIR "/sample/data/fonts"))
        env.pack.Add("data/fonts/" + entry.path().filename().string(), ReadFileBytes(entry.path().string()));
}

// A test application on the null driver with the application log in a temporary folder.
class FontTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(env.Start(irr::video::EDT_NULL)); }
    void TearDown() override { CFontManager::Clear(); }  // the pages go while the device lives

    void LoadFont(const std::string& id, const std::string& definition) { LoadTestFont(env, id, definition); }

    ImageTestFixture env;
};

}  // namespace VE::Test
