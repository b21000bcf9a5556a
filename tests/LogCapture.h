/*
 * Replaces the log sink on construction, stores each message with its category, and puts the
 * former sink back on destruction. Lines and Categories grow together, so one index names the same
 * log line in both.
 */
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
        // The former sink is kept but not called, so captured lines do not reach it.
        Previous = Log::SetSink(
            [this](const FLogCategory& Category, ELogVerbosity, std::string_view Message)
            {
                Lines.emplace_back(Message);
                Categories.push_back(Category.Name.ToString());
            });
    }
    // Nested captures must end in reverse order, or an outer sink is restored too early.
    ~FLogCapture() { Log::SetSink(std::move(Previous)); }
    // The sink holds this object's address, so a copy would not receive lines and would restore
    // the sink a second time.
    FLogCapture(const FLogCapture&) = delete;
    FLogCapture& operator=(const FLogCapture&) = delete;

    int32_t Count(std::string_view Text) const
    {
        int32_t N = 0;
        for (const std::string& Line : Lines)
        {
            // Counts lines, not occurrences: a line holding Text twice adds 1.
            N += Line.find(Text) != std::string::npos ? 1 : 0;
        }
        return N;
    }
    bool Contains(std::string_view Text) const { return Count(Text) > 0; }
    // The lines of one category that are exactly Text.
    int32_t CountExact(std::string_view Category, std::string_view Text) const
    {
        int32_t N = 0;
        for (size_t I = 0; I < Lines.size(); ++I)
        {
            N += Categories[I] == Category && Lines[I] == Text ? 1 : 0;
        }
        return N;
    }

    std::vector<std::string> Lines;
    std::vector<std::string> Categories; // of each line
    Log::FSink Previous;
};
