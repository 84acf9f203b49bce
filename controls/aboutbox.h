#pragma once

#include "memorystatus.h"

#include <QObject>
#include <QString>

// The about box a window holds: the product's name, version and copyright
// notice, shown by Execute() in a new modal about dialog, with the machine's
// memory figures read afresh each time. Each text keeps at most 100 characters.
class TAboutBox : public QObject
{
    Q_OBJECT
public:
    static constexpr int maxTextLength = 100;

    explicit TAboutBox(QObject* parent = nullptr);

    QString ProductName() const { return m_productName; }
    void SetProductName(const QString& text);
    QString Version() const { return m_version; }
    void SetVersion(const QString& text);
    QString Copyright() const { return m_copyright; }
    void SetCopyright(const QString& text);

    // Shows the dialog and returns when it closes. A dialog that cannot be
    // built is answered by a beep alone.
    void Execute();

    // Where the dialog takes the memory figures from (the machine's by default).
    void setMemoryStatusSource(MemoryStatusSource source);

private:
    QString m_productName;
    QString m_version;
    QString m_copyright;
    MemoryStatusSource m_memoryStatus = GlobalMemoryStatus;
};
