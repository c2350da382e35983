#pragma once
// Registers the core game components so that scene files can name them.

namespace engine {
class Registry;
}

namespace game {
void registerCoreKinds(engine::Registry& registry);
}
