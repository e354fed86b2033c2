#pragma once

#include "storage/storage_result.hpp"

#include <string>
#include <vector>

namespace gradijent::web {

// Earlier versions of the page could leave the browser's store broken: their copy back
// from the module lost the index after a rename onto it, and a store that was full could
// keep an index line whose task file never fitted. Neither can be mended from the
// chooser (the lost tasks are not listed; a line without its file can be neither loaded
// nor deleted, and blocks its name).
//
// Brings the index of the current directory in line with the stored files named: a task
// file (zad<name>.txt) the index does not list gets a line at its end, in the order given;
// a line naming a task file that is not there is dropped; every other line stays. An index
// that exists but cannot be read is left alone. Done when the index was rewritten.
StorageResult MendIndex(const std::vector<std::string>& storedFiles);

} // namespace gradijent::web
