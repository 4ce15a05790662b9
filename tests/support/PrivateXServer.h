#pragma once

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace quilla::testing {

// An Xvfb of the test's own, made the process's $DISPLAY. Tests that move the
// real pointer and type real keys get a screen that no other test's windows
// share, whatever runs beside them. Xvfb picks a free display number itself.
class PrivateXServer
{
public:
    PrivateXServer()
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            throw std::runtime_error("no pipe for Xvfb");
        }
        server_ = fork();
        if (server_ == 0) {
            close(pipeEnds[0]);
            const std::string fd = std::to_string(pipeEnds[1]);
            // Without -noreset the server starts over whenever its last client
            // leaves, and refuses whoever connects during that moment.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-screen", "0", "1024x768x24",
                   "-dpi", "96", "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeEnds[1]);
        std::string number;
        char c = 0;
        while (read(pipeEnds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(pipeEnds[0]);
        if (server_ < 0 || number.empty()) {
            throw std::runtime_error("Xvfb did not start");
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("XAUTHORITY");
    }
    ~PrivateXServer()
    {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

private:
    pid_t server_ = -1;
};

} // namespace quilla::testing
