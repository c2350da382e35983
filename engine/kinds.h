#pragma once
// Registers the platform's own component kinds (sound sources, UI widgets
// and so on) so that scene files can name them. Safe to call more than once.

namespace engine {
class Registry;
void registerEngineKinds(Registry& registry);
}  // namespace engine
