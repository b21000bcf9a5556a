#pragma once

#include <filesystem>
#include <streambuf>
#include <string>

// The sample pack beside the build: build/<preset>/bench_NAME -> content/.
inline std::string SampleFolder()
{
    const std::filesystem::path Program = std::filesystem::read_symlink("/proc/self/exe");
    return (Program.parent_path().parent_path().parent_path() / "content").string();
}

// Swallows what it is given: a trace written to nowhere.
class FNullBuffer : public std::streambuf
{
  protected:
    int overflow(int C) override { return C; }
    std::streamsize xsputn(const char*, std::streamsize Count) override { return Count; }
};
