/*
 * Runs short Python snippets against the ve module and compares what comes back with expected
 * text. Each snippet executes in a fresh dict and leaves its answer under the name result, which
 * C++ then extracts; the logger test reads the application log instead. Start() has to come before
 * the first snippet of a test, and state that a snippet reads from the application, such as the
 * mouse position, is set before that.
 */
#include "scenery/SceneTestSupport.h"

#include <gmock/gmock.h>

using namespace VE;
using namespace VE::Test;
namespace bp = boost::python;

namespace {

struct ExpressionRow {
    const char* shows;
    const char* expression;
    const char* answer;  // str() of the expression's value
};

class ValueClasses : public SceneTest {
protected:
    // The text is pasted inside str(...), so it must be one expression, not statements; that is
    // why the rows use lambdas. One dict serves as both globals and locals: import binds ve in the
    // locals, while a lambda body looks names up in the globals, so two separate dicts would hide
    // ve from the lambdas. A Python error leaves exec as a C++ exception and ends the test.
    std::string Evaluate(const std::string& expression) {
        bp::dict names;
        bp::exec(("import ve\nresult = str(" + expression + ")").c_str(), names, names);
        return bp::extract<std::string>(names["result"])();
    }
};

}  // namespace

TEST_F(ValueClasses, VectorsColoursAndAnglesAnswerAsTheEngineComputes) {
    app.mousePos = irr::core::vector2df(12.5f, 40.0f);
    Start();
    // Rows for methods that change the vector call them inside a tuple and index past the result
    // to show the vector itself. Clamp(2.5) on (3, 4), whose length is 5, halves both coordinates
    // to 1.5;2. Vectors inside a list or tuple are printed through repr, so those rows check it
    // too. In the rotate row, adding 0.0 turns a rounded -0.0 into 0.0.
    static const ExpressionRow kRows[] = {
        {"repr joins the coordinates", "repr(ve.Vec2f(1.5, 2))", "1.5;2"},
        {"default vector", "ve.Vec2f()", "0;0"},
        {"clamp shortens", "(lambda v: (v.Clamp(2.5), v)[1])(ve.Vec2f(3, 4))", "1.5;2"},
        {"clamp above the length keeps", "(lambda v: (v.Clamp(10), v)[1])(ve.Vec2f(3, 4))", "3;4"},
        {"clamp of zero by -1", "(lambda v: (v.Clamp(-1), v)[1])(ve.Vec2f(0, 0))", "-0;-0"},
        {"equal within the tolerance", "ve.Vec2f(1, 0) == ve.Vec2f(1.0000005, 0)", "True"},
        {"not equal beyond it", "ve.Vec2f(1, 0) != ve.Vec2f(1.001, 0)", "True"},
        {"x decides the order", "(ve.Vec2f(1, 9) < ve.Vec2f(2, 0), ve.Vec2f(3, 0) > ve.Vec2f(2, 9))", "(True, True)"},
        {"y decides equal x", "(ve.Vec2f(1, 1) <= ve.Vec2f(1, 2), ve.Vec2f(1, 2) >= ve.Vec2f(1, 2))", "(True, True)"},
        {"y decides equal x for <= and >= as for < and >",
         "[ve.Vec2f(1, 2) <= ve.Vec2f(1, 1), ve.Vec2f(1, 1) >= ve.Vec2f(1, 2), ve.Vec2f(1, 2) < ve.Vec2f(1, 1), "
         "ve.Vec2f(1, 1) > ve.Vec2f(1, 2), ve.Vec2f(1, 2) >= ve.Vec2f(1, 1), ve.Vec2f(1, 1) <= ve.Vec2f(1.0000005, 2)]",
         "[False, False, False, False, True, True]"},
        {"x decides <= and >= before y", "(ve.Vec2f(1, 9) <= ve.Vec2f(2, 0), ve.Vec2f(2, 0) >= ve.Vec2f(1, 9))",
         "(True, True)"},
        {"arithmetic", "[ve.Vec2f(1, 2) + ve.Vec2f(3, 4), ve.Vec2f(1, 2) - ve.Vec2f(3, 5), -ve.Vec2f(1, 2), "
                       "ve.Vec2f(1, 2) * 3]", "[4;6, -2;-3, -1;-2, 3;6]"},
        {"python 3 division", "(ve.Vec2f(3, 6) / 3, ve.Vec2f(3, 6).__div__(3))", "(1;2, 1;2)"},
        {"in place keeps the object",
         "(lambda v: (lambda w: (w is v, w))((v.__iadd__(ve.Vec2f(1, 1))).__imul__(2)))(ve.Vec2f(1, 2))",
         "(True, 4;6)"},
        {"dot and length", "(ve.Vec2f(1, 2).Dot(ve.Vec2f(3, 4)), ve.Vec2f(3, 4).Length())", "(11.0, 5.0)"},
        {"angle in degrees", "(round(ve.Vec2f(0, 2).Angle().GetDegrees(), 3), ve.Vec2f(-1, 0).GetAngle().GetRadians() > 3.14)",
         "(90.0, True)"},
        {"swap", "(lambda a, b: (a.Swap(b), a, b)[1:])(ve.Vec2f(1, 2), ve.Vec2f(3, 4))", "(3;4, 1;2)"},
        {"perp", "(lambda v: (v.Perp(), v)[1])(ve.Vec2f(1, 2))", "-2;1"},
        {"rotate by the vector's own angle", "(lambda v: (v.Rotate(ve.Vec2f(0, 1).Angle()), round(v.x, 5) + 0.0, round(v.y, 5))[1:])"
                                             "(ve.Vec2f(1, 0))", "(0.0, 1.0)"},
        {"default angle", "ve.Angle().GetRadians()", "0.0"},
        {"integer vector", "(lambda v: (v.x, v.y))(ve.Vec2I32())", "(0, 0)"},
        {"colour channels", "(lambda c: (c.Red, c.Green, c.Blue, c.Alpha))(ve.TColor(1, 2, 3, 255))", "(1, 2, 3, 255)"},
        {"default colour", "(lambda c: (c.Red, c.Alpha))(ve.TColor())", "(0, 0)"},
        {"the mouse is a copy", "(lambda m: (m, (setattr(m, 'x', 0), ve.GetMouse())[1]))(ve.GetMouse())", "(0;40, 12.5;40)"},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the row's label tells which one
    // failed.
    for (const ExpressionRow& row : kRows) EXPECT_EQ(Evaluate(row.expression), row.answer) << row.shows;
}

TEST_F(ValueClasses, WrongArgumentsRaiseTheBindingsArgumentError) {
    Start();
    // The calls fail in different ways: too few arguments, a channel one above 255, and a vector
    // plus a plain number.
    static const char* const kCalls[] = {"ve.Vec2f(1)", "ve.Vec2f(1, 2).Clamp()", "ve.TColor(1, 2, 3, 256)",
                                         "ve.Vec2f(1, 2) + 3"};
    for (const char* call : kCalls) {
        bp::dict names;
        // Boost.Python's ArgumentError derives from TypeError, while a number too large for its
        // C++ type raises OverflowError, so both are caught. Any other exception escapes exec and
        // fails the test.
        const std::string text = "import ve\ntry:\n    " + std::string(call) +
                                 "\n    result = 'no error'\nexcept (TypeError, OverflowError) as e:\n"
                                 "    result = type(e).__name__\n";
        bp::exec(text.c_str(), names, names);
        EXPECT_NE(bp::extract<std::string>(names["result"])(), "no error") << call;
    }
}

TEST_F(ValueClasses, TheLoggerWritesWholeLinesIntoTheApplicationLog) {
    Start();
    Mark("-- writes");
    bp::dict names;
    // The doubled backslash leaves the escape for Python to read; a real newline there would break
    // its string literal. The first write has no line end, so its text waits for the second and
    // both come out as one entry, "ab", without the newline.
    bp::exec("import ve\nlogger = ve.PyAppLogger()\nlogger.write('a')\nlogger.write('b\\n')\nlogger.flush()\n", names,
             names);
    // ElementsAre also demands that nothing else follows the mark, so the flush must not add an
    // empty entry.
    EXPECT_THAT(LogAfter("-- writes"), testing::ElementsAre(LogEntry{false, "ab"}));
}
