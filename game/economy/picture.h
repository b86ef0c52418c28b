#pragma once
#include "platform/content.h"
#include "platform/ui.h"

namespace game {

/// Shows picture (a small interface tree drawn by the look maker) inside image, stretched over its
/// rectangle. The image's children are its picture: they are replaced whole (hidden at once and
/// destroyed at the end of the frame), so an image that shows pictures holds nothing else. An
/// empty picture only clears.
/// Instantiates one template.
void ShowPicture(engine::Image& image, const engine::AssetRef<engine::Template>& picture);

/// The picture image shows now (its active child), or nullptr.
engine::GameObject* ShownPicture(const engine::Image& image);

} // namespace game
