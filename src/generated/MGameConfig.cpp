/*
 * Ties the settings' attribute names to their members and defaults, in one list built on the first
 * Properties() call.
 */
#include "generated/MGameConfig.h"

namespace Generated {

using namespace VE;

const IPropertyList<MGameConfig>& MGameConfig::Properties() {
    // Defaults match the header's initialisers, such as 0.4 for music_vol. The last entry calls
    // MakeProperty directly because it names its own write rule, EWriteRule::Always.
    static const auto list = MakePropertyList<MGameConfig>(
        IntProperty("conf_version", &MGameConfig::conf_version, 0),
        BoolProperty("customcursor", &MGameConfig::customcursor, true),
        BoolProperty("fullscreen", &MGameConfig::fullscreen, true),
        BoolProperty("widescreen", &MGameConfig::widescreen, true),
        FloatProperty("music_vol", &MGameConfig::music_vol, 0.4f),
        FloatProperty("fx_vol", &MGameConfig::fx_vol, 0.4f),
        FloatProperty("env_vol", &MGameConfig::env_vol, 0.6f),
        StringProperty("last_player", &MGameConfig::last_player),
        StringProperty("_restartscene", &MGameConfig::_restartscene),
        MakeProperty<Kind::Bool>("_restartoptions", &MGameConfig::_restartoptions, false, EWriteRule::Always));
    return list;
}

}  // namespace Generated
