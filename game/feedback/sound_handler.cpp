/*
 * Routes sounds to separate audio sources and turns a button's sound name into a clip. Creation
 * subscribes to button clicks; a click goes to PlayClickSound, which resolves the name through
 * ClipNamed and hands the clip to PlayOneShot. PlayOneShot and PlayMainSounds differ only in the
 * source they play on, and EnableAudio switches both of those sources.
 */
#include "game/feedback/sound_handler.h"

#include "platform/content.h"
#include "platform/ui.h"

#include <fmt/format.h>

namespace game {

SPIDER_COMPONENT(SoundHandler);
SPIDER_CLICK_ACTION(SoundHandler, PlayButtonSound);

// The strings are independent of the member names: humanEat is bound as "humainEat" and
// upgradeClip as "upGradeClip", so renaming a member does not call for a new string.
void SoundHandler::visitFields(engine::Fields& f) {
    f("bgSoundSource", bgSoundSource)("effectSource", effectSource)("mainSoundSource", mainSoundSource);
    f("buttonClickSource", buttonClickSource)("hurdleClip", hurdleClip)("foodClip", foodClip);
    f("enemyEatClip", enemyEatClip)("coinCollectionClip", coinCollectionClip)("buttonClickClip", buttonClickClip);
    f("upGradeClip", upgradeClip)("highLevelClip", highLevelClip)("jumpClip", jumpClip)("boosterClip", boosterClip);
    f("SpeedUpGradeClip", SpeedUpgradeClip)("endPointEnemyClip", endPointEnemyClip)("bossFight", bossFight);
    f("complete", complete)("fail", fail)("progression", progression)("inDoor", inDoor)("nextButton", nextButton);
    f("humainEat", humanEat)("bossEat", bossEat)("position", position)("hurt", hurt);
}

void SoundHandler::onCreate() {
    SingletonLocal<SoundHandler>::onCreate();
    if (engine::AudioSource* click = buttonClickSource.get()) click->setEnabled(false);
    // Every control of the scene clicks through the effect channel, so the sound switch mutes it too.
    // While a scene loads beside the start-up one, only the registered handler clicks, once.
    engine::Button::onAnyClick.add(this, [this](const engine::Button& button) {
        if (Instance() == this) PlayClickSound(button);
    });
}

const SoundHandler::Clip* SoundHandler::ClipNamed(const std::string& name) const {
    using Property = const Clip& (SoundHandler::*)() const;
    // Entries hold getters rather than clips, so this table, built once on the first call, is tied
    // to no particular SoundHandler.
    static const std::pair<const char*, Property> properties[] = {
        {"Hurdle", &SoundHandler::Hurdle},
        {"Food", &SoundHandler::Food},
        {"EnemyEat", &SoundHandler::EnemyEat},
        {"CoinCollection", &SoundHandler::CoinCollection},
        {"ButtonClick", &SoundHandler::ButtonClick},
        {"Upgrade", &SoundHandler::Upgrade},
        {"HighLevel", &SoundHandler::HighLevel},
        {"Jump", &SoundHandler::Jump},
        {"Booster", &SoundHandler::Booster},
        {"SpeedUpgrade", &SoundHandler::SpeedUpgrade},
        {"EndPointEnemy", &SoundHandler::EndPointEnemy},
        {"BossFight", &SoundHandler::BossFight},
        {"GameComplete", &SoundHandler::GameComplete},
        {"Gamefail", &SoundHandler::GameFail},
        {"Progression", &SoundHandler::Progression},
        {"InDoor", &SoundHandler::InDoor},
        {"NextButton", &SoundHandler::NextButton},
        {"HumanEat", &SoundHandler::HumanEat},
        {"BossEat", &SoundHandler::BossEat},
        {"Placement", &SoundHandler::Placement},
        {"Hurt", &SoundHandler::Hurt},
    };
    // The match is exact, case included: "Gamefail" yields the fail clip, while "GameFail" runs
    // through the table and gives null. The returned pointer refers to a member of this handler,
    // so it must not outlive it.
    for (const auto& [property, get] : properties)
        if (name == property) return &(this->*get)();
    return nullptr;
}

void SoundHandler::PlayClickSound(const engine::Button& button) {
    if (button.clickSound.empty()) return;
    const Clip* clip = ClipNamed(button.clickSound);
    // A null pointer means the name is not in the table, which is logged with the button's path. A
    // known name with no clip assigned passes this test and is caught by the next one.
    if (!clip) {
        engine::Log::warning(
            fmt::format("{}: Button clickSound: no clip \"{}\"", button.gameObject().path(), button.clickSound));
        return;
    }
    if (!clip->get()) return; // this scene gives its controls no click
    PlayOneShot(*clip, 1.0f);
}

void SoundHandler::PlayOneShot(const Clip& clip, float volume) { effectSource->playOneShot(clip, volume); }
void SoundHandler::PlayMainSounds(const Clip& clip, float volume) { mainSoundSource->playOneShot(clip, volume); }

void SoundHandler::PlayButtonSound() {
    engine::AudioSource* click = buttonClickSource.get();
    if (click && click->isActiveAndEnabled()) click->play();
}

// buttonClickSource is not switched here, so PlayButtonSound depends on that source's own state
// and not on this call.
void SoundHandler::EnableAudio(bool active) {
    mainSoundSource->setEnabled(active);
    effectSource->setEnabled(active);
    backgroundState = active;
}

void SoundHandler::CheckBGState() {
    engine::AudioSource& music = *bgSoundSource;
    // The test fails if either the source or its object is off, so both are switched on before
    // playing.
    if (!music.isActiveAndEnabled()) {
        music.setEnabled(true);
        music.gameObject().setActive(true);
    }
    // Stopping first makes the music start over even when it is already running.
    music.stop();
    music.play();
}

} // namespace game
