#pragma once
// The data models of a particle-effect file ("particles.xml" in a scene's "particles"
// folder): one per element kind. Load never fails (a bad value reads as its default); Save
// writes the element's own properties (a group's children are not written) and throws
// QRT::XXmlError for an enum field holding a number outside its table.
//
//   <System>
//     <Preview .../>                       MPreviewPreferences (editor settings)
//     <Group name="...">                   MGroup
//       <Renderer/> <Model/> <Emitter/> <Zone/> <Modifier/> <Interpolator/>
//     </Group>
//   </System>

#include "generated/PropertyList.h"
#include "particles/ParticleAttributes.h"

#include <string>
#include <vector>

namespace QRT {

// The particle models implement the data models' interface.
using ISerializable = VE::ISerializable;

}  // namespace QRT

namespace Generated {

enum class ERendererType : int32_t {
    GlQuad, GlLine, GlLineTrail, GlPoint, IrrQuad, IrrLine, IrrPoint, SfmlDrawable, SfmlQuad, SfmlLine, SfmlPoint
};
enum class ERendererBlending : int32_t { None, Add, Alpha };
enum class EEmitterType : int32_t { Normal, Random, Spheric, Static, Straight };
enum class EZoneType : int32_t { AABox, Line, Plane, Point, Ring, Sphere };
enum class EModifierType : int32_t { Collision, Destroyer, LinearForce, Group, Obstacle, PointMass, Rotator, Vortex };
enum class EForceFactorType : int32_t { None, Linear, Square };
// The particle parameter names of forces and interpolators ("red", "size"...).
enum class EParameterName : int32_t {
    ErrorBadParam, Red, Green, Blue, Alpha, Size, Mass, Angle, TextureIndex, RotationSpeed, Custom0, Custom1, Custom2,
    Age, Param, Vel
};
enum class EDataSource : int32_t { Points, Sine, Polynomial };
enum class EInterpolationType : int32_t { Life };

class MGroup : public VE::TGeneratedModel<MGroup> {
public:
    static const VE::IPropertyList<MGroup>& Properties();

    std::string name;
    float friction = 0.0f;
    irr::core::vector3df gravity{0, 0, 0};
    bool enableSorting = false;
    bool enableDistanceComputation = false;
    bool enableAABBComputing = false;
    int32_t capacity = 2100;
};

class MRenderer : public VE::TGeneratedModel<MRenderer> {
public:
    static const VE::IPropertyList<MRenderer>& Properties();

    std::string name;
    std::string texture;  // file name in the scene's "particles" folder
    bool active = true;
    ERendererType type = ERendererType::IrrQuad;
    ERendererBlending blending = ERendererBlending::None;
    bool alphaTest = true;
    float alphaTestThreshold = 0.05f;
    bool depthTest = false;
    bool depthWrite = false;
    irr::core::vector2df scale{0, 0};
    irr::core::vector2df irrq_atlasDimensions{0, 0};
};

// The four flags are bit sets over the particle parameters, bit 0 upwards: red, green,
// blue, alpha, size, mass, angle, texture index, rotation speed, custom 0 to 2. A param_
// list holds one value, two (a range) or four (start range, end range).
class MModel : public VE::TGeneratedModel<MModel> {
public:
    static const VE::IPropertyList<MModel>& Properties();

    std::string name;
    int32_t enableFlag = 0;
    int32_t mutableFlag = 0;
    int32_t randomFlag = 0;
    int32_t interpolatedFlag = 0;
    bool immortal = false;
    irr::core::vector2df lifeTimeMinMax{0, 0};
    std::vector<float> param_Red;
    std::vector<float> param_Green;
    std::vector<float> param_Blue;
    std::vector<float> param_Alpha;
    std::vector<float> param_Size;
    std::vector<float> param_Mass;
    std::vector<float> param_Angle;
    std::vector<int32_t> param_TextureIndex;
};

class MEmitter : public VE::TGeneratedModel<MEmitter> {
public:
    static const VE::IPropertyList<MEmitter>& Properties();

    std::string name;
    EEmitterType emitterType = EEmitterType::Normal;
    bool active = true;
    irr::core::vector3df direction{0, 0, 0};
    irr::core::vector2df force{0, 0};  // minimum; maximum
    float flow = 1.0f;
    int32_t tank = 1;
    bool normInverted = false;
    irr::core::vector2df sphericAngles{0, 0};
};

class MZone : public VE::TGeneratedModel<MZone> {
public:
    static const VE::IPropertyList<MZone>& Properties();

    std::string name;
    irr::core::vector3df position{0, 0, 0};
    EZoneType zonetype = EZoneType::Point;
    irr::core::vector3df aabox_Dimension{0, 0, 0};
    irr::core::vector3df line_Bound1{0, 0, 0};
    irr::core::vector3df line_Bound2{0, 0, 0};
    irr::core::vector3df normal{0, 0, 0};
    irr::core::vector2df ring_RadiusMinMax{0, 0};
    float sphere_Radius = 0.0f;
};

class MModifier : public VE::TGeneratedModel<MModifier> {
public:
    static const VE::IPropertyList<MModifier>& Properties();

    std::string name;
    bool active = true;
    bool localToSystem = true;
    int32_t trigger = 1;
    EModifierType type = EModifierType::Destroyer;
    float collision_Scale = 1.0f;
    float collision_Elasticity = 1.0f;
    irr::core::vector3df linearForce_Force{0, 0, 0};
    EForceFactorType linearForce_FactorType = EForceFactorType::None;
    EParameterName linearForce_FactorParam = EParameterName::ErrorBadParam;
    float obstacle_Bouncing = 1.0f;
    float obstacle_Friction = 1.0f;
    irr::core::vector3df pointMass_Position{0, 0, 0};
    float pointMass_Mass = 0.0f;
    float pointMass_MinDistance = 0.0f;
    irr::core::vector3df vortex_Position{0, 0, 0};
    irr::core::vector3df vortex_Direction{0, 0, 0};
    float vortex_RotationSpeed = 1.0f;
    bool vortex_RotationSpeed_Angular = true;
    float vortex_AttractionSpeed = 0.0f;
    bool vortex_AttractionSpeed_Linear = true;
    float vortex_EyeRadius = 0.0f;
    bool vortex_EnableKilling = true;
};

class MInterpolator : public VE::TGeneratedModel<MInterpolator> {
public:
    static const VE::IPropertyList<MInterpolator>& Properties();

    std::string name;
    EParameterName attachedTo = EParameterName::ErrorBadParam;
    EDataSource dataSource = EDataSource::Points;
    EInterpolationType ipl_type = EInterpolationType::Life;
    bool loopingEnabled = false;
    VE::TPointList graph;
    float scaleXVariation = 0.0f;
    float offsetXVariation = 0.0f;
    float sin_Period = 0.0f;
    irr::core::vector2df sin_Amplitude{0, 0};  // minimum; maximum
    irr::core::vector2df sin_Offset{0, 0};
    float sin_StartX = 0.0f;
    int32_t sin_Length = 0;
    int32_t sin_NbSamples = 0;
    float poly_Constant = 0.0f;
    float poly_Linear = 0.0f;
    float poly_Quadratic = 0.0f;
    float poly_Cubic = 0.0f;
    float poly_StartX = 0.0f;
    float poly_EndX = 0.0f;
    int32_t poly_NbSamples = 0;
};

// The editor's preview settings; Load overwrites every field (defaults where absent).
class MPreviewPreferences : public VE::TGeneratedModel<MPreviewPreferences> {
public:
    static const VE::IPropertyList<MPreviewPreferences>& Properties();

    irr::core::vector3df camera_pos{0, 0, 0};
    irr::core::vector3df camera_target{0, 0, 0};
    float camera_fov = 90.0f;
    irr::core::vector2df camera_zlimits{0, 0};  // near; far
    VE::TIntPair window_size{0, 0};             // width; height
    bool ortho = true;
    std::string background;
};

}  // namespace Generated
