#include "chmlayout.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// chmlib reads a directory block into a buffer on its stack, a path into 513
// bytes, the control data into 256 bytes and a compressed block into the
// length of a block and 6144 bytes more.
constexpr std::uint64_t MaxDirectoryBlock = 64 * 1024;
constexpr std::uint64_t MaxPathLength = 512;
constexpr std::uint64_t MaxControlData = 256;
constexpr std::uint64_t CompressedSlack = 6144;
// LZX windows run from 32 KiB to 2 MiB, and chmlib counts its reset interval
// in half windows.
constexpr std::uint32_t MinWindow = 1u << 15;
constexpr std::uint32_t MaxWindow = 1u << 21;

constexpr std::uint64_t ItsfLength = 0x60;
constexpr std::uint64_t ItspLength = 0x54;
constexpr std::uint64_t LeafHeader = 0x14;
constexpr std::uint64_t BranchHeader = 0x08;
constexpr std::uint64_t ResetTableLength = 0x28;
constexpr std::uint64_t ControlDataMinLength = 0x18;

const char SpanInfoName[] = "::DataSpace/Storage/MSCompressed/SpanInfo";
const char ResetTableName[] = "::DataSpace/Storage/MSCompressed/Transform/"
                              "{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable";
const char ContentName[] = "::DataSpace/Storage/MSCompressed/Content";
const char ControlDataName[] = "::DataSpace/Storage/MSCompressed/ControlData";

// Where an object lies: section 0 is stored as is, any other is compressed.
struct Entry
{
    std::string name;
    std::uint64_t space = 0;
    std::uint64_t start = 0;
    std::uint64_t length = 0;
};

bool sameEntry(const Entry& a, const Entry& b)
{
    return a.space == b.space && a.start == b.start && a.length == b.length;
}

// The file's bytes, read little-endian, every read checked against its end.
class Bytes
{
public:
    Bytes(const unsigned char* data, std::size_t size) : m_data(data), m_size(size) {}

    std::uint64_t size() const { return m_size; }

    bool holds(std::uint64_t at, std::uint64_t length) const
    {
        return at <= m_size && length <= m_size - at;
    }

    std::optional<std::uint64_t> number(std::uint64_t at, unsigned width) const
    {
        if (!holds(at, width))
            return std::nullopt;
        std::uint64_t value = 0;
        for (unsigned i = width; i > 0; --i)
            value = value << 8 | m_data[at + i - 1];
        return value;
    }

    bool matches(std::uint64_t at, const char (&tag)[5]) const
    {
        return holds(at, 4) && std::memcmp(m_data + at, tag, 4) == 0;
    }

    const unsigned char* at(std::uint64_t offset) const { return m_data + offset; }

private:
    const unsigned char* m_data;
    std::uint64_t m_size;
};

// The directory's numbers: seven bits a byte, the high bit set on all but the
// last. chmlib reads on while the high bit is set, so the last byte must lie
// inside the block.
bool readNumber(const unsigned char*& cursor, const unsigned char* end, std::uint64_t& value)
{
    value = 0;
    for (int count = 0; count < 10 && cursor < end; ++count) {
        const unsigned char byte = *cursor++;
        value = value << 7 | (byte & 0x7f);
        if (byte < 0x80)
            return true;
    }
    return false;
}

bool readName(const unsigned char*& cursor, const unsigned char* end, std::string& name)
{
    std::uint64_t length = 0;
    if (!readNumber(cursor, end, length) || length > MaxPathLength ||
        length > static_cast<std::uint64_t>(end - cursor))
        return false;
    name.assign(reinterpret_cast<const char*>(cursor), length);
    cursor += length;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string folded(std::string name)
{
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

class LayoutCheck
{
public:
    explicit LayoutCheck(Bytes file) : m_file(file) {}

    bool run()
    {
        return readHeaders() && walkListing() && walkIndex() && checkCompression() &&
               checkEntries();
    }

private:
    bool readHeaders()
    {
        if (!m_file.matches(0, "ITSF") || !m_file.holds(0, ItsfLength))
            return false;
        const std::uint64_t version = *m_file.number(4, 4);
        const std::uint64_t headerLength = *m_file.number(8, 4);
        const std::uint64_t directory = *m_file.number(0x48, 8);
        const std::uint64_t directoryLength = *m_file.number(0x50, 8);
        if (version == 3 && headerLength >= 0x60 && headerLength < 0x80000000u)
            m_dataOffset = *m_file.number(0x58, 8);
        else if (version == 2 && headerLength >= 0x58 && headerLength < 0x80000000u &&
                 directory <= UINT64_MAX - directoryLength)
            m_dataOffset = directory + directoryLength;
        else
            return false;

        if (!m_file.matches(directory, "ITSP") || !m_file.holds(directory, ItspLength) ||
            *m_file.number(directory + 4, 4) != 1 || *m_file.number(directory + 8, 4) != ItspLength)
            return false;
        m_blockLength = *m_file.number(directory + 0x10, 4);
        const auto root = static_cast<std::int32_t>(*m_file.number(directory + 0x1c, 4));
        m_head = static_cast<std::int32_t>(*m_file.number(directory + 0x20, 4));
        // chmlib ignores the count of blocks; at 0x2c, it bounds the pages named below.
        m_blockCount = *m_file.number(directory + 0x2c, 4);
        m_root = root == -1 ? m_head : root;
        m_blocks = directory + ItspLength;
        return m_blockLength > LeafHeader && m_blockLength <= MaxDirectoryBlock &&
               m_blockCount <= m_file.size() / m_blockLength &&
               m_file.holds(m_blocks, m_blockCount * m_blockLength);
    }

    bool isBlock(std::int64_t page) const
    {
        return page >= 0 && static_cast<std::uint64_t>(page) < m_blockCount;
    }

    std::uint64_t blockAt(std::int64_t page) const
    {
        return m_blocks + static_cast<std::uint64_t>(page) * m_blockLength;
    }

    // A block that lists objects, read once however often it is reached.
    bool readLeaf(std::int64_t page, std::int32_t& next)
    {
        const std::uint64_t at = blockAt(page);
        if (!m_file.matches(at, "PMGL"))
            return false;
        const std::uint64_t freeSpace = *m_file.number(at + 4, 4);
        next = static_cast<std::int32_t>(*m_file.number(at + 0x10, 4));
        if (freeSpace > m_blockLength - LeafHeader)
            return false;
        if (m_leavesRead[page])
            return true;
        m_leavesRead[page] = true;
        const unsigned char* cursor = m_file.at(at + LeafHeader);
        const unsigned char* stop = m_file.at(at + m_blockLength - freeSpace);
        const unsigned char* end = m_file.at(at + m_blockLength);
        while (cursor < stop) {
            Entry entry;
            if (!readName(cursor, end, entry.name) || !readNumber(cursor, end, entry.space) ||
                !readNumber(cursor, end, entry.start) || !readNumber(cursor, end, entry.length))
                return false;
            // chmlib compares names as C strings: they end at the first zero.
            entry.name.resize(std::strlen(entry.name.c_str()));
            m_entries.push_back(std::move(entry));
        }
        return true;
    }

    // A block of the index: the blocks below it.
    bool readBranch(std::int64_t page, std::vector<std::int64_t>& children) const
    {
        const std::uint64_t at = blockAt(page);
        const std::uint64_t freeSpace = *m_file.number(at + 4, 4);
        if (freeSpace > m_blockLength - BranchHeader)
            return false;
        const unsigned char* cursor = m_file.at(at + BranchHeader);
        const unsigned char* stop = m_file.at(at + m_blockLength - freeSpace);
        const unsigned char* end = m_file.at(at + m_blockLength);
        while (cursor < stop) {
            std::string name;
            std::uint64_t child = 0;
            if (!readName(cursor, end, name) || !readNumber(cursor, end, child) ||
                child >= m_blockCount)
                return false;
            children.push_back(static_cast<std::int64_t>(child));
        }
        return true;
    }

    // The chain of listing blocks that chmlib follows to list the objects.
    bool walkListing()
    {
        m_leavesRead.assign(m_blockCount, false);
        std::vector<bool> seen(m_blockCount, false);
        for (std::int64_t page = m_head; page != -1;) {
            if (!isBlock(page) || seen[page])
                return false;
            seen[page] = true;
            std::int32_t next = -1;
            if (!readLeaf(page, next))
                return false;
            page = next;
        }
        return true;
    }

    // The tree that chmlib descends to find one object: any path through it can
    // be taken, so none may lead back to a block above it.
    bool walkIndex()
    {
        if (m_root == -1)
            return true;
        enum class State
        {
            Unseen,
            Open,
            Done
        };
        std::vector<State> states(m_blockCount, State::Unseen);
        struct Frame
        {
            std::int64_t page;
            std::vector<std::int64_t> children;
            std::size_t next = 0;
        };
        std::vector<Frame> path;
        auto enter = [&](std::int64_t page) {
            if (!isBlock(page) || states[page] == State::Open)
                return false;
            if (states[page] == State::Done)
                return true;
            std::int32_t next = -1;
            if (m_file.matches(blockAt(page), "PMGL")) {
                states[page] = State::Done;
                return readLeaf(page, next);
            }
            Frame frame{page, {}};
            if (!m_file.matches(blockAt(page), "PMGI") || !readBranch(page, frame.children))
                return false;
            states[page] = State::Open;
            path.push_back(std::move(frame));
            return true;
        };
        if (!enter(m_root))
            return false;
        while (!path.empty()) {
            Frame& top = path.back();
            if (top.next == top.children.size()) {
                states[top.page] = State::Done;
                path.pop_back();
            } else if (!enter(top.children[top.next++])) {
                return false;
            }
        }
        return true;
    }

    // The one entry of a name that chmlib needs to decompress; every listing of
    // it must agree, since chmlib may find any one of them.
    std::optional<Entry> stored(const char* name) const
    {
        std::optional<Entry> found;
        for (const Entry& entry : m_entries) {
            if (folded(entry.name) != folded(name))
                continue;
            if (entry.space != 0 || (found && !sameEntry(*found, entry)))
                return std::nullopt;
            found = entry;
        }
        return found;
    }

    std::optional<std::uint64_t> field(const Entry& entry, std::uint64_t at, unsigned width) const
    {
        if (at + width > entry.length || !storedInFile(entry))
            return std::nullopt;
        return m_file.number(m_dataOffset + entry.start + at, width);
    }

    bool storedInFile(const Entry& entry) const
    {
        return m_dataOffset <= m_file.size() && entry.start <= m_file.size() &&
               m_file.holds(m_dataOffset + entry.start, entry.length);
    }

    bool checkCompression()
    {
        const std::optional<Entry> span = stored(SpanInfoName);
        const std::optional<Entry> table = stored(ResetTableName);
        const std::optional<Entry> control = stored(ControlDataName);
        m_content = stored(ContentName);
        if (!span || !table || !control || !m_content || span->length < 8 ||
            table->length < ResetTableLength || control->length < ControlDataMinLength ||
            control->length > MaxControlData || !storedInFile(*span) || !storedInFile(*m_content))
            return false;

        const std::optional<std::uint64_t> version = field(*control, 8, 4);
        const std::optional<std::uint64_t> interval = field(*control, 12, 4);
        const std::optional<std::uint64_t> window = field(*control, 16, 4);
        const std::optional<std::uint64_t> windowsPerReset = field(*control, 20, 4);
        if (!version || !interval || !window || !windowsPerReset ||
            !m_file.matches(m_dataOffset + control->start + 4, "LZXC"))
            return false;
        // Version 2 counts the interval and the window in units of 32 KiB; all
        // in 32 bits, as chmlib computes them.
        const std::uint32_t scale = *version == 2 ? 0x8000 : 1;
        const auto windowSize = static_cast<std::uint32_t>(*window * scale);
        const auto resetInterval = static_cast<std::uint32_t>(*interval * scale);
        if (windowSize < MinWindow || windowSize > MaxWindow || (windowSize & (windowSize - 1)) ||
            resetInterval == 0 || resetInterval % (windowSize / 2) != 0)
            return false;
        // chmlib divides by the number of blocks between resets, and replays
        // the blocks since the last reset correctly only when a reset comes
        // every one or two blocks.
        const std::uint32_t blocksPerReset =
            resetInterval / (windowSize / 2) * static_cast<std::uint32_t>(*windowsPerReset);
        if (blocksPerReset == 0 || blocksPerReset > 2)
            return false;

        if (field(*table, 0, 4) != 2u)
            return false;
        const std::uint64_t blocks = *field(*table, 4, 4);
        const std::uint64_t tableOffset = *field(*table, 12, 4);
        m_uncompressedLength = *field(*table, 16, 8);
        const std::uint64_t compressedLength = *field(*table, 24, 8);
        const std::uint64_t blockLength = *field(*table, 32, 8);
        if (blockLength != windowSize / 2 || blocks == 0 || blocks > table->length / 8 ||
            tableOffset > table->length - blocks * 8 ||
            m_uncompressedLength > blocks * blockLength || compressedLength > m_content->length)
            return false;
        for (std::uint64_t block = 0; block < blocks; ++block) {
            const std::uint64_t start = *field(*table, tableOffset + block * 8, 8);
            const std::uint64_t end = block + 1 < blocks
                                          ? *field(*table, tableOffset + block * 8 + 8, 8)
                                          : compressedLength;
            if (start > end || end > m_content->length ||
                end - start > blockLength + CompressedSlack)
                return false;
        }
        return true;
    }

    // Every object lies inside the file, or inside the compressed content.
    bool checkEntries() const
    {
        return std::all_of(m_entries.begin(), m_entries.end(), [this](const Entry& entry) {
            if (entry.length == 0)
                return true;
            if (entry.space == 0)
                return storedInFile(entry);
            return entry.start <= m_uncompressedLength &&
                   entry.length <= m_uncompressedLength - entry.start;
        });
    }

    Bytes m_file;
    std::uint64_t m_dataOffset = 0;
    std::uint64_t m_blockLength = 0;
    std::uint64_t m_blockCount = 0;
    std::uint64_t m_blocks = 0;
    std::int64_t m_head = -1;
    std::int64_t m_root = -1;
    std::vector<bool> m_leavesRead;
    std::vector<Entry> m_entries;
    std::optional<Entry> m_content;
    std::uint64_t m_uncompressedLength = 0;
};

} // namespace

bool ChmLayoutIsSound(const unsigned char* data, std::size_t size)
{
    return LayoutCheck(Bytes(data, size)).run();
}
