/*
 * Prints one mail file's text through the mail intake, so it shows the same text a batch reads.
 */
#include "cli/ShowText.h"

#include "app/UserTexts.h"
#include "batch/MailReading.h"
#include "cli/CommandLine.h"
#include "cli/ConsoleMessages.h"
#include "mail/MailIntake.h"
#include "platform/Console.h"

namespace quilla {

int ShowMailText(const std::filesystem::path& mail)
{
    const MailIntake intake = TextOfMailFile(mail);
    if (intake.problem != IntakeProblem::None) {
        SayProblem(PathText(mail) + u": " + IntakeProblemText(intake));
        // A mail that gives no text is the mail's problem, not a usage one, so the exit status is
        // 1, not 2.
        return kExitNeedsLook;
    }
    // Several messages only warn; the first one's text is still printed, and the status stays 0.
    if (intake.messages > 1) {
        SayProblem(PathText(mail) + u": " + FirstOfSeveralMails(intake.messages));
    }
    if (!WriteConsoleText(ConsoleStream::Output, intake.text)) {
        return kExitNotDone;
    }
    return kExitAllOk;
}

} // namespace quilla
