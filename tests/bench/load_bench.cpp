// Loading a 4096 x 4096 BMP file from disk through LoadImageA, as Open does,
// beside three references timed in the same rounds, in turn, on the same
// file (in the page cache after a first warm-up load):
//   the floor  what any loader must at least do: read() the whole file into
//              memory already faulted in, then write every byte of a 32-bit
//              bitmap once (memset) into memory already faulted in, both
//              kept from round to round as a loader's own pages would be;
//   stb_image  stbi_load from the file, asked for 4 channels (our bytes);
//   Pillow     Image.open and load, and conversion to RGB for an indexed
//              image (Pillow keeps RGB in 4 bytes a pixel, as we do), in a
//              Python process kept running beside this one (Debian's
//              python3-pil), which times its own loads.
// Each ratio is ours over the reference's time in the same round; the
// summary gives the median and the range over the rounds, with the target.
#include <benchmark/benchmark.h>

#include <windows.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#include <stb/stb_image.h>

#include "huge_pages.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kSide = 4096;
using Bytes = std::vector<uint8_t>;

// ---- The files

void Put(Bytes* file, size_t at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) (*file)[at + i] = uint8_t(value >> (8 * i));
}

// File and info header (40 bytes) and a colour table; the pixel data follows.
Bytes Headers(int bitCount, uint32_t compression, const std::vector<uint32_t>& table, size_t pixelBytes) {
  size_t offset = 54 + 4 * table.size();
  Bytes file(offset);
  Put(&file, 0, 0x4D42, 2);
  Put(&file, 2, uint32_t(offset + pixelBytes), 4);
  Put(&file, 10, uint32_t(offset), 4);
  Put(&file, 14, 40, 4);
  Put(&file, 18, kSide, 4);
  Put(&file, 22, kSide, 4);
  Put(&file, 26, 1, 2);
  Put(&file, 28, uint32_t(bitCount), 2);
  Put(&file, 30, compression, 4);
  Put(&file, 34, uint32_t(pixelBytes), 4);
  for (size_t i = 0; i < table.size(); ++i) Put(&file, 54 + 4 * i, table[i], 4);
  return file;
}

uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  return x ^ (x >> 16);
}

// A photo-like picture: smooth gradients with noise in every pixel.
uint32_t PhotoPixel(int x, int y) {
  uint32_t noise = Hash(uint32_t(y) * kSide + uint32_t(x));
  uint32_t r = uint32_t(x * 200 / kSide) + (noise & 31);
  uint32_t g = uint32_t(y * 200 / kSide) + (noise >> 8 & 31);
  uint32_t b = uint32_t((x + y) * 100 / kSide) + (noise >> 16 & 31);
  return r << 16 | g << 8 | b;
}

// A drawing-like picture in 12 colours: blocks, and a noisy band at the right
// so that RLE meets absolute runs as well as long runs.
int DrawingIndex(int x, int y) {
  if (x >= kSide - 256) return int(Hash(uint32_t(y) * kSide + uint32_t(x)) % 12);
  return (x / 300 + y / 200 + (x / 37 == y / 53 ? 5 : 0)) % 12;
}

std::vector<uint32_t> DrawingTable() {
  std::vector<uint32_t> table(256);
  for (int i = 0; i < 256; ++i) table[i] = (uint32_t(i) * 0x9E3779B1u) >> 8 & 0xFFFFFF;
  return table;
}

Bytes DirectFile(int bitCount) {
  size_t bytesPerPixel = size_t(bitCount / 8), stride = (kSide * bytesPerPixel + 3) & ~size_t(3);
  Bytes file = Headers(bitCount, BI_RGB, {}, stride * kSide);
  size_t offset = file.size();
  file.resize(offset + stride * kSide);
  for (int row = 0; row < kSide; ++row)
    for (int x = 0; x < kSide; ++x)
      Put(&file, offset + stride * row + bytesPerPixel * x, PhotoPixel(x, kSide - 1 - row), int(bytesPerPixel));
  return file;
}

Bytes Indexed8File() {
  Bytes file = Headers(8, BI_RGB, DrawingTable(), size_t(kSide) * kSide);
  for (int row = 0; row < kSide; ++row)
    for (int x = 0; x < kSide; ++x) file.push_back(uint8_t(DrawingIndex(x, kSide - 1 - row)));
  return file;
}

// Runs of equal indexes, absolute runs of at least 3 different ones.
Bytes Rle8File() {
  Bytes stream;
  std::vector<int> row(kSide);
  for (int line = 0; line < kSide; ++line) {
    for (int x = 0; x < kSide; ++x) row[x] = DrawingIndex(x, kSide - 1 - line);
    int x = 0;
    while (x < kSide) {
      int run = 1;
      while (x + run < kSide && run < 255 && row[x + run] == row[x]) ++run;
      if (run >= 2) {
        stream.insert(stream.end(), {uint8_t(run), uint8_t(row[x])});
        x += run;
        continue;
      }
      int literal = 1;
      while (x + literal < kSide && literal < 255 &&
             (x + literal + 1 >= kSide || row[x + literal] != row[x + literal + 1]))
        ++literal;
      if (literal < 3) {
        stream.insert(stream.end(), {1, uint8_t(row[x])});
        ++x;
        continue;
      }
      stream.insert(stream.end(), {0, uint8_t(literal)});
      for (int i = 0; i < literal; ++i) stream.push_back(uint8_t(row[x + i]));
      if (literal & 1) stream.push_back(0);
      x += literal;
    }
    stream.insert(stream.end(), {0, 0});
  }
  stream.insert(stream.end(), {0, 1});
  Bytes file = Headers(8, BI_RLE8, DrawingTable(), stream.size());
  file.insert(file.end(), stream.begin(), stream.end());
  return file;
}

struct Folder {
  std::string path;
  Folder() {
    std::string pattern = std::filesystem::temp_directory_path() / "gravolin-load-bench-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    path = mkdtemp(name.data()) ? name.data() : "";
  }
  ~Folder() {
    std::error_code error;
    std::filesystem::remove_all(path, error);
  }
};

Folder& BenchFolder() {
  static Folder folder;
  return folder;
}

std::string WriteFile(const std::string& name, const Bytes& bytes) {
  std::string path = BenchFolder().path + "/" + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return "";
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  written = std::fclose(f) == 0 && written;
  return written ? path : "";
}

// ---- The loaders timed

using Clock = std::chrono::steady_clock;

double Seconds(const std::function<bool()>& load, bool* ok) {
  auto start = Clock::now();
  *ok = load();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

bool LoadOurs(const std::string& path) {
  HGDIOBJ bitmap = LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
  if (!bitmap) return false;
  benchmark::DoNotOptimize(bitmap);
  DeleteObject(bitmap);
  return true;
}

// Memory of the floor's own, faulted in once and kept: huge pages where the
// system has them, as the bitmaps have.
uint8_t* FaultedIn(size_t bytes) {
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return nullptr;
#ifdef MADV_HUGEPAGE
  madvise(block, bytes, MADV_HUGEPAGE);
#endif
  std::memset(block, 1, bytes);
  return static_cast<uint8_t*>(block);
}

bool LoadFloor(const std::string& path) {
  static const size_t kBitmapBytes = size_t(kSide) * kSide * 4, kFileRoom = kBitmapBytes + 4096;
  static uint8_t* file = FaultedIn(kFileRoom);
  static uint8_t* bitmap = FaultedIn(kBitmapBytes);
  if (!file || !bitmap) return false;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < kFileRoom) {
    ssize_t got = read(fd, file + done, kFileRoom - done);
    if (got <= 0) break;
    done += size_t(got);
  }
  close(fd);
  if (done == 0 || done == kFileRoom) return false;
  std::memset(bitmap, file[done / 2], kBitmapBytes);
  benchmark::DoNotOptimize(bitmap);
  benchmark::ClobberMemory();
  return true;
}

bool LoadStb(const std::string& path) {
  int w, h, channels;
  stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!pixels) return false;
  benchmark::DoNotOptimize(pixels);
  stbi_image_free(pixels);
  return true;
}

// A Python process with Pillow that loads the file named on each line of its
// input and answers with the seconds that took.
class PillowTimer {
 public:
  PillowTimer() {
    const char* python = std::getenv("PILLOW_PYTHON");
    std::string interpreter = python && *python ? python : "/usr/bin/python3";
    static const char kScript[] =
        "import sys, time\n"
        "from PIL import Image\n"
        "print('ready', flush=True)\n"
        "for line in sys.stdin:\n"
        "    t = time.perf_counter()\n"
        "    try:\n"
        "        im = Image.open(line.rstrip('\\n'))\n"
        "        im.load()\n"
        "        if im.mode not in ('RGB', 'RGBA'):\n"
        "            im = im.convert('RGB')\n"
        "        del im\n"
        "        print(time.perf_counter() - t, flush=True)\n"
        "    except Exception as e:\n"
        "        print('failed', flush=True)\n";
    int toChild[2], fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0) return;
    if (pipe2(fromChild, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    const char* argv[] = {interpreter.c_str(), "-c", kScript, nullptr};
    int spawned = posix_spawn(&pid_, interpreter.c_str(), &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    if (spawned != 0) {
      pid_ = -1;
      close(toChild[1]);
      close(fromChild[0]);
      return;
    }
    to_ = fdopen(toChild[1], "w");
    from_ = fdopen(fromChild[0], "r");
    ready_ = to_ && from_ && ReadLine() == "ready";
  }
  ~PillowTimer() {
    if (to_) std::fclose(to_);
    if (from_) std::fclose(from_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  bool Ready() const { return ready_; }
  // The seconds Pillow took, or a negative number when it could not load the file.
  double Load(const std::string& path) {
    if (!ready_) return -1;
    std::fprintf(to_, "%s\n", path.c_str());
    std::fflush(to_);
    std::string answer = ReadLine();
    if (answer.empty()) ready_ = false;
    return answer.empty() || answer == "failed" ? -1 : std::atof(answer.c_str());
  }

 private:
  std::string ReadLine() {
    char line[128];
    if (!std::fgets(line, sizeof line, from_)) return "";
    std::string text = line;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
  bool ready_ = false;
};

PillowTimer& Pillow() {
  static PillowTimer timer;
  return timer;
}

// ---- Rounds and ratios

int Rounds() {
  const char* text = std::getenv("LOAD_BENCH_ROUNDS");
  int rounds = text ? std::atoi(text) : 0;
  return rounds > 0 ? rounds : 9;
}

struct Spread {
  double min = 0, median = 0, max = 0;
  bool measured = false;
};

Spread SpreadOf(std::vector<double> values) {
  Spread s;
  if (values.empty()) return s;
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  s.min = values.front();
  s.max = values.back();
  s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  s.measured = true;
  return s;
}

enum Reference { kFloor, kStb, kPillow, kReferences };
const char* const kReferenceNames[kReferences] = {"the floor (read() + one write pass, faulted in)",
                                                  "stb_image, 4 channels", "Pillow open + load (+ RGB)"};
// The targets; Pillow is a reference without one.
const double kTargets[kReferences] = {1.2, 0.5, 0};

struct Result {
  std::string name;
  double oursMedian = 0;
  Spread ratios[kReferences];
  std::string note;
};

std::vector<Result>& Results() {
  static std::vector<Result> results;
  return results;
}

void LoadBmpBench(benchmark::State& state, const char* name, Bytes (*make)()) {
  std::string path = WriteFile(std::string(name) + ".bmp", make());
  if (path.empty()) {
    state.SkipWithError("could not write the file to load");
    return;
  }
  Result result;
  result.name = name;
  std::vector<double> ours, ratios[kReferences];
  bool canLoad[kReferences] = {true, true, Pillow().Ready()};
  std::function<bool()> loaders[kReferences] = {
      [&] { return LoadFloor(path); },
      [&] { return LoadStb(path); },
      [&] { return Pillow().Load(path) >= 0; },
  };
  // A first load of each warms the page cache and the code.
  bool ok = false;
  Seconds([&] { return LoadOurs(path); }, &ok);
  if (!ok) {
    state.SkipWithError("LoadImageA refused the file");
    return;
  }
  for (int r = 0; r < kReferences; ++r)
    if (canLoad[r]) canLoad[r] = loaders[r]();
  if (!canLoad[kStb]) result.note += " stb_image cannot read this file;";
  if (!Pillow().Ready()) result.note += " Pillow is not available;";
  for (auto _ : state) {
    for (int round = 0; round < Rounds(); ++round) {
      // Each round times ours beside the floor, then ours again beside the
      // other loaders, each group starting with another one each round.
      // The other loaders' work on memory (fresh pages, another process)
      // slows what follows it, so they do not share a group with the floor.
      const int groups[2][3] = {{kFloor, -1, -1}, {kStb, kPillow, -1}};
      for (const int* group : groups) {
        int members = group[1] < 0 ? 1 : 2;
        double times[kReferences] = {}, mine = 0;
        bool done[kReferences] = {}, mineDone = false;
        for (int turn = 0; turn <= members; ++turn) {
          int slot = (turn + round) % (members + 1);
          if (slot == members) {
            mine = Seconds([&] { return LoadOurs(path); }, &mineDone);
            continue;
          }
          int which = group[slot];
          if (!canLoad[which]) continue;
          if (which == kPillow) {
            times[which] = Pillow().Load(path);
            done[which] = times[which] >= 0;
          } else {
            times[which] = Seconds(loaders[which], &done[which]);
          }
        }
        if (!mineDone) {
          state.SkipWithError("LoadImageA failed in a round");
          return;
        }
        ours.push_back(mine);
        for (int i = 0; i < members; ++i)
          if (done[group[i]] && times[group[i]] > 0) ratios[group[i]].push_back(mine / times[group[i]]);
      }
    }
    state.SetIterationTime(SpreadOf(ours).median);
  }
  result.oursMedian = SpreadOf(ours).median;
  static const char* const kCounters[kReferences] = {"x_floor", "x_stb_image", "x_pillow"};
  for (int r = 0; r < kReferences; ++r) {
    result.ratios[r] = SpreadOf(ratios[r]);
    if (result.ratios[r].measured) state.counters[kCounters[r]] = result.ratios[r].median;
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Rounds()) * kSide * kSide * 4);
  Results().push_back(result);
}

void PrintSummary() {
  if (Results().empty()) return;
  std::printf("\nLoading a %d x %d file with LoadImageA: our time over each reference's, per round "
              "(median, min..max of %d rounds)\n", kSide, kSide, Rounds());
  for (const Result& result : Results()) {
    std::printf("  %-8s ours %.1f ms\n", result.name.c_str(), result.oursMedian * 1e3);
    for (int r = 0; r < kReferences; ++r) {
      const Spread& s = result.ratios[r];
      if (!s.measured) continue;
      std::printf("    %-44s %.2fx (%.2f..%.2f)", kReferenceNames[r], s.median, s.min, s.max);
      if (kTargets[r] > 0)
        std::printf("  target <= %.2f: %s", kTargets[r], s.median <= kTargets[r] ? "met" : "NOT MET");
      std::printf("\n");
    }
    if (!result.note.empty()) std::printf("   %s\n", result.note.c_str());
  }
}

}  // namespace

BENCHMARK_CAPTURE(LoadBmpBench, 24bpp, "24-bit", [] { return DirectFile(24); })
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadBmpBench, 32bpp, "32-bit", [] { return DirectFile(32); })
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadBmpBench, 8bpp, "8-bit", Indexed8File)
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadBmpBench, 8bpp_rle, "RLE8", Rle8File)
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // A broken pipe to the Python process must not end the run.
  signal(SIGPIPE, SIG_IGN);
  std::printf("transparent huge pages: %s\n", bench::HugePages().c_str());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  PrintSummary();
  benchmark::Shutdown();
  return 0;
}
