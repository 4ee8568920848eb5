// Gives the slime of a follow-up toy the look of the slime the child made,
// once, when the scene starts: gold by "goldVal", else by where the slime
// came from ("unicornval": 1 unicorn, 2 galaxy, 3 rainbow, 4 DIY), else the
// plain colour the player chose last (ChosenColour::material_colors). The
// unicorn and galaxy slimes have their own objects and camera, unless the
// scene is the gold play scene (its marker object "goldSimulation"), whose
// one slime takes their material instead.
//
// Decisions a reader may question:
// - Every list is indexed by a 1-based colour number through one guarded
//   lookup (slime::colourEntry): a cosmetic colour of 0 (a run that chose
//   none) or a stored "goldVal" past goldMat keeps the slime's material and
//   logs a warning; the shows and the camera switch still run.
// - unicorn[0] and unicorn[1] are colour numbers 1 and 2 of that list.
// - obj_colors_slime_press, the pressing machine's version, shares the
//   fields and the camera switch and derives from this class.
#pragma once

#include <memory>

#include "platform/script.h"
#include "platform/visual/material.h"

class obj_colors : public sl::Script {
public:
    static void describe(sl::ClassBuilder<obj_colors>& c);

    // Scene data.
    sl::List<std::shared_ptr<sl::Material>> mymat;    // plain colours, by the chosen colour
    sl::List<std::shared_ptr<sl::Material>> goldMat;  // gold shades, by "goldVal"
    sl::List<std::shared_ptr<sl::Material>> unicorn;  // [0] unicorn (and DIY), [1] galaxy
    std::shared_ptr<sl::Material> rainbow;
    sl::Ref<sl::GameObject> SlimeObj, glaxySlime, unicornSlime;
    sl::Ref<sl::GameObject> cam1, light1, cam2, light2;

    void Start() override;

protected:
    template <class T>
    static void describeLooks(sl::ClassBuilder<T>& c);

    using Materials = sl::List<std::shared_ptr<sl::Material>>;
    // The material of a 1-based colour number, or null (warned).
    const std::shared_ptr<sl::Material>* look(const Materials& list, long number,
                                              const char* listName) const;
    // SlimeObj hidden; the second camera and light on, the first off.
    void switchCameras();
    void show(const sl::Ref<sl::GameObject>& object);

private:
    void setSlimeMaterial(const std::shared_ptr<sl::Material>* material);
};

template <class T>
void obj_colors::describeLooks(sl::ClassBuilder<T>& c) {
    SL_BIND(c, mymat);
    SL_BIND(c, goldMat);
    SL_BIND(c, unicorn);
    SL_BIND(c, rainbow);
    SL_BIND(c, SlimeObj);
    SL_BIND(c, glaxySlime);
    SL_BIND(c, unicornSlime);
    SL_BIND(c, cam1);
    SL_BIND(c, light1);
    SL_BIND(c, cam2);
    SL_BIND(c, light2);
}
