#include "ApplicationLnfw3.h"

#include "HiddenSceneLnfw3.h"
#include "PocketSceneLnfw3.h"
#include "scenery/BaseScene.h"
#include "scenery/InventoryItemWidget.h"

#include "game/Quest.h"

#include <new>

void CApplicationLnfw3::LoadQuests() {
    for (const char* location : {"MILL", "ASTRAL", "MUSEUM", "GRNLND", "ISLAND", "KX"})
        VE::Quest::LoadLocationQuests(VE::TPathTemplate("data/locations").Join(location));
}

void CApplicationLnfw3::BeginDragItem(VE::CInventoryItemWidget* item, const irr::core::vector2df& start,
                                      const std::shared_ptr<VE::CDragDropInventoryInfo>& rule) {
    if (item) item->ClearRenderAnimators();
    CApplication::BeginDragItem(item, start, rule);
}

std::shared_ptr<VE::IScene> CApplicationLnfw3::CreateScene(const std::string& name, int32_t layer) {
    using Kind = Generated::SceneType;
    try {
        switch (Kind(GetSceneType(name))) {
        case Kind::Ho:
            return std::make_shared<CHiddenSceneLnfw3>(name, layer);
        case Kind::Pocket:
            return std::make_shared<VE::CPocketSceneLnfw3>(name, layer);
        case Kind::Cursor:
            // A game scene here would take every pointer move before the scenes below.
            return std::make_shared<VE::CBaseScene>(name, layer);
        default:
            return CApplication::CreateScene(name, layer);
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
