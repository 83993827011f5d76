#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

// A program the benchmarks start and watch from outside, as a player's phone would: its
// standard error read line by line, its memory looked at while it runs. Ended (asked to close,
// then waited for) when this goes.
class ChildProcess {
public:
    // Standard output goes nowhere; the environment is this process's.
    explicit ChildProcess(const std::vector<std::string>& command);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    // Waits until the program writes a line holding `text` on standard error; false when it
    // ends or the time runs out first.
    bool WaitForLine(std::string_view text, double timeoutSeconds);
    // Reads what it wrote so far without waiting, so it never blocks on a full pipe.
    void Drain();
    // Resident memory in bytes; 0 once it has ended.
    double ResidentBytes() const;
    // Where the resident memory lies, in bytes: what the program and its libraries allocated
    // as they ran (the heap and anonymous mappings), and the code of the software GPU (its
    // driver and the compiler it builds shaders with), paged in as the driver touches it.
    struct ResidentParts {
        double allocated = 0.0;
        double gpuDriverCode = 0.0;
    };
    ResidentParts ResidentByPart() const;
    // Asks it to close, as the window's close button does, and waits for it.
    void Stop();

private:
    bool ReadSome(int timeoutMs);

    pid_t pid_ = -1;
    int errorPipe_ = -1;
    std::string output_;
};
