#pragma once

// What the GUI tests share: a temporary world for the program (HOME, XDG
// folders, a recording xdg-open on PATH), real message boxes answered by
// pressing their buttons, and a hook that acts once the modal editor shows.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

namespace quilla::testing {

// A fresh HOME with its XDG folders, and PATH led by a stub xdg-open that
// writes each target it is given to a log, one per line.
class TemporaryWorld
{
public:
    TemporaryWorld()
    {
        const QString root = folder_.path();
        for (const char* sub : {"home", "data", "config", "runtime", "bin"}) {
            QDir(root).mkpath(QString::fromLatin1(sub));
        }
        QFile::setPermissions(root + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString stub = root + QStringLiteral("/bin/xdg-open");
        QFile script(stub);
        script.open(QIODevice::WriteOnly);
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '%1'\n").arg(openedLog()).toUtf8());
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        qputenv("HOME", (root + QStringLiteral("/home")).toUtf8());
        qputenv("XDG_DATA_HOME", dataHome().toUtf8());
        qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toUtf8());
        qputenv("XDG_RUNTIME_DIR", (root + QStringLiteral("/runtime")).toUtf8());
        qputenv("PATH", (root + QStringLiteral("/bin:") + QString::fromLocal8Bit(originalPath())).toUtf8());
    }

    QString root() const { return folder_.path(); }
    QString dataHome() const { return folder_.path() + QStringLiteral("/data"); }
    QString openedLog() const { return folder_.path() + QStringLiteral("/opened.log"); }

    // The targets the stub xdg-open was given so far.
    QStringList opened() const
    {
        QFile log(openedLog());
        if (!log.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    static const QByteArray& originalPath()
    {
        static const QByteArray path = qgetenv("PATH");
        return path;
    }

    QTemporaryDir folder_;
};

// The timers still waiting for a box or a window; cleared after each test.
inline QObject& PendingActions()
{
    static QObject* holder = new QObject;
    return *holder;
}

struct SeenBox
{
    bool answered = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Copies the files as a file manager does and pastes them into `box` with Ctrl+V.
inline void PasteFiles(QWidget* box, const QStringList& paths)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths) {
        urls << QUrl::fromLocalFile(path);
    }
    data->setUrls(urls);
    QApplication::clipboard()->setMimeData(data);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// Answers the next message boxes in turn, pressing in each the button
// labelled as `buttons` says (as shown, without its mnemonic mark): for the
// boxes one action shows one after the other (a question, then the box that
// says what was done).
inline std::vector<std::shared_ptr<SeenBox>> AnswerBoxesInTurn(const QStringList& buttons)
{
    std::vector<std::shared_ptr<SeenBox>> seen;
    for (qsizetype at = 0; at < buttons.size(); ++at) {
        seen.push_back(std::make_shared<SeenBox>());
    }
    auto* timer = new QTimer(&PendingActions());
    timer->setInterval(20);
    auto next = std::make_shared<std::size_t>(0);
    auto last = std::make_shared<QPointer<QMessageBox>>();
    QObject::connect(timer, &QTimer::timeout, [timer, seen, buttons, next, last] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || box == last->data()) {
            return;
        }
        *last = box;
        SeenBox& now = *seen[*next];
        const QString button = buttons[static_cast<qsizetype>((*next)++)];
        if (*next == seen.size()) {
            timer->stop();
            timer->deleteLater();
        }
        now.title = box->windowTitle();
        now.text = box->text();
        now.icon = box->icon();
        for (QAbstractButton* candidate : box->buttons()) {
            now.buttons << QString(candidate->text()).remove(u'&');
        }
        for (QAbstractButton* candidate : box->buttons()) {
            if (QString(candidate->text()).remove(u'&') == button) {
                now.answered = true;
                candidate->click();
                return;
            }
        }
        box->reject(); // no such button: leave the box so the test can fail
    });
    timer->start();
    return seen;
}

// Waits for the next message box and presses the button labelled `button`
// (as shown, without its mnemonic mark).
inline std::shared_ptr<SeenBox> AnswerNextBox(const QString& button)
{
    return AnswerBoxesInTurn({button}).front();
}

// Runs `action` once the widget `find` gives is a visible T.
template <typename T> void WhenShows(std::function<QWidget*()> find, std::function<void(T*)> action)
{
    auto* timer = new QTimer(&PendingActions());
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, find, action] {
        auto* widget = qobject_cast<T*>(find());
        if (widget == nullptr || !widget->isVisible()) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        action(widget);
    });
    timer->start();
}

// Runs `action` once a visible modal widget of type T is the active modal widget.
template <typename T> void WhenModalShows(std::function<void(T*)> action)
{
    WhenShows<T>([] { return QApplication::activeModalWidget(); }, std::move(action));
}

// Runs `action` once a visible popup of type T (a menu) is the active popup.
template <typename T> void WhenPopupShows(std::function<void(T*)> action)
{
    WhenShows<T>([] { return QApplication::activePopupWidget(); }, std::move(action));
}

// Cancels the waiting actions and closes whatever modal widget a failed test
// left open, so the next test starts clean.
inline void CloseLeftoverModals()
{
    qDeleteAll(PendingActions().children());
    for (int round = 0; round < 10; ++round) {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        modal->hide();
        QApplication::processEvents();
    }
}

} // namespace quilla::testing
