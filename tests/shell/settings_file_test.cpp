#include "shell/settings_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "support/headless_fixture.h"

namespace fs = std::filesystem;

namespace {

// A record differing from the defaults in every saved field.
std::vector<uint8_t> SampleRecord() {
  std::vector<uint8_t> bytes(kSaveRecordSize, 0);
  const int16_t fields[6] = {41, 3, 4, 0, 1, 1};  // tag, difficulty, scale, dialogue, shadows, damage
  for (int i = 0; i < 6; ++i) {
    bytes[2 * i] = static_cast<uint8_t>(fields[i]);
    bytes[2 * i + 1] = static_cast<uint8_t>(fields[i] >> 8);
  }
  for (int i = 0; i < 32; ++i) {
    const uint32_t mask = 0x10u << (i % 12);
    for (int b = 0; b < 4; ++b) bytes[16 + 4 * i + b] = static_cast<uint8_t>(mask >> (8 * b));
  }
  return bytes;
}

std::vector<uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

SaveBytes Saved(const GameSettings& settings) { return EncodeSaveRecord(MakeSaveRecord(settings)); }

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(TestTempDir()) /
             ("settings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    file = folder / "wexla.dat";
  }

  // Files in the folder other than wexla.dat: a write must leave no temporary behind.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename() != "wexla.dat") names.push_back(entry.path().filename());
    }
    return names;
  }

  fs::path folder;
  fs::path file;
};

TEST_F(SettingsFileTest, BrokenOrForeignFilesLeaveTheDefaults) {
  std::vector<uint8_t> hundred(100, 0);
  hundred[0] = 41;
  std::vector<uint8_t> wrongTag = SampleRecord();
  wrongTag[0] = 42;
  std::vector<uint8_t> highByteTag = SampleRecord();
  highByteTag[1] = 1;  // 41 + 256
  std::vector<uint8_t> random(kSaveRecordSize);
  std::mt19937 generator(7);
  for (uint8_t& b : random) b = static_cast<uint8_t>(generator());
  random[0] = 0x5A;
  std::vector<uint8_t> oneShort = SampleRecord();
  oneShort.pop_back();

  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"100 bytes starting 41 0", hundred}, {"wrong tag", wrongTag},
      {"tag 41 in the low byte only", highByteTag}, {"random bytes", random},
      {"143 bytes", oneShort}, {"empty file", {}},
  };
  const SaveBytes defaults = Saved(GameSettings());
  for (const auto& c : cases) {
    WriteAll(file, c.bytes);
    GameSettings settings;
    double scale = 2.0;
    EXPECT_FALSE(ReadSettingsFile(settings, scale, file.c_str())) << c.name;
    EXPECT_EQ(Saved(settings), defaults) << c.name << ": the defaults should stand";
    EXPECT_EQ(scale, 2.0) << c.name;
    EXPECT_EQ(ReadAll(file), c.bytes) << c.name << ": reading must not change the file";
  }
}

TEST_F(SettingsFileTest, MissingFileOrDirectoryLeavesTheDefaultsAndCreatesNothing) {
  GameSettings settings;
  double scale = 2.0;
  EXPECT_FALSE(ReadSettingsFile(settings, scale, file.c_str()));
  EXPECT_FALSE(fs::exists(file)) << "reading must never create the file";

  fs::create_directory(file);
  EXPECT_FALSE(ReadSettingsFile(settings, scale, file.c_str()));
  EXPECT_EQ(Saved(settings), Saved(GameSettings()));
  EXPECT_EQ(scale, 2.0);
}

TEST_F(SettingsFileTest, FullRecordIsTakenEvenFromALongerFile) {
  for (size_t extra : {0u, 56u}) {
    std::vector<uint8_t> bytes = SampleRecord();
    bytes.resize(bytes.size() + extra, 0xEE);
    WriteAll(file, bytes);
    GameSettings settings;
    double scale = 2.0;
    ASSERT_TRUE(ReadSettingsFile(settings, scale, file.c_str())) << extra << " extra bytes";
    EXPECT_EQ(settings.difficulty, 3);
    EXPECT_EQ(settings.windowScale, 4);
    EXPECT_EQ(scale, 4.0);
    EXPECT_EQ(settings.cpuDialogue, 0);
    EXPECT_EQ(settings.showShadows, 1);
    EXPECT_EQ(settings.showDamage, 1);
    EXPECT_EQ(settings.keyMaps[0].buttonBits[0], 0x10);
    EXPECT_EQ(settings.keyMaps[3].buttonBits[7], 0x10 << (31 % 12));
    // Only the saved fields come from the file.
    EXPECT_EQ(settings.musicVolume, 70);
    EXPECT_EQ(settings.playerKind[1], 2);
  }
}

TEST_F(SettingsFileTest, ValuesOutOfRangeAreTakenAsTheyAre) {
  for (int16_t stored : {int16_t{0}, int16_t{5}, int16_t{-3}, int16_t{30000}}) {
    std::vector<uint8_t> bytes = SampleRecord();
    bytes[4] = static_cast<uint8_t>(stored);
    bytes[5] = static_cast<uint8_t>(stored >> 8);
    bytes[2] = 9;  // difficulty 9
    WriteAll(file, bytes);
    GameSettings settings;
    double scale = 2.0;
    ASSERT_TRUE(ReadSettingsFile(settings, scale, file.c_str()));
    EXPECT_EQ(settings.windowScale, stored) << "the settings keep a foreign scale";
    EXPECT_EQ(scale, stored);
    EXPECT_EQ(settings.difficulty, 9);
  }
}

TEST_F(SettingsFileTest, WriteGivesExactly144BytesWithZeroReservedBytes) {
  GameSettings settings;
  settings.difficulty = 2;
  settings.windowScale = 3;
  settings.cpuDialogue = 0;
  settings.showShadows = 1;
  settings.showDamage = -1;
  settings.keyMaps[2].buttonBits[kKeyStart] = 0x4000;
  settings.musicVolume = 12;  // not saved
  WriteAll(file, std::vector<uint8_t>(200, 0xFF));  // a longer file is replaced

  ASSERT_TRUE(WriteSettingsFile(settings, file.c_str()));
  const std::vector<uint8_t> bytes = ReadAll(file);
  ASSERT_EQ(bytes.size(), kSaveRecordSize);
  const std::vector<uint8_t> head = {41, 0, 2, 0, 3, 0, 0, 0, 1, 0, 0xFF, 0xFF, 0, 0, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 16), head);
  // Player 3's start: offset 80 + 4 * 2, little-endian.
  EXPECT_EQ(bytes[88], 0x00);
  EXPECT_EQ(bytes[89], 0x40);
  EXPECT_TRUE(Leftovers().empty()) << "a temporary file was left behind: " << Leftovers()[0];

  GameSettings back;
  double scale = 2.0;
  ASSERT_TRUE(ReadSettingsFile(back, scale, file.c_str()));
  EXPECT_EQ(Saved(back), Saved(settings));
  EXPECT_EQ(back.musicVolume, 70);
}

TEST_F(SettingsFileTest, WriteCreatesAMissingFile) {
  ASSERT_TRUE(WriteSettingsFile(GameSettings(), file.c_str()));
  EXPECT_EQ(ReadAll(file).size(), kSaveRecordSize);
}

TEST_F(SettingsFileTest, FailedWriteKeepsThePreviousFile) {
  const std::vector<uint8_t> previous = SampleRecord();
  WriteAll(file, previous);

  // A file-size limit below 144 bytes makes the write come up short.
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  small.rlim_cur = 100;
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = WriteSettingsFile(GameSettings(), file.c_str());
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(ReadAll(file), previous) << "a short write must not touch the old file";
  EXPECT_TRUE(Leftovers().empty()) << "a temporary file was left behind: " << Leftovers()[0];
}

TEST_F(SettingsFileTest, FailedWriteSaysSoNamingTheFile) {
  fs::create_directory(file);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(WriteSettingsFile(GameSettings(), file.c_str()));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find(file.string()), std::string::npos)
      << "a failed save should name its file on standard error, said: \"" << said << "\"";
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_TRUE(Leftovers().empty());

  ::testing::internal::CaptureStderr();
  fs::remove(file);
  EXPECT_TRUE(WriteSettingsFile(GameSettings(), file.c_str()));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "a good save says nothing";
}

TEST_F(SettingsFileTest, AFifoIsNeitherReadNorWritten) {
  ASSERT_EQ(mkfifo(file.c_str(), 0666), 0);
  GameSettings settings;
  double scale = 2.0;
  auto reading = std::async(std::launch::async, [&] {
    return ReadSettingsFile(settings, scale, file.c_str());
  });
  if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    // Free the stuck reader with a full record, then fail.
    const int fd = open(file.c_str(), O_WRONLY | O_NONBLOCK);
    const std::vector<uint8_t> record = SampleRecord();
    if (fd >= 0) {
      EXPECT_EQ(write(fd, record.data(), record.size()), static_cast<ssize_t>(record.size()));
      close(fd);
    }
    reading.wait();
    FAIL() << "reading a FIFO named wexla.dat should be refused at once, not wait for data";
  }
  EXPECT_FALSE(reading.get());
  EXPECT_EQ(Saved(settings), Saved(GameSettings())) << "the defaults should stand";
  EXPECT_EQ(scale, 2.0);

  EXPECT_FALSE(WriteSettingsFile(GameSettings(), file.c_str()));
  EXPECT_TRUE(fs::is_fifo(file)) << "the FIFO is left as it is";
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(SettingsFileTest, ALinkIsWrittenThroughAndStaysALink) {
  const fs::path real = folder / "kept";
  fs::create_directory(real);
  const std::vector<uint8_t> previous = SampleRecord();
  WriteAll(real / "mine.dat", previous);
  fs::create_symlink("kept/mine.dat", file);  // relative to the link's folder

  GameSettings settings;
  double scale = 2.0;
  ASSERT_TRUE(ReadSettingsFile(settings, scale, file.c_str())) << "read through the link";
  settings.difficulty = 0;
  ASSERT_TRUE(WriteSettingsFile(settings, file.c_str()));
  EXPECT_TRUE(fs::is_symlink(file)) << "the save replaced the link with a plain file";
  EXPECT_EQ(fs::read_symlink(file), "kept/mine.dat");
  const std::vector<uint8_t> saved = ReadAll(real / "mine.dat");
  ASSERT_EQ(saved.size(), kSaveRecordSize);
  EXPECT_EQ(saved[2], 0) << "the target holds the new difficulty";
  EXPECT_EQ(Leftovers(), std::vector<std::string>{"kept"}) << "nothing left beside the link";
  EXPECT_EQ(std::distance(fs::directory_iterator(real), fs::directory_iterator()), 1)
      << "no temporary left beside the target";

  // A link whose target is missing gets its target made, as a direct write would.
  fs::remove(real / "mine.dat");
  ASSERT_TRUE(WriteSettingsFile(settings, file.c_str()));
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(ReadAll(real / "mine.dat").size(), kSaveRecordSize);

  // A link to a device is refused, and stays.
  fs::remove(file);
  fs::create_symlink("/dev/null", file);
  EXPECT_FALSE(ReadSettingsFile(settings, scale, file.c_str()));
  EXPECT_FALSE(WriteSettingsFile(settings, file.c_str()));
  EXPECT_TRUE(fs::is_symlink(file));
}

// A folder in which no file may be made, holding a wexla.dat that may be written. Root
// may make files anywhere, so as root the save runs in a child process as nobody.
TEST_F(SettingsFileTest, AFolderWithoutRoomForATemporaryStillKeepsTheChange) {
  WriteAll(file, SampleRecord());
  ASSERT_EQ(chmod(file.c_str(), 0666), 0);
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  ASSERT_EQ(chmod(TestTempDir().c_str(), 0755), 0);
  GameSettings settings;
  settings.difficulty = 0;
  settings.keyMaps[1].buttonBits[kKeyStart] = 0x400;

  bool written = false;
  if (geteuid() != 0) {
    written = WriteSettingsFile(settings, file.c_str());
  } else {
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      constexpr uid_t kNobody = 65534;
      if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(77);
      // Make sure the folder really refuses a new file to this user.
      const std::string probe = (folder / "probe").string();
      const int fd = open(probe.c_str(), O_CREAT | O_WRONLY, 0600);
      if (fd >= 0) _exit(78);
      _exit(WriteSettingsFile(settings, file.c_str()) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot become nobody here";
    ASSERT_NE(WEXITSTATUS(status), 78) << "the folder let nobody make a file";
    written = WEXITSTATUS(status) == 0;
  }
  chmod(folder.c_str(), 0755);
  EXPECT_TRUE(written) << "the save should fall back to writing the file in place";
  const std::vector<uint8_t> bytes = ReadAll(file);
  ASSERT_EQ(bytes.size(), kSaveRecordSize);
  EXPECT_EQ(bytes[2], 0) << "the new difficulty is in the file";
  EXPECT_EQ(bytes[48 + 8], 0x00);
  EXPECT_EQ(bytes[48 + 9], 0x04) << "player 2's new start button is in the file";
  EXPECT_TRUE(Leftovers().empty());
}

TEST(SaveRecordBytes, ReservedBytesAreNeverRead) {
  std::vector<uint8_t> bytes = SampleRecord();
  for (int i = 12; i < 16; ++i) bytes[i] = 0xAB;
  GameSettings settings;
  double scale = 2.0;
  ASSERT_TRUE(ReadSettingsBytes(bytes.data(), bytes.size(), settings, scale));
  const SaveBytes out = Saved(settings);
  for (int i = 12; i < 16; ++i) EXPECT_EQ(out[i], 0) << "reserved byte " << i;
  EXPECT_FALSE(ReadSettingsBytes(nullptr, 0, settings, scale));
}

}  // namespace
