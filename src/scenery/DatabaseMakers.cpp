/*
 * Hands the database two callbacks that capture nothing, so they stay valid however long the
 * database keeps them.
 */
#include "scenery/DatabaseMakers.h"

#include "data/GameDatabase.h"
#include "scenery/animator/AnimatorFactory.h"

namespace VE {

void InstallDatabaseMakers(CGameDatabase& database) {
    database.SetSpriteMaker([](const CTextureInfo& definition) { return definition.CreateSprite(); });
    database.SetAnimatorLoader(
        [](TAnimatorStorage& table, const TPathTemplate& folder) { LoadAnimators(table, folder); });
}

}  // namespace VE
