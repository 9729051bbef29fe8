// The names of the sound events and channels, as lists that apply X to each. sound_ids.h makes enumerations of them.
#pragma once

// clang-format off
#define STUDIO_SOUND_GROUPS(X) \
    X(Music) X(BGM) X(BGMRewards) X(SFX) X(Amb) X(AmbLoop) X(AmbShots) X(Interface) X(Rewards) X(RewardHit) \
    X(Encounter) X(Characters) X(DialogueVO)

// The ids depend on the name alone, so a name that is also in the group list, such as Music, SFX
// or Rewards, has the same number in both enumerations. A bare number therefore does not tell a
// channel from a group; keep the enumeration type with it.
#define STUDIO_AUDIO_CHANNELS(X) \
    X(Music) X(SFX) X(DialogueVO) X(Menu) X(SelectOnOff) X(TapInvalid) X(DragUi) X(Tooltip) X(CardOnOff) X(GachaSeq) \
    X(Rewards) X(RewardsLoop) X(HeroXP) X(HeroLevel) X(HeroAscend) X(Map) X(MapKnife) X(Encounter) X(RoomTransit) \
    X(TileMove) X(Effects) X(EffectBlood) X(EffectCrit) X(EffectResist) X(EffectFocus) X(EffectHunker) \
    X(EffectInspire) X(EffectOverwatch) X(EffectHeal) X(EffectBurn) X(EffectCure) X(EffectStatInc) X(EffectStatDec) \
    X(EffectStun) X(TileStrength) X(TileDefense) X(TileAcid) X(TileEarthSpike) X(TileQuake) X(PerkActivate) \
    X(Impacts) X(ImpToxicBlast) X(ImpHeal) X(ImpLifeSteal) X(ImpProtect) X(ImpSummon) X(ImpBlind) X(ImpHypnotise) \
    X(ImpSap) X(ImpSpear) X(ImpSpearHook) X(ImpArrowPin) X(ImpArrowRain) X(ImpArrowExplosive) X(ImpQuakeExplode) \
    X(ImpInferno) X(AmbLoop) X(AmbRnd) X(CharacterVO)

// Values are hashes, not positions: Ignore is not 0, Overwrite is not 1, and a value can be
// negative, so these cannot index an array. A zeroed field reads as Invalid, not as the first name
// here.
#define STUDIO_AUDIO_BEHAVIOURS(X) \
    X(Ignore) X(Overwrite) X(IgnoreUnlessPriorityHigher)

// `Count` follows the last name in a list, so here it is the id of Sequential plus one and not a
// number of members. A loop from 0 to `Count` does not walk the names; the table from
// `EnumTableOf` does.
#define STUDIO_AUDIO_PLAYLISTS(X) \
    X(Random) X(Sequential)

// This list has no enumeration of its own: it becomes part of SoundEvent through
// `STUDIO_SOUND_EVENTS`. A name must therefore be unique across the music, effects, voice lines
// and character sounds together, since a repeat would declare the same enumerator twice.
#define STUDIO_MUSIC(X) \
    X(MusLoading) X(MusTitle) X(MusTownAmb) X(MusTownSeqGacha) X(MusTownSeqNewhero) X(MusEncUndercityAmb) \
    X(MusEncWoodsAmb) X(MusEncDesertAmb) X(MusEncBossAmb) X(MusEncVictory) X(MusEncFailure) X(MusEncDungeonAmb) \
    X(MusEncVillageAmb) X(MusCinIntro01Intro) X(MusCinIntro02PreBattle) X(MusCinIntro03BattleLoop) \
    X(MusCinIntro04AlistarLoop) X(MusCinIntro05Outro) X(MusCinIllustration01)

// Code uses some of these by name; the information banner plays SfxPopupPositive, SfxPopupNeutral
// and SfxPopupNegative. Renaming one breaks such uses at compile time and also changes its number,
// so a number kept from before no longer matches. Reordering the names changes no id. Keep `//`
// comments out of these lists: the backslash joins the lines first, so the comment would swallow
// the rest of the list.
#define STUDIO_EFFECTS(X) \
    X(SfxBtnTap) X(SfxBtnAlt) X(SfxBtnSmall) X(SfxBtnTab) X(SfxBtnBack) X(SfxBtnSelectOn) X(SfxBtnEmbark) \
    X(SfxTapInvalid) X(SfxDragStart) X(SfxDragStop) X(SfxPopupInfo) X(SfxPopupPositive) X(SfxPopupNeutral) \
    X(SfxPopupNegative) X(SfxPopupTalk) X(SfxTooltip) X(SfxBuildingUpgrade) X(SfxBuildingUpgradeSeq) \
    X(SfxCollectReward) X(SfxEquipItem) X(SfxUpgradeEquip) X(SfxUpgradePerk) X(SfxPurchase) X(SfxSummonShard) \
    X(SfxUserLevel) X(SfxHeroXp) X(SfxHeroLevel) X(SfxHeroAscend) X(SfxHeroCremation) X(SfxMapComplete) \
    X(SfxMapReset) X(SfxMapNodeComplete) X(SfxMapNodeKnife) X(SfxMapRegionReveal) X(SfxMapRegionFill) \
    X(SfxMapRegionFilled) X(SfxMapBossFill) X(SfxMapBossFilled) X(SfxInboxDelete) X(SfxCardOn) X(SfxCardOff) \
    X(SfxRevealCardCommon) X(SfxRevealCardUncommon) X(SfxRevealCardRare) X(SfxRevealCardLegendary) \
    X(SfxRevealCardMythical) X(SfxGachaResults) X(SfxNewHeroText) X(SfxRoomTransition) X(SfxRoomComplete) \
    X(SfxEncFailure) X(SfxEncVictory) X(SfxTileMoveSelect) X(SfxTileMoveTarget) X(SfxTileMoveConfirm) \
    X(SfxTileMoveInvalid) X(SfxBossBanner) X(SfxAmbUndercityLoop) X(SfxAmbWoodsLoop) X(SfxAmbDesertLoop) \
    X(SfxAmbDungeonLoop) X(SfxRndDungeonRattles) X(SfxRndRockCrumbles) X(SfxRndWoodCreaks) X(SfxRndWindGust) \
    X(SfxRndCrowBark) X(SfxCriticalHit) X(SfxFxBlood) X(SfxSeResist) X(SfxSeFocus) X(SfxSeHunkerDown) \
    X(SfxSeInspiration) X(SfxSeHeal) X(SfxSeOverwatch) X(SfxPerkActivate) X(SfxSeBurn) X(SfxSeCure) X(SfxSeStatInc) \
    X(SfxSeStatDec) X(SfxSeStun) X(SfxTileStrength) X(SfxTileDefense) X(SfxTileAcid) X(SfxTileEarthSpike) \
    X(SfxTileQuake) X(SfxImpFireball) X(SfxImpLightning) X(SfxImpToxicblast) X(SfxImpHeal) X(SfxImpLifeSteal) \
    X(SfxImpProtect) X(SfxImpSummonBot) X(SfxImpBlind) X(SfxImpHypnotise) X(SfxImpSap) X(SfxImpSpear) \
    X(SfxImpSpearHook) X(SfxImpArrowPin) X(SfxImpArrowRain) X(SfxImpArrowExplosive) X(SfxImpQuakeExplode) \
    X(SfxImpInferno) X(sfx_kickable_barrel_damage_0) X(sfx_kickable_barrel_death_0)

// The trailing numbers are only part of the name, and they have gaps: VO_ACT1_RECRUITHERO_100 is
// followed by 400, and VO_ACT1_MINIBOSS_1_DIALOGUE_200 by 400. The next line of a scene cannot be
// found by adding 100 to the name or 1 to the id, because the hashes of neighbouring names are
// unrelated. Case counts too, as the hash reads the characters as they stand.
#define STUDIO_VOICE_LINES(X) \
    X(VO_INTRO_ROOM2_100) X(VO_INTRO_ROOM2_200) X(VO_INTRO_ROOM2_300) X(VO_INTRO_ROOM2_400) X(VO_INTRO_ROOM3_100) \
    X(VO_INTRO_ROOM3_200) X(VO_INTRO_ROOM3_300) X(VO_ILLUSTRATION_1_100) X(VO_ILLUSTRATION_1_110) \
    X(VO_ILLUSTRATION_1_200) X(VO_ILLUSTRATION_1_210) X(VO_ILLUSTRATION_2_100) X(VO_ILLUSTRATION_2_110) \
    X(VO_ILLUSTRATION_2_200) X(VO_ILLUSTRATION_2_210) X(VO_ILLUSTRATION_2_300) X(VO_ILLUSTRATION_3_100) \
    X(VO_ILLUSTRATION_3_110) X(VO_ILLUSTRATION_3_200) X(VO_ILLUSTRATION_4_100) X(VO_ILLUSTRATION_4_110) \
    X(VO_ILLUSTRATION_4_200) X(VO_ILLUSTRATION_4_210) X(VO_ILLUSTRATION_4_300) X(VO_ILLUSTRATION_4_310) \
    X(VO_ILLUSTRATION_4_400) X(VO_ILLUSTRATION_4_410) X(VO_ILLUSTRATION_ENDOFACT_1_100) \
    X(VO_ILLUSTRATION_ENDOFACT_1_200) X(VO_ILLUSTRATION_ENDOFACT_1_300) X(VO_ACT1_BARRACKS_100) \
    X(VO_ACT1_BARRACKS_200) X(VO_ACT1_BOSS_100) X(VO_ACT1_BOSS_200) X(VO_ACT1_BOSS_300) X(VO_ACT1_HEALER_100) \
    X(VO_ACT1_HEALER_200) X(VO_ACT1_HEALER_300) X(VO_ACT1_HEALER_400) X(VO_ACT1_HEALER_500) X(VO_ACT1_HEALER_600) \
    X(VO_ACT1_MINIBOSS_1_DIALOGUE_100) X(VO_ACT1_MINIBOSS_1_DIALOGUE_200) X(VO_ACT1_MINIBOSS_1_DIALOGUE_400) \
    X(VO_ACT1_MINIBOSS_1_DIALOGUE_FAIL_100) X(VO_ACT1_RECRUITHERO_100) X(VO_ACT1_RECRUITHERO_400) \
    X(VO_ACT1_RECRUITHERO_500) X(VO_ACT1_RECRUITHERO_600) X(VO_ACT1_RECRUITHERO_700) X(VO_ACT1_RECRUITHERO_800) \
    X(VO_ACT1_RECRUITHERO_900) X(VO_ACT1_RECRUITHERO_1000) X(VO_ACT1_SHIELDMAIDENBATTLE_ROOM3_100) \
    X(VO_ACT1_SHIELDMAIDENBATTLE_ROOM3_200) X(VO_ACT1_SHIELDMAIDENBATTLE_ROOM3_300) X(VO_ACT1_STORY_100) \
    X(VO_ACT1_STORY_200) X(VO_ACT1_STORY_300) X(VO_ACT1_STORY_400) X(VO_ACT1_STORY_500) X(VO_ACT1_STORY_600) \
    X(VO_ACT1_STORY_PART2_100) X(VO_ACT1_STORY_PART2_200) X(VO_ACT1_STORY_PART2_300) X(VO_ACT1_STORY_PART3_100) \
    X(VO_ACT1_STORY_PART3_200) X(VO_ACT1_STORY_PART3_300) X(VO_ACT1_STORY_PART3_400) X(VO_ACT1_STORY_PART3_500) \
    X(VO_ACT1_STORY_PART3_600) X(VO_ACT1_STORY_PART3_700) X(VO_ACT1_STORY_PART4_100) X(VO_ACT1_STORY_PART4_200) \
    X(VO_ACT1_STORY_PART4_300) X(VO_ACT1_STORY_PART4_400) X(VO_ACT1_STORY_PART4_500) X(VO_ACT1_STORY_PART4_600)

// Pastes the character's name into thirteen sound names: with `c` as barbarian the first is
// sfx_barbarian_attack_0. The pasting is done before X is expanded, so X receives the finished
// name and can both declare it and turn it into a string. `c` must be a plain identifier part,
// without quotes or spaces.
#define STUDIO_HERO_SOUNDS(X, c) \
    X(sfx_##c##_attack_0) X(sfx_##c##_criticalAttack_0) X(sfx_##c##_dodge_0) X(sfx_##c##_flinch_0) \
    X(sfx_##c##_damage_0) X(sfx_##c##_death_0) X(sfx_##c##_footStep_0) X(sfx_##c##_ability_1_0) \
    X(sfx_##c##_ability_2_0) X(sfx_##c##_ability_3_0) X(sfx_##c##_buff_0) X(sfx_##c##_flair_0) X(sfx_##c##_kick_0)

// The seven sounds of a plain fighter: the hero set without the critical attack, the flinch, the
// three abilities and the flair. Asking for one of those, such as sfx_guard_flinch_0, does not
// compile.
#define STUDIO_SOLDIER_SOUNDS(X, c) \
    X(sfx_##c##_attack_0) X(sfx_##c##_dodge_0) X(sfx_##c##_damage_0) X(sfx_##c##_death_0) X(sfx_##c##_footStep_0) \
    X(sfx_##c##_buff_0) X(sfx_##c##_kick_0)

// The soldier set plus one ability, eight names in all. A character that gains an ability can move
// here from the soldier set without changing the ids it already has, since its other names stay
// the same.
#define STUDIO_CASTER_SOUNDS(X, c) \
    X(sfx_##c##_attack_0) X(sfx_##c##_ability_1_0) X(sfx_##c##_dodge_0) X(sfx_##c##_damage_0) X(sfx_##c##_death_0) \
    X(sfx_##c##_footStep_0) X(sfx_##c##_buff_0) X(sfx_##c##_kick_0)

// Six names, with an ability in place of an attack, and neither buff nor kick. It serves the bomb
// and heal bots; the battle bot has attacks as well and is written out in the character list.
#define STUDIO_BOT_SOUNDS(X, c) \
    X(sfx_##c##_ability_1_0) X(sfx_##c##_dodge_0) X(sfx_##c##_flinch_0) X(sfx_##c##_damage_0) X(sfx_##c##_death_0) \
    X(sfx_##c##_footStep_0)

// The soldier set plus the critical attack and the flinch, nine names. The flesh lich's minion is
// not made from this set, because it has no footstep; its eight names are listed singly.
#define STUDIO_MINION_SOUNDS(X, c) \
    X(sfx_##c##_attack_0) X(sfx_##c##_criticalAttack_0) X(sfx_##c##_dodge_0) X(sfx_##c##_flinch_0) \
    X(sfx_##c##_damage_0) X(sfx_##c##_death_0) X(sfx_##c##_footStep_0) X(sfx_##c##_buff_0) X(sfx_##c##_kick_0)

// Characters that fit a set use its macro, and the others are spelled out. The battle bot is the
// bot set plus two attacks; fleshlichdemon has neither footstep nor kick but has a second buff;
// boomer is the hero set without flair and kick, again with a second buff. Do not add a set macro
// for a character that is also spelled out, as the shared names would be declared twice.
#define STUDIO_CHARACTER_SOUNDS(X) \
    STUDIO_HERO_SOUNDS(X, barbarian) STUDIO_HERO_SOUNDS(X, paladin) STUDIO_HERO_SOUNDS(X, shieldmaiden) \
    STUDIO_HERO_SOUNDS(X, sorcerer) STUDIO_HERO_SOUNDS(X, blademaster) STUDIO_HERO_SOUNDS(X, gunslinger) \
    STUDIO_HERO_SOUNDS(X, priestess) STUDIO_HERO_SOUNDS(X, enchantress) STUDIO_HERO_SOUNDS(X, tinkerer) \
    X(sfx_tinkererbattlebot_attack_0) X(sfx_tinkererbattlebot_criticalAttack_0) X(sfx_tinkererbattlebot_ability_1_0) \
    X(sfx_tinkererbattlebot_dodge_0) X(sfx_tinkererbattlebot_flinch_0) X(sfx_tinkererbattlebot_damage_0) \
    X(sfx_tinkererbattlebot_death_0) X(sfx_tinkererbattlebot_footStep_0) STUDIO_BOT_SOUNDS(X, tinkererbombbot) \
    STUDIO_BOT_SOUNDS(X, tinkererhealbot) STUDIO_HERO_SOUNDS(X, brigand) STUDIO_HERO_SOUNDS(X, arbiter) \
    STUDIO_HERO_SOUNDS(X, mercenary) STUDIO_SOLDIER_SOUNDS(X, guard) STUDIO_SOLDIER_SOUNDS(X, archer) \
    STUDIO_CASTER_SOUNDS(X, healer) STUDIO_SOLDIER_SOUNDS(X, warrior) STUDIO_SOLDIER_SOUNDS(X, gunner) \
    STUDIO_CASTER_SOUNDS(X, hag) STUDIO_SOLDIER_SOUNDS(X, fighter) STUDIO_SOLDIER_SOUNDS(X, spearman) \
    STUDIO_CASTER_SOUNDS(X, witch) STUDIO_SOLDIER_SOUNDS(X, skeletonmeleeorder) \
    STUDIO_SOLDIER_SOUNDS(X, skeletonmeleemight) STUDIO_SOLDIER_SOUNDS(X, skeletonmeleechaos) \
    STUDIO_SOLDIER_SOUNDS(X, skeletonrangedorder) STUDIO_SOLDIER_SOUNDS(X, skeletonrangedmight) \
    STUDIO_SOLDIER_SOUNDS(X, skeletonrangedchaos) STUDIO_CASTER_SOUNDS(X, skeletoncasterorder) \
    STUDIO_CASTER_SOUNDS(X, skeletoncastermight) STUDIO_CASTER_SOUNDS(X, skeletoncasterchaos) \
    X(sfx_fleshlichdemon_attack_0) X(sfx_fleshlichdemon_criticalAttack_0) X(sfx_fleshlichdemon_dodge_0) \
    X(sfx_fleshlichdemon_flinch_0) X(sfx_fleshlichdemon_damage_0) X(sfx_fleshlichdemon_death_0) \
    X(sfx_fleshlichdemon_ability_1_0) X(sfx_fleshlichdemon_buff_0) X(sfx_fleshlichdemon_buff_1) \
    X(sfx_fleshlichminion_attack_0) X(sfx_fleshlichminion_criticalAttack_0) X(sfx_fleshlichminion_dodge_0) \
    X(sfx_fleshlichminion_flinch_0) X(sfx_fleshlichminion_damage_0) X(sfx_fleshlichminion_death_0) \
    X(sfx_fleshlichminion_buff_0) X(sfx_fleshlichminion_kick_0) STUDIO_MINION_SOUNDS(X, unleashedminion) \
    STUDIO_MINION_SOUNDS(X, unleashedvampiricminion) X(sfx_boomer_attack_0) X(sfx_boomer_criticalAttack_0) \
    X(sfx_boomer_dodge_0) X(sfx_boomer_flinch_0) X(sfx_boomer_damage_0) X(sfx_boomer_death_0) \
    X(sfx_boomer_footStep_0) X(sfx_boomer_ability_1_0) X(sfx_boomer_ability_2_0) X(sfx_boomer_ability_3_0) \
    X(sfx_boomer_buff_0) X(sfx_boomer_buff_1)

// The order matters only for `Count`, which is one more than the id of the last name, now
// sfx_boomer_buff_1. Appending a name after it changes `Count` but no other value. A new list of
// events has to be added here to reach the enumeration and its table.
#define STUDIO_SOUND_EVENTS(X) STUDIO_MUSIC(X) STUDIO_EFFECTS(X) STUDIO_VOICE_LINES(X) STUDIO_CHARACTER_SOUNDS(X)
// clang-format on
