/*
 * Finds a scene's controller and passes requests to it without knowing its concrete class. The
 * lookups chain from object to ToolController to a newly filled ToolFields, and a null at either
 * link yields empty fields. Callers can therefore nest the calls and hand a field to setShown
 * unchecked.
 */
#include "game/tools/tool_controller.h"

#include "game/slime/colour_lookup.h"

namespace tools {

sl::GameObject* cosmeticControllerObject() {
    // The order decides when several exist: "newscene" is used only if neither of the other two is
    // found.
    for (const char* name : {kActivity2Controller, kGalaxyController, kClassicController}) {
        if (sl::GameObject* object = sl::find(name))
            return object;
    }
    return nullptr;
}

ToolController* controllerOn(sl::GameObject* object) {
    return object ? object->getComponent<ToolController>() : nullptr;
}

ToolFields fieldsOf(sl::GameObject* object) {
    if (ToolController* controller = controllerOn(object))
        return controller->toolFields();
    return {};
}

bool callByName(sl::GameObject& object, const char* operation, const sl::Value& arg) {
    // The result is read as the number of scripts that answered; zero leads to the warning.
    if (object.sendMessage(operation, arg) > 0)
        return true;
    sl::log::warning(std::string("no script on \"") + object.name() + "\" answers " + operation);
    return false;
}

void setShown(sl::GameObject* object, bool shown) {
    if (object)
        object->setActive(shown);
}

std::shared_ptr<sl::Material> paletteEntry(const ToolFields& fields, int colourNumber,
                                           const char* who) {
    if (!fields.mat_colors) {
        sl::log::warning(std::string(who) + ": no controller palette mat_colors");
        return nullptr;
    }
    const auto* entry = slime::colourEntry(*fields.mat_colors, colourNumber, who, "mat_colors");
    // The entry points at the list's own shared_ptr. Returning it by value gives the caller a
    // share in the material, while a missing entry becomes null.
    return entry ? *entry : nullptr;
}

}  // namespace tools
