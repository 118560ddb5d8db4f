/*
 * Decides whether a string can serve as a bare file name without any path part, and logs the names
 * it refuses.
 */
#include "game/SaveFileName.h"

#include "core/LogWriter.h"

namespace VE {

namespace {

// The casts matter where char is signed: bytes from 128 up, as in UTF-8 text, would be negative
// and count as below 32.
bool IsControl(char c) { return uint8_t(c) < 32 || uint8_t(c) == 127; }

}  // namespace

bool IsPlainSaveFileName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > kMaxSaveFileNameBytes) return false;
    for (char c : name)
        if (c == '/' || c == '\\' || IsControl(c)) return false;
    return true;
}

bool CheckSaveFileName(const std::string& name, const char* what) {
    if (IsPlainSaveFileName(name)) return true;
    // Shortened and stripped of control characters, so an overlong name or a line break in it
    // cannot spoil the log.
    std::string shown = name.substr(0, kMaxSaveFileNameBytes);
    for (char& c : shown)
        if (IsControl(c)) c = '?';
    GetAppLog() << what << " refused as a file name: \"" << shown << "\"";
    return false;
}

}  // namespace VE
