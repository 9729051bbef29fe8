#include "combat/hud/turn_order/turn_indicator.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "core/time/internal_manager.h"
#include "engine/async/clock.h"
#include "engine/input/finger.h"
#include "engine/render/resources/material.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/fake_texts.h"
#include "support/game_fixture.h"
#include "support/screen_boxes.h"

namespace {

using namespace Korvex::Combat;

/// A strip of eight slots, over a simulator whose turn order the test sets by hand.
class TurnStrip : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::string slots, links;
        for (int index = 0; index < 8; ++index) {
            const std::string n = std::to_string(index);
            slots += "                  S" + n + ": {Rect: {Anchor: Left, Size: [96, 96], Offset: [" +
                     std::to_string(index * 104) + ", 0]}, TurnIndicatorEntryRoot: {Entry: E" + n + "}, Children: {E" +
                     n + ": {Use: Test/Entry}}}\n";
            links += (index ? ", S" : "S") + n;
        }
        Define(R"(
            Test/Entry:
              Rect: {Size: [96, 96]}
              CanvasGroup: {}
              TurnIndicatorEntry: {CanvasGroup: ., ThumbnailImage: Picture, TimeToMove: 0.1, LaterRound: Later, RoundMark: Mark, RoundNumber: Mark/Number}
              Children:
                Picture: {Rect: {}, Image: {}}
                Later: {Rect: {}, Active: false}
                Mark: {Rect: {}, Active: false, Children: {Number: {Rect: {}, Text: {}}}}
        )");
        Strip = Build(R"(
            Rect: {Size: [1200, 300]}
            TurnIndicator: {ViewportTransform: Viewport, ScrollTransform: Viewport, CurrentEntry: Current, EntryRoots: [)" +
                      links + R"(], OpenStayTimeMs: 100, ClosedWidth: 900}
            Children:
              Current: {Use: Test/Entry}
              Viewport:
                Rect: {}
                Children:
)" + slots)
                    .GetComponent<TurnIndicator>();
        Simulator = &Engine::SceneObject::Create("Simulator").AddComponent<CombatSimulator>();
        Strip->CombatSimulator = Simulator;
        Step();
    }

    Combatant& Make(const std::string& name, int uid) {
        auto& combatant = Engine::SceneObject::Create(name).AddComponent<Combatant>();
        combatant.UID = uid;
        combatant.GridCategories = uid < 10 ? GridEntityCategory::Player : GridEntityCategory::Enemy;
        return combatant;
    }

    struct ThreeFighters {
        Combatant &a, &b, &c;
    };
    /// Two heroes and a foe on a loaded row, the foe's turn begun.
    ThreeFighters AfterTheFirstTurn() {
        Combatant &a = Make("Ash", 1), &b = Make("Bram", 2), &c = Make("Crow", 11);
        SetOrder({&b, &c, &a});
        Strip->Load();
        SetOrder({&c, &a, &b});
        Await(Strip->TurnStartAsync());
        return {a, b, c};
    }

    void SetOrder(const std::vector<Combatant*>& order) {
        Simulator->TurnOrder.clear();
        for (Combatant* combatant : order) Simulator->TurnOrder.emplace_back(combatant);
    }

    /// The first letter of each slot's combatant, '.' for none.
    std::string Slots() const {
        std::string shown;
        for (const auto& slot : Strip->EntryRoots) {
            const auto& combatant = slot->Entry->Combatant;
            shown += combatant ? combatant->Owner().Name()[0] : '.';
        }
        return shown;
    }

    /// At rest every slot holds a different entry, bound to it and showing its record.
    void ExpectAtRest() const {
        EXPECT_FALSE(Strip->InMotion);
        std::set<const TurnIndicatorEntry*> entries;
        for (int index = 0; index < 8; ++index) {
            const auto& slot = Strip->EntryRoots[index];
            ASSERT_TRUE(slot->Entry);
            entries.insert(slot->Entry.Get());
            EXPECT_EQ(slot->Entry->Root.Get(), slot.Get()) << "slot " << index;
            EXPECT_EQ(slot->Entry->RootIndex, index);
            EXPECT_EQ(&slot->Entry->Owner().Parent()->GetComponent<TurnIndicatorEntryRoot>()->Owner(), &slot->Owner());
        }
        EXPECT_EQ(entries.size(), 8u);
    }

    TurnIndicator* Strip = nullptr;
    CombatSimulator* Simulator = nullptr;
};

TEST_F(TurnStrip, TheRowRepeatsTheCycleAndEachTurnSlidesItOnePlace) {
    Combatant &a = Make("Ash", 1), &b = Make("Bram", 2), &c = Make("Crow", 11);
    // Whoever acts has already moved to the end.
    SetOrder({&b, &c, &a});
    Await(Strip->ResetTurnIndicatorAsyncVoid());
    Strip->Load();
    EXPECT_EQ(Slots(), "BCABCABC");

    // The first turn of the battle fills the current entry and moves the row at once.
    SetOrder({&c, &a, &b});
    Await(Strip->TurnStartAsync());
    EXPECT_EQ(Strip->CurrentEntry->Combatant.Get(), &b);
    EXPECT_EQ(Slots(), "CABCABCA");
    ExpectAtRest();

    // A later turn fades the current entry, slides the row and wraps the first entry to the end.
    SetOrder({&a, &b, &c});
    Await(Strip->TurnStartAsync());
    EXPECT_EQ(Strip->CurrentEntry->Combatant.Get(), &c);
    EXPECT_EQ(Slots(), "ABCABCAB");
    ExpectAtRest();
    EXPECT_EQ(Strip->EntryRoots[1]->Entry->ThumbnailImage->Owner().LocalScale().x, 1);
    EXPECT_EQ(Strip->EntryRoots[2]->Entry->ThumbnailImage->Owner().LocalScale().x, -1);

    // Nothing changed: nothing moves.
    Await(Strip->TurnStartAsync());
    EXPECT_EQ(Strip->CurrentEntry->Combatant.Get(), &c);
}

// The face that leaves the row fades as it slides out, and comes round to the last slot, where it shows at once; the
// fade-out it began must not go on there. At rest, and a while after, every face of the row is whole.
TEST_F(TurnStrip, AfterEachTurnsSlideEveryFaceOfTheRowShowsWhole) {
    auto [a, b, c] = AfterTheFirstTurn();
    const std::vector<std::vector<Combatant*>> orders{{&a, &b, &c}, {&b, &c, &a}, {&c, &a, &b}};
    for (const auto& order : orders) {
        SetOrder(order);
        Await(Strip->TurnStartAsync());
        Wait(0.5);
        ExpectAtRest();
        for (int slot = 0; slot < 8; ++slot)
            EXPECT_EQ(Strip->EntryRoots[slot]->Entry->CanvasGroup->Alpha, 1) << "slot " << slot << " of " << Slots();
    }
}

// With fewer fighters than slots the row shows the order again for later rounds: each slot at rest says whether its
// fighter acts in this round ('.'), in a later one ('l'), or opens a later one, by that round's number.
TEST_F(TurnStrip, TheRowMarksWhereEachLaterRoundBegins) {
    Combatant &a = Make("Ash", 1), &b = Make("Bram", 2), &c = Make("Crow", 11);
    const auto rounds = [&] {
        std::string marks;
        for (const auto& slot : Strip->EntryRoots) {
            const TurnIndicatorEntry& entry = *slot->Entry;
            const bool later = entry.LaterRound->ActiveSelf(), starts = entry.RoundMark->ActiveSelf();
            EXPECT_TRUE(later || !starts) << "a round's first portrait is not dimmed with the rest of it";
            marks += starts ? entry.RoundNumber->GetText() : later ? "l" : ".";
        }
        return marks;
    };
    SetOrder({&b, &c, &a});
    Await(Strip->ResetTurnIndicatorAsyncVoid());
    Strip->Load();
    struct Turn {
        Combatant* Acting;
        std::vector<Combatant*> Order, Open;
        int Round;
        const char* Marks;
    };
    for (const Turn& turn : {
             Turn{&a, {&b, &c, &a}, {&a, &b, &c}, 1, "..2ll3ll"},
             Turn{&b, {&c, &a, &b}, {&b, &c}, 1, ".2ll3ll4"},
             // The round's last: everyone shown acts in a later round.
             Turn{&c, {&a, &b, &c}, {&c}, 1, "2ll3ll4l"},
             Turn{&a, {&b, &c, &a}, {&a, &b, &c}, 2, "..3ll4ll"},
             // One who does not count for the round, as a summon can join it, acts in it before its last.
             Turn{&b, {&c, &a, &b}, {&b, &a}, 2, "..3ll4ll"},
         }) {
        SCOPED_TRACE(turn.Marks);
        SetOrder(turn.Order);
        Simulator->OpenTurnList.clear();
        for (Combatant* open : turn.Open) Simulator->OpenTurnList.emplace_back(open);
        Simulator->CurrentCombatEntity = turn.Acting;
        Simulator->RoundCount = turn.Round;
        Await(Strip->TurnStartAsync());
        Step();
        EXPECT_EQ(rounds(), turn.Marks);
    }
}

// A fall in the middle of a round closes the row up, and the round's divider moves with the faces: the one who has
// already acted this round stays behind it, and is not shown as acting in it again.
TEST_F(TurnStrip, AFallMidRoundKeepsTheDividerBeforeTheNextRoundsFirst) {
    Combatant &a = Make("Ash", 1), &b = Make("Bram", 2), &c = Make("Crow", 11), &d = Make("Drake", 12),
              &e = Make("Eel", 13);
    const auto rounds = [&] {
        std::string marks;
        for (const auto& slot : Strip->EntryRoots) {
            const TurnIndicatorEntry& entry = *slot->Entry;
            marks += entry.RoundMark->ActiveSelf()    ? entry.RoundNumber->GetText()
                     : entry.LaterRound->ActiveSelf() ? "l"
                                                      : ".";
        }
        return marks;
    };
    SetOrder({&a, &b, &c, &d, &e});
    Await(Strip->ResetTurnIndicatorAsyncVoid());
    Strip->Load();
    // Ash has acted in round 1 and Bram acts: both stand at the end of the order, Ash the first of round 2.
    SetOrder({&c, &d, &e, &a, &b});
    Simulator->OpenTurnList.clear();
    for (Combatant* open : {&b, &c, &d, &e}) Simulator->OpenTurnList.emplace_back(open);
    Simulator->CurrentCombatEntity = &b;
    Simulator->RoundCount = 1;
    Await(Strip->TurnStartAsync());
    Step();
    ASSERT_EQ(Slots(), "CDEABCDE");
    EXPECT_EQ(rounds(), "...2llll");

    d.Owner().SetActive(false);
    SetOrder({&c, &e, &a, &b});
    std::erase(Simulator->OpenTurnList, Engine::Ref<KorvexEntityBase>(&d));
    Await(Strip->FindAndRemoveAsync());
    Step();
    EXPECT_EQ(Slots().substr(0, 6), "CEABCE");
    EXPECT_EQ(rounds(), "..2lll..");
}

TEST_F(TurnStrip, ADeathLiftsEveryPortraitOfTheFallenAndASummonAfterItStillEndsAtRest) {
    Combatant &a = Make("Ash", 1), &b = Make("Bram", 2), &c = Make("Crow", 11);
    SetOrder({&a, &b, &c});
    Strip->Load();
    EXPECT_EQ(Slots(), "ABCABCAB");

    c.Owner().SetActive(false);
    SetOrder({&a, &b});
    Await(Strip->FindAndRemoveAsync());
    EXPECT_EQ(Strip->CurrentTurnOrder.size(), 6u);
    EXPECT_EQ(Slots().substr(0, 6), "ABABAB");
    ExpectAtRest();
    EXPECT_NEAR(Strip->ScrollTransform->Size().x, 900, 1);

    // The shortened list meets a newcomer before any regeneration.
    Combatant& d = Make("Drake", 12);
    SetOrder({&d, &a, &b});
    Await(Strip->FindAndAddAsync());
    EXPECT_EQ(Slots(), "DABDABDA");
    ExpectAtRest();
}

// The figure acts from its turn's start, so its face must not wait behind the row: it comes in while the row slides,
// and after a death the next turn does not wait for the row to stay open and close.
TEST_F(TurnStrip, TheActingFaceComesInWithTheSlideAndNeedNotWaitForAClosingRow) {
    auto [a, b, c] = AfterTheFirstTurn();

    // Fade out, then the slide with the fade in: two moves of 0.1 s and a few frames, not three moves.
    SetOrder({&a, &b, &c});
    const double start = Engine::Time().ScaledTime();
    Await(Strip->TurnStartAsync());
    EXPECT_LT(Engine::Time().ScaledTime() - start, 0.35);
    EXPECT_EQ(Strip->CurrentEntry->Combatant.Get(), &c);
    EXPECT_EQ(Strip->CurrentEntry->CanvasGroup->Alpha, 1);

    // The foe falls and the strip stays open a second; the next turn shows its face long before that.
    Strip->OpenStayTimeMs = 1000;
    c.Owner().SetActive(false);
    SetOrder({&a, &b});
    const Engine::Task<> removal = Strip->FindAndRemoveAsync();
    SetOrder({&b, &a});
    const double death = Engine::Time().ScaledTime();
    const Engine::Task<> next = Strip->TurnStartAsync();
    StepUntil("the next face", [&] {
        return Strip->CurrentEntry->Combatant.Get() == &a && Strip->CurrentEntry->CanvasGroup->Alpha == 1;
    });
    EXPECT_LT(Engine::Time().ScaledTime() - death, 0.6);
    Await(removal);
    Await(next);
    ExpectAtRest();
}

// The battle decides a turn's blows before the strip shows that turn's start, which may wait behind the row's last
// move. The start shows the order as the turn began, with the foes whom the lone hero's blows have already felled, and
// not his face alone in every slot; once their fall is shown, no change written down before it brings them back.
TEST_F(TurnStrip, ATurnsStartShowsTheOrderAsTheTurnBeganThoughTheBattleHasMovedOn) {
    Combatant &a = Make("Ash", 1), &c = Make("Crow", 11), &d = Make("Drake", 12);
    const auto asItStood = [](std::vector<Combatant*> order, Combatant* acting, int round) {
        TurnOrderAtChange at{.Acting = Engine::Ref<KorvexEntityBase>(acting), .Round = round};
        for (Combatant* combatant : order) at.Order.emplace_back(combatant);
        at.Open = at.Order;
        return at;
    };
    SetOrder({&c, &d, &a});
    Strip->Load();
    SetOrder({&d, &a, &c});
    Await(Strip->TurnStartAsync());
    ASSERT_EQ(Slots(), "DACDACDA");

    // The foe's turn still slides the row when the hero's begins, and his blows fell both foes at once.
    SetOrder({&a, &c, &d});
    const Engine::Task<> sliding = Strip->TurnStartAsync();
    const TurnOrderAtChange heroesTurn = asItStood({&c, &d, &a}, &a, 2);
    const Engine::Task<> shown = Strip->TurnStartAsync(heroesTurn);
    auto& crowsFigure = Engine::SceneObject::Create("CrowFigure").AddComponent<EntityVisualBase>();
    c.VisualEntity = Engine::Ref<IEntityVisual>(&crowsFigure);
    c.Owner().SetActive(false);
    d.Owner().SetActive(false);
    SetOrder({&a});
    Await(sliding);
    Await(shown);
    EXPECT_EQ(Strip->CurrentEntry->Combatant.Get(), &a);
    EXPECT_EQ(Slots(), "CDACDACD");
    ExpectAtRest();

    // Only a fall that is seen lifts a foe out of the row: the one whose figure still stands keeps his place.
    Await(Strip->FindAndRemoveAsync());
    EXPECT_EQ(Slots().substr(0, 6), "CACAC.");
    crowsFigure.EntityVisualFlags |= EntityVisualFlag::DeathAnimPlaying;
    Await(Strip->FindAndRemoveAsync());
    EXPECT_EQ(Slots().substr(0, 3), "AA.");
    // A change written down before their fall does not bring them back.
    Await(Strip->TurnStartAsync(heroesTurn));
    EXPECT_EQ(Slots().find_first_of("CD"), std::string::npos) << Slots();
}

// Under auto-play a turn's change comes before the row has come to rest from the last one, and a foe falls between
// them. Seen at every frame, the row reads in order all the same: each round's number once and rising from left to
// right, and no empty place between two faces for longer than the slide that closes it.
TEST_F(TurnStrip, QuickTurnsAndAFallKeepTheRowInOrderAtEveryFrame) {
    Combatant &a = Make("Ash", 1), &b = Make("Bram", 2), &e = Make("Eda", 3), &c = Make("Crow", 11),
              &d = Make("Drake", 12);
    Engine::Time().Scale = 1.5f;
    const float pitch = 104, slide = 0.1f;
    // Turns as quick as the row's own moves, and quicker; the foe falls as a turn's change plays, or as the row rests.
    for (const int apart : {1, 2, 3, 5, 8, 20}) {
        SCOPED_TRACE(testing::Message() << "turns " << apart << " frames apart");
        std::vector<Combatant*> fighters{&a, &b, &e, &c, &d};
        for (Combatant* fighter : fighters) fighter->Owner().SetActive(true);
        int round = 1;
        size_t next = 0;
        // The order as the battle writes it down at a turn's start: the acting one has moved to the end.
        const auto turn = [&] {
            const size_t n = fighters.size();
            TurnOrderAtChange at{.Acting = Engine::Ref<KorvexEntityBase>(fighters[next]), .Round = round};
            for (size_t k = 1; k <= n; ++k) at.Order.emplace_back(fighters[(next + k) % n]);
            for (size_t k = next; k < n; ++k) at.Open.emplace_back(fighters[k]);
            if (++next == n) next = 0, ++round;
            return at;
        };
        SetOrder(fighters);
        Await(Strip->ResetTurnIndicatorAsyncVoid());
        Strip->Load();

        double gapSince = -1, longest = 0, longestAt = 0;
        const auto look = [&] {
            Engine::RectTransform::FlushLayouts();
            std::vector<std::pair<float, int>> marks;
            std::vector<float> faces;
            for (const auto& slot : Strip->EntryRoots) {
                const TurnIndicatorEntry& entry = *slot->Entry;
                if (entry.CanvasGroup->Alpha < 0.5f) continue;
                const float x = Engine::RectTransform::Of(entry.Owner()).ScreenRect().Center().x;
                if (entry.RoundMark->ActiveInHierarchy())
                    marks.emplace_back(x, std::stoi(entry.RoundNumber->GetText()));
                if (entry.Combatant && entry.ThumbnailImage->Enabled()) faces.push_back(x);
            }
            std::ranges::sort(marks);
            for (size_t k = 1; k < marks.size(); ++k)
                EXPECT_LT(marks[k - 1].second, marks[k].second)
                    << "round " << marks[k].second << " shown after round " << marks[k - 1].second << " at "
                    << Engine::Time().ScaledTime();
            std::ranges::sort(faces);
            const bool gap = std::ranges::adjacent_find(
                                 faces, [&](float l, float r) { return r - l > 1.5f * pitch; }) != faces.end();
            const double now = Engine::Time().ScaledTime();
            if (!gap)
                gapSince = -1;
            else if (gapSince < 0)
                gapSince = now;
            else if (now - gapSince > longest)
                longest = now - gapSince, longestAt = now;
        };
        std::vector<Engine::Task<>> changes;
        const auto frames = [&](int count) {
            for (int frame = 0; frame < count; ++frame) {
                Step();
                look();
            }
        };
        // Two rounds and more, then a foe falls to the hero whose turn it is, and the turns go on as quickly.
        for (int k = 0; k < 12; ++k) {
            changes.push_back(Strip->TurnStartAsync(turn()));
            frames(apart);
        }
        d.Owner().SetActive(false);
        const size_t fallen = std::ranges::find(fighters, &d) - fighters.begin();
        std::erase(fighters, &d);
        if (fallen < next) --next;
        if (next >= fighters.size()) next = 0, ++round;
        changes.push_back(Strip->FindAndRemoveAsync());
        for (int k = 0; k < 8; ++k) {
            changes.push_back(Strip->TurnStartAsync(turn()));
            frames(apart);
        }
        frames(120);
        for (auto& change : changes) Await(change);
        // The faces close up as the fallen one's leaves, so an empty place lasts no more than half of their slide.
        EXPECT_LE(longest, slide / 2) << "an empty place stood between two faces until " << longestAt;
        ExpectAtRest();
    }
}

TEST_F(TurnStrip, ANewcomerBesideALoneCombatantGetsItsOwnSlots) {
    Combatant &a = Make("Ash", 1), &d = Make("Drake", 12);
    SetOrder({&a});
    Strip->Load();
    EXPECT_EQ(Slots(), "AAAAAAAA");
    SetOrder({&d, &a});
    Await(Strip->FindAndAddAsync());
    EXPECT_EQ(Slots(), "DADADADA");
    ExpectAtRest();
}

// After a removal the last slots hold no combatant, and stand empty rather than show the fallen face as one still to
// act; a touch there does nothing. The next turn fills them again.
TEST_F(TurnStrip, ASlotLeftWithoutACombatantStandsEmptyAndATouchThereDoesNothing) {
    Combatant &a = Make("Ash", 1), &b = Make("Bram", 2), &c = Make("Crow", 11);
    SetOrder({&a, &b, &c});
    Strip->Load();
    c.Owner().SetActive(false);
    SetOrder({&a, &b});
    Await(Strip->FindAndRemoveAsync());
    TurnIndicatorEntry& empty = *Strip->EntryRoots[7]->Entry;
    ASSERT_FALSE(empty.Combatant);
    EXPECT_FALSE(empty.ThumbnailImage->Enabled()) << "the fallen face stayed in the row";
    EXPECT_TRUE(Strip->EntryRoots[0]->Entry->ThumbnailImage->Enabled());
    Studio::Core::InternalManager::ForceInitSingleton();
    const Engine::Finger tap;
    empty.ShowEntityInfo(tap);
    empty.ShowEntityHighlight(tap);
    EXPECT_FALSE(Studio::Core::TimerManager::IsTimerActive(empty.UnhighlightCharacterTimerHandle));
}

// A round of more fighters than slots says at the row's end how many of them it cannot show, counting only those
// still fighting; a round that the slots hold says nothing. The count is the row's: as a turn's start plays the order
// as it stood when the turn began, the count agrees with the faces shown, though the battle has moved on.
TEST_F(TurnStrip, ARoundOfMoreFightersThanSlotsSaysHowManyMoreThereAre) {
    Testing::ProvideTexts({{"HUD_TURN_MORE", "+{0}"}});
    Engine::Text& more = *Build("Rect: {}\nText: {}").GetComponent<Engine::Text>();
    Strip->MoreText = &more;
    Strip->MoreTextFormat = "HUD_TURN_MORE";
    std::vector<Combatant*> order;
    for (int index = 0; index < 10; ++index) order.push_back(&Make("F" + std::to_string(index), 11 + index));
    struct Case {
        int fighting, fallen;
        bool shown;
        const char* said;
    };
    for (const Case& c : {Case{10, 0, true, "+2"}, Case{10, 1, true, "+1"}, Case{9, 0, true, "+1"},
                          Case{8, 0, false, ""}, Case{3, 0, false, ""}}) {
        SCOPED_TRACE(testing::Message() << c.fighting << " in the order, " << c.fallen << " fallen");
        for (Combatant* combatant : order) combatant->Owner().SetActive(true);
        SetOrder({order.begin(), order.begin() + c.fighting});
        for (int index = 0; index < c.fallen; ++index) order[c.fighting - 1 - index]->Owner().SetActive(false);
        Strip->Load();
        Step();
        EXPECT_EQ(more.Owner().ActiveSelf(), c.shown);
        if (c.shown) EXPECT_EQ(more.GetText(), c.said);
    }

    // Ten stood in the order as the hero's turn began, the tenth acting; by the time the change plays, all but three
    // have left the battle's order. The row shows the ten, and so does its count.
    for (Combatant* combatant : order) combatant->Owner().SetActive(true);
    SetOrder({order.begin(), order.end()});
    Strip->Load();
    TurnOrderAtChange asItStood{.Acting = Engine::Ref<KorvexEntityBase>(order[9]), .Round = 1};
    for (Combatant* combatant : order) asItStood.Order.emplace_back(combatant);
    asItStood.Open = asItStood.Order;
    SetOrder({order.begin(), order.begin() + 3});
    Await(Strip->TurnStartAsync(asItStood));
    Step();
    ASSERT_TRUE(more.Owner().ActiveSelf()) << "the count went by the battle's order, not the row's";
    EXPECT_EQ(more.GetText(), "+1");
}

// The count leaves out the acting one, who stands in its own place at the order's end, and stands on a chip joined to
// the last face that the row shows: when a fallen fighter leaves the last slot empty, it moves onto the face before.
TEST_F(TurnStrip, TheCountOfFightersBeyondTheRowStandsOnItsLastFace) {
    Testing::ProvideTexts({{"HUD_TURN_MORE", "+{0}"}});
    Engine::SceneObject& viewport = Strip->ViewportTransform->Owner();
    Engine::SceneObject& mark = Build("Rect: {Size: [40, 30]}\nChildren: {Count: {Rect: {}, Text: {}}}");
    mark.SetParent(&viewport);
    Strip->MoreMark = &mark;
    Strip->MoreText = mark.FindChild("Count")->GetComponent<Engine::Text>();
    Strip->MoreTextFormat = "HUD_TURN_MORE";
    Strip->MoreMarkOffset = {-5, 10};
    std::vector<Combatant*> order;
    for (int index = 0; index < 11; ++index) order.push_back(&Make("F" + std::to_string(index), 11 + index));
    SetOrder(order);
    Simulator->CurrentCombatEntity = order.back();
    Strip->Load();
    Step();
    EXPECT_EQ(Strip->MoreText->GetText(), "+2") << "the acting one was counted among those not shown";

    const auto expectOn = [&](int slot) {
        SCOPED_TRACE(testing::Message() << "on slot " << slot);
        ASSERT_TRUE(mark.ActiveInHierarchy());
        Engine::RectTransform::FlushLayouts();
        const Engine::Rect face = Engine::RectTransform::Of(Strip->EntryRoots[slot]->Owner()).ScreenRect();
        const Engine::Rect chip = Engine::RectTransform::Of(mark).ScreenRect();
        const Engine::Vec2 corner{face.Min.x + face.Size.x, face.Min.y};
        const float unit = face.Size.x / 96;
        EXPECT_NEAR(chip.Center().x, corner.x - 5 * unit, 0.5f);
        EXPECT_NEAR(chip.Center().y, corner.y + 10 * unit, 0.5f);
        EXPECT_TRUE(Testing::Overlap(chip, face)) << "the chip stands apart from the face";
    };
    expectOn(7);
    Strip->EntryRoots[7]->Entry->SetTurnOrderEntry(nullptr, false);
    Step();
    expectOn(6);
}

TEST_F(TurnStrip, RangeOperationsOutsideTheStripDoNothing) {
    Combatant& a = Make("Ash", 1);
    SetOrder({&a});
    Strip->Load();
    for (const int index : {-1, 8}) {
        EXPECT_TRUE(Strip->AnimateLeftAsync(index, -1, 1, true, false).IsCompleted());
        EXPECT_TRUE(Strip->RemoveSingleAsync(index, 1, true).IsCompleted());
        EXPECT_TRUE(Strip->ShiftAsync(index, 2).IsCompleted());
    }
    Await(Strip->ShiftAsync(5, 2));
    ExpectAtRest();
}

TEST_F(TurnStrip, OnlyAnInsetSafeAreaGivesTheActingOnesPictureItsMaterial) {
    auto& full = Engine::RectTransform::Of(Build("Rect: {Size: [1920, 1080]}"));
    auto& same = Engine::RectTransform::Of(Build("Rect: {Size: [1920, 1080]}"));
    auto& inset = Engine::RectTransform::Of(Build("Rect: {Size: [1800, 1080]}"));
    Strip->TurnIndicatorCurrentSafeMaterial = std::make_shared<Engine::Material>();
    Strip->CombatCanvasFullRect = &full;
    Engine::Image& picture = *Strip->CurrentEntry->ThumbnailImage;

    Strip->CombatCanvasSafeRect = &same;
    Strip->Load();
    EXPECT_EQ(picture.Material, nullptr);
    Strip->CombatCanvasSafeRect = &inset;
    Strip->Load();
    EXPECT_EQ(picture.Material, Strip->TurnIndicatorCurrentSafeMaterial);
}

}  // namespace
