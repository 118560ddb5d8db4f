#include "app/Application.h"
#include "core/LogWriter.h"
#include "scriptapi/PyAppLogger.h"
#include "scriptapi/ScriptModules.h"

#include <boost/python.hpp>

#include <memory>

namespace {

using namespace VE;

// Scene requests of scripts and of the links' click expressions; nothing before the
// application exists.
void ChangeScene(int32_t layer, const std::string& name) {
    if (CApplication* application = GetCApplication()) application->ChangeScene(layer, name);
}

void ChangeSceneByGuid(int32_t layer, const std::string& uid) {
    if (CApplication* application = GetCApplication()) application->ChangeSceneByGuid(layer, StringToGuid<GUID_SCENE>(uid));
}

void DestroyScene(int32_t layer) {
    if (CApplication* application = GetCApplication()) application->DestroyScene(layer);
}

}  // namespace

BOOST_PYTHON_MODULE(ve) {
    using namespace boost::python;
    using VE::Scripting::CPyAppLogger;
    VE::GetAppLog() << "[Script] Init python module VE...";
    class_<CPyAppLogger, std::shared_ptr<CPyAppLogger>>("PyAppLogger")
        .def("write", &CPyAppLogger::write)
        .def("flush", &CPyAppLogger::flush);
    enum_<EApplicationSceneLayer>("SCENELAYER")
        .value("SCENE", EApplicationSceneLayer::SCENE)
        .value("COMMON_ANIM", EApplicationSceneLayer::COMMON_ANIM)
        .value("POCKET", EApplicationSceneLayer::POCKET)
        .value("SUBPOCKET", EApplicationSceneLayer::SUBPOCKET)
        .value("UI", EApplicationSceneLayer::UI)
        .value("TUTORIAL", EApplicationSceneLayer::TUTORIAL)
        .value("DIALOG", EApplicationSceneLayer::DIALOG)
        .value("POPUPS", EApplicationSceneLayer::POPUPS)
        .value("CURSOR", EApplicationSceneLayer::CURSOR);
    def("ChangeScene", &ChangeScene);
    def("ChangeSceneByGuid", &ChangeSceneByGuid);
    def("DestroyScene", &DestroyScene);
}
