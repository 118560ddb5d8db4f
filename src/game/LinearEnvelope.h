#pragma once
// The envelope animators the game makes in code: a straight run of one widget field.

#include "scenery/animator/EnvelopeAnimator.h"

#include <cstdint>
#include <memory>

namespace VE {

// From `from` to `to` over `duration` ms, starting `start` ms after it is attached.
inline std::shared_ptr<CEnvelopeAnimator> LinearEnvelope(EAnimatorField field, float from, float to, uint64_t start,
                                                         uint64_t duration) {
    return MakeLinearEnvelope(field, from, to, 0.0f, 1.0f, start, duration);
}

}  // namespace VE
