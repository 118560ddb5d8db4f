/*
 * Checks how Python source text becomes a function that behaves like a method of a scene class,
 * and how C++ calls it. The first tests compare the source built from parameters and body; the
 * later ones compile such source against a class of the imported module and call it with a scene
 * instance as self. Errors take two ways: a failure while generating is logged at once and leaves
 * the method absent, whereas a failure during a call goes on to the caller, where GuardScriptCall
 * reports it.
 */
#include "ScriptTestSupport.h"
#include "script/ScriptError.h"
#include "script/ScriptMethod.h"
#include "support/RowName.h"

#include <gmock/gmock.h>

using namespace VE;
using namespace VE::Test;
namespace bp = boost::python;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

struct SourceRow {
    const char* name;
    const char* params;
    const char* body;
    const char* source;
};

class ClassMemberSourceTest : public ::testing::TestWithParam<SourceRow> {};

TEST_P(ClassMemberSourceTest, FollowsTheLayout) {
    const SourceRow& row = GetParam();
    EXPECT_EQ(MakeClassMemberSource("F", row.params, row.body), row.source);
}

// The body is split at line feeds, and every piece gets four spaces in front and a line feed
// behind. A trailing line feed therefore yields one more line holding just the indent, and "a =
// 1\r" keeps its carriage return. An empty body becomes pass, since Python rejects a def without a
// statement. Parameters follow self after a comma, which is left out when there are none.
INSTANTIATE_TEST_SUITE_P(
    Rows, ClassMemberSourceTest,
    ::testing::Values(
        SourceRow{"EmptyBodyPasses", "", "", "def F(self):\n    pass\n"},
        SourceRow{"TwoLines", "", "a = 1\nreturn a", "def F(self):\n    a = 1\n    return a\n"},
        SourceRow{"DoubleLineFeedGivesBlankLine", "", "a = 1\n\nreturn a",
                  "def F(self):\n    a = 1\n    \n    return a\n"},
        SourceRow{"TrailingLineFeed", "", "a = 1\n", "def F(self):\n    a = 1\n    \n"},
        SourceRow{"CarriageReturnsStay", "", "a = 1\r\nreturn a", "def F(self):\n    a = 1\r\n    return a\n"},
        SourceRow{"KeywordArguments", "**kwargs", "return kwargs", "def F(self, **kwargs):\n    return kwargs\n"}),
    VE::Test::RowName());

namespace {

// Becomes the name after def, so it has to be a valid Python identifier.
const char* const kHandlerName = "WIDGETCLICK_0123456789abcdef0123456789abcdef";

class GeneratedFunctionTest : public ScriptEngineTest {
protected:
    void SetUp() override {
        ScriptEngineTest::SetUp();
        Start();
        module = CScriptEngine::ImportModule("SCENE_A");
        sceneClass = module.attr("SCENE_A");
        // An instance of its own for each test, so the list calls starts afresh and can be
        // counted.
        scene = sceneClass(0);
        Mark("-- mark");
    }
    void TearDown() override {
        // These objects are let go before the base class tears down; as members they would
        // otherwise keep their Python references beyond it.
        module = scene = sceneClass = bp::object();
        ScriptEngineTest::TearDown();
    }
    int Calls() const { return int(bp::len(scene.attr("calls"))); }

    bp::object module, sceneClass, scene;
};

}  // namespace

TEST_F(GeneratedFunctionTest, BodySeesTheClassAttributesAndTheClassStaysUnchanged) {
    const bp::object function =
        GenerateClassMember(sceneClass, kHandlerName, "", "self.calls.append(LABEL)\n\nreturn len(self.calls)");
    ASSERT_FALSE(function.is_none());
    // The generated function is not bound to an instance, so the scene is passed explicitly as
    // self. The append runs before the return, hence 1.
    EXPECT_EQ(bp::extract<int>(function(scene))(), 1);
    EXPECT_EQ(bp::extract<std::string>(scene.attr("calls")[0])(), "scene-a");
    // The function is handed back without being stored on the class or the instance, so generating
    // cannot replace a member of the same name.
    EXPECT_FALSE(PyObject_HasAttrString(sceneClass.ptr(), kHandlerName));
    EXPECT_FALSE(PyObject_HasAttrString(scene.ptr(), kHandlerName));
    EXPECT_THAT(LogAfter("-- mark"), IsEmpty());
}

TEST_F(GeneratedFunctionTest, EmptyBodyDoesNothing) {
    const bp::object function = GenerateClassMember(sceneClass, kHandlerName, "", "");
    ASSERT_FALSE(function.is_none());
    EXPECT_TRUE(function(scene).is_none());
    EXPECT_EQ(Calls(), 0);
}

TEST_F(GeneratedFunctionTest, KeywordParameterListTakesAnyKeywords) {
    const bp::object function = GenerateClassMember(sceneClass, "HO_DROP_x", "**kwargs", "return kwargs['slot']");
    bp::dict keywords;
    keywords["slot"] = 3;
    keywords["other"] = "ignored";
    // Boost.Python overloads the stars to copy Python's call syntax: the tuple supplies the
    // positional arguments, here self, and the dict supplies the keywords. The unused key other
    // must not cause an error.
    EXPECT_EQ(bp::extract<int>(function(*bp::make_tuple(scene), **keywords))(), 3);
}

struct BadClassRow {
    const char* name;
    // When set, None is passed in place of the class.
    bool noClass;
    const char* body;
    // The start of the report's last line; for syntax errors it is just the exception type, as the
    // wording after it differs between Python versions.
    const char* lastLine;
};

class BadGeneratedFunctionTest : public GeneratedFunctionTest, public ::testing::WithParamInterface<BadClassRow> {};

TEST_P(BadGeneratedFunctionTest, IsLoggedAndLeavesTheMethodAbsent) {
    const BadClassRow& row = GetParam();
    CScriptMethod method;
    // A default bp::object is Python's None.
    method.Generate(row.noClass ? bp::object() : sceneClass, kHandlerName, row.body);
    EXPECT_FALSE(method.Exists());
    // The name is kept although nothing was generated.
    EXPECT_EQ(method.GetName(), kHandlerName);
    // A Python error left pending here would surface in some later, unrelated call.
    EXPECT_EQ(PyErr_Occurred(), nullptr);
    // 3.11 may add a suggestion after the message.
    ExpectScriptErrorAfter("-- mark", std::string("ScriptEngine.GenerateClassMember:") + kHandlerName, row.lastLine);

    Mark("-- calls");
    // Calling an absent method is a quiet no-op and its answer is false, so callers need not ask
    // Exists first.
    method.Call(scene);
    EXPECT_FALSE(method.CallBool(scene));
    EXPECT_EQ(Calls(), 0);
    EXPECT_THAT(LogAfter("-- calls"), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadGeneratedFunctionTest,
    ::testing::Values(BadClassRow{"SyntaxError", false, "self.calls.append(\nreturn", "SyntaxError: "},
                      BadClassRow{"BadIndentation", false, "if True:\nreturn 1", "IndentationError: "},
                      // The scene's module failed to import: the class is None.
                      BadClassRow{"NoClass", true, "return 1",
                                  "AttributeError: 'NoneType' object has no attribute '__dict__'"}),
    VE::Test::RowName());

TEST_F(GeneratedFunctionTest, ScriptMethodCallsWithTheSceneAsSelfAndCopiesShareIt) {
    CScriptMethod method;
    method.Generate(sceneClass, kHandlerName, "self.calls.append(len(self.calls))");
    ASSERT_TRUE(method.Exists());
    method.Call(scene);
    // The first call appends 0 and the copy appends 1, as both work on the same scene. The source
    // is not compiled again for a copy.
    const CScriptMethod copy = method;
    copy.Call(scene);
    EXPECT_EQ(Calls(), 2);
    EXPECT_EQ(bp::extract<int>(scene.attr("calls")[1])(), 1);
}

struct BoolRow {
    const char* name;
    const char* body;
    bool expected;
};

class ScriptMethodBoolTest : public GeneratedFunctionTest, public ::testing::WithParamInterface<BoolRow> {};

TEST_P(ScriptMethodBoolTest, ConvertsTheAnswer) {
    CScriptMethod method;
    method.Generate(sceneClass, kHandlerName, GetParam().body);
    EXPECT_EQ(method.CallBool(scene), GetParam().expected);
}

// The answer follows Boost.Python's conversion to bool, which takes None and integers as well:
// None is false and any number but 0 is true. A body without a return answers None.
INSTANTIATE_TEST_SUITE_P(Rows, ScriptMethodBoolTest,
                         ::testing::Values(BoolRow{"True", "return True", true},
                                           BoolRow{"False", "return False", false},
                                           BoolRow{"None", "return None", false}, BoolRow{"NoReturn", "", false},
                                           BoolRow{"NonZeroInteger", "return 5", true},
                                           BoolRow{"Zero", "return 0", false}),
                         VE::Test::RowName());

TEST_F(GeneratedFunctionTest, WrongAnswerTypeReachesTheCallersGuard) {
    CScriptMethod method;
    method.Generate(sceneClass, kHandlerName, "return 'yes'");
    // Starts as true, so an assignment of false by a failed call would be noticed.
    bool answer = true;
    // The string is not converted by its truth value; the conversion raises, and the guard reports
    // that under its own label and clears the Python error.
    EXPECT_FALSE(GuardScriptCall("Widget.Click", [&] { answer = method.CallBool(scene); }));
    EXPECT_TRUE(answer);  // untouched: the call raised
    EXPECT_EQ(PyErr_Occurred(), nullptr);
    ExpectScriptErrorAfter("-- mark", "Widget.Click",
                           "TypeError: No registered converter was able to produce a C++ rvalue of type bool "
                           "from this Python object of type str");
}

TEST_F(GeneratedFunctionTest, RaisingMethodReachesTheCallersGuardAndTheGameGoesOn) {
    CScriptMethod method;
    // The append before the raise shows that the body really ran, and that what it did before
    // failing is not undone.
    method.Generate(sceneClass, "DEPEND_ACTION_00000001000000020000000300000004",
                    "self.calls.append(1)\nraise LookupError('gone')");
    EXPECT_FALSE(GuardScriptCall("Dependency.DoAction", [&] { method.Call(scene); }));
    EXPECT_EQ(Calls(), 1);
    EXPECT_EQ(PyErr_Occurred(), nullptr);
    ExpectScriptErrorAfter("-- mark", "Dependency.DoAction", "LookupError: gone");
}
