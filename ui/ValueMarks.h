#pragma once

#include "app/ApplicationState.h"
#include "app/ValueMarking.h"

#include <QObject>
#include <QString>
#include <QTextCharFormat>
#include <QTimer>
#include <vector>

class QPlainTextEdit;

namespace quilla {

class FootLine;

// How a value's mark looks: a background that tells how it was found (green
// where the sample has it, violet elsewhere, amber where the reading is
// unsure), each dark enough to stand out from the box's white and light
// enough for its black text; an unsure value is also underlined with a wave,
// so that it is told from the others without its colour.
QTextCharFormat MarkFormat(MarkAgreement agreement);

// Paints in the mail text box the marks MarkValues gives (app/ValueMarking.h),
// each with a tooltip that names its field and says what its colour means,
// and names the fields the mail lacks on the box's foot line (and in the
// tooltip away from the marks). Redone a moment after the text or the pattern
// changes; a mail larger than a real one is left unmarked, so that a huge
// paste costs what it did before.
class ValueMarks final : public QObject
{
    Q_OBJECT

public:
    ValueMarks(QPlainTextEdit& box, FootLine& foot, const ApplicationState& state);

    // Marks the text as it stands now (also after the pattern changed).
    void Refresh();

    // The mark's tooltip at a point of the text box's viewport, the note on
    // the missing fields elsewhere, or nothing.
    QString ToolTipAt(const QPoint& point) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Mark
    {
        int from; // document positions
        int to;
        QString toolTip;
    };

    QPlainTextEdit& box_;
    FootLine& foot_;
    const ApplicationState& state_;
    QTimer delay_;
    std::vector<Mark> marks_;
    QString missing_;
};

} // namespace quilla
