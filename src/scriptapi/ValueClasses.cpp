#include "interfaces/Services.h"
#include "core/Angle.h"
#include "core/Color.h"
#include "scriptapi/PyAppLogger.h"
#include "scriptapi/VeClasses.h"

#include <boost/python.hpp>
#include <vector2d.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

namespace {

using namespace VE;
namespace bp = boost::python;
using TVec2f = irr::core::vector2df;
using TVec2I32 = irr::core::vector2di;

// The in-place operators answer the object itself, so that "v += w" keeps the name bound to it.
bp::object AddInPlace(bp::object self, const TVec2f& other) {
    TVec2f& v = bp::extract<TVec2f&>(self);
    v += other;
    return self;
}

bp::object ScaleInPlace(bp::object self, float factor) {
    TVec2f& v = bp::extract<TVec2f&>(self);
    v *= factor;
    return self;
}

TVec2f Negated(const TVec2f& v) { return -v; }
TVec2f Scaled(const TVec2f& v, float factor) { return v * factor; }
TVec2f Divided(const TVec2f& v, float divisor) { return v / divisor; }
TVec2f Sum(const TVec2f& a, const TVec2f& b) { return a + b; }
TVec2f Difference(const TVec2f& a, const TVec2f& b) { return a - b; }
// The engine's ordering and equality: coordinates within 0.000001 count as equal. The vector's
// own <= and >= answer true whenever the x values count as equal, whatever y: built from < and
// > instead, they order by y there as < and > do.
bool Greater(const TVec2f& a, const TVec2f& b) { return a > b; }
bool GreaterOrEqual(const TVec2f& a, const TVec2f& b) { return a > b || a == b; }
bool Less(const TVec2f& a, const TVec2f& b) { return a < b; }
bool LessOrEqual(const TVec2f& a, const TVec2f& b) { return a < b || a == b; }
bool Equal(const TVec2f& a, const TVec2f& b) { return a == b; }
bool NotEqual(const TVec2f& a, const TVec2f& b) { return a != b; }

void Swap(TVec2f& a, TVec2f& b) { std::swap(a, b); }
float Dot(const TVec2f& a, const TVec2f& b) { return a.dotProduct(b); }
float Length(const TVec2f& v) { return v.getLength(); }
TAngle Direction(const TVec2f& v) { return TAngle(std::atan2(v.Y, v.X)); }

// Longer than max: scaled to that length (the normalisation leaves a zero vector alone).
void Clamp(TVec2f& v, float max) {
    if (max < v.getLength()) v.normalize() *= max;
}

void Rotate(TVec2f& v, const TAngle& angle) {
    const float c = std::cos(angle.GetRadians()), s = std::sin(angle.GetRadians());
    v.set(v.X * c - v.Y * s, v.X * s + v.Y * c);
}

void Perp(TVec2f& v) { v.set(-v.Y, v.X); }

std::string Repr(const TVec2f& v) {
    std::ostringstream text;
    text << v.X << ';' << v.Y;
    return text.str();
}

std::shared_ptr<TColor_t> MakeColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    return std::make_shared<TColor_t>(TColor_t{red, green, blue, alpha});
}

// A copy of the mouse position in game coordinates; (0, 0) without an application.
TVec2f GetMouse() {
    return GetMousePosition();
}

}  // namespace

namespace VE::Scripting {

void RegisterValueClasses() {
    using namespace boost::python;
    class_<CPyAppLogger, std::shared_ptr<CPyAppLogger>>("PyAppLogger")
        .def("write", &CPyAppLogger::write)
        .def("flush", &CPyAppLogger::flush);
    class_<TAngle, std::shared_ptr<TAngle>>("Angle", init<>())
        .def("GetDegrees", &TAngle::GetDegrees)
        .def("GetRadians", &TAngle::GetRadians);
    class_<TVec2f, std::shared_ptr<TVec2f>>("Vec2f", init<>())
        .def_readwrite("x", &TVec2f::X)
        .def_readwrite("y", &TVec2f::Y)
        .def(init<float, float>())
        .def("Swap", &Swap)
        .def("__neg__", &Negated)
        .def("__iadd__", &AddInPlace)
        .def("__imul__", &ScaleInPlace)
        .def("__mul__", &Scaled)
        .def("__div__", &Divided)
        .def("__truediv__", &Divided)
        .def("__add__", &Sum)
        .def("__sub__", &Difference)
        .def("__gt__", &Greater)
        .def("__ge__", &GreaterOrEqual)
        .def("__lt__", &Less)
        .def("__le__", &LessOrEqual)
        .def("__eq__", &Equal)
        .def("__ne__", &NotEqual)
        .def("Dot", &Dot)
        .def("Length", &Length)
        .def("Angle", &Direction)
        .def("GetAngle", &Direction)
        .def("Clamp", &Clamp)
        .def("Rotate", &Rotate)
        .def("Perp", &Perp)
        .def("__repr__", &Repr);
    // The margins the options hand to scripts.
    class_<TVec2I32, std::shared_ptr<TVec2I32>>("Vec2I32", init<>())
        .def_readwrite("x", &TVec2I32::X)
        .def_readwrite("y", &TVec2I32::Y);
    def("GetMouse", &GetMouse);
}

void RegisterColorClass() {
    using namespace boost::python;
    class_<TColor_t, std::shared_ptr<TColor_t>>("TColor", init<>())
        .def("__init__", make_constructor(&MakeColor))
        .def_readwrite("Red", &TColor_t::red)
        .def_readwrite("Green", &TColor_t::green)
        .def_readwrite("Blue", &TColor_t::blue)
        .def_readwrite("Alpha", &TColor_t::alpha);
}

}  // namespace VE::Scripting
