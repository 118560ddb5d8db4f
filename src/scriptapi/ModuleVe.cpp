#include "core/LogWriter.h"
#include "scriptapi/PyAppLogger.h"
#include "scriptapi/ScriptModules.h"

#include <boost/python.hpp>
#include <vector2d.h>

#include <memory>

BOOST_PYTHON_MODULE(ve) {
    using namespace boost::python;
    using VE::Scripting::CPyAppLogger;
    VE::GetAppLog() << "[Script] Init python module VE...";
    // The positions the scenes hand to their handlers; the vector's arithmetic arrives with
    // the rest of the module.
    using TVec2f = irr::core::vector2df;
    class_<TVec2f, std::shared_ptr<TVec2f>>("Vec2f", init<>())
        .def(init<float, float>())
        .def_readwrite("x", &TVec2f::X)
        .def_readwrite("y", &TVec2f::Y);
    class_<CPyAppLogger, std::shared_ptr<CPyAppLogger>>("PyAppLogger")
        .def("write", &CPyAppLogger::write)
        .def("flush", &CPyAppLogger::flush);
}
