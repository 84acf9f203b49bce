// A whole colour-scheme file from any bytes: every colour of every scheme the
// file names, and of schemes 0 and 1, is a colour or EConvertError, and asked
// again (from the colours kept) gives the same answer.

#include "colorschemefile.h"
#include "errors.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

QString schemeFilePath;

[[noreturn]] void mismatch(const char* what, int scheme, int index)
{
    std::fprintf(stderr, "%s: scheme %d, index %d\n", what, scheme, index);
    std::abort();
}

std::optional<TColor> schemeColor(const ColorSchemeFile& file, int scheme, int index)
{
    try {
        return file.schemeColor(scheme, index);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

// The scheme numbers of the sections the file names, a few at most.
QSet<int> namedSchemes(const QByteArray& bytes)
{
    static const QRegularExpression section(QStringLiteral("\\[\\s*scheme(-?\\d{1,10})"),
                                            QRegularExpression::CaseInsensitiveOption);
    QSet<int> schemes{0, 1};
    auto matches = section.globalMatch(QString::fromLatin1(bytes));
    while (matches.hasNext() && schemes.size() < 6)
        schemes.insert(matches.next().captured(1).toInt());
    return schemes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // System colours come from the application's palette, and the file's folder
    // from the application. Both are kept for the whole run.
    static int argc = 1;
    static char name[] = "colorschemefile_fuzzer";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static auto* app = new QGuiApplication(argc, argv);
    static QTemporaryDir folder;
    Q_UNUSED(app);
    schemeFilePath = folder.filePath(QStringLiteral("MERIDAN.INI"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QFile out(schemeFilePath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        std::abort();
    out.close();

    ColorSchemeFile file;
    file.setFileName(schemeFilePath);
    file.refresh();
    for (int scheme : namedSchemes(bytes)) {
        for (int index = -3; index <= 101; ++index) {
            const std::optional<TColor> first = schemeColor(file, scheme, index);
            if (schemeColor(file, scheme, index) != first)
                mismatch("the colour asked again differs", scheme, index);
        }
    }
    return 0;
}
