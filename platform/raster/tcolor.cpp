#include "tcolor.h"

#include "conversions.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <utility>

namespace {

QPalette::ColorRole roleOfSystemColor(int number)
{
    switch (number) {
    case 1:  // clBackground
    case 4:  // clMenu
    case 10: // clActiveBorder
    case 11: // clInactiveBorder
    case 15: // clBtnFace
    case 30: // clMenuBar
        return QPalette::Window;
    case 5: // clWindow
        return QPalette::Base;
    case 7: // clMenuText
        return QPalette::WindowText;
    case 2:  // clActiveCaption
    case 13: // clHighlight
    case 27: // clGradientActiveCaption
    case 29: // clMenuHighlight
        return QPalette::Highlight;
    case 9:  // clCaptionText
    case 14: // clHighlightText
        return QPalette::HighlightedText;
    case 6:  // clWindowFrame
    case 21: // cl3DDkShadow
        return QPalette::Shadow;
    case 12: // clAppWorkSpace
    case 16: // clBtnShadow
        return QPalette::Dark;
    case 3:  // clInactiveCaption
    case 28: // clGradientInactiveCaption
        return QPalette::Mid;
    case 0: // clScrollBar
        return QPalette::Button;
    case 18: // clBtnText
        return QPalette::ButtonText;
    case 20: // clBtnHighlight
        return QPalette::Light;
    case 22: // cl3DLight
        return QPalette::Midlight;
    case 23: // clInfoText
        return QPalette::ToolTipText;
    case 24: // clInfoBk
        return QPalette::ToolTipBase;
    case 26: // clHotLight
        return QPalette::Link;
    default: // clWindowText, clInactiveCaptionText and unknown numbers
        return QPalette::Text;
    }
}

QColor systemQColor(int number)
{
    const QPalette palette = QGuiApplication::palette();
    if (number == 17) // clGrayText
        return palette.color(QPalette::Disabled, QPalette::Text);
    return palette.color(QPalette::Active, roleOfSystemColor(number));
}

const std::array<std::pair<const char*, TColor>, 52> colorNames{{
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clMoneyGreen", clMoneyGreen},
    {"clSkyBlue", clSkyBlue},
    {"clCream", clCream},
    {"clMedGray", clMedGray},
    {"clNone", clNone},
    {"clDefault", clDefault},
    {"clScrollBar", clScrollBar},
    {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption},
    {"clInactiveCaption", clInactiveCaption},
    {"clMenu", clMenu},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clMenuText", clMenuText},
    {"clWindowText", clWindowText},
    {"clCaptionText", clCaptionText},
    {"clActiveBorder", clActiveBorder},
    {"clInactiveBorder", clInactiveBorder},
    {"clAppWorkSpace", clAppWorkSpace},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText},
    {"clBtnText", clBtnText},
    {"clInactiveCaptionText", clInactiveCaptionText},
    {"clBtnHighlight", clBtnHighlight},
    {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},
    {"clInfoText", clInfoText},
    {"clInfoBk", clInfoBk},
    {"clHotLight", clHotLight},
    {"clGradientActiveCaption", clGradientActiveCaption},
    {"clGradientInactiveCaption", clGradientInactiveCaption},
    {"clMenuHighlight", clMenuHighlight},
    {"clMenuBar", clMenuBar},
}};

} // namespace

TColor ColorToRGB(TColor color)
{
    if (isSystemColor(color))
        return FromQColor(systemQColor(int(color & 0xFF)));
    return color & 0x00FFFFFF;
}

QColor ToQColor(TColor color)
{
    if (isSystemColor(color))
        return systemQColor(int(color & 0xFF));
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

TColor FromQColor(const QColor& color)
{
    return TColor(color.red()) | TColor(color.green()) << 8 | TColor(color.blue()) << 16;
}

TColor StringToColor(const QString& text)
{
    for (const auto& [name, value] : colorNames) {
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return value;
    }
    return TColor(StrToInt(text));
}
