#pragma once

#include <QPixmap>
#include <QWidget>

namespace quilla {

// A toolbar picture that acts as a button: clicked on a left-button release
// over it. Mouse moves over it stop here, so the window behind never sees them.
class PictureButton final : public QWidget
{
    Q_OBJECT

public:
    // `picture` names a toolbar picture (LoadPicture), drawn at the button's size.
    PictureButton(QWidget* parent, const QString& name, const QString& picture, const QRect& place,
                  const QString& toolTip = {});

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString picture_;
    // Drawn on the first paint, not when the button is made: a window is
    // mapped sooner, and the editor's pictures wait until it is first shown.
    QPixmap drawn_;
};

} // namespace quilla
