/*
 * Keeps named flags in a map that SetBool fills and GetBool reads. The declared list only decides
 * whether SetBool warns; it never blocks a value.
 */
#include "engine/render/Animator.h"

#include "engine/log/Debug.h"
#include "engine/resources/FieldVisitor.h"

#include <algorithm>

namespace engine
{

void Animator::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("mParameters", mParameters);
}

bool Animator::IsDeclared(std::string_view pName) const
{
    return mParameters.empty() ||
           std::find(mParameters.begin(), mParameters.end(), pName) != mParameters.end();
}

void Animator::SetBool(std::string_view pName, bool pValue)
{
    // The name is recorded before logging, which is what silences later calls.
    if (!IsDeclared(pName) && !mWarned.contains(pName))
    {
        mWarned.emplace(pName);
        Debug::LogWarning("Animator on \"{}\": parameter \"{}\" is not declared in mParameters.",
                          Debug::Escaped(Name()), Debug::Escaped(pName));
    }
    // Looks up by view first, so a string is built only when a name is new.
    if (auto it = mBools.find(pName); it != mBools.end())
    {
        it->second = pValue;
    }
    else
    {
        mBools.emplace(pName, pValue);
    }
}

bool Animator::GetBool(std::string_view pName) const
{
    const auto it = mBools.find(pName);
    // Reading an unknown name does not insert it.
    return it != mBools.end() && it->second;
}

} // namespace engine
