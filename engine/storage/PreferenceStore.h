#pragma once
/// The preference store: small named values (int, float, string). Writes are held in memory until
/// Flush(), which stores them all in one transaction; the engine flushes at a clean exit too.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine
{

class IPreferenceStore
{
public:
    virtual ~IPreferenceStore() = default;
    /// The value under pKey if it is an int.
    virtual std::optional<int> GetInt(std::string_view pKey) const = 0;
    /// The value under pKey if it is a float.
    virtual std::optional<float> GetFloat(std::string_view pKey) const = 0;
    /// The value under pKey if it is a string.
    virtual std::optional<std::string> GetString(std::string_view pKey) const = 0;
    /// Holds a new value for pKey (replacing one of any type) until the next flush.
    virtual void SetInt(std::string_view pKey, int pValue) = 0;
    virtual void SetFloat(std::string_view pKey, float pValue) = 0;
    virtual void SetString(std::string_view pKey, std::string pValue) = 0;
    /// Whether a value of any type is held or stored under pKey.
    virtual bool HasKey(std::string_view pKey) const = 0;
    /// Removes pKey (at the next flush for the stored copy).
    virtual void DeleteKey(std::string_view pKey) = 0;
    /// Writes every held change in one transaction. False (after one error line) when the write failed;
    /// the changes stay held and are tried again at the next flush.
    virtual bool Flush() = 0;
};

/// A preference store that lives in memory only (tests, and a fallback when storage is unusable).
class MemoryPreferenceStore final : public IPreferenceStore
{
public:
    using Value = std::variant<int, float, std::string>;

    std::optional<int> GetInt(std::string_view pKey) const override { return Get<int>(pKey); }
    std::optional<float> GetFloat(std::string_view pKey) const override { return Get<float>(pKey); }
    std::optional<std::string> GetString(std::string_view pKey) const override
    {
        return Get<std::string>(pKey);
    }
    void SetInt(std::string_view pKey, int pValue) override { mValues[std::string(pKey)] = pValue; }
    void SetFloat(std::string_view pKey, float pValue) override { mValues[std::string(pKey)] = pValue; }
    void SetString(std::string_view pKey, std::string pValue) override
    {
        mValues[std::string(pKey)] = std::move(pValue);
    }
    bool HasKey(std::string_view pKey) const override { return mValues.find(pKey) != mValues.end(); }
    void DeleteKey(std::string_view pKey) override
    {
        if (const auto it = mValues.find(pKey); it != mValues.end())
        {
            mValues.erase(it);
        }
    }
    bool Flush() override
    {
        ++mFlushes;
        return true;
    }
    /// Number of flushes so far (tests check when the game flushes).
    int Flushes() const { return mFlushes; }

private:
    template <class T> std::optional<T> Get(std::string_view pKey) const
    {
        const auto it = mValues.find(pKey);
        if (it == mValues.end() || !std::holds_alternative<T>(it->second))
        {
            return std::nullopt;
        }
        return std::get<T>(it->second);
    }

    std::map<std::string, Value, std::less<>> mValues;
    int mFlushes = 0;
};

} // namespace engine
