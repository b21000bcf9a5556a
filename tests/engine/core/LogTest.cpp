#include "core/Log.h"

#include "LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
DEFINE_LOG_CATEGORY_STATIC(LogLineTest);

// Restores the previous sink when the test ends.
struct FSinkScope
{
    explicit FSinkScope(Log::FSink Sink) : Previous(Log::SetSink(std::move(Sink))) {}
    ~FSinkScope() { Log::SetSink(std::move(Previous)); }
    FSinkScope(const FSinkScope&) = delete;
    FSinkScope& operator=(const FSinkScope&) = delete;
    Log::FSink Previous;
};
} // namespace

// Lines reuse their buffers: each must read exactly its own text whatever was logged before it.
TEST(LogLine, EachLineReadsItsOwnTextAfterLongerAndShorterOnes)
{
    FLogCapture Capture;
    const std::string Long(300, 'x');
    UE_LOG(LogLineTest, Log, "short %d", 1);
    UE_LOG(LogLineTest, Log, "%s", Long.c_str());
    UE_LOG(LogLineTest, Log, "ab");
    UE_LOG(LogLineTest, Log, "%s", "");
    UE_LOG(LogLineTest, Log, "%s!", Long.c_str());
    EXPECT_EQ(Capture.Lines, (std::vector<std::string>{"short 1", Long, "ab", "", Long + "!"}));
}

// A sink that logs while it handles a line (several levels deep, short and long texts) must leave the outer lines
// it still reads untouched.
TEST(LogLine, ASinkLoggingAgainLeavesTheLinesAboveItIntact)
{
    std::vector<std::string> SeenAfterNested;
    int Depth = 0;
    FSinkScope Scope(
        [&](const FLogCategory&, ELogVerbosity, std::string_view Message)
        {
            if (Depth < 6)
            {
                ++Depth;
                if (Depth % 2 == 0)
                {
                    UE_LOG(LogLineTest, Log, "level %d %s", Depth, std::string(100, char('a' + Depth)).c_str());
                }
                else
                {
                    UE_LOG(LogLineTest, Log, "level %d", Depth);
                }
                --Depth;
            }
            SeenAfterNested.emplace_back(Message);
        });
    UE_LOG(LogLineTest, Log, "outer");
    ASSERT_EQ(SeenAfterNested.size(), 7u);
    EXPECT_EQ(SeenAfterNested.back(), "outer");
    EXPECT_EQ(SeenAfterNested[5], "level 1");
    EXPECT_EQ(SeenAfterNested[4], "level 2 " + std::string(100, 'c'));
    EXPECT_EQ(SeenAfterNested[0], "level 6 " + std::string(100, 'g'));
    EXPECT_EQ(SeenAfterNested[1], "level 5");
}

TEST(LogLine, FormatStillReturnsTheText)
{
    EXPECT_EQ(Log::Format("%s=%d", "n", 42), "n=42");
    EXPECT_EQ(Log::Format("%s", ""), "");
}
