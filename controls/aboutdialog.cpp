#include "aboutdialog.h"

#include "conversions.h"
#include "dialogs.h"
#include "fonts.h"
#include "line.h"
#include "tcolor.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace {

// The parent owns the label. No size is set here, so whoever fills the label must also adjust its
// size.
QLabel* makeLabel(QWidget* parent, const char* name, int left, int top)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->move(left, top);
    return label;
}

// One half of the etched separator: a horizontal line that settles ten pixels
// high and draws on its fifth row.
TLine* makeSeparatorLine(QWidget* parent, const char* name, int top, const QColor& colour)
{
    auto* line = new TLine(parent);
    line->setObjectName(QLatin1String(name));
    line->setGeometry(86, top, 196, 10);
    line->SetFromX(0);
    line->SetToX(195);
    line->SetFromY(4);
    line->SetToY(4);
    line->SetLine(ltHorizontal);
    // This is a copy of the line's pen, so the new colour counts only once SetPen hands it back.
    QPen pen = line->Pen();
    pen.setColor(colour);
    line->SetPen(pen);
    return line;
}

// No layout manages these labels, so without adjustSize a longer text would be cut off at the old
// size.
void setAutoSizedText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}

} // namespace

TFAbout::TFAbout(const MemoryStatusSource& memoryStatus, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FAbout"));
    setWindowTitle(QStringLiteral("A propos de..."));
    setFixedSize(294, 268);
    // Centred on the screen, whichever window opens it.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    const QFont font = MakeFont(QStringLiteral("MS Sans Serif"), -11);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(clBtnFace));
    palette.setColor(QPalette::WindowText, ToQColor(clBlack));
    setPalette(palette);

    m_image1 = makeLabel(this, "Image1", -4, -4);
    m_image1->setPixmap(QPixmap(QStringLiteral(":/about/about.png")));
    m_image1->adjustSize();

    m_label1 = makeLabel(this, "Label1", 88, 96);
    QFont bold = font;
    bold.setBold(true);
    m_label1->setFont(bold);
    m_label2 = makeLabel(this, "Label2", 88, 120);
    m_label3 = makeLabel(this, "Label3", 88, 136);

    m_line1 = makeSeparatorLine(this, "Line1", 158, ToQColor(clBlack));
    m_line2 = makeSeparatorLine(this, "Line2", 159, ToQColor(clWhite));

    m_lblPhysMem = makeLabel(this, "lblPhysMem", 86, 173);
    m_lblPhysRes = makeLabel(this, "lblPhysRes", 86, 193);

    m_button1 = new QPushButton(QStringLiteral("OK"), this);
    m_button1->setObjectName(QStringLiteral("Button1"));
    m_button1->setGeometry(208, 223, 74, 26);
    m_button1->setFocus();
    connect(m_button1, &QPushButton::clicked, this, &TFAbout::button1Click);

    formCreate(memoryStatus);
}

void TFAbout::setTexts(const QString& productName, const QString& version, const QString& copyright)
{
    setAutoSizedText(m_label1, productName);
    setAutoSizedText(m_label2, version);
    setAutoSizedText(m_label3, copyright);
}

void TFAbout::formCreate(const MemoryStatusSource& memoryStatus)
{
    MessageBeep();
    const TMemoryStatus status = memoryStatus();
    const auto kilobytes = std::int64_t(std::llround(double(status.totalPhys) / 1024.0));
    setAutoSizedText(m_lblPhysMem, QStringLiteral("Mémoire physique totale : ") +
                                       FormatThousands(kilobytes) + QStringLiteral(" Ko"));
    setAutoSizedText(m_lblPhysRes, QStringLiteral("Ressources système      : ") +
                                       QString::number(100 - int(status.memoryLoad)) +
                                       QStringLiteral("%") + QStringLiteral(" libre."));
}

void TFAbout::button1Click()
{
    close();
}
