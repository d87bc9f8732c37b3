/*
 * Splits the file name and extension out of the relative path, and gets existence, size and write
 * time from the file system singleton. Each of those three calls makes its own GetFileInfo query,
 * so they can disagree if the file changes in between.
 */
#include "vorn/io/cfilename.h"

#include "vorn/io/cfilesystem.h"

namespace vorn {

namespace {
std::string TextAfterLast(const std::string& text, char c) {
  std::string::size_type at = text.rfind(c);
  return at == std::string::npos ? std::string() : text.substr(at + 1);
}
}  // namespace

std::string CFileName::GetFilename() const { return TextAfterLast(GetRelativePath(), '/'); }

std::string CFileName::GetExtension() const { return TextAfterLast(GetRelativePath(), '.'); }

bool CFileName::Exists() const { return CFileSystem::GetSingletonPtr()->GetFileInfo(*this).exists; }

int32_t CFileName::GetSize() const { return CFileSystem::GetSingletonPtr()->GetFileInfo(*this).size; }

int32_t CFileName::GetModificationTime() const {
  return CFileSystem::GetSingletonPtr()->GetFileInfo(*this).time;
}

}  // namespace vorn
