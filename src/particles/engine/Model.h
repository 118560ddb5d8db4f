#pragma once
// What the particles of a group are: which parameters they carry and how each one's value
// is chosen at birth and changes over the particle's life, and how long they live.
//
// A parameter that is not enabled keeps its default (colour and alpha 1, size 1, mass 1,
// everything else 0). An enabled one is
//   - constant: the first value given;
//   - random: drawn at birth between the minimum and maximum;
//   - mutable: going linearly from a start value to an end value over the life (each drawn
//     from its range when the parameter is random as well);
//   - interpolated: read from the model's curve for it at the particle's age over its life
//     time (this wins over mutable).
//
// Ownership: models are held by shared pointers (a group holds its model); a model owns
// the curves of its interpolated parameters.

#include "particles/engine/ParticleBase.h"

#include <array>
#include <memory>
#include <vector>

namespace SPK {

// A curve over the particle's age divided by its life time (0 at birth, 1 at death). Each
// point has two values; every particle takes its own fixed blend of the two, so a curve
// with equal values is the same for all particles.
class Interpolator {
public:
    struct TEntry {
        float x, y0, y1;
    };

    // A looping curve starts again after x 1; otherwise the end values hold.
    void SetLooping(bool looping) { m_looping = looping; }
    bool IsLooping() const { return m_looping; }

    // Keeps the points ordered by x; a point at an x already present goes after it. A point
    // whose x is not a finite number is ignored.
    void AddEntry(float x, float y0, float y1);
    // Samples y = offsetY + amplitude * sin(2 pi (x - offsetX) / period) over `length`
    // periods from startX, with the minimum amplitude as y0 and the maximum as y1. Nothing
    // for a zero or non-finite period, a non-positive length or fewer than two samples; at
    // most 4096 samples are taken.
    void GenerateSinCurve(float period, float amplitudeMin, float amplitudeMax, float offsetX, float offsetY,
                          float startX, int32_t length, int32_t nbSamples);

    const std::vector<TEntry>& GetEntries() const { return m_entries; }
    // The value at x for a particle's blend (0: y0, 1: y1); `fallback` when the curve has no
    // point. Linear between points, the end values outside them.
    float Evaluate(float x, float blend, float fallback) const;

private:
    std::vector<TEntry> m_entries;
    bool m_looping = false;
};

class Model {
public:
    // The four sets are bit sets over EParam; mutable, random and interpolated count only
    // for enabled parameters.
    Model(uint32_t enableFlag, uint32_t mutableFlag, uint32_t randomFlag, uint32_t interpolatedFlag);

    bool IsEnabled(EParam param) const { return (m_enabled & FlagOf(param)) != 0; }
    bool IsMutable(EParam param) const { return (m_mutable & FlagOf(param)) != 0; }
    bool IsRandom(EParam param) const { return (m_random & FlagOf(param)) != 0; }
    bool IsInterpolated(EParam param) const { return (m_interpolated & FlagOf(param)) != 0; }

    // One value: the parameter is that value (start and end).
    void SetParam(EParam param, float value);
    // Two values: start and end for a mutable parameter, else minimum and maximum.
    void SetParam(EParam param, float first, float second);
    // Four values: the start range and the end range.
    void SetParam(EParam param, float startMin, float startMax, float endMin, float endMax);
    // The four stored values: start minimum, start maximum, end minimum, end maximum.
    const std::array<float, 4>& GetParamValues(EParam param) const { return m_values[size_t(param)]; }
    static float GetDefaultValue(EParam param);

    // Life times are drawn in [min, max]; a value that is not a finite number counts as 0.
    void SetLifeTime(float min, float max);
    float GetLifeTimeMin() const { return m_lifeTimeMin; }
    float GetLifeTimeMax() const { return m_lifeTimeMax; }
    // Immortal particles never die of age.
    void SetImmortal(bool immortal) { m_immortal = immortal; }
    bool IsImmortal() const { return m_immortal; }

    // The curve of an interpolated parameter; null for any other.
    Interpolator* GetInterpolator(EParam param) const { return m_interpolators[size_t(param)].get(); }

private:
    uint32_t m_enabled, m_mutable, m_random, m_interpolated;
    std::array<std::array<float, 4>, kParamCount> m_values;
    float m_lifeTimeMin = 1.0f, m_lifeTimeMax = 1.0f;
    bool m_immortal = false;
    std::array<std::unique_ptr<Interpolator>, kParamCount> m_interpolators;
};

}  // namespace SPK
