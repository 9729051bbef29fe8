// The dialogue steps of the barracks, whose hero cards stand in an order of their own: one lets its own steps run only
// when some card says that its hero can rise a level, the other points at such a card and lets it take the tap.
#pragma once

#include "dialogue/dialogue_box.h"
#include "dialogue/hints/tap_here.h"

namespace Korvex::Widgets {
class HeroThumbnail;
}

namespace Korvex::Dialogue {

/// Lets its children, its own steps, run when some hero card under `Cards` wears the red arrow because its hero can
/// rise a level now, or, with `Marked` false, when none does; otherwise it switches them off, and so leaves them out.
class IfHeroToLevelAction : public Studio::Dialogue::IfAction {
public:
    static void Describe(Engine::Type<IfHeroToLevelAction>& type);

    std::string Cards;
    bool Marked = true;

protected:
    Engine::Task<std::optional<bool>> HoldsAsync(Engine::CancellationToken dialogueCancellationToken) override;
};

/// Points at the card under `SceneObjectPath` of the company's longest-serving hero whose card wears the red arrow
/// because a level can be bought now; of the longest-serving hero when no card does. The card's name joins
/// `InputGroup`, so that a step that lets that group through takes a tap on this card and on no other.
class PointAtHeroToLevelAction : public Studio::Dialogue::TapHereAction {
public:
    static void Describe(Engine::Type<PointAtHeroToLevelAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;
    /// The card that the finger will point at, once the screen shows its cards.
    Engine::SceneObject* ComingTarget() const override;

    std::string InputGroup;

    /// Whether the card wears its red arrow because its hero can rise a level, as the barracks shows it now.
    static bool MarkedToLevel(const Widgets::HeroThumbnail& card);
    /// The card pointed at, or the one that will be, as the screen stands now; null while it shows no card.
    Widgets::HeroThumbnail* PointedCard() const;

protected:
    void OnDestroy() override;

private:
    std::string Joined_;
    Engine::Ref<Widgets::HeroThumbnail> Pointed_;
};

/// The name, as its card shows it, of the hero whose card `Point` points at: a line that asks for a tap on that card
/// says whose it is, as the card's colour may say another.
class PointedHeroNameHandler : public Studio::Dialogue::DialogueDynamicStringHandler {
public:
    static void Describe(Engine::Type<PointedHeroNameHandler>& type);
    std::string Get() const override;

    Engine::Ref<PointAtHeroToLevelAction> Point;
};

}  // namespace Korvex::Dialogue
