#pragma once
/// The component types that files can name: type name -> factory. Each code folder registers its own
/// types once at start-up (RegisterEngineComponents(), and the game folders' equivalents).

#include "engine/core/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class ComponentRegistry
{
public:
    using Factory = std::unique_ptr<Component> (*)();

    /// Makes T creatable by its type name; registering twice is harmless.
    template <class T> static void Register()
    {
        Add(T::StaticTypeName(), []() -> std::unique_ptr<Component> { return Component::Make<T>(); });
    }
    /// A new component of the named type, or null when the name is unknown.
    static std::unique_ptr<Component> Create(std::string_view pTypeName);
    static bool IsRegistered(std::string_view pTypeName);
    /// Registered names in alphabetical order.
    static std::vector<std::string> Names();

private:
    static void Add(std::string_view pTypeName, Factory pFactory);
};

/// Registers the engine's own component types (UI elements, cameras, colliders, ...).
void RegisterEngineComponents();

} // namespace engine
