#include "contrast.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cmath>

namespace {

double linear(double channel)
{
    // The sRGB transfer function as WCAG 2.1 gives it.
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

bool isHighContrastTheme(const QString& theme)
{
    return theme.startsWith(QLatin1String("HighContrast"), Qt::CaseInsensitive);
}

} // namespace

double RelativeLuminance(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double ContrastRatio(const QColor& one, const QColor& other)
{
    const double a = RelativeLuminance(one);
    const double b = RelativeLuminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor WithContrast(const QColor& color, const QColor& background, double ratio)
{
    if (ContrastRatio(color, background) >= ratio)
        return color;
    // Towards black on a light background, towards white on a dark one, in
    // steps of 1/64 of the way.
    const QColor target = RelativeLuminance(background) > 0.18 ? QColor(Qt::black) : Qt::white;
    const QColor from = color.toRgb();
    QColor mixed = from;
    for (int step = 1; step <= 64; ++step) {
        const double t = step / 64.0;
        mixed = QColor::fromRgbF(float(from.redF() + (target.redF() - from.redF()) * t),
                                 float(from.greenF() + (target.greenF() - from.greenF()) * t),
                                 float(from.blueF() + (target.blueF() - from.blueF()) * t));
        if (ContrastRatio(mixed, background) >= ratio)
            break;
    }
    return mixed;
}

QColor ReadableOn(const QColor& wanted, const QColor& background, const QColor& paletteText)
{
    if (ContrastRatio(wanted, background) >= TextContrastAA)
        return wanted;
    if (wanted.toHsv().hsvSaturation() == 0 &&
        ContrastRatio(paletteText, background) >= TextContrastAA)
        return paletteText;
    return WithContrast(wanted, background, TextContrastAA);
}

bool DesktopAsksHighContrast()
{
    if (isHighContrastTheme(qEnvironmentVariable("GTK_THEME")))
        return true;
    QFile settings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                   QLatin1String("/gtk-3.0/settings.ini"));
    if (!settings.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    static const QRegularExpression themeLine(
        QStringLiteral("^\\s*gtk-theme-name\\s*=\\s*\"?([^\"\\s]*)"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match =
        themeLine.match(QString::fromUtf8(settings.read(64 * 1024)));
    return match.hasMatch() && isHighContrastTheme(match.captured(1));
}
