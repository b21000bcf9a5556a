#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// What a run of the runner program printed and returned.
struct FRunResult
{
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// A folder of its own under the system's temporary folder, removed with the object.
class FTempFolder
{
  public:
    FTempFolder()
    {
        static int Count = 0;
        Path = std::filesystem::temp_directory_path() /
               ("varkendol-runner-" + std::to_string(::getpid()) + "-" + std::to_string(++Count));
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~FTempFolder()
    {
        std::error_code Error;
        std::filesystem::remove_all(Path, Error);
    }
    FTempFolder(const FTempFolder&) = delete;
    FTempFolder& operator=(const FTempFolder&) = delete;

    // Writes a file at a path below the folder, making the folders on the way.
    void Write(const std::string& Relative, const std::string& Text) const
    {
        const std::filesystem::path File = Path / Relative;
        std::filesystem::create_directories(File.parent_path());
        std::ofstream(File, std::ios::binary) << Text;
    }
    std::string operator/(const std::string& Relative) const { return (Path / Relative).string(); }
    std::string String() const { return Path.string(); }

  private:
    std::filesystem::path Path;
};

inline std::string ReadFile(const std::string& Path)
{
    std::ifstream Stream(Path, std::ios::binary);
    std::ostringstream Text;
    Text << Stream.rdbuf();
    return Text.str();
}

// Runs varkendol-play, which the build puts beside the test program, with the arguments (each quoted for the shell).
inline FRunResult RunPlayer(const std::vector<std::string>& Args)
{
    const std::filesystem::path Program =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "varkendol-play";
    FTempFolder Capture;
    std::string Command = "'" + Program.string() + "'";
    for (const std::string& Arg : Args)
    {
        std::string Quoted;
        for (char C : Arg)
        {
            Quoted += C == '\'' ? std::string("'\\''") : std::string(1, C);
        }
        Command += " '" + Quoted + "'";
    }
    Command += " >'" + (Capture / "out") + "' 2>'" + (Capture / "err") + "'";
    FRunResult Result;
    const int Status = std::system(Command.c_str());
    Result.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    Result.Out = ReadFile(Capture / "out");
    Result.Err = ReadFile(Capture / "err");
    return Result;
}

// The lines of a text, without their line ends.
inline std::vector<std::string> SplitLines(const std::string& Text)
{
    std::vector<std::string> Lines;
    std::istringstream Stream(Text);
    for (std::string Line; std::getline(Stream, Line);)
    {
        Lines.push_back(Line);
    }
    return Lines;
}
