#ifndef VORN_GFX_SDL_PICTUREFORMATS_PNGLIMITS_H
#define VORN_GFX_SDL_PICTUREFORMATS_PNGLIMITS_H

// libpng 1.6's own caps on what it reads of a PNG's chunks (as Debian builds
// it), and the PNG check's limits beside them.

namespace vorn {

// The longest chunk libpng reads without a warning, and the most it
// allocates for one chunk's inflated data (PNG_USER_CHUNK_MALLOC_MAX).
const unsigned long LIBPNG_CHUNK_BYTES = 8000000;
// The text and suggested-palette chunks libpng keeps: it warns at the
// 999th and skips the rest (PNG_USER_CHUNK_CACHE_MAX, 1000, less one).
const unsigned long LIBPNG_KEPT_TEXT_CHUNKS = 998;

// The bytes libpng may inflate (and allocate for what it inflates) from all
// a PNG's compressed chunks together: its zTXt and compressed iTXt chunks,
// which it inflates twice (once to size, once to keep), and its iCCP
// profile. Real text chunks hold a few kilobytes; real ICC profiles a few
// kilobytes to a few hundred (the large RGB ones measured here are 557 KB
// and 654 KB), and the largest a few megabytes. libpng allocates up to its
// cap of 8,000,000 bytes for one profile: the whole file may cost it what
// one chunk at that cap costs, and so no more than a 7.6 MiB profile.
const unsigned long long MAX_PNG_INFLATED_BYTES = 8000000;

// libpng warns once for each tag of an ICC profile whose data does not
// start on a multiple of 4 bytes, and reads on. The ICC format asks for
// that alignment; one profile shipped with Windows (CNHP730S.icc) breaks it
// for a few of its tags. More than this many is no real profile, and is as
// many lines on standard error.
const unsigned long MAX_PNG_MISALIGNED_PROFILE_TAGS = 8;

}  // namespace vorn

#endif
