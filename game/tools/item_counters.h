// Class-wide counters that the item tools raise and the activity
// controllers watch each frame. The controllers still name them as their
// own (new_scene::SoapPiece, DiyScene::CountSplineHit ...); they live here,
// below the activities, so that a tool raises them without including an
// activity. They are kept for the process, as the game expects: a scene
// resets those it starts afresh, never all of them.
#pragma once

#include "platform/core/class_wide.h"

// The cosmetic controller's (new_scene's) counters.
struct CosmeticCounters {
    // Soap pieces cut off (hit_soap); carried across scenes.
    static inline sl::ClassWide<int> SoapPiece{"new_scene.SoapPiece", 0};
    // Cream segments that touched the slime (splineHit).
    static inline sl::ClassWide<int> CountSplineHit{"new_scene.CountSplineHit", 0};
    // Drops caught in "collisionDrops" (hitDrops).
    static inline sl::ClassWide<int> countBalls{"new_scene.countBalls", 0};
    // Whether the controller's create_one pours.
    static inline sl::ClassWide<bool> create_it{"new_scene.create_it", false};
    // Colour stages and held frames of the final squish (also slime_drag).
    static inline sl::ClassWide<int> count_color{"new_scene.count_color", 0};
    static inline sl::ClassWide<int> count_it{"new_scene.count_it", 0};
};

// The DIY controller's (DiyScene's) counters.
struct DiyCounters {
    // Cream segments that touched the slime (splineHit).
    static inline sl::ClassWide<int> CountSplineHit{"DiyScene.CountSplineHit", 0};
};
