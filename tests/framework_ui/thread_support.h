#pragma once
// The web test build runs without threads: tests that start threads skip there.
#include <gtest/gtest.h>

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define SKIP_WITHOUT_THREADS() GTEST_SKIP() << "this build has no threads"
#else
#define SKIP_WITHOUT_THREADS() (void)0
#endif
