#include "ui/PictureButton.h"

#include "ui/Appearance.h"

#include <QMouseEvent>

namespace quilla {

PictureButton::PictureButton(QWidget* parent, const QString& name, const QString& picture, const QRect& place,
                             const QString& toolTip)
    : QLabel(parent)
{
    setObjectName(name);
    setGeometry(place);
    setPixmap(RenderPicture(picture, place.size(), devicePixelRatioF()));
    setToolTip(toolTip);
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
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

} // namespace quilla
