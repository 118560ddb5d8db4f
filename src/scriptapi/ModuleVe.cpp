#include "core/LogWriter.h"
#include "scriptapi/PyAppLogger.h"
#include "scriptapi/ScriptModules.h"

#include <boost/python.hpp>

#include <memory>

BOOST_PYTHON_MODULE(ve) {
    using namespace boost::python;
    using VE::Scripting::CPyAppLogger;
    VE::GetAppLog() << "[Script] Init python module VE...";
    class_<CPyAppLogger, std::shared_ptr<CPyAppLogger>>("PyAppLogger")
        .def("write", &CPyAppLogger::write)
        .def("flush", &CPyAppLogger::flush);
}
