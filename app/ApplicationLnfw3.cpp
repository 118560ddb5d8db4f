/*
 * Fills the Ho and Pocket rows of the scene kinds and picks the item drag during construction, so
 * these choices already stand when the program calls Init and changes scenes. The quest files are
 * left to a separate override.
 */
#include "ApplicationLnfw3.h"

#include "HiddenSceneLnfw3.h"
#include "ItemDragLnfw3.h"
#include "PocketSceneLnfw3.h"
#include "game/progress/Quest.h"
#include "scenery/SceneKinds.h"

CApplicationLnfw3::CApplicationLnfw3(const std::string& title, const std::string& identifier,
                                     const std::string& company, const std::string& arguments)
    : CApplication(title, identifier, company, arguments) {
    using Kind = Generated::SceneType;
    VE::SceneKinds().Set(Kind::Ho, VE::MakeScene<CHiddenSceneLnfw3>);
    VE::SceneKinds().Set(Kind::Pocket, VE::MakeScene<VE::CPocketSceneLnfw3>);
    UseItemDrag<VE::CItemDragLnfw3>();
}

void CApplicationLnfw3::LoadQuests() {
    VE::Quest::LoadGameQuests({"MILL", "ASTRAL", "MUSEUM", "GRNLND", "ISLAND", "KX"});
}
