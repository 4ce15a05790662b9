#include "ui/FootLine.h"

#include "ui/Appearance.h"
#include "ui/MailTextBox.h"

#include <QEvent>
#include <QFontMetrics>

namespace quilla {

namespace {

// Room around the text of the line, in pixels.
constexpr int kPadding = 2;

// A light grey apart from the box's white, with its black text.
const QColor kBackground(0xE8, 0xE8, 0xE8);
const QColor kText(Qt::black);

} // namespace

FootLine::FootLine(MailTextBox& box) : QLabel(&box), box_(box)
{
    setObjectName(QStringLiteral("Text1Foot"));
    setAutoFillBackground(true);
    Paint(*this, kBackground, kText);
    setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    hide();
    // The box lays its viewport out anew on every resize and on every change
    // of its scroll bars or margins; the line follows the viewport.
    box_.viewport()->installEventFilter(this);
}

void FootLine::Show(const QString& text)
{
    if (text == whole_) {
        return;
    }
    whole_ = text;
    if (whole_.isEmpty()) {
        hide();
        box_.ReserveFoot(0);
        return;
    }
    box_.ReserveFoot(fontMetrics().height() + 2 * kPadding);
    Place();
    show();
}

bool FootLine::eventFilter(QObject* watched, QEvent* event)
{
    if (!whole_.isEmpty() && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        Place();
    }
    return QLabel::eventFilter(watched, event);
}

void FootLine::Place()
{
    const QRect text = box_.viewport()->geometry();
    setGeometry(text.left(), text.bottom() + 1, text.width(), fontMetrics().height() + 2 * kPadding);
    const QString shown = fontMetrics().elidedText(whole_, Qt::ElideRight, contentsRect().width());
    setText(shown);
    setToolTip(shown == whole_ ? QString() : whole_);
}

} // namespace quilla
