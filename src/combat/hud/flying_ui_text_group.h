// Rising texts for plain interface screens, such as a stat's gain flying over it on a hero screen: the battle's
// floating texts, without a world anchor to follow and in one colour for all.
#pragma once

#include "combat/hud/flying_text_group.h"

/// One pooled text, authored with `UIText` for its label.
class FlyingUIText : public Korvex::Combat::FlyingText {
public:
    static void Describe(Engine::Type<FlyingUIText>& type);
};

class FlyingUITextGroup : public Korvex::Combat::FlyingTextGroup {
public:
    static void Describe(Engine::Type<FlyingUITextGroup>& type);

    /// In `TextColor`; dropped when every item is busy.
    void ShowFlyingText(const std::string& toShow);

    Engine::Color TextColor{1.0f};
};
