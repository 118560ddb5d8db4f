#include "core/LogWriter.h"
#include "scriptapi/ScriptModules.h"

#include <boost/python.hpp>

BOOST_PYTHON_MODULE(scenery) {
    VE::GetAppLog() << "[Script] Init python module SCENERY...";
}
