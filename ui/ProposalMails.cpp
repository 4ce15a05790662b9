/*
 * Walks the mail sources one mail at a time and turns each into text. It stops at the first mail
 * that cannot be read, or at one mail too many, and then returns no texts and a message for a box
 * instead.
 */
#include "ui/ProposalMails.h"

#include "app/UserTexts.h"
#include "batch/MailReading.h"
#include "batch/SourceMails.h"
#include "core/PatternProposal.h"
#include "mail/MailIntake.h"

namespace quilla {

ProposalMails ReadProposalMails(const BatchInputs& inputs)
{
    SourceMails sources(ListMailSources(inputs));
    ProposalMails mails;
    BatchMail mail;
    while (sources.Next(mail)) {
        // This is checked before adding, so only a mail beyond the limit fails: with a limit of 5,
        // reading the sixth mail returns the count message.
        if (mails.texts.size() == kMostProposalMails) {
            return {{}, std::u16string(kProposeMailCount)};
        }
        const std::u16string name = mail.source.file.filename().u16string();
        if (mail.problem != SourceProblem::None) {
            const std::u16string_view why =
                mail.problem == SourceProblem::TooLarge ? kFileTooLarge : std::u16string_view(mail.reason);
            // An empty reason leaves the message at two lines, with the file's name last.
            return {{},
                    why.empty() ? MessageLines({kFileUnreadable, name})
                                : MessageLines({kFileUnreadable, name, why})};
        }
        const MailIntake intake = TextOfMailBytes(mail.bytes);
        if (intake.problem != IntakeProblem::None) {
            return {{}, MessageLines({kFileUnreadable, name, IntakeProblemText(intake)})};
        }
        mails.texts.push_back(intake.text);
    }
    if (mails.texts.empty()) {
        return {{}, std::u16string(kProposeMailCount)};
    }
    return mails;
}

} // namespace quilla
