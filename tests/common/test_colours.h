#pragma once

#include <QRect>
#include <QRgb>

class QImage;

// The colours of the sixteen-colour palette (clWhite, clRed...) as the pixels
// of a picture the chart, the canvas or a control painted.
namespace PaletteRgb {
inline constexpr QRgb white = qRgb(255, 255, 255);
inline constexpr QRgb black = qRgb(0, 0, 0);
inline constexpr QRgb red = qRgb(255, 0, 0);
inline constexpr QRgb lime = qRgb(0, 255, 0);
inline constexpr QRgb blue = qRgb(0, 0, 255);
inline constexpr QRgb navy = qRgb(0, 0, 128);
inline constexpr QRgb yellow = qRgb(255, 255, 0);
inline constexpr QRgb aqua = qRgb(0, 255, 255);
} // namespace PaletteRgb

// How many pixels of a picture have a colour: all of it, or the part of an
// area that lies on it.
int CountPixels(const QImage& picture, QRgb colour, const QRect& area = QRect());
