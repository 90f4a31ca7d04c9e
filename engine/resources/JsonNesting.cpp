/*
 * Walks the text once, byte by byte, counting open brackets outside string literals, and stops at
 * the first one that goes past the limit.
 */
#include "engine/resources/JsonNesting.h"

namespace engine
{

std::optional<std::size_t> FindExcessNesting(std::string_view pText, int pMaxDepth)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < pText.size(); ++i)
    {
        const char c = pText[i];
        if (inString)
        {
            if (c == '\\')
            {
                ++i; // the escaped character cannot end the string
            }
            else if (c == '"')
            {
                inString = false;
            }
            continue;
        }
        if (c == '"')
        {
            inString = true;
        }
        else if (c == '[' || c == '{')
        {
            if (++depth > pMaxDepth)
            {
                return i;
            }
        }
        else if ((c == ']' || c == '}') && depth > 0)
        {
            // A stray closing bracket leaves the depth at zero, so "]][" ends at depth 1; whether
            // the bracket kinds match is not checked.
            --depth;
        }
    }
    return std::nullopt;
}

} // namespace engine
