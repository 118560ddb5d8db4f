/*
 * Checks the widget model without drawing anything: loading from XML, colour and alpha, inherited
 * flags, angles and the parent and child lists. The loading tests parse a string, make a widget,
 * let it read the element and add it as a root; the others build widgets by hand with Root and
 * Child. Results are read from the widget, from the scene's lists and lookup, from the recorded
 * sprites or from the captured log.
 */
#include "WidgetTestSupport.h"
#include "scenery/WidgetKinds.h"
#include "support/KindTablesGuard.h"

#include <gmock/gmock.h>

#include <cmath>
#include <typeinfo>

using namespace VE;
using namespace VE::Test;
using ::testing::ElementsAre;

namespace {

// A widget class of its own, to tell a row's widgets from the plain ones.
class CKindRowWidget : public CWidget {
public:
    using CWidget::CWidget;
};

class WidgetModelTest : public WidgetTest {
protected:
    // A root widget loaded from the text of one "Widget" element.
    std::shared_ptr<CWidget> Loaded(const std::string& xml) {
        // A parse failure is reported but does not stop the test, so loading goes on with whatever
        // the document then holds. The widget reads its element before it becomes a root, so the
        // scene receives it with its children already in place.
        EXPECT_TRUE(document.load_string(xml.c_str()));
        auto widget = MakeWidget(&scene, nullptr, "");
        widget->Load(document.child("Widget"));
        return scene.AddRoot(widget);
    }

    pugi::xml_document document;
};

// One case: the attribute text is pasted as it stands into the element, and x and y are the scale
// expected after loading.
struct ScaleRow {
    const char* name;
    const char* attribute;
    float x, y;
};

class WidgetScaleTest : public WidgetModelTest, public ::testing::WithParamInterface<ScaleRow> {};

TEST_P(WidgetScaleTest, NearZeroScaleLoadsAsOne) {
    auto widget = Loaded(std::string("<Widget ") + GetParam().attribute + "/>");
    EXPECT_EQ(widget->GetScale(), irr::core::vector2df(GetParam().x, GetParam().y));
}

// The fallback to 1 applies to the pair, not to each component. With 0.0005 in both, the result is
// (1, 1), but in "0.001;0" one component reaching 0.001 is enough to keep both, the zero included.
INSTANTIATE_TEST_SUITE_P(Rows, WidgetScaleTest,
                         ::testing::Values(ScaleRow{"Absent", "", 1, 1}, ScaleRow{"Zero", "scale=\"0;0\"", 1, 1},
                                           ScaleRow{"BelowThreshold", "scale=\"0.0005;0.0005\"", 1, 1},
                                           ScaleRow{"AtThreshold", "scale=\"0.001;0\"", 0.001f, 0},
                                           ScaleRow{"Given", "scale=\"2;0.5\"", 2, 0.5f}),
                         RowName());

TEST_F(WidgetModelTest, ChildrenAreMadeByTheirKindLoadedAndRegistered) {
    std::vector<std::string> made;
    const CKindTablesGuard kinds;  // the row goes before what it writes to
    // Replaces the maker for subclass "text" for the length of this test. It records each call and
    // builds the marked class, so the checks below can tell that the table was used.
    WidgetKinds().Set("text", [&made](IScene* owner, IWidget* parent, const std::string& subclass) {
        made.push_back(subclass);
        return std::static_pointer_cast<IWidget>(MakeWidget<CKindRowWidget>(owner, parent, subclass));
    });
    auto root = Loaded(R"(<Widget uid="00000001-0000-0000-0000-000000000000" id="root">
        <Widget uid="00000002-0000-0000-0000-000000000000" id="a" subclass="text">
          <Widget uid="00000003-0000-0000-0000-000000000000" id="a1"/>
        </Widget>
        <Other><Widget uid="00000009-0000-0000-0000-000000000000"/></Other>
        <Widget uid="00000004-0000-0000-0000-000000000000" id="b"/>
      </Widget>)");
    // One entry only: "a" is the sole element with this subclass, as "a1" and "b" name none and
    // Loaded makes the root itself.
    EXPECT_THAT(made, ElementsAre("text"));
    ASSERT_EQ(root->children.size(), 2u);
    EXPECT_EQ(root->children[0]->id, "a");
    EXPECT_NE(dynamic_cast<CKindRowWidget*>(root->children[0]), nullptr);
    const IWidget& second = *root->children[1];
    // Compares the exact type. A dynamic_cast to CWidget would also succeed for a CKindRowWidget
    // and prove nothing.
    EXPECT_EQ(typeid(second), typeid(CWidget));
    EXPECT_EQ(root->children[0]->subclass, "text");
    EXPECT_EQ(root->children[0]->GetParent(), root.get());
    EXPECT_EQ(root->children[1]->id, "b");
    // Number 3 is a grandchild, so this also shows that the lookup reaches below the root's direct
    // children.
    for (uint32_t uid : {1, 2, 3, 4}) EXPECT_NE(scene.FindWidget(WidgetUid(uid)), nullptr) << uid;
    EXPECT_EQ(scene.FindWidget(WidgetUid(9)), nullptr);  // not a child "Widget" element
    EXPECT_EQ(scene.FindWidget(WidgetUid(3))->GetParent(), root->children[0]);
}

TEST_F(WidgetModelTest, NestingBeyondAHundredLevelsIsCutOffWithAnError) {
    std::string xml;
    for (int i = 0; i < 150; ++i) xml += "<Widget id=\"w" + std::to_string(i) + "\">";
    for (int i = 0; i < 150; ++i) xml += "</Widget>";
    auto root = Loaded(xml);
    int depth = 0;
    // Follows the first child down from w0 and counts the steps. A hundred steps end at w100,
    // which is loaded itself but has no children, and that is the widget the error names.
    for (const IWidget* widget = root.get(); !widget->children.empty(); widget = widget->children[0]) ++depth;
    EXPECT_EQ(depth, 100);
    EXPECT_TRUE(Logged({true, "Widget w100: children nested deeper than 100 levels are not loaded"}));
}

TEST_F(WidgetModelTest, LoadingAppliesBlendingAndPictures) {
    AddTexture(1, "pic");
    auto widget = Loaded(R"(<Widget blend="lit" img="00000001-0000-0000-0000-000000000000"
                                    rollimg="00000002-0000-0000-0000-000000000000"/>)");
    EXPECT_EQ(widget->blend, EBlendingMode::Lighten);
    EXPECT_NE(SpriteOf("pic"), nullptr);
    EXPECT_EQ(sprites.size(), 1u);  // the roll-over texture is not defined: no sprite
}

TEST_F(WidgetModelTest, PictureWithoutAlphaIsDrawnSolidAndAMissingTextureKeepsThePicture) {
    std::shared_ptr<CTextureInfo> definition;
    database.textures.TryGet(AddTexture(1, "opaque"), definition);
    // AddTexture gives a format with alpha, so it is switched here, before SetImage causes the
    // sprite to be made. The sprite starts with blending -1, so the 3 below must have been set on
    // it.
    definition->format = Generated::Format::Jpg24;
    auto widget = Root(1);
    widget->SetImage(definition->uid);
    EXPECT_EQ(SpriteOf("opaque")->blending, 3);
    // No texture has number 5. The widget takes over the new id all the same, but no second sprite
    // is made.
    widget->SetImage(GuidT<GUID_TEXTURE>(5, 0, 0, 0));
    EXPECT_EQ(widget->img, GuidT<GUID_TEXTURE>(5, 0, 0, 0));
    EXPECT_EQ(sprites.size(), 1u);
}

TEST_F(WidgetModelTest, InheritedAlphaDividesAndInheritedColourShifts) {
    auto parent = Root(1);
    parent->SetColor({255, 255, 255, 128});
    auto child = Child(*parent, 2);
    child->SetColor({255, 128, 0, 128});
    EXPECT_EQ(child->GetAlpha(), 128);
    child->i_alpha = true;
    // Both alphas are 128, about a half, so the product is about a quarter: 128 * 128 / 255 gives
    // 64 after truncation.
    EXPECT_EQ(child->GetAlpha(), 64);
    child->i_rgba = true;
    const TColor_t colour = child->GetColor();
    // The values fit a product shifted right by eight bits: 255 * 255 >> 8 is 254 and 128 * 255 >>
    // 8 is 127. Division by 255 would have left 255 and 128. Alpha stays at 64, so it is reduced
    // once, not again with the colour.
    EXPECT_EQ(colour.red, 254);
    EXPECT_EQ(colour.green, 127);
    EXPECT_EQ(colour.blue, 0);
    EXPECT_EQ(colour.alpha, 64);
    EXPECT_EQ(child->GetRed(), 255);  // the channel getters answer the widget's own
}

TEST_F(WidgetModelTest, InheritedClickabilityNeedsTheParent) {
    auto parent = Root(1);
    auto child = Child(*parent, 2);
    child->SetClickable(true);
    EXPECT_TRUE(child->GetClickable());
    child->i_cli = true;
    // The child's own flag is still set; with i_cli on, the parent's flag must be set too.
    EXPECT_FALSE(child->GetClickable());
    parent->SetClickable(true);
    EXPECT_TRUE(child->GetClickable());
}

TEST_F(WidgetModelTest, FloatAlphaTruncatesToItsLowByte) {
    auto widget = Root(1);
    // The value is multiplied by 255, truncated, and cut to eight bits without clamping. So 0.5
    // gives 127.5 and then 127, 1.01 gives 257 and then 1, and -1 gives -255, whose low byte is 1.
    // NaN and 1e30 fit no integer and are expected to give 0.
    const std::pair<float, int> rows[] = {{1.0f, 255}, {0.5f, 127}, {1.01f, 1}, {-1.0f, 1}, {NAN, 0}, {1e30f, 0}};
    for (const auto& [value, alpha] : rows) {
        widget->SetAlphaF(value);
        EXPECT_EQ(widget->GetAlpha(), alpha) << value;
    }
}

TEST_F(WidgetModelTest, WrappedAngleReducesOnlyAboveAFullTurn) {
    auto widget = Root(1);
    widget->SetRotation(7.0f);
    // 7 radians are about 401.07 degrees, less one turn 41.07. The negative angle below is not
    // brought into the range from 0 to 360 but stays at -57.30.
    EXPECT_NEAR(widget->GetAngle360(), 41.07f, 0.01f);
    widget->SetRotation(-1.0f);
    EXPECT_NEAR(widget->GetAngle360(), -57.30f, 0.01f);
    widget->SetAngle(90);
    EXPECT_NEAR(widget->GetRotation(), 1.5707963f, 1e-6f);
}

TEST_F(WidgetModelTest, FrontAndBackReorderTheListThatHoldsTheWidget) {
    auto a = Root(1), b = Root(2);
    // The front is the end of the list and the back is its start.
    a->BringToFront();
    EXPECT_THAT(scene.tree.GetRoots(), ElementsAre(b.get(), a.get()));
    a->SendToBack();
    EXPECT_THAT(scene.tree.GetRoots(), ElementsAre(a.get(), b.get()));
    auto loose = MakeWidget(&scene, nullptr, "");
    loose->BringToFront();  // not a root before: appended all the same
    EXPECT_THAT(scene.tree.GetRoots(), ElementsAre(a.get(), b.get(), loose.get()));
    // For a widget with a parent, the parent's children are reordered instead of the scene's
    // roots.
    auto c1 = Child(*a, 3), c2 = Child(*a, 4);
    c1->BringToFront();
    EXPECT_THAT(a->children, ElementsAre(c2.get(), c1.get()));
}

TEST_F(WidgetModelTest, AWidgetCannotBecomeItsOwnDescendant) {
    auto root = Root(1, "root");
    auto child = Child(*root, 2, "child");
    // Root is already the parent of child, so this would close a loop. The next line tries the
    // shortest loop, a widget in itself. Both calls leave the lists as they were.
    child->AddChild(root);
    root->AddChild(root);
    EXPECT_TRUE(child->children.empty());
    EXPECT_EQ(root->children.size(), 1u);
    EXPECT_TRUE(Logged({true, "Widget child can't take root as a child: it would contain itself"}));
}

TEST_F(WidgetModelTest, PlainWidgetHasNoText) {
    auto widget = Root(1);
    // The base class has no text to give and throws instead of returning an empty string.
    EXPECT_THROW(widget->GetText(), XAbstractMethodCall);
}

}  // namespace
