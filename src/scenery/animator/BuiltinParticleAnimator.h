#pragma once
// The two particle effects built in code rather than read from an effect file: the area
// sparkle over a widget's whole area (a path containing "area_ho_particle") and the rare
// spark, one particle at a time at the widget's pivot (any other path). A render animator
// driving one particle group; copies share the group, its model, emitter and renderer.
//
// The device must outlive the animator (its renderer and texture).

#include "scenery/animator/AnimatorBase.h"

#include <boost/python.hpp>

#include <memory>
#include <string>

namespace irr::video {
class ITexture;
}

namespace SPK {
class Group;
class Model;
class StraightEmitter;
namespace IRR {
class IRRQuadRenderer;
}
}  // namespace SPK

namespace VE {

class CParticleAnimator_Old : public CAnimatorBase {
public:
    // The path selects the effect; the script's emitter name and loop are accepted, neither
    // built-in effect uses them.
    CParticleAnimator_Old(const std::string& path, const std::string& emitterName, bool loop);

    // Builds the effect for the widget (loads the particle texture: I/O); its run lasts the
    // particles' shortest life time.
    void Attach(IWidget* widget) override;
    // Per frame: steps and draws the group; false without a texture, and after the end once
    // the emitter has stopped and the group is empty.
    bool Update(uint64_t now) override;
    std::unique_ptr<IWidgetAnimator> Clone() const override { return std::make_unique<CParticleAnimator_Old>(*this); }

    void _InitAreaParticle(IWidget& widget);
    void _InitRaresparkParticle(IWidget& widget);

    const std::shared_ptr<SPK::Group>& GetGroup() const { return m_group; }
    const std::shared_ptr<SPK::StraightEmitter>& GetEmitter() const { return m_emitter; }
    const std::shared_ptr<SPK::IRR::IRRQuadRenderer>& GetRenderer() const { return m_renderer; }

private:
    struct TEffect;
    // The parts both effects share, then the effect's own values; false without a texture.
    bool Build(const TEffect& effect, const char* builder, bool& noticeWritten);

    std::string m_path;
    uint64_t m_end = 0;
    std::shared_ptr<irr::video::ITexture> m_texture;  // one reference, dropped with the last copy
    std::shared_ptr<SPK::Model> m_model;
    std::shared_ptr<SPK::StraightEmitter> m_emitter;
    std::shared_ptr<SPK::IRR::IRRQuadRenderer> m_renderer;
    std::shared_ptr<SPK::Group> m_group;
    uint64_t m_lastUpdate = 0;
};

// The script function AddParticleAnimator (one dictionary or keyword arguments): widget,
// path (lower-cased), emitter and the optional loop. A missing path or emitter is an error
// entry "Bad particle, ..." and builds nothing; widget=None does nothing.
void AddParticleAnimator(const boost::python::dict& keywords);

}  // namespace VE
