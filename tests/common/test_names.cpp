/*
 * Turns texts and numbers into names for parameterised tests, letter by letter after Unicode
 * decomposition.
 */
#include "test_names.h"

namespace {

// The Latin letters that no Unicode decomposition takes back to plain ones.
QString spelledOut(QChar letter)
{
    switch (letter.unicode()) {
    case u'Æ':
        return QStringLiteral("AE");
    case u'æ':
        return QStringLiteral("ae");
    case u'Œ':
        return QStringLiteral("OE");
    case u'œ':
        return QStringLiteral("oe");
    case u'Ø':
        return QStringLiteral("O");
    case u'ø':
        return QStringLiteral("o");
    case u'Ł':
        return QStringLiteral("L");
    case u'ł':
        return QStringLiteral("l");
    case u'ß':
        return QStringLiteral("ss");
    default:
        return QString();
    }
}

} // namespace

std::string testNameOf(const QString& text)
{
    std::string name;
    // A separator is only remembered here and written before the next kept letter, so none leads,
    // trails or doubles: "(2,5 mg)" gives "2_5_mg". A text without letters or digits gives an
    // empty name.
    bool separated = false;
    // Decomposed, an accented letter is its plain letter and then its accents.
    for (const QChar c : text.normalized(QString::NormalizationForm_KD)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const QString plain =
            c.unicode() < 0x80 && c.isLetterOrNumber() ? QString(c) : spelledOut(c);
        if (plain.isEmpty()) {
            separated = !name.empty();
            continue;
        }
        if (separated)
            name += '_';
        separated = false;
        name += plain.toStdString();
    }
    return name;
}

std::string testNameOf(int number)
{
    // Widened before the sign is turned, since the lowest int has no positive counterpart in int.
    return number < 0 ? "Minus" + std::to_string(-static_cast<long long>(number))
                      : std::to_string(number);
}
