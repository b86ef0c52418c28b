#pragma once
#include "game/core/singleton_local.h"
#include "platform/audio.h"
#include "platform/content.h"
#include "platform/ui.h"

#include <string>

namespace game {

/// Owns the game's audio sources and its clip table; every sound of the game goes through it,
/// almost always as a one-shot on the effect channel.
class SoundHandler : public SingletonLocal<SoundHandler> {
public:
    using Clip = engine::AssetRef<engine::AudioClip>;

    engine::Ref<engine::AudioSource> bgSoundSource;
    engine::Ref<engine::AudioSource> effectSource;
    engine::Ref<engine::AudioSource> mainSoundSource;
    engine::Ref<engine::AudioSource> buttonClickSource;

    Clip hurdleClip, foodClip, enemyEatClip, coinCollectionClip, buttonClickClip, upgradeClip, highLevelClip, jumpClip,
        boosterClip, SpeedUpgradeClip, endPointEnemyClip, bossFight, complete, fail, progression, inDoor, nextButton,
        humanEat, bossEat, position, hurt;

    /// The last value given to EnableAudio.
    bool backgroundState = true;

    const Clip& Hurdle() const { return hurdleClip; }
    const Clip& Food() const { return foodClip; }
    const Clip& EnemyEat() const { return enemyEatClip; }
    const Clip& CoinCollection() const { return coinCollectionClip; }
    const Clip& ButtonClick() const { return buttonClickClip; }
    const Clip& Upgrade() const { return upgradeClip; }
    const Clip& HighLevel() const { return highLevelClip; }
    const Clip& Jump() const { return jumpClip; }
    const Clip& Booster() const { return boosterClip; }
    const Clip& SpeedUpgrade() const { return SpeedUpgradeClip; }
    const Clip& EndPointEnemy() const { return endPointEnemyClip; }
    const Clip& BossFight() const { return bossFight; }
    const Clip& GameComplete() const { return complete; }
    const Clip& GameFail() const { return fail; }
    const Clip& Progression() const { return progression; }
    const Clip& InDoor() const { return inDoor; }
    const Clip& NextButton() const { return nextButton; }
    const Clip& HumanEat() const { return humanEat; }
    const Clip& BossEat() const { return bossEat; }
    const Clip& Placement() const { return position; }
    const Clip& Hurt() const { return hurt; }

    /// Plays the clip once on the effect channel; overlapping one-shots mix.
    void PlayOneShot(const Clip& clip, float volume);
    void PlayMainSounds(const Clip& clip, float volume);
    /// Starts the button-click source (silent while it is disabled, as it is from creation on).
    void PlayButtonSound();
    /// Switches the effect and main channels together; the music is not affected.
    void EnableAudio(bool active);
    /// Makes sure the music source is on and starts it from the beginning.
    void CheckBGState();
    /// The clip of a property name ("ButtonClick", "NextButton", ...); null for no such clip.
    const Clip* ClipNamed(const std::string& name) const;
    /// A button's click: its clickSound on the effect channel at volume 1.0 (nothing when empty).
    void PlayClickSound(const engine::Button& button);

    void visitFields(engine::Fields& f) override;
    void onCreate() override;
};

} // namespace game
