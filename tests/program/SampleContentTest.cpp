// The sample's files as the build lays them out: the picture it keeps loose beside its pack is
// the packed picture itself, so the pack, the tree it is made from and the game show the same
// title; a loose file of another picture still wins over the packed copy. The sample holds the
// texts the engine asks for of its own.

// Before the X11 headers of the program tests' support, whose macros (None) clash with its names.
#include "resources/CSmartResourcePack.h"

#include "SampleGameSupport.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

using namespace VE;
using namespace VE::Test;

namespace {

constexpr const char* kVersionLabel = "data/locations/MENU/TITLE/tex/version.png";

std::string Read(IResourcePack& files, const std::string& path) {
    TResourceBuffer buffer;
    uint32_t size = 0;
    files.GetResource(path, buffer, size);
    return buffer ? std::string(reinterpret_cast<const char*>(buffer.get()), size) : std::string();
}

TEST(SampleContent, TheLooseTitleLabelIsThePackedOne) {
    LogCapture log;
    Internal::CResourcePack pack(kSampleFolder + "/data/resources.bin");
    const std::string packed = Read(pack, kVersionLabel);
    ASSERT_FALSE(packed.empty()) << "the pack holds no " << kVersionLabel;
    EXPECT_EQ(ReadFileBytes(kSampleFolder + "/" + kVersionLabel), packed) << "the game shows another title";
    EXPECT_EQ(ReadFileBytes(std::string(VE_BINARY_DIR) + "/sample-pack/" + kVersionLabel), packed)
        << "the pack's tree holds another title";
}

TEST(SampleContent, ALooseLabelOfItsOwnWinsOverThePackedOne) {
    LogCapture log;
    TempDir base;
    Internal::CSmartResourcePack files(base.Path(), kSampleFolder + "/data/resources.bin");
    const std::string packed = Read(files, kVersionLabel);
    ASSERT_FALSE(packed.empty());
    base.Write(kVersionLabel, "a label drawn over the copy");
    files.RescanLooseFiles();
    EXPECT_EQ(Read(files, kVersionLabel), "a label drawn over the copy");
}

// The texts the engine reads from fixed owners, which a game of one's own copies with this file:
// without them the resolution message never shows, and the item-found box shows its picture alone.
TEST(SampleContent, TheFramesMessagesHaveTheirTexts) {
    LogCapture log;
    Internal::CResourcePack pack(kSampleFolder + "/data/resources.bin");
    pugi::xml_document strings;
    ASSERT_TRUE(strings.load_string(Read(pack, "data/import-strings.xml").c_str()));
    for (const char* id : {"eaede86a-72fe-4b10-9c42-869dde546e57:RES_NOT_SUPPORTED",
                           "eaede86a-72fe-4b10-9c42-869dde546e57:RES_NOT_SUPPORTED_PORTRAIT",
                           "0ee20a75-5245-4191-a457-5906c673dc32:ITEM_FOUND",
                           "0ee20a75-5245-4191-a457-5906c673dc32:ITEM_FOUND_PLURAL"}) {
        const pugi::xml_node title = strings.child("titles").find_child_by_attribute("title", "id", id);
        EXPECT_FALSE(std::string(title.attribute("title_content").value()).empty()) << id;
    }
}

}  // namespace
