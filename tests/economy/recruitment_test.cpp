// Recruitment: the prices of a draw's recruits, the rates the caravan shows, and the draws that those rates describe.
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "core/core_manager.h"
#include "core/input_gate.h"
#include "core/items/game_object_type.h"
#include "data/content/records/record_kinds.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "data/save/rolls/game_rollable_managers.h"
#include "data/save/rolls/rollable_table.h"
#include "dialogue/hints/hint_placement.h"
#include "economy/recruitment/caravan_content.h"
#include "economy/recruitment/gacha_card.h"
#include "economy/recruitment/gacha_content.h"
#include "economy/shop/i_shop.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/particle_system.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/world_text.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/rolls/character_rollables.h"
#include "state/state_manager.h"
#include "state/states.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"

namespace Korvex::Economy {
namespace {

constexpr int Premium = Studio::Core::HardCurrencyGameObjectType::TypeID;
constexpr int Soft = Studio::Core::SoftCurrencyGameObjectType::TypeID;
constexpr int Contract = Studio::Core::GachaContractGameObjectType::TypeID;

Content::ContentGachaData Draw(int cost, std::string additional) {
    Content::ContentGachaData record;
    record.CostValue = cost;
    record.AdditionalCostPerRecruit = std::move(additional);
    return record;
}

TEST(RecruitmentRates, SharesAreRoundedHalfToEvenAndNeedNotAddUpToAHundred) {
    EXPECT_EQ(CaravanContent::Percentages({1, 7}), (std::vector{12, 88}));
    EXPECT_EQ(CaravanContent::Percentages({1, 1, 1}), (std::vector{33, 33, 33}));
    EXPECT_EQ(CaravanContent::Percentages({59.5f, 28, 9, 2.5f, 1}), (std::vector{60, 28, 9, 2, 1}));
}

TEST(RecruitmentPrices, TheListIsTheBaseCostThenTheWholeNumbersOfTheAdditionalCosts) {
    EXPECT_EQ(RecruitPrices(Draw(50, "100|200")), (std::vector{50, 100, 200}));
    EXPECT_EQ(RecruitPrices(Draw(50, "100|lots|200")), (std::vector{50, 100, 200}));
    EXPECT_EQ(RecruitPrices(Draw(50, "")), (std::vector{50}));
}

TEST(RecruitmentPrices, AContractPaysFirstAndTheFirstRecruitCostsWhatTheCaravanShowed) {
    Content::ContentGachaData record = Draw(50, "100|200");
    record.PromotionActive = true;
    record.PromotionCostValue = 400;
    GachaItem offer;
    offer.CostType = Soft;
    offer.Cost = 400;
    using Price = GachaContent::Price;
    const auto price = [&](int held, int recruited, const GachaItem* pending, bool preset) {
        const Price found = GachaContent::PurchaseCostOf(record, held, 77, recruited, pending, preset);
        return std::vector{found.CostType, found.Cost, found.ObjectID};
    };
    struct Case {
        const char* Name;
        int Held;
        int Recruited;
        bool Pending;
        bool Preset;
        std::vector<int> Expected;
    };
    for (const Case& test : {
             Case{"a contract held", 1, 0, true, false, {Contract, 1, 77}},
             Case{"a contract for a later recruit", 2, 2, true, false, {Contract, 1, 77}},
             Case{"the first recruit of a chosen draw", 0, 0, true, false, {Soft, 400, 0}},
             Case{"the second recruit", 0, 1, true, false, {Premium, 100, 0}},
             Case{"the third recruit", 0, 2, true, false, {Premium, 200, 0}},
             Case{"past the list", 0, 3, true, false, {Premium, 0, 0}},
             Case{"a preset draw", 0, 0, true, true, {Premium, 50, 0}},
             Case{"no offer chosen", 0, 0, false, false, {Premium, 50, 0}},
         }) {
        SCOPED_TRACE(test.Name);
        EXPECT_EQ(price(test.Held, test.Recruited, test.Pending ? &offer : nullptr, test.Preset), test.Expected);
    }
}

class RecruitmentDrawTest : public Testing::HubFixture {};

TEST_F(RecruitmentDrawTest, ManySeededDrawsMatchTheRatesShown) {
    for (const char* tableName : {"RecruitQuality", "RecruitQualityPremium"}) {
        SCOPED_TRACE(tableName);
        auto* table = GachaRollableManager::Instance()->GetTable(tableName);
        ASSERT_NE(table, nullptr);
        std::vector<float> weights(5, 0.0f);
        for (const auto& entry : table->DropAll()) {
            const auto* row = dynamic_cast<const Characters::QualityRollableObject*>(entry.get());
            ASSERT_NE(row, nullptr);
            weights[static_cast<size_t>(row->Quality)] += row->DropWeight;
        }
        const std::vector<int> shown = CaravanContent::Percentages(weights);

        constexpr int Draws = 20000;
        std::vector<int> counts(5, 0);
        const auto rng = std::make_shared<Engine::Random>(1234);
        for (int i = 0; i < Draws; ++i) {
            const auto rolled = std::dynamic_pointer_cast<Characters::QualityRollableObject>(table->RollOnce(rng));
            ASSERT_NE(rolled, nullptr);
            ++counts[static_cast<size_t>(rolled->Quality)];
        }
        for (size_t quality = 0; quality < 5; ++quality) {
            // Within one point of the shown percentage, which is itself rounded to a whole point.
            EXPECT_NEAR(100.0 * counts[quality] / Draws, shown[quality], 1.0) << "quality " << quality;
        }
    }
}

// Each of a draw's three cards is rolled on its own, as the caravan's rates say, so their alignments are mixed: the
// three share one no more often than three cards drawn apart would, and every alignment comes up. Over many seeded
// draws through the factory, as the draw rolls them.
TEST_F(RecruitmentDrawTest, EachCardOfADrawIsRolledOnItsOwnSoTheirAlignmentsAreMixed) {
    const auto* content = Studio::Core::CoreManager::ContentLayer();
    ASSERT_NE(content, nullptr);
    const auto drawRef = content->GetDataRef<Content::ContentGachaData>("GachaBasic");
    const std::shared_ptr<Content::ContentGachaData> draw = drawRef ? drawRef->Get() : nullptr;
    ASSERT_NE(draw, nullptr);
    auto& factory = Studio::Core::CoreManager::Require<Characters::CharacterFactory>();
    std::map<std::string, CharacterAlignment> alignments;
    const auto alignmentOf = [&](const std::shared_ptr<Characters::CharacterInitData>& rolled) {
        const std::string heroClass = rolled->Class.Value();
        if (!alignments.contains(heroClass)) {
            const auto hero = Await(factory.AsyncGenerateInstanceData(rolled, 0));
            const auto* alignment = hero ? hero->FilterableAlignment() : nullptr;
            if (!alignment) throw std::runtime_error("no alignment for " + heroClass);
            alignments[heroClass] = alignment->Alignment;
        }
        return alignments.at(heroClass);
    };

    constexpr int Draws = 1500;
    std::map<CharacterAlignment, int> cards;
    int alike = 0;
    for (int seed = 1; seed <= Draws; ++seed) {
        Engine::Rng() = Engine::Random(static_cast<uint64_t>(seed));
        std::set<CharacterAlignment> signs;
        for (int card = 0; card < 3; ++card) {
            const auto rolled = Await(factory.RollNewCharacter(draw));
            ASSERT_NE(rolled, nullptr);
            const CharacterAlignment sign = alignmentOf(rolled);
            ++cards[sign];
            signs.insert(sign);
        }
        if (signs.size() == 1) ++alike;
    }
    // Three cards drawn apart share a sign as often as each sign's share, cubed, says.
    double apart = 0;
    for (const CharacterAlignment sign :
         {CharacterAlignment::Chaos, CharacterAlignment::Order, CharacterAlignment::Might}) {
        const double share = static_cast<double>(cards[sign]) / (3 * Draws);
        EXPECT_GT(share, 0.2) << "alignment " << static_cast<int>(sign) << " comes up on too few cards";
        apart += share * share * share;
    }
    EXPECT_NEAR(static_cast<double>(alike) / Draws, apart, 0.03) << alike << " draws of " << Draws << " alike";
}

class RecruitmentPriceTest : public Testing::HubFixture {
protected:
    /// A recruit's card with the button that buys its next pick: a plate that says whether the price can be paid, the
    /// pick's name and its price.
    Engine::SceneObject& BuildCard() {
        return Build(R"(
            Children:
              Card: {Animator: {}, GachaCardController: {CardAnimator: .}}
              Buy:
                Rect: {}
                GachaRevealButton: {Button: Button, CostText: Button/Price, Label: Button/Label, SecondPick: GACHA_SECOND_PICK, ThirdPick: GACHA_THIRD_PICK}
                Children:
                  Button:
                    Rect: {}
                    Image: {Sprite: Ui/Art/PriceButton}
                    Button: {}
                    PriceLook: {Plate: ., Payable: Ui/Art/PriceButton, Short: Ui/Art/Button}
                    Children:
                      Label: {Rect: {}, Text: {}, TextLocaliser: {LocID: GACHA_RECRUIT_MORE}}
                      Price: {Rect: {}, Text: {}}
        )");
    }
};

// A later recruit's buy button shows a price that the player cannot pay as the caravan's offers do, since its tap then
// offers gems for money: in the shop's colour for it, and on the plain plate rather than the green one of a purchase
// that goes through. One that can be paid stays white on green.
TEST_F(RecruitmentPriceTest, ALaterRecruitsPriceThatCannotBePaidIsShownSo) {
    Engine::SceneObject& root = BuildCard();
    auto& card = *root.FindChild("Card")->GetComponent<GachaCardController>();
    auto& button = *root.FindChild("Buy")->GetComponent<GachaRevealButton>();
    const Engine::Image& plate = *root.FindChild("Buy")->FindChild("Button")->GetComponent<Engine::Image>();
    const auto green = plate.Sprite;
    ASSERT_TRUE(green);
    card.SetButton(button);
    const Engine::Color unpayable = Studio::Core::CoreManager::Shop()->InsufficientCurrencyColor();
    ASSERT_NE(unpayable, Engine::Color(1));
    const int held =
        Studio::Core::CoreManager::DB()->Get<Studio::Data::Database::CurrencyData>()->GetCurrency(Premium, 0);
    ASSERT_GT(held, 0);
    card.UpdateCost(held + 1, Premium, 0, 1);
    EXPECT_EQ(button.CostText->Color, unpayable);
    EXPECT_NE(plate.Sprite, green);
    card.UpdateCost(held, Premium, 0, 1);
    EXPECT_EQ(button.CostText->Color, Engine::Color(1));
    EXPECT_EQ(plate.Sprite, green);
    // A contract's price is no money: it is neither checked as such nor shown as short.
    card.UpdateCost(1, Contract, 77, 1);
    EXPECT_EQ(button.CostText->Color, Engine::Color(1));
    EXPECT_EQ(plate.Sprite, green);
    card.Clear();
}

// A later pick's button says what it buys, a second or a third hero, so that its dearer price is not read as the price
// of a draw.
TEST_F(RecruitmentPriceTest, ALaterRecruitsButtonSaysWhichPickItBuys) {
    Engine::SceneObject& root = BuildCard();
    auto& card = *root.FindChild("Card")->GetComponent<GachaCardController>();
    auto& button = *root.FindChild("Buy")->GetComponent<GachaRevealButton>();
    const Engine::Text& label =
        *root.FindChild("Buy")->FindChild("Button")->FindChild("Label")->GetComponent<Engine::Text>();
    card.SetButton(button);
    card.UpdateCost(60, Premium, 0, 1);
    EXPECT_EQ(label.PlainText(), "A second hero");
    card.UpdateCost(120, Premium, 0, 2);
    EXPECT_EQ(label.PlainText(), "A third hero");
    card.Clear();
}

// A contract sold in the market for the same currency as the draw that it pays for is never the dearer way to the
// draw's first recruit: bought and spent at once, it costs no more than that recruit's own price.
TEST_F(RecruitmentPriceTest, AContractCostsNoMoreThanTheFirstRecruitThatItPaysFor) {
    const auto* content = Studio::Core::CoreManager::ContentLayer();
    ASSERT_NE(content, nullptr);
    for (const char* id : {"GachaBasic", "GachaPremium"}) {
        SCOPED_TRACE(id);
        const auto drawRef = content->GetDataRef<Content::ContentGachaData>(id);
        const auto draw = drawRef ? drawRef->Get() : nullptr;
        ASSERT_NE(draw, nullptr);
        const auto contractRef = content->GetDataRef<Content::ContentGachaContractData>(draw->ContractID);
        const auto contract = contractRef ? contractRef->Get() : nullptr;
        ASSERT_NE(contract, nullptr);
        if (contract->GetCostType() != draw->GetCostType()) continue;
        EXPECT_LE(contract->GetCostValue(), draw->GetCostValue());
    }
}

/// Five heroes in the six places of a barracks never enlarged, gems enough for a second hire, and the caravan open.
class RecruitmentCapacityTest : public Testing::HubFixture {
protected:
    RecruitmentCapacityTest() {
        SavePatch = R"({
            "BuildingData": {"_Buildings": [{"State": {"Value": "Caravan"}, "Revealed": {"Value": true}}]},
            "CurrencyData": {"_HardCurrency": {"Value": 300}, "_SubData": {"s1017555275": {"_Count": {"Value": 1}}}},
            "CharacterData": {"_Characters": [
              {"ID": {"Value": 0}, "Class": {"Value": "Class_Mercenary"}, "Ability": {"Value": "Ability_Cleave"}, "Perk": {"Value": "Perk_Bloodlust"}, "Quality": {"Value": 0}, "Level": {"Value": 1}, "Name": {"Value": "NAME_CLASS_MERCENARY_1"}},
              {"ID": {"Value": 1}, "Class": {"Value": "Class_Gunslinger"}, "Ability": {"Value": "Ability_Quickdraw"}, "Perk": {"Value": "Perk_Deadeye"}, "Quality": {"Value": 0}, "Level": {"Value": 1}, "Name": {"Value": "NAME_CLASS_GUNSLINGER_1"}},
              {"ID": {"Value": 2}, "Class": {"Value": "Class_Priestess"}, "Ability": {"Value": "Ability_Mend"}, "Perk": {"Value": "Perk_Devotion"}, "Quality": {"Value": 0}, "Level": {"Value": 1}, "Name": {"Value": "NAME_CLASS_PRIESTESS_1"}},
              {"ID": {"Value": 3}, "Class": {"Value": "Class_Mercenary"}, "Ability": {"Value": "Ability_Cleave"}, "Perk": {"Value": "Perk_Bloodlust"}, "Quality": {"Value": 0}, "Level": {"Value": 1}, "Name": {"Value": "NAME_CLASS_MERCENARY_2"}},
              {"ID": {"Value": 4}, "Class": {"Value": "Class_Gunslinger"}, "Ability": {"Value": "Ability_Quickdraw"}, "Perk": {"Value": "Perk_Deadeye"}, "Quality": {"Value": 0}, "Level": {"Value": 1}, "Name": {"Value": "NAME_CLASS_GUNSLINGER_2"}}
            ]}})";
    }
};

// The caravan weighs the barracks' room only before the first pick, so a draw's later hires may fill the barracks past
// it. A hire that would do so says it before the gems go, and what it costs: turning it down spends nothing, accepting
// hires the hero, and the caravan then takes no new draw while the barracks are past their room.
TEST_F(RecruitmentCapacityTest, AHirePastTheBarracksRoomIsAskedForBeforeItIsPaid) {
    const auto& roster = *Studio::Core::CoreManager::Get<Characters::CharacterCollection>();
    const auto gems = [] {
        return Studio::Core::CoreManager::DB()->Get<Studio::Data::Database::CurrencyData>()->GetCurrency(Premium, 0);
    };
    Play(
        "go to state Caravan\nwait 2\ntap FreeFolk/Buy\nwait state Gacha within 5\nwait 3\ntap Card1\n"
        "wait state NewHero within 10\nwait 2.5\ntap at 0.2 0.5\nwait state Gacha\nwait 2");
    ASSERT_EQ(roster.CharacterCount(), 6);
    ASSERT_EQ(roster.CharacterCapacity(), 6);
    const int before = gems();

    Play(
        "tap Buys/Buy2\nwait object PopUps/PopUpCanvas/BasicConfirmation within 2\n"
        "expect text \"The barracks are full\"\nexpect text \"Hire anyway\"\n"
        "tap BasicConfirmation/Window/CloseButton\nwait no object PopUps/PopUpCanvas/BasicConfirmation\nwait 1");
    EXPECT_EQ(roster.CharacterCount(), 6);
    EXPECT_EQ(gems(), before);
    Play("expect state Gacha\nexpect object Buys/Buy2");

    Play(
        "tap Buys/Buy2\nwait object PopUps/PopUpCanvas/BasicConfirmation within 2\n"
        "tap BasicConfirmation/Window/Buttons/Confirm\nwait state NewHero within 10\nwait 1");
    EXPECT_EQ(roster.CharacterCount(), 7);
    EXPECT_LT(gems(), before);

    // As the question says, the caravan then offers no new draw until there is room, and charges nothing for asking.
    const int after = gems();
    Play(
        "wait 1.5\ntap at 0.2 0.5\nwait state Gacha\nwait 2\ntap Continue\nwait state Caravan within 10\nwait 2\n"
        "tap FreeFolk/Buy\nwait object PopUpCanvas/BarracksFull within 5\nwait 1\nexpect state Caravan");
    EXPECT_EQ(roster.CharacterCount(), 7);
    EXPECT_EQ(gems(), after);
}

// The cards are dealt one after another, and the draw takes taps once the last has landed. A card already lying there
// that the player taps meanwhile is chosen then, not lost; a tap made before any card was dealt chooses nothing.
class RecruitmentDealTest : public Testing::HubFixture {
protected:
    RecruitmentDealTest() {
        SavePatch = R"({
            "BuildingData": {"_Buildings": [{"State": {"Value": "Caravan"}, "Revealed": {"Value": true}}]},
            "CurrencyData": {"_HardCurrency": {"Value": 300}}})";
    }
};

TEST_F(RecruitmentDealTest, ACardTappedAsItIsDealtIsChosenOnceTheDrawTakesTaps) {
    const auto& roster = *Studio::Core::CoreManager::Get<Characters::CharacterCollection>();
    for (const auto& [after, chosen] : {std::pair{"0.1", false}, std::pair{"0.5", true}}) {
        SCOPED_TRACE(after);
        const int before = roster.CharacterCount();
        Play(std::string("go to state Caravan\nwait 2\ntap FreeFolk/Buy\nwait state Gacha within 5\nwait ") + after);
        const auto* gate = Studio::Core::EventSystemSingleton::Instance();
        ASSERT_TRUE(gate && !gate->IsEnabled()) << "the draw already takes taps: nothing to test";
        Play("tap Card1\nwait 3");
        Play(chosen ? "expect state NewHero" : "expect state Gacha");
        EXPECT_EQ(roster.CharacterCount(), before + (chosen ? 1 : 0));
        // The draw goes on as ever.
        if (!chosen) Play("tap Card1\nwait state NewHero within 10");
        Play("wait 2.5\ntap at 0.2 0.5\nwait state Gacha\nwait 2");
        Play("tap Continue\nwait state Caravan within 10\ngo to state Hub");
    }
}

// The back of a card shows only its hero's alignment sign, so the sign's name stands under it: the player reads what
// the sign means before the choice, in the language they play in.
TEST_F(RecruitmentCapacityTest, EachFaceDownCardNamesItsHerosAlignmentUnderItsSign) {
    const std::map<std::string, std::map<CharacterAlignment, std::string>> names{
        {"English",
         {{CharacterAlignment::Chaos, "Chaos"},
          {CharacterAlignment::Order, "Order"},
          {CharacterAlignment::Might, "Might"}}},
        {"Spanish",
         {{CharacterAlignment::Chaos, "Caos"},
          {CharacterAlignment::Order, "Orden"},
          {CharacterAlignment::Might, "Poderío"}}}};
    for (const auto& [language, named] : names) {
        SCOPED_TRACE(language);
        Play("language " + language +
             "\nrelaunch\nwait state Hub within 60\nwait no object LoadingScreen within 30\n"
             "go to state Caravan\nwait 2\ntap FreeFolk/Buy\nwait state Gacha within 5\nwait 3");
        int cards = 0;
        for (const char* name : {"Card1", "Card2", "Card3"}) {
            auto& card = Find<GachaCardController>(name);
            const Engine::SceneObject* caption = card.Owner().FindDescendant("AlignmentName");
            ASSERT_TRUE(card.Character() && caption);
            const auto& text = *caption->GetComponent<Engine::Text>();
            const auto* alignment = card.Character()->FilterableAlignment();
            ASSERT_TRUE(alignment);
            EXPECT_EQ(text.PlainText(), named.at(alignment->Alignment)) << name;
            EXPECT_TRUE(caption->ActiveInHierarchy()) << name << "'s back is not shown";
            ++cards;
        }
        EXPECT_EQ(cards, 3);
    }
}

// A turned card's sparks play round its edge and keep off the words on its face: its hero's name, class and power.
TEST_F(RecruitmentCapacityTest, ATurnedCardsSparksKeepOffItsWords) {
    Play(
        "go to state Caravan\nwait 2\ntap FreeFolk/Buy\nwait state Gacha within 5\nwait 3\ntap Card1\n"
        "wait state NewHero within 10\nwait 2.5\ntap at 0.2 0.5\nwait state Gacha\nwait 1");
    auto& card = Find<GachaCardController>("Card1");
    ASSERT_TRUE(card.Revealed);
    // Sparks of a quality that has them, whatever the draw dealt.
    card.SetQuality(3);
    card.EnableVFXPerQualityLevel();
    Step(240);
    const Engine::Camera& camera =
        *Engine::Scenes().FindObject("GachaStage/View/Camera")->GetComponent<Engine::Camera>();
    std::vector<Engine::Rect> words;
    for (const char* path :
         {"Body/Front/Name", "Body/Front/Class", "Body/Front/Rating/Label", "Body/Front/Rating/Value"}) {
        const Engine::SceneObject* object = card.Owner().FindChild(path);
        ASSERT_TRUE(object) << path;
        const auto& text = *object->GetComponent<Engine::WorldText>();
        ASSERT_FALSE(text.PlainText().empty()) << path;
        // Where its letters are drawn in their box, as it aligns them.
        const Engine::Rect box{-text.BoxSize * 0.5f, text.BoxSize};
        const Engine::Vec2 extent = text.Layout().Extent;
        const float left = text.Alignment() == Engine::TextAlign::Right  ? box.Max().x - extent.x
                           : text.Alignment() == Engine::TextAlign::Left ? box.Min.x
                                                                         : -extent.x * 0.5f;
        Engine::Bounds local;
        local.Include(Engine::Bounds::Around({left + extent.x * 0.5f, 0, 0}, {extent.x, extent.y, 0.01f}));
        words.push_back(Testing::Projected(local.Transformed(object->WorldMatrix()), camera));
    }
    int shown = 0;
    // The bursts of the turn are long over, so whatever still glows is the sparks.
    for (const Engine::ParticleSystem* sparks : card.Owner().GetComponentsInChildren<Engine::ParticleSystem>()) {
        if (sparks->ParticleCount() == 0) continue;
        ++shown;
        const Engine::Rect seen = Testing::Projected(sparks->WorldBounds(), camera);
        for (const Engine::Rect& word : words)
            EXPECT_FALSE(Testing::Overlap(seen, word)) << sparks->Owner().Name() << "'s sparks " << Testing::Show(seen)
                                                       << " cross the words at " << Testing::Show(word);
    }
    EXPECT_GT(shown, 0);
    // The motes of the stage drift behind the cards, and are drawn before them: the sprites of a card do not hide
    // what is drawn after them, however far behind.
    const auto* motes = Engine::Scenes().FindObject("GachaStage/View/Motes")->GetComponent<Engine::ParticleSystem>();
    const auto* face = card.Owner().FindChild("Body/Front/Base")->GetComponent<Engine::Renderer>();
    ASSERT_TRUE(motes && face && motes->SharedMaterial() && face->SharedMaterial());
    EXPECT_LT(std::tuple(motes->SharedMaterial()->RenderQueue(), motes->SortingOrder),
              std::tuple(face->SharedMaterial()->RenderQueue(), face->SortingOrder));
}

/// The draw of the first recruit, on a screen of the size given.
class RecruitmentSignsTest : public RecruitmentCapacityTest, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    RecruitmentSignsTest() { Options.Application.Size = GetParam(); }

    /// The line under the face-down cards: whole, on the screen and clear of the cards.
    const Engine::Text& ExpectSignsLineWholeAndClear() {
        Engine::SceneObject* signs = Engine::Scenes().FindObject("GachaRoot/Screen/Stage/Hint/Signs");
        if (!signs || !signs->ActiveInHierarchy()) throw std::runtime_error("the line under the cards is not shown");
        const auto& text = *signs->GetComponent<Engine::Text>();
        EXPECT_FALSE(text.Layout().Overflows) << "the line is whole";
        const Engine::Rect line = Engine::RectTransform::Of(*signs).ScreenRect();
        EXPECT_TRUE(Testing::Within(line, {{0, 0}, Engine::Vec2(GetParam())})) << Testing::Show(line);
        const Engine::Camera& camera =
            *Engine::Scenes().FindObject("GachaStage/View/Camera")->GetComponent<Engine::Camera>();
        for (const char* name : {"Card1", "Card2", "Card3"}) {
            const auto* plate = Find<GachaCardController>(name).Owner().FindDescendant("Plate");
            EXPECT_TRUE(plate) << name;
            if (!plate) continue;
            const Engine::Rect card =
                Testing::Projected(plate->GetComponent<Engine::Renderer>()->WorldBounds(), camera);
            EXPECT_FALSE(Testing::Overlap(line, card))
                << Testing::Show(line) << " is clear of " << name << " at " << Testing::Show(card);
        }
        return text;
    }
};

// While the cards lie face down, a line under them says what the sign on their backs is and what it does, in each
// language: whole, on the screen and clear of the cards.
TEST_P(RecruitmentSignsTest, TheDrawSaysWhatTheSignsOnTheCardsMean) {
    const std::map<std::string, std::vector<std::string>> names{{"English", {"Chaos", "Order", "Might", "damage"}},
                                                                {"German", {"Chaos", "Ordnung", "Macht", "Schaden"}},
                                                                {"Spanish", {"Caos", "Orden", "Poderío", "daño"}}};
    for (const auto& [language, words] : names) {
        SCOPED_TRACE(language);
        Play("language " + language +
             "\nrelaunch\nwait state Hub within 60\nwait no object LoadingScreen within 30\n"
             "go to state Caravan\nwait 2\ntap FreeFolk/Buy\nwait state Gacha within 5\nwait 3");
        const Engine::Text& text = ExpectSignsLineWholeAndClear();
        for (const std::string& word : words) EXPECT_THAT(text.PlainText(), testing::HasSubstr(word));
    }
}

// Each card is rolled on its own, so now and then all three bear one sign: the line under them then says that this is
// how the draw falls, whole and clear of the cards in the longest of the languages, and says nothing of it otherwise.
TEST_P(RecruitmentSignsTest, ThreeCardsOfOneAlignmentSayThatEachIsDrawnOnItsOwn) {
    struct Case {
        const char* Language;
        std::vector<std::string> Tables;
        const char* Words;
        bool Said;
    };
    for (const Case& draw : {Case{"German", {"Class_Paladin"}, "für sich gezogen", true},
                             Case{"English", {"Class_Paladin"}, "drawn apart from the others", true},
                             Case{"English",
                                  {"Class_Paladin", "Class_Gunslinger", "Class_Mercenary"},
                                  "drawn apart from the others",
                                  false}}) {
        SCOPED_TRACE(fmt::format("{}, {} tables", draw.Language, draw.Tables.size()));
        Play(std::string("language ") + draw.Language +
             "\nrelaunch\nwait state Hub within 60\nwait no object LoadingScreen within 30");
        const auto* states = Studio::StateManagement::StateManager::Instance();
        auto* gacha =
            states ? states->GetContentComponent<Korvex::StateManagement::State::Gacha, GachaContent>() : nullptr;
        ASSERT_TRUE(gacha);
        gacha->PresetCharacterTables = draw.Tables;
        gacha->PresetCharacterQuality = Quality::OneStar;
        gacha->PresetCharacterNames = {"NAME_DEFAULT", "NAME_DEFAULT", "NAME_DEFAULT"};
        Play("go to state Gacha\nwait 3");
        const Engine::Text& text = ExpectSignsLineWholeAndClear();
        EXPECT_EQ(text.PlainText().find(draw.Words) != std::string::npos, draw.Said) << text.PlainText();
    }
}

// The way on stands in one place: where the new hero's page shows it, the draw shows it when the player comes back,
// whole on the screen and clear of the buy buttons and of the line under them.
TEST_P(RecruitmentSignsTest, TheWayOnStaysWhereTheNewHerosPageHadIt) {
    const auto rectOf = [](const std::string& path) {
        Engine::SceneObject* object = Engine::Scenes().FindObject(path);
        EXPECT_TRUE(object && object->ActiveInHierarchy()) << path;
        return object ? Engine::RectTransform::Of(*object).ScreenRect() : Engine::Rect{};
    };
    Play(
        "go to state Caravan\nwait 2\ntap FreeFolk/Buy\nwait state Gacha within 5\nwait 3\ntap Card1\n"
        "wait state NewHero within 10\nwait 2.5");
    const Engine::Rect onPage = rectOf("NewHeroRoot/NewHeroScreen/ContinueButton");
    Play("tap at 0.2 0.5\nwait state Gacha\nwait 2");
    const Engine::Rect onDraw = rectOf("GachaRoot/Screen/Continue");
    EXPECT_NEAR(onDraw.Min.x, onPage.Min.x, 1) << Testing::Show(onDraw) << " vs " << Testing::Show(onPage);
    EXPECT_NEAR(onDraw.Min.y, onPage.Min.y, 1) << Testing::Show(onDraw) << " vs " << Testing::Show(onPage);
    EXPECT_TRUE(Testing::Within(onDraw, {{0, 0}, Engine::Vec2(GetParam())})) << Testing::Show(onDraw);
    for (const char* other : {"Buys/Buy1", "Buys/Buy2", "Buys/Buy3", "FurtherHire"}) {
        Engine::SceneObject* object = Engine::Scenes().FindObject("GachaRoot/Screen/" + std::string(other));
        if (!object || !object->ActiveInHierarchy()) continue;
        const Engine::Rect rect = Engine::RectTransform::Of(*object).ScreenRect();
        EXPECT_FALSE(Testing::Overlap(onDraw, rect))
            << "Continue is clear of " << other << " at " << Testing::Show(rect);
    }
    Play("tap Continue\nwait state Caravan within 10");
}

// The caravan's offer says how many contracts wait to pay for it on a ribbon that lies in the offer's top corner, in
// each language: whole, inside the offer's edge and clear of its crest. Over its button it says what the draw costs
// without a contract, whole and clear of the chances and the button; an offer that no contract pays says nothing of it.
TEST_P(RecruitmentSignsTest, TheContractsHeldLieInsideTheirOffer) {
    for (const char* language : {"English", "German", "Spanish"}) {
        SCOPED_TRACE(language);
        Play(std::string("language ") + language +
             "\nrelaunch\nwait state Hub within 60\nwait no object LoadingScreen within 30\ngo to state Caravan\nwait "
             "2");
        Engine::SceneObject* offer = Engine::Scenes().FindObject("FreeFolk");
        ASSERT_TRUE(offer);
        const Engine::SceneObject* ribbon = offer->FindChild("Contract");
        const Engine::SceneObject* crest = offer->FindChild("Crest/Icon");
        ASSERT_TRUE(ribbon && crest);
        ASSERT_TRUE(ribbon->ActiveInHierarchy()) << "a held contract is not shown";
        const auto* label = ribbon->FindChild("Label")->GetComponent<Engine::Text>();
        EXPECT_FALSE(label->Layout().Overflows) << label->PlainText();
        const Engine::Rect seen = Testing::ScreenRectOf(*ribbon), card = Testing::ScreenRectOf(*offer),
                           sign = Testing::ScreenRectOf(*crest);
        EXPECT_TRUE(Testing::Within(seen, card)) << Testing::Show(seen) << " leaves the offer " << Testing::Show(card);
        EXPECT_FALSE(Testing::Overlap(seen, sign))
            << Testing::Show(seen) << " covers the crest " << Testing::Show(sign);

        const Engine::SceneObject* usual = offer->FindChild("UsualPrice");
        ASSERT_TRUE(usual && usual->ActiveInHierarchy()) << "the price without a contract is not shown";
        EXPECT_EQ(usual->FindChild("Price")->GetComponent<Engine::Text>()->PlainText(), "30");
        EXPECT_FALSE(usual->FindChild("Label")->GetComponent<Engine::Text>()->Layout().Overflows);
        const Engine::Rect line = Testing::ScreenRectOf(*usual);
        EXPECT_TRUE(Testing::Within(line, card)) << Testing::Show(line) << " leaves the offer " << Testing::Show(card);
        for (const char* other : {"Rates", "Buy"}) {
            const Engine::Rect rect = Testing::ScreenRectOf(*offer->FindChild(other));
            EXPECT_FALSE(Testing::Overlap(line, rect)) << Testing::Show(line) << " meets " << other;
        }
        const Engine::SceneObject* legends = offer->Parent()->FindChild("Legends/UsualPrice");
        ASSERT_TRUE(legends);
        EXPECT_FALSE(legends->ActiveInHierarchy()) << "no contract pays for the living legends";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, RecruitmentSignsTest,
                         testing::Values(Engine::Vec2i{1024, 768}, Engine::Vec2i{1280, 720}, Engine::Vec2i{2520, 1080}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

/// Back at the draw after the first hire, on a screen of the size given and in the language given.
class RecruitmentFurtherHireTest : public RecruitmentCapacityTest,
                                   public testing::WithParamInterface<std::tuple<Engine::Vec2i, const char*>> {
protected:
    RecruitmentFurtherHireTest() { Options.Application.Size = std::get<0>(GetParam()); }
};

// The line under the buy buttons, which weighs a dearer hire against a new draw by their prices, stands whole and a
// clear gap below every button.
TEST_P(RecruitmentFurtherHireTest, TheLineUnderTheBuyButtonsKeepsClearOfThem) {
    const Engine::Vec2 screen(std::get<0>(GetParam()));
    const float unit = std::min(screen.x / 1920.0f, screen.y / 1080.0f);
    Play(std::string("language ") + std::get<1>(GetParam()) +
         "\nrelaunch\nwait state Hub within 60\nwait no object LoadingScreen within 30\n"
         "go to state Caravan\nwait 2\ntap FreeFolk/Buy\nwait state Gacha within 5\nwait 3\ntap Card1\n"
         "wait state NewHero within 10\nwait 2.5\ntap at 0.2 0.5\nwait state Gacha\nwait 2");
    Engine::SceneObject* note = Engine::Scenes().FindObject("GachaRoot/Screen/FurtherHire");
    ASSERT_TRUE(note && note->ActiveInHierarchy()) << "the line under the buttons is not shown";
    const Engine::Text& words = *note->GetComponent<Engine::Text>();
    EXPECT_FALSE(words.Layout().Overflows) << "the line is whole";
    // Shrunk to fit its two lines, it is still drawn at a size that a caption reads at, 13 pixels, on the smallest
    // screen too.
    const Engine::RectTransform& box = Engine::RectTransform::Of(*note);
    EXPECT_GE(words.Layout().FontSize * box.ScreenRect().Size.y / box.Size().y, 13) << words.PlainText();
    // It sets the price on the buttons beside the price of a new draw, each as the number before its currency.
    const std::string said = words.PlainText();
    for (const char* price : {"60 ", "30 "}) EXPECT_NE(said.find(price), std::string::npos) << price << "in " << said;
    const Engine::Rect line = Testing::ScreenRectOf(*note);
    EXPECT_TRUE(Testing::Within(line, {{0, 0}, screen})) << Testing::Show(line);
    int buttons = 0;
    for (const char* buy : {"Buy1", "Buy2", "Buy3"}) {
        Engine::SceneObject* button = Engine::Scenes().FindObject(std::string("GachaRoot/Screen/Buys/") + buy);
        if (!button || !button->ActiveInHierarchy()) continue;
        ++buttons;
        const Engine::Rect seen = Testing::ScreenRectOf(*button);
        EXPECT_GE(seen.Min.y - (line.Min.y + line.Size.y), 12 * unit)
            << buy << " at " << Testing::Show(seen) << " all but touches the line at " << Testing::Show(line);
    }
    EXPECT_GT(buttons, 0);
    // Its words end well short of the way on in the corner, rather than run up to its rim: the eye takes the two for
    // one line otherwise.
    Engine::SceneObject* wayOn = Engine::Scenes().FindObject("GachaRoot/Screen/Continue");
    ASSERT_TRUE(wayOn && wayOn->ActiveInHierarchy());
    const Engine::Rect corner = Testing::ScreenRectOf(*wayOn);
    for (const Engine::Rect& ink : Studio::Dialogue::TargetLabels(*note, nullptr)) {
        EXPECT_GE(corner.Min.x - ink.Max().x, 48 * unit)
            << "the line's words at " << Testing::Show(ink) << " run up to Continue at " << Testing::Show(corner);
    }
}

INSTANTIATE_TEST_SUITE_P(ShapesAndLanguages, RecruitmentFurtherHireTest,
                         testing::Combine(testing::Values(Engine::Vec2i{1024, 768}, Engine::Vec2i{1280, 720},
                                                          Engine::Vec2i{2520, 1080}),
                                          testing::Values("English", "German", "Spanish")),
                         [](const auto& info) {
                             const Engine::Vec2i size = std::get<0>(info.param);
                             return fmt::format("{}x{}_{}", size.x, size.y, std::get<1>(info.param));
                         });

}  // namespace
}  // namespace Korvex::Economy
