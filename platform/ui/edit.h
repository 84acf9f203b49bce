#pragma once

#include <QLineEdit>

// A one-line edit that, like the old platform's, selects its whole text
// whenever the focus enters it other than by a press of the left button on it
// (AutoSelect, on by default): whatever the user types next replaces the old
// value instead of being added to it.
class TEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);

    bool AutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool autoSelect) { m_autoSelect = autoSelect; }

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    bool m_autoSelect = true;
};
