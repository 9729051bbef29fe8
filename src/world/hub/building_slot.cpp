#include "world/hub/building_slot.h"

#include <algorithm>
#include <cmath>

#include "buildings/building_collection.h"
#include "buildings/building_config.h"
#include "buildings/building_data.h"
#include "core/feature_controller.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/map_data.h"
#include "engine/async/clock.h"
#include "engine/base/numbers.h"
#include "engine/base/rectangles.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/render/collider.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/mesh.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "online/badges/badge_components.h"
#include "presentation/tooltips/tool_tip_manager.h"
#include "world/hub/hub_building_reveal_vfx_controller.h"

namespace Korvex::Buildings {

using Studio::Core::CoreManager;

void BuildingSlot::Describe(Engine::Type<BuildingSlot>& type) {
    type.Field("State", &BuildingSlot::State, Engine::Required);
    type.Field("Heading", &BuildingSlot::Heading);
    type.Field("HeadingOver", &BuildingSlot::HeadingOver);
    type.Field("Camera", &BuildingSlot::Camera, Engine::Required);
    type.Field("UpgradeCameraTransform", &BuildingSlot::UpgradeCameraTransform, Engine::Required);
    type.Field("PreUpgradePauseTime", &BuildingSlot::PreUpgradePauseTime);
    type.Field("PostUpgradePauseTime", &BuildingSlot::PostUpgradePauseTime);
    type.Field("BuildingMaster", &BuildingSlot::BuildingMaster, Engine::Required);
}

int BuildingSlot::LoopIndex() {
    auto* database = CoreManager::DB();
    const auto map = database ? database->Get<Map::MapData>() : nullptr;
    return map ? map->LoopIndex.Value() : 0;
}

void BuildingSlot::OnWake() {
    static_cast<void>(StartAsync());
}

Engine::Task<> BuildingSlot::StartAsync() {
    HideHeadingUI();
    co_await Engine::WaitUntil([] { return CoreManager::Get<BuildingCollection>() != nullptr; });
    co_await CoreManager::Get<BuildingCollection>()->InitialisedWaitHandle.WaitAsync();
    co_await Engine::WaitUntil([] { return CoreManager::DB() && CoreManager::DB()->Get<Map::MapData>(); });
    Config_ = BuildingMaster ? BuildingMaster->GetBuildingInfo(State) : nullptr;
    if (Config_) {
        CalculateAssetReference();
        co_await LoadModel();
        CalculateHeadingUI();
    }
    InitialisedWaitHandle.Set();
}

void BuildingSlot::CalculateAssetReference() {
    AssetReference_.reset();
    const auto* collection = CoreManager::Get<BuildingCollection>();
    const auto record = collection ? collection->GetBuildingData(State) : nullptr;
    const BuildingConfig* config = BuildingMaster ? BuildingMaster->GetBuildingInfo(State) : nullptr;
    if (!record || !config) return;
    if (!config->IsUnlocked(LoopIndex())) {
        AssetReference_ = config->LockedAsset;
        return;
    }
    AssetReference_ = config->BaseAsset;
    if (!config->Upgrades.empty()) {
        const int completion = config->CompletionPercentage(*record);
        // The last of the leading run of thresholds that have been reached.
        for (const UnlockAssetOverrides& entry : config->UpgradedBuildingAssets) {
            if (entry.UnlockPercentage > completion) break;
            AssetReference_ = entry.BuildingAsset;
        }
    }
    if (config->RequiresReveal && !record->Revealed.Value() && AssetReference_ == config->BaseAsset) {
        AssetReference_ = config->LockedAsset;
    }
}

Engine::Task<> BuildingSlot::LoadModel() {
    if (!AssetReference_ || !AssetReference_->IsValid()) co_return;
    const Engine::TemplateReference reference = *AssetReference_;
    const Engine::Ref<Engine::SceneObject> instance = co_await reference.InstantiateObjectAsync(&Owner());
    if (!instance) {
        Engine::Log::Error("null asset returned loading building model: {}", reference.Address());
        co_return;
    }
    auto* incoming = instance->GetComponent<HubBuildingRevealVFXController>();
    if (LoadedAsset) {
        auto* outgoing = LoadedAsset->GetComponent<HubBuildingRevealVFXController>();
        if (outgoing && incoming) {
            outgoing->UpgradeFrom();
            co_await incoming->UpgradeTo();
        }
    } else if (incoming && incoming->BuildingMeshRenderer) {
        incoming->BuildingMeshRenderer->SetEnabled(true);
        incoming->EnableVFX(true);
    }
    Clear();
    LoadedAsset = instance;
    LoadedReference_ = reference;
    FitTheBoxToTheModel();
}

void BuildingSlot::FitTheBoxToTheModel() {
    auto* box = Owner().GetComponent<Engine::BoxCollider>();
    if (!box || !LoadedAsset) return;
    const Engine::Mat4 toSlot = glm::inverse(Owner().WorldMatrix());
    Engine::Bounds shown;
    for (const auto* renderer : LoadedAsset->GetComponentsInChildren<Engine::MeshRenderer>()) {
        if (renderer->Mesh)
            shown.Include(renderer->Mesh->LocalBounds().Transformed(toSlot * renderer->Owner().WorldMatrix()));
    }
    if (shown.IsEmpty()) return;
    box->Center = shown.Center();
    box->Size = shown.Size();
}

void BuildingSlot::Clear() {
    if (LoadedReference_ && LoadedAsset) Engine::ReleaseInstance(*LoadedAsset);
    LoadedReference_.reset();
    LoadedAsset = {};
}

void BuildingSlot::HideHeadingUI() {
    if (!Heading) return;
    for (const auto& marker : {Heading->Default, Heading->Locked, Heading->Reveal}) {
        if (marker) marker->SetActive(false);
    }
}

void BuildingSlot::CalculateHeadingUI() {
    if (!Heading) return;
    const BuildingConfig* config = Config_;
    if (AssetReference_ && AssetReference_->IsValid() && (!config || !(*AssetReference_ == config->LockedAsset))) {
        if (Heading->Default) Heading->Default->SetActive(true);
        return;
    }
    const auto* collection = CoreManager::Get<BuildingCollection>();
    const auto record = collection ? collection->GetBuildingData(State) : nullptr;
    const bool revealable = config && config->IsRevealable(record.get(), LoopIndex());
    if (Heading->Locked) Heading->Locked->SetActive(!revealable);
    if (Heading->Reveal)
        Heading->Reveal->SetActive(revealable && FeatureController::IsFeatureUnlocked(config->RequiredFeature));
}

namespace {

/// How far the heading's shown parts reach to either side of its centre, with a little room to the screen's edge: its
/// plates, and the badge that one of them may wear at its corner.
float HalfWidthOnScreen(const Engine::SceneObject& heading) {
    const float centre = heading.Position().x;
    float reach = 0.0f;
    const auto measure = [&](const Engine::SceneObject& part) {
        if (const auto* rect = part.GetComponent<Engine::RectTransform>(); rect && part.ActiveInHierarchy()) {
            const Engine::Rect shown = rect->ScreenRect();
            reach = std::max({reach, centre - shown.Min.x, shown.Max().x - centre});
        }
    };
    // Not the heading's own rectangle, which is wider than a short name's plate: it would hold the plate away from
    // its place at the screen's edge.
    for (const auto& child : heading.Children()) measure(*child);
    for (const auto* badge : heading.GetComponentsInChildren<Studio::InGameNotifications::IGNotificationTemplate>()) {
        for (const auto& look : badge->Owner().Children()) measure(*look);
    }
    const Engine::Vec3 scale = heading.WorldScale();
    return reach + 12.0f * scale.x;
}

/// How far a note's frame is drawn beyond its rectangle, in the interface's units.
constexpr float NoteFrame = 16.0f;

/// Where the open note is drawn on the screen, within its frame, if one is open.
std::optional<Engine::Rect> OpenNote() {
    const auto* tooltips = dynamic_cast<const Studio::Presentation::ToolTipManager*>(CoreManager::ToolTip());
    const Studio::Presentation::ToolTip* tooltip = tooltips ? tooltips->CurrentToolTip() : nullptr;
    if (!tooltips || !tooltips->IsOpen() || !tooltip || !tooltip->Owner().ActiveInHierarchy()) return std::nullopt;
    return tooltip->Bubble().ScreenRect();
}

/// Whether the note that is open over the screen lies on one of the heading's shown parts, its frame included.
bool UnderToolTip(const Engine::SceneObject& heading) {
    const std::optional<Engine::Rect> open = OpenNote();
    if (!open) return false;
    const float frame = NoteFrame * heading.WorldScale().y;
    const Engine::Rect note{open->Min - Engine::Vec2(frame), open->Size + Engine::Vec2(2 * frame)};
    for (const auto& part : heading.Children()) {
        const auto* rect = part->GetComponent<Engine::RectTransform>();
        if (!rect || !part->ActiveInHierarchy()) continue;
        const Engine::Rect shown = rect->ScreenRect();
        if (shown.Min.x < note.Max().x && note.Min.x < shown.Max().x && shown.Min.y < note.Max().y &&
            note.Min.y < shown.Max().y)
            return true;
    }
    return false;
}

/// How far above the heading's foot its highest shown part reaches.
float HeightOnScreen(const Engine::SceneObject& heading) {
    float top = heading.Position().y;
    for (const auto& child : heading.Children()) {
        if (const auto* rect = child->GetComponent<Engine::RectTransform>(); rect && child->ActiveInHierarchy())
            top = std::max(top, rect->ScreenRect().Max().y);
    }
    return top - heading.Position().y;
}

}  // namespace

Engine::Vec3 BuildingSlot::NamedPosition() const {
    return HeadingOver ? HeadingOver->Position() : Owner().Position();
}

Engine::Vec3 BuildingSlot::HeadingPlace() const {
    if (!Heading) return NamedPosition();
    const bool onPlot = Config_ && LoadedReference_ && *LoadedReference_ == Config_->LockedAsset;
    return NamedPosition() + (onPlot && Heading->LockedOffset ? *Heading->LockedOffset : Heading->Offset);
}

void BuildingSlot::OnLateUpdate() {
    if (!Heading || !Camera) return;
    Engine::Vec3 screen = Camera->WorldToScreenPoint(HeadingPlace());
    screen.z = 0;
    // The heading of a building that stands on the screen is kept whole within the area of the headings, so that its
    // name is never cut at an edge nor hidden by the overlay's corners; one whose building has left the screen goes
    // with it.
    const Engine::Rect pixels = Camera->PixelRect();
    const float building = Camera->WorldToScreenPoint(NamedPosition()).x;
    // A building that the edge cuts keeps its name, pushed in to stay whole, while the place over its roof where the
    // name belongs is on the screen; once that place has left, the name would hang by whatever stands at the edge, far
    // from its building, and gives way instead.
    bool astray = false;
    if (building >= pixels.Min.x && building <= pixels.Max().x) {
        const Engine::SceneObject* parent = Heading->Owner().Parent();
        const auto* area = parent ? parent->GetComponent<Engine::RectTransform>() : nullptr;
        const Engine::Rect within = area ? area->ScreenRect() : pixels;
        const float half = HalfWidthOnScreen(Heading->Owner());
        astray = screen.x < within.Min.x || screen.x > within.Max().x;
        screen.x = Engine::Clamp(screen.x, within.Min.x + half, within.Max().x - half);
        // Pushed in from the edge, or widened by the chest it wears, it may run into the name of the building beside
        // it: the one that stands nearer the middle of the screen goes below the other, so that both names read.
        const float height = HeightOnScreen(Heading->Owner());
        const float gap = 8.0f * Heading->Owner().WorldScale().y;
        const float middle = pixels.Center().x;
        if (parent) {
            for (const auto& sibling : parent->Children()) {
                if (sibling.get() == &Heading->Owner() || !sibling->ActiveInHierarchy()) continue;
                if (!sibling->GetComponent<BuildingHeading>()) continue;
                // One that has given way leaves the room to the others.
                if (const auto* faded = sibling->GetComponent<Engine::CanvasGroup>(); faded && !faded->BlocksRaycasts)
                    continue;
                const Engine::Vec3 at = sibling->Position();
                const float theirHalf = HalfWidthOnScreen(*sibling), theirHeight = HeightOnScreen(*sibling);
                if (theirHeight <= 0 || std::abs(at.x - middle) <= std::abs(screen.x - middle)) continue;
                const bool across = screen.x - half < at.x + theirHalf && screen.x + half > at.x - theirHalf;
                if (across && screen.y < at.y + theirHeight + gap && screen.y + height + gap > at.y)
                    screen.y = at.y - gap - height;
            }
        }
        // Kept at the edge, it would run under the player's face in the corner: it goes below the face instead, and
        // below what stands beside the face within it, as the player's level does.
        if (Engine::SceneObject* corner = Heading->KeepClearOf.Get(); corner && corner->ActiveInHierarchy()) {
            Engine::Rect clear = Engine::RectTransform::Of(*corner).ScreenRect();
            for (const auto& part : corner->Children()) {
                if (!part->ActiveInHierarchy() || !part->GetComponent<Engine::RectTransform>()) continue;
                clear = Engine::Union(clear, Engine::RectTransform::Of(*part).ScreenRect());
            }
            const bool across = screen.x - half < clear.Max().x && screen.x + half > clear.Min.x;
            if (across && screen.y + height > clear.Min.y - gap && screen.y < clear.Max().y)
                screen.y = clear.Min.y - gap - height;
        }
    }
    Heading->Owner().SetPosition(screen);
    // A note, such as the locked chest's under the corner's buttons, never moves a name: a name that jumped aside as
    // the note opened read as the town changing under the finger. One that the note covers gives way while it shows,
    // rather than peep out from under its frame, and stands in its place again once it closes.
    if (auto* group = Heading->Owner().GetComponent<Engine::CanvasGroup>()) {
        const bool covered = astray || UnderToolTip(Heading->Owner());
        const float step = Engine::Time().UnscaledDeltaTime() / 0.15f;
        group->Alpha = std::clamp(group->Alpha + (covered ? -step : step), 0.0f, 1.0f);
        group->BlocksRaycasts = !covered;
    }
}

}  // namespace Korvex::Buildings
