/*
 * Checks how the generated models read XML attributes and write them back. Loaded parses a literal
 * and fills a model from its root element; Written saves a model into a fresh element and flattens
 * the attributes to one line. Comparing the two sides shows the defaults, which values are left
 * out when unchanged, and which bad values raise an error.
 */
#include "generated/MGameConfig.h"
#include "generated/MIntlString.h"
#include "generated/MItem.h"
#include "xml/XmlError.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <sstream>
#include <stdexcept>

using namespace Generated;

namespace {

// The element's attributes as written, "key=value" joined by spaces.
template <class TModel>
std::string Written(const TModel& model) {
    // Attributes come out in the order Save wrote them, so a comparison with the whole text also
    // fixes that order.
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("E");
    model.Save(element);
    std::string text;
    for (pugi::xml_attribute a : element.attributes()) text += std::string(text.empty() ? "" : " ") + a.name() + "=" + a.value();
    return text;
}

template <class TModel>
TModel Loaded(const char* xml) {
    pugi::xml_document document;
    document.load_string(xml);
    TModel model;
    model.Load(document.first_child());
    return model;
}

}  // namespace

TEST(ItemModel, EmptyElementLoadsDefaultsAndWritesTheAlwaysWrittenOnes) {
    const MItem item = Loaded<MItem>("<Item/>");
    EXPECT_FALSE(item.plural);
    EXPECT_TRUE(item.consume);
    EXPECT_FALSE(item.multiquest);
    EXPECT_EQ(item.type, ItemType::Norm);
    const std::string null = "00000000-0000-0000-0000-000000000000";
    // The flags are left out because they have their default values, while type is written
    // although it is at its default too.
    EXPECT_EQ(Written(item), "uid=" + null + " tex=" + null + " msg_tex=" + null + " msg_sh_tex=" + null +
                                 " msg_tex_xy=0;0 msg_sh_tex_xy=0;0 type=norm");
}

TEST(ItemModel, TypeIsCaseSensitiveAndUnknownValuesCannotBeWritten) {
    // "Group" with a capital matches no type name, so the default stays and no error is raised.
    EXPECT_EQ(Loaded<MItem>("<Item type=\"Group\"/>").type, ItemType::Norm);
    EXPECT_EQ(Loaded<MItem>("<Item type=\"compo\" consume=\"False\"/>").type, ItemType::Compo);
    MItem item;
    item.consume = false;
    EXPECT_NE(Written(item).find("consume=False"), std::string::npos);
    // The cast makes a value without a name; loading falls back to a default, but saving has
    // nothing to write and throws.
    item.type = ItemType(7);
    try {
        Written(item);
        FAIL() << "no exception";
    } catch (const VE::XXmlError& error) {
        EXPECT_STREQ(error.what(), "Bad value for 'ItemType'");
    }
}

TEST(IntlStringModel, LanguageCodesAreExactAndOthersAreTheCallersError) {
    const MIntlString record = Loaded<MIntlString>("<String en=\"\" ru=\"ru\" de=\"de\" uitype=\"balloon\"/>");
    EXPECT_EQ(record.GetText("DE"), "de");
    // There is no French text, and the empty English one is passed over, so the Russian one is
    // returned.
    EXPECT_EQ(record.GetText("FR"), "ru");
    EXPECT_EQ(record.uitype, EMessageType::Balloon);
    // Codes must be upper case: "DE" works above, but "en" is refused just like the unknown "IT".
    EXPECT_THROW(record.GetText("en"), std::logic_error);
    EXPECT_THROW(record.GetText("IT"), std::logic_error);
    MIntlString bad;
    bad.uitype = EMessageType(9);
    EXPECT_THROW(Written(bad), VE::XXmlError);
}

TEST(GameConfigModel, WritesOnlyWhatDiffersAndAlwaysTheRestartFlag) {
    MGameConfig config;
    EXPECT_EQ(Written(config), "_restartoptions=False");
    config.conf_version = 9;
    config.widescreen = false;
    // 0.5 is exact in binary, so it is written back as "0.5" without rounding digits.
    config.env_vol = 0.5f;
    EXPECT_EQ(Written(config), "conf_version=9 widescreen=False env_vol=0.5 _restartoptions=False");
    // A field can also come from an Attr child whose id is the field's name, instead of from an
    // attribute.
    const MGameConfig fromAttr = Loaded<MGameConfig>("<Config><Attr id=\"last_player\">Bob</Attr></Config>");
    EXPECT_EQ(fromAttr.last_player, "Bob");
}
