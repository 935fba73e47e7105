// A FIFO that nobody writes to, for tests that a file reader refuses it
// without waiting. A reader that opens it plainly blocks for ever; should one
// still be waiting on it when the deadline passes, the guard opens the FIFO
// for writing and closes it again, which lets the reader go on (to an empty
// read), so the test ends and reports the wait instead of hanging.
#ifndef TESTS_FIFO_GUARD_H
#define TESTS_FIFO_GUARD_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testfifo {

class FifoGuard {
 public:
  explicit FifoGuard(std::string path) : path_(std::move(path)) { made_ = mkfifo(path_.c_str(), 0600) == 0; }
  ~FifoGuard() {
    Stop();
    if (made_) unlink(path_.c_str());
  }
  FifoGuard(const FifoGuard&) = delete;
  FifoGuard& operator=(const FifoGuard&) = delete;

  bool Made() const { return made_; }
  const std::string& Path() const { return path_; }

  // Starts watching: from deadline on, a reader found waiting is let go.
  void Watch(std::chrono::seconds deadline = std::chrono::seconds(10)) {
    Stop();
    stopped_ = false;
    released_ = false;
    watcher_ = std::thread([this, deadline] {
      std::unique_lock<std::mutex> lock(mutex_);
      if (wake_.wait_for(lock, deadline, [this] { return stopped_; })) return;
      // Opening the write end without waiting succeeds only while a reader
      // has the FIFO open; ENXIO means nobody is reading it.
      while (!stopped_) {
        int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
          close(fd);
          released_ = true;
        }
        wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stopped_; });
      }
    });
  }

  // Stops watching; true when a reader had to be let go.
  bool Stop() {
    if (watcher_.joinable()) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        stopped_ = true;
      }
      wake_.notify_all();
      watcher_.join();
    }
    return released_;
  }

 private:
  std::string path_;
  bool made_ = false;
  std::thread watcher_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopped_ = true;
  bool released_ = false;
};

}  // namespace testfifo

#endif
