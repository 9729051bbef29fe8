/*
 * Gives the map's normal, miniboss and boss markers their data and turns clicks on them into a
 * mission popup. Populate stores the encounter, content, theme and region in the shared base, and
 * each kind of node then updates its own visuals from them. A pointer click passes the input gate,
 * goes through Tap to Click, and from there to the popup, which receives the node itself. The boss
 * node differs: its SetData must supply the finished regions, and its Click checks the last act
 * and readiness first.
 */
#include "world/map/screen/encounter_nodes.h"

#include "combat/simulation/encounters/encounter_master.h"
#include "core/core_manager.h"
#include "core/input_gate.h"
#include "engine/reflect/type.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/ui/world_text.h"
#include "presentation/audio/i_audio_manager.h"
#include "state/state_manager.h"
#include "world/map/roster_queries.h"
#include "world/map/screen/boss_mask_visual.h"
#include "world/map/screen/map_content.h"
#include "world/map/screen/map_mission_popup.h"
#include "world/map/screen/map_node_visual.h"
#include "world/map/screen/map_sprite_tables.h"

namespace Korvex::Map {

using Studio::Core::CoreManager;
using Studio::Core::EventSystemSingleton;

namespace {

std::string Upper(std::string_view name) {
    std::string text(name);
    // The cast to unsigned char is needed because std::toupper is undefined for negative values
    // other than EOF, which a plain char can hold.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Builds the common stem of the title and description keys from the enum names, so renaming an
// enumerator changes the keys. A region named Abc and a segment named Def give ABC_DEF.
std::string KeyOf(EncounterRegionType region, EncounterMapSegment segment) {
    return Upper(Engine::EnumName(region)) + "_" + Upper(Engine::EnumName(segment));
}

/// The encounter's power in its text, red while the saved team is too weak for it. The text keeps its own alpha, which
/// the marker's fades drive.
void ShowRating(Engine::WorldText& text, const Combat::Encounter& encounter, const Combat::EncounterMaster& master) {
    text.SetText(std::to_string(encounter.DisplayRating()));
    // The figure shown is DisplayRating, but the colour follows TargetRating through TeamTooWeak,
    // so the two need not be compared by the number on screen.
    const Engine::Color& tone = PowerColour(SavedTeam(), encounter, master);
    text.Color = {tone.r, tone.g, tone.b, text.Color.a};
}

}  // namespace

// Only Segment is authored; the region, encounter and content arrive through Populate.
void EncounterNodeBase::Describe(Engine::Type<EncounterNodeBase>& type) {
    type.Field("Segment", &EncounterNodeBase::Segment);
}

// Clearing the id is what stops a later Click, which does nothing for an empty one. Segment,
// region and theme are kept.
void EncounterNodeBase::SetInactive() {
    Complete_ = false;
    EncounterID_.clear();
    Content_ = {};
}

void EncounterNodeBase::Populate(std::string encounterID, MapContent* content,
                                 Combat::AssetReferenceEncounterTheme themeRef, EncounterRegionType region,
                                 bool complete) {
    Complete_ = complete;
    // The last act's portal has no encounter, and keeps the name it was authored with.
    if (!encounterID.empty()) Owner().SetName(encounterID);
    // Moved only after the name has been set, as the move leaves the parameter's value
    // unspecified. The derived nodes pass their argument on with a move too, and so read
    // EncounterID() afterwards.
    EncounterID_ = std::move(encounterID);
    Content_ = content;
    ThemeRef_ = std::move(themeRef);
    Region_ = region;
}

void EncounterNodeBase::Click() {
    if (!EncounterID_.empty() && EventSystemSingleton::PermitTap(EncounterID_, Owner())) OpenMissionPopup();
}

// Does nothing until Populate has supplied a content that has a popup.
void EncounterNodeBase::OpenMissionPopup() {
    if (MapContent* content = Content(); content && content->MissionPopup) content->MissionPopup->Show(this);
}

// A missing gate counts as a closed one. These checks are made here and not in Tap, so a direct
// call to Tap passes them by.
void EncounterNodeBase::OnPointerClick(const Engine::PointerEvent&) {
    const auto* gate = EventSystemSingleton::Instance();
    if (!gate || !gate->IsEnabled() || !CanClick) return;
    Tap();
}

void EncounterNodeBase::Tap() {
    Click();
    // The sound follows each tap, even when Click opened nothing.
    if (auto* audio = CoreManager::AudioManager()) audio->PlayOneShot(Studio::Presentation::SoundEvent::SfxBtnAlt);
}

void MapEncounterNode::Describe(Engine::Type<MapEncounterNode>& type) {
    type.Extends<EncounterNodeBase>();
    type.Field("NodeVisual", &MapEncounterNode::NodeVisual, Engine::Required);
    type.Field("IconTable", &MapEncounterNode::IconTable, Engine::Required);
    type.Field("CompletedSprite", &MapEncounterNode::CompletedSprite);
    type.Field("NodeNumber", &MapEncounterNode::NodeNumber);
}

void MapEncounterNode::ShowArrow(bool show) {
    if (NodeVisual && NodeVisual->Arrow) NodeVisual->Arrow->SetActive(show);
}

// With the stem ABC_DEF and NodeNumber 3 the key is ABC_DEF_3_TITLE.
std::string MapEncounterNode::GetNodeNameID() const {
    return KeyOf(Region(), Segment) + "_" + std::to_string(NodeNumber) + "_TITLE";
}

std::string MapEncounterNode::GetNodeDescriptionID() const {
    return KeyOf(Region(), Segment) + "_" + std::to_string(NodeNumber) + "_DESC";
}

// Switches off the node mask and the arrow but leaves the object itself active, unlike the
// miniboss node.
void MapEncounterNode::SetInactive() {
    EncounterNodeBase::SetInactive();
    if (NodeVisual) NodeVisual->SetNodeMask(false);
    ShowArrow(false);
}

void MapEncounterNode::Populate(std::string encounterID, MapContent* content,
                                Combat::AssetReferenceEncounterTheme themeRef, EncounterRegionType region,
                                bool complete) {
    EncounterNodeBase::Populate(std::move(encounterID), content, std::move(themeRef), region, complete);
    const auto& master = content ? content->EncounterMaster() : nullptr;
    const auto encounter = master ? master->GetEncounter(EncounterID()) : nullptr;
    // Without an encounter the base data is already stored, but text, sprite and node mask stay as
    // they were.
    if (!encounter || !NodeVisual) return;
    if (NodeVisual->Text) ShowRating(*NodeVisual->Text, *encounter, *master);
    // A completed node shows the same sprite whatever its encounter type, though its power is
    // still written above.
    if (NodeVisual->NodeSpriteRenderer)
        NodeVisual->NodeSpriteRenderer->Sprite = complete ? CompletedSprite : IconTable->Get(encounter->Type);
    NodeVisual->SetNodeMask(true);
}

void MinibossEncounterNode::Describe(Engine::Type<MinibossEncounterNode>& type) {
    type.Extends<EncounterNodeBase>();
    type.Field("Rating", &MinibossEncounterNode::Rating);
}

// Carries no number, so minibosses that share a region and segment share their texts.
std::string MinibossEncounterNode::GetNodeNameID() const {
    return KeyOf(Region(), Segment) + "_MINIBOSS_TITLE";
}

std::string MinibossEncounterNode::GetNodeDescriptionID() const {
    return KeyOf(Region(), Segment) + "_MINIBOSS_DESC";
}

void MinibossEncounterNode::SetInactive() {
    EncounterNodeBase::SetInactive();
    Owner().SetActive(false);
}

void MinibossEncounterNode::Populate(std::string encounterID, MapContent* content,
                                     Combat::AssetReferenceEncounterTheme themeRef, EncounterRegionType region,
                                     bool complete) {
    EncounterNodeBase::Populate(std::move(encounterID), content, std::move(themeRef), region, complete);
    const auto& master = content ? content->EncounterMaster() : nullptr;
    const auto encounter = master ? master->GetEncounter(EncounterID()) : nullptr;
    if (Rating && encounter) ShowRating(*Rating, *encounter, *master);
    // Undoes SetInactive, which switches off the whole object. It runs even when no encounter was
    // found, in which case the rating text is left unchanged.
    Owner().SetActive(true);
}

void MapLoopBossEncounterNode::FragmentData::Describe(Engine::Type<FragmentData>& type) {
    type.Field("TotalRegions", &FragmentData::TotalRegions, Engine::Required);
    type.Field("ContainerIndex", &FragmentData::ContainerIndex, Engine::Required);
}

void MapLoopBossEncounterNode::Describe(Engine::Type<MapLoopBossEncounterNode>& type) {
    type.Extends<EncounterNodeBase>();
    type.Field("Visual", &MapLoopBossEncounterNode::Visual, Engine::Required);
}

void MapLoopBossEncounterNode::ShowArrow(bool show) {
    if (Visual && Visual->Arrow) Visual->Arrow->SetActive(show);
}

// Leaves the mask alone, as its fragments and Ready come from SetData.
void MapLoopBossEncounterNode::Populate(std::string encounterID, MapContent* content,
                                        Combat::AssetReferenceEncounterTheme themeRef, EncounterRegionType region,
                                        bool complete) {
    EncounterNodeBase::Populate(std::move(encounterID), content, std::move(themeRef), region, complete);
    ShowArrow(false);
}

// Indices {0, 2} of three regions set the flags to true, false, true and leave Ready false, as 2
// is less than 3. Ready goes by the list's length, so each index must appear only once. The mask
// is not redrawn here; that takes a call to the visual's UpdateMaskGraphics.
void MapLoopBossEncounterNode::SetData(const std::vector<int>& completedRegionIndices, int regionCount) {
    if (Visual) {
        Visual->NumRegionsUnlocked = regionCount;
        for (int region = 0; region < regionCount; ++region)
            Visual->SetRegionCompletion(region, std::ranges::count(completedRegionIndices, region) != 0);
    }
    Ready = static_cast<int>(completedRegionIndices.size()) >= regionCount;
}

void MapLoopBossEncounterNode::Click() {
    const MapContent* content = Content();
    // Has to come before the other checks: the last act's portal has no encounter to open, so it
    // leads to the end of the game whether or not Ready is set.
    if (content && content->FinalLoop()) {
        if (EventSystemSingleton::PermitCustom("EndOfGame"))
            Studio::StateManagement::StateManager::ChangeState<State::EndOfGame>();
        return;
    }
    // An unready boss answers with a tooltip and never asks PermitTap, so the popup stays shut
    // until enough regions are done.
    if (!Ready) {
        if (content) content->ShowMapTooltip("TOOLTIP_CAMPAIGN_BOSS", Owner(), 200);
        return;
    }
    if (EventSystemSingleton::PermitTap(EncounterID(), Owner())) OpenMissionPopup();
}

}  // namespace Korvex::Map
