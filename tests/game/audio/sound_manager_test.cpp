// The sound managers: the instance rules of the persistent and per-scene
// classes and the channel semantics of every operation, including the
// surprising ones the game relies on.
#include <gtest/gtest.h>

#include <functional>

#include "game/audio/ActivitySoundManagers.h"
#include "game/audio/SoundManager1.h"
#include "game/audio/SoundManager_new.h"
#include "game/audio/UiSound.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

// Calls the operations of SoundManager1 and reads back the clip, volume, loop and playing state of
// its three channels: efx, music and background. The second fixture does the same for a manager
// that lives with its scene and for SoundManager_new. Time moves only when frames are run, at 60
// to the second, so clip lengths turn into exact frame counts. The pointers taken in SetUp outlast
// scene loads because this manager is persistent.
class SoundManagerTest : public EngineTest {
protected:
    void SetUp() override {
        startEngine(fixtureDir("ui"));
        loadScene("Sounds");
        manager = SoundManager1::instance.live();
        ASSERT_TRUE(manager);
        efx = manager->efxSource.get();
        music = manager->musicSource.get();
        background = manager->efxBackgrondSource.get();
        shortClip = manager->click;  // 0.5 s
        longClip = manager->drop;    // 3 s
    }
    // Gives null when the asset is not an AudioClip; the error text is not looked at.
    ClipRef clip(const std::string& path) {
        std::string error;
        return std::dynamic_pointer_cast<AudioClip>(engine->resources().asset("clip", path, error));
    }
    // An independent sound lives on an object of its own that keeps the default name, so the count
    // holds as long as nothing else in the scene has that name. Destroyed objects can still be
    // listed and are left out.
    int independentSounds() const {
        int n = 0;
        for (const auto& o : engine->liveObjects()) {
            if (o && o->name() == "New Game Object" && !o->isDestroyed())
                ++n;
        }
        return n;
    }

    SoundManager1* manager = nullptr;
    AudioSource* efx = nullptr;
    AudioSource* music = nullptr;
    AudioSource* background = nullptr;
    ClipRef shortClip, longClip;
};

TEST_F(SoundManagerTest, FirstManagerIsTheInstanceAndSurvivesSceneLoads) {
    EXPECT_TRUE(manager->gameObject().scene()->persistent);
    // This scene brings a second manager. It finds the instance taken and is gone by the next
    // frame, while the first one stays in place.
    loadScene("SoundsAgain");
    frames(1);
    EXPECT_EQ(SoundManager1::instance.live(), manager);
    EXPECT_FALSE(engine->find("SoundManager Copy"));
    loadScene("Empty");
    EXPECT_EQ(SoundManager1::instance.live(), manager);
    EXPECT_TRUE(engine->find("SoundManager"));
}

TEST_F(SoundManagerTest, PlaySingleInterruptsWithLoopOffAndFullVolume) {
    // Loop and volume start at the opposite of what is expected, so that the reset made by
    // PlaySingle can be seen.
    efx->setLoop(true);
    efx->setVolume(0.2f);
    manager->PlaySingle(longClip);
    // Moves the long clip ten frames on, so the time of 0 below shows that the second call started
    // from the beginning.
    frames(10);
    manager->PlaySingle(shortClip);
    EXPECT_EQ(efx->clip(), shortClip);
    EXPECT_FALSE(efx->loop());
    EXPECT_FLOAT_EQ(efx->volume(), 1);
    EXPECT_DOUBLE_EQ(efx->time(), 0);
}

TEST_F(SoundManagerTest, PlayAtEndDoesNothingWhileEfxPlays) {
    // The three operations share one guard: while efx is playing they return without touching it.
    // The same steps are therefore run on each.
    const std::function<void(ClipRef)> ops[] = {
        [this](ClipRef c) { manager->PlaySingleAtEnd(c); },
        [this](ClipRef c) { manager->PlayMusicInDrag(c); },
        [this](ClipRef c) { manager->PlaySingleAtEndAndStop(c); },
    };
    for (const auto& op : ops) {
        manager->PlaySingle(shortClip);
        // Set after PlaySingle, which would put it back to 1. A refused operation that still
        // touched the volume would be caught here.
        efx->setVolume(0.3f);
        frames(5);
        op(longClip);
        EXPECT_EQ(efx->clip(), shortClip);
        EXPECT_FLOAT_EQ(efx->volume(), 0.3f);
        // With the five frames above this makes 35, past the 30 frames of the half-second clip.
        frames(30);  // the short clip ends; nothing was queued
        EXPECT_FALSE(efx->isPlaying());
        EXPECT_EQ(efx->clip(), shortClip);
    }
}

TEST_F(SoundManagerTest, PlayAtEndVariantsKeepDifferentSettings) {
    // PlaySingleAtEnd sets full volume and keeps loop; ...AndStop clears loop
    // and keeps the volume.
    efx->setLoop(true);
    efx->setVolume(0.3f);
    manager->PlaySingleAtEnd(shortClip);
    EXPECT_TRUE(efx->isPlaying());
    EXPECT_TRUE(efx->loop());
    EXPECT_FLOAT_EQ(efx->volume(), 1);
    // Loop is on, so the clip would not end by itself, and the second variant would do nothing
    // while efx plays.
    efx->stop();
    efx->setVolume(0.3f);
    // Loop is still on from the first variant, so the false below is the work of this call.
    manager->PlaySingleAtEndAndStop(longClip);
    EXPECT_TRUE(efx->isPlaying());
    EXPECT_FALSE(efx->loop());
    EXPECT_FLOAT_EQ(efx->volume(), 0.3f);
    EXPECT_EQ(efx->clip(), longClip);
}

TEST_F(SoundManagerTest, RandomizeSfxLeavesItsPitchForLaterEffects) {
    List<ClipRef> clips{shortClip, longClip};
    manager->RandomizeSfx(clips);
    // The pitch is drawn between 0.95 and 1.05 and stays on the channel: neither PlaySingle nor
    // StopPlaySingle puts it back to 1, so later effects play at the same altered pitch.
    const float pitch = efx->pitch();
    EXPECT_GE(pitch, 0.95f);
    EXPECT_LE(pitch, 1.05f);
    EXPECT_TRUE(efx->clip() == shortClip || efx->clip() == longClip);
    manager->PlaySingle(shortClip);
    EXPECT_FLOAT_EQ(efx->pitch(), pitch);
    manager->StopPlaySingle();
    EXPECT_FLOAT_EQ(efx->pitch(), pitch);
}

TEST_F(SoundManagerTest, RandomizeSfxOverEmptyListIsAnIndexError) {
    // Makes the call the way the engine runs script methods: the index error ends up in the log
    // and does not escape into the test.
    manager->gameObject().engine().guarded(*manager, "RandomizeSfx",
                                           [&] { manager->RandomizeSfx({}); });
    EXPECT_TRUE(log::contains("index 0 out of range", LogLevel::Error));
}

TEST_F(SoundManagerTest, PendingStopOfPlaySingleForSecStopsALaterClip) {
    // The stop is tied to the time and not to the clip. After 60 + 59 = 119 frames efx still plays
    // the later clip, and frame 120 stops it.
    manager->PlaySingleForSec(longClip, 2);
    frames(60);  // 1 s
    manager->PlaySingle(clip("sounds/long"));
    // A looping clip cannot end by itself, so the silence below comes from the pending stop, which
    // also clears loop.
    efx->setLoop(true);
    frames(59);
    EXPECT_TRUE(efx->isPlaying());
    frames(1);  // 2 s after the first call
    EXPECT_FALSE(efx->isPlaying());
    EXPECT_FALSE(efx->loop());
}

TEST_F(SoundManagerTest, PlaySingleForSecLeavesLoopAndVolume) {
    efx->setLoop(true);
    efx->setVolume(0.4f);
    // The clip lasts 30 frames and the stop is due at 60. Loop, which this operation leaves alone,
    // fills the time between.
    manager->PlaySingleForSec(shortClip, 1);
    EXPECT_TRUE(efx->loop());
    EXPECT_FLOAT_EQ(efx->volume(), 0.4f);
    frames(59);
    EXPECT_TRUE(efx->isPlaying());  // looping past the clip's end
    frames(1);
    EXPECT_FALSE(efx->isPlaying());
}

TEST_F(SoundManagerTest, ChannelOperationsSetVolumeLoopAndPlayback) {
    // Each row pairs an operation with its own check, so a new operation needs only one more row.
    struct Case {
        const char* op;
        std::function<void()> run;
        std::function<void()> check;
    } cases[] = {
        {"StopPlayingMusicWithVolume", [&] { manager->StopPlayingMusicWithVolume(); },
         [&] {
             // The volume stays at zero after the stop. PlaySingle sets it back to 1, but an
             // operation that keeps the volume, such as PlaySingleForSec, would then play in
             // silence.
             EXPECT_FLOAT_EQ(efx->volume(), 0);
             EXPECT_FALSE(efx->isPlaying());
         }},
        {"PlayMusicInLoop", [&] { manager->PlayMusicInLoop(true); },
         [&] {
             EXPECT_TRUE(efx->loop());
             EXPECT_EQ(efx->clip(), shortClip);  // nothing else changes
         }},
        {"PlayMusicEfxBGInLoop", [&] { manager->PlayMusicEfxBGInLoop(shortClip); },
         [&] {
             EXPECT_EQ(background->clip(), shortClip);
             EXPECT_TRUE(background->loop());
             EXPECT_FLOAT_EQ(background->volume(), 1);
             EXPECT_TRUE(background->isPlaying());
         }},
        {"StopPlayingEfxBGMusicWithVolume", [&] { manager->StopPlayingEfxBGMusicWithVolume(); },
         [&] {
             EXPECT_FLOAT_EQ(background->volume(), 0);
             EXPECT_FALSE(background->isPlaying());
         }},
        {"PlayBackgroundMusic", [&] { manager->PlayBackgroundMusic(); },
         [&] {
             // This one works on the background channel, while PlayBackgroundMusicWithVolume
             // further down sets the same 0.5 on the music channel. The names do not tell them
             // apart.
             EXPECT_FLOAT_EQ(background->volume(), 0.5f);
             EXPECT_TRUE(background->isPlaying());
             EXPECT_EQ(background->clip(), longClip);
         }},
        {"StopBackgroundMusic", [&] { manager->StopBackgroundMusic(); },
         [&] {
             EXPECT_FLOAT_EQ(background->volume(), 0);
             EXPECT_FALSE(background->isPlaying());
         }},
        {"PlayBackgroundMusicWithVolume", [&] { manager->PlayBackgroundMusicWithVolume(); },
         [&] {
             EXPECT_FLOAT_EQ(music->volume(), 0.5f);
             EXPECT_TRUE(music->isPlaying());
         }},
        {"StopPlayingBackgroundMusicWithVolume",
         [&] { manager->StopPlayingBackgroundMusicWithVolume(); },
         [&] {
             EXPECT_FLOAT_EQ(music->volume(), 0);
             EXPECT_FALSE(music->isPlaying());
             EXPECT_FLOAT_EQ(background->volume(), 0);
             EXPECT_TRUE(background->isPlaying());  // silenced, not stopped
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        // All three channels are put in a known state before each row, so the order of rows does
        // not matter. A volume of 0.7 differs from the 0, 0.5 and 1 that the operations set, so
        // each change is visible.
        manager->PlaySingle(shortClip);
        background->setClip(longClip);
        background->setVolume(0.7f);
        background->play();
        music->setVolume(0.7f);
        music->play();
        c.run();
        c.check();
    }
}

TEST_F(SoundManagerTest, IndependentSoundsOverlapAndLiveExactlyTheirClipLength) {
    manager->PlayIndependentSound(shortClip);  // 0.5 s = 30 frames
    frames(10);
    // The second sound starts at frame 10 and ends at frame 40. Hence there are two at frame 29,
    // one at frames 30 and 39, and none at frame 40.
    manager->PlayIndependentSound(shortClip);
    EXPECT_EQ(independentSounds(), 2);
    GameObject* first = nullptr;
    for (const auto& o : engine->liveObjects()) {
        if (o->name() == "New Game Object") {
            first = o.get();
            break;
        }
    }
    ASSERT_TRUE(first);
    EXPECT_EQ(first->transform().position(), Vec3::zero());
    // Without a parent the object does not travel with the persistent manager; it belongs to the
    // scene and goes when the scene goes.
    EXPECT_FALSE(first->transform().parent());
    EXPECT_TRUE(first->getComponent<AudioSource>()->isPlaying());
    frames(19);
    EXPECT_EQ(independentSounds(), 2);
    frames(1);  // 30 frames after the first
    EXPECT_EQ(independentSounds(), 1);
    frames(9);
    EXPECT_EQ(independentSounds(), 1);
    frames(1);
    EXPECT_EQ(independentSounds(), 0);
}

TEST_F(SoundManagerTest, IndependentSoundOfZeroLengthGoesOnTheNextFrame) {
    // Even with no length to wait for, the object exists straight after the call and is removed
    // when the next frame runs.
    manager->PlayIndependentSound(clip("sounds/zero"));
    EXPECT_EQ(independentSounds(), 1);
    frames(1);
    EXPECT_EQ(independentSounds(), 0);
}

TEST_F(SoundManagerTest, IndependentSoundGoesWithItsSceneAndTheLateDestroyFindsNothing) {
    manager->PlayIndependentSound(longClip);
    loadScene("Empty");
    EXPECT_EQ(independentSounds(), 0);
    // The 3 s clip sets its destroy 180 frames ahead. Running 200 lets it come due after the
    // object has already gone with its scene.
    frames(200);
    EXPECT_FALSE(log::contains("", LogLevel::Error));
}

TEST_F(SoundManagerTest, CheeringSoundIsPlaySingleOfOneOfThePool) {
    // Switched on beforehand because PlaySingle clears it; finding it off shows that the cheer
    // went through the efx channel in that way.
    efx->setLoop(true);
    manager->PlayCheeringSound();
    EXPECT_TRUE(efx->clip() == shortClip || efx->clip() == longClip);
    EXPECT_FALSE(efx->loop());
    EXPECT_TRUE(efx->isPlaying());
}

TEST_F(SoundManagerTest, BindingsNameClipFieldsOrResourcePaths) {
    // A binding passes text. It may name a clip field of the manager, such as "drop", or a
    // resource path, such as "sounds/hiss"; text that is neither is logged as an error.
    engine->callMethod(*manager, "PlaySingle", Value{"drop"});
    EXPECT_EQ(efx->clip(), longClip);
    engine->callMethod(*manager, "PlaySingle", Value{"sounds/hiss"});
    EXPECT_EQ(efx->clip()->name, "Hiss");
    engine->callMethod(*manager, "PlaySingle", Value{"nonsense"});
    EXPECT_TRUE(log::contains("no clip \"nonsense\"", LogLevel::Error));
}

TEST_F(SoundManagerTest, UiSoundPlaysItsPressSourceAndControllerPersists) {
    auto* ui = engine->find("Button Sound")->getComponent<UiSound>();
    ui->PlaySound();
    EXPECT_TRUE(ui->PressSound->isPlaying());
    EXPECT_TRUE(engine->find("Keeper")->scene()->persistent);
    // Keeper sits in the persistent scene and survives this load, while the button belongs to the
    // old scene and goes with it.
    loadScene("Empty");
    EXPECT_TRUE(engine->find("Keeper"));
    EXPECT_FALSE(engine->find("Button Sound"));
}

// --- The per-scene managers and the music-channel variants ---------------------

class SoundManagerActivityTest : public EngineTest {
protected:
    void SetUp() override {
        startEngine(fixtureDir("ui"));
        loadScene("Activity");
    }
};

TEST_F(SoundManagerActivityTest, DuplicateDestroysItselfWithoutPersisting) {
    AxietyTarvoSoundManager* first = AxietyTarvoSoundManager::instance.live();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->gameObject().name(), "Poke Sounds");
    EXPECT_FALSE(first->gameObject().scene()->persistent);
    // The second manager in the scene is gone by the next frame. Unlike SoundManager1, the one
    // that stays is not moved to the persistent scene.
    frames(1);
    EXPECT_FALSE(engine->find("Poke Sounds Duplicate"));
    loadScene("Empty");
    // The instance has to be empty once its scene is gone; otherwise the manager of the next load
    // would find the place taken and destroy itself as a duplicate.
    EXPECT_FALSE(AxietyTarvoSoundManager::instance.get());
    loadScene("Activity");
    AxietyTarvoSoundManager* again = AxietyTarvoSoundManager::instance.live();
    ASSERT_TRUE(again);
    EXPECT_NE(again, first);
}

TEST_F(SoundManagerActivityTest, MusicPlaysAtAQuarterAndChangingTheMusicStartsIt) {
    auto* m = AxietyTarvoSoundManager::instance.live();
    AudioSource* music = m->musicSource.get();
    // Changing the music here sets the clip, starts it and puts the volume at 0.25.
    // SoundManager_new only swaps the clip, as the next test shows.
    m->ChangeBackgroundMusic(m->slime);
    EXPECT_EQ(music->clip(), m->slime);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0.25f);
    m->StopBackgroundMusic();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0);
    // Follows a stop, so the silence below shows that this call does not start the music channel
    // again.
    m->PlayRandomBackground();
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(SoundManagerActivityTest, NewManagerChangesMusicWithoutPlayingAndCheersIndependently) {
    GameObject* holder = engine->createObject("New Manager");
    GameObject* channel = engine->createObject("Channel");
    auto* source = channel->addComponent<AudioSource>();
    // Switched off while the script is added and filled in, so that it wakes at setActive(true)
    // with its channels and clips in place.
    holder->setActive(false);
    auto* m = holder->addComponent<SoundManager_new>();
    // One source serves as all three channels, so whatever a channel operation does shows here,
    // and silence means that no channel was used.
    m->efxSource = source;
    m->musicSource = source;
    m->efxBackgrondSource = source;
    std::string error;
    auto clip = std::dynamic_pointer_cast<AudioClip>(
        engine->resources().asset("clip", "sounds/short", error));
    m->cheeringSounds = {clip};
    holder->setActive(true);
    EXPECT_EQ(SoundManager_new::instance.live(), m);
    EXPECT_TRUE(holder->scene()->persistent);

    m->ChangeBackgroundMusic(clip);
    EXPECT_EQ(source->clip(), clip);
    EXPECT_FALSE(source->isPlaying());
    source->setVolume(0.6f);
    m->PlayBackgroundMusic(clip);  // the background channel, volume unchanged
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0.6f);
    // Without a clip the volume goes to 1, whereas the call above, with a clip, left it at 0.6.
    m->PlayBackgroundMusic();
    EXPECT_FLOAT_EQ(source->volume(), 1);
    // Silences the shared source first, so that a cheer sent through a channel would be noticed.
    // This manager plays it on a new object instead.
    source->stop();
    m->PlayCheeringSound();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(engine->find("New Game Object"));
}

}  // namespace
}  // namespace sl::test
