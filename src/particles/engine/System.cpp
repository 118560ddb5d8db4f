/*
 * Steps and draws an effect's groups in the order they were added. Update cuts the elapsed time
 * first, then saves it up or splits it, and passes each resulting step to all groups before the
 * next one starts. The rules are shared by all systems, while saved time belongs to each system.
 */
#include "particles/engine/System.h"

#include <algorithm>
#include <cmath>

namespace SPK::IRR {

namespace {

constexpr int kMostAdaptiveSteps = 1000;

struct TStepRules {
    bool clamp = false;
    float clampStep = 0.0f;
    bool adaptive = false;
    float minStep = 0.0f, maxStep = 0.0f;
};

TStepRules g_rules;

}  // namespace

void IRRSystem::SetClampStep(bool enabled, float maxStep) {
    g_rules.clamp = enabled && maxStep > 0.0f;
    g_rules.clampStep = maxStep;
}

void IRRSystem::UseAdaptiveStep(float minStep, float maxStep) {
    g_rules.adaptive = maxStep > 0.0f && std::isfinite(maxStep);
    g_rules.maxStep = maxStep;
    g_rules.minStep = minStep > 0.0f ? std::min(minStep, maxStep) : 0.0f;
}

void IRRSystem::AddGroup(std::shared_ptr<Group> group) {
    if (group && std::find(m_groups.begin(), m_groups.end(), group) == m_groups.end())
        m_groups.push_back(std::move(group));
}

void IRRSystem::Update(float seconds) {
    if (!(seconds > 0.0f)) return;
    if (g_rules.clamp) seconds = std::min(seconds, g_rules.clampStep);
    if (!g_rules.adaptive) return Step(seconds);
    float total = m_savedTime + seconds;
    // An infinite total would leave each step infinite as well.
    if (!std::isfinite(total)) total = g_rules.maxStep * float(kMostAdaptiveSteps);
    if (total < g_rules.minStep) {
        m_savedTime = total;
        return;
    }
    m_savedTime = 0.0f;
    // A total of 0.05 with largest step 0.02 gives 3 steps of about 0.0167. At the cap the steps
    // grow longer and no time is dropped: 30 s gives 1000 steps of 0.03. The cap is applied before
    // the conversion, so the int cannot overflow.
    const int steps = int(std::min(std::ceil(double(total) / g_rules.maxStep), double(kMostAdaptiveSteps)));
    const float step = total / float(std::max(steps, 1));
    for (int i = 0; i < steps; ++i) Step(step);
}

void IRRSystem::Step(float seconds) {
    for (const std::shared_ptr<Group>& group : m_groups) group->Update(seconds);
}

void IRRSystem::Render() const {
    for (const std::shared_ptr<Group>& group : m_groups) group->Render();
}

}  // namespace SPK::IRR
