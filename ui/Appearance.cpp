#include "ui/Appearance.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QResource>
#include <QWidget>
#include <bit>
#include <cstring>

namespace quilla {

namespace {

// The Japanese gothics of Linux distributions, in the order Quilla prefers them.
QStringList LinuxJapaneseGothics()
{
    return {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAPGothic"), QStringLiteral("VL PGothic")};
}

} // namespace

void RegisterFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), LinuxJapaneseGothics());
}

void UseJapaneseFont()
{
    // The first family installed wins: the Japanese user-interface fonts of
    // Windows, then the Japanese gothics of Linux distributions. The whole
    // text takes it, Latin letters too, so that it looks the same in every locale.
    QFont font = QApplication::font();
    font.setFamilies(QStringList{QStringLiteral("Yu Gothic UI"), QStringLiteral("Meiryo UI"),
                                 QStringLiteral("MS UI Gothic")} +
                     LinuxJapaneseGothics());
    QApplication::setFont(font);
}

namespace {

static_assert(std::endian::native == std::endian::little,
              "the pictures are stored as QImage::Format_ARGB32 lays them out on a little-endian machine");

// A bitmap as scripts/render-pictures.sh stores it: width and height as
// 32-bit little-endian numbers, then B, G, R, A for every pixel. Read without
// Qt's image readers, which load every image format plugin there is.
QImage ReadBitmap(const QString& resource)
{
    const QByteArray bytes = QResource(resource).uncompressedData();
    constexpr qsizetype kHeader = 2 * sizeof(quint32);
    quint32 width = 0;
    quint32 height = 0;
    if (bytes.size() >= kHeader) {
        std::memcpy(&width, bytes.constData(), sizeof width);
        std::memcpy(&height, bytes.constData() + sizeof width, sizeof height);
    }
    const qint64 rowBytes = qint64{width} * 4;
    if (width == 0 || height == 0 || bytes.size() - kHeader != rowBytes * height) {
        qWarning("The picture %s is missing or damaged.", qPrintable(resource));
        return {};
    }
    const auto* pixels = reinterpret_cast<const uchar*>(bytes.constData() + kHeader);
    return QImage(pixels, static_cast<int>(width), static_cast<int>(height), static_cast<qsizetype>(rowBytes),
                  QImage::Format_ARGB32)
        .copy();
}

} // namespace

QPixmap LoadPicture(const QString& picture, const QSize& size, qreal pixelRatio)
{
    QPixmap pixmap = QPixmap::fromImage(
        ReadBitmap(picture + (pixelRatio > 1.0 ? QStringLiteral("@2x.argb") : QStringLiteral(".argb"))));
    const QSize pixels = (QSizeF(size) * pixelRatio).toSize();
    if (!pixmap.isNull() && pixmap.size() != pixels) {
        pixmap = pixmap.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    pixmap.setDevicePixelRatio(pixelRatio);
    return pixmap;
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 256}) {
        icon.addPixmap(QPixmap::fromImage(ReadBitmap(QStringLiteral(":/icons/quilla-%1.argb").arg(size))));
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
