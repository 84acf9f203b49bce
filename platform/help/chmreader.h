#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// One object of a compiled help file: its name in the file ("/page.html") and
// its bytes.
struct ChmObject
{
    std::string path;
    std::string bytes;
};

// The pages, pictures and system file (#SYSTEM) of a compiled help file held in
// memory, read with chmlib in this process. Nothing when the file's tables do
// not hold together (ChmLayoutIsSound) or when any object cannot be read whole:
// chmlib keeps a block it failed to decompress and would hand it back, unfilled,
// for the next object that lies in it.
//
// Plain C++ only, no Qt: the viewer runs this in a program of its own
// (chmreadermain.cpp), started for each file it reads.
std::optional<std::vector<ChmObject>> ReadChmObjects(const unsigned char* data, std::size_t size);

// The same for the file at `path`, read whole first; nothing when it is no
// regular file or larger than any help file worth showing.
std::optional<std::vector<ChmObject>> ReadChmFile(const char* path);
