/*
 * Maps a sound record's attributes to the members of MSoundEvent and back. The inherited Load and
 * Save both walk the one property table, in its order. Three of its entries turn a text into an
 * enumerator and back through the name lists defined ahead of it.
 */
#include "generated/MSoundEvent.h"

namespace Generated {

using namespace VE;

namespace {

// A text's position is its enumerator's value, so the order must follow SoundType: "music" stands
// at 2 and reads as SoundType::Music.
constexpr const char* kSoundTypeTexts[] = {"effect", "ambient", "music"};
constexpr TEnumNames kSoundTypeNames("SoundType", kSoundTypeTexts);
constexpr const char* kEnvTypeTexts[] = {"indoor", "outdoor", "underground"};
constexpr TEnumNames kEnvTypeNames("EnvType", kEnvTypeTexts);
constexpr const char* kEditStageTexts[] = {"none", "todo", "prio", "done"};
constexpr TEnumNames kEditStageNames("EditStage", kEditStageTexts);

}  // namespace

const IPropertyList<MSoundEvent>& MSoundEvent::Properties() {
    using M = MSoundEvent;
    // Enum entries have no write rule: a saved record carries soundtype, env and _stage even at
    // their defaults. An unknown text such as "loud" reads as SoundType::Effect.
    static const auto list = MakePropertyList<M>(
        GuidProperty("uid", &M::uid),
        StringProperty("code", &M::code),
        StringProperty("file", &M::file),
        StringProperty("volume", &M::volume),
        StringProperty("delay", &M::delay),
        StringProperty("pause", &M::pause),
        StringProperty("pan", &M::pan),
        BoolProperty("loop", &M::loop, false),
        FloatProperty("fade", &M::fade, 0.0f),
        FloatProperty("musicfade_t", &M::musicfade_t, 0.0f),
        FloatProperty("musicfade_k", &M::musicfade_k, 0.0f),
        BoolProperty("randompos", &M::randompos, false),
        BoolProperty("autostart", &M::autostart, false),
        EnumProperty("soundtype", &M::soundtype, kSoundTypeNames, SoundType::Effect),
        EnumProperty("env", &M::env, kEnvTypeNames, EnvType::Indoor),
        EnumProperty("_stage", &M::_stage, kEditStageNames, EditStage::None),
        StringProperty("_title", &M::_title),
        StringProperty("_title_ru", &M::_title_ru),
        StringProperty("_suggested_loc", &M::_suggested_loc),
        BoolProperty("_script_added", &M::_script_added, false),
        TagsProperty("_tags", &M::_tags));
    return list;
}

}  // namespace Generated
