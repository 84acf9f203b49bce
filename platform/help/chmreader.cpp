#include "chmreader.h"

#include "chmlayout.h"
#include "descriptor.h"

#include <chm_lib.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// Help pages and pictures are a few kilobytes, a whole help file a few hundred:
// past these it is a damaged table, not content worth allocating for.
constexpr LONGUINT64 MaxObjectSize = 16 * 1024 * 1024;
constexpr std::size_t MaxTotalSize = 64 * 1024 * 1024;

struct Reading
{
    std::vector<ChmObject> objects;
    std::size_t total = 0;
    bool failed = false;
};

void readObject(chmFile* file, chmUnitInfo* unit, Reading& reading)
{
    if (unit->length > MaxObjectSize || reading.total + unit->length > MaxTotalSize) {
        reading.failed = true;
        return;
    }
    ChmObject object{unit->path, std::string(unit->length, '\0')};
    const auto length = static_cast<LONGINT64>(unit->length);
    if (length > 0 &&
        chm_retrieve_object(file, unit, reinterpret_cast<unsigned char*>(object.bytes.data()), 0,
                            length) != length) {
        reading.failed = true;
        return;
    }
    reading.total += object.bytes.size();
    reading.objects.push_back(std::move(object));
}

// chmlib opens files by name only: the checked bytes go to an anonymous file in
// memory, so that chmlib reads exactly what was checked.
std::optional<std::vector<ChmObject>> readChecked(const unsigned char* data, std::size_t size)
{
    const int fd = ::memfd_create("help", MFD_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    chmFile* file = nullptr;
    if (WriteAll(fd, data, size)) {
        char name[64];
        std::snprintf(name, sizeof name, "/proc/self/fd/%d", fd);
        file = chm_open(name);
    }
    ::close(fd);
    if (!file)
        return std::nullopt;

    Reading reading;
    chm_enumerate(
        file, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES,
        [](chmFile* open, chmUnitInfo* unit, void* context) {
            auto& reading = *static_cast<Reading*>(context);
            readObject(open, unit, reading);
            return reading.failed ? CHM_ENUMERATOR_FAILURE : CHM_ENUMERATOR_CONTINUE;
        },
        &reading);
    chmUnitInfo system{};
    if (!reading.failed && chm_resolve_object(file, "/#SYSTEM", &system) == CHM_RESOLVE_SUCCESS)
        readObject(file, &system, reading);
    chm_close(file);
    if (reading.failed)
        return std::nullopt;
    return std::move(reading.objects);
}

} // namespace

std::optional<std::vector<ChmObject>> ReadChmObjects(const unsigned char* data, std::size_t size)
{
    if (!ChmLayoutIsSound(data, size))
        return std::nullopt;
    return readChecked(data, size);
}

std::optional<std::vector<ChmObject>> ReadChmFile(const char* path)
{
    // A pipe or a device would block or never end: only a regular file is read.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat status
    {
    };
    std::string bytes;
    bool whole = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                 static_cast<std::size_t>(status.st_size) <= MaxTotalSize;
    if (whole) {
        bytes.resize(static_cast<std::size_t>(status.st_size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t part = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (part < 0 && errno == EINTR)
                continue;
            if (part <= 0)
                break;
            got += static_cast<std::size_t>(part);
        }
        whole = got == bytes.size();
    }
    ::close(fd);
    if (!whole)
        return std::nullopt;
    return ReadChmObjects(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}
