// The effect engine over a toy entity whose modifiers only keep a diary, with effects written as in content.
#pragma once

#include "combat/effects/ce_distributor.h"
#include "combat/effects/ce_generator.h"
#include "combat/effects/ce_receiver.h"
#include "combat/effects/combat_effect_system.h"
#include "support/game_fixture.h"

namespace CombatEffects::Toy {

struct Piece;

struct Board {
    CombatEffectSystem<Piece> System;
    std::vector<Engine::Ref<Piece>> Pieces;
    /// "+label@piece" for an application, "-" for a strip, "?" for a preview, "x" for a reported expiry, "[" and "]"
    /// for a distributor's mark, and "!" for a failed generation.
    std::vector<std::string> Diary;
    /// For each mark taken off, whether its modifier counted as passed on.
    std::vector<bool> UnmarkedAsApplied;
    bool LoadsFail = false;
};

inline Board& TheBoard() {
    return Engine::Global<Board>();
}

struct Generator : CEGenerator<Piece> {
    CombatEffectSystem<Piece>& CESystem() const override { return TheBoard().System; }
    std::vector<std::shared_ptr<Data>> CombatGeneratorDataAssets() const override { return Assets; }
    Wrapper::FailCondition ZeroDistributorFailCondition() const override { return nullptr; }
    void OnGenerateEnd(GenerationSet<Piece>& report, Wrapper& wrapper, bool distributed, Wrapper* parent) override;
    void PhaseNotify(CombatEffectPhase) override { TheBoard().Diary.push_back("notified"); }

    std::vector<std::shared_ptr<Data>> Assets;
};

struct Distributor : CEDistributor<Piece> {
    CombatEffectSystem<Piece>& CESystem() const override { return TheBoard().System; }
};

struct Receiver : CEReceiver<Piece> {
    CombatEffectSystem<Piece>& CESystem() const override { return TheBoard().System; }
    void OnClearExpiredModifiersEnd(GenerationSets<Piece>& sets) override;
};

struct Piece : Engine::Component {
    bool InSimulation() const { return Enabled(); }

    template <class T>
    T* GetCEComponent() const {
        return Owner().GetComponent<T>();
    }

    ChildEntityMode ChildMode = ChildEntityMode::None;
    Engine::Ref<Piece> Parent;
};

/// Three pieces, named a, b and c.
class EffectFixture : public Testing::GameFixture {
protected:
    EffectFixture();
    void SetUp() override;

    static Piece& PieceNamed(std::string_view name);

    /// Gives the piece a new generator with these effects, a YAML list, and loads it.
    Generator& Give(std::string_view piece, const std::string& effects);
    static Generator& AddGenerator(std::string_view piece, std::vector<std::shared_ptr<GeneratorData<Piece>>> assets);

    /// Runs phases written as "a:Attack b:TurnEnd RoomEnd", where "a+b" involves b and a leading "?" previews. Gives
    /// what the diary says, with "|" between the phases.
    static std::string Run(const std::string& phases);

private:
    int Defined_ = 0;
};

}  // namespace CombatEffects::Toy
