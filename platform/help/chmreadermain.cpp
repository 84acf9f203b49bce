// The program that reads a compiled help file for the help viewer, in a process
// of its own: chmlib trusts the tables of the file it reads, so whatever a
// damaged file does here, the viewer only sees a file that could not be read.
//
//   tromblo-chm-reader <help file>
//
// Writes every object of the file to its standard output, for each object the
// length of its path, the path, the length of its bytes and the bytes, lengths
// as native 32-bit words, and ends with 0; ends with 1, having written nothing
// worth keeping, when the file cannot be read whole.
#include "chmreader.h"
#include "descriptor.h"

#include <unistd.h>

#include <cstdint>

namespace {

bool sendString(const std::string& text)
{
    const auto length = static_cast<std::uint32_t>(text.size());
    return WriteAll(STDOUT_FILENO, &length, sizeof length) &&
           WriteAll(STDOUT_FILENO, text.data(), text.size());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::optional<std::vector<ChmObject>> objects = ReadChmFile(argv[1]);
    if (!objects)
        return 1;
    for (const ChmObject& object : *objects) {
        if (!sendString(object.path) || !sendString(object.bytes))
            return 1;
    }
    return 0;
}
