/*
 * Loads a hall with overlapping, nested and hidden widgets, sends it input events and checks who
 * takes them. A press goes first to the script handler if the module has one, and then to the
 * widgets under the point from the topmost down until one answers true. The Python module notes
 * its calls in a list, which the tests compare as text to see both who was asked and in what
 * order. Handlers that raise or return something that is no truth value are checked through the
 * script error log.
 */
#include "SceneInputSupport.h"

#include <gmock/gmock.h>

using namespace VE;
using namespace VE::Test;

namespace {

// Two overlapping roots, the second with a child; the first root's click answers true, the
// second's false, the child's true.
const std::string kWidgets = "<Scene>" + WidgetXml(1, "under", 0, 0, 100, 100, "cli=\"true\" s_click=\"return self.hit('under')\"") +
                             WidgetXml(2, "over", 50, 50, 100, 100, "cli=\"true\" s_click=\"return self.hit('over')\"",
                                       WidgetXml(3, "child", 10, 10, 20, 20, "cli=\"true\" s_click=\"return self.hit('child')\"")) +
                             WidgetXml(4, "hidden", 300, 300, 50, 50, "vis=\"false\"",
                                       WidgetXml(5, "shown", 0, 0, 50, 50, "cli=\"true\" s_click=\"return self.hit('shown')\"")) +
                             "</Scene>";

class SceneInput : public SceneInputTest {
protected:
    void SetUp() override {
        SceneInputTest::SetUp();
        WriteSceneInfo("castle/hall", "5c000000-0000-0000-0000-000000000001");
        WriteSceneFile("castle/hall", "widgets.xml", kWidgets);
    }
    // The handler text is appended to the class body, so it must be indented by four spaces to
    // become methods of CASTLE_HALL. The method hit answers false only for 'over', which lets a
    // press fall through to the widget below.
    CBaseScene& Hall(const std::string& handlers = "") {
        WriteModule("CASTLE_HALL", R"(calls = []
class CASTLE_HALL:
    def __init__(self, layer):
        pass
    def hit(self, name):
        calls.append(name)
        return name != 'over'
)" + handlers);
        Start();
        ReadSceneList();
        return LoadScene("castle/hall", kScene);
    }
};

}  // namespace

TEST_F(SceneInput, PressGoesToTheTopmostWidgetThatTakesIt) {
    CBaseScene& scene = Hall();
    // The child lies at (10, 10) inside a parent at (50, 50), so it covers 60 to 80 both ways. The
    // point (65, 65) is inside it, while (80, 80) is on its far edge, and the recorded calls show
    // that it is not asked there.
    EXPECT_TRUE(Press(scene, 65, 65));  // the child over its parent
    EXPECT_EQ(app.lastClickedWidget, &Widget(scene, "child"));
    EXPECT_TRUE(Press(scene, 80, 80));  // the later root answers false: the earlier one is tried
    EXPECT_EQ(Calls(scene), "['child', 'over', 'under']");
    EXPECT_FALSE(Press(scene, 320, 320));  // an invisible parent hides its clickable child
    EXPECT_FALSE(Press(scene, 600, 600));
    // The click position is stored even though nothing took the press.
    EXPECT_EQ(app.lastClickPosition, irr::core::vector2df(600, 600));
}

TEST_F(SceneInput, WithoutHandlersOnlyAPressOnAWidgetIsTaken) {
    CBaseScene& scene = Hall();
    // The point (10, 10) lies on the clickable "under", so it is the event type that makes these
    // fail; the press below succeeds at the same place.
    for (int32_t type : std::initializer_list<int32_t>{AppInputEvent::LEFT_UP, AppInputEvent::RIGHT_UP, AppInputEvent::MOVE, AppInputEvent::KEY,
                         AppInputEvent::GUI, AppInputEvent::RIGHT_DOWN, 17})
        EXPECT_FALSE(Send(scene, type, 10, 10)) << type;
    EXPECT_TRUE(Press(scene, 10, 10));
}

TEST_F(SceneInput, HandlersAnswerForTheirEvents) {
    CBaseScene& scene = Hall(R"(
    def LMOUSE_DOWN(self, p):
        calls.append('down %g %g' % (p.x, p.y))
        return p.x > 500
    def LMOUSE_UP(self, p):
        return True
    def RMOUSE_DOWN(self, p):
        return True
    def RMOUSE_UP(self, p):
        return 'not a truth value'
    def MOUSE_MOVE(self, p):
        calls.append('move')
        return True
    def KEY_DOWN(self, key, char):
        calls.append('key %d %d' % (key, char))
        return True
)");
    // The handler answers p.x > 500: true for 600, so no widget appears in the calls, and false
    // for 10, so 'under' follows 'down 10 10'.
    EXPECT_TRUE(Press(scene, 600, 10));   // taken by the handler: no click search
    EXPECT_TRUE(Press(scene, 10, 10));    // the handler said no: the widget takes it
    EXPECT_TRUE(Send(scene, AppInputEvent::LEFT_UP, 1, 1));
    EXPECT_TRUE(Send(scene, AppInputEvent::RIGHT_DOWN, 1, 1));
    EXPECT_FALSE(Send(scene, AppInputEvent::MOVE, 1, 1));  // a move never stops at the scene base
    AppInputEvent key;
    key.type = AppInputEvent::KEY;
    key.key = 65;
    key.character = 97;
    EXPECT_FALSE(scene.HandleInput(key));  // nor does a key
    EXPECT_EQ(Calls(scene), "['down 600 10', 'down 10 10', 'under', 'move', 'key 65 97']");

    Mark("right up");
    // The handler returns a string where a truth value is needed, which logs a TypeError and
    // counts as not taken.
    EXPECT_FALSE(Send(scene, AppInputEvent::RIGHT_UP, 1, 1));
    ExpectScriptErrorAfter("right up", "BaseScene.RMouseUp", "TypeError");
}

TEST_F(SceneInput, WidgetUnderTheCursorIsTheTopmostClickableOne) {
    CBaseScene& scene = Hall();
    app.mousePos.set(65, 65);
    EXPECT_EQ(scene.GetWidgetUnderCursor(false), &Widget(scene, "child"));
    app.mousePos.set(320, 320);
    EXPECT_EQ(scene.GetWidgetUnderCursor(false), &Widget(scene, "shown"));  // visibility is not inherited here
    app.mousePos.set(900, 900);
    IWidget* kept = &Widget(scene, "under");
    // With nothing under the cursor the passed pointer stays as it was, so the caller must set it
    // beforehand. GetWidgetUnderCursor gives null in the same case.
    scene.FindWidgetUnderCursor(kept, false);
    EXPECT_EQ(kept, &Widget(scene, "under"));
    EXPECT_EQ(scene.GetWidgetUnderCursor(false), nullptr);
}

TEST_F(SceneInput, MultiUseRunsTheHandlerWhenThereIsOne) {
    CBaseScene& plain = Hall(R"(
    def MULTI_USE(self, item, widget):
        calls.append(item + ' on ' + widget)
        raise ValueError(item)
)");
    Mark("multi use");
    EXPECT_TRUE(plain.MultiItemUsed("key", "door"));  // true also when the handler raised
    // The call is recorded before the raise, which shows that the handler really ran.
    EXPECT_EQ(Calls(plain), "['key on door']");
    ExpectScriptErrorAfter("multi use", "BaseScene.MultiItemUsed", "ValueError: key");
}

TEST_F(SceneInput, MultiUseWithoutAHandlerIsNotTaken) { EXPECT_FALSE(Hall().MultiItemUsed("key", "door")); }

TEST_F(SceneInput, ClickExpressionThatIsNoTruthValueIsReportedAndNotTaken) {
    CBaseScene& scene = Hall();
    Widget(scene, "shown").SetVisible(true);
    // The parent must be visible too, or the press would never reach the child.
    Widget(scene, "hidden").SetVisible(true);
    Widget(scene, "shown").clickScripts.push_back("'text'");
    Mark("expression");
    // The widget's own s_click answers true for 'shown', yet the press is not taken once the added
    // expression fails.
    EXPECT_FALSE(Press(scene, 320, 320));
    ExpectScriptErrorAfter("expression", "Widget.Click", "TypeError");
}
