/*
 * Checks that the Facebook component starts the social client some frames after it is built, that
 * a later component reports its activation at once, and that a covering screen stops the game's
 * clock until it goes.
 */
#include "platform/device/social_client.h"
#include "engine/application/application.h"
#include "online/popups/facebook_component.h"
#include "support/game_fixture.h"

namespace Studio::Accounts {
namespace {

using SocialClientTest = Testing::GameFixture;

TEST_F(SocialClientTest, TheClientStartsOnceAndItsScreensStopTheGamesClock) {
    // Counts are compared with this starting value, as the counter is static and need not begin at
    // zero.
    const int before = Platform::SocialClient::Activations();
    Build("FacebookComponent: {}");
    EXPECT_EQ(Platform::SocialClient::Activations(), before);
    Play("frames 2");
    ASSERT_TRUE(Platform::SocialClient::IsInitialized());
    EXPECT_EQ(Platform::SocialClient::Activations(), before + 1);
    // A later scene's component finds the client started, and only reports the opening.
    Build("FacebookComponent: {}");
    EXPECT_EQ(Platform::SocialClient::Activations(), before + 2);

    Platform::SocialClient::CoverGame(true);
    EXPECT_EQ(Engine::Time().Scale, 0.0f);
    Platform::SocialClient::CoverGame(false);
    EXPECT_EQ(Engine::Time().Scale, 1.0f);
}

}  // namespace
}  // namespace Studio::Accounts
