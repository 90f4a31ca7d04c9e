#pragma once
/// Registration of the publisher components that scene files may carry.

namespace game
{

/// Called once at start-up (and by tests); repeat calls are harmless.
void RegisterPublisherComponents();

} // namespace game
