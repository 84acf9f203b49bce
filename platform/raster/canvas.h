#pragma once

#include "tcolor.h"

#include <QPoint>
#include <QString>
#include <QVector>
#include <memory>

class QPaintDevice;

enum class TPenStyle
{
    Solid,
    Dot,
    Dash
};

// A drawing surface with the pixel rules of the old Windows canvas, over
// an image (96 dpi) or a printer page (the printer's resolution):
// - a line leaves out its end point;
// - a rectangle (x1,y1)-(x2,y2) has its edges on x1..x2-1 and y1..y2-1,
//   corners in any order, and is filled with the brush;
// - text is opaque: it stands on a box of the brush colour;
// - a dotted (3 on, 3 off) or dashed (18 on, 6 off) pen fills its gaps with
//   the brush colour, also round the outline of a rectangle, polygon or pie,
//   and is drawn solid when wider than one pixel;
// - a pie is cut counter-clockwise from a first ray to a second one;
// - nothing is antialiased.
// On an image, lines, rectangles, polygons and pies of pens up to 3 pixels
// wide are written straight into the pixels as GDI drew them (see
// TImageRasterizer): the round wide pen centred on the line, the dotted pen
// 3 on, 3 off, the pie's ellipse and rays where GDI put them. The rest (wider
// pens, pies of boxes beyond GDI's range of coordinates, and everything on a
// printer) goes through QPainter.
// The pen, brush and font are kept between Begin/End, as on the old canvas
// whose state outlived each drawing. Font sizes are points, turned into pixels
// with the resolution of the surface being painted. Each font, and the texts
// measured and drawn in it, are kept from one drawing to the next; on an
// image, a text is then written straight into the pixels its glyphs set.
class TCanvas
{
public:
    TCanvas();
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // Starts painting on the device (for a printer this opens the print job);
    // false when the device cannot be painted.
    bool Begin(QPaintDevice* device);
    // Ends painting (for a printer this sends the page and closes the job).
    void End();
    bool IsActive() const;
    int Resolution() const;

    TColor PenColor() const;
    void SetPenColor(TColor color);
    int PenWidth() const;
    void SetPenWidth(int width);
    TPenStyle PenStyle() const;
    void SetPenStyle(TPenStyle style);
    QPoint PenPos() const;

    TColor BrushColor() const;
    void SetBrushColor(TColor color);

    QString FontName() const;
    void SetFontName(const QString& name);
    int FontSize() const;
    void SetFontSize(int points);
    TColor FontColor() const;
    void SetFontColor(TColor color);

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Polygon(const QVector<QPoint>& points);
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void TextOut(int x, int y, const QString& text);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Paints on a canvas for the length of a scope.
class TCanvasSession
{
public:
    TCanvasSession(TCanvas& canvas, QPaintDevice* device) : m_canvas(canvas)
    {
        m_active = canvas.Begin(device);
    }
    ~TCanvasSession()
    {
        if (m_active)
            m_canvas.End();
    }
    TCanvasSession(const TCanvasSession&) = delete;
    TCanvasSession& operator=(const TCanvasSession&) = delete;
    bool isActive() const { return m_active; }

private:
    TCanvas& m_canvas;
    bool m_active = false;
};
