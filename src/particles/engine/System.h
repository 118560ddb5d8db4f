#pragma once
// A particle system: the groups of one effect, stepped and drawn together. Stepping goes
// through the process-wide step rules that the application sets once at start:
//   - clamping: a step longer than the largest step is cut to it (the rest of the time is
//     dropped);
//   - adaptive steps: a step longer than the largest adaptive step is split into equal
//     steps no longer than it (at most 1000 of them), and steps shorter than the smallest
//     are saved up until they reach it.
// Without rules a system steps by the time it is given.
//
// Ownership: a system holds its groups by shared pointers.

#include "particles/engine/Group.h"

#include <memory>
#include <vector>

namespace SPK::IRR {

class IRRSystem {
public:
    // A largest step that is not above 0 turns clamping off.
    static void SetClampStep(bool enabled, float maxStep);
    // A largest step that is not above 0 turns adaptive steps off; a smallest step above the
    // largest counts as the largest.
    static void UseAdaptiveStep(float minStep, float maxStep);

    // A null group, or one already in the system, is ignored.
    void AddGroup(std::shared_ptr<Group> group);
    const std::vector<std::shared_ptr<Group>>& GetGroups() const { return m_groups; }

    // Per frame: advances every group by the elapsed seconds under the step rules.
    void Update(float seconds);
    // Per frame: draws the groups in the order added.
    void Render() const;

private:
    void Step(float seconds);

    std::vector<std::shared_ptr<Group>> m_groups;
    float m_savedTime = 0.0f;  // adaptive steps: time too short to step yet
};

}  // namespace SPK::IRR
