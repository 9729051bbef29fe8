/*
 * Clicks a tooltip component placed in the hub scene and checks that the message appears with its
 * key turned into text.
 */
#include "widgets/tool_tip_component_3d.h"
#include "core/core_manager.h"
#include "engine/ui/text.h"
#include "presentation/tooltips/tool_tip_manager.h"
#include "support/hub_fixture.h"

namespace Korvex::Widgets {
namespace {

using ToolTipComponent3DTest = Testing::HubFixture;

TEST_F(ToolTipComponent3DTest, ATappedModelOpensItsMessageThroughTheStagesCamera) {
    auto& model = *Build("Position: [0, 2, 5]\nToolTipComponent3D: {MessageKey: CURRENCY_GOLD}")
                       .GetComponent<ToolTipComponent3D>();
    model.OnPointerClick({});
    Wait(0.4);
    // The cast reaches the concrete manager for IsShowing; being a reference cast, it throws
    // std::bad_cast if another type is registered.
    const auto& tooltips = dynamic_cast<Studio::Presentation::ToolTipManager&>(*Studio::Core::CoreManager::ToolTip());
    EXPECT_TRUE(tooltips.IsShowing);
    EXPECT_EQ(Engine::Scenes().FindObject("Message")->GetComponent<Engine::Text>()->GetText(), "Gold");
}

}  // namespace
}  // namespace Korvex::Widgets
