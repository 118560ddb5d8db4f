#pragma once
// The test hall of the script-module tests: its lamp widget, and an animator that can be copied
// ("glow", an envelope) beside one that cannot ("run", a script animator).

namespace VE::Test {

constexpr const char* kHallLampWidgets =
    "<Scene><Widget uid=\"0a000000-0000-0000-0000-000000000001\" id=\"lamp\" size=\"40;60\"/>"
    "<Widget uid=\"0a000000-0000-0000-0000-000000000002\" id=\"shade\" xy=\"500;400\" size=\"40;60\"/></Scene>";
constexpr const char* kHallAnimators =
    "<Scene><Animator uid=\"a0000000-0000-0000-0000-000000000001\" _name=\"glow\" animatortype=\"envelope\" "
    "animatorfield=\"alpha\" duration=\"100\"/>"
    "<Animator uid=\"a0000000-0000-0000-0000-000000000002\" _name=\"run\" animatortype=\"script\"/></Scene>";

}  // namespace VE::Test
