/*
 * Checks the envelope animator in two layers: first the bare curve, evaluated at a normalised time
 * without a widget, then whole runs on a widget driven by explicit clock times. In a run the time
 * since the start is turned into a curve position, the curve's value is mapped into
 * p_start..p_end, and the result is written to the chosen field. The last tests load envelopes
 * from XML records. Attached envelopes count from scene time 5000, so the times passed to the
 * updates are absolute.
 */
#include "scenery/WidgetTestSupport.h"
#include "core/Random.h"
#include "scenery/animator/EnvelopeAnimator.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace VE;
using namespace VE::Test;
using Generated::EnvelopeType;

namespace {

constexpr float kHalfPi = 1.5707964f;

// One evaluation: the curve's settings, the position t, where 1 is the end of a run, and the value
// expected there.
struct CurveRow {
    const char* name;
    EnvelopeType curve;
    float aStart, aEnd, attn;
    bool loop;
    std::vector<CEnvelopeAnimator::TPoint> points;
    float t, value;
};

class EnvelopeCurveTest : public ::testing::TestWithParam<CurveRow> {};

TEST_P(EnvelopeCurveTest, CurveValueAtTime) {
    const CurveRow& row = GetParam();
    CEnvelopeAnimator envelope;
    envelope.envelope = row.curve;
    envelope.a_start = row.aStart;
    envelope.a_end = row.aEnd;
    envelope.attn = row.attn;
    envelope.SetLoop(row.loop);
    envelope.points = row.points;
    EXPECT_NEAR(envelope.Evaluate(row.t), row.value, 1e-5f);
}

// The y of a point is a share of a_start..a_end. With a range of 0 to 2, t = 0.25 lies halfway
// between the first two points, giving 0.5 x 2 = 1, and the last point gives 0.25 x 2 = 0.5.
const std::vector<CEnvelopeAnimator::TPoint> kUserPoints{{0, 0}, {0.5f, 1}, {1, 0.25f}};

// Looping wraps 1.25 to 0.25 but leaves exactly 1 alone, so a run still reaches its end value. Sin
// and Cos swing around the middle of the range and go on past 1 without clamping. Before its first
// point a user curve extends the first segment: a slope of 2.5 over 0.2 gives -0.5. With no points
// it stays at a_start, and an unknown curve gives 0 whatever the range. With attn 1 the Oscil
// swing at t = 1 is halved, from 0.5 to 0.25 above the middle, hence 0.75.
INSTANTIATE_TEST_SUITE_P(
    Rows, EnvelopeCurveTest,
    ::testing::Values(CurveRow{"LinearBeforeStart", EnvelopeType::Linear, 0, 1, 0, false, {}, -0.5f, 0},
                      CurveRow{"LinearQuarter", EnvelopeType::Linear, 10, 20, 0, false, {}, 0.25f, 12.5f},
                      CurveRow{"LinearAfterEnd", EnvelopeType::Linear, 0, 1, 0, false, {}, 1.5f, 1},
                      CurveRow{"LinearLoopWraps", EnvelopeType::Linear, 0, 1, 0, true, {}, 1.25f, 0.25f},
                      CurveRow{"LinearLoopKeepsOne", EnvelopeType::Linear, 0, 1, 0, true, {}, 1, 1},
                      CurveRow{"SinStart", EnvelopeType::Sin, 0, 1, 0, false, {}, 0, 0.5f},
                      CurveRow{"SinHalf", EnvelopeType::Sin, 0, 1, 0, false, {}, 0.5f, 1},
                      CurveRow{"SinUnclamped", EnvelopeType::Sin, 0, 2, 0, false, {}, 1.5f, 0},
                      CurveRow{"CosStart", EnvelopeType::Cos, 0, 1, 0, false, {}, 0, 1},
                      CurveRow{"CosEnd", EnvelopeType::Cos, 0, 1, 0, false, {}, 1, 0},
                      CurveRow{"CosAgain", EnvelopeType::Cos, 0, 1, 0, false, {}, 2, 1},
                      CurveRow{"UserBetweenPoints", EnvelopeType::User, 0, 2, 0, false, kUserPoints, 0.25f, 1},
                      CurveRow{"UserLastPoint", EnvelopeType::User, 0, 2, 0, false, kUserPoints, 1, 0.5f},
                      CurveRow{"UserClamped", EnvelopeType::User, 0, 2, 0, false, kUserPoints, 7, 0.5f},
                      CurveRow{"UserBeforeFirstPoint", EnvelopeType::User, 0, 1, 0, false, {{0.2f, 0}, {0.6f, 1}}, 0,
                               -0.5f},
                      CurveRow{"UserWithoutPoints", EnvelopeType::User, 3, 4, 0, false, {}, 0.5f, 3},
                      CurveRow{"OscilStart", EnvelopeType::Oscil, 0, 1, 0, false, {}, 0, 0},
                      CurveRow{"OscilHalfPeriod", EnvelopeType::Oscil, 0, 1, 0, false, {}, 1, 1},
                      CurveRow{"OscilPeriod", EnvelopeType::Oscil, 0, 1, 0, false, {}, 2, 0},
                      CurveRow{"OscilDecays", EnvelopeType::Oscil, 0, 1, 1, false, {}, 1, 0.75f},
                      CurveRow{"UnknownCurve", EnvelopeType(9), 5, 6, 0, false, {}, 0.5f, 0}),
    RowName());

TEST(EnvelopeRandomCurve, EveryEvaluationDrawsAFreshValueInTheRange) {
    InitRandomGenerator();
    CEnvelopeAnimator envelope;
    envelope.envelope = EnvelopeType::Rnd;
    envelope.a_start = 10;
    envelope.a_end = 20;
    // Both calls use the same t, so a difference can only come from a fresh random draw.
    const float first = envelope.Evaluate(0), second = envelope.Evaluate(0);
    EXPECT_NE(first, second);
    for (float value : {first, second}) {
        EXPECT_GE(value, 10);
        EXPECT_LE(value, 20);
    }
}

class EnvelopeRunTest : public WidgetTest {
protected:
    // A linear x envelope from p_start to p_end over the duration, attached at 5000.
    std::shared_ptr<CEnvelopeAnimator> Attached(EAnimatorField field, float pStart, float pEnd, uint64_t duration) {
        auto envelope = std::make_shared<CEnvelopeAnimator>();
        envelope->animatorfield = field;
        envelope->p_start = pStart;
        envelope->p_end = pEnd;
        envelope->duration = duration;
        // The clock must be set before the envelope is added, because attaching adds the scene's
        // time to the start.
        scene.time = 5000;
        widget->AddAnimator(envelope);
        // This is the attached object itself, not a copy, so tests may still change its loop,
        // speed or curve before the first update.
        return envelope;
    }

    std::shared_ptr<CWidget> widget = Root(1);
};

TEST_F(EnvelopeRunTest, LinearRunEndsOneMillisecondAfterItsEnd) {
    Attached(EAnimatorField::X, 10, 110, 1000);
    EXPECT_EQ(app.soundUpdates, 1);  // the attach gives the sound a time slice
    widget->UpdateAnimators(5500);
    // Halfway through, 10 + 100 x 0.5 = 60.
    EXPECT_EQ(widget->GetX(), 60);
    widget->UpdateAnimators(6000);
    EXPECT_EQ(widget->GetX(), 110);
    EXPECT_EQ(widget->GetAnimatorCount(), 1u);
    // The position is spoiled on purpose: the update that removes the envelope must first write
    // the end value once more, so a late frame cannot leave the widget short of its goal.
    widget->SetX(0);
    widget->UpdateAnimators(6001);
    EXPECT_EQ(widget->GetX(), 110);
    EXPECT_EQ(widget->GetAnimatorCount(), 0u);
}

TEST_F(EnvelopeRunTest, LoopingRunStartsOverAndNeverEnds) {
    Attached(EAnimatorField::X, 10, 110, 1000)->SetLoop(true);
    // 1500 ms is one and a half runs, which wraps to the middle of the second.
    widget->UpdateAnimators(6500);
    EXPECT_EQ(widget->GetX(), 60);
    widget->UpdateAnimators(60000);
    EXPECT_EQ(widget->GetAnimatorCount(), 1u);
}

TEST_F(EnvelopeRunTest, SpeedWithoutDurationHoldsTheEndForEver) {
    // Speed is the share of the run covered per millisecond: 250 x 0.002 = 0.5 gives 5, and 500 ms
    // reach the end. Without a duration nothing removes the envelope, so it goes on holding 10.
    Attached(EAnimatorField::Y, 0, 10, 0)->speed = 0.002f;
    widget->UpdateAnimators(5250);
    EXPECT_EQ(widget->GetY(), 5);
    widget->UpdateAnimators(5500);
    EXPECT_EQ(widget->GetY(), 10);
    widget->UpdateAnimators(99999);
    EXPECT_EQ(widget->GetY(), 10);
    EXPECT_EQ(widget->GetAnimatorCount(), 1u);
}

TEST_F(EnvelopeRunTest, NeitherSpeedNorDurationStandsAtTheEnd) {
    Attached(EAnimatorField::Width, 0, 40, 0);
    // Even at the very moment of the start the end value is written, as there is no length to
    // measure the run by.
    widget->UpdateAnimators(5000);
    EXPECT_EQ(widget->GetWidth(), 40);
    EXPECT_EQ(widget->GetAnimatorCount(), 1u);
}

TEST_F(EnvelopeRunTest, WaitsForItsStart) {
    auto envelope = Attached(EAnimatorField::X, 10, 110, 1000);
    EXPECT_EQ(envelope->start, 5000u);
    // After attaching, the start is an absolute time, so 5300 means 300 ms after the attach.
    envelope->SetStart(5300);
    // A value outside 10..110 shows whether the envelope has written anything yet.
    widget->SetX(-1);
    widget->UpdateAnimators(5299);
    EXPECT_EQ(widget->GetX(), -1);
    widget->UpdateAnimators(5300);
    EXPECT_EQ(widget->GetX(), 10);
}

TEST_F(EnvelopeRunTest, FieldsTakeDegreesFractionsAndChannels) {
    Attached(EAnimatorField::Angle, 0, 90, 1000);
    widget->UpdateAnimators(6000);
    // The envelope runs in degrees while the widget keeps radians, so 90 arrives as half of pi.
    EXPECT_NEAR(widget->GetRotation(), kHalfPi, 1e-6f);
    Attached(EAnimatorField::Red, 0, 1, 1000);
    widget->UpdateAnimators(6000);
    EXPECT_EQ(widget->GetRed(), 255);
    Attached(EAnimatorField::Green, 0, 1.01f, 1000);
    widget->UpdateAnimators(6000);
    // Colours are fractions of 255 and are not clamped: 1.01 x 255 = 257.55 is cut to 257 and
    // wraps to 1 in the 8-bit channel.
    EXPECT_EQ(widget->GetGreen(), 1);
    Attached(EAnimatorField::Scale, 0, 2, 1000);
    widget->UpdateAnimators(5500);
    // The one value goes to both axes: halfway from 0 to 2 is 1.
    EXPECT_EQ(widget->GetScale(), irr::core::vector2df(1, 1));
    Attached(EAnimatorField(77), 0, 2, 1000);  // no such field: drives nothing
    widget->UpdateAnimators(5600);
}

TEST_F(EnvelopeRunTest, AutomaticStartTakesTheWidgetsValue) {
    widget->SetAlpha(51);
    auto envelope = Attached(EAnimatorField::Alpha, 0.9f, 1, 1000);
    // The widget's alpha is read at the first update, not on attaching, so setting the flag now is
    // early enough. The 0.9 is replaced by 51 / 255 = 0.2, and the run begins without a jump.
    envelope->auto_p_s = true;
    widget->UpdateAnimators(5000);
    EXPECT_FLOAT_EQ(envelope->p_start, 0.2f);
    EXPECT_EQ(widget->GetAlpha(), 51);
}

TEST_F(EnvelopeRunTest, CosRunFallsAndEndsAtZero) {
    auto envelope = Attached(EAnimatorField::X, 0, 1, 1000);
    envelope->envelope = EnvelopeType::Cos;
    widget->UpdateAnimators(5000);
    EXPECT_EQ(widget->GetX(), 1);
    widget->UpdateAnimators(6000);
    EXPECT_NEAR(widget->GetX(), 0, 1e-6f);
    // After the end the final value comes from the curve, which is 0 for Cos, and not from p_end,
    // which is 1 here.
    widget->SetX(5);
    widget->UpdateAnimators(6001);
    EXPECT_NEAR(widget->GetX(), 0, 1e-6f);
}

TEST_F(EnvelopeRunTest, CopyCarriesTheWholeState) {
    auto envelope = Attached(EAnimatorField::X, 10, 110, 1000);
    envelope->SetLoop(true);
    std::unique_ptr<IWidgetAnimator> copy = envelope->Clone();
    auto* copied = dynamic_cast<CEnvelopeAnimator*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetTarget(), widget.get());
    EXPECT_TRUE(copied->GetLoop());
    // The copy is updated directly, without being attached. Reaching 60 needs the carried target,
    // the start of 5000 and the loop flag together, since 1500 ms wraps to the middle of the run.
    copied->Update(6500);
    EXPECT_EQ(widget->GetX(), 60);
    EXPECT_EQ(copied->GetAnimatorType(), EAnimatorType::Envelope);
    EXPECT_EQ(copied->GetAnimatedField(), int32_t(EAnimatorField::X));
}

// A scene's record put on a widget by its name: the curve is mapped into a_start..a_end, and
// that into the field's p_start..p_end, from its start after the call to its end.
TEST_F(EnvelopeRunTest, ARecordsRangesComposeOnTheWidgetItIsPutOn) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<Animator uid="00000001-0000-0000-0000-000000000000" _name="slide"
        animatortype="envelope" animatorfield="x" start="100" duration="1000" a_start="0.5" a_end="1"
        p_start="10" p_end="110"/>)"));
    auto record = std::make_shared<CEnvelopeAnimator>();
    record->Load(document.child("Animator"));
    scene.animators.Set(record->uid, record);
    // The record's start of 100 counts from this time, so the run goes from 5100 to 6100.
    scene.time = 5000;
    widget->SetX(-1);
    widget->AddAnimatorById("slide");
    widget->UpdateAnimators(5099);
    EXPECT_EQ(widget->GetX(), -1);
    widget->UpdateAnimators(5100);
    EXPECT_EQ(widget->GetX(), 60);  // 10 + 100 x 0.5
    widget->UpdateAnimators(5600);
    EXPECT_EQ(widget->GetX(), 85);  // 10 + 100 x 0.75
    widget->UpdateAnimators(6101);
    EXPECT_EQ(widget->GetX(), 110);
    // 6101 is one millisecond past the end, when the widget lets the envelope go.
    EXPECT_EQ(widget->GetAnimatorCount(), 0u);
    // The unchanged start shows that the widget was given a copy, so one record can serve many
    // widgets.
    EXPECT_EQ(record->GetStart(), 100u);  // the record itself never runs
}

TEST(EnvelopeLoad, VertexChildrenBecomeTheUserCurve) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<Animator animatortype="envelope" envelope="user" _name="bounce">
        <Vertex x="0" y="0.5"/><Vertex x="1"/><Attr id="x">3</Attr><Vertex><Attr id="y">2</Attr></Vertex>
      </Animator>)"));
    CEnvelopeAnimator envelope;
    envelope.Load(document.child("Animator"));
    // Only Vertex children count as points; the Attr standing between them does not. A coordinate
    // may be an attribute or a nested Attr, and one that is not given is 0.
    ASSERT_EQ(envelope.points.size(), 3u);
    EXPECT_EQ(envelope.points[0].y, 0.5f);
    EXPECT_EQ(envelope.points[1].x, 1);
    EXPECT_EQ(envelope.points[1].y, 0);
    EXPECT_EQ(envelope.points[2].y, 2);
    EXPECT_EQ(envelope.GetName(), "bounce");
    EXPECT_EQ(envelope.envelope, EnvelopeType::User);
}

}  // namespace
