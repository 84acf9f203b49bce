// Reads the input as a compiled help file, in this process and with the same
// code as the viewer's child process, then takes it apart as the viewer does:
// its home page, its title and its table of contents.

#include "chmarchive.h"
#include "chmcontents.h"
#include "chmreader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<std::vector<ChmObject>> objects = ReadChmObjects(data, size);
    if (!objects)
        return 0;
    const ChmArchive archive(*objects);
    const QString home = archive.homePage();
    const QString title = archive.title();
    const QList<ChmContentsEntry> contents = ParseChmContents(archive.contents());
    return home.size() + title.size() + contents.size() >= 0 ? 0 : 1;
}
