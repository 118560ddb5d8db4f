// The page's reference reaches the script function OS_OpenUrlFromFile as a value, whatever
// characters the guide file gives it.

#include "GuideSceneSupport.h"
#include "core/LogWriter.h"
#include "support/ScriptInterpreter.h"

#include <boost/python.hpp>

using namespace VE;
using namespace VE::Test;
namespace bp = boost::python;

namespace {

class GuideReferenceTest : public GuideSceneTest {
protected:
    void SetUp() override {
        GuideSceneTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CScriptInterpreter::Attach();
        // The function records what it is given in place of opening anything.
        bp::exec("import ve\ncalls = []\nve.OS_OpenUrlFromFile = calls.append\n", Main(), Main());
    }
    void TearDown() override {
        GetStrategyGuide().ClearChapters();
        CScriptInterpreter::Detach();
        GuideSceneTest::TearDown();
    }
    static bp::object Main() { return bp::import("__main__").attr("__dict__"); }
    std::vector<std::string> Calls() {
        std::vector<std::string> calls;
        bp::list list = bp::extract<bp::list>(Main()["calls"]);
        for (bp::ssize_t i = 0; i < bp::len(list); ++i) calls.push_back(bp::extract<std::string>(list[i]));
        return calls;
    }
    stratguide::CStrategyGuide& GetStrategyGuide() { return stratguide::GetStrategyGuide(); }
};

TEST_F(GuideReferenceTest, QuotesAndBackslashesStayPartOfTheName) {
    const std::string reference = "links/a\"); import os; os.system(\"touch owned\") #\\";
    LoadGuide("<chapter id=\"toc\"><page><ref src=\"links/a&quot;); import os; os.system(&quot;touch owned&quot;) #\\\"/>"
              "</page></chapter><chapter id=\"c1\"><page/></chapter>");
    Draw();
    IWidget* widget = Named("reference");
    ASSERT_TRUE(widget->GetVisible());
    GetAppLog() << "clicked";  // the test's base folder has no start-up module: errors before this are expected
    EXPECT_FALSE(widget->OnClick());
    EXPECT_EQ(Calls(), std::vector<std::string>{reference});
    const std::string log = fixture.log.Text();
    EXPECT_EQ(log.find("Script error in", log.find("clicked")), std::string::npos) << log;

    guide->ShowChapter(1);  // a page without reference hides it and its click opens nothing
    Draw();
    EXPECT_FALSE(widget->GetVisible());
    widget->OnClick();
    EXPECT_EQ(Calls().size(), 1u);
}

}  // namespace
