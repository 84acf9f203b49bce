#include "damagedhelp.h"

#include <QtEndian>

#include <functional>

namespace {

// A number of the directory: seven bits a byte, the high bit on all but the last.
quint64 readNumber(const QByteArray& bytes, qsizetype& at)
{
    quint64 value = 0;
    quint8 byte = 0;
    do {
        byte = static_cast<quint8>(bytes[at++]);
        value = value << 7 | (byte & 0x7f);
    } while (byte >= 0x80);
    return value;
}

// Where an entry of the first listing block of the directory lies in the file.
struct EntryPlace
{
    QByteArray name;
    quint64 start;
    qsizetype lengthFrom; // the bytes of its length in the directory
    qsizetype lengthTo;
};

// The offset of the first listing block, and each of its entries in turn.
qsizetype forEachEntry(const QByteArray& file, const std::function<void(const EntryPlace&)>& visit)
{
    const auto directory = qFromLittleEndian<quint64>(file.constData() + 0x48);
    const auto blockLength = qFromLittleEndian<quint32>(file.constData() + directory + 0x10);
    const auto head = qFromLittleEndian<qint32>(file.constData() + directory + 0x20);
    const qsizetype block = directory + 0x54 + qsizetype(head) * blockLength;
    const auto freeSpace = qFromLittleEndian<quint32>(file.constData() + block + 4);
    for (qsizetype at = block + 0x14; at < block + blockLength - freeSpace;) {
        EntryPlace entry;
        const qsizetype nameLength = qsizetype(readNumber(file, at));
        entry.name = file.mid(at, nameLength);
        at += nameLength;
        readNumber(file, at); // section
        entry.start = readNumber(file, at);
        entry.lengthFrom = at;
        readNumber(file, at);
        entry.lengthTo = at;
        visit(entry);
    }
    return block;
}

} // namespace

QByteArray LoopingHelpFile(const QByteArray& compiled)
{
    QByteArray file = compiled;
    const qsizetype block = forEachEntry(file, [&file](const EntryPlace& entry) {
        // A page or picture: its length becomes zero, in as many bytes.
        const QByteArray& name = entry.name;
        if (name.startsWith('/') && !name.startsWith("/#") && !name.startsWith("/$")) {
            for (qsizetype i = entry.lengthFrom; i < entry.lengthTo; ++i)
                file[i] = i + 1 < entry.lengthTo ? char(0x80) : char(0);
        }
    });
    const auto directory = qFromLittleEndian<quint64>(file.constData() + 0x48);
    const auto head = qFromLittleEndian<qint32>(file.constData() + directory + 0x20);
    qToLittleEndian<qint32>(head, file.data() + block + 0x10);
    return file;
}

QByteArray NoWindowsPerResetHelpFile(const QByteArray& compiled)
{
    QByteArray file = compiled;
    const auto dataOffset = qFromLittleEndian<quint64>(file.constData() + 0x58);
    forEachEntry(file, [&](const EntryPlace& entry) {
        if (entry.name == "::DataSpace/Storage/MSCompressed/ControlData")
            qToLittleEndian<quint32>(0, file.data() + dataOffset + entry.start + 0x14);
    });
    return file;
}
