// Hero thumbnails and the populator behind hero lists, with hand-made heroes in the running game.
#include "widgets/hero_thumbnail.h"
#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_master.h"
#include "heroes/data/character_quality_data.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"
#include "widgets/filter_providers.h"
#include "widgets/hero_list_state.h"

namespace Korvex::Widgets {
namespace {

using Characters::CharacterInstanceData;
using Hero = std::shared_ptr<CharacterInstanceData>;

class HeroThumbnailTest : public Testing::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        auto quality = std::make_shared<Characters::CharacterQualityData>();
        quality->MaxLevelByQuality = {5, 10, 15, 20, 25, 30};
        quality->XPRequiredByLevel = {0, 100, 120, 140, 160};
        auto& factory = *Build("CharacterFactory: {}").GetComponent<Characters::CharacterFactory>();
        factory.QualityData = quality;
        Engine::SceneObject& canvas = Build("Rect: {}\nCanvas: {}");
        Thumbnail = Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Heroes/Thumbnail"), &canvas)
                        .GetComponent<HeroThumbnail>();
    }

    static Hero MakeHero(std::string name, int level, int xp, int rating = 0) {
        auto hero = std::make_shared<CharacterInstanceData>();
        hero->ClassData = std::make_shared<Characters::CharacterClassData>();
        hero->ClassData->LocID = "CURRENCY_GOLD";  // any key with a text
        hero->Name = std::move(name);
        hero->Level = level;
        hero->XP = xp;
        hero->Rating = rating;
        return hero;
    }

    std::string TextOf(const char* name) const {
        return Thumbnail->Owner().FindDescendant(name)->GetComponent<Engine::Text>()->GetText();
    }
    bool Shown(const char* name) const { return Thumbnail->Owner().FindDescendant(name)->ActiveSelf(); }

    HeroThumbnail* Thumbnail = nullptr;
};

TEST_F(HeroThumbnailTest, AnEmptySlotShowsOnlyItsPlaceOrNothing) {
    Thumbnail->Populate(Hero{});
    EXPECT_EQ(Thumbnail->Owner().Name(), "HeroNone");
    EXPECT_TRUE(Shown("Empty"));
    EXPECT_FALSE(Shown("Populated"));
    EXPECT_FALSE(Shown("Selected"));
    Thumbnail->SetInactiveIfCharacterNull = true;
    Thumbnail->Refresh();
    EXPECT_FALSE(Thumbnail->Owner().ActiveSelf());
}

TEST_F(HeroThumbnailTest, AHeroShowsItsLevelExperienceAndNameOrItsClass) {
    Hero named = MakeHero("Ysolde", 2, 35);
    named->InitData = std::make_shared<Characters::CharacterInitData>();
    named->InitData->ID.SetValue(1234);
    Thumbnail->Populate(named);
    EXPECT_EQ(Thumbnail->Owner().Name(), "Hero1234");
    EXPECT_FALSE(Shown("Empty"));
    EXPECT_EQ(TextOf("Name"), "Ysolde");
    EXPECT_EQ(TextOf("Class"), "Gold");
    EXPECT_EQ(TextOf("Level"), "2");
    EXPECT_EQ(TextOf("XPText"), "35/120");
    EXPECT_FLOAT_EQ(Thumbnail->Owner().FindDescendant("XPBar")->GetComponent<Engine::Slider>()->Value(), 35.0f / 120);
    EXPECT_FALSE(Shown("Faction"));

    Thumbnail->Populate(MakeHero("", 5, 0));
    EXPECT_EQ(TextOf("Name"), "Gold");
    EXPECT_FALSE(Shown("Class"));
    EXPECT_EQ(TextOf("XPText"), "Max level");
    EXPECT_FLOAT_EQ(Thumbnail->Owner().FindDescendant("XPBar")->GetComponent<Engine::Slider>()->Value(), 0);

    // The same view, recycled for a named hero, shows the class again.
    Thumbnail->Populate(named);
    EXPECT_TRUE(Shown("Class"));
}

TEST_F(HeroThumbnailTest, TheBarracksBadgesAHeroThatCanBeImprovedNow) {
    Hero hero = MakeHero("Ysolde", 2, 0);
    hero->InitData = std::make_shared<Characters::CharacterInitData>();
    auto& purse = *Studio::Core::CoreManager::DB()->Get<Studio::Data::Database::CurrencyData>();
    const int xpItem = Studio::Core::XPGameObjectType::TypeID;
    purse.RemoveCurrency(xpItem, purse.GetCurrency(xpItem));
    Play("go to state Barracks");
    Thumbnail->Populate(hero);
    EXPECT_FALSE(Shown("Enhance"));
    // Level 2 wants 120 experience, at 10 an item.
    purse.AddCurrency(xpItem, 12);
    Thumbnail->Refresh();
    EXPECT_TRUE(Shown("Enhance"));
    EXPECT_FALSE(Shown("FirstLevel")) << "past level 1, the arrow says it";
    // Only the barracks shows it.
    Play("go to state Hub");
    Thumbnail->Refresh();
    EXPECT_FALSE(Shown("Enhance"));
}

// The barracks' arrow leaves a first level out, so the card of a level-1 hero says in words that its level can be
// bought, and only while the tokens held would buy it.
TEST_F(HeroThumbnailTest, InTheBarracksALevelOneCardSaysInWordsThatItsLevelCanBeBought) {
    Hero hero = MakeHero("Ysolde", 1, 40);
    hero->InitData = std::make_shared<Characters::CharacterInitData>();
    hero->InitData->XP.SetValue(40);
    auto& purse = *Studio::Core::CoreManager::DB()->Get<Studio::Data::Database::CurrencyData>();
    const int xpItem = Studio::Core::XPGameObjectType::TypeID;
    purse.RemoveCurrency(xpItem, purse.GetCurrency(xpItem));
    // Level 1 wants 100 experience; with 40 won, 6 items at 10 each.
    purse.AddCurrency(xpItem, 5);
    Play("go to state Barracks");
    Thumbnail->Populate(hero);
    EXPECT_FALSE(Shown("FirstLevel"));
    EXPECT_FALSE(Shown("Enhance"));
    purse.AddCurrency(xpItem, 1);
    Thumbnail->Refresh();
    EXPECT_TRUE(Shown("FirstLevel"));
    EXPECT_FALSE(Shown("Enhance")) << "the barracks' own rule holds";
    EXPECT_EQ(Thumbnail->Owner().FindDescendant("FirstLevel")->GetComponentInChildren<Engine::Text>()->GetText(),
              "Level up")
        << "the hero page's button word, as on the small card";
    // Bought on the hero's page, the level takes the words away; elsewhere they never show.
    hero->Level = 2;
    Thumbnail->Refresh();
    EXPECT_FALSE(Shown("FirstLevel"));
    hero->Level = 1;
    Play("go to state Hub");
    Thumbnail->Refresh();
    EXPECT_FALSE(Shown("FirstLevel"));
    // An empty slot keeps none of it.
    Play("go to state Barracks");
    Thumbnail->Populate(hero);
    ASSERT_TRUE(Shown("FirstLevel"));
    Thumbnail->Populate(Hero{});
    EXPECT_FALSE(Shown("FirstLevel"));
}

// A level-1 card shows each mark by its own rule: the strip for a first level that the tokens buy, the arrow for any
// other way to grow stronger now, here an ascension. With both true, it wears both, apart, on the large and the small
// card; with only the level, the strip alone.
TEST_F(HeroThumbnailTest, ALevelOneCardThatCanAlsoAscendWearsTheStripAndTheArrowApart) {
    auto& factory = *Studio::Core::CoreManager::Get<Characters::CharacterFactory>();
    factory.QualityData->AscensionCosts = {{Quality::TwoStar, 1, 50}};
    auto& purse = *Studio::Core::CoreManager::DB()->Get<Studio::Data::Database::CurrencyData>();
    const auto hold = [&purse](int item, int amount) {
        purse.RemoveCurrency(item, purse.GetCurrency(item));
        purse.AddCurrency(item, amount);
    };
    hold(Studio::Core::XPGameObjectType::TypeID, 10);
    hold(Studio::Core::HeroAshesGameObjectType::TypeID, 0);
    hold(Studio::Core::SoulStoneGameObjectType::TypeID, 1);
    Play("go to state Barracks");
    for (const char* card : {"Heroes/Thumbnail", "Buildings/SmallThumbnail"}) {
        SCOPED_TRACE(card);
        HeroThumbnail& shown =
            *Engine::Instantiate(*Engine::Assets().Get<Engine::Template>(card), Thumbnail->Owner().Parent())
                 .GetComponent<HeroThumbnail>();
        Hero hero = MakeHero("Ysolde", 1, 0);
        hero->InitData = std::make_shared<Characters::CharacterInitData>();
        hold(Studio::Core::HeroAshesGameObjectType::TypeID, 0);
        shown.Populate(hero);
        EXPECT_TRUE(shown.FirstLevelMarker()->ActiveSelf());
        EXPECT_FALSE(shown.EnhanceMarker()->ActiveSelf()) << "nothing but the level, which the strip says";
        hold(Studio::Core::HeroAshesGameObjectType::TypeID, 50);
        shown.Refresh();
        ASSERT_TRUE(factory.CanAscendCharacter(*hero));
        EXPECT_TRUE(shown.FirstLevelMarker()->ActiveSelf());
        ASSERT_TRUE(shown.EnhanceMarker()->ActiveSelf()) << "the ascension, which the strip does not say";
        const Engine::Rect strip = Testing::ScreenRectOf(*shown.FirstLevelMarker());
        const Engine::Rect arrow = Testing::ScreenRectOf(*shown.EnhanceMarker());
        EXPECT_FALSE(Testing::Overlap(strip, arrow))
            << "the strip " << Testing::Show(strip) << " runs under the arrow " << Testing::Show(arrow);
    }
}

// Lists lay the thumbnail into cells of these sizes, the team selection's smallest; a screen's shape only scales them.
// The barracks' small cards are a variant of their own. The badge keeps a gap above the experience bar, whose rim
// would otherwise run into the badge's ring, and the words at the foot keep clear of the frame's rim.
TEST_F(HeroThumbnailTest, TheLevelBadgeStandsClearOfTheExperienceTheNameAndTheAlignmentInEveryCell) {
    struct Case {
        const char* Card;
        Engine::Vec2 Cell;
    };
    for (const Case& test : {Case{"Heroes/Thumbnail", {156, 212}}, Case{"Heroes/Thumbnail", {220, 300}},
                             Case{"Heroes/Thumbnail", {264, 360}}, Case{"Buildings/SmallThumbnail", {168, 230}}}) {
        SCOPED_TRACE(fmt::format("{} {}x{}", test.Card, test.Cell.x, test.Cell.y));
        HeroThumbnail& card =
            *Engine::Instantiate(*Engine::Assets().Get<Engine::Template>(test.Card), Thumbnail->Owner().Parent())
                 .GetComponent<HeroThumbnail>();
        Engine::SceneObject& view = card.Owner();
        auto rectOf = [&](const char* name) {
            return Engine::RectTransform::Of(*view.FindDescendant(name)).ScreenRect();
        };
        Engine::RectTransform::Of(view).SetSize(test.Cell);
        card.Populate(MakeHero("Vesna Quill", 2, 100));
        view.FindDescendant("XPBar")->SetActive(true);
        Play("frames 2");
        const Engine::Rect badge = rectOf("LevelBadge");
        EXPECT_TRUE(Testing::Within(badge, Engine::RectTransform::Of(view).ScreenRect()));
        const float gap = badge.Size.y * 0.12f;
        const Engine::Rect clearance{badge.Min - Engine::Vec2(0, gap), badge.Size + Engine::Vec2(0, gap)};
        for (const char* part : {"XPText", "XPBar", "Name", "Class", "Alignment", "Faction"}) {
            if (!view.FindDescendant(part)->ActiveInHierarchy()) continue;
            EXPECT_FALSE(Testing::Overlap(clearance, rectOf(part)))
                << "the badge " << Testing::Show(badge) << " covers " << part << " " << Testing::Show(rectOf(part));
        }
        // The words at the card's foot stand above the frame's rim there, a tenth of the frame's corner high.
        const Engine::Rect whole = Engine::RectTransform::Of(view).ScreenRect();
        const float rim = whole.Size.y / test.Cell.y * 10;
        for (const char* part : {"Name", "Class"}) {
            if (!view.FindDescendant(part)->ActiveInHierarchy()) continue;
            EXPECT_GE(rectOf(part).Min.y - whole.Min.y, rim)
                << part << " " << Testing::Show(rectOf(part)) << " sits on the card's foot " << Testing::Show(whole);
        }
        view.Destroy();
    }
}

// The barracks' marks stand on the card's rim and corners, not over the face: the upper middle of the portrait, where
// a figure's head is drawn, stays clear of the first level's strip, the arrow and the book, on both card sizes. The
// marks keep clear of the power and the level too. On the small card, drawn at less than half its size, the level and
// the power stand under the picture, which they covered most of.
TEST_F(HeroThumbnailTest, TheBarracksMarksLeaveTheFaceClear) {
    for (const char* template_ : {"Buildings/LargeThumbnail", "Buildings/SmallThumbnail"}) {
        SCOPED_TRACE(template_);
        HeroThumbnail& card =
            *Engine::Instantiate(*Engine::Assets().Get<Engine::Template>(template_), Thumbnail->Owner().Parent())
                 .GetComponent<HeroThumbnail>();
        Engine::SceneObject& view = card.Owner();
        card.Populate(MakeHero("Vesna Quill", 2, 100));
        for (const char* mark : {"FirstLevel", "Enhance", "Collect"}) view.FindDescendant(mark)->SetActive(true);
        Play("frames 2");
        const auto rectOf = [&](const char* name) {
            return Engine::RectTransform::Of(*view.FindDescendant(name)).ScreenRect();
        };
        const Engine::Rect portrait = rectOf("Portrait");
        // The middle half of the picture's width, from an eighth below its top to under half its height.
        const Engine::Rect face{portrait.Min + portrait.Size * Engine::Vec2(0.25f, 0.55f),
                                portrait.Size * Engine::Vec2(0.5f, 0.33f)};
        for (const char* mark : {"FirstLevel", "Enhance", "Collect"}) {
            EXPECT_FALSE(Testing::Overlap(rectOf(mark), face))
                << mark << " " << Testing::Show(rectOf(mark)) << " covers the face " << Testing::Show(face);
            for (const char* part : {"Power", "LevelBadge", "Alignment", "Faction"}) {
                EXPECT_FALSE(Testing::Overlap(rectOf(mark), rectOf(part)))
                    << mark << " " << Testing::Show(rectOf(mark)) << " covers " << part << " "
                    << Testing::Show(rectOf(part));
            }
        }
        // The faction's mark, moved out of the marks' way, keeps off the face and the alignment's mark.
        for (const Engine::Rect& other : {face, rectOf("Alignment")})
            EXPECT_FALSE(Testing::Overlap(rectOf("Faction"), other))
                << "the faction " << Testing::Show(rectOf("Faction")) << " covers " << Testing::Show(other);
        if (std::string(template_) == "Buildings/SmallThumbnail") {
            // All but the lowest quarter of the picture, where only the feet stand.
            const Engine::Rect figure{portrait.Min + portrait.Size * Engine::Vec2(0, 0.25f),
                                      portrait.Size * Engine::Vec2(1, 0.75f)};
            for (const char* part : {"Power", "LevelBadge", "XPText", "XPBar"}) {
                if (!view.FindDescendant(part)->ActiveInHierarchy()) continue;
                EXPECT_FALSE(Testing::Overlap(rectOf(part), figure))
                    << part << " " << Testing::Show(rectOf(part)) << " lies on the figure " << Testing::Show(figure);
            }
        }
        view.Destroy();
    }
}

TEST_F(HeroThumbnailTest, TheXPTextIsAFractionBelowTheCapOfTheQuality) {
    struct Case {
        Quality Grade;
        int Level;
        int XP;
        const char* Text;
    };
    for (const Case& test : {Case{Quality::OneStar, 4, 10, "10/160"}, Case{Quality::OneStar, 5, 0, "Max level"},
                             Case{Quality::TwoStar, 5, 0, "Max level"}, Case{Quality::TwoStar, 3, 7, "7/140"}}) {
        EXPECT_EQ(HeroThumbnail::GetXPString(test.Grade, test.Level, test.XP), test.Text) << test.Level;
    }
}

TEST_F(HeroThumbnailTest, ThePopulatorListsTheStrongestFirstAndBindsIndexesPastTheEndToEmptySlots) {
    auto& populator = *Build("HeroThumbnailPopulator: {}").GetComponent<HeroThumbnailPopulator>();
    const std::vector<Hero> heroes{MakeHero("a", 1, 0, 5), MakeHero("b", 1, 0, 9), MakeHero("c", 1, 0, 5),
                                   MakeHero("d", 1, 0, 7)};
    populator.SetMasterItems(heroes);
    populator.BeginFilter();
    std::string order;
    for (const Hero& hero : populator.FilteredItems) order += hero->Name;
    EXPECT_EQ(order, "bdac");

    populator.Populate(*Thumbnail, 1);
    EXPECT_EQ(TextOf("Name"), "d");
    EXPECT_EQ(Thumbnail->Index, 1);
    populator.Populate(*Thumbnail, 4);
    EXPECT_EQ(Thumbnail->Character, nullptr);
    EXPECT_TRUE(Shown("Empty"));
}

TEST_F(HeroThumbnailTest, AlignmentPanelsOfferTheCatalogueAndNarrowTheList) {
    auto chaos = std::make_shared<Characters::CharacterAlignmentData>();
    chaos->ID = "Chaos";
    auto order = std::make_shared<Characters::CharacterAlignmentData>();
    order->ID = "Order";
    auto& roster = *Build("CharacterCollection: {}").GetComponent<Characters::CharacterCollection>();
    roster.CharacterMaster = std::make_shared<Characters::CharacterMaster>();
    roster.CharacterMaster->Alignments = {chaos, order};

    AlignmentFilterProvider provider;
    std::vector<int> values;
    for (const auto& option : provider.GetFilterOptions()) values.push_back(option.FilterValue);
    EXPECT_THAT(values, testing::ElementsAre(chaos->FilterValue(), order->FilterValue(), -1));

    std::vector<Hero> heroes;
    for (const auto& [name, alignment] : {std::pair{"a", chaos}, {"b", order}, {"c", chaos}}) {
        heroes.push_back(MakeHero(name, 1, 0));
        heroes.back()->ClassData->Alignment = alignment;
    }
    auto& populator = *Build("HeroThumbnailPopulator: {}").GetComponent<HeroThumbnailPopulator>();
    populator.SetMasterItems(heroes);
    populator.BeginFilter();
    populator.DoFilter<Characters::CharacterAlignmentData>({chaos->FilterValue()});
    std::string kept;
    for (const Hero& hero : populator.FilteredItems) kept += hero->Name;
    EXPECT_EQ(kept, "ac");
}

}  // namespace
}  // namespace Korvex::Widgets
