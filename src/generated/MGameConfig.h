#pragma once
// The player's settings: the attributes of the configuration file's "Config" element.

#include "generated/PropertyList.h"

#include <string>

namespace Generated {

class MGameConfig : public VE::TGeneratedModel<MGameConfig> {
public:
    static const VE::IPropertyList<MGameConfig>& Properties();

    int32_t conf_version = 0;
    bool customcursor = true;
    bool fullscreen = true;
    bool widescreen = true;
    float music_vol = 0.4f;
    float fx_vol = 0.4f;
    float env_vol = 0.6f;
    std::string last_player;
    std::string _restartscene;
    bool _restartoptions = false;
};

}  // namespace Generated
