#pragma once
/// ENGINE_ASSERT(condition): a programmer error, checked in debug and sanitizer builds. On failure it
/// prints the file, line and condition to standard error and aborts; release builds compile it out (the
/// condition is not evaluated). Bad data from outside never reaches an assertion: it gets an error line
/// and a fallback instead.

namespace engine
{

/// Prints "<file>:<line>: contract failed: <condition>" and aborts; never returns.
[[noreturn]] void ContractFailed(const char* pFile, int pLine, const char* pCondition) noexcept;

} // namespace engine

#if defined(FORTDIG_CONTRACTS)
#define ENGINE_ASSERT(pCondition)                                                                            \
    ((pCondition) ? static_cast<void>(0) : ::engine::ContractFailed(__FILE__, __LINE__, #pCondition))
#else
#define ENGINE_ASSERT(pCondition) static_cast<void>(sizeof(!(pCondition)))
#endif
