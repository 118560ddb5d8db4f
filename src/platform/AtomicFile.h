#pragma once
// The one way the program writes a file: the old file stays whole until the new one is
// complete on disk, so a crash, a full disk or a power loss never leaves half a file.

#include <cstddef>
#include <string>
#include <string_view>

namespace VE::Platform {

struct TWriteResult {
    bool ok = false;
    // The step that failed, the path it failed on and the system's reason; empty when ok.
    std::string error;
};

// The bytes become the whole content of the file at the path: a new temporary file beside it
// (named after it, unique), write, fsync, rename over the path, fsync of the folder. An
// existing file keeps its permission bits. On failure before the rename the temporary file
// is removed and the old file is untouched. Does I/O.
TWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes);

// Removes what writes to the path left behind when their process was killed inside them: the
// regular files named "<file>.tmp<pid>-<n>" beside it. No other file is touched, however
// alike. Answers how many went. Does I/O.
size_t RemoveAbandonedTemporaries(const std::string& path);

}  // namespace VE::Platform
