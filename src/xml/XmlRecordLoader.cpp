/*
 * Runs the loading steps of XML files so that a rejected record becomes a report and a false
 * result instead of an exception, and writes the log lines the scene loaders share.
 */
#include "xml/XmlRecordLoader.h"

#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "interfaces/IResourcePack.h"

namespace VE {

bool RunXmlLoadStep(const std::function<void()>& step, const std::function<void(const XXmlError&)>& report) {
    try {
        step();
        return true;
    } catch (const XXmlError& e) {
        // Other exception types are not caught here and go on to the caller.
        report(e);
        return false;
    }
}

bool RunXmlLoadStep(const std::string& identification, const std::function<void()>& step) {
    return RunXmlLoadStep(step, [&](const XXmlError& e) { GetAppLog() << identification << " load error:\n" << e.what(); });
}

bool ResourceFileExists(const TPathTemplate& path) {
    IResourcePack* pack = GetResourcePack();
    // Without a resource pack each file counts as missing.
    return pack && pack->FileExists(path);
}

void LogSceneRecordFileMissing(const char* fileName) {
    GetAppLog() << "CInfoStorage: Resource not found- " << fileName;
}

void LogSceneRecordFileLoaded(const char* fileName, size_t count) {
    GetAppLog() << "CInfoStorage: " << fileName << " - Loaded " << uint64_t(count) << " records";
}

}  // namespace VE
