#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMultiMap>
#include <QProcess>
#include <QStringList>
#include <QTest>

namespace quilla::testing {

// What one run of the companion stand-in recorded: key=value lines
// ("argument", "folder", "window", "dwData", "cbData", "sender", "data", "nul",
// "handoff", or "notice=none").
using StandInRecord = QMultiMap<QString, QString>;

inline StandInRecord ReadStandInRecord(const QString& file)
{
    StandInRecord record;
    QFile in(file);
    if (in.open(QIODevice::ReadOnly)) {
        for (const QString& line :
             QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            record.insert(line.left(equals), line.mid(equals + 1));
        }
    }
    return record;
}

// The records finished so far in `recordFolder`, by the stand-in's process id.
inline QMap<QString, StandInRecord> FinishedStandInRecords(const QString& recordFolder)
{
    QMap<QString, StandInRecord> records;
    const QDir folder(recordFolder);
    for (const QString& name : folder.entryList({QStringLiteral("record-*.txt")}, QDir::Files)) {
        const QString pid = name.mid(7, name.size() - 11);
        records.insert(pid, ReadStandInRecord(folder.filePath(name)));
    }
    return records;
}

// A stand-in the test starts itself (not through Quilla), already running with
// its window open when the test goes on.
class RunningStandIn
{
public:
    RunningStandIn(const QString& program, const QString& installFolder, const QString& recordFolder,
                   const QProcessEnvironment& environment)
        : recordFolder_(recordFolder)
    {
        process_.setProgram(program);
        process_.setArguments({QStringLiteral("obrik")});
        process_.setWorkingDirectory(installFolder);
        QProcessEnvironment withRecord = environment;
        withRecord.insert(QStringLiteral("TELLU_RECORD"), recordFolder);
        process_.setProcessEnvironment(withRecord);
        process_.start();
        process_.waitForStarted(10000);
        pid_ = QString::number(process_.processId());
    }
    ~RunningStandIn()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    RunningStandIn(const RunningStandIn&) = delete;
    RunningStandIn& operator=(const RunningStandIn&) = delete;

    QString pid() const { return pid_; }

    // Whether its window is open (at most 10 s).
    bool waitForWindow()
    {
        const QString ready = QDir(recordFolder_).filePath(QStringLiteral("ready-") + pid());
        return QTest::qWaitFor([&] { return QFile::exists(ready); }, 10000);
    }

    // Waits (at most 15 s) until it has recorded its run and ended.
    StandInRecord finishedRecord()
    {
        const QString file = QDir(recordFolder_).filePath(QStringLiteral("record-%1.txt").arg(pid()));
        if (!QTest::qWaitFor([&] { return QFile::exists(file); }, 15000)) {
            return {};
        }
        process_.waitForFinished(5000);
        return ReadStandInRecord(file);
    }

private:
    QString recordFolder_;
    QProcess process_;
    QString pid_;
};

} // namespace quilla::testing
