#pragma once
// Registers the menu components so that scene files can name them.

namespace engine {
class Registry;
}

namespace game {
void registerMenuKinds(engine::Registry& registry);
}
