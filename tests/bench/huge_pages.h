// BENCH_HUGE_PAGES=off runs a benchmark as on a system without transparent
// huge pages: the process, and the Pillow it starts, ask the kernel for
// none (PR_SET_THP_DISABLE), whatever the system's own setting.
#ifndef TESTS_BENCH_HUGE_PAGES_H
#define TESTS_BENCH_HUGE_PAGES_H

#include <sys/prctl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace bench {

// What this run has: the system's setting (always, madvise, never), or "off"
// when BENCH_HUGE_PAGES turned them off for it.
inline std::string HugePages() {
  const char* choice = std::getenv("BENCH_HUGE_PAGES");
  if (choice && std::strcmp(choice, "off") == 0) {
    prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0);
    return "off for this run";
  }
  std::string setting = "unknown";
  if (FILE* file = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r")) {
    char line[128] = {};
    if (std::fgets(line, sizeof line, file)) {
      const char* open = std::strchr(line, '['), *close = open ? std::strchr(open, ']') : nullptr;
      if (open && close) setting = std::string(open + 1, close);
    }
    std::fclose(file);
  }
  return setting;
}

}  // namespace bench

#endif
