#pragma once

#include "batch/MailSources.h"

#include <string>
#include <vector>

namespace quilla {

// The mails a pattern is proposed from, or why not.
struct ProposalMails
{
    std::vector<std::u16string> texts; // CR LF line ends, in the order given
    std::u16string problem;            // for a message box; empty when the texts are there
};

// Reads the mails the user picked or dropped for a proposal as the batch
// reads them (SourceMails.h: a folder gives its mails, an mbox file each of
// its mails) and takes each one's text through the mail intake. One to
// kMostProposalMails of them, each with a text, or the problem names the
// first that has none.
ProposalMails ReadProposalMails(const BatchInputs& inputs);

} // namespace quilla
