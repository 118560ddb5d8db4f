// The script functions that build animators from keyword arguments.

#include "scenery/WidgetTestSupport.h"
#include "scenery/animator/BuiltinParticleAnimator.h"
#include "scenery/animator/EnvelopeAnimator.h"
#include "scenery/animator/EnvelopeKeywords.h"

#include <gmock/gmock.h>

using namespace VE;
using namespace VE::Test;
using ::testing::ElementsAre;
namespace bp = boost::python;

namespace {

// Scripts hold widgets as objects of a registered class; this module registers the interface.
BOOST_PYTHON_MODULE(keyword_widgets) { bp::class_<IWidget, boost::noncopyable>("IWidget", bp::no_init); }

// Joins a running Python interpreter with a widget scene, so that the tests can hand real keyword
// dictionaries to the builders and read what they log.
class KeywordBuildersTest : public ScriptEngineTest, public WidgetWorld {
protected:
    void SetUp() override {
        ScriptEngineTest::SetUp();
        // Python takes additions to its table of built-in modules only before it is initialised,
        // so this comes ahead of Start. 0 means success.
        ASSERT_EQ(PyImport_AppendInittab("keyword_widgets", PyInit_keyword_widgets), 0);
        Start();
        // Importing runs the module body, which registers IWidget with Boost.Python. Without that,
        // a widget pointer could not be turned into a Python object in Keywords.
        bp::import("keyword_widgets");
        widget = Root(1);
        scene.uid = GuidT<GUID_SCENE>(4, 3, 2, 1);
        // The time of each builder call; the update times in the tests count from here.
        scene.time = 1000;
        // Logged returns what follows this mark, so lines written during the set-up do not disturb
        // the checks.
        Mark("-- mark");
    }
    void TearDown() override {
        widget.reset();
        scene.tree.DestroyWidget(scene.tree.GetRoots().front());
        ScriptEngineTest::TearDown();
    }

    // The widget with the field and range keywords and whatever the row adds.
    bp::dict Keywords(const std::function<void(bp::dict&)>& more = nullptr) {
        bp::dict keywords;
        // bp::ptr wraps the bare pointer and takes no ownership, so the widget must outlive the
        // dictionary. The cast is needed because the interface is the registered class.
        keywords["widget"] = bp::object(bp::ptr(static_cast<IWidget*>(widget.get())));
        keywords["field"] = int32_t(EAnimatorField::X);
        keywords["from_"] = 100;
        keywords["to"] = 200;
        // Runs last, so a row can replace or delete the keywords set above. An empty function is
        // skipped, since calling it would throw.
        if (more) more(keywords);
        return keywords;
    }
    std::vector<LogEntry> Logged() const { return LogAfter("-- mark"); }

    std::shared_ptr<CWidget> widget;
};

TEST_F(KeywordBuildersTest, WidgetMovesFromToOverTheDurationAfterTheCall) {
    AddEnvelopeAnimator(Keywords([](bp::dict& k) { k["duration"] = 500; }));
    ASSERT_EQ(widget->GetAnimatorCount(), 1u);
    // 250 of 500 ms is half the way from 100 to 200, hence 150. The end is 1500, so 1501 sets the
    // final value and removes the animator.
    widget->UpdateAnimators(1250);
    EXPECT_EQ(widget->GetX(), 150);
    widget->UpdateAnimators(1501);
    EXPECT_EQ(widget->GetX(), 200);
    EXPECT_EQ(widget->GetAnimatorCount(), 0u);
    EXPECT_TRUE(Logged().empty());
}

TEST_F(KeywordBuildersTest, NegativeStartBeganBeforeTheCall) {
    AddEnvelopeAnimator(Keywords([](bp::dict& k) {
        k["duration"] = 500;
        // The run began at 750, so at the time of the call it is already halfway, and it ends at
        // 1250.
        k["start"] = -250;
    }));
    widget->UpdateAnimators(1000);
    EXPECT_EQ(widget->GetX(), 150);
    widget->UpdateAnimators(1251);
    EXPECT_EQ(widget->GetAnimatorCount(), 0u);
}

TEST_F(KeywordBuildersTest, SpeedAloneNeverEnds) {
    AddEnvelopeAnimator(Keywords([](bp::dict& k) {
        // Speed is the share of the curve covered per millisecond: 50 ms * 0.01 = 0.5, hence 150
        // at 1050. No duration is given, so nothing sets an end.
        k["speed"] = 0.01f;
        k["loop"] = true;
    }));
    widget->UpdateAnimators(1050);
    EXPECT_EQ(widget->GetX(), 150);
    widget->UpdateAnimators(1000000);
    EXPECT_EQ(widget->GetAnimatorCount(), 1u);
}

// One pairing of speed and duration, with the positions it must give and whether the animator is
// gone just after 2000.
struct BothTimingsRow {
    const char* name;
    float speed;
    int32_t duration;
    std::vector<std::pair<uint64_t, float>> xAt;  // scene time, x then
    bool endsAt2001;
};

class EnvelopeBothTimingsTest : public KeywordBuildersTest, public ::testing::WithParamInterface<BothTimingsRow> {};

// Given together, speed and duration are taken as they are: the curve runs at a speed above 0,
// else over the duration, and the run ends after the duration, never for a duration of 0.
TEST_P(EnvelopeBothTimingsTest, AreTakenUnchecked) {
    const BothTimingsRow& row = GetParam();
    AddEnvelopeAnimator(Keywords([&](bp::dict& k) {
        k["speed"] = row.speed;
        k["duration"] = row.duration;
    }));
    ASSERT_EQ(widget->GetAnimatorCount(), 1u);
    for (const auto& [time, x] : row.xAt) {
        widget->UpdateAnimators(time);
        EXPECT_FLOAT_EQ(widget->GetX(), x) << time;
    }
    // A duration of 1000 ends at 2000, so 2001 is the first time at which such a run must be gone.
    widget->UpdateAnimators(2001);
    EXPECT_EQ(widget->GetAnimatorCount(), row.endsAt2001 ? 0u : 1u);
    EXPECT_TRUE(Logged().empty());
}

// At speed 0.002, 250 ms make 0.5, so x is 150 at 1250. At 0.004 the curve is finished after 250
// ms and x stands at 200 until the duration is over. With neither value above 0 there is nothing
// to run over, so x is at 200 from the first update.
INSTANTIATE_TEST_SUITE_P(
    Rows, EnvelopeBothTimingsTest,
    ::testing::Values(BothTimingsRow{"ZeroDurationRunsForEver", 0.002f, 0, {{1250, 150}, {900000, 200}}, false},
                      BothTimingsRow{"SpeedWithinTheDuration", 0.004f, 1000, {{1125, 150}, {1500, 200}}, true},
                      BothTimingsRow{"NegativeSpeedRunsOverTheDuration", -0.5f, 1000, {{1500, 150}, {2000, 200}}, true},
                      BothTimingsRow{"NegativeSpeedAndZeroDurationStandAtTheEnd", -0.5f, 0, {{1001, 200}}, false},
                      BothTimingsRow{"ZeroSpeedAndZeroDurationStandAtTheEnd", 0.0f, 0, {{1001, 200}}, false}),
    RowName());

TEST_F(KeywordBuildersTest, WidgetNoneDoesNothing) {
    bp::dict keywords;
    // None ends the call before the other keywords are looked at; otherwise the missing field
    // would be logged.
    keywords["widget"] = bp::object();
    AddEnvelopeAnimator(keywords);
    EXPECT_TRUE(Logged().empty());
}

// One change to the good keywords and the exact message it must cause.
struct BadRow {
    const char* name;
    std::function<void(bp::dict&)> change;
    const char* message;
};

class EnvelopeBadKeywordsTest : public KeywordBuildersTest, public ::testing::WithParamInterface<BadRow> {};

TEST_P(EnvelopeBadKeywordsTest, IsReportedAndBuildsNothing) {
    AddEnvelopeAnimator(Keywords(GetParam().change));
    EXPECT_EQ(widget->GetAnimatorCount(), 0u);
    // Exactly one message may appear, so checking must stop at the first fault. The row without a
    // field also lacks a timing, yet the field alone is reported.
    EXPECT_THAT(Logged(), ElementsAre(LogEntry{true, GetParam().message}));
}

// The row without "to" adds a duration so that the range is its one fault. A speed of -0.5 is
// refused here because it stands alone; given together with a duration it is accepted, as the rows
// of the test for both timings show.
INSTANTIATE_TEST_SUITE_P(
    Rows, EnvelopeBadKeywordsTest,
    ::testing::Values(
        BadRow{"NoField", [](bp::dict& k) { k["field"].del(); }, "Bad animator, field=scenery.ANIMATORFIELD.* not set"},
        BadRow{"NoTo", [](bp::dict& k) { k["to"].del(), k["duration"] = 5; },
               "Bad animator, must have from_/to=, OR fromx/tox=, OR fromy/toy="},
        BadRow{"NoTiming", [](bp::dict&) {}, "Bad animator, must have duration= OR speed="},
        BadRow{"ZeroDuration", [](bp::dict& k) { k["duration"] = 0; }, "Bad animator, duration 0"},
        BadRow{"TinySpeed", [](bp::dict& k) { k["speed"] = 0.0000005; }, "Bad animator, speed too small or 0"},
        BadRow{"NegativeSpeed", [](bp::dict& k) { k["speed"] = -0.5; }, "Bad animator, speed too small or 0"}),
    RowName());

TEST_F(KeywordBuildersTest, ValuesOfTheWrongTypeRaiseInTheScript) {
    bp::dict noWidget;
    // A missing widget key raises, unlike a widget of None, which is quietly ignored.
    EXPECT_THROW(AddEnvelopeAnimator(noWidget), bp::error_already_set);
    // The C++ exception leaves Python's error indicator set. It has to be cleared, or the next
    // Python call would run with the old error pending.
    PyErr_Clear();
    EXPECT_THROW(AddEnvelopeAnimator(Keywords([](bp::dict& k) { k["field"] = "x"; })), bp::error_already_set);
    PyErr_Clear();
    bp::dict notAWidget = Keywords([](bp::dict& k) { k["duration"] = 5; });
    // The other keywords are complete, so the number in place of a widget is the one thing that
    // can raise.
    notAWidget["widget"] = 3;
    EXPECT_THROW(AddEnvelopeAnimator(notAWidget), bp::error_already_set);
    PyErr_Clear();
    EXPECT_EQ(widget->GetAnimatorCount(), 0u);
}

TEST_F(KeywordBuildersTest, KeywordsFillTheRecord) {
    CEnvelopeAnimator envelope;
    // Fills a bare record with no widget attached, so the fields can be read directly. The range
    // from_ to to ends up in both the a_ and the p_ pair.
    ParseAnimatorKeywords(envelope, Keywords([](bp::dict& k) {
                              k["name"] = "fade";
                              k["attn"] = 0.5;
                              k["start_y"] = 5;
                              k["envelope"] = 5;
                              k["from_"] = 0;
                              k["to"] = 1;
                          }));
    EXPECT_EQ(envelope._name, "fade");
    EXPECT_EQ(envelope.a_start, 0);
    EXPECT_EQ(envelope.a_end, 1);
    EXPECT_EQ(envelope.attn, 0.5f);
    EXPECT_EQ(envelope.starty, 1);  // clamped into the range
    EXPECT_EQ(envelope.envelope, Generated::EnvelopeType::Oscil);
    EXPECT_EQ(envelope.p_start, 0);
    EXPECT_EQ(envelope.p_end, 1);
    // The lower side of the clamp: -2 in a range of 0 to 1 becomes 0.
    ParseAnimatorKeywords(envelope, Keywords([](bp::dict& k) { k["start_y"] = -2, k["from_"] = 0, k["to"] = 1; }));
    EXPECT_EQ(envelope.starty, 0);
    EXPECT_TRUE(ParseAnimatorTiming(envelope, Keywords([](bp::dict& k) { k["duration"] = 400; })));
    // A duration alone also sets the speed, as its inverse: 1 / 400 = 0.0025 per millisecond.
    EXPECT_FLOAT_EQ(envelope.speed, 1.0f / 400);
    // Either 0 would be refused alone; together they pass unchecked and the duration stays 0.
    EXPECT_TRUE(ParseAnimatorTiming(envelope, Keywords([](bp::dict& k) { k["duration"] = 0, k["speed"] = 0; })));
    EXPECT_EQ(envelope.duration, 0u);
}

TEST_F(KeywordBuildersTest, NameKeywordNamesTheAnimator) {
    AddEnvelopeAnimator(Keywords([](bp::dict& k) {
        k["duration"] = 500;
        k["name"] = "slide";
    }));
    // Clearing by this id empties the widget only if the keyword became the animator's name.
    widget->ClearAnimatorsById("slide");
    EXPECT_EQ(widget->GetAnimatorCount(), 0u);
}

TEST_F(KeywordBuildersTest, ParticleAnimatorNeedsPathAndEmitter) {
    // Starts from a complete set of keywords and lets each call remove or change one, so the
    // outcome can be put down to that single change.
    const auto particle = [&](const std::function<void(bp::dict&)>& change) {
        bp::dict keywords;
        keywords["widget"] = bp::object(bp::ptr(static_cast<IWidget*>(widget.get())));
        keywords["path"] = "UI/GRAPHICS/particles/Area_HO_particle.ptc";
        keywords["emitter"] = "Sparks";
        change(keywords);
        ::testing::internal::CaptureStdout();  // no particle texture: the developer notices
        AddParticleAnimator(keywords);
        ::testing::internal::GetCapturedStdout();
    };
    particle([](bp::dict& k) { k["path"].del(); });
    particle([](bp::dict& k) { k["emitter"].del(); });
    // A widget of None is passed over in silence: the log below holds two messages for three
    // calls.
    particle([](bp::dict& k) { k["widget"] = bp::object(); });
    EXPECT_EQ(widget->GetRenderAnimatorCount(), 0u);
    EXPECT_THAT(Logged(), ElementsAre(LogEntry{true, "Bad particle, path= *ParticlePath not set"},
                                      LogEntry{true, "Bad particle, emitter= *EmitterName not set"}));
    particle([](bp::dict& k) { k["loop"] = true; });
    // With every keyword present the animator is attached even though the texture is missing; no
    // render run follows that would drop it.
    EXPECT_EQ(widget->GetRenderAnimatorCount(), 1u);
}

}  // namespace
