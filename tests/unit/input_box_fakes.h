// The names interrupted_read_test.cpp knows the input box's fakes by; they
// are the ones of fake_programs.h.
#pragma once

#include "fake_programs.h"

namespace ibtest {

using Backend = fakes::InputRoute;
using fakes::install;
using fakes::type;
using fakes::versioned;

} // namespace ibtest
