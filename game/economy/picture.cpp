#include "game/economy/picture.h"

#include "platform/engine.h"

namespace game {

void ShowPicture(engine::Image& image, const engine::AssetRef<engine::Template>& picture) {
    engine::Transform& holder = image.transform();
    for (engine::Transform* child : holder.children())
        if (!child->gameObject().isDestroying()) engine::destroy(&child->gameObject());
    if (picture) engine::instantiate(*picture, &holder);
}

engine::GameObject* ShownPicture(const engine::Image& image) {
    for (engine::Transform* child : image.transform().children())
        if (!child->gameObject().isDestroying()) return &child->gameObject();
    return nullptr;
}

} // namespace game
