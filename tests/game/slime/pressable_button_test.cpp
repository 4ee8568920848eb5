// PressableButton: tap timing in real time, the cool-down, message
// parameters, sliding off and on, occlusion, finger tracking and a button
// hidden by its own handler.
#include "game/slime/PressableButton.h"
#include "tests/game/slime/slime_test_support.h"

namespace sl::test {
namespace {

// Receives the button's message; may hide the button when told to.
class ButtonReceiver : public Script {
public:
    // The button finds its handler by name, so the name bound here has to match the messageName
    // set in SetUp.
    static void describe(ClassBuilder<ButtonReceiver>& c) {
        SL_BIND(c, OnButton);
    }
    // Turns the argument into text that shows its type as well as its value: a string "7" becomes
    // "text:7", and the lid object becomes "object:lid". An argument of another type adds a time
    // but no entry, so the two lists pair up only for these two types.
    void OnButton(Value arg) {
        if (auto* text = std::get_if<std::string>(&arg.data))
            received.push_back("text:" + *text);
        else if (auto* object = std::get_if<Ref<GameObject>>(&arg.data))
            received.push_back("object:" + (object->get() ? (*object)->name() : "none"));
        // Real time, because game time stands still in the tests that set the time scale to 0.
        receivedAt.push_back(Time::realtimeSinceStartup());
        if (hideOnPress)
            hideOnPress->setActive(false);
    }
    std::vector<std::string> received;
    std::vector<float> receivedAt;
    GameObject* hideOnPress = nullptr;
};
SL_REGISTER(ButtonReceiver);

class PressableButtonTest : public SlimeStageTest {
protected:
    // A test may call this again for a fresh button and receiver. events and autoFires are not
    // cleared, so tests that do so check only the receiver and the button.
    void SetUp() override {
        SlimeStageTest::SetUp();
        buttonObject = createObject("lid");
        auto* box = buttonObject->addComponent<BoxCollider>();
        // The button reaches 0.5 from its centre, so x = 0.2 is on it and x = 3 is well off.
        box->size = {1, 1, 1};
        receiver = createObject("controller")->addComponent<ButtonReceiver>();
        button = buttonObject->addComponent<PressableButton>();
        button->targetObject = &receiver->gameObject();
        button->messageName = "OnButton";
        for (auto [event, name] : {std::pair{&button->ButtonDownEvent, "Down"},
                                   {&button->ButtonUpEvent, "Up"},
                                   {&button->ButtonPressedEvent, "Pressed"}}) {
            // The name is copied into a string because the handler outlives the loop variable.
            event->subscribe(
                [this, name = std::string(name)](PressableButton&) { events.push_back(name); });
        }
        // Counted apart from events: it fires while the button is held, and would fill the ordered
        // list with entries that depend on the frame count.
        button->ButtonAutoFireEvent.subscribe([this](PressableButton&) { ++autoFires; });
        frames(1);
    }

    // Moves before pressing, so the press lands on the new point. No frame is run here; the button
    // sees the press in the next one.
    void pressMouse(Vec3 world) {
        device().mouseMove(screenOf(world));
        device().mouseDown(0);
    }
    float scale() const { return buttonObject->transform().localScale().x; }
    // Runs frames until the condition holds (at most limit frames); returns
    // how many it took.
    template <class Fn>
    int framesUntil(Fn condition, int limit = 200) {
        // The condition is tested after each frame and never before the first, so success is at
        // least 1 and a timeout is -1. Callers can therefore assert a result above 0.
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (condition())
                return i;
        }
        return -1;
    }
    // A complete tap on the button's centre, returning once it was sent.
    void tapAndWaitForMessage() {
        size_t before = receiver->received.size();
        pressMouse({0, 0, 0});
        // Six frames, about 0.1 s, outlast the 0.05 s growth, so the lift comes when the button is
        // fully grown.
        frames(6);
        device().mouseUp(0);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_GT(framesUntil([&] { return receiver->received.size() > before; }), 0);
    }

    GameObject* buttonObject = nullptr;
    PressableButton* button = nullptr;
    ButtonReceiver* receiver = nullptr;
    std::vector<std::string> events;
    int autoFires = 0;
};

TEST_F(PressableButtonTest, TapGrowsAndShrinksInRealTimeEvenWithTheGamePaused) {
    Time::setTimeScale(0);
    const float frame = 1.0f / 60.0f;
    pressMouse({0, 0, 0});
    // The press is first seen in the coming frame, so the clock starts one frame later. The growth
    // of 0.05 s is three frames at 60 per second, with one and a half frames of slack.
    const float pressedAt = Time::realtimeSinceStartup() + frame;
    int grown = framesUntil([&] { return scale() >= 1.1f - 1e-6f; });
    ASSERT_GT(grown, 0) << "the button never grew with time scale 0";
    EXPECT_NEAR(Time::realtimeSinceStartup() - pressedAt, 0.05f, 1.5f * frame);
    EXPECT_NEAR(scale(), 1.1f, 1e-5f);
    frames(5);
    EXPECT_EQ(events, (std::vector<std::string>{"Down"}));
    EXPECT_NEAR(scale(), 1.1f, 1e-5f) << "stays grown while held";
    EXPECT_GT(autoFires, 0);

    device().mouseUp(0);
    const float releasedAt = Time::realtimeSinceStartup() + frame;
    int framesBetweenSizes = 0;  // frames strictly between 1 and 1.1 before the message
    // Sizes are counted only until the message arrives. A button that snapped back in one step
    // would count 0 and fail the check for at least 2.
    int sent = framesUntil([&] {
        if (receiver->received.empty() && scale() > 1.0f + 1e-5f && scale() < 1.1f - 1e-5f)
            ++framesBetweenSizes;
        return !receiver->received.empty();
    });
    ASSERT_GT(sent, 0);
    EXPECT_NEAR(scale(), 1.0f, 1e-5f) << "shrunk back before the message";
    EXPECT_GE(framesBetweenSizes, 2) << "the shrink takes several frames";
    EXPECT_NEAR(receiver->receivedAt[0] - releasedAt, 0.05f, 1.5f * frame);
    EXPECT_EQ(events, (std::vector<std::string>{"Down", "Up", "Pressed"}));
}

TEST_F(PressableButtonTest, CoolDownOfPointThreeSecondsCountsRealTime) {
    Time::setTimeScale(0);
    tapAndWaitForMessage();
    EXPECT_TRUE(button->buttonDown) << "cooling down";
    // A second tap 0.1 s later is ignored.
    frames(6);
    // Pressed about 0.1 s after the message and lifted at about 0.15 s, both within the 0.3 s
    // cool-down. The count is checked 15 frames after the message, at about 0.25 s.
    pressMouse({0, 0, 0});
    frames(3);
    device().mouseUp(0);
    frames(6);
    EXPECT_EQ(receiver->received.size(), 1u);
    // After the cool-down a tap is taken.
    frames(12);
    // By now 6 + 3 + 6 + 12 = 27 frames, about 0.45 s, have passed since the message.
    EXPECT_FALSE(button->buttonDown);
    tapAndWaitForMessage();
    EXPECT_EQ(receiver->received.size(), 2u);
}

TEST_F(PressableButtonTest, MessageCarriesTheTextOrTheButtonItself) {
    struct Case {
        const char* param;
        const char* received;
    };
    // A parameter of "-1" sends the button's own object in place of text, while "7" arrives as a
    // string and not as a number.
    const Case cases[] = {{"7", "text:7"}, {"-1", "object:lid"}, {"", "text:"}};
    for (const Case& c : cases) {
        // A new button has no cool-down left from the previous case, and a new receiver starts
        // with an empty list.
        SetUp();
        button->messageParam = c.param;
        tapAndWaitForMessage();
        EXPECT_EQ(receiver->received, (std::vector<std::string>{c.received})) << c.param;
    }
}

TEST_F(PressableButtonTest, SlidingOffAndBackOnStillCompletesThePress) {
    pressMouse({0, 0, 0});
    frames(6);
    device().mouseMove(screenOf({3, 0, 0}));
    frames(6);
    EXPECT_NEAR(scale(), 1.0f, 1e-5f) << "shrinks when the finger leaves";
    EXPECT_FALSE(button->buttonPressed());
    device().mouseMove(screenOf({0.2f, 0, 0}));
    frames(6);
    EXPECT_NEAR(scale(), 1.1f, 1e-5f);
    device().mouseUp(0);
    frames(10);
    // Leaving and returning each raise their own event, but only the lift over the button adds
    // Pressed and sends the message.
    EXPECT_EQ(events, (std::vector<std::string>{"Down", "Up", "Down", "Up", "Pressed"}));
    EXPECT_EQ(receiver->received.size(), 1u);
}

TEST_F(PressableButtonTest, LiftingOffTheButtonCancelsWithoutCoolDown) {
    pressMouse({0, 0, 0});
    frames(6);
    device().mouseMove(screenOf({3, 0, 0}));
    frames(6);
    device().mouseUp(0);
    // Two frames are far shorter than the 0.3 s cool-down, so buttonDown being false already shows
    // that none was started, not that one ran out.
    frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"Down", "Up"}));
    EXPECT_TRUE(receiver->received.empty());
    EXPECT_FALSE(button->buttonDown) << "a cancelled press has no cool-down";
}

TEST_F(PressableButtonTest, PressIsIgnoredWhenSomethingIsInFrontOrTheColliderIsOff) {
    struct Case {
        const char* what;
        bool blockerInFront;
        bool blockerIsTrigger;
        bool ownColliderOff;
        bool pressed;
    };
    // A trigger blocks the press just as a solid collider does.
    const Case cases[] = {
        {"nothing in front", false, false, false, true},
        {"a collider in front", true, false, false, false},
        {"a trigger in front", true, true, false, false},
        {"own collider disabled", false, false, true, false},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.blockerInFront) {
            GameObject* blocker = createObject("glass");
            blocker->transform().setPosition({0, 0, -3});
            auto* box = blocker->addComponent<BoxCollider>();
            // Wider than the 1 × 1 button, so it covers the point being pressed.
            box->size = {2, 2, 0.1f};
            box->isTrigger = c.blockerIsTrigger;
        }
        if (c.ownColliderOff)
            buttonObject->getComponent<Collider>()->setEnabled(false);
        pressMouse({0, 0, 0});
        frames(6);
        // Checked while the press is still held; the check after the lift makes sure a refused
        // press sends nothing later either.
        EXPECT_EQ(button->buttonDown, c.pressed) << c.what;
        device().mouseUp(0);
        frames(10);
        EXPECT_EQ(receiver->received.size(), c.pressed ? 1u : 0u) << c.what;
    }
}

TEST_F(PressableButtonTest, TouchPressFollowsItsOwnFinger) {
    // Keeps the fingers from also acting as the mouse, so the press can only come through the
    // touch path.
    Input::setMouseFromTouch(false);
    // This finger comes first so that a button which simply followed the first touch would fail.
    device().fingerDown(4, screenOf({6, 6, 0}));  // elsewhere, first
    frames(1);
    device().fingerDown(7, screenOf({0, 0, 0}));
    frames(6);
    EXPECT_TRUE(button->buttonDown);
    // The other finger lifting changes nothing; lifting finger 7 completes.
    device().fingerUp(4);
    frames(3);
    EXPECT_TRUE(receiver->received.empty());
    device().fingerUp(7);
    ASSERT_GT(framesUntil([&] { return !receiver->received.empty(); }), 0);
    EXPECT_EQ(receiver->received[0], "object:lid");
}

TEST_F(PressableButtonTest, ButtonHiddenByItsOwnHandlerTakesAPressAtOnceWhenShown) {
    receiver->hideOnPress = buttonObject;
    tapAndWaitForMessage();
    EXPECT_FALSE(buttonObject->activeSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"Down", "Up", "Pressed"}));
    // Cleared so that the second tap leaves the button visible.
    receiver->hideOnPress = nullptr;
    buttonObject->setActive(true);
    frames(1);
    // Only one frame has passed since it was shown, much less than 0.3 s, so hiding must have
    // dropped the cool-down as well as the press.
    EXPECT_FALSE(button->buttonDown);
    tapAndWaitForMessage();
    EXPECT_EQ(receiver->received.size(), 2u);
}

TEST_F(PressableButtonTest, ScaleOfOneSkipsTheGrowth) {
    button->targetScale = 1;
    pressMouse({0, 0, 0});
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"Down"})) << "down at once, no growth";
    EXPECT_EQ(scale(), 1.0f);
    device().mouseUp(0);
    // With nothing to shrink, two frames are enough for the message; the usual 0.05 s shrink would
    // take about three.
    frames(2);
    EXPECT_EQ(receiver->received.size(), 1u);
}

}  // namespace
}  // namespace sl::test
