#pragma once
#include "game/freeplay/bomb_ui_control.h"
#include "game/variants/gun_profile.h"
#include "platform/engine.h"
#include "platform/tween.h"

#include <vector>

namespace game {

/// The gun showcase of a shooting level: each load shows the model range of the entry
/// "GunModelProgress" picks and advances it, and the gun icons pop up and down as one is
/// selected. The selection does not change the gun the firing system carries.
class GunSelectionSystem : public engine::Component {
public:
    /// One per gun icon, each with tweens "PopUp" and "PopDown".
    std::vector<engine::Ref<engine::TweenAnimation>> Guns;
    /// Selection marks, one per icon.
    std::vector<engine::Ref<engine::GameObject>> selectedImage;
    /// The showcase models.
    std::vector<engine::Ref<engine::GameObject>> GunsModel;
    /// Which models to show, indexed by "GunModelProgress".
    std::vector<GunProfile> gunProfiles;
    /// The gun buttons' cool-downs.
    std::vector<engine::Ref<BombUIControl>> bombUIControls;
    int selectedGunIndex = 0;
    /// True after the first selection.
    bool isGameStarted = false;

    static int GunModelProgress();

    void SelectGun(int index);
    void SelectedAnimation() { SelectGun(selectedGunIndex); }
    /// Starts the cool-down of every gun button but number index.
    void SetCoolDown(int index);
    /// Clamps "GunModelProgress" below the number of models, shows the models of its profile
    /// (the last profile past the end, its range kept within the models) and stores it + 1.
    void DisplayGun();

    void visitFields(engine::Fields& f) override;
    void onCreate() override;
    void onStart() override;

private:
    bool IsIcon(int index) const;
};

} // namespace game
