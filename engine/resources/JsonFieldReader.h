#pragma once
/// Applies the values of a JSON object to a component's described fields. Unknown members and values of
/// the wrong type are load errors naming the field. References are collected for resolution after the
/// whole tree exists.

#include "engine/resources/FieldVisitor.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace engine
{

/// A reference field waiting for its target: a path inside the file being loaded, or "@Resource/Path".
struct PendingReference
{
    std::shared_ptr<ObjectAnchor>* mSlot = nullptr;
    std::string mPath;
    const ReferenceKind* mKind = nullptr;
    std::string mWhere;
    /// The nesting level of the node that holds the field (an "@" prefab is loaded from that level).
    int mLevel = 0;
};

class JsonFieldReader final : public FieldVisitor
{
public:
    /// Reads from pObject; pWhere names the component in messages; references go to pPending.
    JsonFieldReader(const nlohmann::json& pObject, std::string pWhere,
                    std::vector<PendingReference>& pPending);

    /// Throws LoadError when pObject has a member no field consumed (pIgnored members excepted).
    void CheckAllUsed(const std::set<std::string>& pIgnored) const;

    void Field(std::string_view pName, bool& pValue) override;
    void Field(std::string_view pName, int& pValue) override;
    void Field(std::string_view pName, float& pValue) override;
    void Field(std::string_view pName, std::string& pValue) override;
    void Field(std::string_view pName, Vector2& pValue) override;
    void Field(std::string_view pName, Vector3& pValue) override;
    void Field(std::string_view pName, Vector4& pValue) override;
    void Field(std::string_view pName, Color& pValue) override;
    void Field(std::string_view pName, Quaternion& pValue) override;
    void Field(std::string_view pName, std::vector<int>& pValue) override;
    void Field(std::string_view pName, std::vector<float>& pValue) override;
    void Field(std::string_view pName, std::vector<std::string>& pValue) override;
    void Field(std::string_view pName, std::vector<Vector3>& pValue) override;
    void EnumField(std::string_view pName, int& pValue,
                   std::initializer_list<std::string_view> pNames) override;
    void Reference(std::string_view pName, std::shared_ptr<ObjectAnchor>& pAnchor,
                   const ReferenceKind& pKind) override;
    std::size_t ReferenceListSize(std::string_view pName, std::size_t pCurrent) override;
    void ReferenceElement(std::string_view pName, std::size_t pIndex, std::shared_ptr<ObjectAnchor>& pAnchor,
                          const ReferenceKind& pKind) override;
    /// The length of the array pName (pCurrent when absent); a value that is no array is an error.
    std::size_t RecordListSize(std::string_view pName, std::size_t pCurrent) override;
    /// Reads record pIndex from the object at that place of the array; its unknown members are errors.
    void RecordElement(std::string_view pName, std::size_t pIndex,
                       const std::function<void(FieldVisitor&)>& pVisitRecord) override;

    using FieldVisitor::Field;

    /// Value converters shared with the object-level reader (transform values); throw LoadError.
    static float ToFloat(const nlohmann::json& pValue, const std::string& pWhere);
    static Vector3 ToVector3(const nlohmann::json& pValue, const std::string& pWhere);
    /// How a JSON value is named in messages ("a string", "an integer", ...).
    static std::string KindOf(const nlohmann::json& pValue);
    [[noreturn]] static void Fail(const std::string& pWhere, const std::string& pWhat,
                                  const nlohmann::json& pGot);

private:
    /// The member pName, marked used, or null when absent.
    const nlohmann::json* Take(std::string_view pName);
    std::string Where(std::string_view pName) const;

    const nlohmann::json& mObject;
    std::string mWhere;
    std::vector<PendingReference>& mPending;
    std::set<std::string, std::less<>> mUsed;
};

} // namespace engine
