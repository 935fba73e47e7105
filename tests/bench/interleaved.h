// Timing against a reference in the same run: each repetition times our
// work and then the reference, so both see the machine in the same state,
// and the ratios are of those pairs. The counters give the ratio's median
// with its minimum and maximum over the repetitions, and each side's median
// time in milliseconds.
#ifndef TESTS_BENCH_INTERLEAVED_H
#define TESTS_BENCH_INTERLEAVED_H

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace bench {

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

inline double Seconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// Runs ours and reference once per benchmark iteration; reference returns
// its own time in seconds (another process may have measured it), or a
// negative number when it could not run.
template <typename Ours, typename Reference>
void Interleave(benchmark::State& state, const std::string& name, Ours ours, Reference reference) {
  std::vector<double> mine, theirs, ratios;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    ours();
    auto t1 = std::chrono::steady_clock::now();
    state.PauseTiming();
    double other = reference();
    state.ResumeTiming();
    mine.push_back(Seconds(t0, t1));
    if (other > 0) {
      theirs.push_back(other);
      ratios.push_back(mine.back() / other);
    }
  }
  state.counters["ms"] = Median(mine) * 1e3;
  if (ratios.empty()) return;
  state.counters[name + "_ms"] = Median(theirs) * 1e3;
  state.counters["x_" + name] = Median(ratios);
  state.counters["x_min"] = *std::min_element(ratios.begin(), ratios.end());
  state.counters["x_max"] = *std::max_element(ratios.begin(), ratios.end());
}

// The same with several references, all timed in every iteration, each
// iteration starting with another of them (ours among them), so that none
// always runs in the wake of another one's work on the caches and the page
// cache. "x_NAME" is the median ratio to NAME, "x_NAME_min" and
// "x_NAME_max" its range, "NAME_ms" its median time.
struct NamedReference {
  std::string name;
  std::function<double()> time;  // seconds, or negative when it could not run
};

template <typename Ours>
void InterleaveAll(benchmark::State& state, Ours ours, const std::vector<NamedReference>& references) {
  std::vector<double> mine;
  std::vector<std::vector<double>> theirs(references.size()), ratios(references.size());
  const size_t turns = references.size() + 1;
  size_t iteration = 0;
  for (auto _ : state) {
    state.PauseTiming();
    double times[16] = {};
    for (size_t turn = 0; turn < turns && turns <= 16; ++turn) {
      size_t which = (turn + iteration) % turns;
      if (which == references.size()) {
        auto t0 = std::chrono::steady_clock::now();
        ours();
        times[which] = Seconds(t0, std::chrono::steady_clock::now());
      } else {
        times[which] = references[which].time();
      }
    }
    state.ResumeTiming();
    ++iteration;
    mine.push_back(times[references.size()]);
    for (size_t r = 0; r < references.size(); ++r) {
      if (times[r] <= 0) continue;
      theirs[r].push_back(times[r]);
      ratios[r].push_back(mine.back() / times[r]);
    }
  }
  state.counters["ms"] = Median(mine) * 1e3;
  for (size_t r = 0; r < references.size(); ++r) {
    if (ratios[r].empty()) continue;
    const std::string& name = references[r].name;
    state.counters[name + "_ms"] = Median(theirs[r]) * 1e3;
    state.counters["x_" + name] = Median(ratios[r]);
    state.counters["x_" + name + "_min"] = *std::min_element(ratios[r].begin(), ratios[r].end());
    state.counters["x_" + name + "_max"] = *std::max_element(ratios[r].begin(), ratios[r].end());
  }
}

// Times a piece of work, for a reference run in this process.
template <typename Work>
double TimeOf(Work work) {
  auto t0 = std::chrono::steady_clock::now();
  work();
  return Seconds(t0, std::chrono::steady_clock::now());
}

}  // namespace bench

#endif
