/*
 * Plays the music and the game's sounds through five audio sources, which awake() creates where
 * the scene has not set them. Music, rewards and jingles go through play(), which can cut off what
 * the source is playing; hits, kills and breaks go through effect(), which layers them on one
 * shared source. Both check the sound setting, whereas playWithVolume() and the fade-ins leave
 * that to the caller. Fades are routines that change a source's volume frame by frame.
 */
#include "game/services/SoundManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/Scene.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PermData.h"

namespace zumbrel {

namespace {
// Hangs the new source on a child object of the owner. Without a scene it gives null, which the
// play methods accept by doing nothing.
AudioSource* makeSource(Component& owner, const std::string& name) {
    Scene* scene = owner.scene();
    if (!scene) return nullptr;
    GameObject* obj = scene->createObject(name, owner.gameObject());
    return obj->addComponent<AudioSource>();
}
} // namespace

bool SoundManager::soundOn() {
    GlobalVariables& hub = theHub();
    // Sound counts as on while the hub has no PermData yet; after that only the value 1 means on.
    return !hub.permData || hub.permData->sound == 1;
}

void SoundManager::awake() {
    continousSounds = 1;
    // The scene may hand over its own sources; otherwise the manager keeps three of its own.
    if (!musicPlayer) {
        if (AudioSource* s = makeSource(*this, "musicPlayer")) {
            // The music needs its clip set on the source itself, because playMusic() uses the
            // branch of play() that ignores the clip argument.
            s->setClip(AudioSystem::clip("music"));
            musicPlayer = s;
        }
    }
    if (!coinPlayer) coinPlayer = makeSource(*this, "coinPlayer");
    if (!victoryPlayer) victoryPlayer = makeSource(*this, "victoryPlayer");
    if (!swingPlayer) swingPlayer = makeSource(*this, "swingPlayer");
    if (!breakPlayer) breakPlayer = makeSource(*this, "breakPlayer");
    // Clips already assigned are kept; only the empty ones are looked up by name.
    if (!reward) reward = AudioSystem::clip("coin");
    if (!getItem) getItem = AudioSystem::clip("item");
    if (!victory) victory = AudioSystem::clip("victory");
    if (!swing) swing = AudioSystem::clip("swing");
    if (!hit) hit = AudioSystem::clip("hit");
    if (!kill) kill = AudioSystem::clip("kill");
    if (!breakEffect) breakEffect = AudioSystem::clip("break");
    if (!win) win = AudioSystem::clip("win");
    if (!lose) lose = AudioSystem::clip("lose");
}

void SoundManager::play(AudioSource* source, bool stopFirst, const AudioClipPtr& clip, float pitch, float volume,
                        bool oneshot) {
    if (!soundOn() || !source) return;
    guarded("SoundManager.play", [&] {
        // Stopping has to come before the new pitch and volume are set, or the old sound would be
        // heard with them for a moment.
        if (stopFirst && source->isPlaying()) source->stop();
        Log::debug("PITCH ---> " + std::to_string(pitch));
        source->setPitch(pitch);
        source->setVolume(volume);
        source->setLoop(true);
        // A one-shot plays the given clip, and a null clip plays nothing; otherwise the source
        // starts the clip it already holds.
        if (oneshot) {
            if (clip) source->playOneShot(clip);
        } else {
            source->play();
        }
    });
}

void SoundManager::playWithVolume(AudioSource* source, bool stopFirst, const AudioClipPtr& clip, float pitch,
                                  float volume) {
    if (!source) return;
    guarded("SoundManager.playWithVolume", [&] {
        if (stopFirst && source->isPlaying()) source->stop();
        source->setPitch(pitch);
        source->setVolume(volume);
        if (clip) source->playOneShot(clip);
    });
}

void SoundManager::effect(const Ref<AudioSource>& source, const AudioClipPtr& clip, float volume) {
    AudioSource* s = source.get();
    if (!soundOn() || !s || !clip) return;
    // Each effect keeps its own loudness: the source stays at full volume and the voice is
    // scaled, so a later, softer break does not turn down a kill still ringing.
    guarded("SoundManager.effect", [&] {
        s->setVolume(1);
        s->setPitch(1);
        s->playOneShot(clip, volume);
    });
}

void SoundManager::playMusic() { play(musicPlayer.get(), true, nullptr, 1, kMusicVolume, false); }

void SoundManager::playMusicWithControl() {
    AudioSource* music = musicPlayer.get();
    if (!music) return;
    // Acts only when the music and the setting disagree, so music that is already running is not
    // restarted.
    if (music->isPlaying() && !soundOn()) {
        music->stop();
    } else if (!music->isPlaying() && soundOn()) {
        playMusic();
    }
}

void SoundManager::fadeOutMusic() {
    if (!soundOn() || !musicPlayer) return;
    startRoutine(fadeOut(musicPlayer, 1.0f, false));
}

Routine SoundManager::fadeOut(Ref<AudioSource> source, float fadeTime, bool withVictory) {
    AudioSource* s = source.get();
    if (!s) co_return;
    // The starting volume is kept so that the fade is linear and lasts fadeTime whatever the
    // loudness. From 0.31 over 1 second, a frame of 0.1 seconds takes off 0.031.
    const float base = s->volume();
    // The Ref is tested again after each wait, since the source may be gone by then; the plain
    // pointer s is used only before the first wait.
    while (source && source->volume() > 0) {
        source->setVolume(source->volume() - base * Time::deltaTime / fadeTime);
        co_await NextFrame{};
    }
    if (!source) co_return;
    source->stop();
    // The last step can overshoot zero, so the volume is set to exactly 0 once the source has
    // stopped.
    source->setVolume(0);
    if (withVictory) play(victoryPlayer.get(), false, victory, 1, 0.8f, true);
}

void SoundManager::FadeIn(AudioSource* source, const AudioClipPtr& clip, float fadeTime, float finalVolume) {
    // fadeTime divides the rate below, so zero and negative values are turned away here.
    if (!source || fadeTime <= 0) return;
    guarded("SoundManager.FadeIn", [&] {
        source->setVolume(0);
        if (clip) source->playOneShot(clip);
        // The rate is volume per second: a fadeTime of 2 gives 0.1, so a finalVolume of 0.5 is
        // reached after about 5 seconds.
        startRoutine(fadeIn(source, 0, 0.2f / fadeTime, finalVolume, false));
    });
}

void SoundManager::FadeInCore(AudioSource* source, const AudioClipPtr& clip, float fadeTime) {
    if (!source || fadeTime <= 0) return;
    guarded("SoundManager.FadeInCore", [&] {
        source->setVolume(0.1f);
        if (clip) source->playOneShot(clip);
        // With a fadeTime of 0.5 the rate is 0.2 per second, and the climb from 0.1 to 1 takes
        // about 4.5 seconds.
        startRoutine(fadeIn(source, 0.1f, 0.1f / fadeTime, 1.0f, true));
    });
}

Routine SoundManager::fadeIn(Ref<AudioSource> source, float start, float rate, float finalVolume, bool endOfFrame) {
    // The level is tracked here rather than read back from the source, so each step overwrites any
    // volume set elsewhere during the fade.
    float volume = start;
    while (source && volume < finalVolume) {
        if (endOfFrame) co_await EndOfFrame{};
        else co_await NextFrame{};
        if (!source) co_return;
        // The cap keeps a long frame from pushing the volume past finalVolume, and reaching it
        // ends the loop.
        volume = std::min(finalVolume, volume + rate * Time::deltaTime);
        source->setVolume(volume);
    }
}

void SoundManager::playReward() { play(coinPlayer.get(), true, reward, 1, 0.45f, true); }

void SoundManager::playGetItem() { play(coinPlayer.get(), true, getItem, 1, 0.45f, true); }

void SoundManager::playVictory2() { play(victoryPlayer.get(), true, victory, 1, 0.85f, true); }

// This plays the win clip, while playVictory2() plays victory. They share a source with
// playLose(), so each cuts off the one before.
void SoundManager::playVictory() { play(victoryPlayer.get(), true, win, 1, 0.8f, true); }

void SoundManager::playLose() { play(victoryPlayer.get(), true, lose, 1, 0.7f, true); }

// A new flick cuts the whoosh of the one before: two at once sound like one smeared gust.
void SoundManager::playSwing() { play(swingPlayer.get(), true, swing, 1, 0.5f, true); }

void SoundManager::playHit() { effect(breakPlayer, hit, 0.6f); }

void SoundManager::playKill() { effect(breakPlayer, kill, 0.65f); }

void SoundManager::playBreak() { effect(breakPlayer, breakEffect, 0.55f); }

} // namespace zumbrel
