// The batch window through the real program with big mboxes: Quilla runs with
// the generator's pattern (bench/BatchMboxGenerator.cpp), an mbox of the size
// asked for is pasted on Text1 as a file manager's copy, and from outside the
// program this takes:
//  - the time from the paste (xdotool's click and Ctrl+V) until the batch
//    window is there, and until the table's first screen shows rows (the
//    window grabbed every few milliseconds until its upper part holds text);
//  - the time until the reading ends (the program's processor time stands
//    still) and the program's peak memory (VmHWM) then;
//  - Page Down pressed on the table, each time until the screen changes: the
//    median and the slowest, xdotool's start included.
// The first size given is the baseline; the others are printed as ratios to it.
// Run under an X display, from the build tree:
//
//   xvfb-run -a -s "-noreset -screen 0 1280x1024x24 -dpi 96" bench/batch_window_bench 10M 100M [1G]

#include "tests/endtoend/DesktopSession.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace quilla {
namespace {

using testing::DesktopSession;

const QString kBatchTitle = QStringLiteral("Quilla -一括読み取り");
constexpr int kPageDowns = 15;
constexpr qint64 kIdleMs = 3000; // processor time standing still this long: the reading has ended

struct Figures
{
    QString size;
    qint64 mails = 0;
    double windowMs = 0;
    double firstRowsMs = 0;
    double readMs = 0;
    qint64 peakKiB = 0;
    double pageDownMedianMs = 0;
    double pageDownMaxMs = 0;
};

// The table's upper part, below its header, in the window's pixels: blank
// until rows come, and different after each page.
QImage TableBand(const QString& window, const QSize& size)
{
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(
        window.toULongLong(), 0, size.height() / 4, size.width(), size.height() / 5);
    return shot.toImage();
}

bool HasInk(const QImage& band)
{
    for (int y = 0; y < band.height(); ++y) {
        for (int x = 0; x < band.width(); ++x) {
            if (qGray(band.pixel(x, y)) < 96) {
                return true;
            }
        }
    }
    return false;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::optional<Figures> Measure(const QString& size, const QString& scratch)
{
    Figures figures{size};
    DesktopSession session;
    if (!session.ready() || !QDir().mkpath(session.dataFolder())) {
        return std::nullopt;
    }
    const QString mbox = QDir(scratch).filePath(QStringLiteral("orders-") + size);
    QProcess generator;
    generator.start(QStringLiteral(QUILLA_MBOX_GENERATOR),
                    {QStringLiteral("--pattern"), session.patternFile(), mbox, size});
    if (!generator.waitForFinished(-1) || generator.exitCode() != 0) {
        std::fprintf(stderr, "the generator failed: %s\n", generator.readAllStandardError().constData());
        return std::nullopt;
    }
    // "25049 mails, 104857600 bytes"
    figures.mails =
        QString::fromUtf8(generator.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0).toLongLong();
    if (session.start().isEmpty()) {
        return std::nullopt;
    }

    QElapsedTimer clock;
    clock.start();
    session.pasteFiles({mbox});
    const QString batch = session.waitForWindow(kBatchTitle);
    if (batch.isEmpty()) {
        std::fprintf(stderr, "no batch window for %s\n", qPrintable(size));
        return std::nullopt;
    }
    figures.windowMs = static_cast<double>(clock.elapsed());
    const QSize window = session.windowSize(batch);
    if (!QTest::qWaitFor([&] { return HasInk(TableBand(batch, window)); }, 60000)) {
        std::fprintf(stderr, "no rows shown for %s\n", qPrintable(size));
        return std::nullopt;
    }
    figures.firstRowsMs = static_cast<double>(clock.elapsed());

    qint64 ticks = session.processorTicks();
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < kIdleMs) {
        QTest::qWait(100);
        if (const qint64 now = session.processorTicks(); now != ticks) {
            ticks = now;
            idle.restart();
        }
    }
    figures.readMs = static_cast<double>(clock.elapsed() - kIdleMs);
    figures.peakKiB = session.peakResidentKiB();

    session.clickInWindow(batch, {window.width() / 2, window.height() / 3});
    std::vector<double> pageDowns;
    for (int page = 0; page < kPageDowns; ++page) {
        const QImage before = TableBand(batch, window);
        QElapsedTimer step;
        step.start();
        session.pressKey(batch, "Next");
        if (!QTest::qWaitFor([&] { return TableBand(batch, window) != before; }, 10000)) {
            std::fprintf(stderr, "Page Down did not change the table for %s\n", qPrintable(size));
            return std::nullopt;
        }
        pageDowns.push_back(static_cast<double>(step.elapsed()));
    }
    figures.pageDownMedianMs = Median(pageDowns);
    figures.pageDownMaxMs = *std::max_element(pageDowns.begin(), pageDowns.end());
    QFile::remove(mbox);
    return figures;
}

} // namespace
} // namespace quilla

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QStringList sizes = application.arguments().mid(1);
    if (sizes.isEmpty()) {
        sizes = {QStringLiteral("10M"), QStringLiteral("100M")};
    }
    QTemporaryDir scratch;
    std::vector<quilla::Figures> all;
    std::printf("size  mails  window ms  first rows ms  read s  peak KiB  page down ms (median, max)\n");
    for (const QString& size : sizes) {
        const auto figures = quilla::Measure(size, scratch.path());
        if (!figures) {
            return 1;
        }
        all.push_back(*figures);
        std::printf("%s  %lld  %.0f  %.0f  %.1f  %lld  %.0f, %.0f\n", qPrintable(figures->size),
                    figures->mails, figures->windowMs, figures->firstRowsMs, figures->readMs / 1000,
                    figures->peakKiB, figures->pageDownMedianMs, figures->pageDownMaxMs);
        std::fflush(stdout);
    }
    const quilla::Figures& base = all.front();
    for (std::size_t at = 1; at < all.size(); ++at) {
        const quilla::Figures& figures = all[at];
        // The program's own memory is in both peaks: what grows with the mails is the rows.
        const double bytesPerMail = 1024.0 * static_cast<double>(figures.peakKiB - base.peakKiB) /
                                    static_cast<double>(figures.mails - base.mails);
        std::printf(
            "%s / %s: mails %.1f, first rows %.2f, read time %.1f, peak memory %.2f (%.0f bytes a mail "
            "more), page down %.2f\n",
            qPrintable(figures.size), qPrintable(base.size),
            static_cast<double>(figures.mails) / static_cast<double>(base.mails),
            figures.firstRowsMs / base.firstRowsMs, figures.readMs / base.readMs,
            static_cast<double>(figures.peakKiB) / static_cast<double>(base.peakKiB), bytesPerMail,
            figures.pageDownMedianMs / base.pageDownMedianMs);
    }
    return 0;
}
