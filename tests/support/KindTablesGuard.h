#pragma once
// Puts the process-wide kind tables (widgets, scenes, animators) back as they were when the
// guard was made. A test that sets a row, or adds the game folder's or the game layer's rows,
// holds one for as long as it needs them, so that the tests run after it in the same process
// make their objects from the engine's rows alone, and no row outlives what it captured.
//   const CKindTablesGuard kinds;
//   WidgetKinds().Set("text", MakeWidget<CMyWidget>);

#include "scenery/SceneKinds.h"
#include "scenery/WidgetKinds.h"
#include "scenery/animator/AnimatorFactory.h"

namespace VE::Test {

class CKindTablesGuard {
public:
    CKindTablesGuard() : m_widgets(WidgetKinds()), m_scenes(SceneKinds()), m_animators(AnimatorKinds()) {}
    ~CKindTablesGuard() {
        WidgetKinds() = m_widgets;
        SceneKinds() = m_scenes;
        AnimatorKinds() = m_animators;
    }
    CKindTablesGuard(const CKindTablesGuard&) = delete;
    CKindTablesGuard& operator=(const CKindTablesGuard&) = delete;

private:
    const CWidgetKinds m_widgets;
    const CSceneKinds m_scenes;
    const CAnimatorKinds m_animators;
};

}  // namespace VE::Test
