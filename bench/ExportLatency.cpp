// Export latency through the real program: Quilla runs with the sample
// pattern, the sample mail is pasted into Text1, and the time is taken from the
// click on the export button (including xdotool's start) until the CSV stands
// on the desktop. Beside it, the same work without the windows: extraction
// through the scratch file, the CSV row, the file. Run under an X display:
//
//   xvfb-run -a -s -noreset build-dev/bench/export_latency
//
// Prints one line per mail size (2 KiB, 1 MiB) with the medians, their ratio
// and Quilla's peak memory.
// With --linearity: a 1 MiB and a 16 MiB mail, and how the times grow.

#include "bench/SampleMail.h"
#include "core/CsvRow.h"
#include "core/FieldExtraction.h"
#include "core/FieldTable.h"
#include "core/LineFile.h"
#include "core/PatternLoading.h"
#include "core/TextLines.h"
#include "core/WholeFile.h"
#include "platform/linux/IconvAnsiCodec.h"
#include "tests/endtoend/DesktopSession.h"
#include "tests/support/ScratchFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace quilla {
namespace {

constexpr int kTwipsPerPixel = 15; // at 96 dpi
constexpr qint64 kPatienceMs = 120'000;

const IconvAnsiCodec codec;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

QString WithLfLineEnds(const std::u16string& text)
{
    return QString::fromStdU16String(FromCrLf(text));
}

// Keeps this process answering (it serves the clipboard) while it waits.
bool WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > kPatienceMs) {
            return false;
        }
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Milliseconds from the click on the export button to the CSV on the desktop;
// negative if none came. The click is a press and a release sent by xdotool,
// which is not waited for: the clock runs from its start, its own start-up
// included, and the CSV is watched meanwhile.
double ClickToCsv(testing::DesktopSession& session, const QString& mainWindow)
{
    QFile::remove(session.csvFile());
    QProcess click;
    click.setProgram(QStringLiteral("xdotool"));
    click.setArguments({QStringLiteral("mousemove"), QStringLiteral("--window"), mainWindow,
                        QString::number(testing::kExportLeft / kTwipsPerPixel),
                        QString::number(testing::kToolbarTop / kTwipsPerPixel), QStringLiteral("mousedown"),
                        QStringLiteral("1"), QStringLiteral("mouseup"), QStringLiteral("1")});
    QElapsedTimer clock;
    clock.start();
    click.start();
    const bool written = WaitFor([&] { return QFile::exists(session.csvFile()); });
    const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    click.waitForFinished();
    return written ? elapsed : -1;
}

double CorePath(const std::u16string& mail, const PatternState& pattern, const testing::ScratchFolder& folder)
{
    QElapsedTimer clock;
    clock.start();
    const Extraction extraction = ExtractFields(mail, pattern, folder / "zetra.tmp", codec);
    const std::u16string row = BuildCsvRow(extraction.FieldValue, pattern);
    ReplaceFileContents(folder / "row.csv", codec.Encode(row));
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

struct Medians
{
    double click = 0; // ms from the click to the CSV
    double core = 0;  // ms for the core path alone
};

std::optional<Medians> Measure(std::size_t bytes, int runs)
{
    const std::u16string mail = sample::MailText(bytes / sizeof(char16_t));
    const testing::ScratchFolder folder;
    PatternState pattern;
    if (!WriteLineFile(folder / "zetra.sys", sample::PatternText(), codec)) {
        return std::nullopt;
    }
    LoadPattern(pattern, folder / "zetra.sys", BuildMarkers(), codec);

    testing::DesktopSession session;
    const bool ready = session.ready() && session.storePattern(WithLfLineEnds(sample::PatternText()));
    const QString mainWindow = ready ? session.start() : QString();
    if (mainWindow.isEmpty()) {
        std::fprintf(stderr, "export_latency: Quilla did not start\n");
        return std::nullopt;
    }
    // Quilla fetches the pasted text from this process and handles the first
    // click once it is in: that export, not timed, checks that the row holds
    // the customer's name.
    session.pasteMail(WithLfLineEnds(mail));
    const QByteArray name = QByteArray::fromStdString(codec.Encode(sample::ExpectedValue(Field::Name1)));
    QFile csv(session.csvFile());
    if (ClickToCsv(session, mainWindow) < 0 || !csv.open(QIODevice::ReadOnly) ||
        !csv.readAll().contains(name)) {
        std::fprintf(stderr, "export_latency: the pasted mail was not exported\n");
        return std::nullopt;
    }

    std::vector<double> clicks;
    std::vector<double> core;
    for (int run = 0; run < runs; ++run) {
        clicks.push_back(ClickToCsv(session, mainWindow));
        core.push_back(CorePath(mail, pattern, folder));
        if (clicks.back() < 0) {
            std::fprintf(stderr, "export_latency: no CSV after a click\n");
            return std::nullopt;
        }
    }
    const double click = Median(clicks);
    const double alone = Median(core);
    std::printf(
        "%8zu KiB mail: click to CSV %9.1f ms, core path alone %9.1f ms, ratio %.2f (%d runs); Quilla's peak RSS %lld KiB\n",
        bytes / 1024, click, alone, click / alone, runs, session.peakResidentKiB());
    std::fflush(stdout);
    return Medians{click, alone};
}

} // namespace
} // namespace quilla

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    constexpr std::size_t kKibibyte = 1024;
    constexpr std::size_t kMebibyte = 1024 * kKibibyte;
    if (argc > 1 && std::strcmp(argv[1], "--linearity") == 0) {
        const auto small = quilla::Measure(kMebibyte, 7);
        const auto large = small ? quilla::Measure(16 * kMebibyte, 7) : std::nullopt;
        if (!large) {
            return 1;
        }
        std::printf("16 MiB / 1 MiB: click to CSV %.1f, core path alone %.1f\n", large->click / small->click,
                    large->core / small->core);
        return 0;
    }
    const bool measured = quilla::Measure(2 * kKibibyte, 15) && quilla::Measure(kMebibyte, 9);
    return measured ? 0 : 1;
}
