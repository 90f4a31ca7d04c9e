// Feeds arbitrary bytes as a scene file through the scene load of the engine, which builds it and runs the
// hooks of what was built; the harness then unloads it, running the teardown hooks. Nothing may crash, leak,
// trip a sanitizer or run without bound.

#include "fuzz/AssetHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    fuzzing::AssetHarness& harness = fuzzing::AssetHarness::Get();
    harness.Replace("Scenes/Fuzz.json", std::string_view(reinterpret_cast<const char*>(pData), pSize));
    harness.Engine().RegisterScene(0, "Scenes/Fuzz");
    harness.Engine().LoadScene(0);
    harness.Clear();
    return 0;
}
