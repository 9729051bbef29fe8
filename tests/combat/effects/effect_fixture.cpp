/*
 * Supplies the small world in which the effect engine is tested: three pieces, modifiers that
 * write to a diary, selectors that go by name, and a parser for lines of phases. Content text
 * becomes Spell objects, which build the engine's effect data when they load. Give attaches a
 * generator with these spells to a piece, and Run then plays phases and returns the diary as text.
 * The pieces and the diary live on the board that TheBoard returns, which the modifiers, the
 * generators and the fixture share.
 */
#include "effect_fixture.h"

#include "combat/effects/instantiation.inl"
#include "engine/base/text.h"

COMBAT_EFFECTS_INSTANTIATE(CombatEffects::Toy::Piece);

namespace CombatEffects::Toy {
namespace {

// Looks at the first letter alone, so a whole step such as c:Death finds piece c, at index 2. An
// empty name or a letter without a piece throws through at.
Piece& Find(std::string_view name) {
    return *TheBoard().Pieces.at(name.at(0) - 'a');
}

struct Note : ModifierBaseData<Piece> {
    static void Describe(Engine::Type<Note>& type) {
        type.Extends<ModifierBaseData>();
        type.Field("As", &Note::Label);
        type.Field("Raises", &Note::Raises);
        type.Field("Cleanses", &Note::Cleanses);
        type.Field("Throws", &Note::Throws);
        type.Field("Traces", &Note::Traces);
    }

    void Write(std::string_view sign, const Piece& piece) const {
        TheBoard().Diary.push_back(fmt::format("{}{}@{}", sign, Label, piece.Owner().Name()));
    }

    // The order shows in the diary: the application is written before anything it causes. Phases
    // raised here wait while another phase is running, so they cannot cut in between. The throw
    // comes after the raising, which leaves work pending for the engine to drop, and a trace
    // follows its own entry.
    void ApplyModifier(Piece&, Piece& destination, Instance&, CombatEffectPhase, bool simulated) override {
        Write(simulated ? "?" : "+", destination);
        for (const CombatEffectPhase phase : Raises) TheBoard().System.RunPhase(destination, phase);
        if (Cleanses) destination.GetCEComponent<Receiver>()->ClearNegativeStoredModifiers();
        if (Throws) throw std::runtime_error("a broken modifier");
        if (Traces) TheBoard().Diary.push_back(Trace(simulated));
    }

    /// The phases under way, oldest first, as "Attack@a>Shove@b"; "-" stands for nobody.
    static std::string Trace(bool simulated) {
        const CombatEffectSystem<Piece>& system = TheBoard().System;
        std::vector<std::string> phases;
        for (const RunningPhase<Piece>& running : simulated ? system.SimulatePhaseStacks() : system.PhaseStacks()) {
            const Piece* instigator = running.InstigatingEntity.Get();
            phases.push_back(
                fmt::format("{}@{}", Engine::EnumName(running.Phase), instigator ? instigator->Owner().Name() : "-"));
        }
        return Engine::Join(phases, ">");
    }
    void StripModifierInternal(Piece& destination, Instance&) override { Write("-", destination); }
    void StoreModifierOnDistributorInternal(Piece& piece, Instance&) override { Write("[", piece); }
    void StripDistributorModifierInternal(Piece& piece, Instance&, bool applied) override {
        Write("]", piece);
        // Kept apart from the diary, because the ] entry looks the same for an expiry and a
        // clearance.
        TheBoard().UnmarkedAsApplied.push_back(applied);
    }

    std::string Label;
    std::vector<CombatEffectPhase> Raises;
    bool Cleanses = false;
    bool Throws = false;
    bool Traces = false;
};

// Behaves just as Note does; its separate type is what makes an affliction count as another kind.
struct OtherNote : Note {};

// Picks distributors by piece name, in the order given and with repeats kept, so [b, b] yields the
// same distributor twice.
struct To : DistributorTargetDataGeneric<Piece> {
    static void Describe(Engine::Type<To>& type) { type.Field("Who", &To::Who); }

    Engine::Task<> LoadAsync() override {
        // Makes every load last into the next update, so that a second loader can arrive while the
        // first is still waiting.
        co_await Engine::NextUpdate();
        if (TheBoard().LoadsFail) throw std::runtime_error("a broken selector");
    }
    std::vector<Piece*> GetTargetEntities(Piece&) override { return {}; }
    std::vector<CEDistributor<Piece>*> GetTargetDistributors(Piece&, CEGenerator<Piece>*) override {
        std::vector<CEDistributor<Piece>*> found;
        for (const std::string& name : Who) found.push_back(Find(name).GetCEComponent<Distributor>());
        return found;
    }

    std::vector<std::string> Who;
};

/// The named pieces, or else the distributor's own.
struct For : ReceiverTargetsDataGeneric<Piece> {
    static void Describe(Engine::Type<For>& type) { type.Field("Who", &For::Who); }

    std::vector<CEReceiver<Piece>*> GetTargetReceivers(Piece& from, Piece&, bool) override {
        // Without names the effect lands on the piece whose distributor passes it on.
        if (Who.empty()) return {from.GetCEComponent<Receiver>()};
        std::vector<CEReceiver<Piece>*> found;
        for (const std::string& name : Who) found.push_back(Find(name).GetCEComponent<Receiver>());
        return found;
    }

    std::vector<std::string> Who;
};

struct FailsFor : CEFailCondition<Piece> {
    static void Describe(Engine::Type<FailsFor>& type) { type.Field("Who", &FailsFor::Who); }
    bool CheckFailCondition(Piece&, Piece& destination, CombatEffectPhase, bool) override {
        // Compares identity, so it refuses exactly one piece. Who must be given, since Find throws
        // on an empty name.
        return &destination == &Find(Who);
    }

    std::string Who;
};

struct Effect : EffectData<Piece> {
    std::vector<CEModInstanceData<Piece>*> ModifierInstances() override {
        std::vector<CEModInstanceData<Piece>*> pointers;
        // The pointers lead into Entries and hold only as long as that vector is neither resized
        // nor replaced.
        for (CEModInstanceData<Piece>& entry : Entries) pointers.push_back(&entry);
        return pointers;
    }

    std::vector<CEModInstanceData<Piece>> Entries;
};

/// A generator data with its effect's fields folded in, to keep the tables short.
struct Spell : GeneratorData<Piece> {
    static void Describe(Engine::Type<Spell>& type) {
        type.Extends<GeneratorData>();
        type.Field("On", &Spell::GenerateConditions);
        type.Field("To", &Spell::Targets);
        type.Field("Do", &Spell::Entries);
        type.Field("Unless", &Spell::Refusals);
        type.Field("Then", &Spell::Subs);
        type.Field("AlsoTo", &Spell::MoreTargets);
        type.Field("SubsTo", &Spell::SubTargets);
    }

    // Builds a new effect from the spell's own fields at each load. The entries are copied, so the
    // default receivers filled in below do not alter the spell.
    void OnLoaded() override {
        const auto effect = std::make_shared<Effect>();
        const auto targeting = std::make_shared<To>();
        targeting->Who = Targets;
        // Set even when Targets is empty: such a selector finds nobody, and the effect ends as not
        // distributed.
        effect->DistributorTargetingDataRefs = {targeting};
        // A second selector is added only on request, because an override of targets works on
        // effects with exactly one.
        if (!MoreTargets.empty()) {
            effect->DistributorTargetingDataRefs.push_back(std::make_shared<To>());
            static_cast<To&>(*effect->DistributorTargetingDataRefs.back()).Who = MoreTargets;
        }
        effect->ReceiverFailConditions = Refusals;
        effect->Entries = Entries;
        for (CEModInstanceData<Piece>& entry : effect->Entries) {
            // An entry that names no receivers gets an empty For, which means the distributor's
            // own piece.
            if (!entry.ReceiverTargetDataRef) entry.ReceiverTargetDataRef = std::make_shared<For>();
        }
        // Called once targets, refusals and entries are all in place, and before the effect is
        // handed to the instance.
        effect->OnLoaded();
        EffectInstance.EffectData = effect;
    }

    std::vector<SubGenerateData<Piece>> SubGeneratorData() const override {
        std::vector<SubGenerateData<Piece>> subs;
        // Stays null without SubsTo, and the sub-effects then keep their own targets. Otherwise
        // they all share this one selector.
        std::shared_ptr<To> instead;
        if (!SubTargets.empty()) {
            instead = std::make_shared<To>();
            instead->Who = SubTargets;
        }
        for (const auto& sub : Subs) subs.push_back({sub, instead});
        return subs;
    }

    std::vector<std::string> Targets;
    /// A second targeting selector.
    std::vector<std::string> MoreTargets;
    /// Where the sub-effects go in place of their own targets.
    std::vector<std::string> SubTargets;
    std::vector<CEModInstanceData<Piece>> Entries;
    FailConditionList<Piece> Refusals;
    std::vector<std::shared_ptr<Spell>> Subs;
};

struct Book : Engine::Asset {
    static void Describe(Engine::Type<Book>& type) { type.Field("Spells", &Book::Spells); }

    std::vector<std::shared_ptr<Spell>> Spells;
};

// Ties the component to its piece before initialising it, so that Initialise can already rely on
// the owner.
template <class T>
T& Attach(Piece& piece) {
    T& component = piece.Owner().AddComponent<T>();
    component.SetOwningEntity(piece);
    component.Initialise();
    return component;
}

}  // namespace

void Generator::OnGenerateEnd(GenerationSet<Piece>& report, Wrapper& wrapper, bool distributed, Wrapper* parent) {
    CEGenerator::OnGenerateEnd(report, wrapper, distributed, parent);
    // The base class has done its part by now, so the ! stands where the failed effect would have
    // written its applications, ahead of any sub-effects.
    if (!distributed) TheBoard().Diary.push_back("!");
}

void Receiver::OnClearExpiredModifiersEnd(GenerationSets<Piece>& sets) {
    for (auto& [key, set] : sets) {
        for (auto& [distributor, share] : set.DistributionSets) {
            // Takes this receiver's share alone, or each expiry would be written once for every
            // receiver in the set.
            for (const Modifier& modifier : share->SetOf(this).ExpiredModifiers) {
                // The cast is unchecked and relies on modifiers in this fixture being Note or
                // derived from it.
                static_cast<Note&>(*modifier->ModifierData).Write("x", *OwningEntity);
            }
        }
    }
}

// Registers the names that content text uses after an exclamation mark. This happens in the
// constructor, ahead of SetUp and of any content a test defines.
EffectFixture::EffectFixture() {
    Types.Add<Note>("Note");
    Types.Add<OtherNote>("OtherNote");
    Types.Add<For>("For");
    Types.Add<FailsFor>("FailsFor");
    Types.Add<Spell>("Spell");
    Types.Add<Book>("Book");
}

void EffectFixture::SetUp() {
    GameFixture::SetUp();
    // The order matters, as Find turns letters into indexes: a is 0, b is 1 and c is 2. Generators
    // are left out here, since tests add them through Give or AddGenerator.
    for (const char* name : {"a", "b", "c"}) {
        Piece& piece = Engine::SceneObject::Create(name).AddComponent<Piece>();
        Attach<Distributor>(piece);
        Attach<Receiver>(piece);
        TheBoard().Pieces.emplace_back(piece);
    }
}

Piece& EffectFixture::PieceNamed(std::string_view name) {
    return Find(name);
}

Generator& EffectFixture::Give(std::string_view piece, const std::string& effects) {
    // The counter gives each call an address of its own, so one test can give effects several
    // times without redefining a book.
    const std::string address = fmt::format("Books/{}", Defined_++);
    Define(address + ": !Book {Spells: " + effects + "}");
    const auto book = Engine::Assets().Get<Book>(address);
    Generator& generator = AddGenerator(piece, {book->Spells.begin(), book->Spells.end()});
    // Loading is finished before the generator is returned, so a phase can be run straight away.
    Await(generator.LoadAsync());
    return generator;
}

// Attaches the generator without loading it, which lets a test share data between generators,
// watch a load fail or change settings first.
Generator& EffectFixture::AddGenerator(std::string_view piece,
                                       std::vector<std::shared_ptr<GeneratorData<Piece>>> assets) {
    Generator& generator = Attach<Generator>(Find(piece));
    generator.Assets = std::move(assets);
    return generator;
}

std::string EffectFixture::Run(const std::string& phases) {
    Board& board = TheBoard();
    std::vector<std::string> told;
    for (std::string_view step : Engine::Split(phases, ' ')) {
        const bool simulated = step.starts_with('?');
        // The bool converts to 1 or 0, so the question mark is cut off when there is one.
        step.remove_prefix(simulated);
        const size_t colon = step.find(':');
        // Without a colon, npos + 1 wraps round to 0 and the whole step is read as the phase name.
        // An unknown name throws through value.
        const CombatEffectPhase phase = Engine::ParseEnum<CombatEffectPhase>(step.substr(colon + 1)).value();
        const EntityList<Piece> entities{colon == step.npos ? nullptr : &Find(step)};
        EntityList<Piece> involved;
        // In a+c:Death the second character is +, and the text from index 2, c:Death, leads Find
        // to c. One involved piece is the limit, and a step needs at least two characters.
        if (step[1] == '+') involved.emplace_back(Find(step.substr(2)));
        simulated ? board.System.SimulatePhase(entities, involved, phase)
                  : board.System.RunPhase(entities, involved, phase);
        // Takes the entries and leaves the diary empty for the next step. If the phase throws,
        // this line is not reached and its entries wait for the next call.
        told.push_back(Engine::Join(std::exchange(board.Diary, {}), " "));
    }
    return Engine::Join(told, "|");
}

}  // namespace CombatEffects::Toy
