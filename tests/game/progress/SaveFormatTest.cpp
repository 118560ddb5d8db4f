/*
 * Pins the save format from both sides: the exact text a game encodes to, and the status that
 * decoding gives for sound and altered files. A save file is a 20-byte digest followed by an
 * archive text; EncodeSaveArchive makes the text alone, PrependDigest puts a digest before it, and
 * EncodeSaveFile gives both. DecodeSaveFile checks the digest before it parses, so a test aimed at
 * the parser has to give its altered text a fresh digest. Most expected texts start from Ann's
 * archive, while a fuller game is encoded, decoded and compared field by field.
 */
#include "game/progress/SaveFormat.h"
#include "game/progress/SaveTestSupport.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <string>

using namespace VE;
using namespace VE::Internal;
using VE::Test::kAnnArchive;
using VE::Test::kEmptyArchive;

namespace {

// A game with every field filled, strings that need their byte count, and extreme words.
std::unique_ptr<CSavedGame> MakeFullGame() {
    // The name has 12 characters but 13 bytes, as one letter takes two, so the count written
    // before it must be of bytes.
    auto game = std::make_unique<CSavedGame>("Zo\xC3\xAB van Dijk", EDifficulty::EXTREME);
    game->SetLastScene("loc2/hall");
    game->showTutorial = true;
    // The items are out of numeric order, so sorting the slots on the way would fail the
    // comparison.
    for (uint32_t n : {7u, 3u, 0xFFFFFFFFu})
        game->inventory.slots.push_back(std::make_unique<CInventorySlot>(GuidT<GUID_INVENTORY_ITEM>(n, 0, 0, n)));
    Quest::CQuestEngine& quests = game->questState;
    quests.pendingQuests = {{1, 1, 1, 1}};
    // With only the top bit set, this word must be written as 2147483648, not as a negative
    // number.
    quests.activeQuests = {{2, 2, 2, 2}, {0x80000000u, 0, 0, 1}};
    quests.completedQuests = {{3, 3, 3, 3}};
    quests.completedScenes = {{4, 4, 4, 4}};
    quests.visitedScenes = {{4, 4, 4, 4}, {5, 5, 5, 5}};
    quests.foundItems = {{6, 6, 6, 6}};
    quests.usedItems = {{7, 0, 0, 7}};
    // Splitting the archive at white space would break the first two strings and lose the empty
    // one; only the count before each string delimits it.
    quests.reachedObjectives = {"two words", "line\nfeed", ""};
    quests.multiUsePairs = {{{7, 0, 0, 7}, {8, 8, 8, 8}}, {{7, 0, 0, 7}, {9, 9, 9, 9}}};
    game->SetFlag({10, 0, 0, 0}, "open", true);
    game->SetFlag({10, 0, 0, 0}, "lit", true);
    game->SetFlag({11, 0, 0, 0}, "gone", true);
    game->SetFlag({11, 0, 0, 0}, "gone", false);  // an entry with an empty set
    game->hiddenObjectStates[{12, 0, 0, 0}] = {{{20, 0, 0, 0}, true, true}, {{19, 0, 0, 0}, false, true}};
    game->hiddenObjectStates[{13, 0, 0, 0}] = {};
    game->SetString({14, 0, 0, 0}, "active_scripts", "a b\nc");
    game->SetString({14, 0, 0, 0}, "dialog_result", "1");
    return game;
}

void ExpectSameGame(const CSavedGame& a, const CSavedGame& b) {
    EXPECT_EQ(a.playerName, b.playerName);
    EXPECT_EQ(a.GetLastScene(), b.GetLastScene());
    // Asserted, since the loop indexes both vectors by the first one's size. A failure leaves this
    // function only; the caller goes on.
    ASSERT_EQ(a.inventory.slots.size(), b.inventory.slots.size());
    // Each game owns its slots through pointers, so the items are compared and not the pointers.
    for (size_t i = 0; i < a.inventory.slots.size(); ++i)
        EXPECT_EQ(a.inventory.slots[i]->item, b.inventory.slots[i]->item) << "slot " << i;
    const Quest::CQuestEngine& qa = a.questState;
    const Quest::CQuestEngine& qb = b.questState;
    EXPECT_EQ(qa.pendingQuests, qb.pendingQuests);
    EXPECT_EQ(qa.activeQuests, qb.activeQuests);
    EXPECT_EQ(qa.completedQuests, qb.completedQuests);
    EXPECT_EQ(qa.completedScenes, qb.completedScenes);
    EXPECT_EQ(qa.visitedScenes, qb.visitedScenes);
    EXPECT_EQ(qa.foundItems, qb.foundItems);
    EXPECT_EQ(qa.usedItems, qb.usedItems);
    EXPECT_EQ(qa.reachedObjectives, qb.reachedObjectives);
    EXPECT_EQ(qa.multiUsePairs, qb.multiUsePairs);
    EXPECT_EQ(a.GetSceneFlags(), b.GetSceneFlags());
    EXPECT_EQ(a.hiddenObjectStates, b.hiddenObjectStates);
    EXPECT_EQ(a.GetSceneValues(), b.GetSceneValues());
    EXPECT_EQ(a.difficulty, b.difficulty);
    EXPECT_EQ(a.showTutorial, b.showTutorial);
}

}  // namespace

TEST(SaveFormat, AnnAndTheEmptyGameByteForByte) {
    EXPECT_EQ(EncodeSaveArchive(*VE::Test::MakeAnn()), kAnnArchive);
    EXPECT_EQ(EncodeSaveArchive(CSavedGame("", EDifficulty::NORMAL)), kEmptyArchive);
}

TEST(SaveFormat, DigestIsTheWordsOfTheBodyLeastSignificantByteFirst) {
    // The format's own example: a body "abc" gives these 20 bytes. Passing the digest, the
    // body then fails as an archive, not as a corrupted file.
    const std::string abcDigest = "\x36\x3e\x99\xa9\x6a\x81\x06\x47\x71\x25\x3e\xba\x6c\xc2\x50\x78\x9d\xd8\xd0\x9c";
    // The digest and "abc" are joined as strings because in a single literal the letters a, b and
    // c are hex digits and would extend the last escape.
    EXPECT_EQ(DecodeSaveFile(abcDigest + "abc").status, ESaveFileStatus::Unreadable);
    EXPECT_EQ(PrependDigest("abc"), abcDigest + "abc");
    EXPECT_EQ(EncodeSaveFile(*VE::Test::MakeAnn()), PrependDigest(kAnnArchive));
}

TEST(SaveFormat, SecondSlotIsItsClassIdAndObjectIdAlone) {
    auto game = VE::Test::MakeAnn();
    game->inventory.slots.push_back(std::make_unique<CInventorySlot>(GuidT<GUID_INVENTORY_ITEM>(5, 6, 7, 8)));
    // The slot vector starts with its count, now 2. The first slot has the pointer tokens 3 1 0,
    // object id 1 and a 0 0 before its GUID; the second has only class id 3 and object id 2, then
    // 5 6 7 8 at once.
    EXPECT_NE(EncodeSaveArchive(*game).find(" 0 0 2 0 3 1 0\n1 0 0 1 2 3 4 3\n2 5 6 7 8 0 0 "), std::string::npos);
}

// In Ann's archive the first scene GUID is the key of the flags entry, so the 0 0 prefix stands
// there. A completed scene comes earlier in the text and takes the prefix over. Both searched
// texts begin alike, so the tokens after the GUID tell them apart; in the second, the 0 0 before
// the 9 belongs to the entry.
TEST(SaveFormat, FirstSceneGuidCarriesThePrefixWhereverItComes) {
    auto game = VE::Test::MakeAnn();
    game->questState.completedScenes.insert({9, 10, 11, 12});
    const std::string text = EncodeSaveArchive(*game);
    EXPECT_NE(text.find(" 0 0 1 0 0 0 9 10 11 12 0 0"), std::string::npos);  // completed scenes, then visited
    EXPECT_NE(text.find(" 0 0 1 0 0 0 9 10 11 12 1 0 9 door_open"), std::string::npos);  // entry key: no prefix
}

TEST(SaveFormat, RoundTripOfEveryField) {
    const auto game = MakeFullGame();
    const std::string file = EncodeSaveFile(*game);
    EXPECT_NE(file.find(" 4294967295 0 0 4294967295"), std::string::npos);
    EXPECT_NE(file.find(" 2147483648 0 0 1"), std::string::npos);
    const TSaveFileRead read = DecodeSaveFile(file);
    // Asserted, because the game is dereferenced next and exists only with status Ok.
    ASSERT_EQ(read.status, ESaveFileStatus::Ok) << read.error;
    ExpectSameGame(*game, *read.game);
    // Encoding the decoded game again must give the same bytes, which also covers what the field
    // comparison does not look at, such as the digest.
    EXPECT_EQ(EncodeSaveFile(*read.game), file);
}

struct ReadCase {
    const char* name;
    std::string text;  // archive text; the file gets a matching digest
    ESaveFileStatus status;
};

class SaveFormatRead : public ::testing::TestWithParam<ReadCase> {};

// The digest is made from the altered text, so reading gets past the digest check and the status
// comes from the parser.
TEST_P(SaveFormatRead, Status) {
    const TSaveFileRead read = DecodeSaveFile(PrependDigest(GetParam().text));
    EXPECT_EQ(read.status, GetParam().status) << read.error;
    EXPECT_EQ(read.game != nullptr, GetParam().status == ESaveFileStatus::Ok);
}

// Changes the first occurrence only, so a pattern needs enough neighbouring tokens to hit the
// intended place.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    return at == std::string::npos ? "pattern not found" : text.replace(at, from.size(), to);
}

using S = ESaveFileStatus;
// Each row changes Ann's archive in one respect, apart from the tracked type, which needs two
// edits. There the item GUID gets object id 2 in the slot and 3 among the found items, as the
// saved game has 0 and the slot 1; for the same reason a slot with id 0 repeats one. The two
// oversized counts fit into 32 bits, so they are refused for exceeding the text, not as bad
// numbers. Cutting two characters removes the final tutorial flag and its space.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFormatRead,
    ::testing::Values(
        ReadCase{"Ann", kAnnArchive, S::Ok},
        ReadCase{"Empty", kEmptyArchive, S::Ok},
        ReadCase{"AnyWhiteSpaceBeforeNumbers", Replaced(kAnnArchive, " 1 0 0 0 5 6", "\n\t1\r\n0  0 0 5 6"), S::Ok},
        ReadCase{"OlderLibraryVersion", Replaced(kAnnArchive, "archive 6", "archive 5"), S::Ok},
        // A value type tracked in the file carries an object id at every occurrence.
        ReadCase{"TrackedValueType",
                 Replaced(Replaced(kAnnArchive, "\n1 0 0 1 2 3 4", "\n1 1 0\n2 1 2 3 4"), " 0 0 1 0 1 2 3 4",
                          " 0 0 1 0\n3 1 2 3 4"),
                 S::Ok},
        ReadCase{"WrongSignature", Replaced(kAnnArchive, "serialization::archive", "serialization::archivf"),
                 S::Unreadable},
        ReadCase{"LibraryVersionAboveSix", Replaced(kAnnArchive, "archive 6", "archive 7"), S::Unreadable},
        ReadCase{"ClassVersionAboveZero", Replaced(kAnnArchive, " 0 0 0 0 1 0 3", " 0 1 0 0 1 0 3"), S::Unreadable},
        ReadCase{"ItemVersionAboveZero", Replaced(kAnnArchive, " 0 0 0 0 1 0 3", " 0 0 0 0 1 1 3"), S::Unreadable},
        ReadCase{"FormatVersionEight", Replaced(kAnnArchive, "archive 6 9", "archive 6 8"), S::Incompatible},
        ReadCase{"BadToken", Replaced(kAnnArchive, " 5 6 7 8", " 5 x 7 8"), S::Unreadable},
        ReadCase{"NumberRunIntoText", Replaced(kAnnArchive, " 5 6 7 8", " 5 6x 7 8"), S::Unreadable},
        ReadCase{"NegativeUnsigned", Replaced(kAnnArchive, " 5 6 7 8", " 5 -6 7 8"), S::Unreadable},
        ReadCase{"WordAbove32Bits", Replaced(kAnnArchive, " 5 6 7 8", " 5 4294967296 7 8"), S::Unreadable},
        ReadCase{"EarlyEnd", kAnnArchive.substr(0, kAnnArchive.size() - 2), S::Unreadable},
        ReadCase{"StringLongerThanTheText", Replaced(kAnnArchive, "9 door_open", "4000000000 door_open"),
                 S::Unreadable},
        ReadCase{"CountBeyondTheText", Replaced(kAnnArchive, " 1 0 9 door_open", " 4294967295 0 9 door_open"),
                 S::Unreadable},
        ReadCase{"BooleanTwo", kAnnArchive.substr(0, kAnnArchive.size() - 1) + "2", S::Unreadable},
        ReadCase{"DifficultyOutOfRange", kAnnArchive.substr(0, kAnnArchive.size() - 3) + "3 1", S::Unreadable},
        ReadCase{"NullSlotPointer", Replaced(kAnnArchive, " 3 1 0\n1 0 0 1 2 3 4", " -1"), S::Unreadable},
        ReadCase{"SlotObjectIdRepeated", Replaced(kAnnArchive, "\n1 0 0 1 2", "\n0 0 0 1 2"), S::Unreadable},
        ReadCase{"BytesAfterTheEnd", kAnnArchive + "\n", S::Unreadable}),
    VE::Test::RowName());

TEST(SaveFormat, DigestMismatchAndShortFiles) {
    std::string file = EncodeSaveFile(*VE::Test::MakeAnn());
    // These are the first and last bytes of the digest, then the first and last of the body;
    // flipping one bit in either part must be noticed.
    for (size_t at : {size_t(0), size_t(19), size_t(20), file.size() - 1}) {
        std::string changed = file;
        changed[at] = char(changed[at] ^ 1);
        EXPECT_EQ(DecodeSaveFile(changed).status, ESaveFileStatus::DigestMismatch) << "byte " << at;
    }
    // With 19 bytes there is no whole digest to compare, hence Unreadable and not a mismatch.
    EXPECT_EQ(DecodeSaveFile(file.substr(0, 19)).status, ESaveFileStatus::Unreadable);
    // An appended byte belongs to the body, so the old digest no longer fits; the BytesAfterTheEnd
    // row has a matching digest and gets Unreadable instead.
    EXPECT_EQ(DecodeSaveFile(file + "\n").status, ESaveFileStatus::DigestMismatch);
}
