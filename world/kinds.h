#pragma once
// Registers the world components so that scene files can name them.

namespace engine {
class Registry;
}

namespace game {
void registerWorldKinds(engine::Registry& registry);
}
