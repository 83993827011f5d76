/*
 * Starts a program with its standard error on a pipe, gathers what it writes in output_, and reads
 * its memory figures from /proc. Reading the pipe goes through ReadSome, which WaitForLine, Drain
 * and Stop call with different waits. pid_ and errorPipe_ are -1 when there is nothing to signal
 * or read, and they end separately: the pipe can close while the process still runs.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "BenchFigures.h"

extern char** environ;

ChildProcess::ChildProcess(const std::vector<std::string>& command) {
    int pipeEnds[2];
    if (command.empty() || pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    for (const std::string& argument : command) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    // posix_spawn does not search PATH, so command[0] must be a path to the program. The pointers
    // lead into command's strings, which outlive the call.
    if (posix_spawn(&pid_, arguments[0], &actions, nullptr, arguments.data(), environ) != 0) {
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // With this copy of the write end open, reading would never meet the end of the pipe, even
    // after the program had gone.
    close(pipeEnds[1]);
    errorPipe_ = pipeEnds[0];
}

ChildProcess::~ChildProcess() {
    Stop();
    if (errorPipe_ >= 0) {
        close(errorPipe_);
    }
}

bool ChildProcess::ReadSome(int timeoutMs) {
    pollfd ready{errorPipe_, POLLIN, 0};
    if (errorPipe_ < 0 || poll(&ready, 1, timeoutMs) <= 0) {
        return false;
    }
    char buffer[4096];
    const ssize_t count = read(errorPipe_, buffer, sizeof(buffer));
    // Zero bytes means that no write end is open any more. Setting the pipe to -1 lets callers
    // tell this from a timeout, which also returns false.
    if (count <= 0) {
        close(errorPipe_);
        errorPipe_ = -1;
        return false;
    }
    output_.append(buffer, static_cast<std::size_t>(count));
    return true;
}

bool ChildProcess::WaitForLine(std::string_view text, double timeoutSeconds) {
    const double until = BenchFigures::Now() + timeoutSeconds;
    // The search comes before the checks below, so text that arrived with the last read still
    // counts.
    while (output_.find(text) == std::string::npos) {
        const double left = until - BenchFigures::Now();
        if (left <= 0.0 || errorPipe_ < 0) {
            return false;
        }
        // The added millisecond keeps a short remainder from becoming a zero wait that spins:
        // 0.0004 s left gives 0 + 1 = 1 ms.
        ReadSome(static_cast<int>(left * 1000.0) + 1);
    }
    return true;
}

void ChildProcess::Drain() {
    while (ReadSome(0)) {
    }
    // Only the lines still to be looked for matter; keep the tail.
    constexpr std::size_t Kept = 1 << 16;
    if (output_.size() > Kept) {
        output_.erase(0, output_.size() - Kept);
    }
}

double ChildProcess::ResidentBytes() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            double kibibytes = 0.0;
            fields >> kibibytes;
            return kibibytes * 1024.0;
        }
    }
    return 0.0;
}

namespace {

// A line of /proc/PID/smaps that starts a mapping: its address range, then its permissions.
bool StartsMapping(const std::string& line) {
    const std::size_t dash = line.find('-');
    const std::size_t space = line.find(' ');
    return dash != std::string::npos && space != std::string::npos && dash < space &&
           line.find_first_not_of("0123456789abcdef") == dash;
}

// The name of a mapping from its line: empty for an anonymous one.
std::string MappedName(const std::string& line) {
    std::istringstream fields(line);
    std::string field;
    // Skips address, permissions, offset, device and inode, so that the next field read is the
    // name.
    for (int i = 0; i < 5 && fields >> field; ++i) {
    }
    std::string name;
    fields >> name;
    return name;
}

}  // namespace

ChildProcess::ResidentParts ChildProcess::ResidentByPart() const {
    std::ifstream maps("/proc/" + std::to_string(pid_) + "/smaps");
    ResidentParts parts;
    std::string line;
    std::string name;
    while (std::getline(maps, line)) {
        if (StartsMapping(line)) {
            name = MappedName(line);
            continue;
        }
        if (line.rfind("Rss:", 0) != 0) {
            continue;
        }
        std::istringstream fields(line.substr(4));
        double kibibytes = 0.0;
        fields >> kibibytes;
        // The name comes from the latest mapping line above this one. Other mappings, such as
        // [stack], go into neither sum.
        if (name.empty() || name == "[heap]") {
            parts.allocated += kibibytes * 1024.0;
        } else if (name.find("libLLVM") != std::string::npos ||
                   name.find("_dri.so") != std::string::npos) {
            parts.gpuDriverCode += kibibytes * 1024.0;
        }
    }
    return parts;
}

void ChildProcess::Stop() {
    if (pid_ <= 0) {
        return;
    }
    constexpr double LongestClose = 10.0;
    kill(pid_, SIGTERM);
    const double giveUpAt = BenchFigures::Now() + LongestClose;
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (BenchFigures::Now() > giveUpAt) {
            kill(pid_, SIGKILL);
        }
        // Reading here keeps the program from blocking on a full pipe before it can exit. Once the
        // pipe is closed ReadSome returns at once, and the sleep stops the loop from spinning.
        if (!ReadSome(10)) {
            usleep(10000);
        }
    }
    // A second call, such as the destructor's after an explicit Stop, then returns early and
    // signals no process that has since been given the same id.
    pid_ = -1;
}
