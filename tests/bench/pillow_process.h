// Pillow as a reference, run as a child process of the benchmark: it loads
// the same pixels once, then times one command each time it is asked
// (tests/tools/pillow_reference.py), so its runs interleave with ours.
#ifndef TESTS_BENCH_PILLOW_PROCESS_H
#define TESTS_BENCH_PILLOW_PROCESS_H

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace bench {

class PillowProcess {
 public:
  // pixels: 0x00RRGGBB, top row first.
  PillowProcess(const std::vector<uint32_t>& pixels, int width, int height) {
    const char* python = std::getenv("PILLOW_PYTHON");
    std::string interpreter = python && *python ? python : BENCH_DEFAULT_PILLOW_PYTHON;
    std::string script = std::string(BENCH_TOOLS_DIR) + "/pillow_reference.py";
    char name[] = "/tmp/gravolin-bench-XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) return;
    raw_ = name;
    FILE* file = fdopen(fd, "wb");
    uint32_t size[2] = {uint32_t(width), uint32_t(height)};
    std::fwrite(size, sizeof size, 1, file);
    std::vector<uint8_t> row(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        uint32_t c = pixels[size_t(y) * width + x];
        row[3 * size_t(x)] = uint8_t(c >> 16);
        row[3 * size_t(x) + 1] = uint8_t(c >> 8);
        row[3 * size_t(x) + 2] = uint8_t(c);
      }
      std::fwrite(row.data(), 1, row.size(), file);
    }
    std::fclose(file);
    // A Pillow that died must not take the benchmark with it.
    std::signal(SIGPIPE, SIG_IGN);
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0) return;
    if (pipe(fromChild) != 0) return;
    child_ = fork();
    if (child_ == 0) {
      dup2(toChild[0], 0);
      dup2(fromChild[1], 1);
      close(toChild[1]);
      close(fromChild[0]);
      execl(interpreter.c_str(), interpreter.c_str(), script.c_str(), raw_.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    commands_ = fdopen(toChild[1], "w");
    answers_ = fdopen(fromChild[0], "r");
  }

  ~PillowProcess() {
    if (commands_) {
      std::fputs("quit\n", commands_);
      std::fclose(commands_);
    }
    if (answers_) std::fclose(answers_);
    if (child_ > 0) waitpid(child_, nullptr, 0);
    if (!raw_.empty()) unlink(raw_.c_str());
  }

  // The answer to one command, or -1 when Pillow is not there.
  double Ask(const char* command) {
    if (!commands_ || !answers_) return -1;
    std::fprintf(commands_, "%s\n", command);
    std::fflush(commands_);
    char line[64];
    if (!std::fgets(line, sizeof line, answers_)) return -1;
    return std::strtod(line, nullptr);
  }

 private:
  std::string raw_;
  pid_t child_ = -1;
  FILE* commands_ = nullptr;
  FILE* answers_ = nullptr;
};

}  // namespace bench

#endif
