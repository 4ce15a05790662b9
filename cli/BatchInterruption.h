#pragma once

#include <filesystem>
#include <mutex>
#include <stop_token>

namespace quilla {

// What the user's interrupt (ConsoleInterrupts, platform/Console.h) does to
// a batch, called from the thread that takes the interrupts: the first stops
// the run, which then puts no CSV file in place; a second, while it stops,
// removes the CSV's temporary file before the program ends, as far as the
// system lets it (Windows keeps a file that is open).
class BatchInterruption
{
public:
    void Interrupt() { stop_.request_stop(); }
    void Abandon();

    std::stop_token Token() const { return stop_.get_token(); }
    bool Interrupted() const { return stop_.stop_requested(); }
    // The file Abandon removes: the CSV's temporary file while it is written.
    void RemoveWhenAbandoned(const std::filesystem::path& file);

private:
    std::stop_source stop_;
    std::mutex mutex_;
    std::filesystem::path scratchFile_; // under mutex_
};

} // namespace quilla
