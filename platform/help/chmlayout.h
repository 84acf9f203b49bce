#pragma once

#include <cstddef>

// Whether chmlib can be trusted with a compiled help file held in memory.
//
// chmlib follows the tables of the file without checking them: a directory
// block that names itself as the next one makes it loop forever, a length past
// the end of the file makes it hand back memory it never filled, and sizes
// taken from the file size buffers on its stack. This check walks the same
// tables the way chmlib will, and accepts the file only when every block and
// object chmlib can reach lies inside the file, no chain of blocks loops, and
// every size chmlib trusts fits the buffers it keeps for it.
bool ChmLayoutIsSound(const unsigned char* data, std::size_t size);
