/*
 * Checks the script methods that drag rules add to a scene's Python class. The fixture starts the
 * engine and keeps a module's class and one instance of it; the tests fill a rule's texts by hand,
 * call GenerateMethods on the class and look at the methods made.
 */
#include "SceneDoubles.h"
#include "scenery/DragDropInfo.h"
#include "script/ScriptTestSupport.h"

using namespace VE;
using namespace VE::Test;
namespace bp = boost::python;

namespace {

class DragDropInfoTest : public ScriptEngineTest {
protected:
    void SetUp() override {
        ScriptEngineTest::SetUp();
        Start();
        scriptClass = CScriptEngine::ImportModule("SCENE_A").attr("SCENE_A");
        scriptObject = scriptClass(0);
    }
    void TearDown() override {
        // Both references go before the base teardown, so the fixture holds no Python object while
        // that runs.
        scriptClass = scriptObject = bp::object();
        ScriptEngineTest::TearDown();
    }

    bp::object scriptClass, scriptObject;
};

TEST_F(DragDropInfoTest, WidgetRuleMethodsAreNamedAfterTheDraggedWidget) {
    CDragDropWidgetInfo rule;
    rule.uid = StringToGuid<GUID_DRAGDROP>("ffffffff-0000-0000-0000-000000000000");
    // The method names carry this id without its dashes; the rule's own uid differs, so a name
    // built from the wrong one fails.
    rule.draguid = StringToGuid<GUID_WIDGET>("01234567-89ab-cdef-0123-456789abcdef");
    rule.s_drop = "return 1";
    rule.s_baddrop = "return 2";
    rule.s_cancel = "return 3";
    rule.GenerateMethods(scriptClass);
    EXPECT_EQ(rule.dropMethod.GetName(), "DRAGDROP_0123456789abcdef0123456789abcdef");
    EXPECT_EQ(rule.badDropMethod.GetName(), "DRAGDROP_BAD_0123456789abcdef0123456789abcdef");
    EXPECT_EQ(rule.cancelMethod.GetName(), "DRAGCANCEL_0123456789abcdef0123456789abcdef");
    EXPECT_FALSE(rule.dragMethod.Exists());  // an empty text makes none
    EXPECT_TRUE(rule.dropMethod.CallBool(scriptObject));
    EXPECT_FALSE(rule.dropHook);
}

TEST_F(DragDropInfoTest, ItemRuleMethodsAreNamedAfterTheItem) {
    CDragDropInventoryInfo rule;
    rule.draguid = StringToGuid<GUID_INVENTORY_ITEM>("00000001-0000-0000-0000-000000000002");
    rule.s_cancel = "pass";
    // Only the cancel text is set, so the other two methods must not exist.
    rule.GenerateMethods(scriptClass);
    EXPECT_FALSE(rule.dropMethod.Exists());
    EXPECT_FALSE(rule.badDropMethod.Exists());
    EXPECT_EQ(rule.cancelMethod.GetName(), "ITEMDROP_CANCEL_00000001000000000000000000000002");
}

}  // namespace
