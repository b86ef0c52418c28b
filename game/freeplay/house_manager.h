#pragma once
#include "platform/content.h"
#include "platform/engine.h"

#include <vector>

namespace game {

class AreaBoss;
class ArrowIndicator3D;

/// The bosses of one free-play area, in designer order: chooses the boss the arrow points at,
/// the first listed one the spider can eat whose house is not cleared. Eaten bosses leave the list.
class HouseManager : public engine::Component {
public:
    /// The first one created in the scene; empty (and throwing when used) without one.
    static engine::Ref<HouseManager> instance() { return instance_; }

    std::vector<engine::Ref<AreaBoss>> areaBosses;
    engine::Ref<ArrowIndicator3D> arrowIndicator;

    /// Points the arrow, 3 s from now, at the first eatable boss; nothing when there is none.
    void CheckBossLevel();
    void RemoveArea(AreaBoss& boss);
    /// True while boss is listed and not eaten.
    bool IsListed(const AreaBoss& boss) const;

    void visitFields(engine::Fields& f) override;
    void onCreate() override;
    void onDestroy() override;

private:
    engine::Routine StartIndication(engine::Ref<AreaBoss> boss);
    static inline engine::Ref<HouseManager> instance_;
};

} // namespace game
