#pragma once
// One live particle of a group, as the group's modifiers and renderer see it.

#include "particles/engine/ParticleBase.h"

namespace SPK {

struct Particle {
    Vector3D position;
    Vector3D velocity;           // pixels per second
    Vector3D previousPosition;   // where the last step started
    float age = 0.0f;            // seconds
    float lifeTime = 0.0f;       // seconds, drawn at birth
    float curveBlend = 0.0f;     // where between a curve's two values this particle lies
    bool killed = false;         // set by modifiers: the group removes it after this step
    float params[kParamCount] = {};
    // Start and end of the mutable parameters.
    float starts[kParamCount] = {};
    float ends[kParamCount] = {};

    float Param(EParam param) const { return params[int(param)]; }
};

}  // namespace SPK
