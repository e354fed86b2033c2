#include "storage/scratch_dir.hpp"

#include "storage/text_file.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace gradijent::testing {

void ScratchDirTest::SetUp() {
    previous_ = std::filesystem::current_path();
    // A fresh directory of our own; create_directory refuses an existing one.
    // (No mkdtemp: the storage tests also run on Windows.)
    std::random_device random;
    bool made = false;
    for (int attempt = 0; attempt < 100 && !made; ++attempt) {
        dir_ = std::filesystem::temp_directory_path() /
               ("gradijent-storage-" + std::to_string(random()) + std::to_string(random()));
        std::error_code error;
        made = std::filesystem::create_directory(dir_, error);
    }
    ASSERT_TRUE(made) << "cannot make a scratch directory in "
                      << std::filesystem::temp_directory_path();
    std::filesystem::current_path(dir_);
}

void ScratchDirTest::TearDown() {
    std::filesystem::current_path(previous_);
    std::error_code error;
    std::filesystem::remove_all(dir_, error);
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> DirectoryEntries() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
#if defined(_WIN32)
        // The hidden lock file stays on Windows; its own test looks at it.
        if (name == kLockFileName) {
            continue;
        }
#endif
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace gradijent::testing
