#include "ui/Appearance.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QSvgRenderer>
#include <QWidget>

namespace quilla {

void RegisterFontSubstitutes()
{
    const QStringList gothics{QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAPGothic"),
                              QStringLiteral("VL PGothic")};
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), gothics);
}

QPixmap RenderPicture(const QString& picture, const QSize& size, qreal pixelRatio)
{
    QSvgRenderer renderer(picture);
    QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(pixelRatio);
    return pixmap;
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 256}) {
        icon.addPixmap(RenderPicture(QStringLiteral(":/pictures/quilla.svg"), QSize(size, size), 1.0));
    }
    return icon;
}

void Paint(QWidget& widget, const QColor& background, const QColor& text)
{
    QPalette colours = widget.palette();
    colours.setColor(QPalette::Window, background);
    colours.setColor(QPalette::WindowText, text);
    widget.setPalette(colours);
    widget.setAutoFillBackground(true);
}

} // namespace quilla
