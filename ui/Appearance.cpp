#include "ui/Appearance.h"

#include <QApplication>
#include <QFont>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QResource>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <array>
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

namespace {

// The program icon, read from its bitmaps each time a size is asked for
// instead of held: the window system takes its sizes once, when a window is
// made, and keeping the 256-pixel one would hold its 256 KiB for the whole run.
class ProgramIconEngine final : public QIconEngine
{
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const int side = SideFor(size);
        QPixmap picture = QPixmap::fromImage(ReadBitmap(QStringLiteral(":/icons/quilla-%1.argb").arg(side)));
        if (!picture.isNull() && (side > size.width() || side > size.height())) {
            picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        if (mode == QIcon::Normal || picture.isNull()) {
            return picture;
        }
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, picture, &option);
    }

    // The size pixmap() gives, without reading a bitmap for it.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = SideFor(size);
        const QSize picture(side, side);
        return side > size.width() || side > size.height() ? picture.scaled(size, Qt::KeepAspectRatio)
                                                           : picture;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize pixels = (QSizeF(rect.size()) * painter->device()->devicePixelRatio()).toSize();
        painter->drawPixmap(rect, pixmap(pixels, mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> available;
        for (const int side : Sizes()) {
            available.append(QSize(side, side));
        }
        return available;
    }

    QIconEngine* clone() const override { return new ProgramIconEngine; }

private:
    static std::array<int, 4> Sizes() { return {16, 32, 48, 256}; }

    // The smallest size that covers `size`, else the largest, made smaller
    // to fit: what QIcon gives for pixmaps added to it.
    static int SideFor(const QSize& size)
    {
        const auto sizes = Sizes();
        const auto covering = std::find_if(sizes.begin(), sizes.end(), [&size](int side) {
            return side >= size.width() && side >= size.height();
        });
        return covering != sizes.end() ? *covering : sizes.back();
    }
};

} // namespace

QIcon ProgramIcon()
{
    return QIcon(new ProgramIconEngine);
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
