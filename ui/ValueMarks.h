#pragma once

#include "app/ApplicationState.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <vector>

class QPlainTextEdit;

namespace quilla {

// Paints in the mail text box the marks MarkValues gives (app/ValueMarking.h):
// each value the reading by landmarks finds on a light background (green
// where the positions agree, amber where the line moved or the value was
// bounded otherwise), with the field's name as its tooltip; fields the mail
// lacks are named in the text box's tooltip elsewhere. Redone a moment after
// the text or the pattern changes; a mail larger than a real one is left
// unmarked, so that a huge paste costs what it did before.
class ValueMarks final : public QObject
{
    Q_OBJECT

public:
    ValueMarks(QPlainTextEdit& box, const ApplicationState& state);

    // Marks the text as it stands now (also after the pattern changed).
    void Refresh();

    // The mark's field name at a point of the text box's viewport, the note on
    // the missing fields elsewhere, or nothing.
    QString ToolTipAt(const QPoint& point) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Mark
    {
        int from; // document positions
        int to;
        QString field;
    };

    QPlainTextEdit& box_;
    const ApplicationState& state_;
    QTimer delay_;
    std::vector<Mark> marks_;
    QString missing_;
};

} // namespace quilla
