#pragma once
// One sound event of a scene ("Sound" elements of the "sounds" and "quest_sounds" files):
// its audio file, settings, sound type and editor data.

#include "core/Guid.h"
#include "generated/PropertyList.h"

#include <string>

namespace Generated {

enum class SoundType : int32_t { Effect, Ambient, Music };
enum class EnvType : int32_t { Indoor, Outdoor, Underground };
enum class EditStage : int32_t { None, Todo, Prio, Done };

class MSoundEvent : public VE::TGeneratedModel<MSoundEvent> {
public:
    static const VE::IPropertyList<MSoundEvent>& Properties();

    VE::GuidT<VE::GUID_SOUND> uid;
    std::string code;
    std::string file;  // without ".ogg", in the scene's "sound" folder
    // Texts the sound catalogue parses.
    std::string volume;
    std::string delay;
    std::string pause;
    std::string pan;
    bool loop = false;
    float fade = 0.0f;
    float musicfade_t = 0.0f;
    float musicfade_k = 0.0f;
    bool randompos = false;
    bool autostart = false;
    SoundType soundtype = SoundType::Effect;
    EnvType env = EnvType::Indoor;
    EditStage _stage = EditStage::None;
    std::string _title;
    std::string _title_ru;
    std::string _suggested_loc;
    bool _script_added = false;
    VE::TTagSet _tags;
};

}  // namespace Generated
