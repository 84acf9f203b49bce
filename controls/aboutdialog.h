#pragma once

#include "memorystatus.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TLine;

// The about dialog: the program's picture, its name, version and copyright,
// an etched separator and two figures about the machine's physical memory,
// read when the dialog is built. It beeps as it is built and closes with OK
// or its close button. Its parts carry the names of the old form
// ("Label1", "lblPhysMem", "Button1", ...) as object names.
class TFAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TFAbout(const MemoryStatusSource& memoryStatus = GlobalMemoryStatus,
                     QWidget* parent = nullptr);

    void setTexts(const QString& productName, const QString& version, const QString& copyright);

private:
    void formCreate(const MemoryStatusSource& memoryStatus);
    void button1Click();

    QLabel* m_image1;
    QLabel* m_label1;
    QLabel* m_label2;
    QLabel* m_label3;
    TLine* m_line1;
    TLine* m_line2;
    QLabel* m_lblPhysMem;
    QLabel* m_lblPhysRes;
    QPushButton* m_button1;
};
