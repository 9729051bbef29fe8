/*
 * Exercises the life of scene objects and their components: waking, enabling, destruction, scene
 * loading, copying, tags, parenting and shared assets. A probe component writes a line to a global
 * journal from its life cycle methods, and the tests take the journal after each action to compare
 * the exact order. Destruction is deferred to a later step, so tests call Step or Wait before they
 * look for its effects. Weak pointers show when a component's memory is really released.
 */
#include "engine/assets/asset_reference.h"
#include "engine/scene/action_list.h"
#include "support/game_fixture.h"

namespace {

using namespace Engine;
using testing::ElementsAre;

ENGINE_FLAGS(Trait, None = 0, Brave = 1, Swift = 1 << 1, Sly = 4);

// Kept globally rather than in a component, so the lines of a destroyed probe can still be read.
struct Journal {
    std::vector<std::string> Lines;
};

struct Perk : Asset {
    static void Describe(Type<Perk>& type) { type.Field("Power", &Perk::Power); }
    int Power = 0;
};

// Adds nothing to its base; it shows whether a copied record keeps its dynamic type.
struct RarePerk : Perk {};

// The component under test. Its described fields and its action can be set or called from the
// authored text, and its life cycle methods write to the journal.
class Probe : public Component {
public:
    static void Describe(Type<Probe>& type) {
        type.Field("Friend", &Probe::Friend);
        type.Field("Perks", &Probe::Perks);
        type.Field("Traits", &Probe::Traits);
        type.Field("OnPoke", &Probe::OnPoke);
        type.Field("WritesLate", &Probe::WritesLate);
        type.Action("Add", &Probe::Add);
    }

    void Add(int amount) { Total += amount; }

    // Touches both its own component and another object after the wait, by which time either may
    // be destroyed. Writing Total needs the component's memory to be alive still, and reaching a
    // destroyed object through the Ref throws.
    Task<> LingerAsync(Ref<SceneObject> other) {
        co_await Delay(1);
        ++Total;
        other->SetName("Touched");
    }

    void WriteAfterEveryLateUpdate() {
        AfterEveryLateUpdate([this] { Write("after late"); });
    }

    Ref<Probe> Friend;
    std::vector<std::shared_ptr<Perk>> Perks;
    Trait Traits = Trait::None;
    ActionList OnPoke;
    int Total = 0;
    // Off by default, so that the expected journals of the other tests need no line for the late
    // update.
    bool WritesLate = false;

private:
    void Write(const char* what) { Global<Journal>().Lines.push_back(Owner().Name() + " " + what); }
    void OnWake() override { Write("wake"); }
    void OnEnable() override { Write("enable"); }
    void OnStart() override { Write("start"); }
    void OnUpdate() override { Write("update"); }
    void OnLateUpdate() override {
        if (WritesLate) Write("late");
    }
    void OnDisable() override { Write("disable"); }
    void OnDestroy() override { Write("destroy"); }
};

class SceneObjects : public Testing::GameFixture {
protected:
    SceneObjects() {
        Types.Add<Probe>("Probe");
        Types.Add<Perk>("Perk");
        Types.Add<RarePerk>("RarePerk");
    }

    // Empties the journal as it returns it, so each check sees only the lines written since the
    // last one.
    static std::vector<std::string> TakeJournal() { return std::exchange(Global<Journal>().Lines, {}); }
};

TEST_F(SceneObjects, FollowTheLifeCycle) {
    const Ref<SceneObject> a = Build("{Name: A, Probe: , Children: {B: {Probe: }, C: {Active: false, Probe: }}}");
    // Waking and enabling happen within Build, with all the wakes before the first enable. C is
    // inactive and writes nothing, neither here nor when it is destroyed.
    EXPECT_THAT(TakeJournal(), ElementsAre("A wake", "B wake", "A enable", "B enable"));
    a->Destroy();
    // Destroy only marks the object. The next step still starts and updates the probes before it
    // disables and destroys them.
    EXPECT_TRUE(a);
    Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("A start", "B start", "A update", "B update", "A disable", "B disable",
                                           "A destroy", "B destroy"));
    EXPECT_TRUE(a.IsDestroyed());
    EXPECT_THROW(a->Name(), DestroyedObjectError);
}

TEST_F(SceneObjects, OwnFlagHierarchyAndEnabledAreThreeThings) {
    SceneObject& a = Build("{Name: A, Active: false, Children: {B: {Probe: {Enabled: false}}}}");
    Probe& probe = *a.GetComponentInChildren<Probe>();
    EXPECT_EQ(Scenes().FindComponent<Probe>(), nullptr);
    a.SetActive(true);
    Step();
    // The object is active now but the component is not enabled, so it wakes without an enable,
    // start or update.
    EXPECT_THAT(TakeJournal(), ElementsAre("B wake"));
    probe.SetEnabled(true);
    a.SetActive(false);
    Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("B enable", "B disable"));
    // Only the parent was made inactive; B's own flag is left as it was.
    EXPECT_TRUE(probe.Owner().ActiveSelf());
}

TEST_F(SceneObjects, ATaskOutlivesItsUnloadedSceneQuietly) {
    Define("Scenes/Camp: !Scene {Children: {Fire: {Probe: }}}");
    const Ref<Scene> scene = Await(Scenes().LoadSceneAsync("Camp"));
    EXPECT_THAT(TakeJournal(), testing::Contains("Fire update"));
    Probe& probe = *Scenes().FindComponent<Probe>();
    // Weak, so that the test itself does not keep the component in memory.
    const std::weak_ptr memory = Shared(probe);
    probe.LingerAsync(probe.Owner()).Forget();
    Await(Scenes().UnloadSceneAsync(scene));
    // The waiting task still holds the component. After the delay the task ends without an error
    // in the log, since its own component is destroyed too.
    EXPECT_FALSE(memory.expired());
    Wait(2);
    EXPECT_TRUE(memory.expired());
}

TEST_F(SceneObjects, ALiveObjectsTaskThatMeetsADestroyedOneIsReported) {
    SceneObject& other = SceneObject::Create("Other");
    Build("Probe:").GetComponent<Probe>()->LingerAsync(other).Forget();
    other.Destroy();
    // Here the probe is alive and only the other object is gone, so the failure is logged under
    // the component's name. The expectation has to stand before the wait in which the error
    // occurs.
    ExpectError("Probe failed: An object was used after it had been destroyed");
    Wait(2);
}

// Work after the late updates sees where the frame left everything, rests while its object is inactive, and ends with
// its component, which it keeps in memory no longer.
TEST_F(SceneObjects, WorkAfterEveryLateUpdateRunsWhileActiveAndEndsWithItsComponent) {
    SceneObject& a = Build("{Name: A, Probe: {WritesLate: true}}");
    Probe& probe = *a.GetComponent<Probe>();
    probe.WriteAfterEveryLateUpdate();
    // These steps get the wake, enable and start lines out of the way, leaving an ordinary frame
    // to compare.
    Step();
    Step();
    TakeJournal();
    Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("A update", "A late", "A after late"));
    a.SetActive(false);
    Step(3);
    EXPECT_THAT(TakeJournal(), ElementsAre("A disable"));
    a.SetActive(true);
    Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("A enable", "A update", "A late", "A after late"));
    const std::weak_ptr memory = Shared(probe);
    a.Destroy();
    Step();
    TakeJournal();
    Step(3);
    EXPECT_THAT(TakeJournal(), testing::IsEmpty());
    // The repeated work captures the probe, so its memory is freed only if that work is dropped
    // with the component.
    EXPECT_TRUE(memory.expired());
}

TEST_F(SceneObjects, ASceneLoadReportsItsProgressOncePerFrameUpToTheWhole) {
    Define("Scenes/Camp: !Scene {Children: {Fire: {Probe: }}}");
    std::vector<std::pair<float, bool>> heard;
    // Each report also notes whether the scene's probe can be found yet, which ties the progress
    // to the state of the scene.
    Task<Ref<Scene>> load = Scenes().LoadSceneAsync(
        "Camp", [&heard](float done) { heard.emplace_back(done, Scenes().FindComponent<Probe>() != nullptr); });
    while (!load.IsCompleted()) Step();
    // Halfway, the scene stands; the rest of the load is its start and the frame after.
    EXPECT_THAT(heard, testing::ElementsAre(std::pair(0.0f, false), std::pair(0.25f, false), std::pair(0.5f, true),
                                            std::pair(0.75f, true), std::pair(1.0f, true)));
}

TEST_F(SceneObjects, AMissingSceneFailsItsLoad) {
    EXPECT_THAT([&] { Await(Scenes().LoadSceneAsync("Nowhere")); },
                testing::ThrowsMessage<std::runtime_error>("Failed to find scene Nowhere"));
}

TEST_F(SceneObjects, ACopyHasItsOwnLinksAndRecordsButSharesAssets) {
    Define("Perks/Common: !Perk {Power: 1}");
    // The root is named Built by default, so Built.Add(2) acts on the root's probe with a fixed 2.
    // Add without an argument acts on Squire's own probe and takes the value passed to Invoke.
    SceneObject& original = Build(R"(
        Probe: {Friend: Squire, Perks: [Perks/Common, !RarePerk {Power: 5}], Traits: [Brave, Sly]}
        Children:
          Squire: {Probe: {OnPoke: [Built.Add(2), Add, Banner.SetActive(false)]}}
          Banner:
    )");
    const Probe& first = *original.GetComponent<Probe>();
    const Probe& copy = Instantiate(first);
    EXPECT_EQ(&copy.Friend->Owner(), copy.Owner().FindChild("Squire"));
    // An asset named by its path is shared with the copy, while the record written in place is
    // duplicated.
    EXPECT_EQ(copy.Perks[0], first.Perks[0]);
    EXPECT_NE(copy.Perks[1], first.Perks[1]);
    EXPECT_EQ(dynamic_cast<RarePerk&>(*copy.Perks[1]).Power, 5);
    EXPECT_EQ(EnumName(copy.Traits), "Brave, Sly");

    copy.Friend->OnPoke.Invoke(7);
    // The copied list acts on the copy's objects: its root gains 2, its Squire gains the invoked
    // 7, and the original stays at 0.
    EXPECT_THAT((std::array{copy.Total, copy.Friend->Total, first.Total}), ElementsAre(2, 7, 0));
    EXPECT_FALSE(copy.Owner().FindChild("Banner")->ActiveSelf());
}

TEST_F(SceneObjects, ATagIsAuthoredCopiedAndFoundOnActiveObjectsInChildOrder) {
    SceneObject& room = Build(R"(
        Tag: Pit
        Children:
          Left: {Tag: Pit, Children: {Deep: {Tag: Pit}}}
          Hidden: {Tag: Pit, Active: false}
          Lamp: {Tag: Light}
    )");
    const auto names = [](const std::vector<SceneObject*>& objects) {
        std::vector<std::string> found;
        for (const SceneObject* object : objects) found.push_back(object->Name() + ":" + object->Tag());
        return found;
    };
    // A parent comes before its children, and Left's child Deep before Left's siblings. Hidden is
    // inactive and is passed over.
    EXPECT_THAT(names(Scenes().FindObjectsWithTag("Pit")), ElementsAre("Built:Pit", "Left:Pit", "Deep:Pit"));

    SceneObject& copy = Instantiate(room);
    EXPECT_EQ(copy.FindChild("Lamp")->Tag(), "Light");
    room.SetActive(false);
    // Making the room inactive hides its Lamp as well, so only the copy's Lamp is found.
    EXPECT_THAT(names(Scenes().FindObjectsWithTag("Light")), ElementsAre("Lamp:Light"));
}

TEST_F(SceneObjects, ReparentingKeepsTheWorldPoseOnRequest) {
    SceneObject& parent = Build("{Position: [1, 0, 0], Rotation: [0, 90, 0], Scale: 2}");
    SceneObject& child = Build("{Position: [0, 0, 1]}", &parent);
    // The local (0, 0, 1) is scaled to 2, turned onto the x axis and moved by 1, which gives x =
    // 3.
    EXPECT_LT(glm::distance(child.Position(), Vec3(3, 0, 0)), 1e-5f);
    child.SetParent(nullptr, Keep::WorldPose);
    EXPECT_LT(glm::distance(child.LocalPosition(), Vec3(3, 0, 0)), 1e-5f);
    EXPECT_LT(glm::distance(child.Forward(), Axis::Right), 1e-5f);
    EXPECT_LT(glm::distance(ToEuler(FromEuler({30, 200, 45})), Vec3(30, 200, 45)), 1e-3f);
}

TEST_F(SceneObjects, AnAssetIsSharedWhileHeldAndFreshAfterTheLastRelease) {
    Define("Perks/Common: !Perk {Power: 1}");
    AssetReferenceT<Perk> first("Perks/Common"), second("Perks/Common");
    // Even the first request is not complete at once; the asset has to be awaited.
    EXPECT_FALSE(first.LoadAssetAsync().IsCompleted());
    Await(first.LoadAssetAsync())->Power = 9;
    EXPECT_EQ(Await(second.LoadAssetAsync())->Power, 9);
    first.ReleaseAsset();
    // However often the first reference releases, the second one's hold keeps the changed asset,
    // with its power of 9.
    first.ReleaseAsset();
    EXPECT_EQ(second.Loaded()->Power, 9);
    second.ReleaseAsset();
    // Nobody held the asset any longer, so it is built again from its definition and the 9 is
    // gone.
    EXPECT_EQ(Await(first.LoadAssetAsync())->Power, 1);
    // An unknown asset gives null, whereas a missing scene throws.
    EXPECT_EQ(Await(Assets().LoadAsync<Perk>("Perks/Unknown")), nullptr);
}

}  // namespace
