#pragma once
// What the player's progress asks of a close-up ("pocket") scene: the quests close the open
// close-ups once their scene is completed. The close-up scene (CPocketScene) implements it;
// the quest engine finds it as the scene of the POCKET or SUBPOCKET layer.

namespace VE {

class IPocket {
public:
    // The closing effect, then the close a moment later.
    virtual void FadeOutAndCloseLater() = 0;

protected:
    IPocket() = default;
    ~IPocket() = default;
};

}  // namespace VE
