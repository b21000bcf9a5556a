#pragma once

#include "content/json/ContentPack.h"
#include "object/ObjectRegistry.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// One file of a pack made in a test: its path within the pack and its text.
struct FPackFile
{
    std::string Name;
    std::string Text;
};

// Loads a pack from files given in the test. OutError is the one line the runner would print, empty when the pack
// loaded.
inline std::unique_ptr<FContentPack> LoadTestPack(const std::vector<FPackFile>& Files, std::string& OutError)
{
    ObjectRegistry::ProcessNewlyLoadedObjects();
    OutError.clear();
    std::vector<FJsonFile> Parsed;
    for (const FPackFile& File : Files)
    {
        FJsonFile Json;
        FContentError Error;
        if (!ParseJsonFile(File.Name, File.Text, Json, Error))
        {
            OutError = Error.ToString();
            return nullptr;
        }
        Parsed.push_back(std::move(Json));
    }
    FContentError Error;
    std::unique_ptr<FContentPack> Pack = FContentPack::LoadFromFiles(std::move(Parsed), "", Error);
    if (!Pack)
    {
        OutError = Error.ToString();
    }
    return Pack;
}

// A pack that must load.
inline std::unique_ptr<FContentPack> LoadGoodPack(const std::vector<FPackFile>& Files)
{
    std::string Error;
    std::unique_ptr<FContentPack> Pack = LoadTestPack(Files, Error);
    EXPECT_TRUE(Pack) << Error;
    return Pack;
}
