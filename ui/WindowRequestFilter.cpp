#include "ui/CloseRequestFilter.h"

#include <QCoreApplication>
#include <string_view>

namespace quilla {

CloseRequestFilter::CloseRequestFilter(Platform& platform, std::function<NativeWindow()> window,
                                       std::function<void()> onRequest)
    : platform_(platform), window_(std::move(window)), onRequest_(std::move(onRequest))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

CloseRequestFilter::~CloseRequestFilter()
{
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeNativeEventFilter(this);
    }
}

bool CloseRequestFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    const std::string_view type(eventType.constData(), static_cast<std::size_t>(eventType.size()));
    const std::optional<NativeWindow> asked = platform_.CloseRequestedWindow(type, message);
    if (!asked || *asked != window_()) {
        return false;
    }
    if (result != nullptr) {
        *result = 0;
    }
    onRequest_();
    return true;
}

} // namespace quilla
