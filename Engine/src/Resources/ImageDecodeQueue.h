#pragma once
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Graphics/QEZTexture.h"

namespace QEZ {

// Decodes a batch of image files on worker threads ahead of the one thread that uses them, which
// takes them in about the order given. Only decoding runs on the workers; whatever the images
// are used for (GL uploads) stays with the taker. At most `ahead` images wait decoded at once,
// so a batch costs the memory of a few images, not of all of them.
class ImageDecodeQueue {
public:
    using Decoder = DecodedImage (*)(const std::string& path);
    struct Job {
        std::string path;
        Decoder decode = nullptr;
    };

    ImageDecodeQueue(std::vector<Job> jobs, unsigned threads, size_t ahead);
    // Stops the workers and waits for them; images not taken are freed.
    ~ImageDecodeQueue();
    ImageDecodeQueue(const ImageDecodeQueue&) = delete;
    ImageDecodeQueue& operator=(const ImageDecodeQueue&) = delete;

    size_t Size() const { return slots_.size(); }
    // The image of jobs[index], decoded here when no worker has started on it yet, else waited
    // for. A second take of the same index gives an undecoded image.
    DecodedImage Take(size_t index);
    // Workers that actually started (thread creation may fail; the taker then decodes alone).
    size_t Workers() const { return workers_.size(); }

    // A worker count for this machine: all cores but the one the game runs on, at most `limit`.
    static unsigned ThreadsFor(unsigned limit);

private:
    enum class State { Queued, Decoding, Done, Taken };
    struct Slot {
        Job job;
        State state = State::Queued;
        DecodedImage image;
    };

    void Work();
    // Under the lock: the next queued slot a worker may start, or Size() for none.
    size_t NextForWorker();

    std::vector<Slot> slots_;
    size_t ahead_;
    size_t next_ = 0;   // workers look for queued slots from here on
    size_t taken_ = 0;  // takes so far: the window of decoded images moves with them
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::thread> workers_;
};

}  // namespace QEZ
