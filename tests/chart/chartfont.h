#pragma once

#include "canvas.h"

#include <QImage>
#include <QString>

// Text measures in the chart's font (Arial) of a given size, on the 96 dpi
// picture the chart draws on.
class ChartFont
{
public:
    explicit ChartFont(int points);
    int width(const QString& text);
    int height(const QString& text);

private:
    QImage image;
    TCanvas canvas;
};
