/*
 * Copies described fields in two passes over the same field description. First the source lists
 * its fields to a recorder, which flattens them into one sequence of typed values; then the target
 * lists its fields to an applier, which consumes that sequence from the front. Field names play no
 * part in the matching, so both Visit calls must list the same fields in the same order.
 * References travel as anchors and are redirected through the caller's map as they are applied.
 */
#include "engine/resources/FieldCopy.h"

#include <variant>

namespace engine
{

namespace
{
// A recorded reference: the source field's anchor and the kind needed later to find the matching
// object on a copy. The kind is kept by address, which works because FieldVisitor::Field passes a
// function-local static that outlives the copy.
struct RefValue
{
    std::shared_ptr<ObjectAnchor> mAnchor;
    const ReferenceKind* mKind;
};

using Value = std::variant<bool, int, float, std::string, Vector2, Vector3, Vector4, Color, Quaternion,
                           std::vector<int>, std::vector<float>, std::vector<std::string>,
                           std::vector<Vector3>, RefValue, std::size_t>;

/// Visits the source and keeps each value in visit order.
class Recorder final : public FieldVisitor
{
public:
    std::vector<Value> mValues;

    void Field(std::string_view, bool& pV) override { mValues.emplace_back(pV); }
    void Field(std::string_view, int& pV) override { mValues.emplace_back(pV); }
    void Field(std::string_view, float& pV) override { mValues.emplace_back(pV); }
    void Field(std::string_view, std::string& pV) override { mValues.emplace_back(pV); }
    void Field(std::string_view, Vector2& pV) override { mValues.emplace_back(pV); }
    void Field(std::string_view, Vector3& pV) override { mValues.emplace_back(pV); }
    void Field(std::string_view, Vector4& pV) override { mValues.emplace_back(pV); }
    void Field(std::string_view, Color& pV) override { mValues.emplace_back(pV); }
    void Field(std::string_view, Quaternion& pV) override { mValues.emplace_back(pV); }
    void Field(std::string_view, std::vector<int>& pV) override { mValues.emplace_back(pV); }
    void Field(std::string_view, std::vector<float>& pV) override { mValues.emplace_back(pV); }
    void Field(std::string_view, std::vector<std::string>& pV) override { mValues.emplace_back(pV); }
    void Field(std::string_view, std::vector<Vector3>& pV) override { mValues.emplace_back(pV); }
    void EnumField(std::string_view, int& pV, std::initializer_list<std::string_view>) override
    {
        mValues.emplace_back(pV);
    }
    void Reference(std::string_view, std::shared_ptr<ObjectAnchor>& pAnchor,
                   const ReferenceKind& pKind) override
    {
        mValues.emplace_back(RefValue{pAnchor, &pKind});
    }
    std::size_t ReferenceListSize(std::string_view, std::size_t pCurrent) override
    {
        // The length precedes the elements in the sequence, so the applier can size the target
        // list before it reaches them.
        mValues.emplace_back(pCurrent);
        return pCurrent;
    }
    void ReferenceElement(std::string_view, std::size_t, std::shared_ptr<ObjectAnchor>& pAnchor,
                          const ReferenceKind& pKind) override
    {
        mValues.emplace_back(RefValue{pAnchor, &pKind});
    }
    std::size_t RecordListSize(std::string_view, std::size_t pCurrent) override
    {
        mValues.emplace_back(pCurrent);
        return pCurrent;
    }
    void RecordElement(std::string_view, std::size_t,
                       const std::function<void(FieldVisitor&)>& pVisit) override
    {
        // The record's fields land inline after the list length. Two records of an int and a float
        // give five values: 2, int, float, int, float.
        pVisit(*this);
    }
    using FieldVisitor::Field;
};

/// Visits the target and assigns the recorded values in the same order.
class Applier final : public FieldVisitor
{
public:
    Applier(std::vector<Value>& pValues, const ObjectMap& pMap) : mValues(pValues), mMap(pMap) {}

    void Field(std::string_view, bool& pV) override { Take(pV); }
    void Field(std::string_view, int& pV) override { Take(pV); }
    void Field(std::string_view, float& pV) override { Take(pV); }
    void Field(std::string_view, std::string& pV) override { Take(pV); }
    void Field(std::string_view, Vector2& pV) override { Take(pV); }
    void Field(std::string_view, Vector3& pV) override { Take(pV); }
    void Field(std::string_view, Vector4& pV) override { Take(pV); }
    void Field(std::string_view, Color& pV) override { Take(pV); }
    void Field(std::string_view, Quaternion& pV) override { Take(pV); }
    void Field(std::string_view, std::vector<int>& pV) override { Take(pV); }
    void Field(std::string_view, std::vector<float>& pV) override { Take(pV); }
    void Field(std::string_view, std::vector<std::string>& pV) override { Take(pV); }
    void Field(std::string_view, std::vector<Vector3>& pV) override { Take(pV); }
    void EnumField(std::string_view, int& pV, std::initializer_list<std::string_view>) override { Take(pV); }
    void Reference(std::string_view, std::shared_ptr<ObjectAnchor>& pAnchor, const ReferenceKind&) override
    {
        TakeRef(pAnchor);
    }
    std::size_t ReferenceListSize(std::string_view, std::size_t pCurrent) override
    {
        // Starts from the target's own length, which stands if no recorded length is found. With 3
        // handles in the source and none in the target this returns 3, and Field resizes the
        // target list before visiting its elements.
        std::size_t n = pCurrent;
        Take(n);
        return n;
    }
    void ReferenceElement(std::string_view, std::size_t, std::shared_ptr<ObjectAnchor>& pAnchor,
                          const ReferenceKind&) override
    {
        TakeRef(pAnchor);
    }
    std::size_t RecordListSize(std::string_view, std::size_t pCurrent) override
    {
        std::size_t n = pCurrent;
        Take(n);
        return n;
    }
    void RecordElement(std::string_view, std::size_t,
                       const std::function<void(FieldVisitor&)>& pVisit) override
    {
        pVisit(*this);
    }
    using FieldVisitor::Field;

private:
    // Moves the next recorded value into pOut, so a recording can be applied only once. If the
    // sequence has run out or holds another type at this place, pOut keeps what it had.
    template <class T> void Take(T& pOut)
    {
        if (mNext < mValues.size())
        {
            if (auto* v = std::get_if<T>(&mValues[mNext]))
            {
                pOut = std::move(*v);
            }
            // Advances even on a type mismatch, so one differing field does not shift the values
            // after it.
            ++mNext;
        }
    }

    void TakeRef(std::shared_ptr<ObjectAnchor>& pOut)
    {
        if (mNext >= mValues.size())
        {
            return;
        }
        auto* ref = std::get_if<RefValue>(&mValues[mNext++]);
        if (ref == nullptr)
        {
            return;
        }
        // The original anchor is the default result. It stays for an empty reference, for a target
        // without a game object and for an owner that mMap does not know.
        pOut = ref->mAnchor;
        Object* target = ref->mAnchor ? ref->mAnchor->mTarget : nullptr;
        if (target == nullptr)
        {
            return;
        }
        // Goes up from the target to its game object, across to the copy, and down to the same
        // kind of object there: a handle to a child's Transform ends at the Transform of the
        // child's copy.
        if (GameObject* owner = ref->mKind->mOwner(*target))
        {
            if (GameObject* copy = mMap(*owner))
            {
                Object* picked = ref->mKind->mPick(*copy);
                // A copy that lacks the wanted component gives an empty reference, not one into
                // the source tree.
                pOut = picked != nullptr ? picked->Anchor() : nullptr;
            }
        }
    }

    std::vector<Value>& mValues;
    const ObjectMap& mMap;
    std::size_t mNext = 0;
};
} // namespace

void CopyFields(Component& pSource, Component& pTarget, const ObjectMap& pMap)
{
    // Owns the values that the applier only refers to, so it must live through the second Visit.
    Recorder recorder;
    pSource.Visit(recorder);
    Applier applier(recorder.mValues, pMap);
    pTarget.Visit(applier);
}

} // namespace engine
