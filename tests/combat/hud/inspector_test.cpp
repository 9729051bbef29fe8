#include <functional>
#include "combat/effects/effect_rules.h"
#include "combat/hud/inspector/combat_inspect_combatant.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/generators/korvex_ce_carriers.h"
#include "combat/simulation/generators/korvex_ce_generator_data.h"
#include "combat/simulation/modifiers/korvex_modifier_base_data.h"
#include "core/services/i_localisation_manager.h"
#include "engine/assets/asset_store.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"
#include "support/battle_fixture.h"
#include "support/fake_texts.h"
#include "support/game_fixture.h"
#include "support/screen_boxes.h"
#include "widgets/hero_thumbnail.h"

namespace {

using Korvex::Combat::CombatInspectCombatant;
using Korvex::Combat::CombatInspectEffectDescription;
using Korvex::Combat::CombatVisualiser;
using Korvex::Combat::KorvexCEReceiver;
using Category = CombatEffects::ModifierEffectCategory;

TEST(Inspector, AModifiersValueShowsItsSignAndTheColourOfItsKind) {
    const Engine::Color green{0, 1, 0, 1}, red{1, 0, 0, 0.5f};
    struct Case {
        float Value, Applied;
        Category Kind;
        const char* Shown;
    };
    for (const Case& row :
         {Case{3, 2.5f, Category::Neutral, "+2.5"}, Case{-2, -2, Category::Neutral, "-2"},
          Case{3, 3, Category::Positive, "<color=#00FF00>+3</color>"},
          Case{-1, -1.25f, Category::Negative, "<color=#FF0000>-1.25</color>"}, Case{0, 0, Category::Neutral, "0"}}) {
        EXPECT_EQ(
            CombatInspectCombatant::ModifierValueText(row.Value, row.Applied, static_cast<int>(row.Kind), green, red),
            row.Shown);
    }
}

// A perk shown in the inspector without its line, or a modifier without its description, leaves an entry with a name
// and nothing under it.
class InspectorContentTest : public Testing::GameFixture {};

TEST_F(InspectorContentTest, EveryShownPerkAndEveryModifierSaysWhatItDoes) {
    using namespace Korvex::Combat;
    using namespace Korvex::Characters;
    std::set<std::string> missing;
    const auto checkGenerator = [&](const std::string& where, const KorvexCEGeneratorData* generator) {
        if (!generator || !generator->EffectAssetRef) return;
        for (const KorvexCEModInstanceData& entry : generator->EffectAssetRef->ModInstances) {
            const auto* data = dynamic_cast<const KorvexModifierBaseData*>(entry.ModifierData.get());
            if (data && (data->StoredModifierDescription.empty() || !data->StoredModifierImage)) missing.insert(where);
        }
    };
    const auto checkPerk = [&](const std::string& where, const CharacterPerkData* perk) {
        if (!perk) return;
        if (perk->IncludeInCombatInspect && (perk->CombatInspectText.empty() || !perk->CombatInspectImage))
            missing.insert(where);
        for (const CharacterPerkTierData& tier : perk->Tiers) {
            for (const PerkEffectGeneratorWrapper& wrapper : tier.PerkEffectGeneratorWrappers)
                checkGenerator(where, wrapper.AssetReference.get());
        }
    };
    int checked = 0;
    for (const std::string& address : Engine::Assets().Addresses()) {
        const std::string_view kind = Engine::Assets().ClassAt(address);
        if (kind == "KorvexCEGeneratorData") {
            checkGenerator(address, Engine::Assets().Get<KorvexCEGeneratorData>(address).get());
        } else if (kind == "CharacterPerkData") {
            checkPerk(address, Engine::Assets().Get<CharacterPerkData>(address).get());
        } else if (kind == "FactionData") {
            checkPerk(address, Engine::Assets().Get<FactionData>(address)->BasePerk.get());
        } else if (kind == "SynergyData") {
            checkPerk(address, Engine::Assets().Get<SynergyData>(address)->SynergyPerk.get());
        } else if (kind.ends_with("Modifier")) {
            const auto data = Engine::Assets().Get<KorvexModifierBaseData>(address);
            if (data && (data->StoredModifierDescription.empty() || !data->StoredModifierImage))
                missing.insert(address);
        } else {
            continue;
        }
        ++checked;
    }
    EXPECT_GT(checked, 50);
    EXPECT_THAT(missing, testing::IsEmpty());
}

// An effect that stays on a fighter is listed by its name: one without a name would be a heading with nothing in it.
TEST_F(InspectorContentTest, EveryEffectThatStaysOnAFighterHasAName) {
    using namespace Korvex::Combat;
    using namespace Korvex::Characters;
    std::set<std::string> nameless;
    int lasting = 0;
    std::set<const KorvexCEGeneratorData*> seen;
    // Kept, so that an address seen once is not taken for another that comes to lie there.
    std::vector<std::shared_ptr<KorvexCEGeneratorData>> held;
    const std::function<void(const std::string&, const KorvexCEGeneratorData*)> checkGenerator =
        [&](const std::string& where, const KorvexCEGeneratorData* generator) {
            if (!generator || !seen.insert(generator).second) return;
            for (const auto& sub : generator->SubGenerators)
                checkGenerator(where + " > sub-effect", sub.SubGeneratorData.get());
            if (!generator->EffectAssetRef) return;
            // Only a modifier with a lifetime and phases that count it down is kept on its receiver.
            const bool stays = std::ranges::any_of(generator->EffectAssetRef->ModInstances, [](const auto& entry) {
                return entry.Lifetime > 0 && !entry.LifetimeConditions.empty();
            });
            lasting += stays ? 1 : 0;
            // The content build refuses a name that the texts do not hold.
            if (stays && generator->LocID.empty()) nameless.insert(where);
        };
    for (const std::string& address : Engine::Assets().Addresses()) {
        const std::string_view kind = Engine::Assets().ClassAt(address);
        if (kind == "KorvexCEGeneratorData") {
            held.push_back(Engine::Assets().Get<KorvexCEGeneratorData>(address));
            checkGenerator(address, held.back().get());
        } else if (kind == "CharacterPerkData") {
            const auto perk = Engine::Assets().Get<CharacterPerkData>(address);
            for (const CharacterPerkTierData& tier : perk->Tiers) {
                for (const PerkEffectGeneratorWrapper& wrapper : tier.PerkEffectGeneratorWrappers) {
                    held.push_back(wrapper.AssetReference);
                    checkGenerator(address, wrapper.AssetReference.get());
                }
            }
        }
    }
    EXPECT_GT(lasting, 20);
    EXPECT_THAT(nameless, testing::IsEmpty());
}

// A hero of a faction carries the faction's perk into battle, and the inspector lists it after the hero's own perk
// and gear; a hero of a class that no faction takes lists those three only.
class InspectorBattleTest : public Testing::ShownBattleFixture {
protected:
    void SetUp() override {
        ShownBattleFixture::SetUp();
        Define(R"(
Test/AshenMercenary: !ScriptableCharacterInitData {Class: Class_Mercenary, Faction: Faction_Ashen, Perk: Perk_Bloodlust,
  Name: Test, BehaviourOverride: Test/Wait}
Test/Gunslinger: !ScriptableCharacterInitData {Class: Class_Gunslinger, Perk: Perk_Deadeye, Name: Test,
  BehaviourOverride: Test/Wait}
)");
    }

    size_t ShownEntries(Combatant& hero) {
        using namespace Korvex::Combat;
        auto& view = *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>());
        view.ShowCombatantInspector(hero);
        Step();
        auto* panel = Engine::Ref(view.InspectModal)->GetComponentInChildren<CombatInspectCombatant>();
        return std::ranges::count_if(Engine::Ref(panel)->InspectEffects,
                                     [](const auto& entry) { return entry && entry->Owner().ActiveInHierarchy(); });
    }

    struct Faced {
        Korvex::Combat::CombatVisualiser& View;
        Combatant& Cutthroat;
        Combatant& Pikeman;
    };
    /// The gunslinger before the game's own cutthroat, whose perk is listed as an effect, and pikeman, who has none.
    Faced FaceACutthroatAndAPikeman() {
        LoadRoom(
            "Legend: {c: {Use: Combat/Enemy, With: {Record: Enemies/Cutthroat}}, p: {Use: Combat/Enemy, With: {Record: "
            "Enemies/Drill/Pikeman}}}\nMap: |\n  . c p\n  1 . .",
            {"Test/Gunslinger"});
        Combatant& cutthroat = Enemy(0).CombatInspectPerks.empty() ? Enemy(1) : Enemy(0);
        Combatant& pikeman = &cutthroat == &Enemy(0) ? Enemy(1) : Enemy(0);
        return {*Engine::Ref(Simulator->CombatVisualiser.As<Korvex::Combat::CombatVisualiser>()), cutthroat, pikeman};
    }
};

TEST_F(InspectorBattleTest, AFactionsPerkIsShownAfterTheHerosOwnPerkAndGear) {
    LoadRoom("Map: |\n  . . .\n  1 2 .", {"Test/AshenMercenary", "Test/Gunslinger"});
    std::vector<std::string> perks;
    for (const auto& perk : Hero(0).CombatInspectPerks) perks.push_back(perk->ID);
    ASSERT_EQ(perks.size(), 4u);
    EXPECT_EQ(perks.front(), "Perk_Bloodlust");
    EXPECT_EQ(perks.back(), "Perk_AshenBlood");
    EXPECT_EQ(ShownEntries(Hero(0)), 4u);
    EXPECT_EQ(Hero(1).CombatInspectPerks.size(), 3u);
    EXPECT_EQ(ShownEntries(Hero(1)), 3u);

    // With its four perks filling the first rows, whatever else acts on the hero still finds an entry below them.
    auto& inspectPerks = Hero(0).CombatInspectPerks;
    const std::vector more(inspectPerks.begin(), inspectPerks.begin() + 3);
    inspectPerks.insert(inspectPerks.end(), more.begin(), more.end());
    EXPECT_EQ(ShownEntries(Hero(0)), 7u);
}

TEST_F(InspectorBattleTest, EveryInspectionStartsAtTheTopOfTheEffects) {
    LoadRoom("Map: |\n  . . .\n  1 2 .", {"Test/AshenMercenary", "Test/AshenMercenary"});
    for (const int hero : {0, 1}) {
        auto& inspectPerks = Hero(hero).CombatInspectPerks;
        const std::vector more(inspectPerks.begin(), inspectPerks.end());
        inspectPerks.insert(inspectPerks.end(), more.begin(), more.end());
    }
    ASSERT_EQ(ShownEntries(Hero(0)), 8u);
    auto& view = *Engine::Ref(Simulator->CombatVisualiser.As<Korvex::Combat::CombatVisualiser>());
    auto& list = *Engine::Ref(view.InspectModal)->GetComponentInChildren<Engine::ScrollRect>();
    list.SetVerticalNormalizedPosition(0);
    Step(2);
    ASSERT_LT(list.VerticalNormalizedPosition(), 0.5f);

    Engine::Ref(view.InspectModal)->SetActive(false);
    ASSERT_EQ(ShownEntries(Hero(1)), 8u);
    Step(2);
    EXPECT_GT(list.VerticalNormalizedPosition(), 0.99f);
}

// A foe's perk lasts the battle: the inspector lists it once, under its name and with no turns, and not a second time
// as the nameless effect that it lays on the foe.
TEST_F(InspectorBattleTest, APerkThatLastsTheBattleIsListedOnceByNameAndWithoutTurns) {
    LoadRoom("Legend: {c: {Use: Combat/Enemy, With: {Record: Enemies/Cutthroat}}}\nMap: |\n  . c .\n  1 . .",
             {"Test/Gunslinger"});
    PlayToTurnOf(Hero(0));
    Combatant& foe = Enemy(0);
    ASSERT_EQ(foe.CombatInspectPerks.size(), 1u);
    const bool perkActs = std::ranges::any_of(foe.GetCEComponent<KorvexCEReceiver>()->StoredModifiers(),
                                              [](const auto& modifier) { return modifier != nullptr; });
    ASSERT_TRUE(perkActs) << "the perk's modifier is on the foe";
    ASSERT_EQ(ShownEntries(foe), 1u);
    auto& view = *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>());
    auto* panel = Engine::Ref(view.InspectModal)->GetComponentInChildren<CombatInspectCombatant>();
    const CombatInspectEffectDescription& entry = *Engine::Ref(panel)->InspectEffects.front();
    EXPECT_EQ(entry.EffectNameText->GetText(), Studio::Presentation::Localised(foe.CombatInspectPerks.front()->LocID));
    EXPECT_EQ(entry.TurnsText->GetText(), "");
}

// A fighter with nothing to list is shown in a window without the effects band, and the next one with effects gets the
// whole window back.
TEST_F(InspectorBattleTest, TheWindowLosesTheEffectsBandWhileThereIsNothingToList) {
    const auto [view, cutthroat, pikeman] = FaceACutthroatAndAPikeman();
    const auto windowHeight = [&] {
        Engine::SceneObject& window = *Engine::Ref(view.InspectModal)->FindDescendant("Window");
        return Engine::RectTransform::Of(window).Size().y;
    };
    ASSERT_EQ(ShownEntries(cutthroat), 1u);
    const float full = windowHeight();
    Engine::Ref(view.InspectModal)->SetActive(false);
    ASSERT_EQ(ShownEntries(pikeman), 0u);
    const float fitted = windowHeight();
    EXPECT_LT(fitted, full * 0.75f);
    Engine::Ref(view.InspectModal)->SetActive(false);
    ASSERT_EQ(ShownEntries(pikeman), 0u);
    EXPECT_EQ(windowHeight(), fitted);
    Engine::Ref(view.InspectModal)->SetActive(false);
    ASSERT_EQ(ShownEntries(cutthroat), 1u);
    EXPECT_EQ(windowHeight(), full);
}

// Each sign of a fighter is named in words beside its disc, with what it means, and the next fighter's replace them.
TEST_F(InspectorBattleTest, EachSignIsNamedInWordsBesideItsDisc) {
    using Studio::Presentation::Localised;
    LoadRoom("Legend: {p: {Use: Combat/Enemy, With: {Record: Enemies/Drill/Pikeman}}}\nMap: |\n  . p .\n  1 . .",
             {"Test/Gunslinger"});
    auto& view = *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>());
    struct Case {
        Combatant* Fighter;
        std::string Alignment, Role;
    };
    for (const auto& [fighter, alignment, role] :
         {Case{&Hero(0), "CHAOS", "ASSAULT"}, Case{&Enemy(0), "ORDER", "TANK"}, Case{&Hero(0), "CHAOS", "ASSAULT"}}) {
        SCOPED_TRACE(alignment);
        ShownEntries(*fighter);
        const auto& panel = *Engine::Ref(view.InspectModal)->GetComponentInChildren<CombatInspectCombatant>();
        EXPECT_EQ(panel.AlignmentValue->GetText(), Localised("ALIGNMENT_" + alignment));
        EXPECT_EQ(panel.AlignmentMeaning->GetText(), Localised("TOOLTIP_ALIGNMENT_" + alignment));
        EXPECT_EQ(panel.RoleValue->GetText(), Localised("ROLE_" + role));
        EXPECT_EQ(panel.RoleMeaning->GetText(), Localised("TOOLTIP_ROLE_" + role));
        Engine::Ref(view.InspectModal)->SetActive(false);
    }
}

// A foe's card names a region's master by her own name over her kind in smaller words ("The Thorn Warden", "Crone"), so
// that she reads as one fighter and what she is; a common foe, named by its kind, once. A hero's card keeps the class
// that tells the company apart, and so does the next hero's after a foe's.
TEST_F(InspectorBattleTest, AFoesCardNamesItsKindUnderAnOwnNameAndAHerosKeepsItsClass) {
    using Korvex::Characters::ClassNameOf;
    Testing::ProvideTexts({{"LEADER_THORN_WARDEN", "The Thorn Warden"},
                           {"CLASS_HEXER", "Crone"},
                           {"CLASS_CUTTHROAT", "Cutthroat"},
                           {"CLASS_GUNSLINGER", "Gunslinger"},
                           {"Test", "Test"}});
    LoadRoom(
        "Legend: {w: {Use: Combat/Enemy, With: {Record: Enemies/Leaders/ThornWarden}}, c: {Use: Combat/Enemy, "
        "With: {Record: Enemies/Cutthroat}}}\nMap: |\n  w . c\n  1 . .",
        {"Test/Gunslinger"});
    auto& view = *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>());
    const auto isWarden = [](const Combatant* foe) {
        return foe->CharacterInstanceData->Name == Studio::Presentation::Localised("LEADER_THORN_WARDEN");
    };
    Combatant& warden = isWarden(&Enemy(0)) ? Enemy(0) : Enemy(1);
    Combatant& cutthroat = &warden == &Enemy(0) ? Enemy(1) : Enemy(0);
    ASSERT_TRUE(isWarden(&warden));
    ASSERT_NE(ClassNameOf(*warden.CharacterInstanceData), warden.CharacterInstanceData->Name)
        << "her rules are a kind's";
    struct Case {
        Combatant* Fighter;
        bool KindShown;
    };
    for (const auto& [fighter, kindShown] :
         {Case{&Hero(0), true}, Case{&warden, true}, Case{&cutthroat, false}, Case{&Hero(0), true}}) {
        const auto& hero = *fighter->CharacterInstanceData;
        SCOPED_TRACE(hero.Name);
        ShownEntries(*fighter);
        const auto& panel = *Engine::Ref(view.InspectModal)->GetComponentInChildren<CombatInspectCombatant>();
        const Engine::SceneObject& card = Engine::Ref(panel.HeroThumb)->Owner();
        const auto& name = *card.FindDescendant("Name")->GetComponent<Engine::Text>();
        EXPECT_EQ(name.GetText(), hero.Name);
        const Engine::SceneObject& kind = *card.FindDescendant("Class");
        EXPECT_EQ(kind.ActiveInHierarchy(), kindShown);
        if (const auto& kindText = *kind.GetComponent<Engine::Text>(); kindShown) {
            EXPECT_EQ(kindText.GetText(), ClassNameOf(hero));
            EXPECT_LT(kindText.Layout().FontSize, name.Layout().FontSize * 0.85f) << "the kind reads as a second name";
        }
        Engine::Ref(view.InspectModal)->SetActive(false);
    }
}

// The window holds the whole profile and no empty band under it, for a hero with two rows of effects, a foe with one
// and a foe with none.
TEST_F(InspectorBattleTest, TheWindowFitsWhatTheProfileShows) {
    const auto [view, cutthroat, pikeman] = FaceACutthroatAndAPikeman();
    for (Combatant* fighter : {&Hero(0), &cutthroat, &pikeman}) {
        SCOPED_TRACE(fighter->Owner().Name());
        ShownEntries(*fighter);
        Step(2);
        Engine::SceneObject& modal = *Engine::Ref(view.InspectModal);
        const Engine::Rect window = Testing::ScreenRectOf(*modal.FindDescendant("Window"));
        const Engine::Rect body = Testing::ScreenRectOf(*modal.FindDescendant("Body"));
        std::vector<const Engine::SceneObject*> parts{modal.FindDescendant("Hero"), modal.FindDescendant("Stats"),
                                                      modal.FindDescendant("Traits")};
        for (const auto& part : modal.FindDescendant("Side")->Children())
            if (part->ActiveSelf()) parts.push_back(part.get());
        const auto& panel = *modal.GetComponentInChildren<CombatInspectCombatant>();
        for (const auto& entry : panel.InspectEffects)
            if (entry && entry->Owner().ActiveInHierarchy()) parts.push_back(&entry->Owner());
        float lowest = window.Max().y;
        for (const Engine::SceneObject* part : parts) {
            const Engine::Rect box = Testing::ScreenRectOf(*part);
            EXPECT_TRUE(Testing::Within(box, body))
                << part->Name() << " at " << Testing::Show(box) << " lies outside the body " << Testing::Show(body);
            lowest = std::min(lowest, box.Min.y);
        }
        EXPECT_LT(lowest - body.Min.y, body.Size.y * 0.06f)
            << "the window's body runs on " << lowest - body.Min.y << " pixels below its lowest part";
        Engine::Ref(view.InspectModal)->SetActive(false);
    }
}

class InspectorScreensTest : public InspectorBattleTest, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    InspectorScreensTest() { Options.Application.Size = GetParam(); }
};

// However many entries the profile lists, each is seen whole with its lines: in the list as it opens, or as the list is
// scrolled on to its end; none lies in the fade at the list's ends, and the list lies in the window, on the screen.
TEST_P(InspectorScreensTest, EveryEntryOfTheEffectsIsSeenWhole) {
    LoadRoom("Map: |\n  . . .\n  1 2 .", {"Test/AshenMercenary", "Test/Gunslinger"});
    auto& view = *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>());
    auto& perks = Hero(0).CombatInspectPerks;
    const auto own = perks;
    ASSERT_FALSE(own.empty());
    const Engine::Rect screen{{0, 0}, Engine::Vec2(App().ScreenSize())};
    for (size_t count = 1; count <= 10; ++count) {
        SCOPED_TRACE(fmt::format("{} entries", count));
        perks.clear();
        for (size_t i = 0; i < count; ++i) perks.push_back(own[i % own.size()]);
        ASSERT_EQ(ShownEntries(Hero(0)), count);
        Step(2);
        Engine::SceneObject& modal = *Engine::Ref(view.InspectModal);
        auto& list = *modal.GetComponentInChildren<Engine::ScrollRect>();
        const auto& panel = *modal.GetComponentInChildren<CombatInspectCombatant>();
        Engine::SceneObject& viewport = *Engine::Ref(list.Owner().FindDescendant("Viewport"));
        const Engine::Rect seen = Testing::ScreenRectOf(viewport);
        const Engine::Rect window = Testing::ScreenRectOf(*modal.FindDescendant("Window"));
        EXPECT_TRUE(Testing::Within(seen, window)) << Testing::Show(seen) << " outside " << Testing::Show(window);
        EXPECT_TRUE(Testing::Within(window, screen)) << Testing::Show(window);
        const auto* mask = viewport.GetComponent<Engine::Mask>();
        const float fade = mask ? mask->Softness.y * seen.Size.y / Engine::RectTransform::Of(viewport).Size().y : 0.0f;
        // Half a pixel of slack for the layout's rounding.
        const Engine::Rect clear{{seen.Min.x - 0.5f, seen.Min.y + fade - 0.5f},
                                 {seen.Size.x + 1.0f, seen.Size.y - 2 * fade + 1.0f}};
        std::vector<bool> whole(count, false);
        for (const float end : {1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f}) {
            list.SetVerticalNormalizedPosition(end);
            Step(2);
            for (size_t i = 0; i < count; ++i) {
                const CombatInspectEffectDescription& entry = *Engine::Ref(panel.InspectEffects.at(i));
                const Engine::Rect box = Testing::ScreenRectOf(entry.Owner());
                if (Testing::Within(box, clear)) whole[i] = true;
                for (const auto& line : entry.ModifierDescriptions)
                    if (line && line->Owner().ActiveInHierarchy())
                        EXPECT_TRUE(Testing::Within(Testing::ScreenRectOf(line->Owner()), box))
                            << "a line of entry " << i << " runs out of it";
            }
        }
        for (size_t i = 0; i < count; ++i)
            EXPECT_TRUE(whole[i]) << "entry " << i << " is never seen whole in " << Testing::Show(clear);
        modal.SetActive(false);
    }
}

// The profile's halves end together, so that no quarter of the window stands bare beside the other three: for a foe
// with one effect, whose lone entry under the whole width left the lower right empty, for a foe with none, and for a
// hero with several.
TEST_P(InspectorScreensTest, TheHalvesOfTheProfileEndTogether) {
    const auto [view, cutthroat, pikeman] = FaceACutthroatAndAPikeman();
    for (Combatant* fighter : {&cutthroat, &pikeman, &Hero(0)}) {
        SCOPED_TRACE(fighter->Owner().Name());
        ShownEntries(*fighter);
        Step(2);
        Engine::SceneObject& modal = *Engine::Ref(view.InspectModal);
        const Engine::Rect body = Testing::ScreenRectOf(*modal.FindDescendant("Body"));
        const float middle = body.Center().x;
        // The lowest of whatever the window shows, in either half: every word, picture and entry drawn there.
        float lowest[2] = {body.Max().y, body.Max().y};
        const Engine::SceneObject& sheet = *modal.FindDescendant("Sheet");
        const auto include = [&](const Engine::SceneObject& part) {
            if (!part.ActiveInHierarchy()) return;
            const Engine::Rect box = Testing::ScreenRectOf(part);
            if (box.Size.x < 1 || box.Size.y < 1) return;
            float& low = lowest[box.Center().x < middle ? 0 : 1];
            low = std::min(low, box.Min.y);
        };
        for (const auto* text : sheet.GetComponentsInChildren<Engine::Text>())
            if (!text->PlainText().empty()) include(text->Owner());
        for (const auto* image : sheet.GetComponentsInChildren<Engine::Image>())
            if (image->Sprite) include(image->Owner());
        EXPECT_LT(std::abs(lowest[0] - lowest[1]), body.Size.y * 0.2f)
            << "the left half ends " << lowest[0] - body.Min.y << " and the right " << lowest[1] - body.Min.y
            << " pixels over the foot of a body " << body.Size.y << " tall";
        modal.SetActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, InspectorScreensTest,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
