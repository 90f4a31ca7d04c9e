#pragma once
/// Copies the described fields of one component to another of the same type. References to objects
/// inside the copied tree are redirected to their copies; references outside it are kept.

#include "engine/resources/FieldVisitor.h"

#include <functional>

namespace engine
{

/// Maps a game object of the source tree to its copy, or null when it is outside the tree.
using ObjectMap = std::function<GameObject*(GameObject&)>;

/// Copies every described field of pSource onto pTarget (both of the same type).
void CopyFields(Component& pSource, Component& pTarget, const ObjectMap& pMap);

} // namespace engine
