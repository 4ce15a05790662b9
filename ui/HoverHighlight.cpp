/*
 * Shows a hover highlight over pictures. One hidden child widget of the window is moved onto a
 * watched picture's geometry and shown when the mouse moves over that picture, and hidden when it
 * moves over any other watched widget. Mouse tracking is turned on for every watched widget, so
 * moves are reported with no button held.
 */
#include "ui/HoverHighlight.h"

#include "ui/Twips.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace quilla {

namespace {

// A rectangle drawn in mask-pen mode: the backing store already holds what lies
// beneath, and the fill ANDs its colour into it.
class MaskShape final : public QWidget
{
public:
    explicit MaskShape(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("ShapeCMask(0)"));
        // The mouse passes through the shape to the picture beneath, so that picture keeps getting
        // the moves that keep it highlighted.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(TwipsRect(0, 0, 615, 495));
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        painter.fillRect(rect(), QColor(0xFF, 0xFF, 0x80));
    }
};

} // namespace

HoverHighlight::HoverHighlight(QWidget* window) : QObject(window), shape_(new MaskShape(window))
{
    WatchSurface(window);
}

void HoverHighlight::WatchPicture(QWidget* picture)
{
    pictures_.insert(picture);
    picture->setMouseTracking(true);
    picture->installEventFilter(this);
}

void HoverHighlight::WatchSurface(QWidget* surface)
{
    surface->setMouseTracking(true);
    surface->installEventFilter(this);
}

void HoverHighlight::Highlight(const QWidget* picture)
{
    // The picture's geometry is in its parent's coordinates, so the shape lands on it only when
    // the picture is also a child of the window.
    shape_->setGeometry(picture->geometry());
    shape_->show();
}

void HoverHighlight::Hide()
{
    shape_->hide();
}

bool HoverHighlight::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        if (pictures_.contains(watched)) {
            Highlight(static_cast<const QWidget*>(watched));
        } else {
            Hide();
        }
    }
    // Never consumes the event, so each watched widget still handles its own mouse moves.
    return false;
}

} // namespace quilla
