/*
 * Checks the animation viewer on real figures: which model is shown, the sound prefix it gets, the
 * toggling of animator flags and the weight of the aiming layer. SetUp builds the same scene for
 * each test, three parents with one child called Figure, and the tests read the components' public
 * fields after stepping frames. The parents' names are part of the test data, as the expected
 * prefixes derive from them.
 */
#include "app/dev/animation_viewer.h"
#include "support/game_fixture.h"

namespace {

/// Three real figures under the viewer, the first in a parent named for a class.
class AnimationViewer : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        UseSource("art/parts/bodies.yaml");
        UseSource("art/figures/heroes.yaml");
        // The third figure brings its own listener, so that a test can tell a prefix that was kept
        // from one that was assigned.
        Viewer = &Build(R"(
            AnimationViewerCharacterDev: {}
            Children:
              Barbarian_Brute: {Children: {Figure: {Use: Figures/Barbarian}}}
              Paladin: {Children: {Figure: {Use: Figures/Paladin}}}
              Sorcerer_Tall:
                Children:
                  Figure: {Use: Figures/Sorcerer, AnimationViewerAudioListenerDev: {SoundNamePrefix: sfx_custom}}
        )");
        Step(2);
        Character = Viewer->GetComponent<AnimationViewerCharacterDev>();
    }

    Engine::SceneObject& Model(const char* parent) const { return *Viewer->FindChild(parent); }

    // Looks at the parent of each animator, as that is the object the viewer switches. Returning
    // every shown name lets a test catch two models shown at once.
    std::vector<std::string> ShownParents() const {
        std::vector<std::string> shown;
        for (const auto& animator : Character->m_AllAnimators)
            if (animator->Owner().Parent()->ActiveSelf()) shown.push_back(animator->Owner().Parent()->Name());
        return shown;
    }

    Engine::SceneObject* Viewer = nullptr;
    AnimationViewerCharacterDev* Character = nullptr;
};

TEST_F(AnimationViewer, StepsWrapAroundAndShowOneModel) {
    ASSERT_EQ(Character->NumCharacters, 3);
    EXPECT_EQ(ShownParents(), std::vector<std::string>{"Barbarian_Brute"});

    // Stepping back from 0 of three models lands on 2, and stepping on from there returns to 0.
    Character->PreviousCharacter();
    EXPECT_EQ(Character->CurrentCharacter, 2);
    EXPECT_EQ(ShownParents(), std::vector<std::string>{"Sorcerer_Tall"});
    Character->NextCharacter();
    EXPECT_EQ(Character->CurrentCharacter, 0);
    EXPECT_EQ(ShownParents(), std::vector<std::string>{"Barbarian_Brute"});
}

TEST_F(AnimationViewer, ShownModelsGetTheSoundPrefixOfTheirParentsFirstWord) {
    const auto* barbarian =
        Model("Barbarian_Brute").FindChild("Figure")->GetComponent<AnimationViewerAudioListenerDev>();
    ASSERT_NE(barbarian, nullptr);
    // The part before the underscore, in lower case: Barbarian_Brute gives sfx_barbarian.
    EXPECT_EQ(barbarian->SoundNamePrefix, "sfx_barbarian");
    EXPECT_EQ(Model("Paladin").FindChild("Figure")->GetComponent<AnimationViewerAudioListenerDev>(), nullptr)
        << "not shown yet";
    Character->PreviousCharacter();
    EXPECT_EQ(
        Model("Sorcerer_Tall").FindChild("Figure")->GetComponent<AnimationViewerAudioListenerDev>()->SoundNamePrefix,
        "sfx_custom")
        << "a model keeps its own listener";
    // Two steps, from the third model round to the first and on to the second, which gets its
    // listener only now.
    Character->NextCharacter();
    Character->NextCharacter();
    EXPECT_EQ(Model("Paladin").FindChild("Figure")->GetComponent<AnimationViewerAudioListenerDev>()->SoundNamePrefix,
              "sfx_paladin");
}

TEST_F(AnimationViewer, ToggleBoolTwiceLeavesItAsItWas) {
    Engine::Animator& animator = *Character->m_Anim;
    Character->ToggleBool("isMoving");
    EXPECT_TRUE(animator.GetBool("isMoving"));
    Character->ToggleBool("isMoving");
    EXPECT_FALSE(animator.GetBool("isMoving"));
}

TEST_F(AnimationViewer, ReInitializeAfterStartRefillsTheTableFromTheCurrentPrefix) {
    auto& listener = *Model("Barbarian_Brute").FindChild("Figure")->GetComponent<AnimationViewerAudioListenerDev>();
    Step(1);
    const int attack = Engine::StateHash("attack");
    EXPECT_EQ(listener.AnimStateToSoundEvents.Find(attack), "sfx_barbarian_attack");

    // The prefix is changed before the call, because ReInitialize builds the sound names from it:
    // sfx_brute and the state attack give sfx_brute_attack.
    listener.SoundNamePrefix = "sfx_brute";
    listener.ReInitialize();
    EXPECT_EQ(listener.AnimStateToSoundEvents.Find(attack), "sfx_brute_attack");
}

TEST_F(AnimationViewer, TheAimingLayerWeighsTheAimFloatOnlyWhileAnAttackPlays) {
    Engine::SceneObject& figure = *Model("Barbarian_Brute").FindChild("Figure");
    auto& aim = figure.AddComponent<Dev_Aim>();
    Step(1);
    Engine::Animator& animator = *figure.GetComponent<Engine::Animator>();
    ASSERT_EQ(aim.AimLayer, 1) << "found by the layer's name";

    // A value other than 0 and 1, so that a weight copied from the float cannot be mistaken for a
    // layer merely switched on or off.
    animator.SetFloat("Aim", 0.6f);
    Step(1);
    EXPECT_EQ(animator.GetLayerWeight(aim.AimLayer), 0.0f) << "idle carries no attack tag";

    animator.SetTrigger("attack");
    // Two frames bring the animator into the attack state; the further one after the check lets
    // the aim component act on it.
    Step(2);
    ASSERT_EQ(animator.CurrentState().Tag, "attack");
    Step(1);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(aim.AimLayer), 0.6f);
}

}  // namespace
