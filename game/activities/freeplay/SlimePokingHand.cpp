/*
 * Drives a tap-controlled sequence as a chain of tweens and routines. A tap in Update calls
 * startPoke, whose tween starts pressRoutine on arrival; that deepens the dent, raises clickNumber
 * and lifts the hand. The end of the lift reopens input through isPressingActive, while the fifth
 * press goes on into recover and a scene reload.
 */
#include "game/activities/freeplay/SlimePokingHand.h"

#include "game/activities/freeplay/carried_look.h"
#include "game/shell/GameManager.h"
#include "game/shell/shell_helpers.h"
#include "game/slime/scene_lookup.h"
#include "platform/input/input.h"
#include "platform/tween/tween.h"
#include "platform/visual/renderers.h"

using namespace sl;

// Each row's first weight is one above the last weight of the row before, so the dent deepens
// without a jump; recover starts at 80, one below the final 81.
const SlimePokingHand::Poke SlimePokingHand::kPokes[5] = {
    {{-0.5f, 3.3f, -1.2f}, {-0.5f, 0.9f, 2.0f}, 0, 20},
    {{-0.5f, 3.1f, -3.5f}, {-0.5f, 1.5f, -3.0f}, 21, 40},
    {{-0.5f, 4.0f, -9.5f}, {-0.5f, 1.5f, -8.0f}, 41, 60},
    {{-0.5f, 4.45f, -14.07f}, {-0.5f, 1.5f, -12.46f}, 61, 70},
    {{-0.5f, 4.45f, -18.0f}, {-0.5f, 1.0f, -17.0f}, 71, 81},
};

void SlimePokingHand::describe(ClassBuilder<SlimePokingHand>& c) {
    SL_BIND(c, isPressingActive);
    SL_BIND(c, clickNumber);
    SL_BIND(c, leveltext);
    SL_BIND(c, Hand);
    SL_BIND(c, SlimePoking);
    SL_BIND(c, goldMat);
    SL_BIND(c, unicorn);
    SL_BIND(c, glaxy);
    SL_BIND(c, rainbow);
    SL_BIND(c, colorList);
    SL_BIND(c, handMove);
    SL_BIND(c, spotBlend);
    SL_BIND(c, click_home);
}

void SlimePokingHand::Start() {
    clickNumber = 0;
    handMove = Random::range(0.5f, 1.0f);
    // Ties the dent's pace to the hand's: a move of 0.5 s gives 0.03 s a step, one of 1 s gives
    // 0.06 s.
    spotBlend = handMove * 0.06f;
    const int level = Prefs::getInt("SlimePokLevel") + 1;
    Prefs::setInt("SlimePokLevel", level);
    if (Text* text = leveltext.get())
        text->setText("Level : " + std::to_string(level));
    colourSlime();
}

void SlimePokingHand::Update() {
    if (Input::getKey(KeyCode::A) && !colorList.empty() && SlimePoking) {
        if (auto* r = SlimePoking->getComponent<Renderer>())
            r->material()->color = colorList[Random::range(0, static_cast<int>(colorList.size()))];
    }
    // The limit of 5 also keeps clickNumber a valid row of kPokes.
    if (!isPressingActive && Input::getMouseButtonDown(0) && clickNumber < 5)
        startPoke();
}

void SlimePokingHand::click_home() {
    GameManager2_new::Instance().scene_complete = false;
    playBackgroundMusic();
    Scenes::load("main_menu_s");
}

void SlimePokingHand::startPoke() {
    if (!Hand) {
        log::warning("SlimePokingHand: no Hand to poke with");
        return;
    }
    // Set before the hover move, not on arrival, so taps during that half second are dropped too.
    isPressingActive = true;
    const int poke = clickNumber;
    // The callback goes through a Ref and tests it, since the tween may finish after this object
    // is gone.
    Ref<SlimePokingHand> self(this);
    tween::moveLocal(Hand->transform(), kPokes[poke].hover, 0.5f).onComplete([self, poke] {
        if (SlimePokingHand* hand = self.get())
            hand->startRoutine(hand->pressRoutine(poke));
    });
}

Routine SlimePokingHand::pressRoutine(int poke) {
    const Poke& p = kPokes[poke];
    // Not awaited, so the hand sinks while the loop below deepens the dent. With handMove 0.5 the
    // 21 weights of the first row need about 0.63 s, slightly longer than the hand.
    tween::moveLocal(Hand->transform(), p.press, handMove);
    slime::playSound("SlimePokingSound");
    for (int w = p.firstWeight; w <= p.lastWeight; ++w) {
        setDent(static_cast<float>(w));
        co_await waitSeconds(spotBlend);
    }
    slime::stopSound("SlimePokingSound");
    co_await waitSeconds(0.25f);
    clickNumber += 1;
    Ref<SlimePokingHand> self(this);
    tween::moveLocal(Hand->transform(), kRaised, 0.5f).onComplete([self] {
        if (SlimePokingHand* hand = self.get())
            hand->isPressingActive = false;
    });
    slime::playSound("SlimePokUpSound");
    if (clickNumber == 5)
        co_await recover();
}

Routine SlimePokingHand::recover() {
    // The lift's callback clears this flag again during the first wait; from then on clickNumber
    // at 5 is what blocks further pokes.
    isPressingActive = true;
    co_await waitSeconds(1);
    for (int w = 80; w >= 0; --w) {
        setDent(static_cast<float>(w));
        co_await waitSeconds(0.01f);
    }
    co_await waitSeconds(1);
    Scenes::load(Scenes::activeBuildIndex());
}

void SlimePokingHand::setDent(float weight) {
    if (!SlimePoking)
        return;
    if (auto* mesh = SlimePoking->getComponent<SkinnedMeshRenderer>())
        mesh->setBlendShapeWeight(0, weight);
}

void SlimePokingHand::colourSlime() {
    const CarriedLooks looks{goldMat, unicorn, glaxy, rainbow, colorList};
    if (auto look = carriedLook(looks, GoldRule::First, "SlimePokingHand")) {
        // Tested only once a look was found, so a missing object is reported just when there was
        // something to apply.
        if (!SlimePoking) {
            log::warning("SlimePokingHand: no SlimePoking to colour");
            return;
        }
        applyLook(SlimePoking->getComponent<Renderer>(), *look);
    }
}

SL_REGISTER(SlimePokingHand);
