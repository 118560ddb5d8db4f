#pragma once
// The process-wide table of bitmap fonts by id. The application fills it once at start and
// empties it early in its teardown, while the video driver still exists. The table owns the
// fonts; FindFont hands out plain pointers that stay valid until Clear.

#include "core/PathTemplate.h"

#include <string>

namespace VE {

class CBitmapFont;

class CFontManager {
public:
    // Loads and registers the font unless the id is registered already (then nothing happens,
    // whatever the path). A font whose definition has a non-PNG page is dropped with an error
    // entry and may be tried again. Does I/O.
    static void LoadFont(const std::string& id, const TPathTemplate& path);
    static CBitmapFont* FindFont(const std::string& id);
    // Destroys every font with its pages.
    static void Clear();
};

}  // namespace VE
