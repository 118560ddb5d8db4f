#pragma once
// The bytes of a save file: the SHA-1 of the archive text as five little-endian words, then
// the archive text of the saved game (format version 9). Pure: no I/O, no log.

#include "game/progress/SavedGame.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace VE::Internal {

constexpr int32_t kSaveFormatVersion = 9;
constexpr size_t kSaveDigestSize = 20;

enum class ESaveFileStatus {
    Ok,
    DigestMismatch,
    // Too short for its digest, or an archive that breaks the grammar.
    Unreadable,
    // A well-formed archive of another format version.
    Incompatible,
};

struct TSaveFileRead {
    ESaveFileStatus status = ESaveFileStatus::Unreadable;
    // Only with Ok. Saving is off on it: a game read from bytes saves nothing until its owner
    // turns saving on.
    std::unique_ptr<CSavedGame> game;
    std::string error;  // what failed, for Unreadable
};

std::string EncodeSaveArchive(const CSavedGame& game);
// Digest and archive text. Allocates the whole file.
std::string EncodeSaveFile(const CSavedGame& game);
// The archive text with its digest in front.
std::string PrependDigest(std::string_view text);

TSaveFileRead DecodeSaveArchive(std::string_view text);
TSaveFileRead DecodeSaveFile(std::string_view bytes);

}  // namespace VE::Internal
