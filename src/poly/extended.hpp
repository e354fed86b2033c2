#pragma once

namespace gradijent {

// The extended type in which the method evaluates its expressions.
using Extended = long double;

} // namespace gradijent
