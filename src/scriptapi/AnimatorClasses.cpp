// The animator functions and classes of the "scenery" module. Animators that functions add to
// a widget reach the script as references the widget owns; copies and animators the script
// constructs are the script's own until it hands them to a widget (AddCustomAnimator).

#include "interfaces/Services.h"
#include "data/GameDatabase.h"
#include "scenery/BaseScene.h"
#include "scenery/Widget.h"
#include "scenery/animator/BuiltinParticleAnimator.h"
#include "scenery/animator/DistortAnimator.h"
#include "scenery/animator/EnvelopeAnimator.h"
#include "scenery/animator/EnvelopeKeywords.h"
#include "scenery/animator/ParticleAnimator.h"
#include "scenery/animator/PathAnimator.h"
#include "scriptapi/SceneryClasses.h"
#include "scriptapi/ScriptRef.h"

#include <boost/python.hpp>
#include <boost/python/raw_function.hpp>

#include <memory>
#include <string>
#include <typeinfo>

namespace VE::Scripting {

namespace bp = boost::python;

namespace {

// Functions that take their named values as one dictionary or as keyword arguments:
// AddEnvelopeAnimator({"widget": w, "field": ...}) or AddEnvelopeAnimator(widget=w, field=...).
template <void (*Build)(const bp::dict&)>
bp::object DictionaryOrKeywords(const char* name, const bp::tuple& arguments, const bp::dict& keywords) {
    if (bp::len(arguments) == 0) {
        Build(keywords);
        return bp::object();
    }
    if (bp::len(arguments) == 1 && bp::len(keywords) == 0) {
        const bp::extract<bp::dict> dictionary(arguments[0]);
        if (dictionary.check()) {
            Build(dictionary());
            return bp::object();
        }
    }
    const std::string text = std::string(name) + " takes one dictionary or keyword arguments";
    PyErr_SetString(PyExc_TypeError, text.c_str());
    bp::throw_error_already_set();
    return bp::object();
}

TScriptRef<CDistortAnimator> AddDistortAnimatorToWidget(CWidget* widget, uint32_t rows, uint32_t columns) {
    return WatchRef(AddDistortAnimator(widget, rows, columns));
}

// A path animator on the widget, which owns it; none for a None widget.
CPathAnimator* AddPathTo(CWidget* widget, uint64_t start, uint64_t duration) {
    if (!widget) return nullptr;
    auto animator = std::make_shared<CPathAnimator>();
    animator->start = start;
    animator->duration = duration;
    widget->AddAnimator(animator);
    return animator.get();
}

// "AddPathAnimator" takes the duration before the start; the script fills the empty path.
TScriptRef<CPathAnimator> AddPathAnimator(CWidget* widget, uint64_t duration, uint64_t start) {
    return WatchRef(AddPathTo(widget, start, duration));
}

// The "FollowPath" functions: along a copy of the database's path of that name; None and no
// animator when there is no such path.
TScriptRef<CPathAnimator> FollowPathAngleOffsetDir(CWidget* widget, const std::string& path, uint64_t start,
                                                   uint64_t duration, bool rotate, float degrees, bool forward) {
    CGameDatabase* database = GetDatabase();
    Generated::MBezierPath found;
    if (!widget || !database || !database->bezierPaths.FindBezierPathByName(path, found)) return {};
    CPathAnimator* animator = AddPathTo(widget, start, duration);
    static_cast<Generated::MBezierPath&>(*animator) = found;
    animator->rotate = rotate;
    animator->angleOffset = degrees * 0.017453292f;
    animator->forward = forward;
    return WatchRef(animator);
}
TScriptRef<CPathAnimator> FollowPathAngleOffset(CWidget* widget, const std::string& path, uint64_t start,
                                                uint64_t duration, bool rotate, float degrees) {
    return FollowPathAngleOffsetDir(widget, path, start, duration, rotate, degrees, true);
}
TScriptRef<CPathAnimator> FollowPath(CWidget* widget, const std::string& path, uint64_t start, uint64_t duration,
                                     bool rotate) {
    return FollowPathAngleOffsetDir(widget, path, start, duration, rotate, 0.0f, true);
}

// "AddParticles": scripts hold the scene base and the widget, not their interfaces.
void AddParticlesToWidget(CBaseScene* scene, CWidget* widget, const std::string& name, float x, float y,
                          uint64_t start, uint64_t duration, bool renderBefore, uint64_t prewarm) {
    AddParticles(scene, widget, name, x, y, start, duration, renderBefore, prewarm);
}

// The holder of an animator object of one registered class, if it is one. A bare animator
// base would raise from its first update on the widget: refused here instead.
template <class T>
bool TakeAs(const bp::object& object, std::shared_ptr<CAnimatorBase>& owned) {
    bp::extract<TScriptRef<T>&> ref(object);
    if (!ref.check()) return false;
    TScriptRef<T>& holder = ref();
    const T* animator = holder.get();  // raises for an animator that is gone
    if (animator && typeid(*animator) == typeid(CAnimatorBase)) {
        PyErr_SetString(PyExc_NotImplementedError, "AddCustomAnimator: a bare CAnimatorBase cannot run on a widget");
        bp::throw_error_already_set();
    }
    owned = holder.HandOver();
    return true;
}

}  // namespace

std::shared_ptr<CAnimatorBase> TakeScriptAnimator(const bp::object& animator) {
    std::shared_ptr<CAnimatorBase> owned;
    if (TakeAs<CAnimatorBase>(animator, owned) || TakeAs<CPathAnimator>(animator, owned) ||
        TakeAs<CEnvelopeAnimator>(animator, owned) || TakeAs<CDistortAnimator>(animator, owned))
        return owned;
    PyErr_SetString(PyExc_TypeError, "AddCustomAnimator: the argument is no animator");
    bp::throw_error_already_set();
    return nullptr;
}

void RegisterAnimatorFunctions() {
    using bp::def;
    def("AddEnvelopeAnimator", bp::raw_function([](const bp::tuple& arguments, const bp::dict& keywords) {
            return DictionaryOrKeywords<&AddEnvelopeAnimator>("AddEnvelopeAnimator", arguments, keywords);
        }));
    def("AddParticleAnimator", bp::raw_function([](const bp::tuple& arguments, const bp::dict& keywords) {
            return DictionaryOrKeywords<&AddParticleAnimator>("AddParticleAnimator", arguments, keywords);
        }));
    def("AddDistortAnimator", &AddDistortAnimatorToWidget);
    def("AddPathAnimator", &AddPathAnimator);
    def("FollowPath", &FollowPath);
    def("FollowPathAngleOffset", &FollowPathAngleOffset);
    def("FollowPathAngleOffsetDir", &FollowPathAngleOffsetDir);
    def("AddParticles", &AddParticlesToWidget);
}

void RegisterAnimatorClasses() {
    using bp::bases;
    bp::class_<CAnimatorBase, TScriptRef<CAnimatorBase>, boost::noncopyable>("CAnimatorBase", bp::no_init)
        .def("__init__", bp::make_constructor(&NewOwned<CAnimatorBase>));
    bp::class_<CBezierPath, std::shared_ptr<CBezierPath>>("CBezierPath", bp::init<>())
        .def("AddPointsV", &CBezierPath::AddPointsV)
        .def("AddPointsF", &CBezierPath::AddPointsF);
    // The path methods come from its base CBezierPath.
    bp::class_<CPathAnimator, bases<CAnimatorBase, CBezierPath>, TScriptRef<CPathAnimator>, boost::noncopyable>(
        "CPathAnimator", bp::no_init)
        .def("__init__", bp::make_constructor(&NewOwned<CPathAnimator>));
    bp::class_<CEnvelopeAnimator, bases<CAnimatorBase>, TScriptRef<CEnvelopeAnimator>, boost::noncopyable>(
        "CEnvelopeAnimator", bp::no_init)
        .def("SetAmplEnd", &CEnvelopeAnimator::SetAmplEnd)
        .def("SetParamStart", &CEnvelopeAnimator::SetParamStart)
        .def("SetParamEnd", &CEnvelopeAnimator::SetParamEnd)
        .def("SetStart", &CEnvelopeAnimator::SetStart)
        .def("SetDuration", &CEnvelopeAnimator::SetDuration);
    bp::class_<CDistortAnimator, bases<CAnimatorBase>, TScriptRef<CDistortAnimator>, boost::noncopyable>(
        "CDistortAnimator", bp::no_init)
        .def("AddEmitter", &CDistortAnimator::AddEmitter);
}

}  // namespace VE::Scripting
