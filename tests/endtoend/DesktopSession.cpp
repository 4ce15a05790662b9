#include "tests/endtoend/DesktopSession.h"

#include "core/CsvRow.h"
#include "core/FieldExtraction.h"
#include "core/LineFile.h"
#include "platform/linux/IconvAnsiCodec.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <xcb/xcb.h>

namespace quilla::testing {

namespace {

// runTool kills a tool that runs longer than this and returns empty text, so a stuck xdotool reads
// as no window, no geometry or no match.
constexpr int kToolPatience = 10000;   // ms for one xdotool command
// Shared by waitForWindow, followMainWindow and boxClosed.
constexpr int kWindowPatience = 15000; // ms for a window to appear

// xdotool's --name takes a regular expression; escaping and anchoring make "Quilla" match only a
// title that is exactly that, not "Quilla -設定" or "Quilla -一括読み取り".
QString ExactTitle(const QString& title)
{
    return QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$');
}

// Truncate keeps no tail of an older, longer file; true only if the open, the full write and the
// permission change all succeed.
bool WriteText(const QString& file, const QByteArray& bytes, QFile::Permissions permissions)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size() &&
           out.setPermissions(permissions);
}

} // namespace

// Each step is chained onto ready_ with &&, so after the first failure the later steps are skipped
// and ready_ stays false; tests check ready() before anything else.
DesktopSession::DesktopSession()
{
    const QDir root(root_.path());
    ready_ = root_.isValid();
    for (const char* folder :
         {"Quilla", "bin", "records", "runtime", "home/.config", "home/.cache", "home/.local/share/Quilla"}) {
        ready_ = ready_ && root.mkpath(QString::fromUtf8(folder));
    }
    // The XDG base directory specification asks for a runtime folder only its owner can use.
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    ready_ = ready_ && QFile::setPermissions(path("runtime"), ownerOnly) &&
             QFile::copy(QStringLiteral(QUILLA_EXECUTABLE), path("Quilla/quilla"));
    // The desktop folder as the user's XDG settings name it; Quilla makes it on first use.
    ready_ =
        ready_ && WriteText(path("home/.config/user-dirs.dirs"), "XDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\n",
                            QFile::ReadOwner | QFile::WriteOwner);
    ready_ = ready_ && WriteText(path("bin/xdg-open"),
                                 "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$XDG_OPEN_LOG\"\n", ownerOnly);

    // Starts from this process's own environment, so the display the test runs on reaches Quilla;
    // the inserts below override single names.
    environment_ = QProcessEnvironment::systemEnvironment();
    const QString home = path("home");
    environment_.insert(QStringLiteral("HOME"), home);
    environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment_.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment_.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("runtime"));
    environment_.insert(QStringLiteral("PATH"),
                        path("bin") + QLatin1Char(':') + environment_.value(QStringLiteral("PATH")));
    environment_.insert(QStringLiteral("XDG_OPEN_LOG"), path("xdg-open.log"));
    environment_.insert(QStringLiteral("TELLU_RECORD"), companionRecords());
    // X11 because xdotool and closeMainWindow speak X; a scale factor of 1 keeps the 15 twips per
    // pixel used for clicks true; the C.UTF-8 locale fixes how names and text are encoded.
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment_.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1"));
    environment_.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environment_.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
}

DesktopSession::~DesktopSession()
{
    // Waits at most 5 s for the killed process before going on to the companions.
    if (quilla_.state() != QProcess::NotRunning) {
        quilla_.kill();
        quilla_.waitForFinished(5000);
    }
    // The companions Quilla started outlive it for a while, each with a window
    // of the companion's title: left running, one would take the notice meant
    // for the next session's companion on the same display.
    for (const QString& started : QDir(companionRecords()).entryList({QStringLiteral("started-*")})) {
        // A record named "started-4321" gives pid 4321; a suffix that is not a number converts to
        // 0 and is skipped.
        const pid_t pid = started.mid(static_cast<qsizetype>(std::strlen("started-"))).toInt();
        if (pid > 0) {
            kill(pid, SIGKILL);
        }
    }
    // QTemporaryDir removes by names as text, and leaves a folder whose name is
    // no text behind: remove everything by its bytes first.
    std::error_code ignored;
    // Failures are swallowed through the error code, so the destructor never throws.
    std::filesystem::remove_all(QFile::encodeName(root_.path()).toStdString(), ignored);
}

bool DesktopSession::storePattern(const QString& markedSample)
{
    // LF becomes CR LF before the text goes through WriteLineFile into dataFolder()/zetra.sys;
    // only the write status's ok flag is returned.
    const QString text = QString(markedSample).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return WriteLineFile(std::filesystem::path(dataFolder().toStdString()) / "zetra.sys",
                         text.toStdU16String(), IconvAnsiCodec())
        .ok;
}

bool DesktopSession::installCompanion()
{
    return QFile::copy(QStringLiteral(QUILLA_STAND_IN), path("Quilla/tellu.exe"));
}

void DesktopSession::setEnvironmentBytes(const char* name, const QByteArray& value)
{
    // QProcessEnvironment takes values as text and encodes them; only the
    // system environment reaches it as bytes, kept as they are. Lend the value
    // to this process's environment for that moment.
    const bool wasSet = qEnvironmentVariableIsSet(name);
    // The old value and whether it was set at all are kept so this process's environment is
    // restored exactly afterwards.
    const QByteArray old = qgetenv(name);
    qputenv(name, value);
    QProcessEnvironment withBytes = QProcessEnvironment::systemEnvironment();
    if (wasSet) {
        qputenv(name, old);
    } else {
        qunsetenv(name);
    }
    // An entry of the merged-in environment overrides one of the same name, so the session's text
    // value is dropped first or it would replace the byte value just taken.
    environment_.remove(QString::fromLatin1(name));
    withBytes.insert(environment_); // all else as the session has it
    environment_ = withBytes;
}

// Creates `folder` (raw bytes, relative to the session root), copies the executable into it and
// returns the program's path, or empty text when either step fails.
QString DesktopSession::installCopy(const QByteArray& folder)
{
    const std::filesystem::path root(QFile::encodeName(root_.path()).toStdString());
    const std::filesystem::path target = root / folder.toStdString();
    std::error_code error;
    std::filesystem::create_directories(target, error);
    if (error || !std::filesystem::copy_file(QUILLA_EXECUTABLE, target / "quilla", error)) {
        return {};
    }
    // Bytes that survive a decode and encode round trip can be named as text as they are; others
    // go through a symlink with a plain name such as "copy-1", numbered by copies_.
    if (QFile::encodeName(QFile::decodeName(folder)) == folder) {
        return QFile::decodeName(QByteArray::fromStdString((target / "quilla").native()));
    }
    // The program still finds its true folder: /proc/self/exe names no links.
    const std::filesystem::path link = root / ("copy-" + std::to_string(++copies_));
    std::filesystem::create_directory_symlink(target, link, error);
    if (error) {
        return {};
    }
    return QFile::decodeName(QByteArray::fromStdString((link / "quilla").native()));
}

QString DesktopSession::start(const QString& program)
{
    quilla_.setProgram(program.isEmpty() ? path("Quilla/quilla") : program);
    quilla_.setWorkingDirectory(root_.path()); // not the install folder: the hand-off must go there itself
    quilla_.setProcessEnvironment(environment_);
    // Quilla's standard output and errors show up in the test's own output.
    quilla_.setProcessChannelMode(QProcess::ForwardedChannels);
    quilla_.start();
    // Empty when the process did not start in time; otherwise the main window's id, which is empty
    // too if no window titled exactly "Quilla" appears within kWindowPatience.
    if (!quilla_.waitForStarted(kToolPatience)) {
        return {};
    }
    mainWindow_ = waitForWindow(QStringLiteral("Quilla"));
    return mainWindow_;
}

void DesktopSession::pasteMail(const QString& mail)
{
    QGuiApplication::clipboard()->setText(QString(mail).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    runTool({QStringLiteral("windowfocus"), mainWindow_});
    // At 15 twips per pixel this clicks 80, 106 pixels into the main window.
    clickAtTwips(1200, 1600); // inside Text1
    // Quilla fetches the text from this process, which answers while it waits
    // for its next tool or file.
    runTool({QStringLiteral("key"), QStringLiteral("ctrl+v")});
}

void DesktopSession::pasteFiles(const QStringList& paths, const QString& window, int leftTwips, int topTwips)
{
    // The clipboard takes ownership of the mime data, so it is never deleted here.
    auto* files = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths) {
        urls.append(QUrl::fromLocalFile(path));
    }
    files->setUrls(urls);
    files->setText(paths.join(QLatin1Char('\n')));
    QGuiApplication::clipboard()->setMimeData(files);
    const QString target = window.isEmpty() ? mainWindow_ : window;
    runTool({QStringLiteral("windowfocus"), target});
    clickInWindowAtTwips(target, leftTwips, topTwips);
    runTool({QStringLiteral("key"), QStringLiteral("ctrl+v")});
}

// Returns a screen point: the window's origin plus the twips divided by 15 with integer division,
// e.g. left 1200 adds 80 pixels; (-1, -1) when the geometry cannot be parsed.
QPoint DesktopSession::screenPointAtTwips(const QString& window, int left, int top)
{
    // "X=120\nY=80\n..." for the window's place on the screen.
    const QString geometry = runTool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"),
                                      window.isEmpty() ? mainWindow_ : window});
    static const QRegularExpression place(QStringLiteral("X=(-?\\d+)\\nY=(-?\\d+)"));
    const QRegularExpressionMatch match = place.match(geometry);
    return match.hasMatch()
               ? QPoint(match.captured(1).toInt() + left / 15, match.captured(2).toInt() + top / 15)
               : QPoint(-1, -1);
}

void DesktopSession::clickInWindowAtTwips(const QString& window, int left, int top)
{
    clickInWindow(window, QPoint(left / 15, top / 15));
}

void DesktopSession::clickInWindow(const QString& window, const QPoint& point)
{
    // With --window the coordinates count from the window's top-left corner, not the screen's.
    runTool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(point.x()),
             QString::number(point.y()), QStringLiteral("click"), QStringLiteral("1")});
}

QSize DesktopSession::windowSize(const QString& window)
{
    // "...\nWIDTH=960\nHEIGHT=600\n..."
    const QString geometry =
        runTool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    static const QRegularExpression size(QStringLiteral("WIDTH=(\\d+)\\nHEIGHT=(\\d+)"));
    const QRegularExpressionMatch match = size.match(geometry);
    // An invalid QSize when the output lacks the fields, as after a timed-out tool.
    return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
}

bool DesktopSession::closeMainWindow()
{
    // A connection of its own to the display named in this process's environment, closed again
    // before returning.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const auto atom = [connection](const char* name) {
        const auto cookie =
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
        // A missing reply gives XCB_ATOM_NONE rather than a null dereference.
        return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    };
    bool sent = false;
    // Without a connection or a known main window nothing is sent and false is returned.
    if (xcb_connection_has_error(connection) == 0 && !mainWindow_.isEmpty()) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        // mainWindow_ holds the decimal window id printed by xdotool.
        message.window = mainWindow_.toUInt();
        message.type = atom("WM_PROTOCOLS");
        message.data.data32[0] = atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        // An empty event mask makes the X server deliver the message to the client that created
        // the window, the way a window manager delivers WM_DELETE_WINDOW; the checked request
        // turns an X error into false, while true says only that the request succeeded, not that
        // Quilla closed.
        const xcb_void_cookie_t cookie = xcb_send_event_checked(
            connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_generic_error_t* error = xcb_request_check(connection, cookie);
        sent = error == nullptr;
        std::free(error);
    }
    xcb_disconnect(connection);
    return sent;
}

bool DesktopSession::exitedWith(int code, int patienceMs)
{
    // True only if the process stops within the patience and exited normally with `code`; a crash
    // or a signal gives false.
    return QTest::qWaitFor([&] { return quilla_.state() == QProcess::NotRunning; }, patienceMs) &&
           quilla_.exitStatus() == QProcess::NormalExit && quilla_.exitCode() == code;
}

qint64 DesktopSession::peakResidentKiB() const
{
    // VmHWM is the process's peak resident set size in kB; -1 when Quilla is not running or the
    // line is missing.
    QFile status(QStringLiteral("/proc/%1/status").arg(quilla_.processId()));
    if (quilla_.state() == QProcess::NotRunning || !status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    // "VmHWM:    123456 kB"
    const QRegularExpression peak(QStringLiteral("^VmHWM:\\s+(\\d+) kB$"),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch found = peak.match(QString::fromLatin1(status.readAll()));
    return found.hasMatch() ? found.captured(1).toLongLong() : -1;
}

qint64 DesktopSession::processorTicks() const
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(quilla_.processId()));
    if (quilla_.state() == QProcess::NotRunning || !stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    // "pid (comm) state ...": utime and stime are the 12th and 13th fields after the name.
    const QByteArray line = stat.readAll();
    // The command name in parentheses may hold spaces or ')', so parsing starts after the last ')'
    // and its space; fields[0] is then the state, which puts utime and stime at indexes 11 and 12.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

bool DesktopSession::waitWhileWorking(const std::function<bool()>& done, int idleMs)
{
    // Once Quilla stops, processorTicks stays at -1, the idle timer never restarts and the wait
    // ends with false after idleMs.
    qint64 ticks = processorTicks();
    QElapsedTimer idle;
    idle.start();
    while (!done()) {
        // There is no overall limit: a run that keeps using processor time is waited for as long
        // as done() stays false.
        if (idle.elapsed() > idleMs) {
            return false;
        }
        QTest::qWait(200);
        if (const qint64 now = processorTicks(); now != ticks) {
            ticks = now;
            idle.restart();
        }
    }
    return true;
}

QString DesktopSession::waitForWindow(const QString& title, int nth)
{
    QStringList windows;
    const bool shown = QTest::qWaitFor(
        [&] {
            windows = windowsTitled(title);
            // nth counts from 1 among the matching windows other than the main window, in id
            // order.
            return windows.size() >= nth;
        },
        kWindowPatience);
    return shown ? windows.at(nth - 1) : QString();
}

void DesktopSession::pressKey(const QString& window, const char* key)
{
    pressKeys(window, {QString::fromLatin1(key)});
}

void DesktopSession::pressKeys(const QString& window, const QStringList& keys)
{
    // One xdotool call chains the focus and the keys, so the keys reach the window just focused.
    runTool(QStringList{QStringLiteral("windowfocus"), window, QStringLiteral("key")} + keys);
}

bool DesktopSession::followMainWindow()
{
    // The new X window may not be shown yet on a busy machine: waits for it.
    QStringList shown;
    const bool came = QTest::qWaitFor(
        [&] {
            shown = windowsTitled(QStringLiteral("Quilla"));
            return !shown.isEmpty();
        },
        kWindowPatience);
    // On timeout mainWindow_ keeps its old id; windowsTitled leaves that id out, so a found window
    // is always a different one, and the highest id is taken.
    if (came) {
        mainWindow_ = shown.last();
    }
    return came;
}

void DesktopSession::minimizeMainWindow()
{
    runTool({QStringLiteral("windowminimize"), mainWindow_});
}

bool DesktopSession::mainWindowShown()
{
    // True when the current main window id is among the visible windows titled exactly "Quilla".
    return runTool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                    ExactTitle(QStringLiteral("Quilla"))})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
        .contains(mainWindow_);
}

QString DesktopSession::activeWindow()
{
    // Empty text when xdotool fails or runs out of patience.
    return runTool({QStringLiteral("getactivewindow")});
}

bool DesktopSession::boxClosed(const QString& title)
{
    // True once no window other than the main window carries the title.
    return QTest::qWaitFor([&] { return windowsTitled(title).isEmpty(); }, kWindowPatience);
}

QStringList DesktopSession::windowsTitled(const QString& title)
{
    QStringList windows = runTool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                   QStringLiteral("--name"), ExactTitle(title)})
                              .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Message boxes may share the main window's title "Quilla"; leaving its id out keeps only the
    // boxes.
    windows.removeAll(mainWindow_);
    // The X server hands out a client's window ids in increasing order.
    std::sort(windows.begin(), windows.end(),
              [](const QString& left, const QString& right) { return left.toULong() < right.toULong(); });
    // Numeric order: as text "100" would sort before "99".
    return windows;
}

QStringList DesktopSession::opened() const
{
    QFile log(path("xdg-open.log"));
    if (!log.open(QIODevice::ReadOnly)) {
        return {};
    }
    // One path per line; an empty list when the log does not exist yet, that is when nothing has
    // been opened.
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString DesktopSession::runTool(const QStringList& arguments)
{
    // Run without blocking the event loop: Quilla may be waiting for this
    // process to hand over the clipboard.
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    // qWaitFor keeps the event loop turning, so this process can still answer Quilla's clipboard
    // requests; a blocking waitForFinished would stall a paste.
    if (!QTest::qWaitFor([&] { return tool.state() == QProcess::NotRunning; }, kToolPatience)) {
        tool.kill();
        tool.waitForFinished(1000);
        return {};
    }
    // trimmed drops the newline xdotool ends its output with.
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

std::vector<std::u16string> LinesOf(const QString& text)
{
    std::vector<std::u16string> lines;
    // Splits on LF only, so "a\nb\n" gives "a", "b" and a last empty line, and empty text gives
    // one empty line.
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        lines.push_back(line.toStdU16String());
    }
    return lines;
}

QByteArray PositionalCsv(const QString& markedSample, const QString& mail)
{
    // The expected CSV comes from the core's own compile and cut functions, not from a run of the
    // program.
    const PatternState pattern = CompilePattern(LinesOf(markedSample), BuildMarkers());
    return QByteArray::fromStdString(
        IconvAnsiCodec().Encode(BuildCsvRow(CutFields(LinesOf(mail), pattern), pattern)));
}

QString StoredPattern(const QString& markedSample)
{
    // The text as it is stored in the pattern file: CR LF line ends, then passed through
    // EscapeLineText.
    return QString::fromStdU16String(EscapeLineText(
        QString(markedSample).replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdU16String()));
}

QString Fixture(const QString& name)
{
    QFile file(QStringLiteral(QUILLA_MAIL_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        // A missing fixture reads as empty text, and the test then fails on its comparisons.
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

std::string AnsiFileBytes(const QString& text)
{
    // CR LF line ends, then the ANSI codec: the bytes Quilla writes for `text`.
    return IconvAnsiCodec().Encode(
        QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdU16String());
}

QByteArray ExpectedFileBytes(const QString& fixture)
{
    return QByteArray::fromStdString(AnsiFileBytes(Fixture(fixture)));
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    // An unreadable file gives the same empty bytes as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace quilla::testing
