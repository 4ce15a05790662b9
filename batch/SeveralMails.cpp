/*
 * Decides whether the inputs dropped or pasted at once form a batch. It counts the paths, then
 * checks for a folder, then reads at most two mails of an mbox file.
 */
#include "batch/SeveralMails.h"

#include "batch/MailSources.h"
#include "batch/MboxReader.h"

#include <fstream>

namespace quilla {

bool HoldsSeveralMails(const std::vector<std::filesystem::path>& inputs)
{
    // Zero paths are not a batch, and two or more always are.
    if (inputs.size() != 1) {
        return inputs.size() > 1;
    }
    std::error_code ignored;
    // A status error counts as no folder, and the listing below decides.
    if (std::filesystem::is_directory(inputs.front(), ignored)) {
        return true;
    }
    const std::vector<BatchSource> sources = ListMailSources(inputs);
    if (sources.size() != 1 || sources.front().kind != SourceKind::Mbox) {
        return false;
    }
    std::ifstream file(sources.front().file, std::ios::binary);
    MboxReader reader(file);
    MboxMail mail;
    // Two successful reads mean at least two mails, and reading stops there. A file that fails to
    // open makes the first Next fail.
    return reader.Next(mail) && reader.Next(mail);
}

} // namespace quilla
