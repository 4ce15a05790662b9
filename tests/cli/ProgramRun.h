#pragma once

// quilla-batch run as a user runs it, for the tests that start the real
// program: its exit status, standard output and standard error, with no
// display at all and in Japan's time zone (the date column is local time).

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>

namespace quilla::testing {

struct ProgramRun
{
    int status = -1;
    std::string out;
    std::string err;
};

inline ProgramRun RunProgram(const QString& program, const QStringList& arguments, const QString& folder)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    environment.insert("TZ", "Asia/Tokyo");
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    ProgramRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.err = "<did not finish>";
        return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

// A file's bytes, or a text saying it is missing that no file of a test equals.
inline std::string FileBytesOr(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return "<missing: " + path.toStdString() + ">";
    }
    return file.readAll().toStdString();
}

} // namespace quilla::testing
