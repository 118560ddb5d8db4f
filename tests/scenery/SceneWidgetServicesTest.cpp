// The scene's script services over its widgets: texture sequences from keywords, clearing
// the animators of the scene, and the list of widget ids.

#include "SceneTestSupport.h"

#include "interfaces/SceneLayer.h"
#include "scenery/WidgetKinds.h"
#include "scenery/animator/EnvelopeAnimator.h"
#include "scenery/animator/TextureSequencer.h"
#include "support/KindTablesGuard.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace VE;
using namespace VE::Test;
namespace bp = boost::python;

namespace {

constexpr int32_t kLayer = int32_t(EApplicationSceneLayer::SCENE);

// Keeps every render animator it is given, so that a test can read what a script built.
class RecordingWidget : public CWidget {
public:
    using CWidget::CWidget;
    void AddRenderAnimator(const std::shared_ptr<IWidgetAnimator>& animator) override {
        added.push_back(animator);
        CWidget::AddRenderAnimator(animator);
    }
    std::vector<std::shared_ptr<IWidgetAnimator>> added;
};

// The keywords of a sequence in a script dictionary; the test removes or replaces some. No
// picture has the name: ping-pong keeps such a sequence playing until its end time.
constexpr const char* kKeywords =
    "{'path': 'tex\\\\fire##', 'delays': 200, 'loop': False, 'forward': True, 'pingpong': True, 'start': 0, "
    "'smooth': False, 'smooth_part': 0.5, 'leave_last': False, 'starttime': 500, 'duration': 0, 'widget': 'lamp'}";

class SceneWidgetServices : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The file's widgets name no subclass.
        WidgetKinds().Set("", MakeWidget<RecordingWidget>);
        WriteSceneInfo("castle/hall", kSceneUid);
        // File order lamp (with its flame), door; uid order door, flame, lamp.
        WriteSceneFile("castle/hall", "widgets.xml",
                       "<Scene><Widget uid=\"00000000-0000-0000-0000-000000000003\" id=\"lamp\">"
                       "<Widget uid=\"00000000-0000-0000-0000-000000000002\" id=\"flame\"/></Widget>"
                       "<Widget uid=\"00000000-0000-0000-0000-000000000001\" id=\"door\"/></Scene>");
        WriteModule("CASTLE_HALL", "class CASTLE_HALL:\n    def __init__(self, layer):\n        pass\n");
        Start();
        scene = &MakeScene("castle/hall", kLayer);
        app.scenes[size_t(kLayer)] = scene;
        scene->OnSceneLoad();
    }
    // Runs the statements with "scene" bound to the scene's script face; answers str() of
    // "result" (the name of the error the statements raised, when they did).
    std::string Run(const std::string& statements) {
        bp::dict names;
        const std::string text = "import ve\nscene = ve.GetScene(" + std::to_string(kLayer) + ")\nresult = None\ntry:\n" +
                                 Indent(statements) + "except Exception as error:\n    result = type(error).__name__\n";
        bp::exec(text.c_str(), names, names);
        return bp::extract<std::string>(bp::str(names["result"]))();
    }
    RecordingWidget& Widget(const std::string& id) { return *static_cast<RecordingWidget*>(scene->FindWidgetByName(id)); }

    CBaseScene* scene = nullptr;

private:
    static std::string Indent(const std::string& statements) {
        std::string indented = "    ";
        for (char c : statements) indented += c == '\n' ? std::string("\n    ") : std::string(1, c);
        return indented + "\n";
    }

    const CKindTablesGuard m_kinds;  // the test's widget class in the plain widget's place
};

}  // namespace

TEST_F(SceneWidgetServices, AddAnimationBuildsTheSequenceOnTheNamedWidget) {
    scene->Update(250);
    ASSERT_EQ(Run(std::string("scene.AddAnimation(") + kKeywords + ")"), "None");
    RecordingWidget& lamp = Widget("lamp");
    ASSERT_EQ(lamp.added.size(), 1u);
    auto sequence = std::dynamic_pointer_cast<CTextureSequencer>(lamp.added.front());
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(sequence->GetStart(), 750u);         // 500 ms after the call in scene time
    EXPECT_EQ(sequence->GetFrameTime(), 66u);      // no "framerate": 15 frames per second
    EXPECT_EQ(sequence->GetFrameDelay(0), 200u);   // "delays": frame 0's own
    EXPECT_TRUE(sequence->Update(750 + 999));      // "duration" 0 lasts 1000 ms
    EXPECT_FALSE(sequence->Update(750 + 1000));

    ASSERT_EQ(Run(std::string("d = ") + kKeywords + "\nd['framerate'] = 20.0\nscene.AddAnimation(d)"), "None");
    ASSERT_EQ(lamp.added.size(), 2u);
    EXPECT_EQ(std::static_pointer_cast<CTextureSequencer>(lamp.added.back())->GetFrameTime(), 50u);
}

// A missing keyword, a value of the wrong type, a negative integer or an id no widget has
// raises in the calling script, and nothing is added.
TEST_F(SceneWidgetServices, AddAnimationWithABadKeywordRaisesAndAddsNothing) {
    const struct {
        const char* change;
        const char* raised;
    } cases[] = {
        {"del d['loop']", "KeyError"},         {"del d['widget']", "KeyError"},
        {"d['delays'] = 'slow'", "TypeError"}, {"d['duration'] = -1", "OverflowError"},
        {"d['widget'] = 'window'", "KeyError"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(Run(std::string("d = ") + kKeywords + "\n" + row.change + "\nscene.AddAnimation(d)"), row.raised)
            << row.change;
    }
    for (const char* id : {"lamp", "flame", "door"}) EXPECT_EQ(Widget(id).GetRenderAnimatorCount(), 0u) << id;
}

TEST_F(SceneWidgetServices, ClearingTheScenesAnimatorsReachesTheRootsOrEveryWidget) {
    for (const char* id : {"lamp", "flame", "door"}) {
        Widget(id).AddAnimator(std::make_shared<CEnvelopeAnimator>());
        Widget(id).AddRenderAnimator(std::make_shared<CEnvelopeAnimator>());
    }
    ASSERT_EQ(Run("scene.ClearAnimatorsScene()"), "None");
    EXPECT_EQ(Widget("lamp").GetAnimatorCount(), 0u);
    EXPECT_EQ(Widget("door").GetAnimatorCount(), 0u);
    EXPECT_EQ(Widget("flame").GetAnimatorCount(), 1u);  // a child keeps its own
    for (const char* id : {"lamp", "flame", "door"}) EXPECT_EQ(Widget(id).GetRenderAnimatorCount(), 1u) << id;

    ASSERT_EQ(Run("scene.ClearRenderAnimatorsScene()"), "None");
    for (const char* id : {"lamp", "flame", "door"}) EXPECT_EQ(Widget(id).GetRenderAnimatorCount(), 0u) << id;
    EXPECT_EQ(Widget("flame").GetAnimatorCount(), 1u);
}

TEST_F(SceneWidgetServices, ListOfWidgetIdsHoldsEveryWidgetInUidOrder) {
    EXPECT_EQ(Run("result = scene.GetListWidgetId()\nresult.append('mine')"), "['door', 'flame', 'lamp', 'mine']");
    // A new list every time: the script's change above is not in the scene's.
    EXPECT_EQ(Run("result = scene.GetListWidgetId()"), "['door', 'flame', 'lamp']");
}
