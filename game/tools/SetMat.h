// Gives every child of its object the material `mat` when it starts, so a
// group of pieces (the sparkles in a shaker, the slices of a bar) is
// coloured in one place in the scene.
//
// Decisions a reader may question:
// - Only the direct children, each on its first renderer slot; a child
//   without a renderer is left alone. Without `mat` nothing changes.
#pragma once

#include <memory>

#include "platform/script.h"
#include "platform/visual/material.h"

class SetMat : public sl::Script {
public:
    static void describe(sl::ClassBuilder<SetMat>& c);

    std::shared_ptr<sl::Material> mat;

    void Start() override;
};
