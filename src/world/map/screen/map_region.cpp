/*
 * Fills one region of the campaign map from its save data, plays what has changed since it was
 * last shown, and sorts out the taps on it. PopulateAsync sets the shared state first, lays out
 * the frame and the nodes already known, then waits for the reveal before it plays a pending win
 * and brings in new nodes. Records marked New, and the pending win, are what carry work from the
 * first half to the second. SetInactive empties the region again, after which MapRegionCollider
 * answers taps instead of MapRegion's tooltip.
 */
#include "world/map/screen/map_region.h"

#include <array>
#include <numbers>

#include "combat/simulation/encounters/encounter_master.h"
#include "core/core_manager.h"
#include "core/input_gate.h"
#include "core/services/i_localisation_manager.h"
#include "core/services/i_screen_transition.h"
#include "data/save/records/map_data.h"
#include "engine/async/waits.h"
#include "engine/input/finger.h"
#include "engine/input/world_picking.h"
#include "engine/reflect/type.h"
#include "engine/render/collider.h"
#include "engine/render/resources/material.h"
#include "world/map/map_system.h"
#include "world/map/screen/map_content.h"
#include "world/map/screen/map_region_visual.h"

namespace Korvex::Map {

using Combat::EncounterType;
using Studio::Core::CoreManager;
using Studio::Core::EventSystemSingleton;

namespace {

// An id that the master does not know counts as no type at all, so callers need no check of their
// own.
bool IsOfType(const Combat::EncounterMaster& master, const std::string& id, EncounterType type) {
    const auto encounter = master.GetEncounter(id);
    return encounter && encounter->Type == type;
}

/// The pad of a fingertip about the point that a tap reports, in pixels of a screen 1080 high: half a target of the
/// least size that a finger hits.
constexpr float FingerPad = 44.0f;
/// Where the pad is felt for markers: its middle, and rings of points halfway out and at its rim.
constexpr int PadDirections = 12;
// The radii must rise from the middle outwards: MarkerUnderFinger stops at the first marker it
// finds and takes it for the nearest. The zero ring is probed once, since all its directions are
// the same point.
constexpr std::array<float, 3> PadRings{0.0f, 0.5f, 1.0f};

}  // namespace

void MapRegion::Placement::Describe(Engine::Type<Placement>& type) {
    type.Field("TotalRegions", &Placement::TotalRegions, Engine::Required);
    type.Field("Position", &Placement::Position, Engine::Required);
    type.Field("Scale", &Placement::Scale);
}

void MapRegion::Describe(Engine::Type<MapRegion>& type) {
    type.Field("Visual", &MapRegion::Visual, Engine::Required);
    type.Field("ProgressBarObject", &MapRegion::ProgressBarObject);
    type.Field("CompletedObject", &MapRegion::CompletedObject);
    type.Field("Nodes", &MapRegion::Nodes);
    type.Field("MinibossNode", &MapRegion::MinibossNode, Engine::Required);
    type.Field("MapMaterial", &MapRegion::MapMaterial);
    // FragmentConfig and Placements are both looked up by the number of regions on the map, and
    // the first entry with that number is taken.
    type.Field("FragmentConfig", &MapRegion::FragmentConfig);
    type.Field("Placements", &MapRegion::Placements);
    type.Field("RegionCompleteContainerIndex", &MapRegion::RegionCompleteContainerIndex);
}

// Finds the entry for this region's type in the loop that the content shows. The result is null
// when there is no content, master or loop, or when the loop lacks this region, so callers have to
// check it.
const Combat::EncounterRegion* MapRegion::LoopRegion() const {
    const MapContent* content = Content();
    const auto& master = content ? content->EncounterMaster() : nullptr;
    const auto loop = master ? master->GetLoop(content->Loop()) : nullptr;
    if (!loop) return nullptr;
    const auto region = std::ranges::find_if(
        loop->EncounterRegions, [&](const auto& entry) { return entry && entry->EncounterRegionType == RegionType_; });
    return region == loop->EncounterRegions.end() ? nullptr : region->get();
}

Engine::Task<> MapRegion::PopulateAsync(EncounterRegionType type, std::shared_ptr<MapRegionData> data,
                                        MapContent* content, Combat::AssetReferenceEncounterTheme themeRef,
                                        int /*index*/, int totalRegions, bool reveal) {
    // The helpers below read these members instead of taking them as arguments, so they are set
    // before the first of them runs.
    Populated_ = true;
    RegionType_ = type;
    Content_ = content;
    TakeTaps(true);
    const auto master = content->EncounterMaster();
    const bool complete = data->IsComplete.Value();
    ShowRegionFrame(*master, complete, totalRegions);
    PopulateKnownNodes(*data, themeRef, reveal);
    // Held across the reveal, which the player may cut short by leaving the map.
    Engine::Ref<EncounterNodeBase> pendingNode = PopulatePendingNode(*data, themeRef);
    // Remembers that there was a node, so that after the wait an emptied reference can be told
    // from a region that had no pending win.
    const bool hadPendingNode = static_cast<bool>(pendingNode);
    ChooseFragment(totalRegions, complete);
    // Counted before the reveal, so the bar already stands at its old value when the region comes
    // into view. The result decides later whether the miniboss appears.
    const bool finished = CalculateProgress(*data);

    co_await RevealAsync(reveal);
    if (hadPendingNode && !pendingNode) co_return;
    if (Content_) Content_->HoldInputForBuild();
    if (MinibossNode) MinibossNode->SetInactive();
    if (!pendingNode) {
        ShowMinibossOrCompletion(*data, finished, themeRef);
    } else {
        // New nodes come in only after the pending node has been emptied. One may take the same
        // place, and clearing it afterwards would wipe out the fresh encounter.
        co_await PlayPendingNodeAsync(pendingNode, master, data, finished, themeRef);
    }
    co_await RevealNewNodesAsync(data, themeRef);
}

void MapRegion::ShowRegionFrame(const Combat::EncounterMaster& master, bool complete, int totalRegions) {
    if (const Combat::RegionMetaData* meta = master.GetRegionMetaData(RegionType_)) {
        if (MapMaterial) MapMaterial->SetTexture("_MainTex", meta->MapImage);
        Visual->SetRegionTitle(Studio::Presentation::Localised(meta->RegionName));
    }
    PlaceOnTable(totalRegions);
    if (ProgressBarObject) ProgressBarObject->SetActive(!Content_->FinalLoop() && !complete);
    if (CompletedObject) CompletedObject->SetActive(complete);
}

void MapRegion::PlaceOnTable(int totalRegions) {
    // The home place is saved once, before the region is first moved. Each call starts from it
    // again, so a placement with Scale 0.5 gives half the home scale however often the region is
    // filled, and not a quarter the second time.
    if (!Home_) Home_ = {Owner().LocalPosition(), Owner().LocalScale()};
    // The node places are authored in the map's space for the region at home, so they are laid there first and then
    // carried along with the region.
    Owner().SetLocalPosition(Home_->first);
    Owner().SetLocalScale(Home_->second);
    Visual->LoadNodePositions(RegionType_);
    const auto placement = std::ranges::find(Placements, totalRegions, &Placement::TotalRegions);
    // With no placement for this number of regions, the region stays at home.
    if (placement == Placements.end()) return;
    Owner().SetLocalPosition(placement->Position);
    Owner().SetLocalScale(Home_->second * placement->Scale);
}

// Position -1 stands for the miniboss node. Other negative positions and those past the end give
// null, and a slot with no node assigned does too.
EncounterNodeBase* MapRegion::NodeAt(int position) const {
    if (position == -1) return MinibossNode.Get();
    return position >= 0 && position < static_cast<int>(Nodes.size()) ? Nodes[position].Get() : nullptr;
}

void MapRegion::PopulateKnownNodes(MapRegionData& data, const Combat::AssetReferenceEncounterTheme& themeRef,
                                   bool reveal) {
    // On an animated reveal every node counts as new, and fades in at the end.
    for (const auto& record : data.ActiveEncounters.ToVector()) {
        if (reveal) record->New = true;
        // New records are left to RevealNewNodesAsync. Negative positions are passed over as well,
        // so a miniboss record at -1 does not fill its node here.
        if (record->New || record->PositionIndex.Value() < 0) continue;
        if (EncounterNodeBase* node = NodeAt(record->PositionIndex.Value()))
            node->Populate(record->EncounterID.Value(), Content_.Get(), themeRef, data.Region.Value(),
                           record->Completed.Value());
    }
}

// The won node is filled as not completed, so that it looks as it did before the win and
// PlayPendingNodeAsync has something to animate. A pending win with a negative position gets no
// node and no such animation.
EncounterNodeBase* MapRegion::PopulatePendingNode(const MapRegionData& data,
                                                  const Combat::AssetReferenceEncounterTheme& themeRef) {
    const auto& pending = data.PendingCompleteData;
    if (!pending || pending->NodePositionIndex < 0) return nullptr;
    EncounterNodeBase* node = NodeAt(pending->NodePositionIndex);
    if (node) node->Populate(pending->EncounterID, Content_.Get(), themeRef, data.Region.Value(), false);
    return node;
}

void MapRegion::ChooseFragment(int totalRegions, bool complete) {
    const auto fragment = std::ranges::find(FragmentConfig, totalRegions, &FragmentData::TotalRegions);
    FragmentData_.reset();
    if (fragment != FragmentConfig.end()) {
        FragmentData_ = *fragment;
        Visual->SetContainerItem(fragment->ContainerIndex);
        Visual->ContainerIndex = fragment->ContainerIndex;
    }
    // This has to come last, since it replaces the item set for the fragment. ContainerIndex keeps
    // the fragment's value even then.
    if (complete) Visual->SetContainerItem(RegionCompleteContainerIndex);
}

Engine::Task<> MapRegion::RevealAsync(bool animated) {
    if (animated) {
        co_await Visual->RevealRegionAnimated();
    } else {
        Visual->RevealInstant(true);
    }
    // An instant reveal waits here too, so the animations that follow do not play out behind a
    // screen transition. Without a transition object the wait ends at once.
    co_await Engine::WaitWhile([] {
        const auto* transition = CoreManager::ScreenTransition();
        return transition && transition->IsTransitionActive();
    });
}

Engine::Task<> MapRegion::PlayPendingNodeAsync(Engine::Ref<EncounterNodeBase> pendingNode,
                                               std::shared_ptr<Combat::EncounterMaster> master,
                                               std::shared_ptr<MapRegionData> data, bool finished,
                                               Combat::AssetReferenceEncounterTheme themeRef) {
    const auto encounter = master->GetEncounter(pendingNode->EncounterID());
    // An encounter that the master no longer knows is treated as Filler, and so its node erodes
    // like an ordinary one.
    const EncounterType kind = encounter ? encounter->Type : EncounterType::Filler;
    auto* mapNode = dynamic_cast<MapEncounterNode*>(pendingNode.Get());
    MapNodeVisual* nodeVisual = mapNode ? mapNode->NodeVisual.Get() : nullptr;
    if (kind == EncounterType::Progression) co_await Visual->ProgressNodeCompleted(nodeVisual);
    // For a story win the miniboss or the completion appears after the progress animation, because
    // the bar has to fill first. For other kinds it appears before the node erodes. A miniboss win
    // plays neither animation.
    ShowMinibossOrCompletion(*data, finished, themeRef);
    if (kind != EncounterType::Progression && kind != EncounterType::Miniboss && nodeVisual)
        co_await nodeVisual->ErosionAsync();
    if (pendingNode) pendingNode->SetInactive();
}

Engine::Task<> MapRegion::RevealNewNodesAsync(std::shared_ptr<MapRegionData> data,
                                              Combat::AssetReferenceEncounterTheme themeRef) {
    std::vector<Engine::Task<>> animations;
    for (const auto& record : data->ActiveEncounters.ToVector()) {
        if (!record->New) continue;
        // The mark is cleared before the node is looked up, so a record whose place has no node is
        // not tried again next time.
        record->New = false;
        EncounterNodeBase* node = NodeAt(record->PositionIndex.Value());
        if (!node) continue;
        node->Populate(record->EncounterID.Value(), Content_.Get(), themeRef, data->Region.Value(),
                       record->Completed.Value());
        if (auto* mapNode = dynamic_cast<MapEncounterNode*>(node); mapNode && mapNode->NodeVisual) {
            animations.push_back(record->Completed.Value() ? mapNode->NodeVisual->AnimateReplayNodeAsync()
                                                           : mapNode->NodeVisual->RevealAsync());
        }
    }
    // The animations are gathered first and awaited together, so the method ends when the longest
    // one does.
    co_await Engine::WhenAll(std::move(animations));
}

// Does nothing while story encounters remain to be won. On the final loop CalculateProgress
// reports false, so there only the completed state can be shown.
void MapRegion::ShowMinibossOrCompletion(const MapRegionData& data, bool finished,
                                         const Combat::AssetReferenceEncounterTheme& themeRef) {
    if (finished && !data.IsComplete.Value()) {
        ShowMiniBossNode(data, themeRef);
    } else if (data.IsComplete.Value() && MinibossNode) {
        MinibossNode->SetComplete(true);
    }
}

void MapRegion::SetInactive() {
    if (Visual) {
        Visual->RevealInstant(false);
        Visual->SetChildrenAlpha(0, true).Forget();
    }
    for (const auto& node : Nodes) {
        if (node) node->SetInactive();
    }
    if (MinibossNode) MinibossNode->SetInactive();
    Populated_ = false;
    TakeTaps(false);
}

// Switches the colliders of the region's own object and of the nodes in the list. MinibossNode is
// not visited separately.
void MapRegion::TakeTaps(bool filled) {
    const auto take = [filled](Engine::SceneObject& object) {
        for (auto* collider : object.GetComponents<Engine::Collider>()) collider->SetEnabled(filled);
    };
    take(Owner());
    for (const auto& node : Nodes) {
        if (node) take(node->Owner());
    }
}

// Returns whether every story encounter of the region is won, and sets the bar on the way. With 5
// story encounters, 3 of them won and the last win still pending, each node is worth 20 and the
// bar starts at 2 / 5, or 40. With all 5 won and one pending it starts at 80, yet the result is
// already true, because it uses the wins and not the share shown.
bool MapRegion::CalculateProgress(const MapRegionData& data) {
    const MapContent* content = Content();
    if (!content || content->FinalLoop()) return false;
    const Combat::EncounterRegion* region = LoopRegion();
    if (!region) return false;
    const Combat::EncounterMaster& master = *content->EncounterMaster();
    int all = 0;
    int won = 0;
    for (const std::string& id : region->Encounters) {
        if (!IsOfType(master, id, EncounterType::Progression)) continue;
        ++all;
        if (data.CompletedEncounters.ContainsValue(id)) ++won;
    }
    // Guards the divisions below. A region without story encounters never counts as finished.
    if (all == 0) return false;
    int shown = won;
    // The share of a story win still to be played is added by the fill animation.
    if (data.PendingCompleteData && IsOfType(master, data.PendingCompleteData->EncounterID, EncounterType::Progression))
        --shown;
    Visual->ProgressAmountPerNode = 100.0f / static_cast<float>(all);
    Visual->ResetRegionBar(static_cast<float>(shown) / static_cast<float>(all) * 100.0f, 100);
    return won >= all;
}

void MapRegion::ShowMiniBossNode(const MapRegionData& data, Combat::AssetReferenceEncounterTheme themeRef) {
    const Combat::EncounterRegion* region = LoopRegion();
    if (!region || !MinibossNode) return;
    const auto& master = *Content()->EncounterMaster();
    const auto id = std::ranges::find_if(
        region->Encounters, [&](const std::string& entry) { return IsOfType(master, entry, EncounterType::Miniboss); });
    // A region without a miniboss encounter passes an empty id, which the tap handling below reads
    // as no miniboss to open.
    MinibossNode->Populate(id == region->Encounters.end() ? std::string() : *id, Content(), std::move(themeRef),
                           data.Region.Value(), false);
}

EncounterNodeBase* MapRegion::MarkerUnderFinger(Engine::Vec2 point) const {
    // Turns the pad into the pixels of the tap's point: at a scaling factor of 0.5 the 44 becomes
    // 88, and the rings lie at 0, 44 and 88.
    const float pad = FingerPad / Engine::Finger::ScalingFactor();
    const auto ours = [this](const EncounterNodeBase* node) {
        return node && (node == MinibossNode.Get() ||
                        std::ranges::any_of(Nodes, [node](const auto& mine) { return mine.Get() == node; }));
    };
    EncounterNodeBase* nearest = nullptr;
    float nearestAt = std::numeric_limits<float>::infinity();
    for (const float ring : PadRings) {
        for (int direction = 0; direction < (ring == 0 ? 1 : PadDirections); ++direction) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(direction) / PadDirections;
            const float out = ring * pad;
            // No later probe can be closer than a marker already found, so the search ends here.
            // Within one ring the first direction that hits wins, counted from the positive x
            // axis. A miss everywhere costs 25 picks.
            if (out >= nearestAt) return nearest;
            const Engine::SceneObject* hit =
                Engine::PickWorld(point + out * Engine::Vec2(std::cos(angle), std::sin(angle)));
            auto* node = hit ? hit->GetComponent<EncounterNodeBase>() : nullptr;
            // Nodes of other regions and nodes without an encounter do not count, and the search
            // goes on past them.
            if (!ours(node) || node->EncounterID().empty()) continue;
            nearest = node;
            nearestAt = out;
        }
    }
    return nearest;
}

void MapRegion::OnPointerClick(const Engine::PointerEvent& event) {
    const auto* gate = EventSystemSingleton::Instance();
    if (!gate || !gate->IsEnabled() || !CanClick) return;
    // The ray through the pad's middle found the land, but a marker drawn small beside it is what the finger meant.
    if (EncounterNodeBase* marker = MarkerUnderFinger(event.Position)) {
        marker->Tap();
        return;
    }
    // Once the miniboss has an encounter, a tap anywhere on the land goes to it. The tooltip about
    // fragments is therefore reached only before that.
    if (MinibossNode && !MinibossNode->EncounterID().empty()) {
        MinibossNode->Click();
        return;
    }
    const MapContent* content = Content();
    if (MinibossNode && !MinibossNode->Complete() && Populated_ && content && !content->FinalLoop() &&
        ProgressBarObject)
        content->ShowMapTooltip("TOOLTIP_CAMPAIGN_FRAGMENT", *ProgressBarObject, 0);
}

void MapRegionCollider::Describe(Engine::Type<MapRegionCollider>& type) {
    type.Field("Parent", &MapRegionCollider::Parent, Engine::Required);
}

void MapRegionCollider::OnPointerClick(const Engine::PointerEvent&) {
    const auto* gate = EventSystemSingleton::Instance();
    // Answers only while the region is empty; a populated one handles its own taps in
    // MapRegion::OnPointerClick.
    if (!Parent || Parent->Populated() || !gate || !gate->IsEnabled() || !CanClick) return;
    if (!EventSystemSingleton::PermitTap(Owner().Name(), Owner())) return;
    // The content comes from the map system, because the region is given its own only when it is
    // populated.
    const auto* map = CoreManager::Get<MapSystem>();
    const MapContent* content = map ? map->Content() : nullptr;
    if (content && Parent->ProgressBarObject)
        content->ShowMapTooltip("REGION_UNREVEALED", *Parent->ProgressBarObject, 0);
}

}  // namespace Korvex::Map
