#pragma once

#include "app/ApplicationState.h"
#include "app/UserDialogs.h"
#include "platform/Platform.h"

#include <string_view>

namespace quilla {

// What the start-up sequence asks of the main window.
class StartUpWindow
{
public:
    virtual ~StartUpWindow() = default;
    virtual NativeWindow NativeId() = 0;
    virtual void ShowVersion(std::u16string_view caption) = 0;
    // Shows the window above all other windows, at once.
    virtual void ShowTopmost() = 0;
    // Gives the editor's field buttons their markers, which creates the editor
    // window (hidden) with the main window's icon.
    virtual void PrepareEditor() = 0;
    virtual void OpenPatternEditor() = 0;
};

enum class StartUpResult
{
    Running,        // the program waits for the user
    SecondInstance, // another Quilla runs: end at once, silently, successfully
    Failed          // the user has been told why; end with a failure status
};

// The main window's load: the folders, single instance, the code page, the data
// folder, version bar, topmost placement, the editor, then the pattern or the
// question that offers the editor.
StartUpResult RunStartUp(ApplicationState& state, Platform& platform, UserDialogs& dialogs,
                         StartUpWindow& window);

} // namespace quilla
