#include "damagedhelp.h"

#include <QtEndian>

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

} // namespace

QByteArray LoopingHelpFile(const QByteArray& compiled)
{
    QByteArray file = compiled;
    const auto directory = qFromLittleEndian<quint64>(file.constData() + 0x48);
    const auto blockLength = qFromLittleEndian<quint32>(file.constData() + directory + 0x10);
    const auto head = qFromLittleEndian<qint32>(file.constData() + directory + 0x20);
    const qsizetype block = directory + 0x54 + qsizetype(head) * blockLength;
    qToLittleEndian<qint32>(head, file.data() + block + 0x10);

    const auto freeSpace = qFromLittleEndian<quint32>(file.constData() + block + 4);
    for (qsizetype at = block + 0x14; at < block + blockLength - freeSpace;) {
        const qsizetype nameLength = qsizetype(readNumber(file, at));
        const QByteArray name = file.mid(at, nameLength);
        at += nameLength;
        readNumber(file, at); // section
        readNumber(file, at); // start
        const qsizetype length = at;
        readNumber(file, at);
        // A page or picture: its length becomes zero, in as many bytes.
        if (name.startsWith('/') && !name.startsWith("/#") && !name.startsWith("/$")) {
            for (qsizetype i = length; i < at; ++i)
                file[i] = i + 1 < at ? char(0x80) : char(0);
        }
    }
    return file;
}
