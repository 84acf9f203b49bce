#include "aboutbox.h"

#include "aboutdialog.h"
#include "dialogs.h"
#include "errors.h"

#include <memory>
#include <utility>

namespace {

QString limited(const QString& text)
{
    QString kept = text.left(TAboutBox::maxTextLength);
    // Never keep half of a character written as a surrogate pair.
    if (!kept.isEmpty() && kept.back().isHighSurrogate())
        kept.chop(1);
    return kept;
}

} // namespace

TAboutBox::TAboutBox(QObject* parent)
    : QObject(parent), m_copyright(QStringLiteral("© 2026 Les développeurs de Tromblo"))
{
}

void TAboutBox::SetProductName(const QString& text)
{
    m_productName = limited(text);
}

void TAboutBox::SetVersion(const QString& text)
{
    m_version = limited(text);
}

void TAboutBox::SetCopyright(const QString& text)
{
    m_copyright = limited(text);
}

void TAboutBox::setMemoryStatusSource(MemoryStatusSource source)
{
    m_memoryStatus = std::move(source);
}

void TAboutBox::Execute()
{
    std::unique_ptr<TFAbout> dialog;
    try {
        // The constructor calls the memory source, so an Exception thrown there also ends in the
        // beep.
        dialog = std::make_unique<TFAbout>(m_memoryStatus);
    } catch (const Exception&) {
        MessageBeep();
        return;
    }
    dialog->setTexts(m_productName, m_version, m_copyright);
    dialog->exec();
}
