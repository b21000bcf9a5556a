#pragma once

#include "core/Log.h"

#include <string>
#include <string_view>
#include <vector>

// Collects the engine's log lines while it lives.
struct FLogCapture
{
    FLogCapture()
    {
        Previous = Log::SetSink([this](const FLogCategory&, ELogVerbosity, std::string_view Message)
                                { Lines.emplace_back(Message); });
    }
    ~FLogCapture() { Log::SetSink(std::move(Previous)); }
    FLogCapture(const FLogCapture&) = delete;
    FLogCapture& operator=(const FLogCapture&) = delete;

    int32_t Count(std::string_view Text) const
    {
        int32_t N = 0;
        for (const std::string& Line : Lines)
        {
            N += Line.find(Text) != std::string::npos ? 1 : 0;
        }
        return N;
    }
    bool Contains(std::string_view Text) const { return Count(Text) > 0; }

    std::vector<std::string> Lines;
    Log::FSink Previous;
};
