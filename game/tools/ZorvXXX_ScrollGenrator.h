// A scroll list builder: when first enabled it makes one copy of the item
// template under the list's content per picture, numbered from 1, puts the
// picture on the copy's image (or its first child's), and makes the copy's
// button report its number: a click sends `methodName` with the number to
// `ScriptObject`.
#pragma once

#include <memory>
#include <string>

#include "platform/script.h"

class ZorvXXX_ScrollGenrator : public sl::Script {
public:
    static void describe(sl::ClassBuilder<ZorvXXX_ScrollGenrator>& c);

    sl::Ref<sl::GameObject> item;  // the template of one list entry
    bool IsChildSpriteChange = false;
    sl::Ref<sl::GameObject> SetToChild;  // the list's content
    sl::List<std::shared_ptr<sl::Sprite>> ItemImageList;
    sl::Ref<sl::GameObject> ScriptObject;
    std::string methodName;
    int a = 0;         // the number of the last click
    int previous = 0;  // kept for scene data

    void Start() override;
    void ButtonClick(int k);
};
