#pragma once

// What the GUI tests share: a temporary world for the program (HOME, XDG
// folders, a recording xdg-open on PATH), real message boxes answered by
// pressing their buttons, and a hook that acts once the modal editor shows.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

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

// Waits for the next message box and presses the button labelled `button`
// (as shown, without its mnemonic mark).
inline std::shared_ptr<SeenBox> AnswerNextBox(const QString& button)
{
    auto seen = std::make_shared<SeenBox>();
    auto* timer = new QTimer(&PendingActions());
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, seen, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        // A button's text as the user reads it: "はい(&Y)" shows as "はい(Y)".
        const auto shown = [](const QAbstractButton* candidate) {
            return QString(candidate->text()).remove(u'&');
        };
        for (QAbstractButton* candidate : box->buttons()) {
            seen->buttons << shown(candidate);
        }
        for (QAbstractButton* candidate : box->buttons()) {
            if (shown(candidate) == button) {
                seen->answered = true;
                candidate->click();
                return;
            }
        }
        box->reject(); // no such button: leave the box so the test can fail
    });
    timer->start();
    return seen;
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
