#include "ui/ValueMarks.h"

#include "app/ValueMarking.h"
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

const QColor kAsPositioned(0xD8, 0xF5, 0xD8);
const QColor kFoundElsewhere(0xFF, 0xE0, 0xB0);

} // namespace

ValueMarks::ValueMarks(QPlainTextEdit& box, const ApplicationState& state)
    : QObject(&box), box_(box), state_(state)
{
    delay_.setSingleShot(true);
    delay_.setInterval(kQuietBeforeMarking);
    connect(&delay_, &QTimer::timeout, this, &ValueMarks::Refresh);
    connect(&box_, &QPlainTextEdit::textChanged, &delay_, qOverload<>(&QTimer::start));
    box_.viewport()->installEventFilter(this);
}

void ValueMarks::Refresh()
{
    delay_.stop();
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
            const int from = document.findBlockByNumber(static_cast<int>(mark.line)).position() +
                             static_cast<int>(mark.start);
            const int to = from + static_cast<int>(mark.length);
            QTextEdit::ExtraSelection selection;
            selection.cursor = QTextCursor(box_.document());
            selection.cursor.setPosition(from);
            selection.cursor.setPosition(to, QTextCursor::KeepAnchor);
            selection.format.setBackground(mark.agreement == MarkAgreement::AsPositioned ? kAsPositioned
                                                                                         : kFoundElsewhere);
            selections.append(selection);
            marks_.push_back({from, to, ToQString(mark.toolTip)});
        }
        missing_ = ToQString(marking.missingFields);
    }
    box_.setExtraSelections(selections);
}

QString ValueMarks::ToolTipAt(const QPoint& point) const
{
    const int position = box_.cursorForPosition(point).position();
    for (const Mark& mark : marks_) {
        if (position >= mark.from && position < mark.to) {
            return mark.field;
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
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quilla
