#pragma once
// A fixed set of worker threads that run the parts of one loop side by side,
// and the thread count of a computation from a text (an environment value).

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace platform::sys {

// The largest thread count that thread_count accepts.
inline constexpr int32_t kMaxThreads = 256;

// The thread count that TEXT asks for: none (not set) or empty gives
// FALLBACK (at least 1); a whole number 1..kMaxThreads, blanks around it
// allowed, gives itself. Anything else (0, negative, not a number, too
// large) is refused: false, with COUNT 1.
bool thread_count(const std::optional<std::string_view>& text, int32_t fallback, int32_t& count);

// The processor cores of the machine (at least 1).
int32_t machine_cores();

class WorkPool {
 public:
  // THREADS threads in all: the calling thread and THREADS - 1 workers.
  // Throws std::system_error (no worker left running) when a thread cannot
  // be started.
  explicit WorkPool(int32_t threads);
  ~WorkPool();
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;

  int32_t threads() const { return static_cast<int32_t>(workers_.size()) + 1; }

  // Calls PART(begin, end) for consecutive ranges that cover 0..N-1 once,
  // at most PARTS of them, on the workers and the calling thread; returns
  // when all are done. An exception from a part is thrown here, after the
  // other parts have ended. One loop at a time, from one thread.
  void parallel_for(int64_t n, int64_t parts, const std::function<void(int64_t begin, int64_t end)>& part);

 private:
  // One call of parallel_for; kept alive by every thread that works on it.
  struct Loop {
    const std::function<void(int64_t, int64_t)>* part = nullptr;
    int64_t n = 0, parts = 0;
    std::atomic<int64_t> next{0}, finished{0};
    std::mutex mutex;
    std::exception_ptr error;
  };
  void work();
  void run_parts(Loop& loop);

  std::vector<std::thread> workers_;
  // Workers look for a new loop for a while after each one (loops of a
  // computation follow each other closely), then sleep until woken.
  std::atomic<uint64_t> generation_{0};
  std::atomic<bool> stop_{false};
  std::shared_ptr<Loop> loop_;  // the current loop (under mutex_)
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  int32_t sleeping_ = 0;         // workers waiting on wake_ (under mutex_)
  bool callerWaiting_ = false;   // the caller waiting on done_ (under mutex_)
};

}  // namespace platform::sys
