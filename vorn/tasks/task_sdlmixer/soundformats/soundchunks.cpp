#include "vorn/tasks/task_sdlmixer/soundformats/soundchunks.h"

#include <istream>

namespace vorn {

uint64_t ReadLE(const unsigned char* bytes, int count) {
  uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

uint64_t ReadBE(const unsigned char* bytes, int count) {
  uint64_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
  return value;
}

std::string ChunkId(const unsigned char* id) { return std::string(reinterpret_cast<const char*>(id), 4); }

std::string ChunkName(const unsigned char* id) {
  std::string name;
  for (int i = 0; i < 4; ++i) name += (id[i] >= 0x20 && id[i] < 0x7f) ? static_cast<char>(id[i]) : '?';
  return "\"" + name + "\"";
}

bool ReadBytes(std::istream& in, unsigned char* bytes, std::streamsize count) {
  in.read(reinterpret_cast<char*>(bytes), count);
  return in.gcount() == count;
}

bool StreamSize(std::istream& in, uint64_t& size) {
  in.clear();
  in.seekg(0, std::ios::end);
  const std::streamoff end = in.tellg();
  in.seekg(0, std::ios::beg);
  if (end < 0 || !in) return false;
  size = static_cast<uint64_t>(end);
  return true;
}

std::string ChunkPastEnd(const unsigned char* id, uint64_t length, uint64_t left) {
  return "chunk " + ChunkName(id) + " of " + NumberText(length) + " bytes runs past the end of the file (" +
         NumberText(left) + " bytes left)";
}

}  // namespace vorn
