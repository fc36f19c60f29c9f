// Parameterised test cases print as their name, so a failing case reads at a
// glance instead of as a dump of the parameter's bytes.
#pragma once
#include <ostream>

// Put after a case struct with a `name` member, in the struct's namespace.
#define KQ_CASE_PRINTS_AS_NAME(Type) \
  [[maybe_unused]] inline void PrintTo(const Type& c, std::ostream* os) { *os << c.name; }
