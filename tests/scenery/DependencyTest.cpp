/*
 * Checks rules that join a Python condition to an action text. Evaluate stores the scene, turns
 * the text into a method on the scene's script class the first time, and answers whether the
 * condition holds; DoAction later calls that method on the stored scene. The methods append to a
 * "calls" list in the script object, which Calls reads back, so each test sees what ran and on
 * which scene. Script errors are followed through the log, from a mark set at the end of SetUp.
 */
#include "SceneDoubles.h"
#include "interfaces/SceneLayer.h"
#include "platform/Clock.h"
#include "scenery/Dependency.h"
#include "script/ScriptError.h"
#include "script/ScriptTestSupport.h"
#include "support/RowName.h"

#include <gmock/gmock.h>

using namespace VE;
using namespace VE::Test;
namespace bp = boost::python;
using Generated::Action;
using Generated::Override;
using Generated::Repetition;
using ::testing::IsEmpty;

namespace {

const char* const kAppendAction = "self.calls.append('action')";

class DependencyTest : public ScriptEngineTest {
protected:
    void SetUp() override {
        ScriptEngineTest::SetUp();
        Start();
        module = CScriptEngine::ImportModule("SCENE_A");
        // Both scenes share one script class but have separate objects, so a method added to the
        // class can be called on either, while the recorded calls stay apart.
        for (TreelessScene* scene : {&scene, &otherScene}) {
            scene->scriptClass = module.attr("SCENE_A");
            scene->scriptObject = scene->scriptClass(scene->GetLayer());
        }
        // Set last, so that log checks see nothing from starting the engine or importing the
        // module.
        Mark("-- mark");
    }
    void TearDown() override {
        // The fixture's members are destroyed only after TearDown, so the Python references are
        // let go here, before the base class shuts down its part.
        module = bp::object();
        for (TreelessScene* scene : {&scene, &otherScene}) scene->scriptClass = scene->scriptObject = bp::object();
        ScriptEngineTest::TearDown();
    }

    // The action kind is left at its default, which the tests below rely on being Run.
    static CDependency RunRule(const std::string& condition, const std::string& text) {
        CDependency rule;
        rule.expr = condition;
        rule.p1 = text;
        return rule;
    }
    // What the action methods recorded in the scene's script object.
    static std::vector<std::string> Calls(const TreelessScene& target) {
        std::vector<std::string> calls;
        const bp::object list = target.scriptObject.attr("calls");
        for (long i = 0; i < bp::len(list); ++i) calls.push_back(bp::extract<std::string>(list[i]));
        return calls;
    }

    bp::object module;
    TreelessScene scene{int32_t(EApplicationSceneLayer::SCENE)};
    TreelessScene otherScene{int32_t(EApplicationSceneLayer::DIALOG)};
};

struct TruthRow {
    const char* name;
    const char* expr;
    bool truth;
};

class DependencyTruthTest : public DependencyTest, public ::testing::WithParamInterface<TruthRow> {};

TEST_P(DependencyTruthTest, EvaluateAnswersTheTruthOfTheCondition) {
    CDependency rule = RunRule(GetParam().expr, "");
    EXPECT_EQ(rule.Evaluate(scene), GetParam().truth);
}

// The condition's result is judged by Python truth, so 0, an empty list and None are false and a
// non-empty string is true. An empty condition is false as well.
INSTANTIATE_TEST_SUITE_P(Rows, DependencyTruthTest,
                         ::testing::Values(TruthRow{"Comparison", "1 + 1 == 2", true},
                                           TruthRow{"FalseComparison", "1 + 1 == 3", false},
                                           TruthRow{"Zero", "0", false}, TruthRow{"EmptyList", "[]", false},
                                           TruthRow{"Text", "'x'", true}, TruthRow{"None", "None", false},
                                           TruthRow{"Empty", "", false}),
                         VE::Test::RowName());

TEST_F(DependencyTest, ActionMethodIsNamedAfterTheUid) {
    // The action asks Python for the name of the function it runs in, which shows the generated
    // name from the inside.
    CDependency rule = RunRule("True", "import sys\nself.calls.append(sys._getframe().f_code.co_name)");
    rule.uid.w0 = 1;
    rule.uid.w1 = 2;
    rule.uid.w2 = 3;
    rule.uid.w3 = 4;
    EXPECT_TRUE(rule.Evaluate(scene));
    // False doesn't mean that nothing ran: the next line finds the recorded call.
    EXPECT_FALSE(rule.DoAction());
    // Each of the four uid words becomes eight hex digits, so 1, 2, 3, 4 give 00000001 00000002
    // 00000003 00000004 without gaps.
    EXPECT_EQ(Calls(scene), std::vector<std::string>{"DEPEND_ACTION_00000001000000020000000300000004"});
}

TEST_F(DependencyTest, EmptyConditionStoresAndPreparesNothing) {
    CDependency rule = RunRule("", kAppendAction);
    EXPECT_FALSE(rule.Evaluate(scene));
    EXPECT_FALSE(rule.DoAction());  // no scene stored
    EXPECT_THAT(Calls(scene), IsEmpty());

    // A condition that is false still stores the scene and prepares the method, unlike an empty
    // one. DoAction doesn't look at the outcome, so the action runs although Evaluate answered
    // false.
    rule.expr = "False";
    EXPECT_FALSE(rule.Evaluate(scene));
    rule.DoAction();
    EXPECT_EQ(Calls(scene), std::vector<std::string>{"action"});
}

TEST_F(DependencyTest, PreparesOnceAndFollowsTheLatestScene) {
    CDependency rule = RunRule("True", kAppendAction);
    rule.Evaluate(scene);
    // Too late to matter: the method was made from the old text at the first Evaluate. The scene,
    // in contrast, is replaced by each call, so the old action runs on otherScene.
    rule.p1 = "self.calls.append('changed')";
    rule.Evaluate(otherScene);
    EXPECT_FALSE(rule.DoAction());
    EXPECT_THAT(Calls(scene), IsEmpty());
    EXPECT_EQ(Calls(otherScene), std::vector<std::string>{"action"});
}

struct UnpreparedRow {
    const char* name;
    Action action;
    const char* p1;
};

class DependencyNoMethodTest : public DependencyTest, public ::testing::WithParamInterface<UnpreparedRow> {};

// Each row makes the first Evaluate find nothing to prepare, through the wrong action kind or an
// empty text. That attempt still counts, so giving the rule a proper action afterwards creates no
// method, and DoAction passes over it without logging an error.
TEST_P(DependencyNoMethodTest, FirstEvaluateStillMarksThePreparationDone) {
    CDependency rule = RunRule("True", GetParam().p1);
    rule.action = GetParam().action;
    EXPECT_TRUE(rule.Evaluate(scene));
    rule.action = Action::Run;
    rule.p1 = kAppendAction;
    EXPECT_TRUE(rule.Evaluate(scene));
    EXPECT_FALSE(rule.DoAction());
    EXPECT_THAT(Calls(scene), IsEmpty());
    EXPECT_THAT(LogAfter("-- mark"), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, DependencyNoMethodTest,
                         ::testing::Values(UnpreparedRow{"WidgetAction", Action::Widget, kAppendAction},
                                           UnpreparedRow{"NullAction", Action::Null, kAppendAction},
                                           UnpreparedRow{"RunWithoutText", Action::Run, ""}),
                         VE::Test::RowName());

TEST_F(DependencyTest, DoActionRunsOnlyForRunRules) {
    CDependency rule = RunRule("True", kAppendAction);
    rule.Evaluate(scene);
    // The kind is checked at each DoAction, not just at preparation. The method survives the
    // change, so switching back to Run makes it work again without another Evaluate.
    rule.action = Action::Widget;
    EXPECT_FALSE(rule.DoAction());
    EXPECT_THAT(Calls(scene), IsEmpty());
    rule.action = Action::Run;
    EXPECT_FALSE(rule.DoAction());
    EXPECT_FALSE(rule.DoAction());
    EXPECT_EQ(Calls(scene), (std::vector<std::string>{"action", "action"}));
}

TEST_F(DependencyTest, DoActionBeforeAnyEvaluateDoesNothing) {
    CDependency rule = RunRule("True", kAppendAction);
    // Neither a scene nor a method exists yet, and the call has to cope with both being absent.
    EXPECT_FALSE(rule.DoAction());
    EXPECT_THAT(Calls(scene), IsEmpty());
}

TEST_F(DependencyTest, CopySharesSceneMethodAndPreparation) {
    CDependency rule = RunRule("True", kAppendAction);
    rule.uid.w0 = 5;
    rule._tags = {"a", "b"};
    rule.Evaluate(scene);
    CDependency copy = rule;
    EXPECT_EQ(copy.uid, rule.uid);
    EXPECT_EQ(copy._tags, rule._tags);
    copy.DoAction();  // the scene came with the copy
    copy.p1 = "self.calls.append('changed')";
    copy.Evaluate(otherScene);  // prepared already: the shared method stays
    copy.DoAction();
    // The original still points at the first scene: the copy's Evaluate changed only the copy's
    // own scene. That makes two calls on scene, one from each rule, and one on otherScene.
    rule.DoAction();
    EXPECT_EQ(Calls(scene), (std::vector<std::string>{"action", "action"}));
    EXPECT_EQ(Calls(otherScene), std::vector<std::string>{"action"});
}

TEST_F(DependencyTest, ScriptErrorInTheActionIsLoggedAndAnswersFalse) {
    // The append stands before the raise, so the recorded call shows that the method ran up to the
    // error and that its earlier effects stay.
    CDependency rule = RunRule("True", "self.calls.append('action')\nraise LookupError('gone')");
    rule.Evaluate(scene);
    EXPECT_FALSE(rule.DoAction());
    // DoAction must leave no pending Python error behind, or a later, unrelated Python call could
    // appear to fail.
    EXPECT_EQ(PyErr_Occurred(), nullptr);
    EXPECT_EQ(Calls(scene), std::vector<std::string>{"action"});
    ExpectScriptErrorAfter("-- mark", "Dependency.DoAction", "LookupError: gone");

    // The game goes on: the rule still evaluates and acts.
    EXPECT_TRUE(rule.Evaluate(scene));
    EXPECT_FALSE(rule.DoAction());
    EXPECT_EQ(Calls(scene).size(), 2u);
}

TEST_F(DependencyTest, ScriptErrorInTheConditionReachesTheCaller) {
    CDependency rule = RunRule("no_such_name", kAppendAction);
    // Evaluate lets the error out, so its caller needs a guard such as this one, which logs under
    // the given name and answers false. DoAction, by contrast, handles its own errors.
    EXPECT_FALSE(GuardScriptCall("Test.Evaluate", [&] { rule.Evaluate(scene); }));
    EXPECT_EQ(PyErr_Occurred(), nullptr);
    ExpectScriptErrorAfter("-- mark", "Test.Evaluate", "NameError: name 'no_such_name' is not defined");

    // The method was prepared before the condition failed, and the rule still acts.
    EXPECT_FALSE(rule.DoAction());
    EXPECT_EQ(Calls(scene), std::vector<std::string>{"action"});
}

TEST_F(DependencyTest, ActionTextThatDoesNotCompileIsLoggedAndTheRuleEvaluates) {
    CDependency rule = RunRule("True", "self.calls.append(");
    rule.uid.w3 = 1;
    // The broken action text doesn't spoil the condition: the compile error is logged under the
    // generated method's name, and the answer is still true.
    EXPECT_TRUE(rule.Evaluate(scene));
    EXPECT_EQ(PyErr_Occurred(), nullptr);
    ExpectScriptErrorAfter("-- mark",
                           "ScriptEngine.GenerateClassMember:DEPEND_ACTION_00000000000000000000000000000001",
                           "SyntaxError: ");
    // No method came out of the failed compile, so there is nothing to call.
    EXPECT_FALSE(rule.DoAction());
    EXPECT_THAT(Calls(scene), IsEmpty());
}

}  // namespace
