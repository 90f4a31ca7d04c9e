#pragma once
/// FieldVisitor: one description of a component's fields serves prefab loading, cloning and inspection.
/// A component lists its described fields in Visit(); runtime fields are simply not listed.
///
///     void Visit(FieldVisitor& pVisitor) override
///     {
///         Component::Visit(pVisitor);
///         pVisitor.Field("mSpeed", mSpeed);
///         pVisitor.Field("mTarget", mTarget); // Handle<GameObject>, Handle<Transform> or
///         Handle<SomeComponent> pVisitor.Enum("mCamp", mCamp, {"Empty", "Blue", "Red"});
///         pVisitor.Field("mPacks", mPacks);   // std::vector<R> of records, each with its own Visit
///     }

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine
{

/// How a reference field finds its target on a game object, and back.
struct ReferenceKind
{
    /// The object the field should point at on pObject (the object, its transform or a component), or null.
    Object* (*mPick)(GameObject& pObject);
    /// The game object that carries pTarget, or null when pTarget is not part of a game object.
    GameObject* (*mOwner)(Object& pTarget);
    /// Type name for messages.
    std::string_view mTypeName;
};

namespace detail
{
template <class T> Object* PickOn(GameObject& pObject)
{
    if constexpr (std::is_same_v<T, GameObject>)
    {
        return &pObject;
    }
    else if constexpr (std::is_same_v<T, Transform>)
    {
        return &pObject.GetTransform();
    }
    else
    {
        return pObject.GetComponent<T>();
    }
}

inline GameObject* OwnerOf(Object& pTarget)
{
    if (auto* go = dynamic_cast<GameObject*>(&pTarget))
    {
        return go;
    }
    if (auto* t = dynamic_cast<Transform*>(&pTarget))
    {
        return &t->GetGameObject();
    }
    if (auto* c = dynamic_cast<Component*>(&pTarget))
    {
        return &c->GetGameObject();
    }
    return nullptr;
}

template <class T> std::string_view TypeNameOf()
{
    if constexpr (std::is_same_v<T, GameObject>)
    {
        return "GameObject";
    }
    else if constexpr (std::is_same_v<T, Transform>)
    {
        return "Transform";
    }
    else if constexpr (requires { T::StaticTypeName(); })
    {
        return T::StaticTypeName();
    }
    else
    {
        return "Component";
    }
}
} // namespace detail

class FieldVisitor
{
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(std::string_view pName, bool& pValue) = 0;
    virtual void Field(std::string_view pName, int& pValue) = 0;
    virtual void Field(std::string_view pName, float& pValue) = 0;
    virtual void Field(std::string_view pName, std::string& pValue) = 0;
    virtual void Field(std::string_view pName, Vector2& pValue) = 0;
    virtual void Field(std::string_view pName, Vector3& pValue) = 0;
    virtual void Field(std::string_view pName, Vector4& pValue) = 0;
    virtual void Field(std::string_view pName, Color& pValue) = 0;
    /// Rotations are written as Euler angles in degrees.
    virtual void Field(std::string_view pName, Quaternion& pValue) = 0;
    virtual void Field(std::string_view pName, std::vector<int>& pValue) = 0;
    virtual void Field(std::string_view pName, std::vector<float>& pValue) = 0;
    virtual void Field(std::string_view pName, std::vector<std::string>& pValue) = 0;
    virtual void Field(std::string_view pName, std::vector<Vector3>& pValue) = 0;
    /// An enum stored as its index; written by name (or index) in files.
    virtual void EnumField(std::string_view pName, int& pValue,
                           std::initializer_list<std::string_view> pNames) = 0;
    /// A reference to an object in the same tree (by path) or to a loaded resource.
    virtual void Reference(std::string_view pName, std::shared_ptr<ObjectAnchor>& pAnchor,
                           const ReferenceKind& pKind) = 0;
    /// Length a reference list should have: readers answer from their data, other visitors pCurrent.
    virtual std::size_t ReferenceListSize(std::string_view pName, std::size_t pCurrent) = 0;
    /// Element pIndex of a reference list, after the list was sized by ReferenceListSize.
    virtual void ReferenceElement(std::string_view pName, std::size_t pIndex,
                                  std::shared_ptr<ObjectAnchor>& pAnchor, const ReferenceKind& pKind) = 0;
    /// Length a record list should have: readers answer from their data, other visitors pCurrent.
    virtual std::size_t RecordListSize(std::string_view pName, std::size_t pCurrent) = 0;
    /// Record pIndex of a list sized by RecordListSize: pVisitRecord describes the record's fields to the
    /// visitor it is handed (this one, or one over the record's own data).
    virtual void RecordElement(std::string_view pName, std::size_t pIndex,
                               const std::function<void(FieldVisitor&)>& pVisitRecord) = 0;

    /// Enum field of any enum type whose values are 0..N-1 in the order of pNames.
    template <class E>
    requires std::is_enum_v<E>
    void Enum(std::string_view pName, E& pValue, std::initializer_list<std::string_view> pNames)
    {
        int v = static_cast<int>(pValue);
        EnumField(pName, v, pNames);
        pValue = static_cast<E>(v);
    }

    /// Reference field: Handle<GameObject>, Handle<Transform> or a handle of a component type.
    template <class T> void Field(std::string_view pName, Handle<T>& pHandle)
    {
        static const ReferenceKind kind{&detail::PickOn<T>, &detail::OwnerOf, detail::TypeNameOf<T>()};
        Reference(pName, AnchorOf(pHandle), kind);
    }

    /// List of references of one type.
    template <class T> void Field(std::string_view pName, std::vector<Handle<T>>& pHandles)
    {
        static const ReferenceKind kind{&detail::PickOn<T>, &detail::OwnerOf, detail::TypeNameOf<T>()};
        pHandles.resize(ReferenceListSize(pName, pHandles.size()));
        for (std::size_t i = 0; i < pHandles.size(); ++i)
        {
            ReferenceElement(pName, i, AnchorOf(pHandles[i]), kind);
        }
    }

    /// List of plain records: a struct R with `void Visit(FieldVisitor&)` listing its own fields. Files
    /// write it as an array of objects, one member per field of R.
    template <class R>
    requires requires(R& pRecord, FieldVisitor& pVisitor) { pRecord.Visit(pVisitor); }
    void Field(std::string_view pName, std::vector<R>& pRecords)
    {
        pRecords.resize(RecordListSize(pName, pRecords.size()));
        for (std::size_t i = 0; i < pRecords.size(); ++i)
        {
            RecordElement(pName, i, [&pRecords, i](FieldVisitor& pVisitor) { pRecords[i].Visit(pVisitor); });
        }
    }

private:
    template <class T> static std::shared_ptr<ObjectAnchor>& AnchorOf(Handle<T>& pHandle)
    {
        return pHandle.mAnchor;
    }
};

} // namespace engine
