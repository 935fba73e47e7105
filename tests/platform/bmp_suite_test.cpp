// The public BMP suite (tests/data/bmpsuite): every valid file decodes to
// its reference rendering, every malformed one gives null or a defined image.
#include <gtest/gtest.h>

#include "bmp_reader.h"
#include "dib_test_support.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Entry {
  std::string file;               // g/name.bmp or b/name.bmp
  std::vector<std::string> refs;  // acceptable renderings in ref/, none for "-"
};

std::vector<Entry> ReadIndex(const std::string& dir) {
  std::vector<Entry> entries;
  std::ifstream index(dir + "/INDEX.tsv");
  std::string line;
  while (std::getline(index, line)) {
    size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    Entry entry;
    entry.file = line.substr(0, tab);
    std::stringstream refs(line.substr(tab + 1));
    std::string ref;
    while (std::getline(refs, ref, ','))
      if (ref != "-" && !ref.empty()) entry.refs.push_back(ref);
    entries.push_back(entry);
  }
  return entries;
}

std::string Stem(const std::string& name) {
  size_t slash = name.rfind('/');
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  return base.substr(0, base.rfind('.'));
}

class BmpSuite : public testing::Test {
 protected:
  void SetUp() override {
    entries_ = ReadIndex(dir_);
    ASSERT_FALSE(entries_.empty()) << "no entries in " << dir_ << "/INDEX.tsv";
  }
  // Every reference PNG decoded by Pillow into the temp folder.
  void DecodeRefs() {
    if (!dibtest::PillowAvailable()) GTEST_SKIP() << "Pillow (PILLOW_PYTHON) is needed for the PNG references";
    std::string files;
    for (const Entry& e : entries_)
      for (const std::string& ref : e.refs) files += " '" + dir_ + "/ref/" + ref + "'";
    ASSERT_TRUE(dibtest::RunBmpTool("decode '" + temp_.path + "'" + files));
  }
  // Empty when the bitmap matches one of the entry's references.
  std::string CompareWithRefs(HBITMAP bitmap, const Entry& e) {
    std::string why;
    for (const std::string& ref : e.refs) {
      dibtest::RawImage image;
      if (!dibtest::ReadRaw(temp_ / (Stem(ref) + ".raw"), &image)) return "reference " + ref + " unreadable";
      why = dibtest::FirstDifference(bitmap, image);
      if (why.empty()) return "";
      why = ref + ": " + why;
    }
    return why;
  }
  const std::string dir_ = TEST_BMPSUITE_DIR;
  std::vector<Entry> entries_;
  dibtest::TempDir temp_;
};

TEST_F(BmpSuite, GoodFilesMatchTheirReference) {
  DecodeRefs();
  int checked = 0;
  for (const Entry& e : entries_) {
    if (e.file.rfind("g/", 0) != 0) continue;
    SCOPED_TRACE(e.file);
    std::vector<uint8_t> bytes = dibtest::ReadBytes(dir_ + "/" + e.file);
    const char* reason = nullptr;
    HBITMAP bitmap = dibtest::Own(gdi::DecodeBmp(bytes.data(), bytes.size(), &reason));
    ASSERT_NE(bitmap, nullptr) << (reason ? reason : "");
    EXPECT_EQ(CompareWithRefs(bitmap, e), "");
    ++checked;
  }
  EXPECT_GT(checked, 20);
}

TEST_F(BmpSuite, BadFilesGiveNullOrADefinedImage) {
  DecodeRefs();
  for (const Entry& e : entries_) {
    if (e.file.rfind("b/", 0) != 0) continue;
    SCOPED_TRACE(e.file);
    std::vector<uint8_t> bytes = dibtest::ReadBytes(dir_ + "/" + e.file);
    const char* reason = nullptr;
    HBITMAP bitmap = dibtest::Own(gdi::DecodeBmp(bytes.data(), bytes.size(), &reason));
    // A questionable file with a rendering must look like it when it is read.
    if (bitmap && !e.refs.empty()) EXPECT_EQ(CompareWithRefs(bitmap, e), "");
    std::printf("  %-24s %s%s\n", e.file.c_str(), bitmap ? "image" : "null", reason ? (std::string(": ") + reason).c_str() : "");
  }
}

}  // namespace
