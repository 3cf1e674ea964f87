#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Resources/ImageDecodeQueue.h"

namespace {

using QEZ::DecodedImage;
using QEZ::ImageDecodeQueue;

std::atomic<int> gStarted{0};
std::atomic<bool> gOffCaller{false};
std::thread::id gCaller;

// "n.img" decodes to an n x 1 image; "bad" fails as an undecodable file does.
DecodedImage FakeDecode(const std::string& path) {
    ++gStarted;
    if (std::this_thread::get_id() != gCaller) gOffCaller = true;
    DecodedImage image;
    if (path == "bad") return image;
    image.width = static_cast<uint32_t>(std::stoul(path));
    image.height = 1;
    image.pixels.reset(new unsigned char[image.width * 4]());
    image.decoded = true;
    return image;
}

std::vector<ImageDecodeQueue::Job> Jobs(int count) {
    std::vector<ImageDecodeQueue::Job> jobs;
    for (int i = 1; i <= count; ++i) jobs.push_back({std::to_string(i) + ".img", &FakeDecode});
    return jobs;
}

class DecodeQueue : public ::testing::Test {
protected:
    void SetUp() override {
        gStarted = 0;
        gOffCaller = false;
        gCaller = std::this_thread::get_id();
    }
};

TEST_F(DecodeQueue, EveryImageReachesItsTakerOnceInAnyOrder) {
    for (unsigned threads : {0u, 1u, 4u}) {
        SCOPED_TRACE(threads);
        ImageDecodeQueue queue(Jobs(40), threads, 3);
        // In order, then a jump far past the window, then back to skipped ones; some never taken.
        std::vector<size_t> order = {0, 1, 2, 30, 3, 4, 39, 10, 11};
        for (size_t index : order) {
            DecodedImage image = queue.Take(index);
            ASSERT_TRUE(image.decoded) << index;
            EXPECT_EQ(image.width, index + 1);
            ASSERT_NE(image.pixels, nullptr);
        }
        EXPECT_FALSE(queue.Take(30).decoded);  // already taken
        EXPECT_FALSE(queue.Take(40).decoded);  // out of range
        if (threads == 0) EXPECT_FALSE(gOffCaller);
    }
    // The queue with untaken images went out of scope above: its workers were joined.
}

TEST_F(DecodeQueue, WorkersStayAFewImagesAheadOfTheTaker) {
    constexpr size_t kAhead = 4;
    ImageDecodeQueue queue(Jobs(100), 4, kAhead);
    ASSERT_GT(queue.Workers(), 0u);
    for (size_t taken = 0; taken < 20; ++taken) {
        // Give the workers time to run as far as they are allowed to.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_LE(static_cast<size_t>(gStarted.load()), taken + kAhead) << "after " << taken << " takes";
        EXPECT_TRUE(queue.Take(taken).decoded);
    }
    EXPECT_TRUE(gOffCaller);
}

TEST_F(DecodeQueue, AFailedDecodeComesBackUndecoded) {
    ImageDecodeQueue queue({{"1.img", &FakeDecode}, {"bad", &FakeDecode}, {"3.img", &FakeDecode}, {"4.img", nullptr}},
                           2, 8);
    EXPECT_TRUE(queue.Take(0).decoded);
    const DecodedImage bad = queue.Take(1);
    EXPECT_FALSE(bad.decoded);
    EXPECT_EQ(bad.pixels, nullptr);
    EXPECT_EQ(queue.Take(2).width, 3u);
    EXPECT_FALSE(queue.Take(3).decoded);  // no decoder
}

}  // namespace
