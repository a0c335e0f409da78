// The program a user starts. A data dump command line needs no window, and
// is written here, by a program of the model's libraries only: loading the
// libraries of the windows as well took as much memory and time as the
// dump of the sample farm itself. Any other command line goes to the window
// program beside this one, which takes over this process with the same
// arguments.
#include "finance/dump/DumpCommand.h"

#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

// The window program's name, beside this program (app/CMakeLists.txt).
constexpr const char* WindowProgram = "ruvelo-window";

// The folder of this program's own file, else of the path it was started
// by.
std::filesystem::path ProgramFolder(const char* StartedAs)
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return self.parent_path();
    return std::filesystem::path(StartedAs ? StartedAs : "").parent_path();
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (IsDataDumpCommandLine(arguments))
        return RunDumpProgram(argc, argv);

    const std::string window = (ProgramFolder(argv[0]) / WindowProgram).string();
    execv(window.c_str(), argv);
    std::fprintf(stderr, "Cannot start the window program %s: %s\n", window.c_str(), std::strerror(errno));
    return 1;
}
