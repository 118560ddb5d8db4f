/*
 * Keeps loaded fonts in one table behind static functions: LoadFont fills it, FindFont looks up
 * without loading, and Clear empties it.
 */
#include "resources/FontManager.h"

#include "core/LogWriter.h"
#include "resources/BitmapFont.h"

#include <map>
#include <memory>

namespace VE {

namespace {

std::map<std::string, std::shared_ptr<CBitmapFont>>& FontTable() {
    static std::map<std::string, std::shared_ptr<CBitmapFont>> table;
    return table;
}

}  // namespace

void CFontManager::LoadFont(const std::string& id, const TPathTemplate& path) {
    auto& table = FontTable();
    if (table.count(id) != 0) return;
    GetAppLog() << "[FONT] Loading font id=" << id << " file=" << path.GetString();
    try {
        auto font = std::make_shared<CBitmapFont>("$" + id);
        font->Load(path);
        // Registered only after Load has returned: a font that throws is released with the local
        // pointer, and its id stays free for another attempt.
        table[id] = font;
    } catch (const XFontLoadingError&) {
        GetAppLog().BeginError() << "CFontManager::LoadFont";
    }
}

CBitmapFont* CFontManager::FindFont(const std::string& id) {
    auto& table = FontTable();
    const auto found = table.find(id);
    return found == table.end() ? nullptr : found->second.get();
}

void CFontManager::Clear() { FontTable().clear(); }

}  // namespace VE
