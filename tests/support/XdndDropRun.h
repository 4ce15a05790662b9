#pragma once

// Drops data onto a window as another program's drag source does, through the
// X drag-and-drop protocol: runs xdnd_drop (tests/support/XdndDrop.cpp) on
// $DISPLAY. A test target that uses it defines QUILLA_XDND_DROP as the path of
// the xdnd_drop executable and depends on it.

#include <QByteArray>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <utility>
#include <vector>

#ifndef QUILLA_XDND_DROP
#error "QUILLA_XDND_DROP must name the xdnd_drop executable"
#endif

namespace quilla::testing {

// The types the drag offers (MIME types, such as "text/uri-list") with their
// bytes, in the order the drag offers them, which is the order a target lists
// the formats in.
using XdndOffers = std::vector<std::pair<QString, QByteArray>>;

// xdnd_drop's exit statuses.
inline constexpr int kXdndDropped = 0;
inline constexpr int kXdndTrouble = 1;  // bad arguments, no display, no drop-aware window at the point
inline constexpr int kXdndRefused = 2;  // the target refused the drop
inline constexpr int kXdndNotTaken = 3; // the target finished without taking the drop
inline constexpr int kXdndSilent = 4;   // the target fell silent for 10 s

// What xdnd_drop wrote: the target and the requests it served on standard
// output, the reason it did not drop on standard error.
struct XdndDropOutput
{
    QString output;
    QString errors;
};

// Drops `offers` at `point`, in root coordinates (QWidget::mapToGlobal's with
// a scale factor of 1), each offer's bytes written to a temporary file first.
// The Qt event loop runs meanwhile, so a window of the test's own process can
// take the drop. Returns xdnd_drop's exit status (kXdndDropped, ...), or -1
// when it could not run or did not end by itself (the reason in `said`).
inline int RunXdndDrop(const QPoint& point, const XdndOffers& offers, XdndDropOutput* said = nullptr)
{
    XdndDropOutput ignored;
    XdndDropOutput& output = said != nullptr ? *said : ignored;
    QTemporaryDir folder;
    if (!folder.isValid()) {
        output.errors = QStringLiteral("no temporary folder for the offers");
        return -1;
    }
    QStringList arguments{QString::number(point.x()), QString::number(point.y())};
    for (std::size_t i = 0; i < offers.size(); ++i) {
        // Named relative to the working folder: a file's name must not hold
        // '=', which ends the type, and a temporary folder's path might.
        const QString name = QStringLiteral("offer%1").arg(i);
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(offers[i].second) != offers[i].second.size() ||
            !file.flush()) {
            output.errors = QStringLiteral("cannot write ") + file.fileName();
            return -1;
        }
        arguments << offers[i].first + QLatin1Char('=') + name;
    }
    QProcess drop;
    drop.setWorkingDirectory(folder.path());
    drop.start(QStringLiteral(QUILLA_XDND_DROP), arguments);
    // xdnd_drop gives up after 10 s without progress at any step, so a minute
    // is only reached when it hangs.
    const bool ended = drop.waitForStarted(10000) &&
                       QTest::qWaitFor([&] { return drop.state() == QProcess::NotRunning; }, 60000);
    if (!ended) {
        drop.kill();
        drop.waitForFinished();
    }
    output.output = QString::fromUtf8(drop.readAllStandardOutput());
    output.errors = QString::fromUtf8(drop.readAllStandardError());
    if (!ended || drop.exitStatus() != QProcess::NormalExit) {
        output.errors += QStringLiteral("xdnd_drop did not end by itself: ") + drop.errorString();
        return -1;
    }
    return drop.exitCode();
}

} // namespace quilla::testing
