// Kept for interrupted_read_test.cpp, which includes it by this name: the
// fakes are in fake_programs.h.
#pragma once

#include "fake_programs.h"
