// SDL_mixer 1.2.12's FLAC effect loader keeps 56 bytes on every load: a
// leak of the library, not of the engine.
extern "C" const char* __lsan_default_suppressions() { return "leak:Mix_LoadFLAC_RW\n"; }
