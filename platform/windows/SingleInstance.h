#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace quilla {

// The name of the mutex that marks a running Quilla: one per user (the user's
// SID) and data folder (a hash of its path, whatever the case of its letters),
// in the session's namespace.
std::wstring InstanceMutexName(std::u16string_view dataFolder);

// The registered window message by which a second start asks the running
// instance of the same user and data folder to show its main window: a
// message of its own per data folder, so that only that instance answers.
UINT ShowRequestMessage(std::u16string_view dataFolder);

// Asks the running instance for `dataFolder` to show its main window, and
// lets it take the foreground from this process, which the user just
// started. Returns once it has answered (or a short while has passed).
void RequestShowRunningInstance(std::u16string_view dataFolder);

// Holds the named mutex of one running instance for as long as it lives.
class InstanceClaim
{
public:
    InstanceClaim() = default;
    ~InstanceClaim();
    InstanceClaim(const InstanceClaim&) = delete;
    InstanceClaim& operator=(const InstanceClaim&) = delete;

    // True when no other process holds a mutex of this name.
    bool Claim(const std::wstring& mutexName);

private:
    HANDLE mutex_ = nullptr;
};

} // namespace quilla
