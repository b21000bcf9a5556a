#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/Name.h"

enum class ELogVerbosity : uint8_t
{
    Error,
    Warning,
    Display,
    Log,
    Verbose,
};

// A log category: a name that every line of that category carries.
struct FLogCategory
{
    FName Name;
    ELogVerbosity Verbosity = ELogVerbosity::Log;  // lines more verbose than this are dropped
};

// The engine's log. Lines go to standard error unless a sink is installed (tests and the runner capture them).
namespace Log
{
using FSink = std::function<void(const FLogCategory& Category, ELogVerbosity Verbosity, std::string_view Message)>;

void Write(const FLogCategory& Category, ELogVerbosity Verbosity, std::string_view Message);
// "Error", "Warning", "Display", "Log", "Verbose".
const char* GetVerbosityName(ELogVerbosity Verbosity);
// Replaces the sink; returns the previous one. An empty sink restores standard error.
FSink SetSink(FSink Sink);
}  // namespace Log

// Declares a category for use in one source file.
#define DEFINE_LOG_CATEGORY_STATIC(CategoryName) static const FLogCategory CategoryName{FName(#CategoryName)}

#define UE_LOG(Category, VerbosityName, ...) \
    ::Log::Write(Category, ELogVerbosity::VerbosityName, ::Log::FLine(__VA_ARGS__).View())

namespace Log
{
std::string Format(const char* Fmt, ...) __attribute__((format(printf, 1, 2)));

// A line formatted into a buffer this thread keeps for the depth it logs at (a sink may log again), so that a line
// allocates only when it is longer than any before it at that depth. Lives for the statement that logs it.
class FLine
{
public:
    explicit FLine(const char* Fmt, ...) __attribute__((format(printf, 2, 3)));
    ~FLine();
    FLine(const FLine&) = delete;
    FLine& operator=(const FLine&) = delete;

    std::string_view View() const { return Text; }

private:
    std::string_view Text;
};
}
