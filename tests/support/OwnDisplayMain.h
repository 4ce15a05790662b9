#pragma once

#include "tests/support/PrivateXServer.h"

#include <QApplication>
#include <QTest>
#include <tuple>

namespace quilla::testing {

// The main of a Qt Test that runs on an X server of its own: the display is
// there before the application connects to it, and so is whatever else the
// test wants on it (`OnTheDisplay`, such as a window manager), made in turn.
template <typename Test, typename... OnTheDisplay> int RunOnOwnDisplay(int argc, char* argv[])
{
    PrivateXServer display;
    [[maybe_unused]] const std::tuple<OnTheDisplay...> alsoThere;
    QApplication application(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace quilla::testing
