#include "windows1252.h"

#include <array>

namespace {
// Code points of the bytes 0x80 to 0x9F; 0 where the code page leaves the byte unused.
constexpr std::array<char16_t, 32> highControls{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

QString FromWindows1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if (code >= 0x80 && code <= 0x9F && highControls[code - 0x80] != 0)
            text.append(QChar(highControls[code - 0x80]));
        else
            text.append(QChar(code));
    }
    return text;
}

bool ToWindows1252(const QString& text, QByteArray& bytes)
{
    bytes.clear();
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        // Bytes the code page leaves unused were read as their own code; they go back as they came.
        const bool unusedByte = code >= 0x80 && code <= 0x9F && highControls[code - 0x80] == 0;
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF) || unusedByte) {
            bytes.append(char(code));
            continue;
        }
        int found = -1;
        for (int i = 0; i < int(highControls.size()); ++i) {
            if (highControls[i] == code)
                found = i;
        }
        if (found < 0)
            return false;
        bytes.append(char(0x80 + found));
    }
    return true;
}
