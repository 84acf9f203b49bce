#pragma once

#include <QColor>
#include <QFont>
#include <QPaintDevice>

// The look shared by the parts of a printed report.
namespace ReportStyle {

// A length on paper in pixels of the device.
inline qreal millimetres(qreal length, const QPaintDevice* device)
{
    return length * device->logicalDpiY() / 25.4;
}

// The report's face, Liberation Sans, which the desktop also gives for Arial.
inline QFont font(qreal points, QFont::Weight weight = QFont::Normal)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setWeight(weight);
    // Measured as drawn on paper: hinting would round the advances to the
    // device's pixels, which on a page of 72 dots to the inch are far coarser
    // than the glyphs, and the lines would come out longer than measured.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

inline QColor text()
{
    return {0x20, 0x20, 0x20};
}
inline QColor accent()
{
    return {0x1F, 0x3A, 0x5F};
}
inline QColor quiet()
{
    return {0x5A, 0x62, 0x6E};
}
inline QColor rule()
{
    return {0xB8, 0xC2, 0xCE};
}
inline QColor headerGround()
{
    return {0xDD, 0xE5, 0xEF};
}
inline QColor stripeGround()
{
    return {0xF3, 0xF6, 0xF9};
}
// The red of the help's own warning.
inline QColor warning()
{
    return {0xB0, 0x00, 0x00};
}

} // namespace ReportStyle
