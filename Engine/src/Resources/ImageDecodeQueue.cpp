/*
 * Workers and the taker share a vector of slots, guarded together with the counters by one mutex.
 * A slot goes from Queued through Decoding and Done to Taken, or straight from Queued to Taken
 * when the taker gets there first. Decoding itself runs with the mutex released. One condition
 * variable serves both sides, so state changes wake all waiters and each rechecks its own
 * condition.
 */
#include "Resources/ImageDecodeQueue.h"

#include <algorithm>
#include <system_error>

namespace QEZ {

namespace {

DecodedImage Run(const ImageDecodeQueue::Job& job) { return job.decode ? job.decode(job.path) : DecodedImage{}; }

}  // namespace

// A window of 0 would keep workers from ever starting a slot, so it is raised to 1.
ImageDecodeQueue::ImageDecodeQueue(std::vector<Job> jobs, unsigned threads, size_t ahead)
    : ahead_(std::max<size_t>(ahead, 1)) {
    // The slots get their final size before a thread starts; Work and Take keep references to them
    // while the lock is released, which a later resize would break.
    slots_.resize(jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) slots_[i].job = std::move(jobs[i]);
    threads = static_cast<unsigned>(std::min<size_t>(threads, slots_.size()));
    for (unsigned i = 0; i < threads; ++i) {
        try {
            workers_.emplace_back(&ImageDecodeQueue::Work, this);
        } catch (const std::system_error&) {
            break;  // fewer workers; Take decodes whatever nobody started
        }
    }
}

ImageDecodeQueue::~ImageDecodeQueue() {
    {
        // Setting the flag under the lock keeps a worker from missing it between testing its
        // condition and going to sleep.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

unsigned ImageDecodeQueue::ThreadsFor(unsigned limit) {
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown; that and a single core both
    // give one worker. With a limit of 4, 8 cores give 4 and 3 cores give 2.
    return std::min(limit, cores > 1 ? cores - 1 : 1u);
}

size_t ImageDecodeQueue::NextForWorker() {
    while (next_ < slots_.size() && slots_[next_].state != State::Queued) ++next_;
    // With ahead_ 8 and nothing taken, slots 0 to 7 may start; slot 8 has to wait for the first
    // take.
    if (next_ >= slots_.size() || next_ >= taken_ + ahead_) return slots_.size();
    return next_;
}

void ImageDecodeQueue::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        size_t index = slots_.size();
        // A full window keeps the worker asleep, while running out of queued slots wakes it to
        // exit, since no slot ever returns to Queued.
        changed_.wait(lock, [&] {
            if (stopping_) return true;
            index = NextForWorker();
            return index < slots_.size() || next_ >= slots_.size();
        });
        if (stopping_ || index >= slots_.size()) return;
        Slot& slot = slots_[index];
        slot.state = State::Decoding;
        const Job job = slot.job;
        lock.unlock();
        DecodedImage image = Run(job);
        lock.lock();
        slot.image = std::move(image);
        slot.state = State::Done;
        changed_.notify_all();
    }
}

DecodedImage ImageDecodeQueue::Take(size_t index) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (index >= slots_.size()) return {};
    Slot& slot = slots_[index];
    if (slot.state == State::Taken) return {};
    ++taken_;
    // Taking moves the window: workers may start further images.
    changed_.notify_all();
    if (slot.state == State::Queued) {
        // Marked before unlocking, so that no worker starts the same image during the decode here.
        slot.state = State::Taken;
        const Job job = slot.job;
        lock.unlock();
        return Run(job);
    }
    changed_.wait(lock, [&] { return slot.state == State::Done; });
    slot.state = State::Taken;
    return std::move(slot.image);
}

}  // namespace QEZ
