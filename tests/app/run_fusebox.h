#pragma once
// Runs the fusebox program as a player or a QA script would, and collects what
// it prints (standard output and error, interleaved) and its exit status.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace fb::test {

struct RunResult {
    int status;
    std::string out;
};

// Runs a command line (`program` may carry its own arguments) and collects
// its standard output; `args` may redirect the error stream.
inline RunResult RunProgram(const std::string& program, const std::string& args) {
    std::string cmd = program + " " + args;
    RunResult r{-1, {}};
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        r.out.append(buf.data(), n);
    int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

inline RunResult Fusebox(const std::string& args) {
    return RunProgram(FUSEBOX_BINARY, args + " 2>&1");
}

}  // namespace fb::test
