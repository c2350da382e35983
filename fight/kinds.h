#pragma once
// Registers the fight components so that scene files can name them.

namespace engine {
class Registry;
}

namespace game {
void registerFightKinds(engine::Registry& registry);
}
