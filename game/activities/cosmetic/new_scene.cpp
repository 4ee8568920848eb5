/*
 * Runs a chain of item steps for three scene variants, told apart by marker objects in the scene.
 * select_color repaints the props and opens the items, click_item moves one into place, and the
 * end of its tween sends the next step by name. move_came2 closes a step by raising count_all,
 * which Update compares with the variant's final count. do_ture then switches the squish on, and
 * its stages start change_color. The counters shared with the squish are class-wide, so Start has
 * to reset them before play.
 */
#include "game/activities/cosmetic/new_scene.h"

#include "game/activities/cosmetic/MeshDeformerMultiInput.h"
#include "game/activities/cosmetic/cosmetic_steps.h"
#include "game/audio/SoundManager1.h"
#include "game/shell/GameManager.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/visual/fluid_emitter.h"
#include "platform/visual/paint_brush.h"
#include "platform/visual/renderers.h"
#include "platform/visual/sprite_renderer.h"

using namespace sl;
using namespace cosmetic;

void new_scene::describe(ClassBuilder<new_scene>& c) {
    SL_BIND(c, items);
    SL_BIND(c, item2);
    SL_BIND(c, clothMesh);
    SL_BIND(c, cam);
    SL_BIND(c, bowl);
    SL_BIND(c, main_slime);
    SL_BIND(c, names);
    SL_BIND(c, test_sp);
    SL_BIND(c, canvas);
    SL_BIND(c, canvas2);
    SL_BIND(c, canvas3);
    SL_BIND(c, ind1);
    SL_BIND(c, ind2);
    SL_BIND(c, ind3);
    SL_BIND(c, ind4);
    SL_BIND(c, ind5);
    SL_BIND(c, ind6);
    SL_BIND(c, ind7);
    SL_BIND(c, ind8);
    SL_BIND(c, ind9);
    SL_BIND(c, ind10);
    SL_BIND(c, ind12);
    SL_BIND(c, ind_rotate);
    SL_BIND(c, indCutter);
    SL_BIND(c, lips_top);
    SL_BIND(c, lips_bot);
    SL_BIND(c, cap_cream);
    SL_BIND(c, obj2);
    SL_BIND(c, obj3);
    SL_BIND(c, tube2);
    SL_BIND(c, cream2);
    SL_BIND(c, cap_gloss);
    SL_BIND(c, cap2_gloss);
    SL_BIND(c, gloss2);
    SL_BIND(c, nailP);
    SL_BIND(c, paintclr);
    SL_BIND(c, paintclr2);
    SL_BIND(c, facebtn);
    SL_BIND(c, facepodr);
    SL_BIND(c, needle1);
    SL_BIND(c, needle2);
    SL_BIND(c, blushinbtn);
    SL_BIND(c, knife);
    SL_BIND(c, knifeBtn);
    SL_BIND(c, lipbalm_btn);
    SL_BIND(c, glitter_btn);
    SL_BIND(c, glitterBtn);
    SL_BIND(c, ballBtn);
    SL_BIND(c, uniCoverBtn);
    SL_BIND(c, next);
    SL_BIND(c, next2);
    SL_BIND(c, next3);
    SL_BIND(c, next4);
    SL_BIND(c, lipstick);
    SL_BIND(c, lipBtn);
    SL_BIND(c, cutter);
    SL_BIND(c, cutter2);
    SL_BIND(c, drop);
    SL_BIND(c, mask);
    SL_BIND(c, mask2);
    SL_BIND(c, emitter);
    SL_BIND(c, maskara);
    SL_BIND(c, knife2);
    SL_BIND(c, shishi_obj);
    SL_BIND(c, bronzer);
    SL_BIND(c, brush1);
    SL_BIND(c, gloss_in);
    SL_BIND(c, nailpaint_in);
    SL_BIND(c, lip_P);
    SL_BIND(c, sheshi);
    SL_BIND(c, obj_P);
    SL_BIND(c, squish_P);
    SL_BIND(c, soap1);
    SL_BIND(c, soap2);
    SL_BIND(c, foamObj);
    SL_BIND(c, waterPart);
    SL_BIND(c, mat_colors);
    SL_BIND(c, mat_color2);
    SL_BIND(c, lipstick_color);
    SL_BIND(c, face_powderclr);
    SL_BIND(c, soapColors);
    SL_BIND(c, maskColor);
    SL_BIND(c, foamMat2);
    SL_BIND(c, mymat);
    SL_BIND(c, mycolorUnicorn);
    SL_BIND(c, nail_paintcolors);
    SL_BIND(c, gloss_lipcolors);
    SL_BIND(c, partcolors);
    SL_BIND(c, emiterClr);
    SL_BIND(c, mycolor);
    SL_BIND(c, mycolor1);
    SL_BIND(c, mycolor2);
    SL_BIND(c, mycolor3);
    SL_BIND(c, mycolor4);
    SL_BIND(c, mycolor5);
    SL_BIND(c, mycolor6);
    SL_BIND(c, foamMat);
    SL_BIND(c, maskaraMat);
    SL_BIND(c, knife_pos);
    SL_BIND(c, clothS);
    SL_BIND(c, knifeS);

    SL_BIND(c, count_all);
    SL_BIND(c, mat_color);
    SL_BIND(c, itm1);
    SL_BIND(c, itm2);
    SL_BIND(c, knife_val);
    SL_BIND(c, blend_val);
    SL_BIND(c, move1);
    SL_BIND(c, lip_val);
    SL_BIND(c, hit_all);
    SL_BIND(c, hit_2);
    SL_BIND(c, hit_4);

    // These methods are also reached by text, such as the handler names in dispatchFor and the
    // startRoutine calls, so a renamed method needs its strings changed too; the compiler will not
    // notice a mismatch.
    SL_BIND(c, select_color);
    SL_BIND(c, click_item);
    SL_BIND(c, click_item_2);
    SL_BIND(c, move_came1);
    SL_BIND(c, move_came2);
    SL_BIND(c, active_all);
    SL_BIND(c, move_text);
    SL_BIND(c, do_ture);
    SL_BIND(c, change_color);
    SL_BIND(c, change_color_unicorn);

    SL_BIND(c, enable_blushin);
    SL_BIND(c, click_blushin_btn);
    SL_BIND(c, enable_needle2_script);
    SL_BIND(c, click_next3);
    SL_BIND(c, enable_facebtn);
    SL_BIND(c, click_face_btn);
    SL_BIND(c, enable_needle1_script);
    SL_BIND(c, click_next4);
    SL_BIND(c, enable_lip_bottom);
    SL_BIND(c, click_lips_bottom);
    SL_BIND(c, enable_lipstick_btn);
    SL_BIND(c, lip_down_btn);
    SL_BIND(c, lip_up_btn);
    SL_BIND(c, move_knifeUi);
    SL_BIND(c, move_knife);
    SL_BIND(c, move_Knife_down);
    SL_BIND(c, start_blend);
    SL_BIND(c, move_up);
    SL_BIND(c, dotrue);
    SL_BIND(c, stopMove);
    SL_BIND(c, enable_cap);
    SL_BIND(c, click_cream_cap);
    SL_BIND(c, click_obj2);
    SL_BIND(c, click_obj3);
    SL_BIND(c, click_obj3_glaxy);
    SL_BIND(c, enable_cap_gloss);
    SL_BIND(c, click_gloss);
    SL_BIND(c, call_next2);
    SL_BIND(c, click_next2);
    SL_BIND(c, enable_cap_gloss_2);
    SL_BIND(c, click_gloss2);
    SL_BIND(c, call_next);
    SL_BIND(c, click_next);
    SL_BIND(c, enable_btn2);
    SL_BIND(c, click_balm);
    SL_BIND(c, enable_balm);
    SL_BIND(c, enable_glitter);
    SL_BIND(c, click_glitter);
    SL_BIND(c, active_glitter);

    SL_BIND(c, enable_drag);
    SL_BIND(c, enable_drag_shishi);
    SL_BIND(c, create_one);
    SL_BIND(c, enable_cutter);
    SL_BIND(c, enable_ballBtn);
    SL_BIND(c, click_ball_btn);
    SL_BIND(c, enable_glitterBtn);
    SL_BIND(c, click_glitter_btn);
    SL_BIND(c, enable_uniBtn);
    SL_BIND(c, click_uniBtn);
    SL_BIND(c, drop_items);
    SL_BIND(c, enable_maskCloth);
    SL_BIND(c, clickCloth);
    SL_BIND(c, moveClothBase);
    SL_BIND(c, enable_fluid);
    SL_BIND(c, clickFluid);
    SL_BIND(c, playBlend);
    SL_BIND(c, moveObjj3);
    SL_BIND(c, changeP);
    SL_BIND(c, enable_maskara);
    SL_BIND(c, click_maskara);
    SL_BIND(c, enableBtn);
    SL_BIND(c, click1);
    SL_BIND(c, movemaskara);
    SL_BIND(c, moveknife2);
    SL_BIND(c, enableScript);
    SL_BIND(c, change_btn);
    SL_BIND(c, click_ball1);
    SL_BIND(c, enable_balls);
    SL_BIND(c, add_box_col);
}

// Hands the tools plain pointers into this controller. mat_colors goes by address, so the result
// must not outlive the controller.
tools::ToolFields new_scene::toolFields() const {
    tools::ToolFields f;
    f.paintclr = paintclr.get();
    f.paintclr2 = paintclr2.get();
    f.ind3 = ind3.get();
    f.ind4 = ind4.get();
    f.ind_rotate = ind_rotate.get();
    f.indCutter = indCutter.get();
    f.knifeBtn = knifeBtn.get();
    f.mat_colors = &mat_colors;
    return f;
}

// --- Variants ----------------------------------------------------------------------

bool new_scene::isActivity2() {
    // The variant is read from a marker object and searched for again on each call, so it needs no
    // set-up before Start.
    return find("newscene_activty2") != nullptr;
}

bool new_scene::isGalaxy() {
    return find("krembleSlimeGlaxy") != nullptr;
}

bool new_scene::isClassic() {
    return find("newscene") != nullptr;
}

GameObject* new_scene::controllerObject() {
    return tools::cosmeticControllerObject();
}

GameObject* new_scene::item(long index) const {
    // A list that is too short and an empty slot both give null, which the cosmetic helpers
    // accept, so the recolouring code can name slots a scene does not fill.
    return items.has(index) ? items[index].get() : nullptr;
}

void new_scene::setItemColliders(const List<Ref<GameObject>>& list, bool on) {
    for (const Ref<GameObject>& entry : list)
        setBoxCollider(entry.get(), on);
}

// --- Arriving -------------------------------------------------------------------------

void new_scene::OnEnable() {
    // A test may start the scene bare, without the persistent sound manager.
    if (SoundManager1* sound = SoundManager1::instance.live())
        sound->StopBackgroundMusic();
}

void new_scene::Start() {
    count_all = 0;
    hit_2 = true;
    hit_all = false;
    hit_4 = true;
    knife_val = 0;
    mat_color = 0;
    itm1 = 0;
    lip_val = 0;
    // count_color and count_it are the counters handed to the squish's constructor, so a value
    // left from earlier play would start its stages partway through.
    count_color = 0;
    count_it = 0;
    create_it = true;
    resetSceneCounters();
    GameManager::Instance().sceneval = isActivity2() ? 1 : 2;
    // Nothing can be picked until a colour is chosen; the recolour methods turn the colliders on.
    setItemColliders(items, false);
    // Has to come after the resets, because startReplay sets count_all to 8 and the reset to 0
    // would undo it.
    if (GameManager2_new::Instance().scene_complete)
        startReplay();
}

void new_scene::startReplay() {
    // One short of the 9 at which activity 2 and the classic variant enter the final phase, so
    // there a single move_came2 is enough to start it.
    count_all = 8;
    for (const Ref<GameObject>& entry : items)
        setActive(entry.get(), false);
    for (const Ref<GameObject>& entry : item2)
        setActive(entry.get(), false);
    setActive(needle1.get(), false);
    setActive(needle2.get(), false);
    setActive(knife.get(), false);
    if (GameObject* slime = find("slime without anim")) {
        // One flag picks the list, the number and the name for the log, so they stay matched:
        // mycolorUnicorn goes with matColors and mymat with material_colors. The look depends on
        // these two markers and not on isGalaxy.
        const bool galaxyLook = find("glaxyval") || find("unicornval");
        const auto& list = galaxyLook ? mycolorUnicorn : mymat;
        const int chosen = galaxyLook ? matColors : material_colors;
        if (const auto* material = colourOf(list, chosen, galaxyLook ? "mycolorUnicorn" : "mymat"))
            setMaterial(slime, *material);
    }
    setActive(canvas.get(), true);
    resetNeedleCounters();
    setActive(canvas3.get(), false);
    setActive(ind12.get(), false);
}

// --- Choosing a colour ------------------------------------------------------------------

void new_scene::select_color(std::string colr) {
    // Text that is not a number becomes 0, so it is refused by the same test as 0 and negative
    // numbers.
    const int c = slime::colourNumberFromText(colr).value_or(0);
    if (c < 1) {
        log::warning("new_scene: select_color got \"" + colr + "\", not a colour number");
        return;
    }
    // The choice is kept in three places with different readers: stagePalette uses mat_color,
    // MeshDeformerMultiInput uses material_colors, and startReplay uses either material_colors or
    // matColors depending on the look.
    mat_color = c;
    material_colors = c;
    matColors = c;
    // The classic recolouring is the fallback, so a scene with neither of the other two markers is
    // treated as classic.
    if (isActivity2())
        recolourActivity2(c);
    else if (isGalaxy())
        recolourGalaxy(c);
    else
        recolourClassic(c);

    if (GameObject* foam = foamObj.get()) {
        if (const auto* material = colourOf(foamMat2, c, "foamMat2"))
            setMaterial(foam, *material);
        // Nested under foamObj, so a scene without the foam leaves the fluid's colour alone even
        // when emitter is set.
        const Color* colour = colourOf(emiterClr, c, "emiterClr");
        if (colour && emitter) {
            if (auto* fluid = emitter->getComponent<FluidEmitter>())
                fluid->setColor(*colour);
        }
    }
    if (ParticleSystem* water = waterPart.get()) {
        if (const Color* colour = colourOf(nail_paintcolors, c, "nail_paintcolors"))
            water->startColor = *colour;
    }
    // Runs even when some list had no entry for c. The parts that use that list keep their look,
    // unlike acitvity_2, where one short list refuses the whole choice.
    setActive(canvas2.get(), false);
}

namespace {

// Entry c - 1 of a material list, or null (logged) when it has none.
std::shared_ptr<Material> entryFor(const List<std::shared_ptr<Material>>& list, int c,
                                   const char* what) {
    const auto* entry = colourOf(list, c, what);
    return entry ? *entry : nullptr;
}

// A missing entry arrives here as null and skips the whole group. The parent may be null too,
// since setChildrenMaterial checks it.
void recolourChildren(GameObject* parent, const std::shared_ptr<Material>& material) {
    if (material)
        setChildrenMaterial(parent, material);
}

}  // namespace

void new_scene::recolourActivity2(int c) {
    const auto first = entryFor(mat_colors, c, "mat_colors");
    const auto second = entryFor(mat_color2, c, "mat_color2");
    recolourChildren(lip_P.get(), first);
    recolourChildren(sheshi.get(), second);
    // The renderers painted here sit two levels below obj_P, so each child is treated as a parent
    // in turn.
    if (GameObject* parent = obj_P.get()) {
        for (Transform* child : parent->transform().children())
            recolourChildren(&child->gameObject(), second);
    }
    setMaterial(lipstick.get(), first);
    recolourChildren(squish_P.get(), second);
    setMaterial(shishi_obj.get(), second);
    if (const auto soap = entryFor(soapColors, c, "soapColors")) {
        if (GameObject* parent = soap1.get()) {
            const auto& children = parent->transform().children();
            // Stops before the last child, which keeps its own material; with four children, 0 to
            // 2 are painted. Writing the test as i + 1 < size() also holds for an empty list,
            // where size() - 1 would wrap to a huge unsigned number.
            for (size_t i = 0; i + 1 < children.size(); ++i)
                setMaterial(&children[i]->gameObject(), soap);
        }
        recolourChildren(soap2.get(), soap);
    }
    // A colour is set now, so both rows of items can be picked.
    setItemColliders(items, true);
    setItemColliders(item2, true);
    if (const auto masks = entryFor(maskColor, c, "maskColor")) {
        setMaterial(mask.get(), masks);
        setMaterial(mask2.get(), masks);
    }
    // Slot 5 is used by both item 6 and item 16, so it is repainted only in a scene that has
    // maskara set.
    if (maskara)
        setMaterial(item(5), second);
}

void new_scene::recolourGalaxy(int c) {
    const auto first = entryFor(mat_colors, c, "mat_colors");
    const auto second = entryFor(mat_color2, c, "mat_color2");
    // The paths follow the child order of the objects in the scene; {1, 0} is the first child of
    // the second child. Reordering children there gives no error: the material lands on another
    // part, or on none when the path ends early.
    recolourChildren(childAt(item(0), {0}), first);
    recolourChildren(childAt(item(1), {1, 0}), second);
    setMaterial(childAt(item(3), {1, 0}), first);
    setMaterial(childAt(item(3), {0, 0, 0}), first);
    setMaterial(childAt(item(4), {0, 0}), first);
    setMaterial(childAt(item(4), {1, 0, 0}), first);
    setMaterial(childAt(item(4), {1, 0, 1}), first);
    recolourChildren(childAt(item(5), {0}), first);
    recolourChildren(item(8), first);
    recolourChildren(childAt(item(9), {0, 0}), first);
    recolourChildren(childAt(item(10), {0}), first);
    recolourChildren(childAt(item(11), {0}), first);
    // Turns on colliders of every shape, where the other two variants switch box colliders only.
    for (const Ref<GameObject>& entry : items)
        setColliders(entry.get(), true);
}

void new_scene::recolourClassic(int c) {
    const auto first = entryFor(mat_colors, c, "mat_colors");
    const auto lips = entryFor(lipstick_color, c, "lipstick_color");
    recolourChildren(bronzer.get(), first);
    // Visits "ls1" to "ls8" by name; a name that is not in the scene is skipped, so fewer than
    // eight pieces also work.
    for (int i = 1; i <= 8; ++i)
        setMaterial(find("ls" + std::to_string(i)), lips);
    // A brush paints with its own Color, not with the material of the tool it belongs to, so it
    // needs entry c of a separate colour list.
    setBrushColour(paintclr.get(), nail_paintcolors, c, "nail_paintcolors");
    setBrushColour(paintclr2.get(), gloss_lipcolors, c, "gloss_lipcolors");
    setMaterial(gloss_in.get(), first);
    setMaterial(nailpaint_in.get(), first);
    recolourChildren(brush1.get(), entryFor(face_powderclr, c, "face_powderclr"));
    for (const char* name : {"nail_brrush", "apliergloss", "l_1", "l_2"})
        setMaterial(find(name), lips);
    setMaterial(find("creame"), first);
    setItemColliders(items, true);
}

// --- Picking an item ---------------------------------------------------------------------

namespace {

// Describes one pick: the slot in items, the local position to move to and the name of the method
// sent on arrival. A null handler means the number is unknown.
struct Dispatch {
    long itemIndex;
    Vec3 target;
    const char* handler;
};

// Where each item number travels and which step runs when it arrives.
Dispatch dispatchFor(int number) {
    // Item numbers are not slots plus one throughout. Items 5 and 14 both move slot 4, and items 4
    // and 9 both move slot 3, each pair with its own target and handler, so an entry has to suit
    // the scene that offers that number.
    switch (number) {
        case 1: return {0, {0.6f, 3.08f, 0.78f}, "enable_blushin"};
        case 2: return {1, {0.6f, 2.6f, 1.5f}, "enable_lip_bottom"};
        case 3: return {2, {0.6f, 2.6f, 0.7f}, "enable_cap"};
        case 4: return {3, {0.6f, 2.6f, 0.7f}, "enable_cap_gloss"};
        case 5: return {4, {2.56f, 2.69f, 0.98f}, "enable_cap_gloss_2"};
        case 6: return {5, {0.6f, 3.3f, -0.86f}, "enable_facebtn"};
        case 7: return {6, {0.6f, 2.6f, 0.7f}, "enable_btn2"};
        case 8: return {7, {0.6f, 2.86f, -0.68f}, "enable_glitter"};
        case 9: return {3, {1.018685f, 3.547608f, 0.1534501f}, "enable_cutter"};
        case 10: return {8, {0.6f, 2.6f, 0.7f}, "enable_cap"};
        case 11: return {9, {1.06f, 3.195983f, 0.0192337f}, "enable_ballBtn"};
        case 12: return {10, {0.47f, 2.16f, 0.12f}, "enable_glitterBtn"};
        case 13: return {11, {0.43f, 2.16f, 0.12f}, "enable_uniBtn"};
        case 14: return {4, {0.31f, 2.32f, 0.12f}, "enable_maskCloth"};
        case 15: return {8, {-0.19f, 2.65f, 0.12f}, "enable_fluid"};
        case 16: return {5, {0.6f, 2.6f, 1.5f}, "enable_maskara"};
        case 17: return {6, {-0.31f, 3.04f, 0.78f}, "moveknife2"};
        default: return {-1, {}, nullptr};
    }
}

}  // namespace

void new_scene::click_item(std::string itm) {
    const int number = slime::colourNumberFromText(itm).value_or(0);
    const Dispatch step = dispatchFor(number);
    // Unreadable text was turned into 0, which has no entry, so this one test covers bad text and
    // numbers outside 1 to 17.
    if (!step.handler) {
        log::warning("new_scene: click_item got \"" + itm + "\", not an item number");
        return;
    }
    // Past the final trigger every item stays where it is; a drag picker
    // repeats the pick of its item on every frame.
    if (count_all >= finalTrigger() || number == itm1)
        return;
    // Remembering the number is what blocks a repeated pick. It holds only the latest one, so
    // picking another item lifts the block on the first.
    itm1 = number;
    // The items stay closed during the move and the step that follows it; active_all opens them
    // again.
    setItemColliders(items, false);
    if (isActivity2())
        setItemColliders(item2, false);
    // A count carried from another scene is lowered before its step runs.
    if (number == 6)
        resetNeedle1Count();
    if (number == 9 || number == 11)
        lowerSoapCarry();

    GameObject* moved = item(step.itemIndex);
    if (!moved) {
        log::warning("new_scene: item " + itm + " has no object in this scene");
        return;
    }
    const std::string handler = step.handler;
    // The callback runs half a second later, long after this method has returned, so it holds its
    // own copy of the name. It also uses this, so the controller must still exist when the tween
    // ends.
    moveLinear(moved, step.target, 0.5f).onComplete([this, handler] {
        sendHandler(handler);
    });
    if (number == 1)
        setActive(ind12.get(), false);
    // Item 17 is also scaled, with z negative and so mirrored, and turned. All three tweens last
    // 0.5 s, so they finish together with the arrival.
    if (number == 17) {
        tween::scale(moved->transform(), Vec3{0.3f, 0.3f, -0.3f}, 0.5f).ease(Ease::Linear);
        turnLinear(moved, {-90, -90, 0}, 0.5f);
    }

    if (isGalaxy()) {
        // The label restarts "move_text1" at once, and the routine started below restarts
        // "move_text2" on it five seconds later.
        if (GameObject* label = find("names2"))
            rewindAndPlay(label, "move_text1");
        startRoutine("move_text");
    }
    // Sprites are stored by item number less one, so item 3 shows test_sp[2]. Items from 14 up
    // leave the sprite as it was.
    if (number < 14 && names && test_sp.has(itm1 - 1)) {
        if (auto* sprite = names->getComponent<SpriteRenderer>())
            sprite->sprite = test_sp[itm1 - 1];
    }
}

void new_scene::sendHandler(const std::string& handler) {
    gameObject().sendMessage(handler);
}

Routine new_scene::move_text() {
    co_await waitSeconds(5);
    // Looked up after the wait, so no pointer is held across the five seconds in which the label
    // could disappear.
    if (GameObject* label = find("names2"))
        rewindAndPlay(label, "move_text2");
}

void new_scene::click_item_2(std::string itm_name) {
    itm2 = slime::colourNumberFromText(itm_name).value_or(0);
    // Unreadable text gives itm2 the value 0 and so index -1, which the range check has to reject.
    // A pick after the final count is refused here too, with the same warning.
    if (count_all >= finalTrigger() || !item2.has(itm2 - 1) || !item2[itm2 - 1]) {
        log::warning("new_scene: click_item_2 got \"" + itm_name + "\", not a second-row item");
        return;
    }
    GameObject* picked = item2[itm2 - 1].get();
    // The targets are local positions, so the parent changes before the tween starts. Item 7 is
    // moved on to "newscene_activty2" below, and its target is measured from there.
    reparent(picked, bowl.get());
    setItemColliders(item2, false);
    setItemColliders(items, false);
    // The number decides what runs on arrival: 1 to 6 lead to change_btn, 7 to enable_balls, and
    // anything higher to add_box_col.
    if (itm2 >= 1 && itm2 <= 6) {
        moveLinear(picked, {0.1479316f, 2.973848f, 0.1486027f}, 0.5f).onComplete([this] {
            change_btn();
        });
        setActive(ind12.get(), false);
        moveLinear(find("squishy ball"), {-5.75f, 0.37f, -30}, 0.5f);
        showName(3);
    } else if (itm2 == 7) {
        reparentUnder(picked, "newscene_activty2");
        moveLinear(picked, {0, 1.06f, -18.75f}, 0.5f).onComplete([this] { enable_balls(); });
        showName(4);
    } else {
        moveLinear(picked, {0.1479316f, 2.973848f, 0.1486027f}, 0.5f).onComplete([this] {
            add_box_col();
        });
        moveLinear(find("balls_container"), {-1.19f, 0.37f, -30}, 0.5f);
    }
}

// Takes an index counted from 0, where click_item first subtracts one from its number; showName(3)
// shows the sprite that item 4 would. An index past the list keeps the current sprite.
void new_scene::showName(long index) {
    if (names && test_sp.has(index)) {
        if (auto* sprite = names->getComponent<SpriteRenderer>())
            sprite->sprite = test_sp[index];
    }
}

// --- Camera and steps ----------------------------------------------------------------------

void new_scene::move_came1() {
    rewindAndPlay(cam.get(), "move_1");
}

void new_scene::move_came2() {
    rewindAndPlay(cam.get(), "move_2");
    // Counts one finished step. checkFinalPhase tests for exact values, so a step must call this
    // once: going from 8 to 10 between two updates would pass over the 9 it waits for.
    count_all += 1;
}

void new_scene::active_all() {
    // After the final count the items must stay closed, and the camera must not be rewound under
    // the final phase.
    if (count_all >= finalTrigger())
        return;
    if (isActivity2())
        setItemColliders(item2, true);
    setItemColliders(items, true);
    rewindPresets(cam.get(), "move_1");
    rewindPresets(cam.get(), "move_1");
}

// --- Each frame ------------------------------------------------------------------------------

void new_scene::Update() {
    // Runs before the input checks, so a step that holdLipstick finishes in this frame can start
    // the final phase only in the next one.
    checkFinalPhase();
    checkNeedles();
    followFinger();
    holdLipstick();
    checkSoap();
    checkCream();
    checkDrops();
}

void new_scene::checkFinalPhase() {
    // The three branches differ in the count they wait for, 9 here and in the classic variant but
    // 11 in the galaxy one, and only this one hides the cloth pieces and moves the name away.
    if (isActivity2() && count_all == 9) {
        playPresets(cam.get(), "zoom_obj");
        playPresets(cam.get(), "rotate_2");
        for (const Ref<GameObject>& piece : clothMesh)
            setActive(piece.get(), false);
        startRoutine("do_ture");
        moveLinear(names.get(), {0.6f, 2.6f, 40}, 0.5f);
        // Stepping past the awaited value keeps the next frame from starting the presets and the
        // routine a second time; the other branches do the same.
        count_all = 10;
    } else if (isGalaxy() && count_all == 11) {
        playPresets(cam.get(), "zoom_obj");
        playPresets(cam.get(), "rotate_2");
        startRoutine("do_ture");
        count_all = 12;
    } else if (count_all == 9 && isClassic()) {
        playPresets(cam.get(), "zoom_obj");
        playPresets(cam.get(), "rotate_2");
        startRoutine("do_ture");
        count_all = 10;
    }
}

void new_scene::followFinger() {
    // Start clears hit_all and do_ture sets it, so the marker stays put while the items are being
    // worked on.
    if (!Input::getMouseButton(0) || !hit_all)
        return;
    Camera* camera = Camera::main();
    if (!camera)
        return;
    // A touch has no depth of its own, so this object's distance from the camera is used for the
    // conversion back to world space.
    screenPosition = camera->worldToScreenPoint(transform().position());
    const Vec3 touch = Input::mousePosition();
    currentPosition = camera->screenToWorldPoint({touch.x, touch.y, screenPosition.z});
    // Only x and z follow the finger; the height is held at 0.84.
    if (GameObject* marker = find("mousedownobj"))
        marker->transform().setPosition({currentPosition.x, 0.84f, currentPosition.z});
}

void new_scene::holdLipstick() {
    GameObject* button = lipBtn.get();
    // The button's visibility also serves as the step's state: nothing is counted before it is
    // shown or after it is hidden again.
    if (!button || !button->activeInHierarchy() || !Input::getMouseButton(0))
        return;
    // Adds 1 for each held frame. From 0 that takes 101 frames, and the next held frame finishes
    // the step, so the time needed depends on the frame rate. Lifting the finger pauses the count
    // without resetting it.
    if (lip_val <= 100) {
        lip_val += 1;
        setBlend(lipstick.get(), 0, lip_val);
        return;
    }
    reparent(lipstick.get(), bowl.get());
    // Hiding the button makes the check at the top fail from the next frame on, so move_came2
    // counts this step once.
    button->setActive(false);
    move_came2();
    setActive(ind3.get(), false);
    setActive(item(1), false);
}

// --- The final phase -------------------------------------------------------------------------

Routine new_scene::do_ture() {
    // Leaves the camera presets started in checkFinalPhase two seconds before the squish begins to
    // take input.
    co_await waitSeconds(2);
    if (cam) {
        if (auto* squish = cam->getComponent<MeshDeformerMultiInput>())
            squish->setEnabled(true);
    }
    // Set even when no squish was found on the camera, so followFinger works either way.
    hit_all = true;
    // ind10 appears on a first play only; a replay goes without it.
    if (!GameManager2_new::Instance().scene_complete)
        setActive(ind10.get(), true);
}

const List<Color>& new_scene::stagePalette() const {
    // The list names run one behind the colour numbers: colour 1 uses mycolor and colour 3 uses
    // mycolor2. Colour 7, any higher number and the 0 of a colour not yet chosen all use mycolor6.
    switch (mat_color) {
        case 1: return mycolor;
        case 2: return mycolor1;
        case 3: return mycolor2;
        case 4: return mycolor3;
        case 5: return mycolor4;
        case 6: return mycolor5;
        default: return mycolor6;
    }
}

Routine new_scene::change_color() {
    co_await waitSeconds(1);
    const List<Color>& palette = stagePalette();
    // Read after the one-second wait, so the index is the count as it stands now and not as it was
    // when the routine was started.
    const int stage = count_color;
    if (palette.has(stage) && main_slime) {
        if (auto* renderer = main_slime->getComponent<Renderer>())
            renderer->material()->color = palette[stage];
    } else {
        log::warning("new_scene: no stage colour " + std::to_string(stage) + " for colour " +
                     std::to_string(mat_color));
    }
    // Checked apart from the recolouring, so a missing palette entry does not hold the bowl back.
    // Counts above 5 leave it where it is.
    if (count_color <= 5)
        sinkBowl();
}

void new_scene::sinkBowl() {
    if (!bowl)
        return;
    Transform& t = bowl->transform();
    const Vec3 p = t.localPosition();
    if (p.x > -1.7f)
        t.setLocalPosition({p.x, p.y - 0.1f, p.z});
    else
        hit_all = false;
}

Routine new_scene::change_color_unicorn() {
    co_await waitSeconds(1);
    const int stage = count_color;
    // Swaps the whole material where change_color only tints it. The list is indexed by stage from
    // 0 here, while startReplay reads the same list by chosen colour from 1. A stage without an
    // entry is passed over with no warning.
    if (mycolorUnicorn.has(stage) && main_slime)
        setMaterial(main_slime.get(), mycolorUnicorn[stage]);
    if (count_color <= 5)
        sinkBowl();
}

SL_REGISTER(new_scene);
