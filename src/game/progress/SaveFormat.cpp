/*
 * Turns a saved game into the bytes of a save file and back. One template walk, Content, runs with
 * either the archive writer or the archive reader, so both directions share a single field order.
 * Encoding writes the archive text and then puts its SHA-1 in front; decoding checks length and
 * digest before it parses anything, then the format version, then the content. The reader throws
 * on text it can't accept, and Read turns that into a status and an error text. A game is handed
 * out only after the whole text has been consumed.
 */
#include "game/progress/SaveFormat.h"

#include "game/save/SaveArchive.h"
#include "resources/Sha1.h"

#include <type_traits>

namespace VE::Internal {

namespace {

// The archive's class types. Their class ids follow the order the archive meets them, not
// this order.
enum EArchiveClass : uint32_t {
    kSavedGameClass,
    kInventoryClass,
    kSlotVectorClass,
    kSlotClass,
    kQuestEngineClass,
    kQuestGuidSetClass,
    kSceneGuidSetClass,
    kItemGuidSetClass,
    kStringSetClass,
    kItemWidgetPairSetClass,
    kItemWidgetPairClass,
    kSceneFlagsClass,
    kSceneFlagsEntryClass,
    kHiddenStatesClass,
    kHiddenStatesEntryClass,
    kHiddenListClass,
    kHiddenObjectClass,
    kSceneValuesClass,
    kSceneValuesEntryClass,
    kStringMapClass,
    kStringPairClass,
    kQuestGuidClass,
    kSceneGuidClass,
    kItemGuidClass,
    kWidgetGuidClass,
    kHiddenObjectGuidClass,
    kClassCount
};
static_assert(kClassCount <= kMaxArchiveClasses);

// Each GUID kind is a class type of its own.
template <class Tag>
constexpr uint32_t kGuidClass = kClassCount;
// Each GUID kind that is saved needs a specialization: the primary value, kClassCount, names no
// entry of EArchiveClass.
template <>
constexpr uint32_t kGuidClass<GUID_QUEST> = kQuestGuidClass;
template <>
constexpr uint32_t kGuidClass<GUID_SCENE> = kSceneGuidClass;
template <>
constexpr uint32_t kGuidClass<GUID_INVENTORY_ITEM> = kItemGuidClass;
template <>
constexpr uint32_t kGuidClass<GUID_WIDGET> = kWidgetGuidClass;
template <>
constexpr uint32_t kGuidClass<GUID_HIDDENOBJECT> = kHiddenObjectGuidClass;

uint32_t ReadWordLE(const char* bytes) {
    uint32_t word = 0;
    // Starts at the last byte, the most significant: 01 02 00 00 gives 0, 0, 2, then 2 * 256 + 1 =
    // 513. The uint8_t cast keeps bytes from 0x80 up from being sign-extended where char is
    // signed.
    for (int i = 3; i >= 0; --i) word = (word << 8) | uint8_t(bytes[i]);
    return word;
}

// False when the digest cannot be computed (a body beyond 32-bit lengths).
bool DigestOf(std::string_view body, uint32_t words[5]) {
    // The size test must come first: 4294967296 cast to uint32_t would give 0 and hash an empty
    // body.
    return body.size() <= UINT32_MAX &&
           ComputeSha1(reinterpret_cast<const uint8_t*>(body.data()), uint32_t(body.size()), words);
}

}  // namespace

// One description of the archive's order for both directions: the writer gets a const saved
// game, the reader a fresh one to fill.
struct TSavedGameTransfer {
    template <class Ar, class G>
    static void Guid(Ar& ar, G& guid) {
        ar.Object(kGuidClass<typename std::remove_const_t<G>::TagType>);
        ar.Unsigned(guid.w0);
        ar.Unsigned(guid.w1);
        ar.Unsigned(guid.w2);
        ar.Unsigned(guid.w3);
    }

    template <class Ar, class Set>
    static void GuidSet(Ar& ar, uint32_t type, Set& set) {
        ar.Collection(type, set, [&](auto& guid) { Guid(ar, guid); });
    }

    template <class Ar, class Set>
    static void StringSet(Ar& ar, Set& set) {
        ar.Collection(kStringSetClass, set, [&](auto& text) { ar.String(text); });
    }

    template <class Ar, class Quests>
    static void QuestState(Ar& ar, Quests& quests) {
        ar.Object(kQuestEngineClass);
        // Swapping two of these sets would still parse, as they share a class type, but would load
        // pending quests as active ones.
        GuidSet(ar, kQuestGuidSetClass, quests.pendingQuests);
        GuidSet(ar, kQuestGuidSetClass, quests.activeQuests);
        GuidSet(ar, kQuestGuidSetClass, quests.completedQuests);
        GuidSet(ar, kSceneGuidSetClass, quests.completedScenes);
        GuidSet(ar, kSceneGuidSetClass, quests.visitedScenes);
        GuidSet(ar, kItemGuidSetClass, quests.foundItems);
        GuidSet(ar, kItemGuidSetClass, quests.usedItems);
        StringSet(ar, quests.reachedObjectives);
        ar.Collection(kItemWidgetPairSetClass, quests.multiUsePairs, [&](auto& pair) {
            ar.Object(kItemWidgetPairClass);
            Guid(ar, pair.first);
            Guid(ar, pair.second);
        });
    }

    template <class Ar, class Game>
    static void Content(Ar& ar, Game& game) {
        // The order of the calls below is the file layout. Nothing in the text names a field, so
        // files already written can be read only in this same order.
        ar.String(game.playerName);
        ar.String(game.m_lastScene);
        ar.Object(kInventoryClass);
        ar.Collection(kSlotVectorClass, game.inventory.slots, [&](auto& slot) {
            ar.Pointer(kSlotClass, slot, [&](auto& content) { Guid(ar, content.item); });
        });
        QuestState(ar, game.questState);
        ar.Collection(kSceneFlagsClass, game.m_sceneFlags, [&](auto& entry) {
            ar.Object(kSceneFlagsEntryClass);
            Guid(ar, entry.first);
            StringSet(ar, entry.second);
        });
        ar.Collection(kHiddenStatesClass, game.hiddenObjectStates, [&](auto& entry) {
            ar.Object(kHiddenStatesEntryClass);
            Guid(ar, entry.first);
            ar.Collection(kHiddenListClass, entry.second, [&](auto& state) {
                ar.Object(kHiddenObjectClass);
                Guid(ar, state.uid);
                ar.Bool(state.found);
                ar.Bool(state.accessible);
            });
        });
        ar.Collection(kSceneValuesClass, game.m_sceneValues, [&](auto& entry) {
            ar.Object(kSceneValuesEntryClass);
            Guid(ar, entry.first);
            ar.Collection(kStringMapClass, entry.second, [&](auto& pair) {
                ar.Object(kStringPairClass);
                ar.String(pair.first);
                ar.String(pair.second);
            });
        });
        // A local carries the number in both directions: the writer sends it, the reader fills it.
        // The assignment back sits under if constexpr because the writer's game is const and it
        // would not compile there.
        int32_t difficulty = int32_t(game.difficulty);
        ar.Signed(difficulty);
        if constexpr (Ar::kReading) {
            // The game looks limits up by difficulty: a value outside the three breaks the file.
            if (difficulty < int32_t(EDifficulty::NORMAL) || difficulty > int32_t(EDifficulty::EXTREME))
                ar.Fail("difficulty out of range");
            game.difficulty = EDifficulty(difficulty);
        }
        ar.Bool(game.showTutorial);
    }

    static std::string Write(const CSavedGame& game) {
        std::string text;
        CArchiveWriter ar(text);
        // The version precedes the game so that Read can turn down another format before it parses
        // any content.
        ar.Signed(kSaveFormatVersion);
        ar.PointerHead(kSavedGameClass);
        Content(ar, game);
        return text;
    }

    static TSaveFileRead Read(std::string_view text) {
        TSaveFileRead result;
        try {
            // Inside the try block because the constructor already checks the signature and the
            // library version, and throws.
            CArchiveReader ar(text);
            if (ar.ReadSigned() != kSaveFormatVersion) {
                result.status = ESaveFileStatus::Incompatible;
                return result;
            }
            auto game = std::make_unique<CSavedGame>();
            // A partly read game must never save itself over a file when it is dropped.
            game->m_autoSave = false;
            ar.PointerHead(kSavedGameClass);
            Content(ar, *game);
            ar.ExpectEnd();
            // Set only after the last check: a throw anywhere above leaves the default Unreadable
            // and no game.
            result.status = ESaveFileStatus::Ok;
            result.game = std::move(game);
        } catch (const std::exception& error) {
            result.error = error.what();
        }
        return result;
    }
};

std::string EncodeSaveArchive(const CSavedGame& game) { return TSavedGameTransfer::Write(game); }

std::string PrependDigest(std::string_view text) {
    uint32_t words[5] = {};
    DigestOf(text, words);
    std::string file;
    file.reserve(kSaveDigestSize + text.size());
    // Lowest byte first, the order ReadWordLE expects: 0x01020304 becomes 04 03 02 01. Five words
    // of four bytes fill kSaveDigestSize.
    for (uint32_t word : words)
        for (int i = 0; i < 4; ++i) file += char((word >> (8 * i)) & 0xFF);
    return file.append(text);
}

std::string EncodeSaveFile(const CSavedGame& game) { return PrependDigest(EncodeSaveArchive(game)); }

TSaveFileRead DecodeSaveArchive(std::string_view text) { return TSavedGameTransfer::Read(text); }

TSaveFileRead DecodeSaveFile(std::string_view bytes) {
    TSaveFileRead result;
    // The status keeps its default, Unreadable, here and for a body too large. Exactly 20 bytes
    // pass with an empty body, which the later checks judge.
    if (bytes.size() < kSaveDigestSize) {
        result.error = "file shorter than its 20-byte digest";
        return result;
    }
    const std::string_view body = bytes.substr(kSaveDigestSize);
    uint32_t words[5] = {};
    if (!DigestOf(body, words)) {
        result.error = "file too large for its digest";
        return result;
    }
    // Word i is stored at bytes 4 * i to 4 * i + 3, so the last one covers bytes 16 to 19. One
    // differing word is enough to stop before any parsing.
    for (int i = 0; i < 5; ++i)
        if (ReadWordLE(bytes.data() + 4 * i) != words[i]) {
            result.status = ESaveFileStatus::DigestMismatch;
            return result;
        }
    return DecodeSaveArchive(body);
}

}  // namespace VE::Internal
