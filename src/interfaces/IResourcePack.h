#pragma once
// A source of resources: files below "data" named by paths relative to the base folder.
// Missing and broken resources give empty results and log entries, never exceptions.

#include "core/PathTemplate.h"

#include <boost/noncopyable.hpp>

#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

namespace VE {

// An owned resource buffer. A filled buffer holds the size's bytes and at least one more
// byte after them; only the pack writes a zero there, so a caller that wants a terminated
// text writes buffer[size] = 0 itself.
using TResourceBuffer = std::unique_ptr<unsigned char[]>;

class IResourcePack : private boost::noncopyable {
public:
    virtual ~IResourcePack() = default;

    virtual void Open(const TPathTemplate& path) = 0;
    // Replaces the buffer and sets the size; an empty buffer and size 0 when not found.
    virtual void GetResource(const TPathTemplate& path, TResourceBuffer& buffer, uint32_t& size) = 0;
    virtual std::string GetResourceString(const TPathTemplate& path) = 0;
    virtual bool FileExists(const TPathTemplate& path) = 0;
    virtual bool FolderExists(const TPathTemplate& path) = 0;
    virtual std::string LocalizeResourceName(const TPathTemplate& path) = 0;
    // Add lower-cased names (no folder part) to the set; false when the folder is missing.
    virtual bool EnumFolders(const TPathTemplate& path, std::set<std::string>& names) = 0;
    virtual bool EnumFiles(const TPathTemplate& path, std::set<std::string>& names) = 0;
    // Looks again at what loose files there are, so that files added, removed or renamed
    // since count from now on; a scene load begins with it. Nothing to do for a source
    // without loose files.
    virtual void RescanLooseFiles() {}
};

// The application's resource file system: loose files below the application's base
// directory first, then the pack file at the path (UTF-8). Null when the pack is missing or
// broken, with the error entry in `error`, which start-up writes before it ends the program.
// Does I/O.
std::unique_ptr<IResourcePack> CreateResourcePack(const std::string& packPath, std::string& error);

class XResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace VE
