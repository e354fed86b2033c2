#pragma once

// GoogleTest shows a software extended value by its x87 bits and roughly.

#include "poly/soft_extended.hpp"

#include <cstdio>
#include <ostream>

namespace gradijent {

inline void PrintTo(const SoftExtended& v, std::ostream* out) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04X:%016llX (%.21g)", v.SignExponent(),
                  static_cast<unsigned long long>(v.Significand()), static_cast<double>(v));
    *out << buf;
}

} // namespace gradijent
