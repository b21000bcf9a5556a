/*
 * Fixture that gives each test a playing world and an empty call log. Pending classes are
 * registered before the world is created; at the end, objects from Make are marked first, then the
 * world is torn down and marked, and one collection follows.
 */
#pragma once

#include "FrameworkTestTypes.h"
#include "LogCapture.h"
#include "core/Log.h"
#include "object/ObjectRegistry.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

// A world that has begun play, torn down and collected after each test.
class WorldTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ObjectRegistry::ProcessNewlyLoadedObjects();
        GFrameworkCalls.clear();
        World = NewObject<UWorld>();
        World->BeginPlay();
    }
    void TearDown() override
    {
        for (UObject* Object : Made)
        {
            if (IsValid(Object))
            {
                Object->MarkAsGarbage();
            }
        }
        if (UWorld* W = WeakWorld())
        {
            W->TearDown();
            W->MarkAsGarbage();
        }
        CollectGarbage();
        // Cleared again because tearing down the world can itself record calls, such as EndPlay.
        GFrameworkCalls.clear();
    }
    UWorld* WeakWorld() const { return TWeakObjectPtr<UWorld>(World).Get(); }
    template <typename T> T* Make()
    {
        T* Object = NewObject<T>();
        Made.push_back(Object);
        return Object;
    }
    // Calls recorded so far, then forgets them.
    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> Calls = std::move(GFrameworkCalls);
        // A moved-from vector has unspecified contents, so it is emptied explicitly.
        GFrameworkCalls.clear();
        return Calls;
    }

    UWorld* World = nullptr;
    std::vector<UObject*> Made;
};
