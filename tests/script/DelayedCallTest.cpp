/*
 * Checks script functions that are called later by a scheduler: when they run, which arguments
 * they get, and what happens when they fail. The fixture defines small Python functions in the
 * startup module, wraps them as delayed calls and moves its own scheduler forward by hand. The
 * Python list calls records the arguments of what ran, and the log after a mark shows what was
 * reported.
 */
#include "ScriptTestSupport.h"
#include "script/ScriptDelayedCall.h"

#include <gmock/gmock.h>

using namespace VE;
using namespace VE::Test;
namespace bp = boost::python;

namespace {

class DelayedCallTest : public ScriptEngineTest {
protected:
    void SetUp() override {
        ScriptEngineTest::SetUp();
        Start();
        ExecScript(CScriptEngine::GetStartupModule(),
                   "calls = []\n"
                   "def record(*args):\n"
                   "    calls.append(args)\n"
                   "def broken():\n"
                   "    raise ValueError('late')\n"
                   "def say():\n"
                   "    print('said late')\n");
        record = Startup().attr("record");
        // The mark comes last, so log lines from the engine's start and the script above are not
        // counted against a test.
        Mark("-- mark");
    }
    void TearDown() override {
        // Pending calls and record hold references to Python objects. They are dropped before the
        // base class tears down, since the members themselves are destroyed only after that.
        scheduler.Clear();
        record = bp::object();
        ScriptEngineTest::TearDown();
    }
    static bp::object Startup() { return CScriptEngine::GetStartupModule(); }
    // Gives the list as Python prints it, so "[()]" stands for one call without arguments and "[]"
    // for none.
    static std::string Calls() { return bp::extract<std::string>(bp::str(Startup().attr("calls")))(); }

    CScheduler scheduler;
    bp::object record;
};

bp::list Numbers(int count) {
    // The numbers start at 1; a count of 0 gives an empty list, which makes a call without
    // arguments.
    bp::list list;
    for (int i = 1; i <= count; ++i) list.append(i);
    return list;
}

}  // namespace

TEST_F(DelayedCallTest, CallLaterCallsWithoutArgumentsWhenDue) {
    scheduler.Schedule(30, MakeScriptCallLater(record));
    // Advances add up: after 29 of 30 the call is still waiting, and one more makes it due.
    scheduler.Advance(29);
    EXPECT_EQ(Calls(), "[]");
    scheduler.Advance(1);
    EXPECT_EQ(Calls(), "[()]");
}

TEST_F(DelayedCallTest, CallLaterParamPassesUpToFiveItemsAndIgnoresLongerLists) {
    // Seven calls are scheduled for the same moment and run in the order of scheduling. The one
    // with six items is dropped without a log line, so six entries remain.
    for (int count = 0; count <= 6; ++count) scheduler.Schedule(0, MakeScriptCallLaterParam(record, Numbers(count)));
    scheduler.Advance(0);
    EXPECT_EQ(Calls(), "[(), (1,), (1, 2), (1, 2, 3), (1, 2, 3, 4), (1, 2, 3, 4, 5)]");
    EXPECT_THAT(LogAfter("-- mark"), ::testing::IsEmpty());
}

TEST_F(DelayedCallTest, CallLaterParamReadsTheListWhenItRuns) {
    bp::list list = Numbers(1);
    scheduler.Schedule(10, MakeScriptCallLaterParam(record, list));
    // The delayed call shares the list instead of copying it, so an item appended before the call
    // is due is passed too.
    list.append("later");
    scheduler.Advance(10);
    EXPECT_EQ(Calls(), "[(1, 'later')]");
}

TEST_F(DelayedCallTest, ScriptErrorsAreReportedAndLaterCallsStillRun) {
    scheduler.Schedule(1, MakeScriptCallLater(Startup().attr("broken")));
    // Both calls are due in the same Advance, so an exception that escaped from the first would
    // keep this one from running.
    scheduler.Schedule(1, MakeScriptCallLater(record));
    scheduler.Advance(1);
    EXPECT_EQ(Calls(), "[()]");
    ExpectScriptErrorAfter("-- mark", "Scene.PyCallLater", "ValueError: late");

    Mark("-- not a list");
    // A number is accepted when scheduling; the TypeError is reported when the call runs and reads
    // its arguments.
    scheduler.Schedule(1, MakeScriptCallLaterParam(record, bp::object(5)));
    scheduler.Advance(1);
    ExpectScriptErrorAfter("-- not a list", "Scene.PyCallLaterParam", "TypeError");
}

// What a delayed call prints is a whole line on the console and in the log as soon as it is
// printed, not only when the next log line comes.
TEST_F(DelayedCallTest, APrintedLineIsWholeAtOnce) {
    scheduler.Schedule(5, MakeScriptCallLater(Startup().attr("say")));
    Platform::SetConsoleEnabled(true, false);
    ::testing::internal::CaptureStdout();
    scheduler.Advance(5);
    const std::string console = ::testing::internal::GetCapturedStdout();
    Platform::SetConsoleEnabled(false);
    EXPECT_THAT(console, ::testing::EndsWith("said late\n"));
    // The log is read from disk while it is still in use, so the line and its line feed must
    // already have been written out.
    EXPECT_THAT(ReadFileBytes(log.Folder().File("AppLog.html")), ::testing::EndsWith("said late\n"));
}
