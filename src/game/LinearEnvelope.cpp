/*
 * Builds a linear envelope animator in code and returns it unattached; the caller adds it to a
 * widget.
 */
#include "game/LinearEnvelope.h"

namespace VE {

std::shared_ptr<CEnvelopeAnimator> LinearEnvelope(EAnimatorField field, float from, float to, uint64_t start,
                                                  uint64_t duration) {
    auto envelope = std::make_shared<CEnvelopeAnimator>();
    envelope->animatorfield = field;
    envelope->envelope = Generated::EnvelopeType::Linear;
    // The caller's two values go into the a pair, while the p pair stays fixed at 0 to 1.
    envelope->a_start = from;
    envelope->a_end = to;
    envelope->p_start = 0.0f;
    envelope->p_end = 1.0f;
    envelope->start = start;
    envelope->duration = duration;
    return envelope;
}

}  // namespace VE
