// The companion's window over X11, against the stand-in companion: finding it
// by its exact title, the 20-byte notice, and bringing it to the front.

#include "platform/linux/LinuxPlatform.h"
#include "tests/support/StandInRecord.h"

#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>
#include <xcb/xcb.h>

namespace quilla::testing {

namespace {

// Windows are matched against this exact title, byte for byte after UTF-8 encoding.
constexpr std::u16string_view kTitle = u"Tellura[Orvanetアプリ]";

// The top-level windows from bottom to top.
QList<quint32> StackingOrder()
{
    // A null display name makes xcb use DISPLAY. The root's children come back bottom first, and
    // each reply is freed with std::free as xcb requires; a failed query gives an empty list.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr), &std::free);
    QList<quint32> order;
    if (tree) {
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        order = QList<quint32>(children, children + xcb_query_tree_children_length(tree.get()));
    }
    xcb_disconnect(connection);
    return order;
}

// The top-level windows titled as the companion's: a stand-in's window stays
// on the server until the server has seen the stand-in go, a while after it
// was killed when the machine is busy.
int CompanionWindows()
{
    // Only WM_NAME is read, at most 256 32-bit units. A window without the property returns zero
    // bytes and does not match.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const xcb_atom_t name = XCB_ATOM_WM_NAME;
    int count = 0;
    const QByteArray wanted = QString::fromStdU16String(std::u16string(kTitle)).toUtf8();
    for (const quint32 window : StackingOrder()) {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> title(
            xcb_get_property_reply(
                connection, xcb_get_property(connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                nullptr),
            &std::free);
        // Comparing whole QByteArrays needs equal lengths, so a title that merely starts with
        // kTitle is not counted.
        if (title && QByteArray(static_cast<const char*>(xcb_get_property_value(title.get())),
                                xcb_get_property_value_length(title.get())) == wanted) {
            ++count;
        }
    }
    xcb_disconnect(connection);
    return count;
}

} // namespace

class X11WindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(folder_.isValid());
        // The folders live as long as the test object, so mkpath also succeeds when they already
        // exist from an earlier test.
        QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("install")));
        QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("record")));
        showMainWindow();
    }
    void cleanup()
    {
        // The main window goes first. The wait then allows up to 15 seconds for the server to drop
        // a killed companion's window.
        main_.reset();
        // Each test starts with no companion window left from the one before.
        QTRY_COMPARE_WITH_TIMEOUT(CompanionWindows(), 0, 15000);
    }

    void noticeReachesTheWindowTitledExactly_data()
    {
        QTest::addColumn<bool>("legacyTitle");
        QTest::newRow("_NET_WM_NAME") << false;
        QTest::newRow("WM_NAME only") << true;
    }

    void noticeReachesTheWindowTitledExactly()
    {
        QFETCH(bool, legacyTitle);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (legacyTitle) {
            // The row named "WM_NAME only" passes this variable to the companion; the other row
            // leaves it out.
            environment.insert(QStringLiteral("TELLU_LEGACY_TITLE"), QStringLiteral("1"));
        }
        RunningStandIn companion(QStringLiteral(QUILLA_STAND_IN), path("install"), path("record"),
                                 environment);
        // The search by title runs at send time, so the companion's window must already be up.
        QVERIFY(companion.waitForWindow());

        LinuxPlatform platform;
        QVERIFY(platform.SendCopyData(main_->winId(), kTitle, u"123_1"));

        const StandInRecord record = companion.finishedRecord();
        QCOMPARE(record.value(QStringLiteral("dwData")), QStringLiteral("0"));
        // "123_1" has five characters, so the record shows six bytes with the NUL at index 5,
        // dwData 0, and the main window as sender.
        QCOMPARE(record.value(QStringLiteral("cbData")), QStringLiteral("6"));
        QCOMPARE(record.value(QStringLiteral("data")), QStringLiteral("123_1"));
        QCOMPARE(record.value(QStringLiteral("nul")), QStringLiteral("5"));
        QCOMPARE(record.value(QStringLiteral("sender")), QString::number(main_->winId()));
    }

    void nothingIsSentToAnotherTitleOrBeyondTheRecordsRoom()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The variable is handed to the companion; after three refused sends, its record must show
        // no notice at all.
        environment.insert(QStringLiteral("TELLU_WAIT_MS"), QStringLiteral("1500"));
        RunningStandIn companion(QStringLiteral(QUILLA_STAND_IN), path("install"), path("record"),
                                 environment);
        QVERIFY(companion.waitForWindow());

        LinuxPlatform platform;
        // Neither a prefix of the title nor the title with a trailing space matches.
        QVERIFY(!platform.SendCopyData(main_->winId(), u"Tellura", u"123_1"));
        QVERIFY(!platform.SendCopyData(main_->winId(), u"Tellura[Orvanetアプリ] ", u"123_1"));
        // The title is right here, but "12345678" is longer than the record holds, so the send is
        // refused.
        QVERIFY(!platform.SendCopyData(main_->winId(), kTitle, u"12345678"));

        QCOMPARE(companion.finishedRecord().value(QStringLiteral("notice")), QStringLiteral("none"));
    }

    void activationBringsTheCompanionWindowToTheFront()
    {
        RunningStandIn companion(QStringLiteral(QUILLA_STAND_IN), path("install"), path("record"),
                                 QProcessEnvironment::systemEnvironment());
        QVERIFY(companion.waitForWindow());
        // The companion writes its window id as decimal text to ready-<pid>.
        QFile ready(QDir(path("record")).filePath(QStringLiteral("ready-") + companion.pid()));
        QVERIFY(ready.open(QIODevice::ReadOnly));
        const quint32 companionWindow = QString::fromUtf8(ready.readAll()).trimmed().toUInt();
        // The main window is made again after the companion, so at the start it lies above it.
        showMainWindow(); // a window made later starts above the ones before it
        // Checking that the window is present first keeps indexOf's -1 from passing the next
        // comparison.
        QVERIFY(StackingOrder().indexOf(companionWindow) >= 0);
        QVERIFY(StackingOrder().indexOf(companionWindow) < StackingOrder().indexOf(quint32(main_->winId())));

        LinuxPlatform platform;
        platform.ActivateWindowByTitle(main_->winId(), kTitle);

        // Raising takes effect later on the server, so the order is polled until the companion is
        // above the main window.
        QTRY_VERIFY(StackingOrder().indexOf(companionWindow) >
                    StackingOrder().indexOf(quint32(main_->winId())));
    }

private:
    void showMainWindow()
    {
        // Assigning destroys any previous main window. Waiting for exposure means winId names a
        // window the server has mapped.
        main_ = std::make_unique<QWidget>();
        main_->setWindowTitle(QStringLiteral("Quilla"));
        main_->show();
        QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    }

    QString path(const char* name) const { return QDir(folder_.path()).filePath(QLatin1String(name)); }

    QTemporaryDir folder_;
    std::unique_ptr<QWidget> main_;
};

} // namespace quilla::testing

QTEST_MAIN(quilla::testing::X11WindowsTest)
#include "X11WindowsTest.moc"
