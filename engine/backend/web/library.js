// Script functions the web backend calls. schoolday_keep_sdl_helpers pulls in what our SDL's sound
// and events call from their JavaScript (Emscripten's own SDL port asks for the same two).
mergeInto(LibraryManager.library, {
  schoolday_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  schoolday_keep_sdl_helpers: function () {},
});
