#pragma once
/// Animator: named boolean parameters ("IsWalking", "IsAttacking") that game code sets and the renderer
/// will read to drive an object's procedural motion. For now it only keeps the state.
///
/// A template may declare its parameters in mParameters; then setting a name outside the list (a typo,
/// most likely) logs one warning per name, though the value is still kept. With no list every name is
/// accepted silently.

#include "engine/core/Component.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class FieldVisitor;

class Animator final : public Component
{
    ENGINE_COMPONENT(Animator)
public:
    /// The parameter names the template declares; empty: any name.
    std::vector<std::string> mParameters;

    /// Called by prefab loading and cloning: mParameters. The values themselves are runtime state, so a
    /// copy starts with every parameter false.
    void Visit(FieldVisitor& pVisitor) override;

    /// Called by game code whenever a state changes: GetBool(pName) answers pValue from now on. An
    /// undeclared name (see above) warns the first time it is set on this animator only.
    void SetBool(std::string_view pName, bool pValue);
    /// Called by game code and the renderer: the last value set for pName, false when it was never set.
    bool GetBool(std::string_view pName) const;

private:
    bool IsDeclared(std::string_view pName) const;

    std::map<std::string, bool, std::less<>> mBools;
    /// Undeclared names already warned about, so a name set every frame warns once.
    std::set<std::string, std::less<>> mWarned;
};

} // namespace engine
