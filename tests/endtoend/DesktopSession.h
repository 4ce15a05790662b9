#pragma once

#include <QDir>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

namespace quilla::testing {

// The middle of the toolbar pictures Image1(8) (export) and Image1(0) (the
// companion) in the main window's design layout, in twips.
inline constexpr int kExportLeft = 720 + 360;
inline constexpr int kCompanionLeft = 1920 + 705;
inline constexpr int kToolbarTop = 240 + 360;

// A user's desktop for one run of the real quilla executable: a home with its
// XDG folders and a Japanese-named desktop, the program copied into an install
// folder of its own, and an "xdg-open" on PATH that records what it was asked
// to open instead of opening it. The user's hands are xdotool's, on the
// display the test runs on.
class DesktopSession
{
public:
    DesktopSession();
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Whether the folders, the copied program and the xdg-open stand-in are in place.
    bool ready() const { return ready_; }

    // The folder that holds the session's home, install folder and the rest.
    QString root() const { return root_.path(); }
    QString installFolder() const { return path("Quilla"); }
    // The data folder bears the install folder's name.
    QString dataFolder() const { return path("home/.local/share/Quilla"); }
    QString desktopFolder() const { return path("home/デスクトップ"); }
    QString patternFile() const { return dataFolder() + QStringLiteral("/zetra.sys"); }
    QString csvFile() const { return desktopFolder() + QStringLiteral("/抽出データ.csv"); }
    // Where the companion stand-ins that Quilla starts write their records.
    QString companionRecords() const { return path("records"); }
    // Quilla's environment, as a companion started beside it would see it.
    const QProcessEnvironment& environment() const { return environment_; }
    void setEnvironment(const QString& name, const QString& value) { environment_.insert(name, value); }
    // A variable whose value is bytes, not necessarily text (a Linux path need not be UTF-8).
    void setEnvironmentBytes(const char* name, const QByteArray& value);

    // Stores the pattern (the marked sample mail, LF line ends) in the data folder.
    bool storePattern(const QString& markedSample);
    // Places the companion stand-in in the install folder as "tellu.exe".
    bool installCompanion();
    // Copies the program into a further install folder, `folder` (bytes, not
    // necessarily text) under the session's root, and returns the path to start
    // it by: through a link when the folder's name is no text, which QProcess
    // cannot pass. Empty if the copy failed.
    QString installCopy(const QByteArray& folder);

    // Starts Quilla (the session's own copy, or `program`) and waits for its
    // main window. Returns its window id, empty if it did not come. A message
    // box at start-up bears the main window's title; the main window is the
    // one made first.
    QString start(const QString& program = QString());
    // Pastes `mail` (LF line ends) into Text1 through the clipboard.
    void pasteMail(const QString& mail);
    // Copies the files as a file manager does (their addresses, and their
    // paths as text) and pastes them with Ctrl+V into the text box of `window`
    // (the main window when empty), clicked first at a point in twips.
    void pasteFiles(const QStringList& paths, const QString& window = QString(), int leftTwips = 1200,
                    int topTwips = 1600);
    // Where a point of a window's design layout, in twips, stands on the
    // screen (the main window when `window` is empty).
    QPoint screenPointAtTwips(const QString& window, int left, int top);
    // A click on the main window at a point of its design layout, in twips.
    void clickAtTwips(int left, int top) { clickInWindowAtTwips(mainWindow_, left, top); }
    void clickInWindowAtTwips(const QString& window, int left, int top);
    // A click at a point of a window, in pixels from its top left corner.
    void clickInWindow(const QString& window, const QPoint& point);
    // A window's size in pixels; empty if it cannot be found.
    QSize windowSize(const QString& window);
    void clickExport() { clickAtTwips(kExportLeft, kToolbarTop); }
    void clickCompanion() { clickAtTwips(kCompanionLeft, kToolbarTop); }
    // The main window gets a new X window whenever it leaves or rejoins the
    // topmost band (around the editor): takes the new one, once it is shown,
    // as the main window; false if none came. Call it while no message box
    // titled "Quilla" is open.
    bool followMainWindow();
    // The main window's id as the session knows it (see followMainWindow).
    QString mainWindow() const { return mainWindow_; }
    // Minimises the main window, as its window manager's minimise button does.
    void minimizeMainWindow();
    // Whether the main window is shown (mapped: not minimised).
    bool mainWindowShown();
    // The window that has the input focus now.
    QString activeWindow();
    // Asks the main window to close, as a window manager's close button does
    // (WM_DELETE_WINDOW); only a program that handles its events obeys.
    bool closeMainWindow();
    // Whether Quilla ended with exit code 0 within `patienceMs`.
    bool exitedNormally(int patienceMs) { return exitedWith(0, patienceMs); }
    // Whether Quilla ended by itself, without crashing, with exit code `code` within `patienceMs`.
    bool exitedWith(int code, int patienceMs);
    // Quilla's peak resident memory so far (VmHWM), in KiB; -1 if unknown.
    qint64 peakResidentKiB() const;
    // Quilla's processor time so far (user and system), in clock ticks; -1 if unknown.
    qint64 processorTicks() const;
    // Waits until `done` holds, as long as Quilla keeps working: fails only
    // when Quilla has used no processor time for `idleMs` (a hang), however
    // long a loaded machine makes the work itself take.
    bool waitWhileWorking(const std::function<bool()>& done, int idleMs);
    // Waits for a visible window titled exactly `title` other than the main
    // window, such as a message box; returns its window id, empty if none came.
    // With `nth` above 1, waits for that many and returns the last made (a box
    // titled like the editor, over the editor).
    QString waitForWindow(const QString& title, int nth = 1);
    // Presses a key in the window `window`, focused first.
    void pressKey(const QString& window, const char* key);
    // Presses keys one after another in the window `window`, focused first.
    void pressKeys(const QString& window, const QStringList& keys);
    // Presses a key in the message box `box` (Return for its default, N for
    // No, Escape for Cancel where the box has it).
    void answerBox(const QString& box, const char* key) { pressKey(box, key); }
    // Whether no window titled `title` other than the main window is open
    // (waits a little for it to close).
    bool boxClosed(const QString& title);

    // Every target the xdg-open stand-in was given, in order.
    QStringList opened() const;

private:
    QString path(const char* relative) const
    {
        return QDir(root_.path()).filePath(QString::fromUtf8(relative));
    }
    QString runTool(const QStringList& arguments);
    // The visible windows titled exactly `title`, the main window left out, in
    // the order they were made.
    QStringList windowsTitled(const QString& title);

    QTemporaryDir root_;
    bool ready_ = false;
    QProcessEnvironment environment_;
    QProcess quilla_;
    QString mainWindow_;
    int copies_ = 0;
};

// The contents of a fixture under tests/endtoend/mails.
QString Fixture(const QString& name);

// Text with LF line ends as the program writes it: CR LF, code page 932.
std::string AnsiFileBytes(const QString& text);

// The fixture's text as the program writes it to a file (AnsiFileBytes).
QByteArray ExpectedFileBytes(const QString& fixture);

// A marked sample (LF line ends) as the pattern file stores it, before the code
// page: CR LF, each line behind the start mark.
QString StoredPattern(const QString& markedSample);

// The lines of `text` (LF line ends), split at each LF: a text ending in a
// line end has an empty last line, as the scratch file gives it back.
std::vector<std::u16string> LinesOf(const QString& text);

// The row that the positions alone of the pattern `markedSample` (LF line
// ends) cut from `mail`, as the CSV holds it: code page 932, CR LF.
QByteArray PositionalCsv(const QString& markedSample, const QString& mail);

// A file's bytes; empty if it cannot be read.
QByteArray FileBytes(const QString& path);

} // namespace quilla::testing
