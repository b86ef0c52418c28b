#include "game/feedback/sound_handler.h"

#include "platform/content.h"
#include "platform/ui.h"

namespace game {

SPIDER_COMPONENT(SoundHandler);
SPIDER_CLICK_ACTION(SoundHandler, PlayButtonSound);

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
}

void SoundHandler::PlayOneShot(const Clip& clip, float volume) { effectSource->playOneShot(clip, volume); }
void SoundHandler::PlayMainSounds(const Clip& clip, float volume) { mainSoundSource->playOneShot(clip, volume); }

void SoundHandler::PlayButtonSound() {
    engine::AudioSource* click = buttonClickSource.get();
    if (click && click->isActiveAndEnabled()) click->play();
}

void SoundHandler::EnableAudio(bool active) {
    mainSoundSource->setEnabled(active);
    effectSource->setEnabled(active);
    backgroundState = active;
}

void SoundHandler::CheckBGState() {
    engine::AudioSource& music = *bgSoundSource;
    if (!music.isActiveAndEnabled()) {
        music.setEnabled(true);
        music.gameObject().setActive(true);
    }
    music.stop();
    music.play();
}

} // namespace game
