#pragma once
#include "platform/content.h"
#include "platform/engine.h"

namespace game {

/// A house of the free-play area, guarded by an area boss. Cleared for good once its boss is
/// eaten: the state is saved under "HouseStatus" + the house object's name (names are unique).
class BossHouse : public engine::Component {
public:
    /// The house's contents, shown while it is not cleared.
    engine::Ref<engine::GameObject> houseData;
    /// Cleared now or in an earlier run of the game.
    bool isClear = false;

    /// 1 once cleared, 0 (or absent) before; read from the store on every call.
    int HouseStatus() const;
    void SetHouseStatus(int status);
    /// Saves the house as cleared.
    void UpdateStatus();
    /// Shows or hides the house's contents.
    void SetHouseProgress(bool show);

    void visitFields(engine::Fields& f) override { f("houseData", houseData)("isClear", isClear); }
    void onCreate() override;

private:
    std::string key() const { return "HouseStatus" + gameObject().name(); }
};

} // namespace game
