/*
 * Checks how animators are made from their kind names and how a folder's animators.xml becomes a
 * table keyed by uid. The file tests put XML text into the fixture's pack, load it through
 * LoadAnimators and then compare both the table and the log. The remaining tests work on animators
 * built by hand, for the lookup by name and for the start time set on attaching.
 */
#include "scenery/WidgetTestSupport.h"
#include "scenery/animator/AnimatorFactory.h"
#include "scenery/animator/EnvelopeAnimator.h"
#include "scenery/animator/ScriptAnimator.h"
#include "support/KindTablesGuard.h"

#include <gmock/gmock.h>

using namespace VE;
using namespace VE::Test;
using ::testing::ElementsAre;

namespace {

struct KindRow {
    const char* name;
    const char* kind;
    bool made;
};

class AnimatorKindTest : public ::testing::TestWithParam<KindRow> {};

TEST_P(AnimatorKindTest, OnlyEnvelopeAndScriptAreMade) {
    // Only whether something was made is compared; the next tests look at which class it is.
    EXPECT_EQ(CreateAnimatorByType(GetParam().kind) != nullptr, GetParam().made);
}

// The rows show that kind names are matched with their case, and that an unknown or empty kind
// gives null instead of an exception.
INSTANTIATE_TEST_SUITE_P(Rows, AnimatorKindTest,
                         ::testing::Values(KindRow{"Envelope", "envelope", true}, KindRow{"Script", "script", true},
                                           KindRow{"Capitalised", "Envelope", false},
                                           KindRow{"Sequencer", "sequencer", false},
                                           KindRow{"Distort", "distort", false}, KindRow{"Empty", "", false}),
                         RowName());

class AnimatorFactoryTest : public WidgetTest {};

TEST_F(AnimatorFactoryTest, KindsAnswerTheirTypeAndField) {
    const auto script = CreateAnimatorByType("script");
    const auto envelope = CreateAnimatorByType("envelope");
    // A script drives no widget field, so it answers the bad type and field -1, and unlike an
    // envelope it cannot be cloned.
    EXPECT_EQ(script->GetAnimatorType(), EAnimatorType::BadAnimatorType);
    EXPECT_EQ(script->GetAnimatedField(), -1);
    EXPECT_EQ(envelope->GetAnimatorType(), EAnimatorType::Envelope);
    EXPECT_THROW(script->Clone(), XAbstractMethodCall);
}

// A record of the format's other kinds is left out in silence; one whose kind the format
// lacks is left out too, and told once for the run however often its file is read.
TEST_F(AnimatorFactoryTest, TableKeepsOneAnimatorPerUidOfTheKindsItMakes) {
    // Of these nine records three are of a kind that is made. Two of them share uid 2, where the
    // later one replaces the earlier, so the table ends with uids 2 and 4.
    pack.Add("data/locations/animators.xml", R"(<Scene>
      <Animator uid="00000002-0000-0000-0000-000000000000" animatortype="envelope" _name="first"/>
      <Animator uid="00000001-0000-0000-0000-000000000000" animatortype="sequencer" _name="skipped"/>
      <Animator uid="00000005-0000-0000-0000-000000000000" animatortype="physical"/>
      <Animator uid="00000006-0000-0000-0000-000000000000" animatortype="distort"/>
      <Animator uid="00000003-0000-0000-0000-000000000000" _name="no kind"/>
      <Animator uid="00000007-0000-0000-0000-000000000000" animatortype="Envelope"/>
      <Animator uid="00000008-0000-0000-0000-000000000000" animatortype="bad_animator_type"/>
      <Animator uid="00000002-0000-0000-0000-000000000000" animatortype="envelope" _name="second"/>
      <Animator uid="00000004-0000-0000-0000-000000000000" animatortype="script" _name="run">
        <ScriptEffect>Door.Open()</ScriptEffect>
      </Animator>
    </Scene>)");
    TAnimatorStorage table;
    EXPECT_TRUE(LoadAnimators(table, TPathTemplate("data/locations")));
    ASSERT_EQ(table.Count(), 2);
    std::shared_ptr<IWidgetAnimator> animator;
    ASSERT_TRUE(table.TryGet(GuidT<GUID_ANIMATOR>(2, 0, 0, 0), animator));
    EXPECT_EQ(animator->GetName(), "second");
    ASSERT_TRUE(table.TryGet(GuidT<GUID_ANIMATOR>(4, 0, 0, 0), animator));
    // The cast to a reference throws if the animator is of another class, so a wrong kind fails
    // the test here.
    EXPECT_EQ(dynamic_cast<CScriptAnimator&>(*animator).GetScriptText(), "Door.Open()");
    // The second load goes into a fresh table, so its count of 2 shows that the records are read
    // again in full, while the log below must not repeat the mistakes.
    TAnimatorStorage again;
    EXPECT_TRUE(LoadAnimators(again, TPathTemplate("data/locations")));
    EXPECT_EQ(again.Count(), 2);
    const std::string file = "data/locations/animators.xml: Animator ";
    const std::string leftOut = " is no kind of animator the engine makes: the record is left out";
    // The mistakes come in document order, and the name is quoted only for the record that has
    // one. The sequencer, physical and distort records leave no line. The closing line appears
    // once per load and gives the size of the table, 2, not the three records that were made.
    EXPECT_THAT(Log(), ElementsAre(LogEntry{true, file + "'no kind' 00000003-0000-0000-0000-000000000000 "
                                                         "animatortype \"\"" + leftOut},
                                   LogEntry{true, file + "00000007-0000-0000-0000-000000000000 animatortype "
                                                         "\"Envelope\"" + leftOut},
                                   LogEntry{true, file + "00000008-0000-0000-0000-000000000000 animatortype "
                                                         "\"bad_animator_type\"" + leftOut},
                                   LogEntry{false, "CInfoStorage: animators.xml - Loaded 2 records"},
                                   LogEntry{false, "CInfoStorage: animators.xml - Loaded 2 records"}));
}

TEST_F(AnimatorFactoryTest, ReaderMakesTheKindsOfTheRowsSetLater) {
    const CKindTablesGuard kinds;
    // Both rows differ from what the engine makes by itself: sequencer is normally left out and
    // envelope normally gives an envelope. The casts below therefore pass only if the reader looks
    // the kinds up in the table at loading time.
    AnimatorKinds().Set("sequencer", MakeAnimator<CEnvelopeAnimator>);  // a new row
    AnimatorKinds().Set("envelope", MakeAnimator<CScriptAnimator>);     // in the engine's row's place
    pack.Add("data/locations/animators.xml", R"(<Scene>
      <Animator uid="00000001-0000-0000-0000-000000000000" animatortype="sequencer"/>
      <Animator uid="00000002-0000-0000-0000-000000000000" animatortype="envelope"/>
    </Scene>)");
    TAnimatorStorage table;
    EXPECT_TRUE(LoadAnimators(table, TPathTemplate("data/locations")));
    std::shared_ptr<IWidgetAnimator> animator;
    ASSERT_TRUE(table.TryGet(GuidT<GUID_ANIMATOR>(1, 0, 0, 0), animator));
    EXPECT_NE(dynamic_cast<CEnvelopeAnimator*>(animator.get()), nullptr);
    ASSERT_TRUE(table.TryGet(GuidT<GUID_ANIMATOR>(2, 0, 0, 0), animator));
    EXPECT_NE(dynamic_cast<CScriptAnimator*>(animator.get()), nullptr);
}

TEST_F(AnimatorFactoryTest, MissingFileIsLogged) {
    TAnimatorStorage table;
    // Nothing was added to the pack under this folder, so the load fails before any parsing and
    // the table is left alone.
    EXPECT_FALSE(LoadAnimators(table, TPathTemplate("data/locations/a")));
    EXPECT_THAT(Log(), ElementsAre(LogEntry{false, "CInfoStorage: Resource not found- animators.xml"}));
}

// A parse fault does not fail the load. The reader logs it and keeps the part of the document
// before the fault, so the first record is still visited and the load answers true with one
// animator.
TEST_F(AnimatorFactoryTest, BrokenFileKeepsTheRecordsBeforeTheBreak) {
    pack.Add("data/locations/a/animators.xml", R"(<Scene>
      <Animator uid="00000001-0000-0000-0000-000000000000" animatortype="envelope"/>
      <<< <Animator uid="00000002-0000-0000-0000-000000000000" animatortype="envelope"/>
    </Scene>)");
    TAnimatorStorage table;
    EXPECT_TRUE(LoadAnimators(table, TPathTemplate("data/locations/a")));
    EXPECT_EQ(table.Count(), 1);
    const std::vector<LogEntry> log = Log();
    ASSERT_FALSE(log.empty());
    // Only the first and last entries are checked, which leaves the parser's own wording and the
    // line number open.
    EXPECT_TRUE(log.front().error);
    EXPECT_EQ(log.back(), (LogEntry{false, "CInfoStorage: animators.xml - Loaded 1 records"}));
}

TEST_F(AnimatorFactoryTest, NameLookupAnswersTheSmallestUid) {
    TAnimatorStorage table;
    // Uids 9 and 3 are both named "fade", and 9 is stored first, so an answer of 3 shows that the
    // uid decides and not the order of storing.
    for (uint32_t uid : {9, 3, 5}) {
        auto animator = std::make_shared<CEnvelopeAnimator>();
        animator->uid = GuidT<GUID_ANIMATOR>(uid, 0, 0, 0);
        animator->_name = uid == 5 ? "other" : "fade";
        table.Set(animator->uid, animator);
    }
    ASSERT_NE(FindAnimatorByName(table, "fade"), nullptr);
    EXPECT_EQ(FindAnimatorByName(table, "fade")->GetUid(), GuidT<GUID_ANIMATOR>(3, 0, 0, 0));
    // The name is compared with its case, and an empty table gives null.
    EXPECT_EQ(FindAnimatorByName(table, "Fade"), nullptr);
    EXPECT_EQ(FindAnimatorByName(TAnimatorStorage(), "fade"), nullptr);
}

TEST_F(AnimatorFactoryTest, AttachCountsTheStartFromTheSceneTime) {
    auto widget = Root(1);
    CEnvelopeAnimator animator;
    animator.start = 300;
    // Before attaching, start is a delay; attaching adds the scene's time to it, so 300 becomes
    // 10000 + 300 = 10300.
    scene.time = 10000;
    animator.Attach(widget.get());
    EXPECT_EQ(animator.GetStart(), 10300u);
    EXPECT_EQ(animator.GetTarget(), widget.get());
}

}  // namespace
