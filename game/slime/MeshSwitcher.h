// The user-interface handlers of the shape-and-decorate scene: choosing the
// simulated slime's shape, colour and decoration, the decoration fill
// slider, the expand button and the panels.
//
// A shape is loaded by SetFromMesh: the shape mesh, scaled by m_Scale,
// becomes the slime's positions, rest and target positions (elasticity and
// lock 1), its 2D extent goes to the shader vector "_Slime_Bounds", and the
// slime's box collider becomes a large flat catcher (100, 100, 0.1).
//
// Some handlers hide buttons or switch regeneration off and nothing turns
// them back on; that is how the scene behaves and is kept.
//
// Indices from the buttons are checked: a shape past m_Meshes loads shape 0
// (and the nose's turn needs four shapes, which `--check` insists on), a
// colour past colorMat or a decoration past partParent's children logs a
// warning and changes nothing.
#pragma once

#include <memory>

#include "game/slime/sim/DecorationSpawner.h"
#include "game/slime/sim/SoftSlime.h"
#include "platform/audio/audio_source.h"
#include "platform/script.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"
#include "platform/visual/material.h"
#include "platform/visual/mesh.h"
#include "platform/visual/sprite.h"

class MeshSwitcher : public sl::Script {
public:
    static void describe(sl::ClassBuilder<MeshSwitcher>& c);

    sl::Ref<SoftSlime> m_Slime;
    float m_Scale = 1;
    sl::List<std::shared_ptr<sl::Mesh>> m_Meshes;  // 0 lips, 3 nose
    sl::Ref<sl::GameObject> shapePanel, colorPanel, particlePanel;
    sl::Ref<sl::GameObject> partParent;  // children: decoration emitters
    sl::Ref<sl::GameObject> slide;       // the fill slider's panel
    sl::Ref<sl::GameObject> UiBtns;
    sl::Ref<sl::GameObject> backBtn, homeBtn;
    sl::List<std::shared_ptr<sl::Sprite>> expend;  // [0] full mesh on, [1] a shape on
    int m_Index = 0;
    int count = 0;  // 0: a shape is on, 1: the full mesh is on
    sl::Ref<sl::Image> btnImg;
    std::shared_ptr<sl::Material> lipsMat, noseMat;
    sl::Ref<sl::Button> timeBtn, colorBtn, fullBtn;
    sl::List<std::shared_ptr<sl::Material>> colorMat;
    sl::Ref<sl::Slider> mySlider;
    sl::Ref<sl::AudioSource> popS;
    int partVal = 0;
    int countclr = 0, countclr2 = 0;

    void OnEnable() override;

    void changeMesh(int meshVal);
    void changeToFull();
    void changeMat(int matVal);
    void changeParticles(int part);
    void changePartVal();
    void changeTimeColor();
    void changeFullBtnColor();
    void goback();
    void clickBack();

    void SetFromMesh(const sl::Mesh& mesh);
    std::string dataProblem() const override;

    // The fill a chosen decoration starts with, and the slider's share.
    static constexpr float kStartFill = 0.08f;
    static constexpr float kSliderFillShare = 0.5f;

private:
    void setSlimeMaterial(const std::shared_ptr<sl::Material>& material);
    void resetPose();
    void playPop();
    DecorationSpawner* decoration(int index) const;
};
