/*
 * Turns file system failures into error entries of the application log, through one sink without
 * state that all callers share.
 */
#include "resources/FileErrorLog.h"

#include "core/LogWriter.h"

namespace VE::Internal {

namespace {

class CFileErrorLog final : public Platform::IFileErrorSink {
public:
    void OnFileError(Platform::EFileOperation operation, const std::string& path, const std::string& reason) override {
        // Any operation other than PathExists is written as a folder listing.
        const char* name = operation == Platform::EFileOperation::PathExists ? "OS.PathExists: " : "OS.ListFolder: ";
        GetAppLog().BeginError() << name << reason << " - " << path;
    }
};

}  // namespace

Platform::IFileErrorSink& FileErrorLog() {
    static CFileErrorLog log;
    return log;
}

}  // namespace VE::Internal
