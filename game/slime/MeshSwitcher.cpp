/*
 * Walks the player through choosing a shape, a colour and a decoration, and loads the chosen shape
 * into the simulated slime. changeMesh leads to the colour panel, or for the lips straight to the
 * decoration panel; changeMat leads on to decorations, and changeParticles ends at the fill
 * slider. The handlers share m_Index, the shape last loaded, and partVal, the decoration the
 * slider acts on, so changeToFull and changePartVal depend on what the earlier steps stored.
 * goback and clickBack return to the shape panel.
 */
#include "game/slime/MeshSwitcher.h"

#include <algorithm>

#include "game/audio/SoundManager1.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween.h"
#include "platform/visual/renderers.h"

namespace {

constexpr sl::Color kRed{1, 0, 0, 1};
constexpr sl::Color kGreen{0, 1, 0, 1};
constexpr int kLips = 0;
constexpr int kNose = 3;

// Dereferences without a check, so the panel references must be bound; popS, which playPop tests,
// may be left empty.
void show(const sl::Ref<sl::GameObject>& object, bool visible) {
    object->setActive(visible);
}

template <class C>
void showControl(const sl::Ref<C>& control, bool visible) {
    control->gameObject().setActive(visible);
}

// Flips a 0/1 toggle, colouring the button red for 0 and green for 1.
void flipColour(const sl::Ref<sl::Button>& button, int& toggle) {
    // The colour follows the value before the flip: from 0 the first click paints red and stores
    // 1, the second paints green and stores 0. The toggle flips even if the button has no image.
    if (auto* image = button->gameObject().getComponent<sl::Image>())
        image->color = toggle == 0 ? kRed : kGreen;
    toggle = toggle == 0 ? 1 : 0;
}

}  // namespace

void MeshSwitcher::describe(sl::ClassBuilder<MeshSwitcher>& c) {
    SL_BIND(c, m_Slime);
    SL_BIND(c, m_Scale);
    SL_BIND(c, m_Meshes);
    SL_BIND(c, shapePanel);
    SL_BIND(c, colorPanel);
    SL_BIND(c, particlePanel);
    SL_BIND(c, partParent);
    SL_BIND(c, slide);
    SL_BIND(c, UiBtns);
    SL_BIND(c, backBtn);
    SL_BIND(c, homeBtn);
    SL_BIND(c, expend);
    SL_BIND(c, m_Index);
    SL_BIND(c, count);
    SL_BIND(c, btnImg);
    SL_BIND(c, lipsMat);
    SL_BIND(c, noseMat);
    SL_BIND(c, timeBtn);
    SL_BIND(c, colorBtn);
    SL_BIND(c, fullBtn);
    SL_BIND(c, colorMat);
    SL_BIND(c, mySlider);
    SL_BIND(c, popS);
    SL_BIND(c, partVal);
    SL_BIND(c, countclr);
    SL_BIND(c, countclr2);
    SL_BIND(c, changeMesh);
    SL_BIND(c, changeToFull);
    SL_BIND(c, changeMat);
    SL_BIND(c, changeParticles);
    SL_BIND(c, changePartVal);
    SL_BIND(c, changeTimeColor);
    SL_BIND(c, changeFullBtnColor);
    SL_BIND(c, goback);
    SL_BIND(c, clickBack);
}

void MeshSwitcher::OnEnable() {
    if (SoundManager1* sounds = SoundManager1::instance.live())
        sounds->StopBackgroundMusic();
}

void MeshSwitcher::SetFromMesh(const sl::Mesh& mesh) {
    SoftSlime& slime = *m_Slime;
    // Sizing comes first because the loop below writes by index into the slime's arrays.
    slime.resize(mesh.vertexCount(), mesh.triangleCount());
    sl::Vec2 low{0, 0}, high{0, 0};
    for (int i = 0; i < mesh.vertexCount(); ++i) {
        sl::Vec3 p = mesh.vertices[i] * m_Scale;
        slime.positions[i] = p;
        // The texture coordinates carry the scaled x and y, in the same units as the bounds passed
        // to the shader below.
        slime.uv0[i] = {p.x, p.y, 0, 0};
        slime.restPositions[i] = p;
        slime.targetPositions[i] = p;
        slime.elasticity[i] = 1;
        slime.lockWeight[i] = 1;
        // The first vertex seeds the extent, because starting from zero would force the origin
        // into it: x values 2, 5 and 3 give 2 to 5, not 0 to 5. A mesh without vertices leaves the
        // extent at zero.
        if (i == 0) {
            low = high = {p.x, p.y};
        } else {
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
    }
    // The length comes from the slime's array, so the mesh must hold at least that many indices.
    std::copy(mesh.triangles.begin(), mesh.triangles.begin() + slime.triangles.size(),
              slime.triangles.begin());
    sl::Shader::setGlobalVector("_Slime_Bounds", {low.x, low.y, high.x, high.y});
    slime.upload();
    slime.rebuild();
    if (auto* box = slime.gameObject().getComponent<sl::BoxCollider>())
        box->size = {100, 100, 0.1f};
    else
        sl::log::warning("MeshSwitcher: the slime has no box collider to size");
}

void MeshSwitcher::setSlimeMaterial(const std::shared_ptr<sl::Material>& material) {
    if (auto* renderer = m_Slime->gameObject().getComponent<sl::Renderer>())
        renderer->setSharedMaterial(material);
}

// Undoes the height of 1.1 and the half turn that the nose gets in changeMesh. Both changes are
// tweens, so the pose is not yet reached when this returns.
void MeshSwitcher::resetPose() {
    sl::Transform& t = m_Slime->transform();
    sl::tween::moveLocalY(t, 0, 0.1f).ease(sl::Ease::Linear);
    sl::tween::rotateLocal(t, {0, 0, 0}, 0.01f).ease(sl::Ease::Linear);
}

void MeshSwitcher::playPop() {
    if (sl::AudioSource* pop = popS.get())
        pop->play();
}

// Null covers both a missing child and a child without a spawner, so callers need only one test.
DecorationSpawner* MeshSwitcher::decoration(int index) const {
    sl::Transform* child = partParent->transform().child(index);
    return child ? child->gameObject().getComponent<DecorationSpawner>() : nullptr;
}

void MeshSwitcher::changeMesh(int meshVal) {
    // Shape 0 is the fallback for every other index, so without it nothing can be loaded and the
    // panels stay as they are.
    if (m_Meshes.count() == 0 || !m_Meshes[0]) {
        sl::log::warning("MeshSwitcher: no shape meshes to load");
        return;
    }
    // An empty slot falls back in the same way as an index past the list: with four meshes, both 7
    // and an unfilled 2 give m_Index 0.
    m_Index = m_Meshes.has(meshVal) && m_Meshes[meshVal] ? meshVal : 0;
    SetFromMesh(*m_Meshes[m_Index]);
    sl::Transform& slimeTransform = m_Slime->transform();
    sl::Ref<sl::GameObject> panel = colorPanel;
    switch (meshVal) {
        case kLips:
            setSlimeMaterial(lipsMat);
            showControl(colorBtn, false);
            showControl(fullBtn, false);
            resetPose();
            // The lips have just been given their own material, so the colour step is skipped.
            panel = particlePanel;
            break;
        case 1:
            m_Slime->regenerateOverTime = false;
            showControl(timeBtn, false);
            showControl(fullBtn, false);
            slimeTransform.setLocalScale({0.8f, 0.8f, 0.8f});
            resetPose();
            break;
        case 2:
            resetPose();
            break;
        case kNose:
            sl::tween::rotateLocal(slimeTransform, {0, 180, 0}, 0.01f).ease(sl::Ease::Linear);
            sl::tween::moveLocalY(slimeTransform, 1.1f, 0.1f);
            // This is only the starting look: the colour panel still opens for the nose, and
            // changeMat replaces the material.
            setSlimeMaterial(noseMat);
            showControl(fullBtn, false);
            break;
        default:
            break;
    }
    show(shapePanel, false);
    show(panel, true);
    playPop();
    show(homeBtn, false);
    show(backBtn, true);
}

std::string MeshSwitcher::dataProblem() const {
    // Only slots are counted. An empty one is left to changeMesh, which falls back to shape 0 or,
    // if slot 0 itself is empty, warns and loads nothing.
    if (m_Meshes.count() < 4)
        return "needs at least four shape meshes (0 lips ... 3 nose), has " +
               std::to_string(m_Meshes.count());
    return {};
}

void MeshSwitcher::changeMat(int matVal) {
    if (!colorMat.has(matVal)) {
        sl::log::warning("MeshSwitcher: no colour " + std::to_string(matVal) + " (" +
                         std::to_string(colorMat.count()) + " colours)");
        return;
    }
    setSlimeMaterial(colorMat[matVal]);
    show(colorPanel, false);
    show(particlePanel, true);
    playPop();
}

void MeshSwitcher::changeParticles(int part) {
    if (!partParent->transform().child(part)) {
        sl::log::warning("MeshSwitcher: no decoration " + std::to_string(part) + " (" +
                         std::to_string(partParent->transform().childCount()) + " under " +
                         partParent->name() + ")");
        return;
    }
    // Stored for changePartVal, which has no index of its own and looks the spawner up again from
    // this.
    partVal = part;
    // Switching all of them off first leaves just the chosen decoration active, whichever was on
    // before.
    for (sl::Transform* child : partParent->transform().children())
        child->gameObject().setActive(false);
    DecorationSpawner* spawner = decoration(part);
    partParent->transform().child(part)->gameObject().setActive(true);
    show(particlePanel, false);
    show(slide, true);
    // changeMesh hides timeBtn and fullBtn for shape 1, and this group is not opened for it
    // either.
    if (m_Index != 1)
        show(UiBtns, true);
    if (spawner)
        spawner->setFill(kStartFill);
    playPop();
}

void MeshSwitcher::changePartVal() {
    // The full slider range covers half the fill: 1 gives 0.5, and 0.16 gives the 0.08 that
    // changeParticles starts with.
    float x = mySlider->value() * kSliderFillShare;
    if (auto* sound = mySlider->gameObject().getComponent<sl::AudioSource>()) {
        // Starting the clip only when it is silent keeps a drag, which can call this many times,
        // from restarting it at each step.
        if (!sound->isPlaying())
            sound->play();
    }
    if (DecorationSpawner* spawner = decoration(partVal))
        spawner->setFill(x);
}

// A two-way switch whose state is count: one press builds the full mesh, the next reloads the
// shape kept in m_Index. m_Index must name a filled slot by then, which changeMesh ensures when it
// loads a shape.
void MeshSwitcher::changeToFull() {
    sl::Transform& slimeTransform = m_Slime->transform();
    if (count == 0) {
        m_Slime->rebuildFullMesh(true);
        count = 1;
        btnImg->sprite = expend[0];
        sl::tween::rotateLocal(slimeTransform, {0, 0, 0}, 0.01f).ease(sl::Ease::Linear);
        sl::tween::moveLocalY(slimeTransform, 0, 0.01f);
    } else {
        SetFromMesh(*m_Meshes[m_Index]);
        count = 0;
        btnImg->sprite = expend[1];
        // The full mesh was turned back to zero rotation, so the nose needs its half turn again.
        if (m_Index == kNose)
            sl::tween::rotateLocal(slimeTransform, {0, 180, 0}, 0.01f).ease(sl::Ease::Linear);
    }
}

void MeshSwitcher::changeTimeColor() {
    flipColour(timeBtn, countclr);
}

void MeshSwitcher::changeFullBtnColor() {
    // Each button has its own toggle, so the two colours change independently.
    flipColour(fullBtn, countclr2);
}

// Touches neither the slider panel nor the decorations; clickBack is the handler that clears those
// as well.
void MeshSwitcher::goback() {
    show(particlePanel, false);
    show(colorPanel, false);
    show(shapePanel, true);
    show(homeBtn, true);
    show(backBtn, false);
}

void MeshSwitcher::clickBack() {
    show(colorPanel, false);
    show(particlePanel, false);
    show(slide, false);
    show(shapePanel, true);
    // Without this the chosen decoration would stay active behind the shape panel.
    for (sl::Transform* child : partParent->transform().children())
        child->gameObject().setActive(false);
    show(homeBtn, true);
    show(backBtn, false);
}

SL_REGISTER(MeshSwitcher);
