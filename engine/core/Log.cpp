#include "core/Log.h"

#include <cstdarg>
#include <cstdio>

namespace
{
Log::FSink& CurrentSink()
{
    static Log::FSink Sink;
    return Sink;
}

}  // namespace

namespace Log
{
const char* GetVerbosityName(ELogVerbosity Verbosity)
{
    switch (Verbosity)
    {
        case ELogVerbosity::Error: return "Error";
        case ELogVerbosity::Warning: return "Warning";
        case ELogVerbosity::Display: return "Display";
        case ELogVerbosity::Log: return "Log";
        case ELogVerbosity::Verbose: return "Verbose";
    }
    return "Log";
}

void Write(const FLogCategory& Category, ELogVerbosity Verbosity, std::string_view Message)
{
    if (Verbosity > Category.Verbosity)
    {
        return;
    }
    if (const FSink& Sink = CurrentSink())
    {
        Sink(Category, Verbosity, Message);
        return;
    }
    std::fprintf(stderr, "%s: %s: %.*s\n", Category.Name.c_str(), GetVerbosityName(Verbosity), int(Message.size()),
                 Message.data());
}

FSink SetSink(FSink Sink)
{
    FSink Previous = std::move(CurrentSink());
    CurrentSink() = std::move(Sink);
    return Previous;
}

std::string Format(const char* Fmt, ...)
{
    va_list Args;
    va_start(Args, Fmt);
    va_list Copy;
    va_copy(Copy, Args);
    const int Size = std::vsnprintf(nullptr, 0, Fmt, Copy);
    va_end(Copy);
    std::string Out(Size > 0 ? size_t(Size) : 0, '\0');
    if (Size > 0)
    {
        std::vsnprintf(Out.data(), Out.size() + 1, Fmt, Args);
    }
    va_end(Args);
    return Out;
}
}  // namespace Log
