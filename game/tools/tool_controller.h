// How the shared tools reach the scene's controller without including an
// activity: the cosmetic controller (new_scene) and the DIY controller
// (DiyScene) implement ToolController, which hands a tool the few fields
// it shows, hides or reads; everything else a tool asks of a controller is
// a call by name (a message or a routine the controller declares).
//
//   if (sl::GameObject* object = tools::cosmeticControllerObject()) {
//       tools::setShown(tools::fieldsOf(object).ind4, false);
//       tools::callByName(*object, "move_came2");
//   }
//
// Decisions a reader may question:
// - The fields come as one plain struct, filled by the controller on each
//   request, instead of one virtual getter per field: the names stay the
//   controller's own data names, and a controller lacking a field leaves
//   it null, so a tool treats every field as optional.
// - The cosmetic controller sits on the first of "newscene_activty2",
//   "krembleSlimeGlaxy" and "newscene" that exists; the variant is told
//   apart by that name. A tool that the scene ties to one of them (the
//   activity2 ball box, the classic brush) looks that one name up instead.
// - A missing controller, or an object without one, is tolerated: the
//   tool gets empty fields, and a call by name that no script answers logs
//   a warning and does nothing.
#pragma once

#include <memory>

#include "platform/script.h"
#include "platform/visual/material.h"

namespace tools {

// The controller fields the tools use; null where the controller has none.
struct ToolFields {
    sl::GameObject* paintclr = nullptr;    // the first gloss brush
    sl::GameObject* paintclr2 = nullptr;   // the second gloss brush
    sl::GameObject* ind3 = nullptr;        // hint markers
    sl::GameObject* ind4 = nullptr;
    sl::GameObject* ind_rotate = nullptr;  // the "twist" hint of the lipstick
    sl::GameObject* indCutter = nullptr;   // the "slide the blade" hint
    sl::GameObject* knifeBtn = nullptr;    // the galaxy knife's hold button
    // The colour palette indexed by the chosen colour.
    const sl::List<std::shared_ptr<sl::Material>>* mat_colors = nullptr;
};

}  // namespace tools

class ToolController {
public:
    virtual ~ToolController() = default;
    virtual tools::ToolFields toolFields() const = 0;
};

namespace tools {

// Names of the cosmetic controller's object, one per scene variant.
inline constexpr const char* kActivity2Controller = "newscene_activty2";
inline constexpr const char* kGalaxyController = "krembleSlimeGlaxy";
inline constexpr const char* kClassicController = "newscene";
// The DIY controller's object.
inline constexpr const char* kDiyController = "DiyScript";

// The first of "newscene_activty2", "krembleSlimeGlaxy", "newscene" that
// is active in the scene, or null.
sl::GameObject* cosmeticControllerObject();
// The controller on the object, or null (also for a null object).
ToolController* controllerOn(sl::GameObject* object);
// Its fields, all null when there is no controller.
ToolFields fieldsOf(sl::GameObject* object);
// Sends the operation to the object's scripts (a routine starts as one);
// warns when nothing there declares it. Returns whether one did.
bool callByName(sl::GameObject& object, const char* operation, const sl::Value& arg = {});
// Shows or hides an optional object.
void setShown(sl::GameObject* object, bool shown);
// The palette entry of the 1-based colour number, or null with a warning.
std::shared_ptr<sl::Material> paletteEntry(const ToolFields& fields, int colourNumber,
                                           const char* who);

}  // namespace tools
