#pragma once

#include <QLabel>

namespace quilla {

class MailTextBox;

// A line of text at the foot of a mail text box, inside its frame: under the
// text and over the horizontal scroll bar. The box keeps its place and size;
// its text gives up a line of height while the foot line shows. A text too
// long for the box's width is cut short with "…" and shown whole as the
// line's tooltip.
class FootLine final : public QLabel
{
    Q_OBJECT

public:
    explicit FootLine(MailTextBox& box);

    // Shows `text`; an empty one hides the line and gives its room back.
    void Show(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Under the viewport wherever the box's layout puts it, the text cut to fit.
    void Place();

    MailTextBox& box_;
    QString whole_;
};

} // namespace quilla
