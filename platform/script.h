// The base a game script includes first: the script class, registration
// (SL_BIND, SL_REGISTER), references and lists, class-wide state, logging,
// maths, routines, and the plain functions below (find, destroy, Time::,
// Random::, Scenes::, Prefs::, App::).
//
// Each system the script uses it includes by its face header, and only
// those (never a library header, never a system's internals):
//   input     platform/input/input.h (pointer, touches, keys)
//   tweens    platform/tween/tween.h, tween/tween_preset.h
//   UI        platform/ui/graphic.h (Image, Text), ui/controls.h (Button,
//             Toggle, Slider, EventTrigger), ui/canvas.h
//   sound     platform/audio/audio_source.h, audio/audio_clip.h
//   visuals   platform/visual/renderers.h, visual/material.h, visual/mesh.h,
//             visual/sprite.h, visual/sprite_renderer.h,
//             visual/particle_system.h, visual/paintable_texture.h
//   camera    platform/camera/camera.h, camera/camera2d.h
//   physics   platform/physics/physics.h (rays), physics/collider.h,
//             physics/rigidbody.h, physics2d/collider2d.h
//   adverts   platform/ads/ads_system.h, ads/ad_types.h, ads/app_open_ads.h,
//             ads/consent_platform.h, ads/simulator_settings.h
//   content   platform/content/web_request.h, content/asset_bundle.h,
//             content/content_delivery.h, content/safe_file.h
//   data      platform/scene/enum_codec.h (an enum field read from a scene)
// Keeping them apart keeps a script's rebuilds to the systems it uses.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/app/app_services.h"
#include "platform/core/class_builder.h"
#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/core/list.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/script.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/visual/sprite.h"

namespace sl {

// --- Objects ------------------------------------------------------------------
inline GameObject* find(std::string_view nameOrPath) {
    return Engine::current().find(nameOrPath);
}
// The active object of that name, for lookups the step cannot do without:
// a missing one ends the current callback with a logged error.
inline GameObject& findChecked(std::string_view nameOrPath) {
    GameObject* o = Engine::current().find(nameOrPath);
    if (!o)
        throw MissingReference("no active object \"" + std::string(nameOrPath) + "\"");
    return *o;
}
inline GameObject* findWithTag(std::string_view tag) {
    return Engine::current().findWithTag(tag);
}
template <class T>
T* findObjectOfType() {
    return Engine::current().findObjectOfType<T>();
}
inline GameObject* instantiate(const GameObject& original, Transform* parent = nullptr) {
    return Engine::current().instantiate(original, parent);
}
inline GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation,
                               Transform* parent = nullptr) {
    return Engine::current().instantiate(original, position, rotation, parent);
}
// A copy of a stored resource ("LoadingCanvas/LoadingCanvas").
inline GameObject* instantiateResource(std::string_view path, Transform* parent = nullptr) {
    return Engine::current().resources().instantiate(path, parent);
}
// A sprite by its content path ("sprites/star"), loaded once and shared;
// nullptr with a warning when there is none (the caller shows nothing).
inline std::shared_ptr<Sprite> loadSprite(const std::string& path) {
    std::string error;
    auto sprite =
        std::dynamic_pointer_cast<Sprite>(Engine::current().resources().asset(Sprite::kAssetKind, path, error));
    if (!sprite)
        log::warning("No sprite \"" + path + "\"" + (error.empty() ? "" : ": " + error));
    return sprite;
}
inline GameObject* createObject(std::string name) {
    return Engine::current().createObject(std::move(name));
}
inline void destroy(GameObject* object, float delay = 0) {
    Engine::current().destroy(object, delay);
}
inline void destroy(Component* component, float delay = 0) {
    Engine::current().destroy(component, delay);
}
inline void dontDestroyOnLoad(GameObject* object) {
    Engine::current().dontDestroyOnLoad(object);
}

// --- Time -----------------------------------------------------------------------
namespace Time {
inline float deltaTime() {
    return Engine::current().time().deltaTime;
}
inline float unscaledDeltaTime() {
    return Engine::current().time().unscaledDeltaTime;
}
inline float time() {
    return static_cast<float>(Engine::current().time().time);
}
inline float unscaledTime() {
    return static_cast<float>(Engine::current().time().unscaledTime);
}
inline float realtimeSinceStartup() {
    return static_cast<float>(Engine::current().time().realtimeSinceStartup);
}
inline float timeScale() {
    return Engine::current().time().timeScale;
}
inline void setTimeScale(float s) {
    Engine::current().time().timeScale = s < 0 ? 0 : s;
}
inline int frameCount() {
    return Engine::current().time().frameCount;
}
}  // namespace Time

// --- Random -----------------------------------------------------------------------
namespace Random {
inline float range(float min, float max) {
    return Engine::current().random().range(min, max);
}
inline int range(int min, int max) {
    return Engine::current().random().range(min, max);
}
inline float value() {
    return Engine::current().random().value();
}
}  // namespace Random

// --- Scenes -------------------------------------------------------------------------
namespace Scenes {
inline void load(std::string_view name) {
    Engine::current().scenes().load(name);
}
inline void load(int buildIndex) {
    Engine::current().scenes().load(buildIndex);
}
inline void reloadActive() {
    Engine::current().scenes().reloadActive();
}
inline std::string activeName() {
    return Engine::current().scenes().activeName();
}
inline int activeBuildIndex() {
    return Engine::current().scenes().activeBuildIndex();
}
}  // namespace Scenes

// --- Preferences ----------------------------------------------------------------------
namespace Prefs {
inline int getInt(std::string_view key) {
    return Engine::current().prefs().getInt(key);
}
inline void setInt(std::string_view key, int value) {
    Engine::current().prefs().setInt(key, value);
}
inline std::string getString(std::string_view key) {
    return Engine::current().prefs().getString(key);
}
inline void setString(std::string_view key, std::string_view value) {
    Engine::current().prefs().setString(key, value);
}
}  // namespace Prefs

// --- The device -------------------------------------------------------------------------
namespace App {
inline void quit() {
    Engine::current().requestQuit();
}
inline void openUrl(const std::string& url) {
    Engine::current().services().openUrl(url);
}
inline bool internetReachable() {
    return Engine::current().services().internetReachable();
}
inline std::string persistentDataPath() {
    return Engine::current().dataDir().string();
}
inline void haptic(HapticKind kind) {
    Engine::current().services().haptic(kind);
}
// Shows or hides the mouse cursor over the game's window.
inline void setCursorVisible(bool visible) {
    Engine::current().services().setCursorVisible(visible);
}
inline std::string setting(std::string_view key, std::string_view fallback = {}) {
    return Engine::current().settings().getString(key, fallback);
}
}  // namespace App

}  // namespace sl
