/*
 * Formats printf-style lines and hands them to the installed sink, or to standard error when there
 * is none. A logging statement builds an FLine, which formats into this thread's buffer for its
 * depth, and passes the view to Write. Write checks verbosity only then, so a dropped line has
 * already been formatted.
 */
#include "core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <deque>

namespace
{
Log::FSink& CurrentSink()
{
    static Log::FSink Sink;
    return Sink;
}

// A deque, so that a buffer added for a deeper line never moves the ones the lines above it still read.
thread_local std::deque<std::string> LineBuffers;
thread_local size_t LineDepth = 0;

// Replaces Out's text, keeping its storage.
void FormatInto(std::string& Out, const char* Fmt, va_list Args)
{
    va_list Copy;
    // Measuring consumes a va_list, so it runs on a copy and Args stays usable for the second
    // pass.
    va_copy(Copy, Args);
    const int Size = std::vsnprintf(nullptr, 0, Fmt, Copy);
    va_end(Copy);
    // A negative size means the formatting failed; the text is then empty.
    Out.resize(Size > 0 ? size_t(Size) : 0);
    if (Size > 0)
    {
        std::vsnprintf(Out.data(), Out.size() + 1, Fmt, Args);
    }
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
    // Larger enumerators are more verbose: a category at Log (3) drops Verbose (4).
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
    std::string Out;
    FormatInto(Out, Fmt, Args);
    va_end(Args);
    return Out;
}

FLine::FLine(const char* Fmt, ...)
{
    if (LineDepth == LineBuffers.size())
    {
        LineBuffers.emplace_back();
    }
    // Claims the depth before formatting, so a line logged by a sink while this one lives at depth
    // 0 gets buffer 1. The destructor gives the depth back.
    std::string& Buffer = LineBuffers[LineDepth++];
    va_list Args;
    va_start(Args, Fmt);
    FormatInto(Buffer, Fmt, Args);
    va_end(Args);
    Text = Buffer;
}

FLine::~FLine()
{
    --LineDepth;
}
}  // namespace Log
