// JavaScript pieces the wasm imports. SDL's audio for the browser (built from Debian's source,
// not the toolchain's own port) calls two helpers of the toolchain's library from its inline
// scripts; naming them as dependencies here links them in.
mergeInto(LibraryManager.library, {
  zumbrel_web_link_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  zumbrel_web_link_helpers: function () {},
});
