#include "game/economy/picture.h"

#include "platform/engine.h"

namespace game {

void ShowPicture(engine::Image& image, const engine::AssetRef<engine::Template>& picture) {
    engine::Transform& holder = image.transform();
    // The old picture goes from the screen at once; its objects are freed at the end of the frame.
    for (engine::Transform* child : holder.children())
        if (engine::GameObject& old = child->gameObject(); old.activeSelf()) {
            old.setActive(false);
            engine::destroy(&old);
        }
    if (picture) engine::instantiate(*picture, &holder);
}

engine::GameObject* ShownPicture(const engine::Image& image) {
    for (engine::Transform* child : image.transform().children())
        if (child->gameObject().activeSelf()) return &child->gameObject();
    return nullptr;
}

} // namespace game
