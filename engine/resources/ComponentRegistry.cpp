/*
 * Keeps a process-wide table from type name to factory function, which the header's Register
 * template fills through Add() and Create() reads to build components.
 */
#include "engine/resources/ComponentRegistry.h"

namespace engine
{

namespace
{
// The table is built on the first call, so a registration that runs during static initialisation
// still finds it ready.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Table()
{
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> table;
    return table;
}
} // namespace

void ComponentRegistry::Add(std::string_view pTypeName, Factory pFactory)
{
    Table().insert_or_assign(std::string(pTypeName), pFactory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view pTypeName)
{
    const auto it = Table().find(pTypeName);
    return it == Table().end() ? nullptr : it->second();
}

bool ComponentRegistry::IsRegistered(std::string_view pTypeName)
{
    return Table().find(pTypeName) != Table().end();
}

std::vector<std::string> ComponentRegistry::Names()
{
    std::vector<std::string> names;
    for (const auto& entry : Table())
    {
        names.push_back(entry.first);
    }
    return names;
}

} // namespace engine
