#include "engine/core/Contract.h"

#include <cstdio>
#include <cstdlib>

namespace engine
{

void ContractFailed(const char* pFile, int pLine, const char* pCondition) noexcept
{
    // Straight to stderr: the logger may be the thing that is broken.
    std::fprintf(stderr, "%s:%d: contract failed: %s\n", pFile, pLine, pCondition);
    std::fflush(stderr);
    std::abort();
}

} // namespace engine
