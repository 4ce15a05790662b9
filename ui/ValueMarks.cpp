/*
 * Paints value marks as extra selections on the mail box and keeps their ranges and tooltips for
 * hover lookups. Each text change restarts a single-shot timer, and Refresh runs once the text has
 * been still that long. Refresh rebuilds the marks from the box's lines and the application state,
 * and sends the missing-field note to the foot line. An event filter on the viewport answers
 * tooltip requests from the stored ranges.
 */
#include "ui/ValueMarks.h"

#include "ui/FootLine.h"
#include "ui/QtText.h"

#include <QColor>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolTip>

namespace quilla {

namespace {

// Real mails are far smaller; beyond this many characters nothing is marked.
constexpr int kLargestMarkedMail = 1 << 20;
constexpr std::chrono::milliseconds kQuietBeforeMarking{150};

} // namespace

QTextCharFormat MarkFormat(MarkAgreement agreement)
{
    // Of about the same lightness, 3.1:1 to 3.3:1 against white and 6.4:1 to
    // 6.8:1 under black text, told apart by their hues, and none near the hue
    // of a selection; amber, the usual colour of a warning, only where the
    // reading itself is unsure.
    QTextCharFormat format;
    switch (agreement) {
    case MarkAgreement::AsPositioned:
        format.setBackground(QColor(0x48, 0xA6, 0x4C));
        break;
    case MarkAgreement::FoundElsewhere:
        format.setBackground(QColor(0xA4, 0x7C, 0xE0));
        break;
    case MarkAgreement::Unsure:
        format.setBackground(QColor(0xD2, 0x80, 0x00));
        format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        break;
    }
    return format;
}

ValueMarks::ValueMarks(QPlainTextEdit& box, FootLine& foot, const ApplicationState& state)
    : QObject(&box), box_(box), foot_(foot), state_(state)
{
    delay_.setSingleShot(true);
    delay_.setInterval(kQuietBeforeMarking);
    connect(&delay_, &QTimer::timeout, this, &ValueMarks::Refresh);
    // start() restarts a running timer, so a burst of typing leads to one Refresh 150 ms after its
    // last change.
    connect(&box_, &QPlainTextEdit::textChanged, &delay_, qOverload<>(&QTimer::start));
    // Tooltip events for the text arrive at the viewport, not at the box itself.
    box_.viewport()->installEventFilter(this);
}

void ValueMarks::Refresh()
{
    // Stopped so that a direct call, such as after a pattern change, is not repeated by a pending
    // timeout.
    delay_.stop();
    // Cleared first: with no pattern, an empty box or a text over the limit, the old marks and
    // note are dropped and nothing new is set.
    marks_.clear();
    missing_.clear();
    QList<QTextEdit::ExtraSelection> selections;
    const QTextDocument& document = *box_.document();
    if (!state_.Pattern.PatternLines.empty() && !document.isEmpty() &&
        document.characterCount() <= kLargestMarkedMail) {
        std::vector<std::u16string> lines;
        lines.reserve(static_cast<std::size_t>(document.blockCount()));
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            lines.push_back(block.text().toStdU16String());
        }
        const ValueMarking marking = MarkValues(lines, state_.Pattern, state_.Markers);
        for (const ValueMark& mark : marking.marks) {
            // Each block is one line without its line end, so a mark's position is its block's
            // start plus its column.
            const int from = document.findBlockByNumber(static_cast<int>(mark.line)).position() +
                             static_cast<int>(mark.start);
            const int to = from + static_cast<int>(mark.length);
            QTextEdit::ExtraSelection selection;
            selection.cursor = QTextCursor(box_.document());
            selection.cursor.setPosition(from);
            selection.cursor.setPosition(to, QTextCursor::KeepAnchor);
            selection.format = MarkFormat(mark.agreement);
            selections.append(selection);
            marks_.push_back({from, to, ToQString(mark.toolTip)});
        }
        missing_ = ToQString(marking.missingFields);
    }
    box_.setExtraSelections(selections);
    foot_.Show(missing_);
}

QString ValueMarks::ToolTipAt(const QPoint& point) const
{
    const int position = box_.cursorForPosition(point).position();
    for (const Mark& mark : marks_) {
        // The ranges are half-open: the character at to is outside the mark.
        if (position >= mark.from && position < mark.to) {
            return mark.toolTip;
        }
    }
    return missing_;
}

bool ValueMarks::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const QString tip = ToolTipAt(help->pos()); !tip.isEmpty()) {
            QToolTip::showText(help->globalPos(), tip, box_.viewport());
        } else {
            QToolTip::hideText();
        }
        // Every tooltip event is consumed, so the box's own tooltip never shows; an empty answer
        // hides one already shown.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quilla
