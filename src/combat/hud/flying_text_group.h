// Short texts that rise from a combatant and fade: damage, healing, shields, stat changes and authored lines. Each
// entity visual carries a group with a small pool of items; texts queue and leave one at a time with a gap, so that the
// texts of one action do not overlap. Each keeps its own time, whatever note or caption is up: a word held up over a
// figure would hide it and its bar. A visual command can wait for its text to start, to end, or for the gap after it.
#pragma once

#include "combat/simulation/stats/damage_types.h"
#include "engine/animation/curve.h"
#include "engine/async/signals.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"

#include <deque>
#include <optional>
#include <span>
#include <vector>

namespace Engine {
class Camera;
class Text;
}  // namespace Engine

namespace Korvex::Combat {

class EntityVisualBase;

/// One pooled text. It is showing exactly while it is enabled.
class FlyingText : public Engine::Component {
public:
    static void Describe(Engine::Type<FlyingText>& type);

    Engine::Ref<Engine::Text> WorldText;
    float DisplayTime = 1;
    float Speed = 1;
    /// Velocity on each axis over the showing's normalised time.
    Engine::Curve XOffsetScaleCurve;
    Engine::Curve YOffsetScaleCurve = Engine::Curve::Constant(1);
    Engine::Curve ZOffsetScaleCurve;
    Engine::Curve SpeedScale = Engine::Curve::Constant(1);
    Engine::Curve ScaleCurve = Engine::Curve::Constant(1);
    Engine::Curve AlphaCurve = Engine::Curve::Constant(1);
    Engine::Event<FlyingText*> CompleteEvent;
    /// After this long the next text may follow; the group sets it.
    float TimeBetweenTexts = 0;
    Engine::AsyncAutoResetEventAll StartWaitHandle;
    Engine::AsyncAutoResetEventAll TimeBetweenTextsWaitHandle;
    Engine::AsyncAutoResetEventAll CompleteWaitHandle;
    float CurrentTime = 0;
    /// Its size beside what its curve gives it, so that it keeps to its figure's width; its group sets it as it starts.
    float Fit = 1;
    /// Whether its group has fitted it to its figure in this showing.
    bool Fitted = false;

    /// Shortens the showing so that it fades out within that many seconds, unless it ends sooner.
    void EndWithin(float seconds);
    /// Makes this showing last that many seconds, when that is longer than `DisplayTime`: it rises as far as ever, more
    /// slowly, and hangs longer. The next showing takes its own time again.
    void Linger(float seconds);
    /// How long this showing lasts in all.
    float ShowingSeconds() const { return DisplayTime * Stretch_; }
    /// Whether this showing was made to last longer than its own time.
    bool Lingers() const { return Stretch_ > 1; }
    /// Ends this showing at once, unseen from this frame on.
    void EndNow();
    /// Whether this showing, or the last one, was ended before its time by `EndNow`.
    bool GaveWay() const { return GaveWay_; }
    /// Where its words are drawn on the screen while it shows; none while it does not.
    std::optional<Engine::Rect> GlyphsOnScreen() const;
    /// Where its words will be drawn at their largest, round the same middle, when they stand where they are drawn now.
    std::optional<Engine::Rect> LargestGlyphsOnScreen() const;
    /// Whether it shows but is not seen yet: its first frames, while its group puts it in its place.
    bool Unseen() const;
    /// How long this showing has been seen, in seconds: from its first frame drawn at more than a trace of alpha.
    float SeenSeconds() const { return Seen_; }
    /// Cuts its words down to their number, as "16" of "16 resistance", unless they are that number alone or hold
    /// none; whether it did.
    bool KeepToItsNumber();

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class FlyingTextGroup;
    friend class FlyingTextBounds;
    void OnUpdate() override;
    void Clear();
    void SetTextAlpha(float alpha);
    /// The size of its rectangle as its template gives it, before a fitting narrowed it.
    std::optional<Engine::Vec2> Size_;
    /// How many times its own time this showing lasts.
    float Stretch_ = 1;
    bool GaveWay_ = false;
    float Seen_ = 0;
    /// The middle of its words on the screen where the texts' bounds last put them, in this showing.
    std::optional<Engine::Vec2> Place_;
    /// How far the texts' bounds have moved it, on the screen, from where it rises over its figure.
    Engine::Vec2 Pushed_{0};
};

/// On the HUD's area for the floating texts: the parts of the HUD that the texts rise clear of, rather than under. A
/// part that is hidden, or faded out, is not in the way. It also keeps the texts of all the groups under it apart: the
/// words of one blow on two figures that stand one behind the other, or of a hero and the foe before him, start on
/// nearly one spot, and two groups stopped under the same part of the HUD stand on one line.
class FlyingTextBounds : public Engine::Component {
public:
    static void Describe(Engine::Type<FlyingTextBounds>& type);

    /// Where the texts of a group whose drawn rectangle is `drawn` must move to stand clear of the shown parts: the
    /// shortest way down, left or right for each part in the way.
    Engine::Vec2 ClearanceFor(Engine::Rect drawn) const;

    /// How far sideways words drawn in `drawn` move to stand clear of `others`, while they still stand over `own`:
    /// across its middle, and with their own middle nearer to it than to any of the others. `kept` while that still
    /// does, else none when they are clear already, else the shortest way, and `kept` again when no way is. A word
    /// raised over one figure beside another, or level with the head of one a row behind, would otherwise be read as
    /// that one's.
    float SidestepFor(Engine::Rect drawn, Engine::Rect own, std::span<const Engine::Rect> others, float kept = 0) const;

    /// Where the figure, from its feet up, and its bar are on the screen, seen by `camera`; none when it is not seen.
    static std::optional<Engine::Rect> FigureOnScreen(const EntityVisualBase& figure, const Engine::Camera& camera);
    /// The same for every figure in the battle with words here but `own`, fallen ones aside.
    std::vector<Engine::Rect> OtherFigures(const EntityVisualBase* own, const Engine::Camera& camera) const;

    /// Moves the words of every group sideways out of the other figures and their bars, as far as they stay over
    /// their own. Done after the late updates, where the bars have been spaced apart.
    void StandTextsAside();

    /// Moves every showing text that covers a newer one of its own group up above that one, so that a flurry stands one
    /// above the other, the newest nearest its figure; keeps a text that rises from its figure's body under that
    /// figure's bar; and moves a text that would cover another figure's bar or words to the nearest place that covers
    /// none and still stands over its own figure, so that the words of figures that stand together rise apart rather
    /// than in one column. Before it is seen, a word takes the nearest such place that lies clear of the other figures'
    /// bodies too, where there is one; a word seen clear of them that could only move onto them, or reach its new place
    /// by a jump, gives way instead, once it has been seen long enough to be read. No word ever lies over another
    /// figure's bar: where no place clears everything, a hit's word may lie on its own figure's bar and body; where
    /// none does either, it keeps to its number alone, and a word with no number to keep gives way. Done after every
    /// frame's late updates, where the groups have gone to their figures.
    void StackTexts();

    /// Cuts short the words of a fallen figure once another figure stands in its place: they would read as that one's.
    /// The words of the fallen stay over its place while nobody else is there.
    void EndWordsOfTheReplacedFallen();
    /// Words kept up past their own time give way once another figure stands nearer them than their own: a hero's loss
    /// that lingers while a friend walks up behind would be read as the friend's.
    void EndLingeringWordsOverOthers();

    std::vector<Engine::Ref<Engine::SceneObject>> KeepClearOf;
    /// Between a text and a part, or two texts, in pixels of the reference screen.
    float Gap = 8;
    /// Beside words and a figure that they are not about, in pixels of the reference screen; over and under, `Gap`.
    float FigureGap = 40;
    /// How fast an older text moves up out of a newer one's way, in pixels of the reference screen a second.
    float LiftSpeed = 2400;
    /// How fast words that show already move aside to a new place, in pixels of the reference screen a second: slow
    /// enough for the eye to follow them there.
    float GlideSpeed = 300;
    /// How high over its figure's head a word may go to stand clear of the other figures' bodies, in its own lines: a
    /// little higher than the place it takes to clear their bars, since the bars of a row lie on their heads.
    float BodyClearLines = 4;
    /// How long a word is seen, at the least, before it gives way to the figures and words around it: this many
    /// seconds, or that share of its own time where that is shorter. Until then it holds still where it stands. Less
    /// than the time between one figure's words, so that the next one, which starts on the same spot, finds the older
    /// one read and free to give way rather than held under it.
    float ReadableSeconds = 0.4f;
    float ReadableShare = 0.8f;
    /// How near, across the field in world units, another figure stands to take a fallen one's place: under half a
    /// cell.
    float SamePlace = 0.9f;
    /// How quickly the words of a fallen figure fade once another stands in its place, in seconds.
    float ReplacedFadeTime = 0.25f;

private:
    void OnStart() override;
};

class FlyingTextGroup : public Engine::Component {
public:
    static void Describe(Engine::Type<FlyingTextGroup>& type);

    /// Moves the group under the HUD's text area, in front of its siblings, to follow `worldSpaceAnchor`.
    void Init(Engine::SceneObject* parent, Engine::Ref<Engine::SceneObject> worldSpaceAnchor,
              Engine::Ref<Engine::Camera> uiCamera, Engine::Ref<Engine::Camera> alternativeCamera);

    /// Null, and nothing shown, when every item is busy. The first keeps the item's last colour.
    FlyingText* ShowFlyingText(const std::string& toShow);
    FlyingText* ShowFlyingText(const std::string& stringToShow, Engine::Color colour, StatusType statusType);
    /// What a blow took, in the `Damage` colour; over a hero it stays up for `HeroLossSeconds`.
    FlyingText* ShowLoss(const std::string& text);

    /// A command's text: localised unless it says otherwise, under its localised prefix when that has any text.
    template <class Command>
    FlyingText* ShowFlyingTextFromCommand(const Command& command) {
        return ShowCommandText(command.PrefixString, command.StringToShow, command.DoNotLocaliseString);
    }
    /// Completes when the command's text starts, ends, or has been shown for the gap; at once when nothing is shown.
    template <class Command>
    Engine::Task<> WaitForFlyingTextFromCommand(std::shared_ptr<Command> command, Engine::CancellationToken token) {
        return WaitForCommandText(command->PrefixString, command->StringToShow, command->WaitOnTextStart,
                                  command->WaitOnTextComplete, std::move(token));
    }

    FlyingText* ShowCommandText(const std::string& prefix, const std::string& toShow, bool doNotLocalise);
    Engine::Task<> WaitForCommandText(std::string prefix, std::string toShow, bool waitOnStart, bool waitOnComplete,
                                      Engine::CancellationToken token);

    void OnFlyingTextComplete(FlyingText* text);
    /// Whether every text asked for has been shown to its end: none waits or rises still.
    bool AllShown() const;
    /// Ends every text that shows or waits, at once, so that none rises over what replaces the words' subject.
    void EndAll();

    /// Steps the showing words aside from the other figures of `bounds`, as `FlyingTextBounds::SidestepFor` says.
    void StandAside(const FlyingTextBounds& bounds);

    /// Gives `Damage` the colour of the figure's side, so that a blow on a hero reads apart from a blow on a foe.
    void TakeSide(bool foe) {
        Damage = foe ? FoeDamage : HeroDamage;
        Foe_ = foe;
    }

    std::vector<Engine::Ref<FlyingText>> FlyingTexts;
    Engine::Color Normal{1.0f};
    Engine::Color Damage{1.0f, 0.3f, 0.25f, 1.0f};
    /// What `TakeSide` gives `Damage` on each side.
    Engine::Color HeroDamage = Damage;
    Engine::Color FoeDamage = Damage;
    /// How long what a blow takes from a hero stays up, when longer than its item's own time; 0 keeps that. It lands
    /// mostly in the foes' turns, which the player watches rather than plays and may look back to a moment late, and
    /// it is the one word of such a turn that says who was hurt, and by how much.
    float HeroLossSeconds = 0;
    Engine::Color Heal{0.4f, 1.0f, 0.45f, 1.0f};
    Engine::Color Shield{0.5f, 0.75f, 1.0f, 1.0f};
    float DelayBetweenTexts = 0.5f;
    /// Where on its figure the words start, as a share of its height on the screen from its feet, when that is lower
    /// than the anchor; 0 starts them at the anchor. Over its own body a word reads as that figure's: over its head it
    /// stands where the bar of one a row behind stands in a crowd.
    float RiseFromBody = 0;
    /// How wide the words may be, in widths of their figure on the screen: wider ones are drawn smaller, down to
    /// `SmallestFit`, and always on one line; none keeps every text as it is. A figure seen from
    /// afar is narrow, and a word wider than it spans its neighbours too.
    float FitToFigure = 0;
    float SmallestFit = 0.6f;
    std::deque<Engine::Ref<FlyingText>> AvailableTexts;
    std::deque<Engine::Ref<FlyingText>> QueuedTexts;
    float TimeSinceLastShow = 0;
    Engine::Ref<Engine::SceneObject> WorldSpaceAnchor;
    Engine::Ref<Engine::Camera> Camera;
    Engine::Ref<Engine::Camera> AlternativeCamera;

protected:
    void OnWake() override;
    void OnEnable() override;

private:
    void OnUpdate() override;
    void OnLateUpdate() override;
    Engine::Task<> ReleaseLoopAsync();
    /// What the showing texts draw on the screen; none when no text shows.
    std::optional<Engine::Rect> DrawnRect() const;
    /// A screen's group is disabled with its screen; the loop must run again once the screen is back.
    bool ReleaseLoopRunning_ = false;
    /// Whether it stands over a foe of the heroes, as `TakeSide` said.
    bool Foe_ = false;
    /// How far the showing words stand aside from the point over their figure, kept while it still clears the others,
    /// so that they do not jump to and fro as the figures around move.
    float Sidestep_ = 0;
    /// Whether the showing words have taken their first place: from then on they glide to a new one, never jump.
    bool Placed_ = false;
    FlyingText* Queue(const std::string& text, const Engine::Color* colour);
    /// Wraps and sizes a text that starts to keep to the figure's width, `figure` wide on the screen.
    void FitToWidth(FlyingText& item, float figure) const;
    static std::string CommandText(const std::string& prefix, const std::string& toShow);
};

}  // namespace Korvex::Combat
