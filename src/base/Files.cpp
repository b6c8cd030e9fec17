/*
 * Reads and writes whole files through a descriptor that closes itself and turns failed calls into
 * exceptions naming the file. The writing functions go through Create, which makes missing parent
 * folders and empties the file.
 */
#include "base/Files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

namespace Ferrowind::Files
{
namespace
{
/// An open file that throws when a call on it fails.
class Descriptor
{
public:
    // The path and the direction are set before the number, because Check needs both for its
    // message when open fails. The destructor does not run then, so only an opened file is closed.
    Descriptor(const std::filesystem::path& file, int flags, mode_t mode = 0)
        : file(file), reading(flags == O_RDONLY), number(Check(open(file.c_str(), flags | O_CLOEXEC, mode)))
    {
    }
    ~Descriptor() { close(number); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    std::string ReadAll() const
    {
        std::string bytes;
        char block[65536];
        // A count of zero means the end of the file and ends the loop.
        while (const auto count = Check(read(number, block, sizeof block)))
            bytes.append(block, count);
        return bytes;
    }

    void WriteAll(std::string_view bytes) const
    {
        // One write may take only part of the bytes, so the rest is offered again until none are
        // left.
        while (!bytes.empty())
            bytes.remove_prefix(Check(write(number, bytes.data(), bytes.size())));
    }

    void Sync() const { Check(fsync(number)); }

private:
    template <class Result>
    Result Check(Result result) const
    {
        if (result < 0)
            throw std::system_error(errno, std::generic_category(),
                                    (reading ? "Cannot read " : "Cannot write ") + file.string());
        return result;
    }

    std::filesystem::path file;
    bool reading;
    int number;
};

Descriptor Create(const std::filesystem::path& file, mode_t mode)
{
    // A bare name such as "a.txt" has no parent, so there is no folder to make.
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path());
    return {file, O_WRONLY | O_CREAT | O_TRUNC, mode};
}
}

std::string Read(const std::filesystem::path& file)
{
    return Descriptor(file, O_RDONLY).ReadAll();
}

void Write(const std::filesystem::path& file, std::string_view bytes)
{
    Create(file, 0666).WriteAll(bytes);
}

// Matching content is left alone, which also keeps the file's modification time.
void WriteIfChanged(const std::filesystem::path& file, std::string_view bytes)
{
    if (!std::filesystem::exists(file) || Read(file) != bytes)
        Write(file, bytes);
}

// Readers of the file see either the old content or the new, never a part. The draft lies in the
// same folder, as a rename cannot cross file systems, and is synced first so that the name never
// moves to bytes not yet on disk. A failure before the rename leaves the old file as it was.
void WriteAtomically(const std::filesystem::path& file, std::string_view bytes)
{
    const std::filesystem::path draft = file.string() + ".new";
    const Descriptor descriptor = Create(draft, 0600);
    descriptor.WriteAll(bytes);
    descriptor.Sync();
    std::filesystem::rename(draft, file);
}
}
