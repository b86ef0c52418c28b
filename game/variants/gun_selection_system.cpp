/*
 * Shows one profile's range of gun models per load and animates the icon of the selected gun.
 * onStart takes the stored progress as the selection before DisplayGun moves that value on. When
 * gameplay starts, SelectGun runs for the current selection; later calls pop the old icon down
 * before the new one pops up.
 */
#include "game/variants/gun_selection_system.h"

#include "game/core/game_managers.h"
#include "platform/content.h"
#include "platform/ui.h"

#include <algorithm>

namespace game {

SPIDER_COMPONENT(GunSelectionSystem);
SPIDER_CLICK_ACTION_INT(GunSelectionSystem, SelectGun);
SPIDER_CLICK_ACTION_INT(GunSelectionSystem, SetCoolDown);

void GunSelectionSystem::visitFields(engine::Fields& f) {
    f("Guns", Guns)("selectedImage", selectedImage)("GunsModel", GunsModel)("gunPrfiles", gunProfiles);
    f("bombUIControlls", bombUIControls)("selectedGunIndex", selectedGunIndex);
}

int GunSelectionSystem::GunModelProgress() { return engine::prefs().getInt("GunModelProgress"); }

void GunSelectionSystem::onCreate() {
    GameManagers::onGameplay.add(this, [this] { SelectedAnimation(); });
}

void GunSelectionSystem::onStart() {
    selectedGunIndex = GunModelProgress();
    DisplayGun();
}

void GunSelectionSystem::DisplayGun() {
    const int models = static_cast<int>(GunsModel.size());
    // With four models a stored 6 becomes 3, and the 4 written at the end falls back to 3 on the
    // next load, so the last step repeats.
    if (GunModelProgress() >= models) engine::prefs().setInt("GunModelProgress", models - 1);
    const int progress = GunModelProgress();
    if (!gunProfiles.empty()) {
        // The stored value follows the models; the profile it picks and its range stay in bounds.
        const GunProfile& shown =
            gunProfiles[static_cast<std::size_t>(std::clamp(progress, 0, static_cast<int>(gunProfiles.size()) - 1))];
        // A profile of 2 to 5 with only four models shows models 2 and 3.
        const int end = std::min(shown.EndIndex, models);
        for (int i = std::max(shown.StartIndex, 0); i < end; ++i)
            if (engine::GameObject* model = GunsModel[static_cast<std::size_t>(i)].get()) model->setActive(true);
    }
    engine::prefs().setInt("GunModelProgress", progress + 1);
}

bool GunSelectionSystem::IsIcon(int index) const {
    return index >= 0 && index < static_cast<int>(Guns.size()) && index < static_cast<int>(selectedImage.size());
}

void GunSelectionSystem::SelectGun(int index) {
    // No icon has been popped up before the first selection, so there is none to take down then.
    if (isGameStarted && IsIcon(selectedGunIndex)) {
        if (engine::TweenAnimation* icon = Guns[static_cast<std::size_t>(selectedGunIndex)].get())
            icon->restartById("PopDown");
        if (engine::GameObject* mark = selectedImage[static_cast<std::size_t>(selectedGunIndex)].get())
            mark->setActive(false);
    }
    if (IsIcon(index)) {
        if (engine::TweenAnimation* icon = Guns[static_cast<std::size_t>(index)].get()) icon->restartById("PopUp");
        if (engine::GameObject* mark = selectedImage[static_cast<std::size_t>(index)].get()) mark->setActive(true);
    }
    // Stored even when no icon has this index; IsIcon then skips the pop down on the next call.
    selectedGunIndex = index;
    isGameStarted = true;
}

void GunSelectionSystem::SetCoolDown(int index) {
    // Index 1 of three buttons cools down 0 and 2; an index outside the list, such as -1, cools
    // them all.
    for (std::size_t i = 0; i < bombUIControls.size(); ++i)
        if (static_cast<int>(i) != index)
            if (BombUIControl* button = bombUIControls[i].get()) button->MakeButtonWaitForClick();
}

} // namespace game
