#include "platform/windows/SingleInstance.h"

#include "core/StableHash.h"
#include "platform/windows/WideText.h"

#include <cstdint>
#include <cstdio>
#include <sddl.h>
#include <vector>

namespace quilla {

namespace {

// The string form of the current user's SID; empty when the token cannot say.
std::wstring CurrentUserSid()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return {};
    }
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    std::wstring sid;
    LPWSTR text = nullptr;
    if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
        ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
        sid = text;
        LocalFree(text);
    }
    CloseHandle(token);
    return sid;
}

// The folder as Windows compares names: without regard to case ("MailX" and
// "mailx" are one folder, while mutex names are not), and without a trailing
// backslash.
std::u16string FolderKey(std::u16string_view folder)
{
    while (folder.size() > 1 && folder.back() == u'\\') {
        folder.remove_suffix(1);
    }
    std::wstring key = ToWide(folder);
    if (!key.empty()) {
        std::wstring upper(key.size(), L'\0');
        const int length =
            LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, key.c_str(), static_cast<int>(key.size()),
                          upper.data(), static_cast<int>(upper.size()), nullptr, nullptr, 0);
        if (length > 0) {
            upper.resize(static_cast<std::size_t>(length));
            key = upper;
        }
    }
    return FromWide(key);
}

// The user and the data folder in a name, the folder as a hash: a path holds
// backslashes, which a mutex name may not.
std::wstring InstanceKey(std::u16string_view dataFolder)
{
    wchar_t hash[17] = {};
    std::swprintf(hash, 17, L"%016llx",
                  static_cast<unsigned long long>(StableHash(std::u16string_view(FolderKey(dataFolder)))));
    return CurrentUserSid() + L"-" + hash;
}

} // namespace

std::wstring InstanceMutexName(std::u16string_view dataFolder)
{
    return L"Local\\Quilla-" + InstanceKey(dataFolder);
}

UINT ShowRequestMessage(std::u16string_view dataFolder)
{
    return RegisterWindowMessageW((L"Quilla-ShowMainWindow-" + InstanceKey(dataFolder)).c_str());
}

void RequestShowRunningInstance(std::u16string_view dataFolder)
{
    const UINT request = ShowRequestMessage(dataFolder);
    if (request == 0) {
        return;
    }
    AllowSetForegroundWindow(ASFW_ANY);
    // Sent, not posted: the running instance takes the foreground while this
    // process, the one the user started, still has it to give.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(HWND_BROADCAST, request, 0, 0, SMTO_ABORTIFHUNG | SMTO_NORMAL, 1000, &ignored);
}

InstanceClaim::~InstanceClaim()
{
    if (mutex_ != nullptr) {
        CloseHandle(mutex_);
    }
}

bool InstanceClaim::Claim(const std::wstring& mutexName)
{
    if (mutex_ != nullptr) {
        return true; // this process holds the claim already
    }
    HANDLE mutex = CreateMutexW(nullptr, FALSE, mutexName.c_str());
    if (mutex == nullptr) {
        return true; // without a mutex at all, one instance too many is better than none
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return false;
    }
    mutex_ = mutex;
    return true;
}

} // namespace quilla
