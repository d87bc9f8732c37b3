// File names, file information and reading streams through the installed
// basic implementation, on files the tests make.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/tempdir.h"
#include "vorn/io/cfilename.h"
#include "vorn/io/cfilesystem.h"
#include "vorn/io/cfilesystembasicimpl.h"
#include "workingdirectory.h"

namespace {

using vorn::CFileName;
using vorn::CFileSystem;
using vorn::CInputStream;

// A scratch folder that is also the paths' working directory.
class FileSystemTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the guard is made from myDir's path after myDir
  // exists; it is destroyed first, putting the old working directory back before myDir goes.
  FileSystemTest() : myWorking(myDir.Path()) {}
  // Every test reaches the one shared file system through this singleton, so an implementation set
  // in one test stays in place for the next.
  CFileSystem* Files() { return CFileSystem::GetSingletonPtr(); }
  // One byte more than asked is filled with 'Z', so bytes the stream did not write stay
  // recognisable. Only the first n bytes are returned; a zero or negative count gives an empty
  // string and is passed back through count when one is given.
  std::string Read(CInputStream& stream, int size, int* count = nullptr) {
    std::vector<char> buffer(size + 1, 'Z');
    int n = stream.Read(buffer.data(), size);
    if (count) *count = n;
    return std::string(buffer.data(), n > 0 ? n : 0);
  }

  vorn::testing::CTempDir myDir;
  vorn::testing::CWorkingDirectory myWorking;
};

// No fixture here: the working directory is the made-up /w, and names are only parsed, never
// looked up on disk.
TEST(FileName, GivesNameAndExtensionOfTheRelativePath) {
  vorn::testing::CWorkingDirectory w("/w");
  struct CNameCase {
    const char* path;
    const char* filename;
    const char* extension;
  };
  // The extension is whatever follows the path's last dot, even a dot in a folder name: a.d/noext
  // gives d/noext. The expected file name is empty for a bare name, with or without a dot, but set
  // once a folder precedes it. Backslashes separate folders just as slashes do.
  const std::vector<CNameCase> cases = {
      {"dir/file.tar.gz", "file.tar.gz", "gz"},
      {"noext", "", ""},
      {"file.txt", "", "txt"},
      {"a.d/noext", "noext", "d/noext"},
      {"/elsewhere/x.png", "x.png", "png"},
      {"", "", ""},
      {"dir\\sub\\n.ogf", "n.ogf", "ogf"},
  };
  for (const CNameCase& c : cases) {
    CFileName name(c.path);
    EXPECT_EQ(c.filename, name.GetFilename()) << c.path;
    EXPECT_EQ(c.extension, name.GetExtension()) << c.path;
  }
  // A relative path is made absolute against /w, the working directory at the moment the path is
  // made.
  EXPECT_EQ("/w/a/b", CFileName(vorn::CPath("a/b")).GetAbsolutePath());
}

TEST_F(FileSystemTest, ReportsExistenceSizeAndLastWriteTime) {
  vorn::testing::WriteFile("data.bin", std::string(1234, 'x'));
  // utimbuf holds the access time, then the modification time; the two differ so the check below
  // shows which one GetModificationTime reports.
  utimbuf times{1000000000, 1234567890};
  ASSERT_EQ(0, utime("data.bin", &times));

  CFileName name("data.bin");
  EXPECT_TRUE(name.Exists());
  EXPECT_EQ(1234, name.GetSize());
  EXPECT_EQ(1234567890, name.GetModificationTime());

  // The same file, named by its absolute path and asked through the file system rather than
  // CFileName, must give the same answers.
  vorn::CFileInfo info = Files()->GetFileInfo(Files()->CreateFileName(vorn::CPath(myDir.File("data.bin"))));
  EXPECT_TRUE(info.exists);
  EXPECT_EQ(1234, info.size);
}

TEST_F(FileSystemTest, MissingFilesAndDirectories) {
  // A directory counts as existing, yet its size and time are expected to be 0, as for a missing
  // file.
  ASSERT_EQ(0, mkdir("folder", 0755));
  vorn::testing::WriteFile("Case.txt", "x");
  struct CInfoCase {
    const char* path;
    bool exists;
  };
  // case.txt is missing although Case.txt exists, so names are matched with their case;
  // folder/../Case.txt is found through the folder.
  for (const CInfoCase& c : std::vector<CInfoCase>{{"missing.txt", false}, {"case.txt", false},
                                                   {"folder", true}, {"folder/../Case.txt", true}}) {
    vorn::CFileInfo info = Files()->GetFileInfo(CFileName(c.path));
    EXPECT_EQ(c.exists, info.exists) << c.path;
    // Case.txt exists, so its size and time are its own rather than 0 and are not checked.
    if (std::string(c.path) != "folder/../Case.txt") {
      EXPECT_EQ(0, info.size) << c.path;
      EXPECT_EQ(0, info.time) << c.path;
    }
  }
}

// The text has 34 characters. Reads of 9 and 8 take 17, a read of 100 gets the remaining 17, and a
// read at the end gets 0 and an empty string.
TEST_F(FileSystemTest, StreamReadsTheFileInPieces) {
  vorn::testing::WriteFile("text.txt", "first 9, then eight, then the rest");
  CInputStream stream = Files()->OpenInputStream(CFileName("text.txt"));
  ASSERT_TRUE(stream.IsOpen());
  EXPECT_EQ("first 9, ", Read(stream, 9));
  EXPECT_EQ("then eig", Read(stream, 8));
  int count = -1;
  EXPECT_EQ("ht, then the rest", Read(stream, 100, &count));
  EXPECT_EQ(17, count);
  EXPECT_EQ("", Read(stream, 10, &count));
  EXPECT_EQ(0, count);
}

// A stream that found no file, opened a directory, was closed or was made by default reads 0 bytes
// and leaves every byte of the buffer as it was; Close on such a stream is allowed.
TEST_F(FileSystemTest, AbsentClosedAndDirectoryStreamsLeaveTheBufferAlone) {
  ASSERT_EQ(0, mkdir("folder", 0755));
  vorn::testing::WriteFile("text.txt", "content");
  CInputStream missing = Files()->OpenInputStream(CFileName("missing.txt"));
  CInputStream folder = Files()->OpenInputStream(CFileName("folder"));
  CInputStream closed = Files()->OpenInputStream(CFileName("text.txt"));
  closed.Close();
  CInputStream empty;
  for (CInputStream* s : {&missing, &folder, &closed, &empty}) {
    EXPECT_FALSE(s->IsOpen());
    char buffer[8];
    std::memset(buffer, 'Z', sizeof(buffer));
    EXPECT_EQ(0, s->Read(buffer, 8));
    EXPECT_EQ(std::string(8, 'Z'), std::string(buffer, 8));
    s->Close();
  }
  // An open stream also reads 0 for a zero or negative size and for a null buffer, writing
  // nothing.
  char buffer[4] = {'Z', 'Z', 'Z', 'Z'};
  CInputStream open = Files()->OpenInputStream(CFileName("text.txt"));
  EXPECT_EQ(0, open.Read(buffer, 0));
  EXPECT_EQ(0, open.Read(buffer, -5));
  EXPECT_EQ(0, open.Read(nullptr, 4));
  EXPECT_EQ('Z', buffer[0]);
}

// Each OpenInputStream has its own position in the file, and closing one stream leaves the others
// readable. A copy, whether made by construction or by assignment, shares the position of its
// source.
TEST_F(FileSystemTest, StreamsOnOneFileReadIndependentlyAndCopiesShareTheFile) {
  vorn::testing::WriteFile("text.txt", "abcdefghijklmnopqrstuvwxyz");
  CInputStream a = Files()->OpenInputStream(CFileName("text.txt"));
  CInputStream b = Files()->OpenInputStream(CFileName("text.txt"));
  EXPECT_EQ("abcdefghi", Read(a, 9));
  a.Close();
  EXPECT_EQ("abcdefgh", Read(b, 8));
  // a is closed, so it reads nothing although 17 letters remain.
  EXPECT_EQ("", Read(a, 9));
  EXPECT_EQ("ijklmnopq", Read(b, 9));

  CInputStream first = Files()->OpenInputStream(CFileName("text.txt"));
  EXPECT_EQ("abc", Read(first, 3));
  CInputStream second(first);
  CInputStream third;
  // The self-assignment below must leave third sharing first's position.
  third = first;
  third = third;
  first.Close();
  EXPECT_FALSE(first.IsOpen());
  EXPECT_TRUE(second.IsOpen());
  // first has read abc, so the shared position is at d. second's read of def moves third's
  // position too, so third then reads ghi.
  EXPECT_EQ("def", Read(second, 3)) << "copies share one position";
  second.Close();
  EXPECT_EQ("ghi", Read(third, 3));
}

TEST_F(FileSystemTest, StreamStaysOpenAfterTheFileIsRemoved) {
  vorn::testing::WriteFile("gone.txt", "still here");
  CInputStream stream = Files()->OpenInputStream(CFileName("gone.txt"));
  // On POSIX an open file's contents stay readable after its name is unlinked: the name no longer
  // exists, but the stream still reads all 10 characters.
  ASSERT_EQ(0, unlink("gone.txt"));
  EXPECT_FALSE(CFileName("gone.txt").Exists());
  EXPECT_EQ("still here", Read(stream, 10));
}

// Clears the implementation of the shared singleton, so the end of this test must put a basic one
// back or later tests would run without one.
TEST(FileSystemWithoutImpl, AnswersEmptyResults) {
  vorn::testing::CTempDir dir;
  vorn::testing::CWorkingDirectory w(dir.Path());
  vorn::testing::WriteFile("text.txt", "content");
  CFileSystem* files = CFileSystem::GetSingletonPtr();
  files->SetImpl(vorn::CSmartPtr<vorn::IFileSystemImpl>());

  CFileName name("text.txt");
  EXPECT_FALSE(name.Exists());
  EXPECT_EQ(0, name.GetSize());
  // Without an implementation, the name made from any path is answered with the working directory
  // itself.
  EXPECT_EQ(vorn::GetWorkingDirectory(), files->CreateFileName(vorn::CPath("x/y")).GetAbsolutePath());
  CInputStream stream = files->OpenInputStream(name);
  EXPECT_FALSE(stream.IsOpen());
  char c = 'Z';
  EXPECT_EQ(0, stream.Read(&c, 1));
  EXPECT_EQ('Z', c);

  // With the basic implementation back, the same CFileName finds the file, so the answer comes
  // from the current implementation rather than being fixed when the name was made.
  files->SetImpl(vorn::CSmartPtr<vorn::IFileSystemImpl>(new vorn::CFileSystemBasicImpl));
  EXPECT_TRUE(name.Exists());
}

// Making a CFileSystemBasicImpl replaces /somewhere/else with the process's current directory, the
// temporary folder; the relative WriteFile below then lands where own.txt is looked up.
TEST(FileSystemBasicImpl, TakesTheCurrentDirectoryAsWorkingDirectory) {
  vorn::testing::CTempDir dir;
  vorn::testing::CWorkingDirectory w("/somewhere/else");
  vorn::CFileSystemBasicImpl impl;
  EXPECT_EQ(dir.Path(), vorn::GetWorkingDirectory());
  vorn::testing::WriteFile("own.txt", "12345");
  EXPECT_EQ(5, impl.GetFileInfo(impl.CreateFileName(vorn::CPath("own.txt"))).size);
}

TEST(FileSystemBasicImpl, KeepsTheWorkingDirectoryWhenTheCurrentOneIsGone) {
  vorn::testing::CTempDir dir;
  // The process moves into doomed and deletes it, so its current directory no longer exists when
  // the implementation is made, and the /kept working directory must stay.
  ASSERT_EQ(0, mkdir("doomed", 0755));
  ASSERT_EQ(0, chdir("doomed"));
  ASSERT_EQ(0, rmdir((dir.Path() + "/doomed").c_str()));
  vorn::testing::CWorkingDirectory w("/kept");
  vorn::CFileSystemBasicImpl impl;
  EXPECT_EQ("/kept", vorn::GetWorkingDirectory());
  EXPECT_EQ("/kept/x", vorn::CPath("x").GetAbsolutePath());
  // Leaves the deleted directory for the temporary folder again.
  ASSERT_EQ(0, chdir(dir.Path().c_str()));
}

// Nests folders named with 100 'd' characters until the path is at least 1500 long; a 20-character
// temporary path needs 15 levels, giving 1535 characters. The whole current directory must still
// be reported.
TEST(FileSystemBasicImpl, ReadsWorkingDirectoriesLongerThanItsBuffer) {
  vorn::testing::CTempDir dir;
  std::string deep = dir.Path();
  while (deep.size() < 1500) {
    const std::string part(100, 'd');
    ASSERT_EQ(0, mkdir(part.c_str(), 0755));
    ASSERT_EQ(0, chdir(part.c_str()));
    deep += "/" + part;
  }
  vorn::testing::CWorkingDirectory w("/before");
  vorn::CFileSystemBasicImpl impl;
  EXPECT_EQ(deep, vorn::GetWorkingDirectory());
  ASSERT_EQ(0, chdir(dir.Path().c_str()));
}

}  // namespace
