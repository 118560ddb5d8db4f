#pragma once
// Envelope animators built by scene scripts from named values (the script function
// AddEnvelopeAnimator, given one dictionary or keyword arguments). Bad values are reported
// as error entries beginning "Bad animator, " and build nothing; a missing "widget" or a
// value that does not convert raises in the calling script (boost::python::error_already_set).

#include <boost/python.hpp>

namespace VE {

class CAnimatorBase;

// Builds one envelope animator from widget, field, from_, to and the optional name, attn,
// start_y, envelope, start, loop, speed and duration keywords and adds it to the widget;
// widget=None does nothing.
void AddEnvelopeAnimator(const boost::python::dict& keywords);
// Name, range (from_/to), attn, start_y and curve; p_start 0 and p_end 1.
void ParseAnimatorKeywords(CAnimatorBase& animator, const boost::python::dict& keywords);
// Start, loop (envelopes only) and the timing from speed and/or duration; false, after its
// error entry, when the timing is unusable.
bool ParseAnimatorTiming(CAnimatorBase& animator, const boost::python::dict& keywords);

}  // namespace VE
