#pragma once
// The envelope animators the game makes in code: a run of one widget field along a curve.

#include "scenery/animator/EnvelopeAnimator.h"

#include <cstdint>
#include <memory>

namespace VE {

// From `from` to `to` along the curve over `duration` ms, starting `start` ms after it is
// attached.
inline std::shared_ptr<CEnvelopeAnimator> Envelope(EAnimatorField field, Generated::EnvelopeType curve, float from,
                                                   float to, uint64_t start, uint64_t duration) {
    return MakeEnvelope(field, curve, from, to, 0.0f, 1.0f, start, duration);
}

// The same in a straight line.
inline std::shared_ptr<CEnvelopeAnimator> LinearEnvelope(EAnimatorField field, float from, float to, uint64_t start,
                                                         uint64_t duration) {
    return MakeLinearEnvelope(field, from, to, 0.0f, 1.0f, start, duration);
}

}  // namespace VE
