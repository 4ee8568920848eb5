/*
 * Start turns the picture list into list entries, and each entry's button is wired at run time to
 * call ButtonClick on this same object, which records the number and passes it on as a message.
 * The two halves are joined by the names written into the binding, so renaming the class or the
 * method means changing those strings too.
 */
#include "game/tools/ZorvXXX_ScrollGenrator.h"

#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"

using namespace sl;

void ZorvXXX_ScrollGenrator::describe(ClassBuilder<ZorvXXX_ScrollGenrator>& c) {
    SL_BIND(c, item);
    SL_BIND(c, IsChildSpriteChange);
    SL_BIND(c, SetToChild);
    SL_BIND(c, ItemImageList);
    SL_BIND(c, ScriptObject);
    SL_BIND(c, methodName);
    SL_BIND(c, a);
    SL_BIND(c, previous);
    SL_BIND(c, ButtonClick);
}

void ZorvXXX_ScrollGenrator::Start() {
    if (!item || !SetToChild) {
        log::warning("ZorvXXX_ScrollGenrator: no item template or list content");
        return;
    }
    // Copies are named after the first picture plus their number: a first picture called "cup"
    // gives cup1, cup2 and so on, and without one the name is the bare number.
    const std::string baseName = ItemImageList.empty() || !ItemImageList[0] ? "" : ItemImageList[0]->name;
    for (long k = 1; k <= static_cast<long>(ItemImageList.size()); ++k) {
        GameObject* copy = instantiate(*item, &SetToChild->transform());
        GameObject* pictured = copy;
        if (IsChildSpriteChange)
            pictured = copy->transform().child(0) ? &copy->transform().child(0)->gameObject() : nullptr;
        // A copy without the expected child or Image keeps the template's picture but is still
        // named, shown and wired.
        if (Image* image = pictured ? pictured->getComponent<Image>() : nullptr)
            image->sprite = ItemImageList[k - 1];
        copy->transform().setLocalScale({1, 1, 1});
        copy->setName(baseName + std::to_string(k));
        copy->setActive(true);
        if (Button* button = copy->getComponent<Button>()) {
            UiBinding click;
            click.target.reset(&gameObject());
            click.operation = "ButtonClick";
            click.component = "ZorvXXX_ScrollGenrator";
            click.argument = Value(static_cast<int>(k));
            click.hasArgument = true;
            button->onClick.push_back(std::move(click));
        }
    }
}

void ZorvXXX_ScrollGenrator::ButtonClick(int k) {
    a = k;
    if (GameObject* receiver = ScriptObject.get())
        receiver->sendMessage(methodName, Value(k));
    else
        log::warning("ZorvXXX_ScrollGenrator: no ScriptObject to tell about item " + std::to_string(k));
}

SL_REGISTER(ZorvXXX_ScrollGenrator);
