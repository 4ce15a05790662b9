#include "ui/ProposalMails.h"

#include "app/UserTexts.h"
#include "batch/MailReading.h"
#include "core/PatternProposal.h"
#include "mail/MailIntake.h"

namespace quilla {

ProposalMails ReadProposalMails(const BatchInputs& inputs)
{
    const std::vector<BatchSource> sources = ListMailSources(inputs);
    if (sources.empty() || sources.size() > kMostProposalMails) {
        return {{}, std::u16string(kProposeMailCount)};
    }
    ProposalMails mails;
    for (const BatchSource& source : sources) {
        const std::u16string name = source.file.filename().u16string();
        if (source.problem != SourceProblem::None) {
            return {{},
                    source.reason.empty() ? MessageLines({kFileUnreadable, name})
                                          : MessageLines({kFileUnreadable, name, source.reason})};
        }
        const MailIntake intake =
            source.held ? TextOfMailBytes(source.held->bytes) : TextOfMailFile(source.file);
        if (intake.problem != IntakeProblem::None) {
            return {{}, MessageLines({kFileUnreadable, name, IntakeProblemText(intake)})};
        }
        mails.texts.push_back(intake.text);
    }
    return mails;
}

} // namespace quilla
