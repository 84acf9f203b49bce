#include "chartfont.h"

ChartFont::ChartFont(int points) : image(1, 1, QImage::Format_RGB32)
{
    canvas.Begin(&image);
    canvas.SetFontName(QStringLiteral("Arial"));
    canvas.SetFontSize(points);
}

int ChartFont::width(const QString& text)
{
    return canvas.TextWidth(text);
}

int ChartFont::height(const QString& text)
{
    return canvas.TextHeight(text);
}
