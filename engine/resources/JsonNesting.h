#pragma once
/// A scan of JSON text for arrays and objects nested too deep, run before the text is parsed so that no
/// walk over a parsed value (copy, comparison, dump) recurses as deep as a file asks.

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine
{

/// Deepest array/object nesting a prefab or scene file may have: room for kMaxNestingLevels nodes of two
/// levels each (a node and its "children") and the values inside the deepest node.
inline constexpr int kMaxJsonDepth = 256;

/// Called before parsing pText: the byte offset of the first bracket that opens level pMaxDepth + 1
/// outside strings, or none. Text that is not JSON may pass; the parser then rejects it.
std::optional<std::size_t> FindExcessNesting(std::string_view pText, int pMaxDepth);

} // namespace engine
