/*
 * Checks which widget the mouse hits and how a widget's script texts are bound, run and reported.
 * The hit tests place squares, rebuild their transforms by hand since no frame is drawn, and query
 * screen points. The script tests run in a Python engine with a real scene object: a text is set
 * on the widget, BindScripts turns it into a handler, and the mouse events then call it. Effects
 * are read from a list on the scene object and from the log after a mark. A text changed after
 * binding needs another BindScripts before an event can use it.
 */
#include "WidgetTestSupport.h"

#include <gmock/gmock.h>

using namespace VE;
using namespace VE::Test;
using ::testing::ElementsAre;
namespace bp = boost::python;

namespace {


class WidgetHitTest : public WidgetTest {
protected:
    // A null parent makes a root. The transform is rebuilt at the end because the screen tests
    // work on the transformed quad and not on the position just set.
    std::shared_ptr<CWidget> Square(IWidget* parent, uint32_t uid, float x, float y, float side) {
        auto widget = parent ? Child(*parent, uid) : Root(uid);
        widget->SetPosition({x, y});
        widget->SetWidth(side);
        widget->SetHeight(side);
        widget->SetClickable(true);
        widget->UpdateMatrix();
        return widget;
    }
    // One result is handed through the roots in turn and stays null if none of them is hit.
    IWidget* UnderMouse(float x, float y, bool ignoreVisibility = false) {
        app.mousePos.set(x, y);
        IWidget* found = nullptr;
        for (IWidget* root : scene.tree.GetRoots()) root->FindWidgetUnderCursor(found, ignoreVisibility);
        return found;
    }
};

TEST_F(WidgetHitTest, ClickAreaIsTestedThroughTheTransform) {
    auto widget = Square(nullptr, 1, 100, 100, 40);
    // A triangle over the left half, then the widget turned a quarter around its corner.
    widget->AddPointToClickArea(0, 0);
    widget->AddPointToClickArea(20, 0);
    widget->AddPointToClickArea(0, 40);
    // The quarter turn takes local (x, y) to screen (100 - y, 100 + x). So (95, 105) is local (5,
    // 5), inside the triangle, and (120, 120) is local (20, -20), off the square altogether.
    widget->SetRotation(kHalfPi);
    widget->UpdateMatrix();
    EXPECT_TRUE(widget->InScreenArea(95, 105, false));   // local (5, 5)
    EXPECT_FALSE(widget->InScreenArea(70, 130, false));  // local (30, 30): on the quad, off the area
    EXPECT_TRUE(widget->InScreenRect(70, 130, false));
    EXPECT_FALSE(widget->InScreenArea(120, 120, false));  // where it was before turning
    // The last argument tells the test to ignore visibility: with false a hidden widget is not
    // hit, with true it is.
    widget->SetVisible(false);
    EXPECT_FALSE(widget->InScreenArea(95, 105, false));
    EXPECT_TRUE(widget->InScreenArea(95, 105, true));
}

TEST_F(WidgetHitTest, NewClickAreaWaitsForTheNextRebuild) {
    auto widget = Square(nullptr, 1, 0, 0, 40);
    widget->AddPointToClickArea(0, 0);
    widget->AddPointToClickArea(10, 0);
    widget->AddPointToClickArea(10, 10);
    widget->AddPointToClickArea(0, 10);
    // Only the click area has changed since Square built the transform, so the rebuild is forced
    // by hand.
    widget->InvalidateMatrix();
    widget->UpdateMatrix();
    EXPECT_FALSE(widget->InScreenArea(30, 30, false));
    widget->ClearClickArea();  // at once the drawn quad decides
    EXPECT_TRUE(widget->InScreenArea(30, 30, false));
    // The new points cover 20 to 40, but the screen area still comes from the old square of 0 to
    // 10. That is why (5, 5) hits and (30, 30) does not until a rebuild.
    widget->AddPointToClickArea(20, 20);
    widget->AddPointToClickArea(40, 20);
    widget->AddPointToClickArea(40, 40);
    EXPECT_FALSE(widget->InScreenArea(30, 30, false));  // the old screen area, until rebuilt
    EXPECT_TRUE(widget->InScreenArea(5, 5, false));
}

TEST_F(WidgetHitTest, TopmostClickableWidgetIsFound) {
    auto parent = Square(nullptr, 1, 0, 0, 100);
    auto early = Square(parent.get(), 2, 10, 10, 30);
    auto late = Square(parent.get(), 3, 20, 20, 30);
    // The point lies in both children, 10 to 40 and 20 to 50, and the later sibling is on top.
    // (12, 12) is only in the earlier one, (80, 80) only in the parent.
    EXPECT_EQ(UnderMouse(25, 25), late.get());
    EXPECT_EQ(UnderMouse(12, 12), early.get());
    EXPECT_EQ(UnderMouse(80, 80), parent.get());
    EXPECT_EQ(UnderMouse(500, 500), nullptr);
    // Visibility is not inherited by the search; clickability is, with i_cli.
    parent->SetVisible(false);
    EXPECT_EQ(UnderMouse(25, 25), late.get());
    EXPECT_EQ(UnderMouse(80, 80), nullptr);
    EXPECT_EQ(UnderMouse(80, 80, true), parent.get());
    parent->SetClickable(false);
    // Now late follows the unclickable parent and drops out, while early keeps its own setting and
    // is found beneath it.
    late->i_cli = true;
    EXPECT_EQ(UnderMouse(25, 25), early.get());
}

class WidgetScriptTest : public ScriptEngineTest, public WidgetWorld {
protected:
    void SetUp() override {
        // The engine must be up before the module can be imported and its class called.
        ScriptEngineTest::SetUp();
        Start();
        module = CScriptEngine::ImportModule("SCENE_A");
        scene.scriptClass = module.attr("SCENE_A");
        // This object is the self of the handlers, and its calls list records which of them ran.
        scene.scriptObject = scene.scriptClass(kScene);
        // Title and widget id form the "hall.door" of the log entries, and the path names the
        // widgets file in error messages. The uid 0x1234 returns in the names of the generated
        // handlers.
        scene._title = "hall";
        scene.path = TPathTemplate("data/locations/castle/hall");
        widget = Root(0x1234, "door");
        Mark("-- mark");
    }
    void TearDown() override {
        widget.reset();
        scene.tree.DestroyWidget(scene.tree.GetRoots().front());
        // The Python references are dropped while the engine is still running, because releasing
        // them after its teardown would touch an interpreter that may be gone.
        module = scene.scriptClass = scene.scriptObject = bp::object();
        ScriptEngineTest::TearDown();
    }
    std::vector<std::string> Calls() const {
        std::vector<std::string> calls;
        const bp::object list = scene.scriptObject.attr("calls");
        for (long i = 0; i < bp::len(list); ++i) calls.push_back(bp::extract<std::string>(list[i]));
        return calls;
    }

    bp::object module;
    std::shared_ptr<CWidget> widget;
};

TEST_F(WidgetScriptTest, HandlersAreCalledWithTheSceneObject) {
    // The answer 1 counts as true, so a handler need not return a bool.
    widget->s_click = "self.calls.append('click')\nreturn 1";
    widget->s_enter = "self.calls.append('enter')";
    widget->s_leave = "self.calls.append('leave')";
    widget->BindScripts();
    EXPECT_TRUE(widget->OnClick());
    widget->OnMouseEnter();
    widget->OnMouseLeave();
    EXPECT_THAT(Calls(), ElementsAre("click", "enter", "leave"));
    EXPECT_THAT(LogAfter("-- mark"),
                ElementsAre(LogEntry{false, "hall.door.OnMouseEnter"}, LogEntry{false, "hall.door.OnMouseLeave"}));
}

TEST_F(WidgetScriptTest, HandlerThatDoesNotCompileIsReportedUnderItsNameAndStaysUnbound) {
    widget->s_leave = "return (";
    widget->BindScripts();
    ExpectScriptErrorAfter("-- mark", "ScriptEngine.GenerateClassMember:WIDGETLEAVE_00001234000000000000000000000000",
                           "SyntaxError",
                           "data/locations/castle/hall/widgets.xml: Widget 'door': its s_leave text could not be made "
                           "into WIDGETLEAVE_00001234000000000000000000000000 (the script error above)");
    // A second mark separates the report made while binding from the event, which then logs its
    // entry as if no handler had been written.
    Mark("-- leave");
    widget->OnMouseLeave();
    EXPECT_THAT(LogAfter("-- leave"), ElementsAre(LogEntry{false, "hall.door.OnMouseLeave"}));
}

TEST_F(WidgetScriptTest, ClickExpressionsRunFirstAndEitherAnswerHandles) {
    // Neither 0 nor None counts as an answer, and no handler is bound yet, so the click stays
    // unhandled.
    widget->clickScripts = {"0", "None"};
    EXPECT_FALSE(widget->OnClick());  // no handler, nothing true
    widget->s_click = "self.calls.append('click')\nreturn False";
    widget->BindScripts();
    // print returns None, so the expression yields True. That alone handles the click, although
    // the handler runs too and returns False.
    widget->clickScripts = {"print('link') or True"};
    EXPECT_TRUE(widget->OnClick());
    EXPECT_THAT(Calls(), ElementsAre("click"));
    EXPECT_THAT(LogAfter("-- mark"), ElementsAre(LogEntry{false, "link"}));
}

TEST_F(WidgetScriptTest, ErrorInTheClickHandlerKeepsWhatWasHandledBefore) {
    widget->s_click = "raise RuntimeError('door stuck')";
    widget->BindScripts();
    // The expression has already handled the click when the handler raises, so the error is
    // reported but the answer stays true.
    widget->clickScripts = {"True"};
    EXPECT_TRUE(widget->OnClick());
    ExpectScriptErrorAfter("-- mark", "Widget.Click", "RuntimeError: door stuck",
                           "data/locations/castle/hall/widgets.xml: Widget 'door': its s_click text raised the script "
                           "error above (WIDGETCLICK_00001234000000000000000000000000)");
}

TEST_F(WidgetScriptTest, AnswerWithoutTruthValueIsAScriptError) {
    // A string is not taken for a truth value, even though Python itself would call it true. In a
    // handler this is logged and the click counts as unhandled.
    widget->s_click = "return 'yes'";
    widget->BindScripts();
    EXPECT_FALSE(widget->OnClick());
    ExpectScriptErrorAfter("-- mark", "Widget.Click", "TypeError",
                           "data/locations/castle/hall/widgets.xml: Widget 'door': its s_click text raised the script "
                           "error above (WIDGETCLICK_00001234000000000000000000000000)");
    // An expression of the same kind is not caught inside OnClick. The Python error is still set
    // when the exception arrives, so it is cleared here to keep it out of later calls.
    widget->clickScripts = {"'text'"};
    EXPECT_THROW(widget->OnClick(), bp::error_already_set);  // reaches the caller
    PyErr_Clear();
}

TEST_F(WidgetScriptTest, EnterIsLoggedAfterAFailingOrMissingHandler) {
    widget->OnMouseEnter();  // unbound
    // An unknown name compiles without complaint and fails only when the handler runs, so the
    // error appears on entering and not on binding.
    widget->s_enter = "undefined_name";
    widget->BindScripts();
    widget->OnMouseEnter();
    const std::vector<LogEntry> log = LogAfter("-- mark");
    // The script error may take several entries, so the size is checked only as a minimum and the
    // final entry is taken from the back.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], (LogEntry{false, "hall.door.OnMouseEnter"}));
    EXPECT_EQ(log[1], (LogEntry{true, "Script error in Widget.Enter"}));
    EXPECT_EQ(log.back(), (LogEntry{false, "hall.door.OnMouseEnter"}));
}

}  // namespace
