#pragma once

#include <QObject>
#include <QSet>

class QWidget;

namespace quilla {

// The hover highlight ShapeCMask(0) shared by both windows: a light yellow
// rectangle combined with what lies beneath by a bitwise AND, so the picture
// under it shows through tinted. It follows the mouse from picture to picture
// and hides when the mouse moves over anything else.
class HoverHighlight final : public QObject
{
    Q_OBJECT

public:
    // Creates the shape as the window's newest child: it lies over every
    // control made before it and under every control made after it.
    explicit HoverHighlight(QWidget* window);

    // Moving over a picture highlights it.
    void WatchPicture(QWidget* picture);
    // Moving over a surface (the window, a text box, a label, a button) hides the highlight.
    void WatchSurface(QWidget* surface);

    void Highlight(const QWidget* picture);
    void Hide();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* shape_;
    QSet<const QObject*> pictures_;
};

} // namespace quilla
