// Where the dialogue box's speaker stands beside its panel, and the listener across from it: wherever they hide least
// of what the screen shows and stand by their words, at one size, or else the face on the panel stands for them.
#include <algorithm>
#include <cmath>

#include "dialogue/box_placing.h"
#include "dialogue/dialogue_box.h"
#include "engine/application/application.h"
#include "engine/base/rectangles.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Studio::Dialogue {

namespace {

using namespace BoxPlacing;

/// A speaker further from its panel than this share of the screen's width reads as someone else.
constexpr float FarApart = 0.2f;
/// What the speaker costs on the other side from the one that the dialogue gives it, which it leaves to whoever listens
/// next: more than moving the panel to the head of the screen.
constexpr float Crossing = 2.0f;
/// A figure shows when at least this share of it stands clear of the panel.
constexpr float LeastSeen = 0.6f;
/// The top of a figure that holds its head and shoulders, as a share of its height.
constexpr float HeadShare = 0.25f;
/// The figure's one size, as a share of its picture's: one person stands as tall wherever they speak on one screen,
/// and where the figure would hide too much there, the face on the panel stands for them. At this share a speaker
/// stands beside most of the guide's lines, and a listener can stay, on every screen from 4:3 to 21:9.
constexpr float FigureScales[] = {0.65f};
/// A picture's pixel is part of the figure from this opacity.
constexpr int Opaque = 24;
/// Between a figure and the frame of the skip button moved off it, in the interface's units: the frame's bleed and a
/// little air.
constexpr float SkipClear = 28.0f;
/// The skip button moves off a figure by no more than this share of the panel's width, so that the name keeps room.
constexpr float SkipFurthest = 0.4f;

/// How much of `figure` is not behind `panel`, as a share of it.
float SeenShare(const Engine::Rect& figure, const Engine::Rect& panel) {
    const float area = figure.Size.x * figure.Size.y;
    return area > 0 ? 1 - Engine::SharedArea(figure, panel) / area : 0.0f;
}

/// Whether `figure` is lost behind `panel`: mostly, or with its head and shoulders.
bool LostBehind(const Engine::Rect& figure, const Engine::Rect& panel) {
    const Engine::Rect head{{figure.Min.x, figure.Max().y - figure.Size.y * HeadShare},
                            {figure.Size.x, figure.Size.y * HeadShare}};
    return SeenShare(figure, panel) < LeastSeen || Overlap(head, panel);
}

}  // namespace

std::optional<Engine::Rect> DialogueBox::InkOf(const std::shared_ptr<Engine::Sprite>& sprite) const {
    if (!sprite) return std::nullopt;
    for (const auto& [of, ink] : Inks_) {
        if (of == sprite) return ink;
    }
    // The speaker's and the listener's pictures, and the last few before them.
    constexpr size_t Kept = 4;
    if (Inks_.size() >= Kept) Inks_.erase(Inks_.begin());
    std::optional<Engine::Rect>& ink = Inks_.emplace_back(sprite, std::nullopt).second;
    const Engine::Bitmap& picture = sprite->Picture();
    Engine::Vec2i low = picture.Size, high{-1, -1};
    for (int y = 0; y < picture.Size.y; ++y) {
        for (int x = 0; x < picture.Size.x; ++x) {
            if (picture.At(x, y).a < Opaque) continue;
            low = glm::min(low, Engine::Vec2i{x, y});
            high = glm::max(high, Engine::Vec2i{x, y});
        }
    }
    if (high.x < 0) return ink;
    const Engine::Vec2 size(picture.Size);
    ink = Engine::Rect{Engine::Vec2(low) / size, Engine::Vec2(high - low + Engine::Vec2i(1)) / size};
    return ink;
}

std::optional<Engine::Rect> DialogueBox::PictureRect(const Engine::Image* image) const {
    if (!image || !image->IsActiveAndEnabled() || !image->Sprite) return std::nullopt;
    const Engine::Rect area = Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(image->Owner())).ScreenRect();
    const Engine::Vec2 native(image->Sprite->Size());
    if (native.x <= 0 || native.y <= 0) return std::nullopt;
    // Drawn whole and centred in its rectangle.
    const Engine::Vec2 drawn = native * std::min(area.Size.x / native.x, area.Size.y / native.y);
    return Engine::Rect{area.Center() - drawn * 0.5f, drawn};
}

std::optional<Engine::Rect> DialogueBox::DrawnRect(const Engine::Image* image) const {
    const std::optional<Engine::Rect> shown = PictureRect(image);
    if (!shown) return std::nullopt;
    const Engine::Rect picture = *shown;
    // Mirrored when the figure is turned.
    Engine::Rect ink = InkOf(image->Sprite).value_or(Engine::Rect{{0, 0}, {1, 1}});
    if (image->Owner().LocalScale().x < 0) ink.Min.x = 1 - ink.Max().x;
    return Engine::Rect{picture.Min + ink.Min * picture.Size, ink.Size * picture.Size};
}

std::optional<Engine::Rect> DialogueBox::FigureRect() const {
    if (!SpeakerShown_) return std::nullopt;
    const bool left = HorizontalOrientation == DialogueOrientation::Left;
    return DrawnRect((left ? CharacterImageLeft : CharacterImageRight).Get());
}

std::optional<Engine::Rect> DialogueBox::ListenerRect() const {
    return SpeakerShown_ ? DrawnRect(Listener_.Get()) : std::nullopt;
}

void DialogueBox::PoseFigure(Engine::Image& image, bool left, float facing, float scale, float raise) {
    if (scale <= 0) {
        image.Owner().SetActive(false);
        return;
    }
    image.Owner().SetActive(true);
    Engine::RectTransform& rect = Engine::RectTransform::Of(image.Owner());
    const Engine::Vec2 home = (left ? HomeLeft_ : HomeRight_).value_or(rect.AnchoredPosition());
    rect.SetAnchoredPosition(home);
    image.Owner().SetLocalScale({facing, 1.0f, 1.0f});
    rect.RebuildLayout();
    const Engine::Rect whole = rect.ScreenRect();
    image.Owner().SetLocalScale({facing * scale, scale, 1.0f});
    rect.RebuildLayout();
    const Engine::Rect scaled = rect.ScreenRect();
    // Smaller about the foot of its outer edge, so that it still stands in the corner.
    const auto corner = [left](const Engine::Rect& r) { return Engine::Vec2{left ? r.Min.x : r.Max().x, r.Min.y}; };
    const float units = rect.Size().y != 0 ? whole.Size.y / rect.Size().y : 1.0f;
    if (units <= 0) return;
    rect.SetAnchoredPosition(home + (corner(whole) - corner(scaled)) / units + Engine::Vec2{0, raise});
    rect.RebuildLayout();
    // In the town the feet themselves, not the picture's clear margin under them, stand a little above the foot of the
    // screen, where soles drawn on its edge read as cut off, and every speaker stands on the same line of ground, as
    // near the side of the screen, clear of the bar of buttons that comes back along its foot.
    const std::optional<Engine::Rect> drawn = InTheTown() ? DrawnRect(&image) : std::nullopt;
    if (!drawn) return;
    const float screen = static_cast<float>(Engine::App().ScreenSize().x);
    const float foot = whole.Min.y + (raise + FigureRoom) * units;
    const float side = left ? FigureRoom * units - drawn->Min.x : screen - FigureRoom * units - drawn->Max().x;
    rect.SetAnchoredPosition(rect.AnchoredPosition() + Engine::Vec2{side, foot - drawn->Min.y} / units);
    rect.RebuildLayout();
}

void DialogueBox::PutFigure(const FigurePlace& place) {
    Engine::Image* authored = (AuthoredLeft_ ? CharacterImageLeft : CharacterImageRight).Get();
    Engine::Image* speaking = (place.Left ? CharacterImageLeft : CharacterImageRight).Get();
    Engine::Image* other = (place.Left ? CharacterImageRight : CharacterImageLeft).Get();
    if (!authored || !speaking || !other) return;
    if (speaking != authored) {
        speaking->Sprite = authored->Sprite;
        speaking->Color = authored->Color;
        speaking->Owner().SetActive(true);
        Engine::RectTransform::Of(speaking->Owner()).SetPivot(Engine::RectTransform::Of(authored->Owner()).Pivot());
    }
    // With no listener there, the other side shows nothing: neither the speaker's old place nor a copy of it.
    if (MayCross_) other->Owner().SetActive(false);
    HorizontalOrientation = place.Left ? DialogueOrientation::Left : DialogueOrientation::Right;
    Crossed_ = speaking != authored ? Engine::Ref<Engine::Image>(speaking) : nullptr;
    // Facing the middle of the screen from either side, so mirrored there when it was not on its own side.
    const float turned = authored->Owner().LocalScale().x < 0 ? -1.0f : 1.0f;
    PoseFigure(*speaking, place.Left, speaking == authored ? turned : -turned, place.Scale, place.Raise);
}

bool DialogueBox::ShowFace(bool shown) {
    // Between the face and the lines beside it, in the interface's units.
    constexpr float FaceGap = 20.0f;
    if (!HubFace) return false;
    shown = shown && HubFace->Sprite && HubBox && HubBox->ActiveInHierarchy();
    bool changed = false;
    const auto set = [&changed](Engine::Image* face, bool on) {
        if (!face || face->Owner().ActiveSelf() == on) return;
        face->Owner().SetActive(on);
        changed = true;
        if (Engine::SceneObject* holder = face->Owner().Parent()) Engine::RectTransform::Of(*holder).RebuildLayout();
    };
    // Before the name while the name keeps its size there, or would be set no larger without it; else, on a narrowed
    // panel, beside the lines under the name, which leaves the name its room beside the skip button.
    set(HubFace.Get(), shown);
    bool beside = false;
    const Engine::Text* name = NameText.Get();
    if (shown && name && name->IsActiveAndEnabled() && Shrunk(*name)) {
        const float before = name->Layout().Overflows ? 0.0f : name->Layout().FontSize;
        set(HubFace.Get(), false);
        const float alone = name->Layout().Overflows ? 0.0f : name->Layout().FontSize;
        if (alone < before + 0.5f)
            set(HubFace.Get(), true);
        else
            beside = HubFaceBesideLines != nullptr;
    }
    if (beside) HubFaceBesideLines->Sprite = HubFace->Sprite;
    set(HubFaceBesideLines.Get(), beside);
    // The lines give the face beside them their left edge.
    if (HubBodyText) {
        Engine::RectTransform& body = Engine::RectTransform::Of(HubBodyText->Owner());
        if (!BodyBesideFace_) BodyBesideFace_ = std::pair{body.SizeDelta(), body.AnchoredPosition()};
        const float room = beside ? Engine::RectTransform::Of(HubFaceBesideLines->Owner()).Size().x + FaceGap : 0.0f;
        const auto& [delta, position] = *BodyBesideFace_;
        const Engine::Vec2 size{delta.x - room, delta.y};
        if (body.SizeDelta() != size) {
            body.SetSizeDelta(size);
            body.SetAnchoredPosition({position.x + room * (1 - body.Pivot().x), position.y});
            changed = true;
        }
    }
    return changed;
}

std::vector<InSight> DialogueBox::Shown(std::span<const InSight> keep) {
    // The speaker stands in front of the world as the panel does: the town's houses and lamps behind a figure are
    // its backdrop, and only what the interface shows, or what the dialogue asks for, may send it away.
    // It stands over no label, icon or panel if it can: what is behind a figure is lost as surely as what is behind
    // the box, and looks cluttered, while the speaker still shows as the face on the box.
    std::vector<InSight> shown;
    for (const InSight& thing : keep) {
        // A figure stands in front of a window's frame as of the window: it keeps off the window itself.
        if (thing.Weight <= InSight::World || thing.Weight == InSight::Frame) continue;
        shown.push_back({thing.Rect, thing.Weight <= InSight::Label ? FigureGone : thing.Weight});
    }
    return shown;
}

std::vector<DialogueBox::FigurePlace> DialogueBox::FigurePlaces(float raise) const {
    // On the floor of the screen, or standing as high as a panel lifted over a bar of buttons there.
    std::vector<FigurePlace> places;
    // In the town the figure stands on the ground at the foot of the screen, never in the air beside a lifted panel.
    std::vector<float> offs{0.0f};
    if (raise > 0 && !InTheTown()) offs.push_back(raise);
    for (const float off : offs) {
        for (const float scale : FigureScales) {
            places.push_back({AuthoredLeft_, scale, off});
            if (MayCross_) places.push_back({!AuthoredLeft_, scale, off});
        }
    }
    places.push_back({AuthoredLeft_, 0});
    return places;
}

float DialogueBox::FigureHides(const FigurePlace& place, std::span<const InSight> shown,
                               const std::optional<Engine::Rect>& lines) {
    PutFigure(place);
    if (place.Scale <= 0) return FigureGone;
    const auto figure = FigureRect();
    if (!figure) return 0.0f;
    if (!lines) return Hidden(*figure, shown);
    // A figure mostly behind the panel, or with its head behind it, is as good as gone, and only looks as if it hid
    // there; one partly behind it stands better clear of it. One far across the screen from its words reads as
    // someone else.
    if (LostBehind(*figure, *lines)) return FigureGone + 1;
    const float gap = std::max({lines->Min.x - figure->Max().x, figure->Min.x - lines->Max().x, 0.0f});
    const bool far = gap > static_cast<float>(Engine::App().ScreenSize().x) * FarApart;
    const bool crossed = place.Left != AuthoredLeft_;
    // A figure far across the screen from its words is someone else to the player: the face on the panel says more.
    if (far) return FigureGone + 1;
    return Hidden(*figure, shown) + (1 - SeenShare(*figure, *lines)) * FigureGone + (crossed ? Crossing : 0.0f);
}

void DialogueBox::PlaceFigure(std::span<const InSight> keep) {
    if (!HubBox || !HubBox->ActiveInHierarchy()) return;
    if (!SpeakerShown_) {
        if (ShowFace(true) && PanelPlace_ && ShownPanel()) PutPanel(*ShownPanel(), *PanelPlace_);
        KeepSkipOffFigures();
        return;
    }
    const Engine::RectTransform* panel = ShownPanel();
    const std::optional<Engine::Rect> lines = panel ? std::optional(panel->ScreenRect()) : std::nullopt;
    const std::vector<InSight> shown = Shown(keep);
    const std::optional<float> side = lines ? std::optional(lines->Center().x) : std::nullopt;
    const auto hides = [&](const FigurePlace& place) { return FigureHides(place, shown, lines); };
    // The figure keeps its place while its panel keeps to its stretch across the screen.
    const bool keeps =
        Carried_ && side.has_value() == FigureBeside_.has_value() && (!side || std::abs(*side - *FigureBeside_) < Gap);
    FigureBeside_ = side;
    const bool held = keeps && HoldsForTyping();
    FigurePlace_ = LeastHiding(FigurePlaces(PanelPlace_ && !PanelPlace_->Top ? PanelPlace_->Lift : 0.0f), hides,
                               keeps ? FigurePlace_ : std::nullopt,
                               held    ? HeldWithin
                               : keeps ? KeptWithin
                                       : 0.0f);
    if (FigurePlace_) PutFigure(*FigurePlace_);
    if (ShowFace(!FigurePlace_ || FigurePlace_->Scale <= 0) && PanelPlace_ && ShownPanel())
        PutPanel(*ShownPanel(), *PanelPlace_);
    PlaceListener(shown, lines);
    KeepSkipOffFigures();
}

void DialogueBox::KeepSkipOffFigures() {
    Engine::SceneObject* skip = HubBox ? HubBox->FindChild("SkipDialogue") : nullptr;
    if (!skip) return;
    Engine::RectTransform& button = Engine::RectTransform::Of(*skip);
    Engine::SceneObject* heading = HubBox->FindChild("Heading");
    Engine::RectTransform* head = heading ? &Engine::RectTransform::Of(*heading) : nullptr;
    if (!SkipAuthored_) {
        SkipAuthored_ = SkipAuthored{button.AnchoredPosition(), head ? head->AnchoredPosition() : Engine::Vec2(0),
                                     head ? head->SizeDelta() : Engine::Vec2(0)};
    }
    const auto put = [&](float shift) {
        button.SetAnchoredPosition(SkipAuthored_->SkipPosition - Engine::Vec2(shift, 0));
        if (!head) return;
        // The heading's left edge stays; its right edge comes in with the button.
        head->SetAnchoredPosition(SkipAuthored_->HeadingPosition - Engine::Vec2(shift * head->Pivot().x, 0));
        head->SetSizeDelta(SkipAuthored_->HeadingDelta - Engine::Vec2(shift, 0));
    };
    put(0);
    Engine::RectTransform::Of(*HubBox).RebuildLayout();
    if (!skip->ActiveInHierarchy()) return;
    const Engine::Rect drawn = button.ScreenRect();
    const float units = button.Size().x > 0 ? drawn.Size.x / button.Size().x : 0.0f;
    if (units <= 0) return;
    // The button stands at the panel's right end, so only a figure that reaches it from the right covers it.
    float shift = 0;
    for (const auto& figure : {FigureRect(), ListenerRect()}) {
        if (!figure || !Engine::Overlap(*figure, drawn, 0.5f) || figure->Center().x < drawn.Min.x) continue;
        shift = std::max(shift, (drawn.Max().x - figure->Min.x) / units + SkipClear);
    }
    if (shift <= 0) return;
    const float panel = Engine::RectTransform::Of(*HubBox).Size().x;
    put(std::min(shift, panel * SkipFurthest));
    Engine::RectTransform::Of(*HubBox).RebuildLayout();
}

void DialogueBox::PlaceListener(std::span<const InSight> shown, const std::optional<Engine::Rect>& lines) {
    Engine::Image* listener = Listener_.Get();
    if (!listener) return;
    // A speaker with no room to stand speaks from the face on the panel; a figure left standing beside it alone would
    // read as the one who speaks, so the listener steps out too.
    if (!FigurePlace_ || FigurePlace_->Scale <= 0) {
        ListenerScale_.reset();
        PoseFigure(*listener, !AuthoredLeft_, ListenerFacing_, 0, 0);
        return;
    }
    // What the speaker's figure leaves, less the speaker: the listener stands behind nobody.
    std::vector<InSight> keep(shown.begin(), shown.end());
    if (const auto speaker = FigureRect()) keep.push_back({*speaker, InSight::Button});
    const float raise = FigurePlace_ ? FigurePlace_->Raise : 0.0f;
    const auto hides = [&](float scale) {
        PoseFigure(*listener, !AuthoredLeft_, ListenerFacing_, scale, raise);
        if (scale <= 0) return FigureGone;
        const auto figure = DrawnRect(listener);
        if (!figure) return 0.0f;
        if (lines && LostBehind(*figure, *lines)) return FigureGone + 1;
        return Hidden(*figure, keep);
    };
    std::vector<float> scales(std::begin(FigureScales), std::end(FigureScales));
    scales.push_back(0);
    ListenerScale_ = LeastHiding(scales, hides, ListenerScale_);
    PoseFigure(*listener, !AuthoredLeft_, ListenerFacing_, ListenerScale_.value_or(0), raise);
}

}  // namespace Studio::Dialogue
