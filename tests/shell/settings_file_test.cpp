/*
 * Exercises reading and writing the 144-byte settings record against real files, folders, links
 * and FIFOs in a temporary folder. SampleRecord builds a valid record, tests damage or extend a
 * copy, WriteAll puts it on disk without using the code under test, and ReadSettingsFile or
 * WriteSettingsFile then runs on it. Results are compared as encoded records or raw file bytes,
 * and Leftovers shows whether a save left extra files. Cases that depend on file permissions go
 * through AsOrdinaryUser, because root is not bound by them. Calls that could block on a FIFO run
 * on a second thread with a time limit.
 */
#include "shell/settings_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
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
    // The shift wraps after 12 entries, so each mask is a single bit from 0x10 to 0x8000 and
    // passes the button-map check. Entry 13 gets 0x10 << 1 = 0x20.
    const uint32_t mask = 0x10u << (i % 12);
    for (int b = 0; b < 4; ++b) bytes[16 + 4 * i + b] = static_cast<uint8_t>(mask >> (8 * b));
  }
  return bytes;
}

// A file that is missing or cannot be opened gives an empty vector, the same as an empty file.
std::vector<uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Settings are compared through their encoded record, so fields that are not saved, such as
// musicVolume, play no part in the comparison.
SaveBytes Saved(const GameSettings& settings) { return EncodeSaveRecord(MakeSaveRecord(settings)); }

// Works on its own copy of the record. Players count from 0 and each map takes 32 bytes, so the
// map of player index 2 starts at 16 + 64 = 80.
std::vector<uint8_t> WithMap(std::vector<uint8_t> bytes, int player, const KeyMap& map) {
  for (int b = 0; b < 8; ++b) {
    const auto bits = static_cast<uint32_t>(map.buttonBits[b]);
    for (int i = 0; i < 4; ++i) bytes[16 + 32 * player + 4 * b + i] = static_cast<uint8_t>(bits >> (8 * i));
  }
  return bytes;
}

// Masks are given in button order. The list must not be longer than buttonBits, since the index is
// not checked.
KeyMap MapOf(std::initializer_list<uint32_t> bits) {
  KeyMap map;
  int b = 0;
  for (uint32_t bit : bits) map.buttonBits[b++] = static_cast<int32_t>(bit);
  return map;
}

// The default map with one button moved to another mask.
KeyMap DefaultWith(int button, uint32_t bits) {
  KeyMap map = GameSettings().keyMaps[0];
  map.buttonBits[button] = static_cast<int32_t>(bits);
  return map;
}

bool SameMap(const KeyMap& a, const KeyMap& b) {
  return std::equal(std::begin(a.buttonBits), std::end(a.buttonBits), std::begin(b.buttonBits));
}

// A status of -1 means that the run itself failed: no pipe, no fork, or a child that did not exit
// normally.
struct UserRun {
  int status;       // what the body returned; 77 when the user could not be changed
  std::string said;  // its standard error
};

// Runs `body` as a user that file permissions bind. Root reads and makes files anywhere,
// so as root the body runs in a child process as nobody.
UserRun AsOrdinaryUser(const std::function<int()>& body) {
  // Here the body runs in this process, but in the root case it runs in a child whose changes to
  // variables and test expectations never reach the parent. A body must therefore report only
  // through its status and standard error.
  if (geteuid() != 0) {
    ::testing::internal::CaptureStderr();
    const int status = body();
    return {status, ::testing::internal::GetCapturedStderr()};
  }
  int channel[2];
  if (pipe(channel) != 0) return {-1, "no pipe"};
  // Output still buffered at the fork would be copied into the child and written a second time
  // when the child flushes.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return {-1, "no fork"};
  if (child == 0) {
    close(channel[0]);
    dup2(channel[1], STDERR_FILENO);
    constexpr uid_t kNobody = 65534;
    // The group has to change first: once the user is nobody, the process no longer has the right
    // to change its group.
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(77);
    const int status = body();
    // _exit does not flush stdio buffers, so this is done by hand. _exit is used so that the child
    // does not run the exit handlers it inherited from the test program. Only the low 8 bits of
    // the status reach the parent, so bodies return small non-negative numbers and leave 77 alone.
    std::fflush(nullptr);
    _exit(status);
  }
  // While the parent holds its own write end, read would never report the end of the data and the
  // loop below would not finish.
  close(channel[1]);
  std::string said;
  char buffer[512];
  // The pipe is drained before waitpid. A child that filled the pipe would block in its write, and
  // a parent already waiting for it would then wait forever.
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    said.append(buffer, static_cast<size_t>(n));
  }
  close(channel[0]);
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return {-1, said};
  return {WEXITSTATUS(status), said};
}

// Gives each test an empty folder named after it, so that tests do not see each other's files.
// SetUp removes what an earlier run left there; the settings file itself is not created.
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
    // Whatever the test itself put into the folder is listed too, so callers expect or remove
    // those names. Subfolders are named but not searched.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename() != "wexla.dat") names.push_back(entry.path().filename());
    }
    return names;
  }

  fs::path folder;
  fs::path file;
};

TEST_F(SettingsFileTest, BrokenOrForeignFilesLeaveTheDefaultsUntilAKeptChangeReplacesThem) {
  // The tag is valid here, so only the length can make the reader refuse the file. The same holds
  // for the 143-byte case.
  std::vector<uint8_t> hundred(100, 0);
  hundred[0] = 41;
  std::vector<uint8_t> wrongTag = SampleRecord();
  wrongTag[0] = 42;
  std::vector<uint8_t> highByteTag = SampleRecord();
  highByteTag[1] = 1;  // 41 + 256
  std::vector<uint8_t> random(kSaveRecordSize);
  std::mt19937 generator(7);
  for (uint8_t& b : random) b = static_cast<uint8_t>(generator());
  // The fixed seed gives the same bytes on each run, and this byte makes sure that they do not
  // begin with the tag value 41.
  random[0] = 0x5A;
  std::vector<uint8_t> oneShort = SampleRecord();
  oneShort.pop_back();

  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"100 bytes starting 41 0", hundred}, {"wrong tag", wrongTag},
      {"tag 41 in the low byte only", highByteTag}, {"random bytes", random},
      {"143 bytes", oneShort}, {"empty file", {}}, {"10,000 zero bytes", std::vector<uint8_t>(10000, 0)},
  };
  const SaveBytes defaults = Saved(GameSettings());
  for (const auto& c : cases) {
    WriteAll(file, c.bytes);
    GameSettings settings;
    // Given a known value beforehand, so that the check below shows that a refused read leaves
    // this output alone as well.
    double scale = 2.0;
    EXPECT_FALSE(ReadSettingsFile(settings, scale, file.c_str())) << c.name;
    EXPECT_EQ(Saved(settings), defaults) << c.name << ": the defaults should stand";
    EXPECT_EQ(scale, 2.0) << c.name;
    EXPECT_EQ(ReadAll(file), c.bytes) << c.name << ": reading must not change the file";

    // A kept change replaces it with a whole, valid record.
    settings.difficulty = 2;
    ASSERT_TRUE(WriteSettingsFile(settings, file.c_str())) << c.name;
    EXPECT_EQ(ReadAll(file).size(), kSaveRecordSize) << c.name << ": a whole record replaces it";
    GameSettings back;
    ASSERT_TRUE(ReadSettingsFile(back, scale, file.c_str())) << c.name << ": the new file is valid";
    EXPECT_EQ(back.difficulty, 2) << c.name;
  }
}

TEST_F(SettingsFileTest, MissingFileOrDirectoryLeavesTheDefaultsAndCreatesNothing) {
  GameSettings settings;
  double scale = 2.0;
  EXPECT_FALSE(ReadSettingsFile(settings, scale, file.c_str()));
  EXPECT_FALSE(fs::exists(file)) << "reading must never create the file";

  // POSIX lets a directory be opened for reading although reading from it fails, so a successful
  // open is no proof of a record.
  fs::create_directory(file);
  EXPECT_FALSE(ReadSettingsFile(settings, scale, file.c_str()));
  EXPECT_EQ(Saved(settings), Saved(GameSettings()));
  EXPECT_EQ(scale, 2.0);
}

TEST_F(SettingsFileTest, FullRecordIsTakenEvenFromALongerFile) {
  // Gives files of 144 and 200 bytes. The 0xEE bytes past the record must have no effect.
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
    // This and the next line check both ends of the table: the first entry, and entry 3 * 8 + 7 =
    // 31, whose mask is 0x10 << 7 = 0x800.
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
    // Both bytes matter, and so does the sign: -3 is stored as FD FF, and 30000, which is 0x7530,
    // as 30 75.
    bytes[4] = static_cast<uint8_t>(stored);
    bytes[5] = static_cast<uint8_t>(stored >> 8);
    // Setting the low byte is enough, since SampleRecord leaves the high byte of this field at 0.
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
  // Shows that a flag is stored as the number it holds, not reduced to 0 or 1: -1 becomes FF FF in
  // the expected bytes below.
  settings.showDamage = -1;
  settings.keyMaps[2].buttonBits[kKeyStart] = 0x4000;
  settings.musicVolume = 12;  // not saved
  // The 0xFF filling also shows that the zeros in the reserved bytes come from the save and are
  // not left from the old file.
  WriteAll(file, std::vector<uint8_t>(200, 0xFF));  // a longer file is replaced

  ASSERT_TRUE(WriteSettingsFile(settings, file.c_str()));
  const std::vector<uint8_t> bytes = ReadAll(file);
  ASSERT_EQ(bytes.size(), kSaveRecordSize);
  // In pairs: tag 41, difficulty 2, scale 3, dialogue 0, shadows 1, damage -1, then the four
  // reserved bytes.
  const std::vector<uint8_t> head = {41, 0, 2, 0, 3, 0, 0, 0, 1, 0, 0xFF, 0xFF, 0, 0, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 16), head);
  // Player 3's start: offset 80 + 4 * 2, little-endian.
  EXPECT_EQ(bytes[88], 0x00);
  EXPECT_EQ(bytes[89], 0x40);
  // The message is built only when the check fails, so Leftovers()[0] is not evaluated on an empty
  // list.
  EXPECT_TRUE(Leftovers().empty()) << "a temporary file was left behind: " << Leftovers()[0];

  GameSettings back;
  double scale = 2.0;
  ASSERT_TRUE(ReadSettingsFile(back, scale, file.c_str()));
  EXPECT_EQ(Saved(back), Saved(settings));
  // The 12 set above was not saved, so a fresh GameSettings keeps its own 70.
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
  // Only the soft limit is lowered, because a process may raise it back up to the hard limit
  // without privileges.
  small.rlim_cur = 100;
  // Going over the limit raises SIGXFSZ, which ends the process by default. When the signal is
  // ignored, the write fails with an error instead, which is the path to be tested.
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = WriteSettingsFile(GameSettings(), file.c_str());
  // The limit applies to the whole process, including any file the test program writes, so it is
  // restored before a check can fail and print.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(ReadAll(file), previous) << "a short write must not touch the old file";
  EXPECT_TRUE(Leftovers().empty()) << "a temporary file was left behind: " << Leftovers()[0];
}

TEST_F(SettingsFileTest, FailedWriteSaysSoNamingTheFile) {
  // A directory under the file's name makes the save fail for root too, so this test needs no
  // change of user.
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
  // Opening a FIFO for reading normally blocks until a writer appears. On a thread of its own,
  // such a wait shows up as a timeout and does not stall the test program.
  auto reading = std::async(std::launch::async, [&] {
    return ReadSettingsFile(settings, scale, file.c_str());
  });
  if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    // Free the stuck reader with a full record, then fail.
    const int fd = open(file.c_str(), O_WRONLY | O_NONBLOCK);
    const std::vector<uint8_t> record = SampleRecord();
    // A non-blocking open for writing fails when nobody has the FIFO open for reading, so there
    // may be no descriptor to write to.
    if (fd >= 0) {
      EXPECT_EQ(write(fd, record.data(), record.size()), static_cast<ssize_t>(record.size()));
      close(fd);
    }
    // The thread uses settings and scale by reference, and the future from std::async blocks in
    // its destructor, so the reader has to finish before FAIL returns from the test.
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
  // The target is resolved from the folder that holds the link, not from the working directory, so
  // the save has to resolve it the same way.
  fs::create_symlink("kept/mine.dat", file);  // relative to the link's folder

  GameSettings settings;
  double scale = 2.0;
  ASSERT_TRUE(ReadSettingsFile(settings, scale, file.c_str())) << "read through the link";
  // The sample record holds difficulty 3, so a 0 in byte 2 of the target can only come from this
  // save.
  settings.difficulty = 0;
  ASSERT_TRUE(WriteSettingsFile(settings, file.c_str()));
  EXPECT_TRUE(fs::is_symlink(file)) << "the save replaced the link with a plain file";
  EXPECT_EQ(fs::read_symlink(file), "kept/mine.dat");
  const std::vector<uint8_t> saved = ReadAll(real / "mine.dat");
  ASSERT_EQ(saved.size(), kSaveRecordSize);
  EXPECT_EQ(saved[2], 0) << "the target holds the new difficulty";
  EXPECT_EQ(Leftovers(), std::vector<std::string>{"kept"}) << "nothing left beside the link";
  // The count of 1 is mine.dat itself.
  EXPECT_EQ(std::distance(fs::directory_iterator(real), fs::directory_iterator()), 1)
      << "no temporary left beside the target";

  // A link whose target is missing gets its target made, as a direct write would.
  fs::remove(real / "mine.dat");
  ASSERT_TRUE(WriteSettingsFile(settings, file.c_str()));
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(ReadAll(real / "mine.dat").size(), kSaveRecordSize);

  // A link to a device is refused, and stays.
  fs::remove(file);
  // Bytes written to /dev/null are accepted and discarded, so a save that went through would
  // report success and keep nothing.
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
  // Mode 0555 lets the user list and enter the folder but not add, rename or remove entries, which
  // rules out a temporary file. Writing into the existing file remains possible through its own
  // mode of 0666.
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  // The other user also has to pass through the parent folder to reach the file.
  ASSERT_EQ(chmod(TestTempDir().c_str(), 0755), 0);
  GameSettings settings;
  settings.difficulty = 0;
  settings.keyMaps[1].buttonBits[kKeyStart] = 0x400;

  const UserRun run = AsOrdinaryUser([&] {
    // Make sure the folder really refuses a new file to this user.
    const std::string probe = (folder / "probe").string();
    const int fd = open(probe.c_str(), O_CREAT | O_WRONLY, 0600);
    // 78 keeps a folder that allowed the new file apart from a save that failed, which gives 1.
    if (fd >= 0) return 78;
    return WriteSettingsFile(settings, file.c_str()) ? 0 : 1;
  });
  // Restored before the first check that can leave the test, so that a later run can clear the
  // folder even when it is not root.
  chmod(folder.c_str(), 0755);
  if (run.status == 77) GTEST_SKIP() << "cannot become nobody here";
  ASSERT_NE(run.status, 78) << "the folder let nobody make a file";
  EXPECT_EQ(run.status, 0) << "the save should fall back to writing the file in place; said: "
                           << run.said;
  const std::vector<uint8_t> bytes = ReadAll(file);
  ASSERT_EQ(bytes.size(), kSaveRecordSize);
  EXPECT_EQ(bytes[2], 0) << "the new difficulty is in the file";
  // Player 2's map starts at 16 + 32 = 48 and start is its third mask, 8 bytes further on. 0x400
  // is stored as 00 04 00 00.
  EXPECT_EQ(bytes[48 + 8], 0x00);
  EXPECT_EQ(bytes[48 + 9], 0x04) << "player 2's new start button is in the file";
  EXPECT_TRUE(Leftovers().empty());
}

// A wexla.dat this user may write but not read may hold his key maps: start-up takes the
// defaults, and a kept change must leave the file exactly as it was, whether the save
// would go through a temporary, straight into the file (no room for a temporary) or
// through a link.
TEST_F(SettingsFileTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  ASSERT_EQ(chmod(TestTempDir().c_str(), 0755), 0);
  const std::vector<uint8_t> previous = SampleRecord();
  const struct {
    const char* name;
    mode_t folderMode;
    bool throughLink;
  } cases[] = {
      {"room for a temporary", 0777, false},
      {"no room for a temporary", 0555, false},
      {"through a link", 0777, true},
  };
  for (const auto& c : cases) {
    chmod(folder.c_str(), 0755);
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The file that holds the bytes. In the link case wexla.dat only points to it, so modes and
    // contents are set and checked on this path.
    const fs::path real = c.throughLink ? folder / "mine.dat" : file;
    WriteAll(real, previous);
    if (c.throughLink) fs::create_symlink("mine.dat", file);
    // Write permission without read permission: opening the file for writing would succeed, so
    // only the save's own refusal protects the contents.
    ASSERT_EQ(chmod(real.c_str(), 0222), 0);
    // Comes after the files and the link are made, because mode 0555 would stop an ordinary user
    // from creating them. With 0777 the other user could make a temporary and rename it over the
    // file, so the folder does not protect it there.
    ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);

    const UserRun run = AsOrdinaryUser([&] {
      GameSettings settings;
      double scale = 2.0;
      if (ReadSettingsFile(settings, scale, file.c_str())) return 2;
      if (Saved(settings) != Saved(GameSettings())) return 3;
      settings.difficulty = 0;  // the kept change
      // A save that reports success is the failure here, so it gives 4, and a refused one gives 0.
      // The numbers 2 to 4 tell the parent which step went wrong.
      return WriteSettingsFile(settings, file.c_str()) ? 4 : 0;
    });
    chmod(folder.c_str(), 0755);
    // An ordinary user needs read permission back before ReadAll can compare the contents.
    chmod(real.c_str(), 0644);
    if (run.status == 77) GTEST_SKIP() << "cannot become nobody here";
    EXPECT_NE(run.status, 2) << c.name << ": an unreadable file should not be taken";
    EXPECT_NE(run.status, 3) << c.name << ": the defaults should stand";
    EXPECT_NE(run.status, 4) << c.name << ": the save should report that it kept the file";
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_EQ(ReadAll(real), previous) << c.name << ": the file must stay byte for byte";
    EXPECT_NE(run.said.find("kept because it could not be read"), std::string::npos)
        << c.name << ": the save should say why it kept the file, said: \"" << run.said << "\"";
    EXPECT_NE(run.said.find(file.string()), std::string::npos) << c.name << ": naming it";
    if (c.throughLink) {
      EXPECT_TRUE(fs::is_symlink(file)) << c.name << ": the link stays";
    }
    std::vector<std::string> left = Leftovers();
    // In the link case the test made this file itself.
    std::erase(left, "mine.dat");
    EXPECT_TRUE(left.empty()) << c.name << ": a temporary was left behind: " << left[0];
  }
}

// A map is sound when each of its eight masks has exactly one bit set and that bit is not the sign
// bit. Buttons may share a bit: 0x40 for all eight passes, while 0x8000 | 0x4000 on one button
// fails.
TEST(KeyMapCheck, SoundMapsPassAndDamagedOnesFail) {
  std::mt19937 generator(26);
  KeyMap random;
  // The seed is fixed, so these masks are the same on each run.
  for (int32_t& bits : random.buttonBits) bits = static_cast<int32_t>(generator());
  const struct {
    const char* name;
    KeyMap map;
    bool sound;
  } cases[] = {
      {"the default map", GameSettings().keyMaps[0], true},
      {"A and B swapped, start on button 3", MapOf({0x20, 0x10, 0x40, 0x1000, 0x8, 0x1, 0x4, 0x2}), true},
      {"buttons on the highest bit a joystick reports", DefaultWith(kKeyA, 0x40000000), true},
      {"a button on a direction no direction uses", MapOf({0x1, 0x20, 0x8000, 0x1000, 0x8, 0x10, 0x4, 0x2}), true},
      {"random masks", random, false},
      {"A on no bit", DefaultWith(kKeyA, 0), false},
      {"start on two bits", DefaultWith(kKeyStart, 0x8000 | 0x4000), false},
      {"select on the sign bit no pad reports", DefaultWith(kKeySelect, 0x80000000u), false},
      {"every bit", DefaultWith(kKeyB, 0xFFFFFFFFu), false},
      // The key configuration writes these: a button pressed on two rows.
      {"B on A's bit", DefaultWith(kKeyB, 0x10), true},
      {"start on select's bit", DefaultWith(kKeyStart, 0x1000), true},
      {"A on the up direction's bit", DefaultWith(kKeyA, 0x8), true},
      {"left on right's bit", DefaultWith(kKeyLeft, 0x4), true},
      {"every button on one bit", MapOf({0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40}), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyMapIsSound(c.map), c.sound) << c.name << " should be " << (c.sound ? "sound" : "damaged");
  }
}

// Damage is judged per player: a bad map is replaced by the default, while the other maps and
// fields are still taken from the file and the read still succeeds.
TEST_F(SettingsFileTest, ADamagedButtonMapGivesThatPlayerTheDefaultMapAndSaysSoOnce) {
  std::mt19937 generator(41);
  KeyMap random;
  for (int32_t& bits : random.buttonBits) bits = static_cast<int32_t>(generator());
  const KeyMap twoBits = DefaultWith(kKeyB, 0x20 | 0x40);         // B on two buttons
  const KeyMap impossible = DefaultWith(kKeyStart, 0x80000000u);  // a bit no pad reports
  const struct {
    const char* name;
    std::vector<std::pair<int, KeyMap>> damaged;  // player index, map
  } cases[] = {
      {"random masks for player 1", {{0, random}}},
      {"two bits for player 2", {{1, twoBits}}},
      {"an impossible bit for player 4", {{3, impossible}}},
      {"players 1 and 3 at once", {{0, twoBits}, {2, impossible}}},
      {"every player", {{0, random}, {1, twoBits}, {2, impossible}, {3, DefaultWith(kKeyA, 0)}}},
  };
  const GameSettings defaults;
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes = SampleRecord();
    // The index counts from 0, while the message on standard error counts players from 1.
    for (const auto& [player, map] : c.damaged) bytes = WithMap(bytes, player, map);
    WriteAll(file, bytes);
    GameSettings settings;
    double scale = 2.0;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(ReadSettingsFile(settings, scale, file.c_str())) << c.name;
    const std::string said = ::testing::internal::GetCapturedStderr();

    // The rest of the record is taken as it stands.
    EXPECT_EQ(settings.difficulty, 3) << c.name << ": the valid difficulty should be taken";
    EXPECT_EQ(settings.windowScale, 4) << c.name;
    EXPECT_EQ(scale, 4.0) << c.name;
    EXPECT_EQ(settings.showShadows, 1) << c.name;
    GameSettings stored;
    double ignored = 2.0;
    // Decodes the undamaged record from memory, which gives the maps that players without damage
    // must end up with.
    ASSERT_TRUE(ReadSettingsBytes(SampleRecord().data(), kSaveRecordSize, stored, ignored, nullptr));
    std::string expected;
    for (int p = 0; p < 4; ++p) {
      const bool damaged = std::any_of(c.damaged.begin(), c.damaged.end(),
                                       [p](const auto& d) { return d.first == p; });
      const KeyMap& want = damaged ? defaults.keyMaps[p] : stored.keyMaps[p];
      EXPECT_TRUE(SameMap(settings.keyMaps[p], want))
          << c.name << ": player " << p + 1 << " should have " << (damaged ? "the default map" : "his map from the file");
      if (damaged) {
        // Lines are collected in player order and compared as a whole, which fixes their number,
        // order and wording. Damage to players 1 and 3 must give two lines, player 1 first.
        expected += "morvane: player " + std::to_string(p + 1) + "'s button map in " + file.string() +
                    " is damaged; the default map is used\n";
      }
    }
    EXPECT_EQ(said, expected) << c.name << ": one line per damaged map";
    // The default map replaces the damaged one in memory only; the file keeps the damaged bytes.
    EXPECT_EQ(ReadAll(file), bytes) << c.name << ": reading must not change the file";
  }

  // Sound maps say nothing.
  WriteAll(file, SampleRecord());
  GameSettings settings;
  double scale = 2.0;
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(ReadSettingsFile(settings, scale, file.c_str()));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "a sound record should read silently";
}

// Reading or writing any of these must come back at once: a FIFO reached directly or
// through a link, a folder, links that lead nowhere.
TEST_F(SettingsFileTest, AFolderAFifoOrALinkNeverHangs) {
  // The FIFO and the folder box are targets for the link cases. They are made once and have to
  // outlast the whole loop.
  const fs::path fifo = folder / "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
  fs::create_directory(folder / "box");
  const struct {
    const char* name;
    // Returns void because the ASSERT macros can only be used in functions that do. A failed one
    // leaves just this function, not the test.
    std::function<void()> make;
  } cases[] = {
      {"a folder", [&] { fs::create_directory(file); }},
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0666), 0); }},
      {"a link to a FIFO", [&] { fs::create_symlink("pipe", file); }},
      {"a link to a folder", [&] { fs::create_symlink("box", file); }},
      {"a link to itself", [&] { fs::create_symlink("wexla.dat", file); }},
      {"two links to each other", [&] {
         fs::create_symlink("other", file);
         fs::create_symlink("wexla.dat", folder / "other");
       }},
  };
  for (const auto& c : cases) {
    // The previous case may have left a folder, which needs remove_all. On a link it removes the
    // link and not its target, so pipe and box survive.
    fs::remove_all(file);
    // Exists only after the case with two links; removing a missing path is not an error.
    fs::remove(folder / "other");
    c.make();
    GameSettings settings;
    double scale = 2.0;
    ::testing::internal::CaptureStderr();  // the refused saves say why
    // Runs the read and the save on one thread, so a single time limit covers both.
    auto run = std::async(std::launch::async, [&] {
      const bool read = ReadSettingsFile(settings, scale, file.c_str());
      settings.difficulty = 0;
      return std::make_pair(read, WriteSettingsFile(settings, file.c_str()));
    });
    if (run.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      // Free a reader stuck on either FIFO, then fail.
      for (const fs::path& stuck : {fifo, file}) {
        // On Linux, opening a FIFO for both reading and writing does not wait for another process,
        // so this works whether or not a reader is there.
        const int fd = open(stuck.c_str(), O_RDWR | O_NONBLOCK);
        // The path can also be a folder or a link that leads nowhere, which cannot be opened this
        // way.
        if (fd < 0) continue;
        const std::vector<uint8_t> record = SampleRecord();
        EXPECT_EQ(write(fd, record.data(), record.size()), static_cast<ssize_t>(record.size()));
        close(fd);
      }
      // The thread uses this iteration's variables by reference, so it must end before the loop
      // moves on.
      run.wait();
      ::testing::internal::GetCapturedStderr();
      ADD_FAILURE() << c.name << ": reading or writing the settings should not wait";
      continue;
    }
    const auto [read, written] = run.get();
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(read) << c.name;
    EXPECT_FALSE(written) << c.name << " should not be written";
    EXPECT_EQ(scale, 2.0) << c.name;
    // In the case of a link to the FIFO, this shows that the save did not replace the link's
    // target with a plain file.
    EXPECT_TRUE(fs::is_fifo(fifo)) << c.name << ": the FIFO stays";
  }
}

TEST(SaveRecordBytes, ReservedBytesAreNeverRead) {
  std::vector<uint8_t> bytes = SampleRecord();
  // The record must still be accepted with these bytes set, and they must not be carried over:
  // encoding the settings again gives zeros in their place.
  for (int i = 12; i < 16; ++i) bytes[i] = 0xAB;
  GameSettings settings;
  double scale = 2.0;
  ASSERT_TRUE(ReadSettingsBytes(bytes.data(), bytes.size(), settings, scale));
  const SaveBytes out = Saved(settings);
  for (int i = 12; i < 16; ++i) EXPECT_EQ(out[i], 0) << "reserved byte " << i;
  // No bytes at all are refused like any other short record.
  EXPECT_FALSE(ReadSettingsBytes(nullptr, 0, settings, scale));
}

}  // namespace
