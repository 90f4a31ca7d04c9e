#pragma once
/// ConfigFieldReader: lets a configuration asset describe its fields once, with engine::FieldVisitor, and
/// read them through a StrictJsonReader, so each member that cannot be read falls back alone. Assets hold
/// plain values only: the field kinds StrictJsonReader has no reading for are a programmer error.

#include "engine/resources/FieldVisitor.h"

#include <string_view>

namespace game
{

class StrictJsonReader;

class ConfigFieldReader final : public engine::FieldVisitor
{
public:
    /// Reads into the visited fields from pReader, which outlives this visitor.
    explicit ConfigFieldReader(StrictJsonReader& pReader) : mReader(pReader) {}

    /// Called by Visit: reads a boolean member; a bad one keeps pValue and is an error of the reader.
    void Field(std::string_view pName, bool& pValue) override;
    /// Called by Visit: reads a 32-bit integer member, as above.
    void Field(std::string_view pName, int& pValue) override;
    /// Called by Visit: reads a float-sized number member, as above.
    void Field(std::string_view pName, float& pValue) override;
    /// Called by Visit: reads a string member, as above.
    void Field(std::string_view pName, std::string& pValue) override;
    /// Called by Visit: reads an array of 32-bit integers whole, as above.
    void Field(std::string_view pName, std::vector<int>& pValue) override;
    /// Called by Visit: reads an enum by name or index, as above.
    void EnumField(std::string_view pName, int& pValue,
                   std::initializer_list<std::string_view> pNames) override;

    // Kinds a configuration asset does not use: each is a programmer error (an error of the reader in
    // release builds) and leaves its field unchanged.
    /// Not for assets (see above).
    void Field(std::string_view pName, engine::Vector2& pValue) override;
    /// Not for assets (see above).
    void Field(std::string_view pName, engine::Vector3& pValue) override;
    /// Not for assets (see above).
    void Field(std::string_view pName, engine::Vector4& pValue) override;
    /// Not for assets (see above).
    void Field(std::string_view pName, engine::Color& pValue) override;
    /// Not for assets (see above).
    void Field(std::string_view pName, engine::Quaternion& pValue) override;
    /// Not for assets (see above).
    void Field(std::string_view pName, std::vector<float>& pValue) override;
    /// Not for assets (see above).
    void Field(std::string_view pName, std::vector<std::string>& pValue) override;
    /// Not for assets (see above).
    void Field(std::string_view pName, std::vector<engine::Vector3>& pValue) override;
    /// Not for assets (see above).
    void Reference(std::string_view pName, std::shared_ptr<engine::ObjectAnchor>& pAnchor,
                   const engine::ReferenceKind& pKind) override;
    /// Not for assets (see above); answers pCurrent.
    std::size_t ReferenceListSize(std::string_view pName, std::size_t pCurrent) override;
    /// Not for assets (reported once by ReferenceListSize).
    void ReferenceElement(std::string_view pName, std::size_t pIndex,
                          std::shared_ptr<engine::ObjectAnchor>& pAnchor,
                          const engine::ReferenceKind& pKind) override;
    /// Not for assets (see above); answers pCurrent.
    std::size_t RecordListSize(std::string_view pName, std::size_t pCurrent) override;
    /// Not for assets (reported once by RecordListSize).
    void RecordElement(std::string_view pName, std::size_t pIndex,
                       const std::function<void(engine::FieldVisitor&)>& pVisitRecord) override;

    using FieldVisitor::Field;

private:
    void Unsupported(std::string_view pName);

    StrictJsonReader& mReader;
};

} // namespace game
