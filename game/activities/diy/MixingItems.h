// One ingredient of a 2D mixing scene: a jug of liquid, a bowl of powder, a
// salt or sugar shaker, a tray that pours butter pieces, or a tray of butter
// pieces the child taps one by one. The child drags the ingredient over the
// bowl and lets go: released inside the drop zone it pours with its own
// short routine (tilt and place, frames or a jug animation, particles, a
// sound, the bowl's contents layer growing) and completes once; released
// outside it flies home and can be taken again. Everything that differs
// between ingredients is scene data; the script knows no scene.
//
// Decisions a reader may question:
// - The drop zone is open: a release exactly on its border is outside.
// - A missed drop puts the held looks back only where the item has them:
//   the held sprite returns only with isChangeObjectImage, the hidden
//   object only with isObjectItemOffonDown, so an item without those
//   options still gets its release events (onEvent2).
// - The touch becomes a world point at screen depth 0 (screenPoint is never
//   set), which in the orthographic sandbox is the camera's plane; the
//   offset from the press keeps the item's own depth.
// - "About the world axes" is the local rotation of a root object; the
//   shake is 8 legs back and forth (loops(8, Yoyo)), ending where it began.
// - The tap tray's pieces: a tray without TryeButterPiece[0] logs a warning
//   and gets no tap button; the tap after the last piece completes the tray.
// - Layer moves (ItemMovePosition, ItemMovePositiondown) are local positions.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/input/gestures/bound_operation.h"
#include "platform/scene/enum_codec.h"
#include "platform/script.h"
#include "platform/tween/easing.h"
#include "platform/visual/animator.h"
#include "platform/visual/sprite.h"

class MixingItems : public sl::Script {
public:
    enum class objItemTypes { Liquied, PowderBowl, SaltandSuger, Butter, ButterClick };
    enum class ItemMoveOrScale { itemScale, ItemMove, none };
    enum class OnCompleteCall { ItemCall, MethodCall, none };

    // A notification without arguments that others subscribe to.
    class Notification {
    public:
        int subscribe(std::function<void()> handler);
        void unsubscribe(int id);
        void raise() const;
        bool empty() const { return handlers_.empty(); }

    private:
        std::vector<std::pair<int, std::function<void()>>> handlers_;
        int nextId_ = 1;
    };

    static void describe(sl::ClassBuilder<MixingItems>& c);

    using Sprites = sl::List<std::shared_ptr<sl::Sprite>>;
    using Operations = std::vector<sl::BoundOperation>;

    // Kind and events: press, release, a powder's bowl layer grows, a powder completes.
    objItemTypes ItemsType = objItemTypes::Liquied;
    Operations onEvent1, onEvent2, onEvent3, onEvent4;
    // Entry and home.
    bool isIAmFirst = false;
    sl::Vec3 ItemOldPosToGoBack;
    sl::Ease BackEase = sl::Ease::OutQuad;
    bool ItemScaleToHint = false;
    // Press look.
    bool isObjectHaveShadow = false;
    sl::Ref<sl::GameObject> Shadow;
    bool isChangeObjectImage = false;
    Sprites ChangeImage;  // [0] normal, [1] held
    bool isObjectItemOffonDown = false;
    sl::Ref<sl::GameObject> DownObjectOff;
    bool isOnDownSoundPlay = false;
    std::shared_ptr<sl::AudioClip> mouseDownItemSound;
    // Drop zone (x min, x max), (y min, y max), world space.
    sl::Vec2 XArea, YArea;
    // Pour position and tilt.
    bool isItemPosAreaObject = false;
    sl::Ref<sl::GameObject> itemposAreaObj;
    sl::Vec2 ItemPositionInArea;
    sl::Vec3 itemRotateValue;
    bool isrotateLeft = false;
    // Liquid look.
    bool isPlayJugAnimation = false;
    sl::Ref<sl::Animator> JugAnim;
    std::string jugAnimBool;
    Sprites ChangeSpriteofItem;
    // The bowl's contents layer.
    ItemMoveOrScale selectMoveScale = ItemMoveOrScale::none;
    bool isItemLayerUp = false;
    sl::Ref<sl::GameObject> BowlItemLayerToScaleup;
    float scaleUpTime = 1;
    sl::Ease scaleupEase = sl::Ease::OutQuad;
    sl::Ref<sl::GameObject> BowlItemLayerToMove;
    sl::Vec3 ItemMovePosition;
    float moveupTime = 1;
    sl::Ease moveupEase = sl::Ease::OutQuad;
    // The powder in the item's own bowl.
    ItemMoveOrScale selectMoveScaledown = ItemMoveOrScale::none;
    bool isItemLayerDown = false;
    sl::Ref<sl::GameObject> PowderItemLayerDown;
    float scaleDownTime = 1;
    sl::Ease scaleDownEase = sl::Ease::OutQuad;
    sl::Ref<sl::GameObject> BowlItemLayerToMovedown;
    sl::Vec3 ItemMovePositiondown;
    float movedowntime = 1;
    sl::Ease movedownEase = sl::Ease::OutQuad;
    // Effects while pouring.
    bool isParticlePlay = false;
    sl::Ref<sl::GameObject> ItemParticle;
    bool isItemSoundPlay = false;
    std::shared_ptr<sl::AudioClip> ItemSound;
    // Butter.
    bool IsClickAble = false;
    sl::List<sl::Ref<sl::GameObject>> TryeButterPiece;
    sl::Ref<sl::GameObject> bowlForParent;
    // Completion.
    bool OutFromScreen = false;
    OnCompleteCall onCompleteCall = OnCompleteCall::none;
    sl::Ref<sl::GameObject> reciverObject;
    std::string MethodName;
    sl::Ref<sl::GameObject> nextItem;
    sl::Vec3 itemPos;
    bool isEndParticlePlay = false;
    sl::Ref<sl::GameObject> partic;
    bool isPlaySoundOnEndActivity = false;
    std::shared_ptr<sl::AudioClip> endSound;

    // State.
    sl::Vec3 offset;
    sl::Vec3 screenPoint;
    int totalClicks = 0;
    bool oneTimeonly = false;
    Notification ActionDownEvent, ActionMoveEvent, ActionUpEvent;

    void Awake() override;
    void Start() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

    void OnClickAddButter();
    void CompleteCheck();

    sl::Routine MilkActivity();
    sl::Routine PowderBowlActive();
    sl::Routine SaltAndSuger();
    sl::Routine DropFromTray();
    sl::Routine PlayLayerAnim();

private:
    sl::Vec3 touchWorldPoint() const;
    bool releasedInZone() const;
    void startPour();
    void missedDrop();
    sl::Vec3 pourPosition() const;
    void tiltAndPlace();
    void bowlLayerStep();
    void playEffects();
    void playParticles();
    void stopParticles();
    void turnBack(bool alwaysLeft);
    void setSprite(const std::shared_ptr<sl::Sprite>& sprite);
    void playOnce(const std::shared_ptr<sl::AudioClip>& clip);
    void disableOwnCollider();
};

namespace sl {
template <>
struct EnumNames<MixingItems::objItemTypes> {
    static constexpr const char* names[] = {"Liquied", "PowderBowl", "SaltandSuger", "Butter",
                                            "ButterClick"};
};
template <>
struct FieldCodec<MixingItems::objItemTypes> : EnumFieldCodec<MixingItems::objItemTypes> {};
template <>
struct EnumNames<MixingItems::ItemMoveOrScale> {
    static constexpr const char* names[] = {"itemScale", "ItemMove", "none"};
};
template <>
struct FieldCodec<MixingItems::ItemMoveOrScale> : EnumFieldCodec<MixingItems::ItemMoveOrScale> {};
template <>
struct EnumNames<MixingItems::OnCompleteCall> {
    static constexpr const char* names[] = {"ItemCall", "MethodCall", "none"};
};
template <>
struct FieldCodec<MixingItems::OnCompleteCall> : EnumFieldCodec<MixingItems::OnCompleteCall> {};
}  // namespace sl
