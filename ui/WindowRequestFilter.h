#pragma once

#include "platform/Platform.h"

#include <QAbstractNativeEventFilter>
#include <functional>

namespace quilla {

// Watches every native event for a request to close one window, however it
// is asked (close box, system menu, the window manager's message), and hands
// it on. Qt drops such a request while a modal window blocks the window; this
// sees it before Qt does.
class CloseRequestFilter final : public QAbstractNativeEventFilter
{
public:
    // `window` names the watched window's native handle as it is now;
    // `onRequest` runs for each request, which goes no further.
    CloseRequestFilter(Platform& platform, std::function<NativeWindow()> window,
                       std::function<void()> onRequest);
    ~CloseRequestFilter() override;
    CloseRequestFilter(const CloseRequestFilter&) = delete;
    CloseRequestFilter& operator=(const CloseRequestFilter&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    Platform& platform_;
    std::function<NativeWindow()> window_;
    std::function<void()> onRequest_;
};

} // namespace quilla
