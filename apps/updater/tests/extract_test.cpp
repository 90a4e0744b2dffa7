// The zip extractor: what it refuses, what it allows, and that a refused zip
// writes nothing outside its folder.
#include <cstring>
#include <set>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "parvel_updater/extract.hpp"
#include "tandel_testing/temp_dir.hpp"
#include "zip_builder.hpp"

namespace parvel_updater::macos {
namespace {

namespace fs = std::filesystem;
using test::ZipEntry;
using test::write_zip;

// Builds small zips in a temporary folder, hands them to extract_zip and checks either the error
// text or the files that came out. Broken zips that write_zip cannot make are written well formed
// first and then patched as raw bytes, so the patch has to come before the extraction. The table
// test lists the temporary folder before and after a refusal with this helper. The names it
// returns are relative to that folder, so the two lists can be compared, and a link to a folder is
// listed as itself without being followed.
std::set<std::string> listing(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir)) out.insert(fs::relative(e.path(), dir).string());
  return out;
}

// Sets the uncompressed size of the only entry of a stored zip, in both headers.
void claim_size(const fs::path& zip, std::uint32_t size) {
  std::string bytes = tandel_testing::read_file(zip);
  // Overwrites four bytes at a fixed distance from the first match of a header signature. The
  // bytes go in as the machine holds them, while a zip stores numbers little-endian, so the helper
  // relies on a little-endian host.
  auto patch = [&](std::string_view sig, std::size_t offset) {
    const auto at = bytes.find(sig);
    ASSERT_NE(at, std::string::npos);
    std::memcpy(bytes.data() + at + offset, &size, 4);
  };
  // The uncompressed size stands 22 bytes into a local header and 24 into a central one, which has
  // an extra two-byte version field near its start. Both must change, or the two headers would
  // disagree with each other and no longer test the length of the data.
  patch(std::string_view("PK\3\4", 4), 22);
  patch(std::string_view("PK\1\2", 4), 24);
  tandel_testing::write_file(zip, bytes);
}

// One row of the table: the entries to pack and a piece of text the error must contain. A row that
// names no limits runs with the defaults of ExtractLimits.
struct Refusal {
  const char* what;
  std::vector<ZipEntry> entries;
  std::string reason;
  ExtractLimits limits{};
};

TEST(Extract, RefusesWhatCouldLeaveTheFolderOrSwampTheDisk) {
  // Both texts pack well, but to different degrees. The zeros go far past 100:1. The numbered
  // lines repeat after 97 and stay below 1000:1, so with that ratio allowed it is the total size
  // that gets refused.
  const std::string zeros(200'000, '\0');
  std::string text;
  for (int i = 0; i < 20'000; ++i) text += "line " + std::to_string(i % 97) + "\n";
  // Limits read as entry count, ratio of an entry, and total as a multiple of the zip's size: {3,
  // 1000, 4} refuses four entries because 4 is more than 3. Order inside a row matters too: the
  // link "l" comes before "l/x", and file "a" before "a/b", so the first is already there when the
  // second is reached.
  const std::vector<Refusal> cases = {
      {"absolute name", {{"/tmp/evil", "x"}}, "\"/tmp/evil\": an absolute name"},
      {"dot-dot", {{"Parvel.app/../../evil", "x"}}, "a \"..\" in the name"},
      {"backslash", {{"Parvel.app\\..\\evil", "x"}}, "a backslash in the name"},
      {"empty step", {{"Parvel.app//x", "x"}}, "an empty or \".\" step"},
      {"link out by dots", {{"Parvel.app/l", "../../outside", S_IFLNK | 0777}}, "a link leaving the folder"},
      {"absolute link", {{"Parvel.app/l", "/etc", S_IFLNK | 0777}}, "a link leaving the folder"},
      {"write through an inner link",
       {{"Parvel.app/", "", S_IFDIR | 0755}, {"Parvel.app/l", ".", S_IFLNK | 0777}, {"Parvel.app/l/x", "x"}},
       "a path through a link"},
      {"character device", {{"dev", "", S_IFCHR | 0644}}, "a device, FIFO or socket"},
      {"fifo", {{"fifo", "", S_IFIFO | 0644}}, "a device, FIFO or socket"},
      {"file then folder of the same name", {{"a", "1"}, {"a/b", "2"}}, "a path through a link or a file"},
      {"too many entries", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}, "4 entries, more than 3", {3, 1000, 4}},
      {"compression ratio", {{"z", zeros}}, "compressed above 100:1", {100'000, 100, 4}},
      {"total against the zip", {{"t", text}}, "more than 1 times the zip's", {100'000, 1000, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tandel_testing::TempDir dir;
    const fs::path zip = dir / "a.zip";
    write_zip(zip, c.entries);
    // Taken after the zip is written, so a.zip itself counts as known and is not reported as a
    // stray file.
    const auto before = listing(dir.path());
    auto r = extract_zip(zip, dir / "out", c.limits);
    ASSERT_FALSE(r.has_value());
    EXPECT_NE(r.error().find(c.reason), std::string::npos) << r.error();
    // Leftovers inside "out" are accepted after a refusal; a new name beside it is not. From
    // out/Parvel.app, "../../evil" would land next to "out" and show up here.
    for (const auto& name : listing(dir.path()))
      EXPECT_TRUE(before.contains(name) || name.starts_with("out")) << name;
  }
}

TEST(Extract, RefusesAnEntryLongerThanDeclared) {
  tandel_testing::TempDir dir;
  // The last field stores the data unpacked, which claim_size needs. The entry really holds 12
  // bytes and then claims 5, so the extractor has to notice the surplus while it reads.
  write_zip(dir / "a.zip", {{"a", "hello, world", S_IFREG | 0644, true}});
  claim_size(dir / "a.zip", 5);
  auto r = extract_zip(dir / "a.zip", dir / "out");
  ASSERT_FALSE(r.has_value());
  EXPECT_NE(r.error().find("\"a\": longer than declared"), std::string::npos) << r.error();
}

TEST(Extract, RefusesANameGivenTwice) {
  tandel_testing::TempDir dir;
  write_zip(dir / "a.zip", {{"a", "1", S_IFREG | 0644, true}, {"b", "2", S_IFREG | 0644, true}});
  // A local header is 30 bytes long and a central one 46, so a "b" is a name only if the matching
  // signature stands exactly that far before it. Swapping one letter for another keeps the lengths
  // and offsets in the zip valid.
  std::string bytes = tandel_testing::read_file(dir / "a.zip");
  // Rename "b" to "a" in its local and central header (each name follows its header).
  for (std::size_t at = 0; (at = bytes.find("b", at)) != std::string::npos; ++at)
    if (at >= 30 && (bytes.compare(at - 30, 4, "PK\3\4", 4) == 0 || (at >= 46 && bytes.compare(at - 46, 4, "PK\1\2", 4) == 0)))
      bytes[at] = 'a';
  tandel_testing::write_file(dir / "a.zip", bytes);
  auto r = extract_zip(dir / "a.zip", dir / "out");
  ASSERT_FALSE(r.has_value());
  // Two refusals are right: the zip reader may reject the repeated name itself, or creating the
  // second "a" fails because the first exists. What must not happen is that the second silently
  // replaces the first.
  EXPECT_TRUE(r.error().find("not a readable zip") != std::string::npos ||
              r.error().find("\"a\": cannot create: File exists") != std::string::npos)
      << r.error();
}

TEST(Extract, TheRealLimitsRefuseABomb) {
  tandel_testing::TempDir dir;
  // 8u << 20 is 8,388,608 bytes, so passing 1000:1 takes fewer than 8,389 packed bytes. Deflate
  // reaches little more than 1030:1 at best, so a much shorter run of zeros could stay under the
  // default limit.
  write_zip(dir / "a.zip", {{"z", std::string(8u << 20, '\0')}});
  auto r = extract_zip(dir / "a.zip", dir / "out");
  ASSERT_FALSE(r.has_value());
  EXPECT_NE(r.error().find("compressed above 1000:1"), std::string::npos) << r.error();
}

TEST(Extract, UnpacksInnerLinksAndTwoTopEntriesAndDropsSpecialBits) {
  tandel_testing::TempDir dir;
  // The modes carry a sticky folder, a setuid file and a setgid file. Contents and the folders
  // below it have no entries of their own, so the extractor must create them on the way.
  write_zip(dir / "a.zip", {
                               {"Parvel.app/", "", S_IFDIR | 01777},
                               {"Parvel.app/Contents/Frameworks/A/lib", "code", S_IFREG | 04755},
                               {"Parvel.app/Contents/Frameworks/Current", "A", S_IFLNK | 0777},
                               {"Parvel.app/Contents/Info.plist", "<plist/>", S_IFREG | 02644},
                               {"README", "read me"},
                           });
  ASSERT_TRUE(extract_zip(dir / "a.zip", dir / "out").has_value());
  const fs::path app = dir / "out/Parvel.app";
  EXPECT_EQ(tandel_testing::read_file(app / "Contents/Frameworks/A/lib"), "code");
  EXPECT_EQ(fs::read_symlink(app / "Contents/Frameworks/Current"), "A");
  EXPECT_EQ(tandel_testing::read_file(dir / "out/README"), "read me");
  struct stat st;
  ASSERT_EQ(::stat((app / "Contents/Frameworks/A/lib").c_str(), &st), 0);
  // The mask 07777 keeps the special bits in view: 04755 must come out as exactly 0755. A mask of
  // 0777 would hide a surviving setuid bit.
  EXPECT_EQ(st.st_mode & 07777, 0755u);
  ASSERT_EQ(::stat((app / "Contents/Info.plist").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  ASSERT_EQ(::stat(app.c_str(), &st), 0);
  // For the folder just the three special bits are checked, not its ordinary permissions.
  EXPECT_EQ(st.st_mode & 07000, 0u);
}

TEST(Extract, RefusesWhatIsNotAZip) {
  tandel_testing::TempDir dir;
  // Starts with the signature of a local header but has no central directory, so the first four
  // bytes alone must not be enough to pass.
  tandel_testing::write_file(dir / "a.zip", "PK\3\4 this is no zip");
  auto r = extract_zip(dir / "a.zip", dir / "out");
  ASSERT_FALSE(r.has_value());
  EXPECT_NE(r.error().find("not a readable zip"), std::string::npos) << r.error();
}

}  // namespace
}  // namespace parvel_updater::macos
