#include "game/audio/ActivitySoundManagers.h"

void ActivitySoundManager::describe(sl::ClassBuilder<ActivitySoundManager>& c) {
    c.field("click", &ActivitySoundManager::click);
    c.field("slimeStrech", &ActivitySoundManager::slimeStrech);
    c.inherit<MusicChannelManager>();
    c.method("PlayRandomBackground", &ActivitySoundManager::PlayRandomBackground);
}

ClipRef ActivitySoundManager::ownClip(const std::string& fieldName) const {
    if (fieldName == "click")
        return click;
    if (fieldName == "slimeStrech")
        return slimeStrech;
    return nullptr;
}

void AxietyTarvoSoundManager::describe(sl::ClassBuilder<AxietyTarvoSoundManager>& c) {
    c.field("slime", &AxietyTarvoSoundManager::slime);
    c.inherit<ActivitySoundManager>();
}

ClipRef AxietyTarvoSoundManager::ownClip(const std::string& fieldName) const {
    if (fieldName == "slime")
        return slime;
    return ActivitySoundManager::ownClip(fieldName);
}

void SlimeStrechActivitySoundManager::describe(
    sl::ClassBuilder<SlimeStrechActivitySoundManager>& c) {
    c.inherit<ActivitySoundManager>();
}

static const bool registeredAxiety =
    sl::registerClass<AxietyTarvoSoundManager>("AxietyTarvoSoundManager");
static const bool registeredStretch =
    sl::registerClass<SlimeStrechActivitySoundManager>("SlimeStrechActivitySoundManager");
