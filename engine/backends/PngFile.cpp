#include "engine/backends/PngFile.h"

// The one place the writer's implementation is compiled.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace engine
{

namespace
{

namespace fs = std::filesystem;

void Append(void* pContext, void* pData, int pSize)
{
    auto& bytes = *static_cast<std::vector<unsigned char>*>(pContext);
    const auto* data = static_cast<const unsigned char*>(pData);
    bytes.insert(bytes.end(), data, data + pSize);
}

/// Writes every byte of pBytes to pDescriptor, then the close; false, with pError set, when any step failed.
/// The descriptor is closed either way.
bool WriteAndClose(int pDescriptor, const std::vector<unsigned char>& pBytes, bool pSync, std::string& pError)
{
    std::size_t done = 0;
    while (done < pBytes.size())
    {
        const ssize_t written = ::write(pDescriptor, pBytes.data() + done, pBytes.size() - done);
        if (written < 0 && errno == EINTR)
        {
            continue;
        }
        if (written <= 0)
        {
            pError = written < 0 ? std::strerror(errno) : "the file took no more bytes";
            ::close(pDescriptor);
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    // Some file systems report a full disk only when the data is flushed or the file closed.
    if (pSync && ::fsync(pDescriptor) != 0)
    {
        pError = std::strerror(errno);
        ::close(pDescriptor);
        return false;
    }
    if (::close(pDescriptor) != 0)
    {
        pError = std::strerror(errno);
        return false;
    }
    return true;
}

/// Opens a new file next to pTarget for the image, named after it and this process; -1 when none could be
/// made, with errno saying why.
int OpenBeside(const fs::path& pTarget, fs::path& pTemporary)
{
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        pTemporary =
            pTarget.parent_path() / ("." + pTarget.filename().string() + "." + std::to_string(::getpid()) +
                                     "-" + std::to_string(attempt) + ".part");
        const int descriptor = ::open(pTemporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST)
        {
            return descriptor;
        }
    }
    return -1;
}

} // namespace

bool WritePng(const Screenshot& pShot, const std::string& pPath, std::string& pError)
{
    if (pShot.Empty() || pShot.mRgba.size() < static_cast<std::size_t>(pShot.mWidth) * pShot.mHeight * 4)
    {
        pError = "no frame was captured";
        return false;
    }
    std::vector<unsigned char> png;
    if (stbi_write_png_to_func(Append, &png, pShot.mWidth, pShot.mHeight, 4, pShot.mRgba.data(),
                               pShot.mWidth * 4) == 0 ||
        png.empty())
    {
        pError = "the image could not be encoded";
        return false;
    }
    if (pPath.empty())
    {
        pError = "no file name";
        return false;
    }
    std::error_code error;
    fs::path target(pPath);
    const fs::file_status status = fs::status(target, error);
    if (fs::is_directory(status))
    {
        pError = "it is a folder";
        return false;
    }
    if (fs::exists(status) && !fs::is_regular_file(status))
    {
        // A device or a pipe cannot be replaced by a rename; it takes the bytes as they come.
        int descriptor = -1;
        do
        {
            descriptor = ::open(pPath.c_str(), O_WRONLY | O_CLOEXEC);
        } while (descriptor < 0 && errno == EINTR);
        if (descriptor < 0)
        {
            pError = std::strerror(errno);
            return false;
        }
        return WriteAndClose(descriptor, png, false, pError);
    }
    if (fs::is_symlink(fs::symlink_status(target, error)))
    {
        // The file a link names is replaced, and the link stays.
        const fs::path resolved = fs::canonical(target, error);
        if (!error)
        {
            target = resolved;
        }
    }
    fs::path temporary;
    const int descriptor = OpenBeside(target, temporary);
    if (descriptor < 0)
    {
        pError = std::strerror(errno);
        return false;
    }
    if (!WriteAndClose(descriptor, png, true, pError))
    {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0)
    {
        pError = std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace engine
