// Text and tooltip widgets: font, alignment and shade of a new widget, the auto sizes, the
// margins, localised texts, a font the game has not loaded; on the null driver with the hand-made "mono" font, in which a
// word of n letters measures 10 n, the blank 5 and a line 20.

#include "SceneDoubles.h"
#include "interfaces/SceneLayer.h"
#include "data/GameDatabase.h"
#include "resources/BitmapFont.h"
#include "resources/FontFixtures.h"
#include "scenery/TextWidget.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

using namespace VE;
using namespace VE::Test;

namespace {

constexpr int32_t kLayer = int32_t(EApplicationSceneLayer::SCENE);

class TextWidgetTest : public FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        LoadFont("mono", MonoFontDef());
        LoadFont(CTextWidget::kDefaultFont, MonoFontDef());
        env.app.database = &database;
        env.app.scenes[kLayer] = &scene;
    }
    std::shared_ptr<CTextWidget> Text(float width = 100.0f) {
        auto widget = scene.AddRoot(std::make_shared<CTextWidget>(&scene, "text"));
        widget->SetWidth(width);
        return widget;
    }

    CGameDatabase database;
    WidgetScene scene{kLayer};
};

struct AutoWidthCase {
    const char* name;
    const char* text;
    float left, right;
    float width;   // after SetText with auto width on
    float height;  // with auto height on and top/bottom margins 3 and 4
};

class TextAutoSize : public TextWidgetTest, public ::testing::WithParamInterface<AutoWidthCase> {};

TEST_P(TextAutoSize, WidthIsTextPlusTwoPlusMarginsCappedAt300) {
    const AutoWidthCase& c = GetParam();
    auto widget = Text(50.0f);
    widget->SetMargins(c.left, c.right, 3.0f, 4.0f);
    widget->SetAutoWidth(true);
    widget->SetAutoHeight(true);
    widget->SetText(c.text, "mono");
    EXPECT_FLOAT_EQ(widget->GetWidth(), c.width);
    EXPECT_FLOAT_EQ(widget->GetHeight(), c.height);
}

// "abcd efgh" is 85 wide; forty letters in words of ten are 415 on one line.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextAutoSize,
    ::testing::Values(AutoWidthCase{"EmptyTextIsTwoPlusMargins", "", 5, 6, 13, 27},
                      AutoWidthCase{"ShortText", "abcd efgh", 0, 0, 87, 27},
                      AutoWidthCase{"ShortTextWithMargins", "abcd efgh", 10, 20, 117, 27},
                      AutoWidthCase{"LongTextCappedAndWrapped", "abcdefghij abcdefghij abcdefghij abcdefghij", 0, 0,
                                    300, 47},
                      AutoWidthCase{"CapIncludesMargins", "abcdefghij abcdefghij abcdefghij", 30, 30, 300, 47}),
    RowName());

TEST_F(TextWidgetTest, NewWidgetIsCentredShadedInTheDefaultFont) {
    auto widget = Text();
    EXPECT_EQ(widget->GetFont(), CFontManager::FindFont("serif_28_euro"));
    EXPECT_EQ(widget->GetTextAlign(), CENTER);
    EXPECT_TRUE(widget->GetShade());
    auto tooltip = std::make_shared<CTooltipWidget>(&scene, "tooltip");
    EXPECT_EQ(tooltip->GetTextAlign(), CENTER);
}

TEST_F(TextWidgetTest, AutoWidthAloneResizesNothingUntilTheNextText) {
    auto widget = Text(50.0f);
    widget->SetText("abcd efgh", "mono");
    widget->SetAutoWidth(true);
    widget->SetAutoHeight(true);
    EXPECT_FLOAT_EQ(widget->GetWidth(), 50.0f);
    EXPECT_FLOAT_EQ(widget->GetHeight(), 0.0f);
    widget->SetText("abcd", "mono");
    EXPECT_FLOAT_EQ(widget->GetWidth(), 42.0f);
    EXPECT_FLOAT_EQ(widget->GetHeight(), 20.0f);
}

TEST_F(TextWidgetTest, WrapWidthFollowsWidthAndMargins) {
    auto widget = Text(200.0f);
    widget->SetAutoHeight(true);
    widget->SetText("abcd efgh ijkl", "mono");  // 130 on one line
    EXPECT_FLOAT_EQ(widget->GetTextHeight(), 20.0f);
    widget->SetMargins(50.0f, 50.0f, 0.0f, 0.0f);  // wraps at 100 from now on
    EXPECT_FLOAT_EQ(widget->GetTextHeight(), 40.0f);
    widget->SetWidth(400.0f);
    EXPECT_FLOAT_EQ(widget->GetTextHeight(), 20.0f);
    EXPECT_FLOAT_EQ(widget->GetTextWidth(), 130.0f);
}

TEST_F(TextWidgetTest, FontIsChosenByEveryText) {
    auto widget = Text();
    widget->SetText("abc", "mono");
    EXPECT_EQ(widget->GetFont(), CFontManager::FindFont("mono"));
    widget->SetText("abc", "");
    EXPECT_EQ(widget->GetFont(), nullptr);
    EXPECT_EQ(widget->GetText(), "abc");
    widget->SetFont("mono");
    EXPECT_EQ(widget->GetFont(), CFontManager::FindFont("mono"));
}

TEST_F(TextWidgetTest, TextByUidTakesTheLocalisedStringOrChangesNothing) {
    const TGuidWords owner = ParseGuidWords("00000001-0002-0003-0004-000500000006");
    database.strings.SetString(owner, "TITLE", {"abcd", {}});
    auto widget = Text(10.0f);
    widget->SetAutoWidth(true);
    widget->SetText("ab", "mono");
    widget->SetTextByUid("00000001-0002-0003-0004-000500000006", "TITLE", "mono");
    EXPECT_EQ(widget->GetText(), "abcd");
    EXPECT_FLOAT_EQ(widget->GetWidth(), 42.0f);
    for (const char* group : {"00000001-0002-0003-0004-000500000006", "not a guid", ""}) {
        widget->SetTextByUid(group, "NO_SUCH_KEY", "");
        EXPECT_EQ(widget->GetText(), "abcd") << group;
        EXPECT_EQ(widget->GetFont(), CFontManager::FindFont("mono")) << group;
    }
}

// The text stays and draws nothing; the author is told under the scene's widgets file, once
// per scene and font id however often a text is set in it (every frame) and the scene loaded.
TEST_F(TextWidgetTest, AFontTheGameHasNotLoadedIsToldOncePerSceneAndId) {
    const auto setTexts = [](const char* scenePath, const char* widgetId, const std::vector<const char*>& fonts) {
        WidgetScene loaded(kLayer);
        loaded.path = TPathTemplate(scenePath);
        auto widget = loaded.AddRoot(std::make_shared<CTextWidget>(&loaded, "text"));
        widget->id = widgetId;
        for (const char* font : fonts) {
            widget->SetText("Manor", font);
            EXPECT_EQ(widget->GetFont(), CFontManager::FindFont(font)) << font;
            EXPECT_EQ(widget->GetText(), "Manor") << font;
        }
    };
    for (int load = 0; load < 2; ++load) setTexts("data/locations/manor/hall", "title", {"arial_61", "arial_61", "mono"});
    setTexts("data/locations/manor/hall", "caption", {"arial_61", "campanile_99", ""});
    setTexts("data/locations/manor/garden", "title", {"arial_61"});
    const auto said = [](const std::string& scene, const char* widget, const char* font) {
        return LogEntry{true, "data/locations/manor/" + scene + "/widgets.xml: Widget '" + widget +
                                  "' is given the font '" + font +
                                  "', which is not among the fonts loaded from data/fonts: texts in it are not drawn"};
    };
    EXPECT_EQ(env.log.EntriesBeginningWith("data/locations/"),
              (std::vector<LogEntry>{said("hall", "title", "arial_61"), said("hall", "caption", "campanile_99"),
                                     said("garden", "title", "arial_61")}));
}

}  // namespace
