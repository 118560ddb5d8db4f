// The script animator on a widget: it keeps no target and ends at its first update.

#include "scenery/WidgetTestSupport.h"
#include "scenery/animator/ScriptAnimator.h"

using namespace VE;
using namespace VE::Test;

namespace {

using ScriptAnimatorTest = WidgetTest;

TEST_F(ScriptAnimatorTest, IsGoneAfterTheWidgetsNextUpdate) {
    auto widget = Root(1);
    auto script = std::make_shared<CScriptAnimator>();
    script->start = 10;
    widget->AddAnimator(script);
    EXPECT_EQ(script->GetStart(), 10u);  // attaching moves no start
    EXPECT_EQ(script->GetTarget(), nullptr);
    EXPECT_EQ(widget->GetAnimatorCount(), 1u);
    widget->UpdateAnimators(1);
    EXPECT_EQ(widget->GetAnimatorCount(), 0u);
}

}  // namespace
