/*
 * Hands native events meant for the main window to callbacks: the constructor registers with the
 * application, each event is checked through Platform as a close request for the current handle or
 * a show request, and the destructor unregisters only while the application exists.
 */
#include "ui/WindowRequestFilter.h"

#include <QCoreApplication>
#include <string_view>

namespace quilla {

WindowRequestFilter::WindowRequestFilter(Platform& platform, std::function<NativeWindow()> window,
                                         std::function<void()> onClose, std::function<void()> onShow)
    : platform_(platform), window_(std::move(window)), onClose_(std::move(onClose)),
      onShow_(std::move(onShow))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowRequestFilter::~WindowRequestFilter()
{
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeNativeEventFilter(this);
    }
}

bool WindowRequestFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    const std::string_view type(eventType.constData(), static_cast<std::size_t>(eventType.size()));
    const std::optional<NativeWindow> asked = platform_.CloseRequestedWindow(type, message);
    // The handle is fetched for each event, so a recreated window still matches.
    const bool close = asked && *asked == window_();
    const bool show = !close && platform_.IsShowRequest(type, message);
    if (!close && !show) {
        return false;
    }
    if (result != nullptr) {
        *result = 0;
    }
    (close ? onClose_ : onShow_)();
    // Returning true keeps Qt from handling the request itself.
    return true;
}

} // namespace quilla
