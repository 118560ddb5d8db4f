#pragma once
// The screenshot fixture with the sprites' shared quad and material ready.

#include "resources/SpriteBase.h"
#include "support/RenderTest.h"

namespace VE::Test {

class SpriteRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure()) CSpriteBase::InitSharedQuad();
    }
};

}  // namespace VE::Test
