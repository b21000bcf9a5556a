#pragma once

#include "object/Object.h"
#include "object/ObjectRegistry.h"

#include <gtest/gtest.h>
#include <vector>

// Builds the registered classes before each test and frees the objects the test made after it.
class FObjectFixture : public ::testing::Test
{
  protected:
    void SetUp() override { ObjectRegistry::ProcessNewlyLoadedObjects(); }
    void TearDown() override
    {
        for (UObject* Object : Made)
        {
            Object->MarkAsGarbage();
        }
        CollectGarbage();
    }
    // A new object outside any world, freed after the test; null (and nothing kept) when NewObject refuses.
    template <typename T> T* Make(UClass* Class = T::StaticClass())
    {
        T* Object = NewObject<T>(nullptr, Class);
        if (Object)
        {
            Made.push_back(Object);
        }
        return Object;
    }
    std::vector<UObject*> Made;
};
