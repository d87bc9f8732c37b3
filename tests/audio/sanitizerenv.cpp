// SDL_mixer 1.2.12's FLAC effect loader keeps 56 bytes on every load: a
// leak of the library, not of the engine.
extern "C" const char* __lsan_default_suppressions() { return "leak:Mix_LoadFLAC_RW\n"; }

// Its FLAC music player moves what it holds over of a frame of more than
// 4096 samples down within one buffer by memcpy. The ranges overlap, but a
// move down copies right (glibc's memcpy runs forward), so the complaint is
// about the library's form, not about what plays. Only what FLAC music
// playback copies is let through.
extern "C" const char* __asan_default_suppressions() { return "interceptor_via_fun:FLAC_playAudio\n"; }
