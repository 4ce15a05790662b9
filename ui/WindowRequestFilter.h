#pragma once

#include "platform/Platform.h"

#include <QAbstractNativeEventFilter>
#include <functional>

namespace quilla {

// Watches every native event for what the system asks of the main window
// itself, and hands it on:
//  - a request to close it, however it is asked (close box, system menu, the
//    window manager's message); Qt drops such a request while a modal window
//    blocks the window, this sees it before Qt does;
//  - a second start's request to show it (Platform::IsShowRequest).
class WindowRequestFilter final : public QAbstractNativeEventFilter
{
public:
    // `window` names the watched window's native handle as it is now;
    // `onClose` and `onShow` run for each request, which goes no further.
    WindowRequestFilter(Platform& platform, std::function<NativeWindow()> window,
                        std::function<void()> onClose, std::function<void()> onShow);
    ~WindowRequestFilter() override;
    WindowRequestFilter(const WindowRequestFilter&) = delete;
    WindowRequestFilter& operator=(const WindowRequestFilter&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    Platform& platform_;
    std::function<NativeWindow()> window_;
    std::function<void()> onClose_;
    std::function<void()> onShow_;
};

} // namespace quilla
