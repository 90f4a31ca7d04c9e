// Feeds arbitrary bytes as a prefab file through Resources::Load, then copies whatever loaded into the
// running scene and destroys the copy. Nothing may crash, leak, trip a sanitizer or run without bound.

#include "fuzz/AssetHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    fuzzing::AssetHarness& harness = fuzzing::AssetHarness::Get();
    harness.Replace("Resources/Fuzz/Input.json",
                    std::string_view(reinterpret_cast<const char*>(pData), pSize));
    const engine::Handle<engine::GameObject> prefab =
        engine::Resources::Load<engine::GameObject>("Fuzz/Input");
    if (prefab)
    {
        if (engine::GameObject* copy = engine::Instantiate(*prefab))
        {
            harness.Engine().DestroyNow(*copy);
        }
    }
    harness.Clear();
    return 0;
}
