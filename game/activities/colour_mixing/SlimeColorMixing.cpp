/*
 * Runs the colour-mixing puzzle from level layout to verdict. Start restores the saved level and
 * SetLevel shows its buttons; ColorButtonClicked records the paints and loads the brush that the
 * painter uses. Update counts kneading, blends the brush colour and starts Check, which compares
 * the two recorded names with the level's answer. counter, canMixColor and colorMix carry the
 * progress between clicks and frames, and canCheck links a held finger to the waiting check.
 */
#include "game/activities/colour_mixing/SlimeColorMixing.h"

#include "game/activities/colour_mixing/ColorName.h"
#include "game/activities/colour_mixing/MousePainter2.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween.h"
#include "platform/ui/controls.h"

using namespace sl;

namespace {

// Averages each channel and forces full opacity: red (1, 0, 0) and yellow (1, 1, 0) give (1, 0.5,
// 0).
Color midpoint(Color a, Color b) {
    return {(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2, 1};
}
Color paintOf(GameObject& button) {
    auto* image = button.getComponent<Image>();
    return image ? image->color : Color::white();
}
std::string nameOf(GameObject& button) {
    auto* name = button.getComponent<ColorName>();
    return name ? name->colorName : std::string();
}
void show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get())
        o->setActive(shown);
}
// Animates from the image's present fill, and does nothing when the reference is empty.
void fillTo(const Ref<Image>& image, float amount, float seconds) {
    if (Image* i = image.get())
        tween::value(
            *i, [i] { return i->fillAmount(); }, [i](float v) { i->setFillAmount(v); }, amount,
            seconds);
}
void play(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.get())
        s->play();
}

}  // namespace

void SlimeColorMixing::describe(ClassBuilder<SlimeColorMixing>& c) {
    SL_BIND(c, tick);
    SL_BIND(c, cross);
    SL_BIND(c, fillBar);
    SL_BIND(c, painter);
    SL_BIND(c, ColorPanel);
    SL_BIND(c, Buttons);
    SL_BIND(c, speed);
    SL_BIND(c, slimeSound);
    SL_BIND(c, tickSfx);
    SL_BIND(c, crossSfx);
    SL_BIND(c, levels);
    SL_BIND(c, finalImage);
    SL_BIND(c, Tick);
    SL_BIND(c, ReplayButton);
    SL_BIND(c, ConfettiFx);
    SL_BIND(c, canMixColor);
    SL_BIND(c, colorMix);
    SL_BIND(c, counter);
    SL_BIND(c, isSelected);
    SL_BIND(c, count);
    SL_BIND(c, levelCounter);
    SL_BIND(c, col1);
    SL_BIND(c, col2);
    SL_BIND(c, canCheck);
    SL_BIND(c, isDone);

    SL_BIND(c, SetLevel);
    SL_BIND(c, ColorButtonClicked);
    SL_BIND(c, CheckButton);
    SL_BIND(c, OnTickButtonClicked);
    SL_BIND(c, OnReplayButtonClicked);
    SL_BIND(c, Check);
    SL_BIND(c, SceneComplete);
}

void SlimeColorMixing::Start() {
    levelCounter = Prefs::getInt("MixColors");
    // With three levels, a stored 3 is out of range and falls back to 0 with a warning.
    if (!levels.has(levelCounter)) {
        if (levelCounter != 0)
            log::warning("SlimeColorMixing: stored level " + std::to_string(levelCounter) +
                         " is past the table of " + std::to_string(levels.count()) +
                         "; starting level 0");
        levelCounter = 0;
    }
    count = 0;
    counter = 0;
    canMixColor = false;
    colorMix = false;
    SetLevel();
}

const Levels* SlimeColorMixing::currentLevel() const {
    return levels.has(levelCounter) ? &levels[levelCounter] : nullptr;
}

void SlimeColorMixing::showButton(int index, const char* role) {
    if (!Buttons.has(index) || !Buttons[index]) {
        log::warning("SlimeColorMixing: level " + std::to_string(levelCounter) + " names button " +
                     std::to_string(index) + " as its " + role + ", and there is none");
        return;
    }
    Buttons[index]->setActive(true);
}

void SlimeColorMixing::SetLevel() {
    const Levels* level = currentLevel();
    if (!level) {
        log::warning("SlimeColorMixing: the level table is empty");
        return;
    }
    if (Image* target = finalImage.get())
        target->color = level->finalcolor;
    // Hide all buttons first, then show the level's own, so none stays visible from the scene's
    // initial layout.
    for (const Ref<GameObject>& button : Buttons)
        show(button, false);
    showButton(level->one, "first colour");
    showButton(level->two, "second colour");
    // levelCounter starts at 0, so 2 is the third level. Earlier levels never look at random,
    // which may then hold an index with no button.
    if (levelCounter >= 2)
        showButton(level->random, "extra colour");
}

void SlimeColorMixing::setBrushColor(Color c) {
    if (MousePainter2* p = painter.get())
        if (PaintBrush* b = p->brush.get())
            b->color = c;
}

// Falls back to the blend colour when no brush is linked, so the lerp in Update still has a
// starting value.
Color SlimeColorMixing::brushColor() const {
    MousePainter2* p = painter.get();
    PaintBrush* b = p ? p->brush.get() : nullptr;
    return b ? b->color : color3;
}

// What a click means depends on counter. At 0 it sets or replaces the first paint; at 1 it
// completes the pair; from 2 on it mixes a further paint into the blend. Update moves counter from
// 0 to 1 when the slime is touched.
void SlimeColorMixing::ColorButtonClicked(int index) {
    if (!Buttons.has(index) || !Buttons[index]) {
        log::warning("SlimeColorMixing.ColorButtonClicked: no colour button " +
                     std::to_string(index));
        return;
    }
    GameObject& button = *Buttons[index];
    isSelected = true;
    if (counter == 0) {
        color1 = paintOf(button);
        setBrushColor(color1);
        count = 0;
        col1 = nameOf(button);
    } else if (counter == 1) {
        color2 = paintOf(button);
        setBrushColor(color2);
        // A new choice restarts kneading: count returns to 0 and colorMix is cleared, so blending
        // needs another 50 frames on the slime.
        canMixColor = true;
        colorMix = false;
        count = 0;
        counter = 2;
        col2 = nameOf(button);
        color3 = midpoint(color1, color2);
    } else {
        // The order matters, as col2 and color3 are overwritten below. After Red, Yellow, Blue the
        // names are Yellow and Blue, while color1 is the red-yellow midpoint, so Check judges the
        // last two names.
        col1 = col2;
        col2 = nameOf(button);
        color1 = color3;
        color2 = paintOf(button);
        setBrushColor(color2);
        canMixColor = true;
        colorMix = false;
        count = 0;
        counter += 1;
        color3 = midpoint(color1, color2);
    }
    CheckButton(&button);
}

// Resets all buttons before marking the chosen one, which leaves at most one enlarged and
// disabled. A null choice just clears the marks.
void SlimeColorMixing::CheckButton(GameObject* chosen) {
    for (const Ref<GameObject>& b : Buttons) {
        if (GameObject* button = b.get()) {
            if (auto* control = button->getComponent<Button>())
                control->interactable = true;
            button->transform().setLocalScale({1, 1, 1});
        }
    }
    if (!chosen)
        return;
    if (auto* control = chosen->getComponent<Button>())
        control->interactable = false;
    tween::scale(chosen->transform(), Vec3{1.1f, 1.1f, 1.1f}, 0.25f);
}

void SlimeColorMixing::Update() {
    if (!isSelected)
        return;
    if (Input::getMouseButton(0)) {
        Camera* camera = Camera::main();
        RaycastHit hit;
        if (camera && Physics::raycast(camera->screenPointToRay(Input::mousePosition()), hit) &&
            hit.object() && hit.object()->name() == "slime") {
            if (counter == 0)
                counter = 1;
            if (canMixColor) {
                // Counts frames, not seconds: at 60 frames a second, 50 frames take about 0.83
                // seconds. Lifting the finger does not reset count, so a later press with the same
                // pair blends at once on touching the slime.
                count += 1;
                if (count >= 50)
                    colorMix = true;
            }
        }
    } else {
        // Lifting the finger ends the blending and sets canCheck, which Check reads when it wakes.
        colorMix = false;
        canCheck = true;
    }
    if (colorMix && counter >= 1) {
        // Clearing canCheck first keeps the following frames of the same press from starting more
        // checks.
        if (canCheck) {
            canCheck = false;
            startRoutine(Check());
        }
        color3 = midpoint(color1, color2);
        // Each step covers a share of the remaining distance. With speed 0.5 and a 0.02 second
        // frame t is 0.01, so the bar goes from 0 to 0.01, then 0.0199. The clamp prevents
        // overshoot after a long frame.
        const float t = clamp01(speed * Time::deltaTime());
        setBrushColor(lerp(brushColor(), color3, t));
        if (Image* bar = fillBar.get())
            bar->setFillAmount(bar->fillAmount() + (1 - bar->fillAmount()) * t);
    }
}

Routine SlimeColorMixing::Check() {
    co_await waitSeconds(4);
    const Levels* level = currentLevel();
    // Tested after the wait, because the finger may have lifted or another check may have judged
    // meanwhile. isDone is not set back in this class, so one scene load gives one verdict.
    if (canCheck || isDone || !level)
        co_return;
    isDone = true;
    if (col1 + col2 == level->finalString || col2 + col1 == level->finalString) {
        play(tickSfx);
        // Two yoyo loops grow the target picture to 1.1 and bring it back.
        if (Image* target = finalImage.get())
            tween::scale(target->gameObject().transform(), Vec3{1.1f, 1.1f, 1.1f}, 1)
                .loops(2, LoopType::Yoyo);
        show(Tick, true);
        fillTo(tick, 1, 0.5f);
        show(ReplayButton, false);
        show(ColorPanel, false);
    } else {
        play(crossSfx);
        fillTo(cross, 1, 0.5f);
        show(ColorPanel, false);
    }
}

void SlimeColorMixing::OnTickButtonClicked() {
    show(Tick, false);
    // Wraps after the last level: with three levels, 2 is followed by 0. An empty table gives 0
    // and avoids a division by zero.
    levelCounter = levels.count() > 0 ? (levelCounter + 1) % levels.count() : 0;
    // Stored before the reload in SceneComplete, since Start picks the level from this value.
    Prefs::setInt("MixColors", levelCounter);
    startRoutine(SceneComplete());
}

Routine SlimeColorMixing::SceneComplete() {
    show(ConfettiFx, true);
    co_await waitSeconds(4);
    Scenes::load(Scenes::activeBuildIndex());
}

// Leaves the stored level alone, so the reload brings the same puzzle back.
void SlimeColorMixing::OnReplayButtonClicked() {
    Scenes::load(Scenes::activeBuildIndex());
}

SL_REGISTER(SlimeColorMixing);
