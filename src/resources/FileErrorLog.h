#pragma once
// The application log as the sink of the file system's failures: one error entry each,
// "OS.PathExists: " or "OS.ListFolder: ", the system's reason, " - " and the path.

#include "platform/FileSystem.h"

namespace VE::Internal {

Platform::IFileErrorSink& FileErrorLog();

}  // namespace VE::Internal
