// The colour text of a colour scheme on any text: a colour name, a number, or
// EConvertError. A colour read comes back the same from its number in decimal
// and in hexadecimal, and a plain colour the same through Qt's colour.

#include "errors.h"
#include "tcolor.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void mismatch(const char* what, const QString& text)
{
    std::fprintf(stderr, "%s: %s\n", what, text.toUtf8().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // System colours come from the application's palette.
    static int argc = 1;
    static char name[] = "colortext_fuzzer";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept for the whole run: Qt must not be torn down after main returns.
    static auto* app = new QGuiApplication(argc, argv);
    Q_UNUSED(app);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    TColor color = 0;
    try {
        color = StringToColor(text);
    } catch (const EConvertError&) {
        return 0;
    }
    if (StringToColor(QString::number(std::int32_t(color))) != color)
        mismatch("the colour does not read back from its decimal number", text);
    if (StringToColor(QLatin1Char('$') + QString::number(color, 16)) != color)
        mismatch("the colour does not read back from its hexadecimal number", text);
    if (isSystemColor(color)) {
        // QColor's == also compares how the colour was given; the palette's may be in HSV.
        if (ToQColor(color).rgb() != ToQColor(ColorToRGB(color)).rgb())
            mismatch("the system colour draws unlike its value", text);
    } else if (FromQColor(ToQColor(color)) != ColorToRGB(color)) {
        mismatch("the colour changes through Qt's colour", text);
    }
    return 0;
}
