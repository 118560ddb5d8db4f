/*
 * Checks which animators of a widget run in a frame, when they leave its lists, and how stored
 * ones come to be added. Most tests give a widget animators built from lambdas, step it with
 * explicit times through UpdateAnimators or RunRenderAnimators, and read counters that the lambdas
 * raise. An update that answers true keeps its animator on the widget, while false ends it. The
 * later tests put animators into the scene's or the database's table first and let the widget
 * fetch them by name or uid. Lambdas hold references to locals of the test, so the animators must
 * not be stepped after those are gone.
 */
#include "WidgetTestSupport.h"
#include "scenery/animator/EnvelopeAnimator.h"
#include "scenery/animator/PathAnimator.h"
#include "scenery/animator/ScriptAnimator.h"

#include <gmock/gmock.h>

#include <functional>

using namespace VE;
using namespace VE::Test;
using ::testing::ElementsAre;

namespace {

// An animator whose update runs the test's function; copies share it.
class ScriptedAnimator : public CAnimatorBase {
public:
    using TStep = std::function<bool(uint64_t)>;
    // The step must hold a callable, since Update invokes it unchecked and an empty std::function
    // throws std::bad_function_call. The field is assigned in the body because it belongs to the
    // base class.
    explicit ScriptedAnimator(TStep step, EAnimatorField field = EAnimatorField::BadValue) : m_step(std::move(step)) {
        animatorfield = field;
    }
    bool Update(uint64_t time) override { return m_step(time); }
    // The copied function keeps the same captured pointers, so a clone raises the counters of its
    // source.
    std::unique_ptr<IWidgetAnimator> Clone() const override { return std::make_unique<ScriptedAnimator>(*this); }
    int32_t GetAnimatedField() const override { return int32_t(animatorfield); }

private:
    TStep m_step;
};

// A widget that counts OnAnimatorsFinished.
class FinishWidget : public CWidget {
public:
    using CWidget::CWidget;
    void OnAnimatorsFinished() override { ++finished; }
    int finished = 0;
};

class WidgetAnimatorsTest : public WidgetTest {
protected:
    // Raises the caller's counter at each update and answers goesOn, so false makes an animator
    // that ends after one update. The counter is held by raw pointer and must outlive the
    // animator.
    std::shared_ptr<ScriptedAnimator> Counting(int* updates, bool goesOn = true,
                                               EAnimatorField field = EAnimatorField::BadValue) {
        return std::make_shared<ScriptedAnimator>(
            [updates, goesOn](uint64_t) {
                ++*updates;
                return goesOn;
            },
            field);
    }
    // Stores a named animator of the kind in the table under the uid.
    template <class TAnimator>
    std::shared_ptr<TAnimator> Store(TAnimatorStorage& table, uint32_t uid, const std::string& name,
                                     std::shared_ptr<TAnimator> animator) {
        // The uid is set first because it is also the key in the table. Only the first part of the
        // guid varies: 5 gives 00000005-0000-0000-0000-000000000000.
        animator->uid = GuidT<GUID_ANIMATOR>(uid, 0, 0, 0);
        animator->_name = name;
        table.Set(animator->uid, animator);
        return animator;
    }
};

TEST_F(WidgetAnimatorsTest, AnimatorAddedDuringTheWalkStartsNextFrame) {
    auto widget = Root(1);
    int late = 0;
    // The widget is captured by reference. A copied shared_ptr would let the widget and its own
    // animator keep each other alive.
    widget->AddAnimator(std::make_shared<ScriptedAnimator>([&](uint64_t) {
        // Both conditions hold in frame 1 only. In frame 2 late is still 0 when this runs, but the
        // count is already 2, so no third animator is added.
        if (late == 0 && widget->GetAnimatorCount() == 1) widget->AddAnimator(Counting(&late));
        return true;
    }));
    widget->UpdateAnimators(1);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(widget->GetAnimatorCount(), 1u);  // the new one waits
    widget->UpdateAnimators(2);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(widget->GetAnimatorCount(), 2u);
}

TEST_F(WidgetAnimatorsTest, LastFinishingAnimatorCallsTheHookOnce) {
    auto widget = scene.AddRoot(std::make_shared<FinishWidget>(&scene, ""));
    widget->UpdateAnimators(1);
    EXPECT_EQ(widget->finished, 0);  // an empty list alone does not count
    int a = 0, b = 0;
    widget->AddAnimator(Counting(&a, false));
    widget->AddAnimator(Counting(&b, false));
    // Both animators end in this same frame, yet the hook runs once for the list and not once for
    // each of them.
    widget->UpdateAnimators(2);
    EXPECT_EQ(widget->finished, 1);
    EXPECT_EQ(widget->GetAnimatorCount(), 0u);
    // The list is empty again, so this frame must not repeat the call.
    widget->UpdateAnimators(3);
    EXPECT_EQ(widget->finished, 1);
}

TEST_F(WidgetAnimatorsTest, ClearingFromInsideTheWalkKeepsTheWalkValid) {
    auto widget = Root(1);
    int after = 0;
    // The running animator clears the list it is being walked from. Its answer of true does not
    // bring it back, and the animator behind it is not reached, so the order of the two additions
    // matters.
    widget->AddAnimator(std::make_shared<ScriptedAnimator>([&](uint64_t) {
        widget->ClearAnimators();
        return true;
    }));
    widget->AddAnimator(Counting(&after));
    widget->UpdateAnimators(1);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(widget->GetAnimatorCount(), 0u);
    int render = 0;
    // The render animators have a list and a walk of their own, so the same case is repeated for
    // them.
    widget->AddRenderAnimator(std::make_shared<ScriptedAnimator>([&](uint64_t) {
        widget->ClearRenderAnimators();
        return true;
    }));
    widget->AddRenderAnimator(Counting(&render));
    widget->RunRenderAnimators(false, 1);
    EXPECT_EQ(render, 0);
    EXPECT_EQ(widget->GetRenderAnimatorCount(), 0u);
}

TEST_F(WidgetAnimatorsTest, ClearByNameLeavesPendingAnimatorsAndCountsSkipThem) {
    auto widget = Root(1);
    int pendingUpdates = 0;
    widget->AddAnimator(std::make_shared<ScriptedAnimator>([&](uint64_t) {
        auto fade = Counting(&pendingUpdates);
        fade->_name = "fade";
        widget->AddAnimator(fade);
        widget->ClearAnimatorsById("fade");
        // One is the running animator itself; fade was added during the walk and is not counted
        // yet.
        EXPECT_EQ(widget->GetAnimatorCount(), 1u);
        return true;
    }));
    widget->UpdateAnimators(1);
    widget->ClearAnimators();
    // The new animator shares the counter with fade. The total of 1 below is its own update; a
    // fade that outlived ClearAnimators would make it 2.
    widget->AddAnimator(Counting(&pendingUpdates));
    widget->UpdateAnimators(2);
    EXPECT_EQ(pendingUpdates, 1);
}

TEST_F(WidgetAnimatorsTest, ClearByFieldTakesPendingAndActive) {
    auto widget = Root(1);
    int x = 0, alpha = 0;
    widget->AddAnimator(Counting(&x, true, EAnimatorField::X));
    widget->AddAnimator(Counting(&alpha, true, EAnimatorField::Alpha));
    // Cleared before the first frame, the X animator gets no update at all, while the one on alpha
    // runs as usual.
    widget->ClearAnimatorsByAnimatedField(EAnimatorField::X);
    widget->UpdateAnimators(1);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(alpha, 1);
}

TEST_F(WidgetAnimatorsTest, MotionOfTheWidgetOrAParentMakesItAnimated) {
    auto parent = Root(1);
    auto child = Child(*parent, 2);
    int updates = 0;
    child->AddAnimator(Counting(&updates, true, EAnimatorField::Alpha));
    // An animated alpha is reported by GetAnimatedFields but is no motion, so IsAnimated stays
    // false.
    EXPECT_FALSE(child->IsAnimated());
    bool position = false, angle = false, scale = false, alpha = false;
    child->GetAnimatedFields(position, angle, scale, alpha);
    EXPECT_TRUE(alpha);
    // The child has no moving animator of its own; the scale animator on its parent is enough.
    parent->AddAnimator(Counting(&updates, true, EAnimatorField::ScaleY));
    EXPECT_TRUE(child->IsAnimated());
}

// Only an envelope names the field it drives: a path run moves the widget all the same, and
// does not count.
TEST_F(WidgetAnimatorsTest, OnlyAnEnvelopeOnPlaceTurnOrScaleMakesItAnimated) {
    struct Case {
        const char* name;
        // A factory and not a finished animator, so each case makes its own when its widget is
        // ready.
        std::function<std::shared_ptr<IWidgetAnimator>()> make;
        bool animated;
    };
    const auto envelope = [](EAnimatorField field) {
        // The inner lambda takes the field by value because it is called after this parameter has
        // gone.
        return [field] {
            auto made = std::make_shared<CEnvelopeAnimator>();
            made->animatorfield = field;
            made->duration = 1000;
            return std::shared_ptr<IWidgetAnimator>(made);
        };
    };
    const Case cases[] = {
        {"envelope on x", envelope(EAnimatorField::X), true},
        {"envelope on y", envelope(EAnimatorField::Y), true},
        {"envelope on the angle", envelope(EAnimatorField::Angle), true},
        {"envelope on the scale", envelope(EAnimatorField::Scale), true},
        {"envelope on the x scale", envelope(EAnimatorField::ScaleX), true},
        {"envelope on the width", envelope(EAnimatorField::Width), false},
        {"envelope on the alpha", envelope(EAnimatorField::Alpha), false},
        {"envelope on red", envelope(EAnimatorField::Red), false},
        {"path run",
         [] {
             auto path = std::make_shared<CPathAnimator>();
             path->duration = 1000;
             path->AddPointsF(0, 0, 50, 0);
             path->AddPointsF(100, 0, -50, 0);
             return std::shared_ptr<IWidgetAnimator>(path);
         },
         false},
    };
    uint32_t uid = 10;
    for (const Case& c : cases) {
        // The increment comes first, so the roots get uids from 11 upwards and none is used twice.
        auto widget = Root(++uid);
        widget->AddAnimator(c.make());
        // The name is printed on failure, as the loop shares this one expectation between the
        // cases.
        EXPECT_EQ(widget->IsAnimated(), c.animated) << c.name;
    }
}

TEST_F(WidgetAnimatorsTest, UpdateAnimatorTurnsAutomaticFilteringOnForGood) {
    auto automatic = Root(1), off = Root(2);
    off->tex_filter = ETextureFilteringMode::Off;
    int updates = 0;
    automatic->AddAnimator(Counting(&updates, false));
    off->AddAnimator(Counting(&updates, false));
    // The animator ends in this very update and the mode is still On afterwards, so the change
    // outlasts it. Only Auto is replaced; Off stays.
    automatic->UpdateAnimators(1);
    EXPECT_EQ(automatic->tex_filter, ETextureFilteringMode::On);
    EXPECT_EQ(off->tex_filter, ETextureFilteringMode::Off);
    automatic->AddRenderAnimator(Counting(&updates));
    EXPECT_EQ(off->tex_filter, ETextureFilteringMode::Off);
}

TEST_F(WidgetAnimatorsTest, FinishedRenderAnimatorIsLoggedWhateverItsKind) {
    auto widget = Root(1);
    int updates = 0;
    widget->AddRenderAnimator(Counting(&updates, false));
    // The null entry must not disturb the pass or remain in the count, which is 0 below.
    widget->AddRenderAnimator(nullptr);
    widget->RunRenderAnimators(true, 1);  // an after-picture animator waits for its pass
    EXPECT_EQ(updates, 0);
    widget->RunRenderAnimators(false, 1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(widget->GetRenderAnimatorCount(), 0u);
    EXPECT_TRUE(Logged({false, "Particle animator deleted"}));
}

TEST_F(WidgetAnimatorsTest, StoredAnimatorsAreAddedAsCopiesStartingAtTheSceneTime) {
    auto widget = Root(1);
    auto stored = Store(scene.animators, 5, "slide", std::make_shared<CEnvelopeAnimator>());
    stored->start = 300;
    stored->duration = 100;
    stored->animatorfield = EAnimatorField::X;
    stored->p_end = 100;
    // Were this one picked by name, its start of 999 would put the beginning at 10999, and the
    // mover would still be at -1 at 10350.
    Store(scene.animators, 9, "slide", std::make_shared<CEnvelopeAnimator>())->start = 999;
    Store(database.globalAnimators, 6, "global", std::make_shared<CEnvelopeAnimator>());
    scene.time = 10000;
    widget->AddAnimatorById("slide");  // the smaller uid of the two
    widget->AddLocalAnimatorByUid(GuidT<GUID_ANIMATOR>(5, 0, 0, 0));
    widget->AddGlobalAnimatorByUid(GuidT<GUID_ANIMATOR>(6, 0, 0, 0));
    widget->AddCustomAnimator(std::make_shared<CEnvelopeAnimator>());
    EXPECT_EQ(widget->GetAnimatorCount(), 4u);
    EXPECT_EQ(stored->start, 300u);  // never attached itself
    EXPECT_EQ(stored->GetTarget(), nullptr);
    auto mover = Root(2);
    // A value outside the run from 0 to 100 tells an untouched widget from one set to the first
    // value.
    mover->SetX(-1);
    mover->AddAnimatorById("slide");
    // The copy starts at 10000 + 300 = 10300, so one unit earlier it must not write x. At 10350 it
    // is 50 / 100 through its duration, which gives 50.
    mover->UpdateAnimators(10299);
    EXPECT_EQ(mover->GetX(), -1.0f);
    mover->UpdateAnimators(10350);
    EXPECT_EQ(mover->GetX(), 50.0f);
}

TEST_F(WidgetAnimatorsTest, MissingStoredAnimatorsAreReported) {
    auto widget = Root(1);
    widget->AddAnimatorById("nothing");
    widget->AddLocalAnimatorByUid(GuidT<GUID_ANIMATOR>(5, 0, 0, 0));
    widget->AddGlobalAnimatorByUid(GuidT<GUID_ANIMATOR>(6, 0, 0, 0));
    EXPECT_EQ(widget->GetAnimatorCount(), 0u);
    // The true in each entry marks an error. The list is compared whole and in order, so an extra
    // message fails too.
    EXPECT_THAT(Log(), ElementsAre(LogEntry{true, "AnimatorById(nothing) not found!"},
                                   LogEntry{true, "Local animator not found: 00000005-0000-0000-0000-000000000000"},
                                   LogEntry{true, "Global animator not found: 00000006-0000-0000-0000-000000000000"}));
}

TEST_F(WidgetAnimatorsTest, ScriptAnimatorsAreNotCopiedOntoWidgets) {
    auto widget = Root(1);
    auto script = Store(scene.animators, 5, "run", std::make_shared<CScriptAnimator>());
    // The same uid in both tables lets script->uid serve the local and the global call, and makes
    // the three refusals read alike.
    Store(database.globalAnimators, 5, "run", std::make_shared<CScriptAnimator>());
    widget->AddAnimatorById("run");
    widget->AddLocalAnimatorByUid(script->uid);
    widget->AddGlobalAnimatorByUid(script->uid);
    EXPECT_EQ(widget->GetAnimatorCount(), 0u);
    const LogEntry refused{true, "Animator can't be copied: 00000005-0000-0000-0000-000000000000 \"run\""};
    EXPECT_THAT(Log(), ElementsAre(refused, refused, refused));
}

}  // namespace
