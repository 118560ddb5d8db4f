#pragma once
// One particle group of the scene's particle-effect file shown at a point of a widget, the
// effect following the widget. A render animator: it steps and draws its particle system
// while the widget is drawn. It cannot be copied.
//
// Ownership: the animator owns its system; the system and the animator share the groups;
// the renderer textures are kept alive with the animator. The device must outlive it.

#include "scenery/animator/AnimatorBase.h"

#include <vector2d.h>

#include <memory>
#include <string>
#include <vector>

namespace SPK {
class Group;
class Zone;
namespace IRR {
class IRRSystem;
}
}  // namespace SPK

namespace QRT {
class CGroupData;
}

namespace VE {

class IScene;
class ISprite;

class CParticleAnimatorNew : public CAnimatorBase {
public:
    // The group of the scene's effect file by name, at the widget's local point; start and
    // duration in ms (duration 0: no end of its own); prewarm in simulation units, one step
    // of 4 s per 4 units before the first frame.
    CParticleAnimatorNew(IScene* scene, const std::string& groupName, const irr::core::vector2df& offset,
                         uint64_t startMs, uint64_t durationMs, bool renderBefore, uint64_t prewarmUnits);
    ~CParticleAnimatorNew() override;

    // Builds the system and its group (I/O for the renderer's texture) and places it.
    void Attach(IWidget* widget) override;
    // Per frame: follows the widget, simulates the elapsed time and draws; false once the
    // run is over and a group has no particle left.
    bool Update(uint64_t now) override;

    // Gives the group's quad renderer the texture its record names and adds the group to
    // the system.
    virtual void SetupRenderer(const std::shared_ptr<SPK::Group>& group, const QRT::CGroupData& definition);
    // The mean of the emitter zones' positions over all groups; false when there is none.
    virtual bool GetEmittersCenter(irr::core::vector2df& centre) const;
    virtual void SetZonePosition(SPK::Zone& zone, const irr::core::vector2df& position);
    // Moves the emitter and modifier zones so that the emitters' centre lies on the point;
    // vortices sit on the point itself.
    virtual void MoveEmittersTo(const irr::core::vector2df& point);

    SPK::IRR::IRRSystem* GetSystem() const { return m_system.get(); }

private:
    std::unique_ptr<SPK::IRR::IRRSystem> m_system;
    uint64_t m_lastUpdate = 0;
    uint64_t m_end = 0;
    irr::core::vector2df m_offset;
    IScene* m_scene;  // not owned
    uint64_t m_prewarm;
    std::vector<std::shared_ptr<ISprite>> m_textures;
    std::vector<std::shared_ptr<SPK::Group>> m_groups;
    bool m_prewarmed = false;
    std::string m_groupName;
};

// The script function AddParticles: the animator added to the widget as a render animator;
// nothing for a null scene or widget.
void AddParticles(IScene* scene, IWidget* widget, const std::string& name, float x, float y, uint64_t start,
                  uint64_t duration, bool renderBefore, uint64_t prewarm);

}  // namespace VE
