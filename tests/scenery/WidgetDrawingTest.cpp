/*
 * Renders widgets against recording sprites and a test application, then checks what was drawn,
 * with which colour, blending, filtering and cursor. Pictured builds the usual widget, a test
 * changes the widget, scene or application, and Render takes the time of the frame. Results are
 * read from the sprite found by its file name, from counters in the widget and its render
 * animators, and from fields of the application. Sprite and content counters add up over the
 * frames of a test, so later expectations include earlier draws. Blending and filtering rules are
 * tables of rows, one test run for each.
 */
#include "WidgetTestSupport.h"
#include "scenery/animator/EnvelopeAnimator.h"

#include <gmock/gmock.h>

using namespace VE;
using namespace VE::Test;
using ::testing::ElementsAre;

namespace {

// A render animator that counts its passes and draws nothing.
class CountingAnimator : public CAnimatorBase {
public:
    // The flag decides whether the animator belongs to the pass before the picture or to the one
    // after it. The counter is not owned and must outlive the animator.
    explicit CountingAnimator(bool before, int* passes) : m_passes(passes) { r_before = before; }
    bool Update(uint64_t) override {
        // Answering true keeps the animator on the widget, so it goes on counting in later frames.
        ++*m_passes;
        return true;
    }

private:
    int* m_passes;
};

// A widget that counts its DrawContent calls.
class ContentWidget : public CWidget {
public:
    using CWidget::CWidget;
    void DrawContent() override { ++contents; }
    int contents = 0;
};

class WidgetDrawingTest : public WidgetTest {
protected:
    // A 100 x 50 widget at (10, 20) with a picture, opaque white.
    std::shared_ptr<ContentWidget> Pictured(uint32_t uid, const std::string& file) {
        // Added to the scene directly because the test needs a ContentWidget. The uid can only
        // follow, and its number serves for the texture as well.
        auto widget = scene.AddRoot(std::make_shared<ContentWidget>(&scene, ""));
        widget->uid = WidgetUid(uid);
        widget->SetPosition({10, 20});
        widget->SetWidth(100);
        widget->SetHeight(50);
        widget->SetColor({255, 255, 255, 255});
        widget->SetImage(AddTexture(uid, file));
        return widget;
    }
};

TEST_F(WidgetDrawingTest, PictureGetsEffectiveAlphaWithOwnColourOnItsScreenQuad) {
    auto parent = Pictured(1, "parent");
    parent->SetAlpha(128);
    auto child = Child(*parent, 2);
    child->SetColor({200, 100, 50, 128});
    child->SetImage(AddTexture(2, "child"));
    // The child's own 128 is scaled by the parent's 128: 128 * 128 / 255 is about 64, the alpha
    // expected below.
    child->i_alpha = child->i_rgba = true;
    parent->Render(1);
    const RecordingSprite& sprite = *SpriteOf("child");
    ASSERT_EQ(sprite.vertexDraws, 1);
    // An ASSERT, since the lines below index the vertices and must not run on a shorter list.
    ASSERT_EQ(sprite.drawn.size(), 4u);
    EXPECT_EQ(sprite.drawn[0].Color, irr::video::SColor(64, 200, 100, 50));
    EXPECT_EQ(sprite.drawn[2].Pos, irr::core::vector3df(10, 20, 500));  // the child's (w, h) of 0
    // Vertex 2 is the corner at (w, h): 10 + 100 and 20 + 50. The child sits at the parent's
    // corner with no size, so its own is just (10, 20).
    EXPECT_EQ(SpriteOf("parent")->drawn[2].Pos, irr::core::vector3df(110, 70, 500));
}

TEST_F(WidgetDrawingTest, AlphaTwoSkipsPictureAndContentAlphaThreeDraws) {
    auto widget = Pictured(1, "pic");
    // The limit lies between 2 and 3, and the picture and the content share it. The counters are
    // still 0 after the first frame, so the 1s below come from the second.
    widget->SetAlpha(2);
    widget->Render(1);
    EXPECT_EQ(SpriteOf("pic")->vertexDraws, 0);
    EXPECT_EQ(widget->contents, 0);
    widget->SetAlpha(3);
    widget->Render(1);
    EXPECT_EQ(SpriteOf("pic")->vertexDraws, 1);
    EXPECT_EQ(widget->contents, 1);
}

TEST_F(WidgetDrawingTest, InvisibleWidgetDrawsNothingButRunsItsRenderAnimators) {
    auto widget = Pictured(1, "pic");
    auto child = Child(*widget, 2);
    child->SetColor({255, 255, 255, 255});
    child->SetImage(AddTexture(2, "child"));
    int before = 0, after = 0;
    widget->AddRenderAnimator(std::make_shared<CountingAnimator>(true, &before));
    widget->AddRenderAnimator(std::make_shared<CountingAnimator>(false, &after));
    // Only the parent is hidden; the child with its opaque picture is left out because of it. The
    // render animators of both passes still get their update.
    widget->SetVisible(false);
    widget->Render(1);
    EXPECT_EQ(SpriteOf("pic")->vertexDraws, 0);
    EXPECT_EQ(SpriteOf("child")->vertexDraws, 0);
    EXPECT_EQ(widget->contents, 0);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
}

TEST_F(WidgetDrawingTest, DeferredWidgetWaitsForTheUiPassWithItsSubtree) {
    auto widget = Pictured(1, "pic");
    auto child = Child(*widget, 2);
    child->SetColor({255, 255, 255, 255});
    child->SetImage(AddTexture(2, "child"));
    int passes = 0;
    widget->AddRenderAnimator(std::make_shared<CountingAnimator>(true, &passes));
    scene.time = 1000;
    // The deferral lasts until 1000 + 500 = 1500 inclusive: a frame at 1500 is put off, one at
    // 1501 draws at once.
    widget->SetRenderAfterUiTimer(500);
    widget->Render(1500);
    // Instead of drawing, the widget enters itself in the application's list.
    EXPECT_THAT(app.renderAfterUi, ElementsAre(widget.get()));
    EXPECT_TRUE(widget->GetRenderBox().empty());  // not even the transform was rebuilt
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(SpriteOf("child")->vertexDraws, 0);
    // Time 0 marks the late pass, so the widget draws now, child included, and does not enter
    // itself again.
    widget->Render(0);  // the application's pass after the UI layer
    EXPECT_EQ(SpriteOf("pic")->vertexDraws, 1);
    EXPECT_EQ(SpriteOf("child")->vertexDraws, 1);
    widget->Render(1501);  // the timer has run out
    // Nothing empties the list in this test, so an unchanged size means that the widget did not
    // defer itself.
    EXPECT_EQ(app.renderAfterUi.size(), 1u);
    widget->SetRenderAfterUi(true);
    // Far beyond the timer, so this second entry comes from the lasting flag alone.
    widget->Render(5000);
    EXPECT_EQ(app.renderAfterUi.size(), 2u);
}

// The last field is the value the recording sprite must hold after the draw.
struct BlendRow {
    const char* name;
    uint8_t alpha;
    EBlendingMode blend;
    int32_t drawn;
};

class WidgetBlendTest : public WidgetDrawingTest, public ::testing::WithParamInterface<BlendRow> {};

TEST_P(WidgetBlendTest, OpaqueWidgetsDrawWithAlphaTestUnlessTheyBlendOtherwise) {
    auto widget = Pictured(1, "pic");
    widget->SetAlpha(GetParam().alpha);
    widget->SetBlending(GetParam().blend);
    widget->Render(1);
    EXPECT_EQ(SpriteOf("pic")->blending, GetParam().drawn);
}

// Normal blending becomes 4, the value of alpha test, from alpha 253 on; at 252 it stays 0. The
// other modes keep their own value on an opaque widget, and an explicit alpha test stays 4 even at
// alpha 128.
INSTANTIATE_TEST_SUITE_P(Rows, WidgetBlendTest,
                         ::testing::Values(BlendRow{"Alpha253Normal", 253, EBlendingMode::Normal, 4},
                                           BlendRow{"Alpha252Normal", 252, EBlendingMode::Normal, 0},
                                           BlendRow{"OpaqueLighten", 255, EBlendingMode::Lighten, 1},
                                           BlendRow{"OpaqueDarken", 255, EBlendingMode::Darken, 2},
                                           BlendRow{"OpaqueSolid", 255, EBlendingMode::Disable, 3},
                                           BlendRow{"OpaqueAlphaTest", 255, EBlendingMode::AlphaTest, 4},
                                           BlendRow{"HalfAlphaTest", 128, EBlendingMode::AlphaTest, 4}),
                         RowName());

// The conditions of one case, with the expected answer in the last field.
struct FilterRow {
    const char* name;
    ETextureFilteringMode mode;
    float scaleX, angle;
    bool fullScreen, stretched, parentMoves;
    bool bilinear;
};

class WidgetFilterTest : public WidgetDrawingTest, public ::testing::WithParamInterface<FilterRow> {};

TEST_P(WidgetFilterTest, FilteringFollowsModeDisplayAndMotion) {
    const FilterRow& row = GetParam();
    app.fullScreen = row.fullScreen;
    app.pictureScaled = row.stretched;
    auto parent = Root(1);
    auto widget = Child(*parent, 2);
    // Without this the widget could take over its parent's mode and the row's mode would not be
    // the one tested.
    widget->i_tex_filter = false;
    widget->tex_filter = row.mode;
    widget->SetScaleX(row.scaleX);
    widget->SetRotation(row.angle);
    if (row.parentMoves) {
        // The animator is not stepped: having one on x is enough to count the parent, and so the
        // child, as moving.
        auto move = std::make_shared<CEnvelopeAnimator>();
        move->animatorfield = EAnimatorField::X;
        parent->AddAnimator(move);
    }
    EXPECT_EQ(widget->BilinearFilteringWanted(), row.bilinear);
}

// Auto tolerates tiny deviations: a scale off by 0.0000005 or an angle of that size counts as
// none, while 0.00001 in scale already asks for filtering. Off ignores scale and full screen but
// yields to a stretched display, and On needs no other reason.
INSTANTIATE_TEST_SUITE_P(
    Rows, WidgetFilterTest,
    ::testing::Values(FilterRow{"AutoStill", ETextureFilteringMode::Auto, 1, 0, false, false, false, false},
                      FilterRow{"AutoScaleWithinTolerance", ETextureFilteringMode::Auto, 1.0000005f, 0, false, false,
                                false, false},
                      FilterRow{"AutoScaled", ETextureFilteringMode::Auto, 1.00001f, 0, false, false, false, true},
                      FilterRow{"AutoTinyAngle", ETextureFilteringMode::Auto, 1, 0.0000005f, false, false, false,
                                false},
                      FilterRow{"AutoTurned", ETextureFilteringMode::Auto, 1, 0.01f, false, false, false, true},
                      FilterRow{"AutoFullScreen", ETextureFilteringMode::Auto, 1, 0, true, false, false, true},
                      FilterRow{"AutoMovingParent", ETextureFilteringMode::Auto, 1, 0, false, false, true, true},
                      FilterRow{"OffScaled", ETextureFilteringMode::Off, 2, 0, true, false, false, false},
                      FilterRow{"OffStretchedDisplay", ETextureFilteringMode::Off, 1, 0, false, true, false, true},
                      FilterRow{"On", ETextureFilteringMode::On, 1, 0, false, false, false, true}),
    RowName());

TEST_F(WidgetDrawingTest, FilteringModeIsInheritedWhileDrawing) {
    auto parent = Pictured(1, "parent");
    parent->tex_filter = ETextureFilteringMode::Off;
    auto child = Child(*parent, 2);
    EXPECT_EQ(child->tex_filter, ETextureFilteringMode::Auto);
    child->SetColor({255, 255, 255, 255});
    child->SetImage(AddTexture(2, "child"));
    // Drawing the parent writes its mode into the child's own field, which still read Auto before.
    // The child's mode is therefore settled only once a frame has been drawn.
    parent->Render(1);
    EXPECT_EQ(child->tex_filter, ETextureFilteringMode::Off);
}

class WidgetRollOverTest : public WidgetDrawingTest {
protected:
    void SetUp() override {
        widget = Pictured(1, "main");
        widget->SetRollImage(AddTexture(2, "roll"));
        // An extent of its own for the roll-over picture, so the texture coordinates show whose
        // extent was used.
        SpriteOf("roll")->textureRect = {0, 0, 0.5f, 0.25f};
        widget->SetClickable(true);
        widget->SetCursor("hand");
        // Inside the widget, which covers x from 10 to 110 and y from 20 to 70.
        app.mousePos.set(50, 40);
    }
    // Which picture the frame drew, and the cursor it asked for.
    std::string Frame() {
        // Draw counts add up, so a frame is judged by whether the main picture's count rose. The
        // cursor name is emptied for the same reason: an empty part after the slash means that
        // this frame asked for none.
        const int mainDraws = SpriteOf("main")->vertexDraws;
        app.cursorName.clear();
        widget->Render(1);
        return (SpriteOf("main")->vertexDraws > mainDraws ? "main" : "roll") + std::string("/") + app.cursorName;
    }

    std::shared_ptr<ContentWidget> widget;
    // Takes part only while a test enters it in app.scenes, which holds a plain pointer to it.
    WidgetScene dialog{kDialog};
};

TEST_F(WidgetRollOverTest, RollOverPictureOnlyWhilePointedClickableAndFree) {
    EXPECT_EQ(Frame(), "roll/hand");
    EXPECT_EQ(app.cursorAsker, widget.get());  // named when the cursor scene lacks the picture
    // Its own texture extent: (w, h) maps to the roll sprite's (0.5, 0.25).
    EXPECT_EQ(SpriteOf("roll")->drawn[2].TCoords, irr::core::vector2df(0.5f, 0.25f));
    app.mouseBusy = true;
    EXPECT_EQ(Frame(), "main/");
    app.mouseBusy = false;
    app.mousePos.set(500, 500);
    EXPECT_EQ(Frame(), "main/");
    app.mousePos.set(50, 40);
    app.scenes[kDialog] = &dialog;
    EXPECT_EQ(Frame(), "main/");
    // Each obstacle is removed before the next is tried, otherwise the earlier one would keep the
    // main picture and hide the result.
    app.scenes[kDialog] = nullptr;
    WidgetScene box(kPopups);
    app.scenes[kPopups] = &box;
    EXPECT_EQ(Frame(), "roll/hand");  // a popup that is no message box does not count
    box.messageBox = true;
    EXPECT_EQ(Frame(), "main/");
    // With the message box gone as well, clickability is the only thing left that can hold the
    // roll-over picture back. Taking the box out also drops the pointer to a local scene.
    widget->SetClickable(false);
    app.scenes[kPopups] = nullptr;
    EXPECT_EQ(Frame(), "main/");
}

TEST_F(WidgetRollOverTest, CareCursorIsAskedForWhereverTheMouseIs) {
    widget->SetCursor("care");
    // The mouse is off the widget, so the main picture stays, yet the cursor is still requested.
    app.mousePos.set(500, 500);
    EXPECT_EQ(Frame(), "main/care");
    widget->SetCursorOverride("other");  // the request uses the model's cursor
    EXPECT_EQ(Frame(), "main/care");
    EXPECT_EQ(widget->GetCursor(), "other");
}

TEST_F(WidgetRollOverTest, HoverRecordNamesTheTopmostPointedWidget) {
    // All three widgets cover the same place under the mouse. The last one would be topmost but
    // ignores the mouse, so the record goes to the one below it.
    auto over = Pictured(3, "over");
    over->SetClickable(true);
    auto ignored = Pictured(4, "ignored");
    ignored->SetClickable(true);
    ignored->ignoremmov = true;
    for (IWidget* root : scene.tree.GetRoots()) root->Render(1);
    EXPECT_EQ(app.hoverWidget, over.get());
    // Emptied by hand, because the record of the first round would otherwise still be there and
    // hide that a tutorial scene leaves none.
    app.hoverWidget = nullptr;
    scene.scenetype = Generated::SceneType::Tutorial;
    for (IWidget* root : scene.tree.GetRoots()) root->Render(1);
    EXPECT_EQ(app.hoverWidget, nullptr);
}

}  // namespace
