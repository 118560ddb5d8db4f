/*
 * Turns the named values of a script call into an envelope animator and hands it to the widget.
 * AddEnvelopeAnimator parses the range and curve first, then the timing, and adds the animator as
 * its last step. A refused or unconvertible value therefore leaves the widget without a
 * half-configured animator.
 */
#include "scenery/animator/EnvelopeKeywords.h"

#include "core/LogWriter.h"
#include "scene_interfaces/IScene.h"
#include "scene_interfaces/IWidget.h"
#include "scenery/animator/EnvelopeAnimator.h"
#include "scenery/animator/ScriptKeywords.h"

namespace VE {

namespace bp = boost::python;

namespace {

void LogBadAnimator(const char* text) { GetAppLog().BeginError() << text; }

// A script integer read as signed 32 bits and widened with its sign.
uint64_t WidenedInteger(const bp::dict& keywords, const char* name) {
    // The sign is kept on purpose: -500 becomes 2^64 - 500, which wraps to 500 less when added to
    // an unsigned time.
    return uint64_t(int64_t(Keyword<int32_t>(keywords, name)));
}

}  // namespace

void AddEnvelopeAnimator(const bp::dict& keywords) {
    if (bp::object(keywords["widget"]).is_none()) return;
    IWidget& widget = Keyword<IWidget&>(keywords, "widget");
    auto animator = std::make_shared<CEnvelopeAnimator>();
    if (const IScene* scene = widget.GetScene()) animator->scene_uid = scene->uid;
    if (!keywords.has_key("field")) {
        LogBadAnimator("Bad animator, field=scenery.ANIMATORFIELD.* not set");
        return;
    }
    // The code is not checked here; CEnvelopeAnimator::Attach binds a setter that does nothing to
    // one outside its table.
    animator->animatorfield = EAnimatorField(Keyword<int32_t>(keywords, "field"));
    // ParseAnimatorKeywords writes the range only when both ends are given, yet start_y reads it
    // either way, so it needs defined values.
    animator->a_start = animator->a_end = 0.0f;
    ParseAnimatorKeywords(*animator, keywords);
    if (!keywords.has_key("from_") || !keywords.has_key("to")) {
        LogBadAnimator("Bad animator, must have from_/to=, OR fromx/tox=, OR fromy/toy=");
        return;
    }
    if (!ParseAnimatorTiming(*animator, keywords)) return;
    widget.AddAnimator(animator);
}

void ParseAnimatorKeywords(CAnimatorBase& animator, const bp::dict& keywords) {
    if (keywords.has_key("name")) animator._name = Keyword<std::string>(keywords, "name");
    if (keywords.has_key("from_") && keywords.has_key("to")) {
        animator.a_start = Keyword<float>(keywords, "from_");
        animator.a_end = Keyword<float>(keywords, "to");
    }
    if (keywords.has_key("attn")) animator.attn = Keyword<float>(keywords, "attn");
    if (keywords.has_key("start_y")) {
        // Limits start_y to the range, which must be parsed by now. For 0 to 10, a start_y of 15
        // becomes 10, -3 becomes 0 and 4 stays.
        const float s = Keyword<float>(keywords, "start_y");
        const float low = animator.a_start > s ? animator.a_start : s;
        animator.starty = animator.a_end > low ? low : animator.a_end;
    }
    // With the parameter running from 0 to 1 the amplitude itself reaches the setter, so from_ and
    // to are field values directly.
    animator.p_start = 0.0f;
    animator.p_end = 1.0f;
    animator.envelope = keywords.has_key("envelope")
                            ? Generated::EnvelopeType(Keyword<int32_t>(keywords, "envelope"))
                            : Generated::EnvelopeType::Linear;
}

bool ParseAnimatorTiming(CAnimatorBase& animator, const bp::dict& keywords) {
    animator.start = keywords.has_key("start") ? WidenedInteger(keywords, "start") : 0;
    if (auto* envelope = dynamic_cast<CEnvelopeAnimator*>(&animator))
        envelope->SetLoop(keywords.has_key("loop") && Keyword<bool>(keywords, "loop"));
    const bool hasSpeed = keywords.has_key("speed"), hasDuration = keywords.has_key("duration");
    // Given both, each has its own role: the speed drives the curve parameter and the duration
    // decides when the run ends.
    if (hasSpeed && hasDuration) {
        animator.duration = WidenedInteger(keywords, "duration");
        animator.speed = Keyword<float>(keywords, "speed");
        return true;
    }
    if (hasDuration) {
        animator.duration = WidenedInteger(keywords, "duration");
        if (animator.duration == 0) {
            LogBadAnimator("Bad animator, duration 0");
            return false;
        }
        // The rate that brings t to 1 just as the run ends: 500 ms gives 0.002 per millisecond.
        animator.speed = 1.0f / float(animator.duration);
        return true;
    }
    if (hasSpeed) {
        animator.speed = Keyword<float>(keywords, "speed");
        // A negative speed would run the curve backwards from its start without end: refused
        // like a zero one (NaN too).
        if (!(animator.speed >= 0.000001f)) {
            LogBadAnimator("Bad animator, speed too small or 0");
            return false;
        }
        // Zero means no end: the envelope goes on updating, and without looping a linear curve
        // holds its final value.
        animator.duration = 0;
        return true;
    }
    LogBadAnimator("Bad animator, must have duration= OR speed=");
    return false;
}

}  // namespace VE
