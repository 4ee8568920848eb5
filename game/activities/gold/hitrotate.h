// The powder puff under the gold face-powder box: each bump of the box
// (tag "hitcol") that turns into this trigger grows the powder heap
// `triangles` a little, adds a flake (a small copy of the heap) under
// `hitP` and raises `count`, which the gold controller watches.
//
// Decisions a reader may question:
// - Every pass counts, not every bump once: turning the box is the work.
// - `count` is class-wide and never reset here; the controller puts it
//   back to 0 when the powder step ends, so it carries across scenes.
// - Flakes land at random places on the heap, from the scene's seeded
//   random source.
#pragma once

#include "platform/script.h"

class hitrotate : public sl::Script {
public:
    static void describe(sl::ClassBuilder<hitrotate>& c);

    static inline sl::ClassWide<int> count{"hitrotate.count", 0};

    sl::Ref<sl::GameObject> triangles;  // the growing heap, also a flake's template
    sl::Ref<sl::GameObject> hitP;       // holds the flakes

    void OnTriggerEnter(sl::Collider* other) override;
};
