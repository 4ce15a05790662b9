/*
 * Creates a real window whose messages reach a caller's handler before the default procedure. The
 * constructor registers the window class once per process and passes `this` to CreateWindowExW.
 * The static procedure stores that pointer in the window's user data on WM_NCCREATE and forwards
 * each later message to handler_. pumpMessages drains the thread's queue so that posted messages
 * reach the handler.
 */
#pragma once

#include <windows.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace quilla::testing {

// A real top-level window of this process, titled `title`, whose messages go to
// `handler` first (return true when handled). Destroyed with the object.
class TestWindow
{
public:
    using Handler = std::function<bool(UINT message, WPARAM wParam, LPARAM lParam)>;

    explicit TestWindow(const std::wstring& title, Handler handler = {}) : handler_(std::move(handler))
    {
        // Registration runs once per process; if it fails, the static stays false, so every later
        // construction throws without retrying.
        static const bool registered = [] {
            WNDCLASSW description = {};
            description.lpfnWndProc = &TestWindow::procedure;
            description.hInstance = GetModuleHandleW(nullptr);
            description.lpszClassName = kClassName;
            return RegisterClassW(&description) != 0;
        }();
        if (!registered) {
            throw std::runtime_error("cannot register the test window class");
        }
        handle_ = CreateWindowExW(0, kClassName, title.c_str(), WS_OVERLAPPEDWINDOW, 40, 40, 320, 200,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), this);
        if (handle_ == nullptr) {
            throw std::runtime_error("cannot create a test window");
        }
    }
    ~TestWindow() { DestroyWindow(handle_); }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND handle() const { return handle_; }

    // Handles whatever messages are waiting for this thread's windows.
    static void pumpMessages()
    {
        MSG message;
        // Returns once the queue is empty, without waiting for more messages.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

private:
    static constexpr wchar_t kClassName[] = L"QuillaTestWindow";

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // WM_NCCREATE arrives inside CreateWindowExW, before handle_ is set; any message before it
        // finds no pointer and goes straight to DefWindowProcW.
        if (message == WM_NCCREATE) {
            const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
        }
        auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self != nullptr && self->handler_ && self->handler_(message, wParam, lParam)) {
            // A handled message always answers TRUE, whatever result that message would normally
            // expect.
            return TRUE;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    Handler handler_;
    HWND handle_ = nullptr;
};

} // namespace quilla::testing
