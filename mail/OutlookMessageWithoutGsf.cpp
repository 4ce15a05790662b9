// A build without libgsf (the Windows build, until libgsf is cross-built for
// it): every Outlook message is one that cannot be read here.

#include "mail/OutlookMessage.h"

namespace quilla {

OutlookMessage ReadOutlookMessage(std::string_view)
{
    OutlookMessage message;
    message.problem = OutlookProblem::NoReader;
    return message;
}

} // namespace quilla
