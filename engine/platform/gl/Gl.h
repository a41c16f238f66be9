#pragma once
// The GL API of the build: desktop OpenGL 3.3 core through libepoxy, or WebGL 2 (OpenGL ES 3.0) in the
// browser. Private to the GL renderer, like every header in this folder.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#define INKGUARD_GLES 1
#else
#include <epoxy/gl.h>
#define INKGUARD_GLES 0
#endif
