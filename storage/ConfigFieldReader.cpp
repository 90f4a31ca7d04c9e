/*
 * Forwards each visited field of a configuration asset to a StrictJsonReader, which reads the
 * member of that name. Booleans, integers, floats, strings, integer lists and enums pass straight
 * through to the reader. Vectors, colours, references, record lists and the other kinds end in one
 * shared routine that records an error and leaves the field alone. The visitor keeps nothing but
 * the reader reference, so problems collect in the reader until its owner logs them.
 */
#include "storage/ConfigFieldReader.h"

#include "engine/core/Contract.h"
#include "storage/StrictJsonReader.h"

#include <vector>

namespace game
{

using namespace engine;

void ConfigFieldReader::Field(std::string_view pName, bool& pValue)
{
    mReader.Field(pName, pValue);
}

void ConfigFieldReader::Field(std::string_view pName, int& pValue)
{
    mReader.Field(pName, pValue);
}

void ConfigFieldReader::Field(std::string_view pName, float& pValue)
{
    mReader.Field(pName, pValue);
}

void ConfigFieldReader::Field(std::string_view pName, std::string& pValue)
{
    mReader.Field(pName, pValue);
}

void ConfigFieldReader::Field(std::string_view pName, std::vector<int>& pValue)
{
    mReader.Field(pName, pValue);
}

// The braced name list is copied into a vector of views because the reader takes a vector; the
// characters themselves are not copied.
void ConfigFieldReader::EnumField(std::string_view pName, int& pValue,
                                  std::initializer_list<std::string_view> pNames)
{
    mReader.EnumField(pName, pValue, std::vector<std::string_view>(pNames));
}

void ConfigFieldReader::Unsupported(std::string_view pName)
{
    // Stops a developer's build at the mistake. Where asserts are compiled out, the lines below
    // still run and turn it into a reader error.
    ENGINE_ASSERT(false && "a configuration asset field of a kind it cannot read");
    // Marked used, so the member is named once: as unreadable, not also as unknown.
    mReader.Member(pName);
    mReader.FailText(mReader.Where(pName) + ": this kind of field cannot be read from a configuration asset");
}

// The value parameter stays unnamed here and in the overloads below, since nothing may write to
// it: the field keeps its built-in value.
void ConfigFieldReader::Field(std::string_view pName, Vector2& /*pValue*/)
{
    Unsupported(pName);
}

void ConfigFieldReader::Field(std::string_view pName, Vector3& /*pValue*/)
{
    Unsupported(pName);
}

void ConfigFieldReader::Field(std::string_view pName, Vector4& /*pValue*/)
{
    Unsupported(pName);
}

void ConfigFieldReader::Field(std::string_view pName, Color& /*pValue*/)
{
    Unsupported(pName);
}

void ConfigFieldReader::Field(std::string_view pName, Quaternion& /*pValue*/)
{
    Unsupported(pName);
}

void ConfigFieldReader::Field(std::string_view pName, std::vector<float>& /*pValue*/)
{
    Unsupported(pName);
}

void ConfigFieldReader::Field(std::string_view pName, std::vector<std::string>& /*pValue*/)
{
    Unsupported(pName);
}

void ConfigFieldReader::Field(std::string_view pName, std::vector<Vector3>& /*pValue*/)
{
    Unsupported(pName);
}

void ConfigFieldReader::Reference(std::string_view pName, std::shared_ptr<ObjectAnchor>& /*pAnchor*/,
                                  const ReferenceKind& /*pKind*/)
{
    Unsupported(pName);
}

std::size_t ConfigFieldReader::ReferenceListSize(std::string_view pName, std::size_t pCurrent)
{
    Unsupported(pName);
    // Answering the size passed in asks for no change, so a list of 3 built-in entries stays at 3.
    return pCurrent;
}

void ConfigFieldReader::ReferenceElement(std::string_view /*pName*/, std::size_t /*pIndex*/,
                                         std::shared_ptr<ObjectAnchor>& /*pAnchor*/,
                                         const ReferenceKind& /*pKind*/)
{
    // Reported once by ReferenceListSize.
}

std::size_t ConfigFieldReader::RecordListSize(std::string_view pName, std::size_t pCurrent)
{
    Unsupported(pName);
    return pCurrent;
}

void ConfigFieldReader::RecordElement(std::string_view /*pName*/, std::size_t /*pIndex*/,
                                      const std::function<void(engine::FieldVisitor&)>& /*pVisitRecord*/)
{
    // Reported once by RecordListSize.
}

} // namespace game
