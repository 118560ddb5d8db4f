#pragma once
// An animator record of kind "script": it keeps its script text and does nothing on a
// widget (it ends at its first update). It cannot be copied.

#include "scenery/animator/AnimatorBase.h"

#include <string>

namespace VE {

class CScriptAnimator : public CAnimatorBase {
public:
    // The record, then the text of the first "ScriptEffect" child.
    void Load(pugi::xml_node element) override;
    // Keeps no target.
    void Attach(IWidget* /*widget*/) override {}
    bool Update(uint64_t /*time*/) override { return false; }

    const std::string& GetScriptText() const { return m_scriptText; }

private:
    std::string m_scriptText;
};

}  // namespace VE
