#include "app/UserTexts.h"
#include "cli/BatchCommand.h"
#include "cli/BatchInterruption.h"
#include "cli/CommandLine.h"
#include "cli/ConsoleMessages.h"
#include "cli/ProposeCommand.h"
#include "cli/ShowText.h"
#include "platform/Console.h"
#include "platform/Platform.h"

#include <QGuiApplication>
#include <QtGlobal>
#include <optional>

int main(int argc, char* argv[])
{
    using namespace quilla;
    const Command command = ParseCommandLine(ConsoleArguments(argc, argv));
    switch (command.kind) {
    case CommandKind::Help:
        return WriteConsoleText(ConsoleStream::Output, kBatchHelp) ? kExitAllOk : kExitNotDone;
    case CommandKind::BadUsage:
        SayProblem(command.problem);
        SayProblem(kBatchSeeHelp);
        return kExitNotDone;
    case CommandKind::Batch:
    case CommandKind::ShowText:
    case CommandKind::ProposePattern:
        break;
    }

    // A batch stops at the user's interrupt and leaves no CSV file half
    // written. Taken before any thread starts, Qt's and the batch's own.
    BatchInterruption interruption;
    std::optional<ConsoleInterrupts> interrupts;
    if (command.kind == CommandKind::Batch) {
        interrupts.emplace([&interruption] { interruption.Interrupt(); },
                           [&interruption] { interruption.Abandon(); });
    }

    // The mail intake lays HTML bodies out with Qt Gui, which wants its
    // application object; the offscreen platform gives it one with no display,
    // no X server and no window station, and never shows a window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    if (command.kind == CommandKind::ShowText) {
        return ShowMailText(command.mail);
    }
    const std::unique_ptr<Platform> platform = CreatePlatform();
    if (command.kind == CommandKind::ProposePattern) {
        return RunProposePattern(command.proposed, command.batch.inputs, command.batch.force, *platform);
    }
    return RunBatchCommand(command.batch, *platform, interruption);
}
