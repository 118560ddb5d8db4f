#pragma once
// What the game database makes through the floors above it: the sprite of a texture
// definition and the application-wide animators from "data/locations/animators.xml". The
// application installs both before the database loads.

namespace VE {

class CGameDatabase;

void InstallDatabaseMakers(CGameDatabase& database);

}  // namespace VE
