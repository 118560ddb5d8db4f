#include "xml/XmlRecordLoader.h"

#include "core/LogWriter.h"
#include "xml/XmlError.h"

namespace VE {

bool RunXmlLoadStep(const std::string& identification, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const XXmlError& e) {
        GetAppLog() << identification << " load error:\n" << e.what();
        return false;
    }
}

}  // namespace VE
