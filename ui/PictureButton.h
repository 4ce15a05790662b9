#pragma once

#include <QLabel>

namespace quilla {

// A toolbar picture that acts as a button: clicked on a left-button release
// over it. Mouse moves over it stop here, so the window behind never sees them.
class PictureButton final : public QLabel
{
    Q_OBJECT

public:
    // `picture` is an SVG resource drawn at the button's size.
    PictureButton(QWidget* parent, const QString& name, const QString& picture, const QRect& place,
                  const QString& toolTip = {});

signals:
    void clicked();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace quilla
