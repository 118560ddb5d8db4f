/*
 * Holds the value ranges of a model's parameters and the curves that drive some of them over a
 * particle's life. The constructor fixes which parameters are enabled, mutable, random or
 * interpolated, and SetParam then stores four values for each: start minimum, start maximum, end
 * minimum and end maximum. A group draws new particles from these values and calls Evaluate as
 * they age.
 */
#include "particles/engine/Model.h"

#include <algorithm>
#include <cmath>

namespace SPK {

namespace {

constexpr int32_t kMaxSinSamples = 4096;

float FiniteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

}  // namespace

void Interpolator::AddEntry(float x, float y0, float y1) {
    if (!std::isfinite(x)) return;
    // Keeps the entries sorted by x, as Evaluate's search needs. An equal x goes after those
    // already there, so two entries at one x make a jump in the order they were added.
    const auto at = std::upper_bound(m_entries.begin(), m_entries.end(), x,
                                     [](float value, const TEntry& entry) { return value < entry.x; });
    m_entries.insert(at, TEntry{x, y0, y1});
}

void Interpolator::GenerateSinCurve(float period, float amplitudeMin, float amplitudeMax, float offsetX,
                                    float offsetY, float startX, int32_t length, int32_t nbSamples) {
    // Two samples are the least that work, since the spacing divides by samples - 1.
    if (!std::isfinite(period) || period == 0.0f || length <= 0 || nbSamples < 2) return;
    const int32_t samples = std::min(nbSamples, kMaxSinSamples);
    // The length counts periods, and the samples include both ends: period 0.5, length 2 and 5
    // samples from 0 give x = 0, 0.25, 0.5, 0.75 and 1.
    const float span = period * float(length);
    for (int32_t i = 0; i < samples; ++i) {
        const float x = startX + span * float(i) / float(samples - 1);
        const float wave = std::sin(6.2831853f * (x - offsetX) / period);
        AddEntry(x, offsetY + amplitudeMin * wave, offsetY + amplitudeMax * wave);
    }
}

float Interpolator::Evaluate(float x, float blend, float fallback) const {
    if (m_entries.empty()) return fallback;
    if (m_looping) x -= std::floor(x);
    const auto value = [blend](const TEntry& entry) { return entry.y0 + (entry.y1 - entry.y0) * blend; };
    // Written as a negation so that an x that is not a number also ends here. Past these two
    // checks x lies strictly between the first and last entry, so the search below finds an entry
    // that has another before it.
    if (!(x > m_entries.front().x)) return value(m_entries.front());
    if (!(x < m_entries.back().x)) return value(m_entries.back());
    const auto next = std::upper_bound(m_entries.begin(), m_entries.end(), x,
                                       [](float v, const TEntry& entry) { return v < entry.x; });
    const TEntry& b = *next;
    const TEntry& a = *(next - 1);
    const float ratio = b.x > a.x ? (x - a.x) / (b.x - a.x) : 1.0f;
    return value(a) + (value(b) - value(a)) * ratio;
}

// Flags of parameters that are not enabled are dropped, and interpolated wins over mutable. The
// other masks read m_enabled, so it must be declared before them.
Model::Model(uint32_t enableFlag, uint32_t mutableFlag, uint32_t randomFlag, uint32_t interpolatedFlag)
    : m_enabled(enableFlag & kAllParamFlags), m_mutable(mutableFlag & m_enabled & ~interpolatedFlag),
      m_random(randomFlag & m_enabled), m_interpolated(interpolatedFlag & m_enabled) {
    for (int i = 0; i < kParamCount; ++i) {
        const float value = GetDefaultValue(EParam(i));
        m_values[size_t(i)] = {value, value, value, value};
        if (m_interpolated & (1u << i)) m_interpolators[size_t(i)] = std::make_unique<Interpolator>();
    }
}

float Model::GetDefaultValue(EParam param) {
    switch (param) {
    case EParam::Red:
    case EParam::Green:
    case EParam::Blue:
    case EParam::Alpha:
    case EParam::Size:
    case EParam::Mass:
        return 1.0f;
    default:
        return 0.0f;
    }
}

void Model::SetParam(EParam param, float value) { m_values[size_t(param)] = {value, value, value, value}; }

void Model::SetParam(EParam param, float first, float second) {
    // The values 2 and 5 become {2, 2, 5, 5} for a mutable parameter, going from 2 to 5, and {2,
    // 5, 2, 5} otherwise, a range to draw from.
    if (IsMutable(param)) m_values[size_t(param)] = {first, first, second, second};
    else m_values[size_t(param)] = {first, second, first, second};
}

void Model::SetParam(EParam param, float startMin, float startMax, float endMin, float endMax) {
    m_values[size_t(param)] = {startMin, startMax, endMin, endMax};
}

void Model::SetLifeTime(float min, float max) {
    // A limit that is infinite or not a number is stored as 0.
    m_lifeTimeMin = FiniteOrZero(min);
    m_lifeTimeMax = FiniteOrZero(max);
}

}  // namespace SPK
