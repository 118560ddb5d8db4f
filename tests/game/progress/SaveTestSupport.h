#pragma once
// Saved games of known contents and their archive texts, for the tests of the save files.

#include "game/progress/SavedGame.h"

#include <memory>
#include <string>

namespace VE::Test {

// The player Ann: last scene loc1/room, CHALLENGE, tutorial on, item 1 2 3 4 carried and
// found, quest 5 6 7 8 active, scene 9 10 11 12 with the flag door_open.
inline std::unique_ptr<CSavedGame> MakeAnn() {
    auto game = std::make_unique<CSavedGame>("Ann", EDifficulty::CHALLENGE);
    game->showTutorial = true;
    game->SetLastScene("loc1/room");
    game->inventory.slots.push_back(std::make_unique<CInventorySlot>(GuidT<GUID_INVENTORY_ITEM>(1, 2, 3, 4)));
    game->questState.foundItems.insert({1, 2, 3, 4});
    game->questState.activeQuests.insert({5, 6, 7, 8});
    game->SetFlag({9, 10, 11, 12}, "door_open", true);
    return game;
}

// Ann's archive text, one row of tokens per line of the format's example.
inline const std::string kAnnArchive = std::string() +
    "22 serialization::archive 6"  // signature, library version
    " 9"                           // format version
    " 0 1 0"                       // saved-game pointer
    "\n0"                          // its object id
    " 3 Ann"
    " 9 loc1/room"
    " 0 0"                          // CInventory
    " 0 0 1 0"                      // slot vector
    " 3 1 0"                        // first slot pointer
    "\n1"                           // its object id
    " 0 0 1 2 3 4"                  // first item GUID
    " 0 0"                          // quest state
    " 0 0 0 0"                      // pending
    " 1 0 0 0 5 6 7 8"              // active
    " 0 0"                          // completed
    " 0 0 0 0"                      // completed scenes
    " 0 0"                          // visited scenes
    " 0 0 1 0 1 2 3 4"              // found items
    " 0 0"                          // used items
    " 0 0 0 0"                      // reached objectives
    " 0 0 0 0"                      // multi-use pairs
    " 0 0 1 0"                      // scene flags
    " 0 0 0 0 9 10 11 12"           // entry and its scene GUID
    " 1 0 9 door_open"              // the entry's flags
    " 0 0 0 0"                      // hidden-object states
    " 0 0 0 0"                      // scene values
    " 1"                            // difficulty
    " 1";                           // show tutorial

// The new game of an empty player name: two empty strings, then every container empty.
inline const std::string kEmptyArchive = std::string() +
    "22 serialization::archive 6 9 0 1 0\n0"
    " 0 "                          // player name
    " 0 "                          // last scene
    " 0 0 0 0 0 0"                 // inventory, slot vector
    " 0 0 0 0 0 0 0 0 0 0"         // quest state, pending, active, completed
    " 0 0 0 0 0 0"                 // completed and visited scenes
    " 0 0 0 0 0 0"                 // found and used items
    " 0 0 0 0 0 0 0 0"             // reached objectives, multi-use pairs
    " 0 0 0 0 0 0 0 0 0 0 0 0"     // scene flags, hidden-object states, scene values
    " 0 0";                        // difficulty, show tutorial

}  // namespace VE::Test
