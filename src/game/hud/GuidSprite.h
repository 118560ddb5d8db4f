#pragma once
// Pictures the game's own widgets take from the texture storage by a fixed GUID (the task
// list's bullet and the like). A content folder without the definition must not end the
// game: the lack is logged once per GUID and process, and the widget draws without it.

#include <memory>
#include <string>

namespace VE {

class ISprite;

// A sprite of its own from the game database's texture definition; none when the database or
// the definition is missing ("Texture not found: <guid> (<what>)" the first time).
std::shared_ptr<ISprite> MakeSpriteByGuid(const std::string& guidText, const char* what);

}  // namespace VE
