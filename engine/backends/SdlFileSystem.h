#pragma once
/// Asset files read through SDL's file layer, so the same code reads from a folder on the desktop and
/// from inside an application package on the phone.

#include "engine/core/FileSystem.h"

#include <string>

namespace engine
{

class SdlFileSystem final : public IFileSystem
{
public:
    /// Reads files below pRoot (the assets folder).
    explicit SdlFileSystem(std::string pRoot) : mRoot(std::move(pRoot)) {}
    /// Null for paths that are absolute or climb out of the root.
    std::optional<std::string> ReadText(std::string_view pPath) const override;

private:
    std::string mRoot;
};

} // namespace engine
