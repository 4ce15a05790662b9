/*
 * Draws a toolbar picture scaled to the widget and emits clicked on a left-button release inside
 * it. Every press, move and release is accepted, so none of them reaches the parent.
 */
#include "ui/PictureButton.h"

#include "ui/Appearance.h"

#include <QMouseEvent>
#include <QPainter>

namespace quilla {

PictureButton::PictureButton(QWidget* parent, const QString& name, const QString& picture, const QRect& place,
                             const QString& toolTip)
    : QWidget(parent), picture_(picture)
{
    setObjectName(name);
    setGeometry(place);
    setToolTip(toolTip);
}

void PictureButton::paintEvent(QPaintEvent*)
{
    const qreal pixelRatio = devicePixelRatioF();
    // The pixmap is loaded on the first paint and again whenever the widget's pixel ratio differs
    // from the one it was made at, for example after the window moves to a screen with other
    // scaling.
    if (drawn_.isNull() || drawn_.devicePixelRatio() != pixelRatio) {
        drawn_ = LoadPicture(picture_, size(), pixelRatio);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, drawn_);
}

void PictureButton::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // A release outside the rectangle gives no click, so pressing and then dragging off the button
    // cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

} // namespace quilla
