// The pointer as the game's gate is asked about it: with what the press goes to, on the interface and in the world.
#include <optional>

#include "engine/input/input_event.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/rect_transform.h"
#include "support/game_fixture.h"

namespace {

using namespace Engine;

class RecordingGate : public Component, public IInputGate {
public:
    bool PermitsPointer(SceneObject* target) override { return Note("interface", target); }
    bool PermitsWorldPointer(SceneObject* hit) override { return Note("world", hit); }
    bool PermitsNamed(const std::string&) override { return true; }

    std::vector<std::string> Asked;
    bool Open = true;

private:
    bool Note(const char* where, const SceneObject* object) {
        Asked.push_back(fmt::format("{} {}", where, object ? object->Name() : "nothing"));
        return Open;
    }
};

class CountedClicks : public Component, public IPointerHandler {
public:
    void OnPointerDown(const PointerEvent&) override { ++Presses; }
    void OnPointerClick(const PointerEvent&) override { ++Clicks; }
    int Presses = 0, Clicks = 0;
};

/// A cover that takes its taps itself and lets drags through to the world, except on its left half.
class DragThroughCover : public Component, public IPointerHandler, public IGesturePassage {
public:
    void OnPointerClick(const PointerEvent&) override { ++Clicks; }
    bool LetsDragsThrough(Vec2 point) const override { return point.x >= Middle; }
    float Middle = 0;
    int Clicks = 0;
};

/// What the world's gestures saw of the last press.
class FingerLog : public Component {
public:
    void OnEnable() override {
        Input().Fingers.FingerDown.Subscribe(this, &FingerLog::Down);
        Input().Fingers.FingerTap.Subscribe(this, &FingerLog::Tapped);
        Input().Fingers.FingerUp.Subscribe(this, &FingerLog::Up);
    }
    void OnDisable() override {
        Input().Fingers.FingerDown.UnsubscribeAll(this);
        Input().Fingers.FingerTap.UnsubscribeAll(this);
        Input().Fingers.FingerUp.UnsubscribeAll(this);
    }
    void Down(const Finger& finger) { Seen = finger, Taps = 0, Lifted = false; }
    void Tapped(const Finger&) { ++Taps; }
    void Up(const Finger& finger) { Lifted = !finger.Cancelled, AgeAtUp = finger.Age; }
    std::optional<Finger> Seen;
    float AgeAtUp = 0;
    int Taps = 0;
    bool Lifted = false;
};

class ClickCounter : public Component {
public:
    void Count() { ++Clicks; }
    int Clicks = 0;
};

class PointerGate : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Gate = &Build("Name: Gate").AddComponent<RecordingGate>();
        Input().Gate = Gate;
        Eye = Build("{Position: [0, 0, -10], Camera: {FieldOfView: 40}}").GetComponent<Camera>();
    }

    Vec2 OnScreen(const SceneObject& object) const { return Vec2(Eye->WorldToScreenPoint(object.Position())); }

    RecordingGate* Gate = nullptr;
    Camera* Eye = nullptr;
};

// A tooltip tells its own sources from other taps, so a touch in the world must name what it touched: a part of the
// model (here the collider under the handler) as much as a button.
TEST_F(PointerGate, AWorldTouchIsJudgedWithTheObjectItHits) {
    SceneObject& model = Build("{Name: Card, Children: {Perk: {BoxCollider: {Size: [1, 1, 1]}}}}");
    auto& handler = model.AddComponent<CountedClicks>();
    Step();

    TapInOneFrame(OnScreen(*model.FindChild("Perk")));
    EXPECT_THAT(Gate->Asked, testing::ElementsAre("world Perk", "world Perk"));  // the press, then its click
    EXPECT_EQ(handler.Clicks, 1);

    Gate->Asked.clear();
    Gate->Open = false;
    TapInOneFrame(OnScreen(*model.FindChild("Perk")));
    EXPECT_EQ(handler.Presses, 1) << "a refused press reached the model";
    EXPECT_EQ(handler.Clicks, 1);

    // Beside the model nothing is hit, and the gate still has its say (a tap anywhere puts a tooltip away).
    Gate->Asked.clear();
    TapInOneFrame(OnScreen(model) + Vec2(App().ScreenSize().x / 3.0f, 0));
    EXPECT_THAT(Gate->Asked, testing::ElementsAre("world nothing"));
}

TEST_F(PointerGate, AnInterfaceTouchIsJudgedWithTheControlThatTakesIt) {
    SceneObject& canvas = Build("Rect: {}\nCanvas: {}");
    SceneObject& button = Build("{Name: Buy, Rect: {Size: 200}, Image: {}, Button: {}}", &canvas);
    Step();
    TapInOneFrame(RectTransform::Of(button).ScreenRect().Center());
    EXPECT_THAT(Gate->Asked, testing::ElementsAre("interface Buy", "interface Buy"));
}

// A button that only shows something answers the press itself, so that a finger held on it sees the answer; the
// release clicks it no second time. Any other button waits for the release, and a greyed one does neither.
TEST_F(PointerGate, AButtonThatActsOnPressClicksOnceWhileStillHeld) {
    SceneObject& canvas = Build("Rect: {}\nCanvas: {}");
    const auto clicks = [&](const char* fields) {
        Button* button = Build(fmt::format("{{Rect: {{Size: 200}}, Image: {{}}, Button: {{{}}}}}", fields), &canvas)
                             .GetComponent<Button>();
        Step();
        auto& counter = button->Owner().AddComponent<ClickCounter>();
        button->Clicked.Subscribe(&counter, &ClickCounter::Count);
        const int& count = counter.Clicks;
        const Vec2 point = RectTransform::Of(button->Owner()).ScreenRect().Center();
        using Kind = InputEvent::Kind;
        App().Post({.Type = Kind::PointerMove, .Position = point});
        App().Post({.Type = Kind::PointerDown, .Position = point});
        Step();
        const int whileHeld = count;
        App().Post({.Type = Kind::PointerUp, .Position = point});
        Step();
        button->Owner().SetActive(false);
        return std::pair(whileHeld, count);
    };
    EXPECT_EQ(clicks("ActsOnPress: true"), std::pair(1, 1));
    EXPECT_EQ(clicks(""), std::pair(0, 1));
    EXPECT_EQ(clicks("ActsOnPress: true, Interactable: false"), std::pair(0, 0));
}

// A button with a hold time answers a finger that stays on it once that time has passed, and its release is then no
// second click, nor asked of the gate, which would put away the bubble that the hold opened; a tap still clicks on
// release, a finger that slides off before the time is up clicks nothing, and a greyed button never acts.
TEST_F(PointerGate, AButtonThatClicksWhenHeldClicksOnceHeldThatLong) {
    SceneObject& canvas = Build("Rect: {}\nCanvas: {}");
    struct Counts {
        int Early = 0, Late = 0, Released = 0;
        size_t GateAsked = 0;
        bool operator==(const Counts&) const = default;
    };
    const auto clicks = [&](const char* fields, int framesHeld, bool slideOff) {
        Button* button = Build(fmt::format("{{Rect: {{Size: 200}}, Image: {{}}, Button: {{{}}}}}", fields), &canvas)
                             .GetComponent<Button>();
        Step();
        auto& counter = button->Owner().AddComponent<ClickCounter>();
        button->Clicked.Subscribe(&counter, &ClickCounter::Count);
        const Vec2 point = RectTransform::Of(button->Owner()).ScreenRect().Center();
        using Kind = InputEvent::Kind;
        Gate->Asked.clear();
        App().Post({.Type = Kind::PointerMove, .Position = point});
        App().Post({.Type = Kind::PointerDown, .Position = point});
        Step();
        if (slideOff) App().Post({.Type = Kind::PointerMove, .Position = point + Vec2(400, 0)});
        Counts counts;
        Step(framesHeld / 2);
        counts.Early = counter.Clicks;
        Step(framesHeld - framesHeld / 2);
        counts.Late = counter.Clicks;
        App().Post({.Type = Kind::PointerUp, .Position = slideOff ? point + Vec2(400, 0) : point});
        Step();
        counts.Released = counter.Clicks;
        counts.GateAsked = Gate->Asked.size();
        button->Owner().SetActive(false);
        return counts;
    };
    // Thirty frames a second: twenty frames are two thirds of a second, the first half of them short of half a second.
    // The gate is asked of the press, and of the release while that may still click.
    EXPECT_EQ(clicks("ClickWhenHeld: 0.5", 20, false), (Counts{0, 1, 1, 1}));
    EXPECT_EQ(clicks("ClickWhenHeld: 0.5", 2, false), (Counts{0, 0, 1, 2}));
    EXPECT_EQ(clicks("", 20, false), (Counts{0, 0, 1, 2}));
    const auto acted = [](Counts counts) { return std::tuple(counts.Early, counts.Late, counts.Released); };
    EXPECT_EQ(acted(clicks("ClickWhenHeld: 0.5", 20, true)), std::tuple(0, 0, 0));
    EXPECT_EQ(acted(clicks("ClickWhenHeld: 0.5, Interactable: false", 20, false)), std::tuple(0, 0, 0));
}

// A screen that shuts input while it animates may answer the last click made meanwhile: only a whole click, press and
// release on the same object, and only while that object still lies under the point.
TEST_F(PointerGate, AClickMadeWhileInputIsOffIsHeldUntilAnswered) {
    SceneObject& model = Build("{Name: Card, BoxCollider: {Size: [1, 1, 1]}}");
    auto& handler = model.AddComponent<CountedClicks>();
    Step();
    const Vec2 point = OnScreen(model);
    const auto dragThrough = [&](Vec2 away) {
        using Kind = InputEvent::Kind;
        for (const auto& [kind, at] : std::vector<std::pair<Kind, Vec2>>{{Kind::PointerMove, point},
                                                                         {Kind::PointerDown, point},
                                                                         {Kind::PointerMove, away},
                                                                         {Kind::PointerMove, point},
                                                                         {Kind::PointerUp, point}})
            App().Post({.Type = kind, .Position = at});
        Step();
    };

    Input().Enabled = false;
    dragThrough(point + Vec2(200, 0));
    EXPECT_FALSE(Input().ClickWhileOff().Handler) << "a drag was held as a click";
    TapInOneFrame(point);
    EXPECT_EQ(handler.Presses + handler.Clicks, 0);
    EXPECT_EQ(Input().ClickWhileOff().Handler.Get(), &model);
    EXPECT_FALSE(Input().AnswerHeldClick()) << "answered while input is still off";
    EXPECT_FALSE(Input().ClickWhileOff().Handler) << "a refused answer is kept";

    TapInOneFrame(point);
    Input().Enabled = true;
    EXPECT_TRUE(Input().AnswerHeldClick());
    EXPECT_EQ(handler.Presses, 1);
    EXPECT_EQ(handler.Clicks, 1);
    EXPECT_FALSE(Input().AnswerHeldClick()) << "answered twice";

    // Input that shuts between the finger's press and its lift holds the click too.
    App().Post({.Type = InputEvent::Kind::PointerDown, .Position = point});
    Step();
    Input().Enabled = false;
    App().Post({.Type = InputEvent::Kind::PointerUp, .Position = point});
    Step();
    EXPECT_EQ(handler.Clicks, 1);
    EXPECT_EQ(Input().ClickWhileOff().Handler.Get(), &model) << "a click pressed before input shut was lost";
    Input().Enabled = true;
    EXPECT_TRUE(Input().AnswerHeldClick());
    EXPECT_EQ(handler.Clicks, 2);

    // What has moved away from under the finger meanwhile is not what the player tapped.
    Input().Enabled = false;
    TapInOneFrame(point);
    model.SetPosition(model.Position() + Vec3(5, 0, 0));
    Step();
    Input().Enabled = true;
    EXPECT_FALSE(Input().AnswerHeldClick());
    EXPECT_EQ(handler.Clicks, 2);
}

// A cover over the world that lets drags through gives the world's gestures a drag that starts on it, even while the
// gate holds gestures back, but keeps its taps: the world sees no tap and no hold of it, and a press that has moved as
// far as a drag is no click of the cover. Where it keeps the drag, the press is the interface's as ever.
TEST_F(PointerGate, ACoverThatLetsDragsThroughKeepsItsTaps) {
    struct ClosedToGestures : RecordingGate {
        bool PermitsNamed(const std::string&) override { return false; }
    };
    Input().Gate = &Build("Name: Strict").AddComponent<ClosedToGestures>();
    SceneObject& canvas = Build("Rect: {}\nCanvas: {}");
    SceneObject& cover = Build("{Name: Cover, Rect: {}, Image: {}}", &canvas);
    auto& relay = cover.AddComponent<DragThroughCover>();
    auto& log = Build("Name: Log").AddComponent<FingerLog>();
    Step();
    const Rect screen = RectTransform::Of(cover).ScreenRect();
    relay.Middle = screen.Center().x;
    const Vec2 right = screen.Center() + Vec2(screen.Size.x / 4, 0),
               left = screen.Center() - Vec2(screen.Size.x / 4, 0);
    using Kind = InputEvent::Kind;
    const auto press = [&](Vec2 from, Vec2 to) {
        App().Post({.Type = Kind::PointerMove, .Position = from});
        App().Post({.Type = Kind::PointerDown, .Position = from});
        Step();
        for (int step = 1; step <= 4; ++step) {
            App().Post({.Type = Kind::PointerMove, .Position = from + (to - from) * (step / 4.0f)});
            Step();
        }
        App().Post({.Type = Kind::PointerUp, .Position = to});
        Step();
    };

    press(right, right + Vec2(0, 150));
    ASSERT_TRUE(log.Seen) << "the drag never reached the world";
    EXPECT_FALSE(log.Seen->StartedOverInterface);
    EXPECT_TRUE(log.Seen->DragOnly);
    EXPECT_TRUE(log.Lifted) << "the gate cut the drag short";
    EXPECT_EQ(relay.Clicks, 0) << "the drag clicked the cover";

    log.Seen.reset();
    TapInOneFrame(right);
    EXPECT_TRUE(log.Seen);
    EXPECT_EQ(log.Taps, 0) << "the world took the cover's tap";
    EXPECT_EQ(relay.Clicks, 1);

    log.Seen.reset();
    press(left, left + Vec2(0, 150));
    EXPECT_FALSE(log.Seen) << "the cover's own half let a drag through";
}

// A press is as long as the player held it, whatever the frames did meanwhile: on a loaded machine a frame can take
// longer than a tap, or a press and its release can reach the game in one frame. The window's stamps say which it was.
TEST_F(PointerGate, APressLastsAsLongAsItWasHeldInRealTime) {
    auto& log = Build("Name: Log").AddComponent<FingerLog>();
    Step();
    using Kind = InputEvent::Kind;
    const Vec2 point(300, 300);
    struct Case {
        const char* What;
        double Held;  // between the press's and the release's stamps, or in frames' real time without them
        bool Stamped;
        std::vector<double> Frames;  // the real seconds of the frames played between the press and the release
        bool Tap;
    };
    const std::vector<Case> cases = {
        {"held through one stalled frame", 1.2, false, {1.2}, false},
        {"held through slow frames", 1.2, false, {0.4, 0.4, 0.4}, false},
        {"pressed and lifted in one frame, stamped apart", 1.2, true, {}, false},
        {"a quick tap that a stalled frame seemed to stretch", 0.1, true, {2.0}, true},
        {"a quick tap in smooth frames", 0.1, false, {0.05, 0.05}, true},
    };
    const double frame = FrameSeconds;
    double clock = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        log.Seen.reset();
        App().Post({.Type = Kind::PointerMove, .Position = point});
        App().Post({.Type = Kind::PointerDown, .Position = point, .Seconds = c.Stamped ? clock : -1});
        if (!c.Frames.empty()) Step();
        for (size_t i = 0; i < c.Frames.size(); ++i) {
            FrameSeconds = c.Frames[i];
            if (i + 1 == c.Frames.size()) {
                App().Post({.Type = Kind::PointerUp, .Position = point, .Seconds = c.Stamped ? clock + c.Held : -1});
            } else {
                Step();
            }
        }
        if (c.Frames.empty())
            App().Post({.Type = Kind::PointerUp, .Position = point, .Seconds = c.Stamped ? clock + c.Held : -1});
        Step();
        FrameSeconds = frame;
        Step();
        clock += 5;
        ASSERT_TRUE(log.Seen);
        EXPECT_EQ(log.Taps, c.Tap ? 1 : 0);
        EXPECT_NEAR(log.AgeAtUp, c.Held, 0.06);
    }
}

}  // namespace
