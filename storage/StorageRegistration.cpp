/*
 * Each of the two language components is registered by its own templated call; nothing is kept
 * here.
 */
#include "storage/StorageRegistration.h"

#include "engine/resources/ComponentRegistry.h"
#include "storage/LangImage.h"
#include "storage/LangText.h"

namespace game
{

void RegisterStorageComponents()
{
    engine::ComponentRegistry::Register<LangText>();
    engine::ComponentRegistry::Register<LangImage>();
}

} // namespace game
