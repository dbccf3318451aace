#pragma once

// Runs the program as a user does, for the program's tests.

#include <cstdio>
#include <cstdlib>
#include <string>

struct TRun {
    int ExitCode = -1;
    std::string Output;  // stdout and stderr
};

// Runs velter-ide with AArguments (already quoted), its environment changed by AEnvironment
// (arguments of env).
inline TRun RunIde(const std::string& AArguments, const std::string& AEnvironment = "") {
    TRun Result;
    // The leak check at the program's exit can crash on Qt's own threads ending meanwhile; the
    // program's errors are still caught by the address checks.
    const char* AsanOptions = std::getenv("ASAN_OPTIONS");
    const std::string Environment =
        AsanOptions != nullptr ? "ASAN_OPTIONS='" + std::string(AsanOptions) + ":detect_leaks=0' " : "";
    const std::string Command =
        "env " + AEnvironment + " " + Environment + "'" + VELTER_IDE + "' " + AArguments + " 2>&1";
    FILE* Pipe = popen(Command.c_str(), "r");
    if (Pipe == nullptr) return Result;
    char Buffer[512];
    while (fgets(Buffer, sizeof Buffer, Pipe) != nullptr)
        Result.Output += Buffer;
    const int Status = pclose(Pipe);
    Result.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    return Result;
}

inline std::string Quoted(const std::string& APath) {
    return "'" + APath + "'";
}

// The example module, quoted.
inline std::string ExampleModule() {
    return Quoted(std::string(VELTER_EXAMPLES) + "/Filters.vmod");
}
