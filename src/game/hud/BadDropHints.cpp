/*
 * Keeps the hint texts of one string group in a process-wide list and gives out one at random.
 */
#include "game/hud/BadDropHints.h"

#include "interfaces/Services.h"
#include "data/GameDatabase.h"

#include <cstdlib>
#include <vector>

namespace VE {

namespace {

constexpr const char* kHintGroup = "d662dce9-6608-443b-83bc-b79330053b54";

std::vector<std::string>& Hints() {
    static std::vector<std::string> hints;
    return hints;
}

}  // namespace

void LoadBadDropHints() {
    CGameDatabase* database = GetDatabase();
    const CIntlString::TGroup* group = database ? database->strings.GetGroup(ParseGuidWords(kHintGroup), false) : nullptr;
    if (!group) return;
    // Adds to the list without clearing it, so a second call would store each text twice.
    for (const auto& [key, entry] : *group) Hints().push_back(entry.text);
}

std::string GetRandomBadDropHint() {
    const std::vector<std::string>& hints = Hints();
    // The empty test also keeps the remainder from dividing by zero.
    return hints.empty() ? std::string() : hints[size_t(std::rand()) % hints.size()];
}

}  // namespace VE
